// Whole files as bytes, read and written straight on the file system, past
// the program's disk, so that what a test sets up or checks does not depend on
// the code under test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace coword::testing {

// The whole content of a file as bytes ("" when it is missing).
inline std::string fileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a new file: removing the old one first spares the file system the
// flush it does when a file with data is truncated and written again.
inline void writeFileBytes(const std::string& name, const std::string& bytes) {
  std::filesystem::remove(name);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file of `folder` by name, with its bytes.
inline std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = fileBytes(entry.path().string());
  }
  return files;
}

}  // namespace coword::testing
