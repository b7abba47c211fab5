/*
 * Writes the JSON file in pieces. An opening text is followed by the items, links and clusters
 * arrays, each fed through an ArrayLines, and the closing text puts each array's "]" on its own
 * line. The items arrive already built. The links stream from forEachVosviewerLink through one
 * reused buffer. Cluster labels are numbered from 1. finish comes last.
 */
#include "export/vosviewer_json.h"

#include "export/export_file.h"
#include "export/json_text.h"

namespace coword {
namespace {

// Writes "name":number with no leading comma, as the first member of an object. The number text is
// written as given, unquoted.
void appendMember(std::string& json, std::string_view name, std::string_view numberText) {
  appendJsonString(json, name);
  json += ':';
  json += numberText;
}

// ,"name":number
void appendField(std::string& json, std::string_view name, std::string_view numberText) {
  json += ',';
  appendMember(json, name, numberText);
}

// Members go in this order: id, label, x, y, cluster, weights, scores. A cluster of 0 is left out,
// and `occurrencesName` becomes the frequency's key inside weights.
std::string itemLine(const VosviewerItem& item, const std::string& occurrencesName) {
  std::string json = "{";
  appendMember(json, "id", std::to_string(item.id));
  json += ",\"label\":";
  appendJsonString(json, item.label);
  appendField(json, "x", vosviewerPosition(item.x));
  appendField(json, "y", vosviewerPosition(item.y));
  if (item.cluster) appendField(json, "cluster", std::to_string(item.cluster));
  json += ",\"weights\":{";
  appendMember(json, occurrencesName, vosviewerValue(item.occurrences));
  appendField(json, kVosviewerLinks, std::to_string(item.links));
  appendField(json, kVosviewerTotalLinkStrength, vosviewerValue(item.totalLinkStrength));
  json += '}';
  // The scores object appears only when the item has a year.
  if (item.averageYear) {
    json += ",\"scores\":{";
    appendMember(json, kVosviewerAverageYear, vosviewerValue(*item.averageYear));
    json += '}';
  }
  return json += '}';
}

// A link's element.
void appendLinkLine(std::string& json, std::size_t from, std::size_t to, double strength) {
  json += "{\"source_id\":";
  json += std::to_string(from);
  json += ",\"target_id\":";
  json += std::to_string(to);
  json += ",\"strength\":";
  appendVosviewerValue(json, strength);
  json += '}';
}

std::string clusterLine(std::size_t cluster, const std::string& label) {
  std::string json = "{";
  appendMember(json, "cluster", std::to_string(cluster));
  json += ",\"label\":";
  appendJsonString(json, label);
  return json += '}';
}

// Writes the elements of one array, each on its own line, commas between.
class ArrayLines {
 public:
  explicit ArrayLines(ExportFile& file) : file_(file) {}
  // The first element goes after a newline and every later one after ",\n", so the array has no
  // trailing comma.
  void add(std::string_view element) {
    file_.write(first_ ? "\n" : ",\n");
    file_.write(element);
    first_ = false;
  }

 private:
  ExportFile& file_;
  bool first_ = true;
};

}  // namespace

void writeVosviewerJson(const std::string& path, const VosviewerContent& content,
                        const std::vector<VosviewerItem>& items) {
  ExportFile file(path);
  file.write("{\"network\":{\"items\":[");
  ArrayLines itemLines(file);
  for (const VosviewerItem& item : items) {
    itemLines.add(itemLine(item, content.occurrencesName));
  }
  file.write("\n],\"links\":[");
  // Hundreds of thousands of links: one line's room serves them all.
  ArrayLines links(file);
  // clear() empties the line but typically keeps its capacity, so every link reuses the same
  // buffer.
  std::string line;
  forEachVosviewerLink(content.cosines, [&](std::size_t from, std::size_t to, double strength) {
    line.clear();
    appendLinkLine(line, from, to, strength);
    links.add(line);
  });
  file.write("\n],\"clusters\":[");
  ArrayLines clusters(file);
  const std::vector<std::string> labels = vosviewerClusterLabels(content);
  // c + 1 matches the cluster numbers of the items, which are their theme numbers.
  for (std::size_t c = 0; c < labels.size(); ++c) clusters.add(clusterLine(c + 1, labels[c]));
  // Closes the clusters array, the network object and the outer object.
  file.write("\n]}}\n");
  file.finish();
}

}  // namespace coword
