// Every table file of a directory as dbfread and our own reader see it, for
// the tests that check that no fault leaves a table other programs misread.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "table/table.h"

namespace coword::testing {

struct TableCensus {
  std::string name;
  std::string error;  // dbfread could not read the file
  std::uint64_t header = 0, read = 0, whole = 0, tail = 0;

  // The header counts every whole record, dbfread reads exactly those, and
  // nothing follows them but the end mark.
  bool consistent() const { return error.empty() && header == read && read == whole && tail <= 1; }
  std::string describe() const {
    if (!error.empty()) return name + " error=" + error;
    return name + " header=" + std::to_string(header) + " read=" + std::to_string(read) +
           " whole=" + std::to_string(whole) + " tail=" + std::to_string(tail);
  }
};

// The census of every ".dbf" file of the directory; none when dbfread is not
// installed. The Debian package installs into the system's interpreter.
inline std::optional<std::vector<TableCensus>> takeTableCensus(const std::string& directory) {
  const std::string command = "/usr/bin/python3 '" COWORD_SOURCE_DIR
                              "/tests/support/table_census.py' '" + directory + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return std::nullopt;
  std::vector<TableCensus> tables;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    TableCensus table;
    words >> table.name;
    for (std::string word; words >> word;) {
      const std::size_t equals = word.find('=');
      const std::string key = word.substr(0, equals);
      const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
      std::uint64_t* field = key == "header" ? &table.header
                             : key == "read" ? &table.read
                             : key == "whole" ? &table.whole
                             : key == "tail" ? &table.tail
                                              : nullptr;
      if (key == "error") {
        table.error = value;
      } else if (field && !value.empty() &&
                 value.find_first_not_of("0123456789") == std::string::npos) {
        *field = std::stoull(value);
      } else {
        table.error = "unexpected output: " + line;
        break;
      }
    }
    tables.push_back(table);
  }
  return tables;
}

// The record count our own reader gives the table (opened for reading only),
// or -1 when it does not open.
inline std::int64_t ourRecordCount(const std::string& path) {
  try {
    auto table = Table::open(path, TableAccess::ReadOnly);
    return table ? static_cast<std::int64_t>(table->recordCount()) : -1;
  } catch (const RunStopped&) {
    return -1;
  }
}

// The tables of the directory that other programs or ours would misread (the
// header counting other records than the file holds, or anything after them
// but the end mark), each described; none when dbfread is not installed.
inline std::optional<std::vector<std::string>> misreadTables(const std::string& directory) {
  const std::optional<std::vector<TableCensus>> census = takeTableCensus(directory);
  if (!census) return std::nullopt;
  std::vector<std::string> misread;
  for (const TableCensus& table : *census) {
    const std::int64_t ours = ourRecordCount(directory + "/" + table.name);
    if (!table.consistent() || ours != static_cast<std::int64_t>(table.whole)) {
      misread.push_back(table.describe() + " ours=" + std::to_string(ours));
    }
  }
  return misread;
}

}  // namespace coword::testing
