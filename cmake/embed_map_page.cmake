# Turns the map page into a C++ header holding it as one raw string: the page
# template with its style sheet and script put in their places, so that the
# page's parts stay real files that can be read and checked on their own.
# Usage: cmake -DPAGE=map.html -DSTYLE=map.css -DSCRIPT=map.js -DOUTPUT=header -P embed_map_page.cmake
file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
foreach(part IN ITEMS "/* map.css */" "/* map.js */")
  string(FIND "${page}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} has no place for ${part}")
  endif()
endforeach()
string(REPLACE "/* map.css */\n" "${style}" page "${page}")
string(REPLACE "/* map.js */\n" "${script}" page "${page}")
string(FIND "${page}" ")map_page\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "the map page holds the raw string's end mark )map_page\"")
endif()
file(WRITE "${OUTPUT}.new"
  "// Made at build time from src/export/map_page/ by cmake/embed_map_page.cmake.\n"
  "#pragma once\n#include <string_view>\n"
  "namespace coword {\ninline constexpr std::string_view kMapPageTemplate = R\"map_page(${page})map_page\";\n}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
