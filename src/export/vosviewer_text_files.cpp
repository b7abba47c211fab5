/*
 * Builds the VOSviewer map text from prepared items and writes it, and the link list, to files
 * through the export file helpers. The map is built whole in memory: a header whose year column
 * depends on content.averageYears, then one tab-joined line per item. The network is streamed
 * through an ExportFile one link at a time, reusing one line buffer, and finish() is called after
 * the last link.
 */
#include "export/vosviewer_text_files.h"

#include "export/export_file.h"

namespace coword {
namespace {

// Tabs and line ends would split the label's line or cell.
std::string mapLabel(std::string label) {
  // Blanking comes before the quote check, so "a\tb" becomes "a b" and, having no double quote, is
  // returned bare.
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
  // The header gains the score column exactly when years are present; mapLine gets the same
  // has_value() test, so every line has as many cells as the header.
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
    // The tab is written even when this item has no year, so the empty cell keeps the columns
    // aligned.
    if (item.averageYear) line += vosviewerValue(*item.averageYear);
  }
  return line += '\n';
}

void appendLinkLine(std::string& lines, std::size_t from, std::size_t to, double strength) {
  lines += std::to_string(from);
  lines += '\t';
  lines += std::to_string(to);
  lines += '\t';
  appendVosviewerValue(lines, strength);
  lines += '\n';
}

}  // namespace

std::string vosviewerMapText(const VosviewerContent& content, const std::vector<VosviewerItem>& items) {
  std::string text = mapHeader(content);
  for (const VosviewerItem& item : items) {
    text += mapLine(item, content.averageYears.has_value());
  }
  return text;
}

void writeVosviewerMap(const std::string& path, const VosviewerContent& content,
                       const std::vector<VosviewerItem>& items) {
  writeExportFile(path, vosviewerMapText(content, items));
}

void writeVosviewerNetwork(const std::string& path, const StoredMatrix& cosines) {
  ExportFile file(path);
  std::string line;
  forEachVosviewerLink(cosines, [&](std::size_t from, std::size_t to, double strength) {
    // Clearing keeps the buffer's capacity while it holds only the current link.
    line.clear();
    appendLinkLine(line, from, to, strength);
    file.write(line);
  });
  file.finish();
}

}  // namespace coword
