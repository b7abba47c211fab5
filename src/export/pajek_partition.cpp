/*
 * Builds the text of the Pajek partition and vector files. One shared routine writes the
 * "*Vertices N" heading and then one value per word in list order, each line ending in CR LF. Two
 * lambdas choose the value: the theme number or the frequency text. The write functions pass the
 * finished text to writeExportFile.
 */
#include "export/pajek_partition.h"

#include <functional>

#include "export/export_file.h"

namespace coword {
namespace {

constexpr char kLineEnd[] = "\r\n";

std::string vertexValues(const std::vector<NetworkWord>& words,
                         const std::function<std::string(const NetworkWord&)>& valueOf) {
  std::string text = "*Vertices ";
  // An empty word list gives only "*Vertices 0" and its line end.
  text += std::to_string(words.size());
  text += kLineEnd;
  for (const NetworkWord& word : words) text += valueOf(word) + kLineEnd;
  return text;
}

}  // namespace

std::string pajekPartitionText(const std::vector<NetworkWord>& words) {
  return vertexValues(words, [](const NetworkWord& word) { return std::to_string(word.theme); });
}

std::string pajekVectorText(const std::vector<NetworkWord>& words) {
  // The frequency is written as its stored text, with no reformatting.
  return vertexValues(words, [](const NetworkWord& word) { return word.frequency; });
}

void writePajekPartition(const std::string& path, const std::vector<NetworkWord>& words) {
  writeExportFile(path, pajekPartitionText(words));
}

void writePajekVector(const std::string& path, const std::vector<NetworkWord>& words) {
  writeExportFile(path, pajekVectorText(words));
}

}  // namespace coword
