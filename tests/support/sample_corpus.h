// The bundled sample corpus (examples/: TEXT1.TXT to TEXT8.TXT and words.txt),
// which the whole-program tests run on. Header only: the test program knows
// where the sources are (COWORD_SOURCE_DIR).
#pragma once

#include <filesystem>

namespace coword::testing {

// Copies the sample corpus into `folder`, made if need be, over files of the
// same names.
inline void copySampleCorpus(const std::filesystem::path& folder = ".") {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(fs::path(COWORD_SOURCE_DIR) / "examples")) {
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace coword::testing
