#include "export/vosviewer_text_files.h"

#include "export/export_file.h"

namespace coword {
namespace {

// Tabs and line ends would split the label's line or cell.
std::string mapLabel(std::string label) {
  for (char& c : label) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  if (label.find('"') == std::string::npos) return label;
  std::string quoted = "\"";
  for (const char c : label) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted += '"';
}

std::string mapHeader(const VosviewerContent& content) {
  std::string header = "id\tlabel\tx\ty\tcluster\tweight<" + content.occurrencesName + ">\tweight<" +
                       kVosviewerLinks + ">\tweight<" + kVosviewerTotalLinkStrength + ">";
  if (content.averageYears) header += std::string("\tscore<") + kVosviewerAverageYear + ">";
  return header += '\n';
}

std::string mapLine(const VosviewerItem& item, bool withYears) {
  std::string line = std::to_string(item.id);
  for (const std::string& cell :
       {mapLabel(item.label), vosviewerPosition(item.x), vosviewerPosition(item.y),
        item.cluster ? std::to_string(item.cluster) : std::string(),
        vosviewerValue(item.occurrences), std::to_string(item.links),
        vosviewerValue(item.totalLinkStrength)}) {
    line += '\t';
    line += cell;
  }
  if (withYears) {
    line += '\t';
    if (item.averageYear) line += vosviewerValue(*item.averageYear);
  }
  return line += '\n';
}

std::string linkLine(std::size_t from, std::size_t to, double strength) {
  return std::to_string(from) + '\t' + std::to_string(to) + '\t' + vosviewerValue(strength) + '\n';
}

}  // namespace

std::string vosviewerMapText(const VosviewerContent& content) {
  std::string text = mapHeader(content);
  for (const VosviewerItem& item : vosviewerItems(content)) {
    text += mapLine(item, content.averageYears.has_value());
  }
  return text;
}

void writeVosviewerMap(const std::string& path, const VosviewerContent& content) {
  writeExportFile(path, vosviewerMapText(content));
}

void writeVosviewerNetwork(const std::string& path, const StoredMatrix& cosines) {
  ExportFile file(path);
  forEachVosviewerLink(cosines, [&](std::size_t from, std::size_t to, double strength) {
    file.write(linkLine(from, to, strength));
  });
  file.finish();
}

}  // namespace coword
