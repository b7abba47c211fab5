// A cosine network as VOSviewer's map and network files (vosviewer_network.h
// says what the items and links are).
//
// The map file: UTF-8, LF line ends, tab-separated, the header line
//   id<TAB>label<TAB>x<TAB>y<TAB>cluster<TAB>weight<W><TAB>weight<Links><TAB>weight<Total link strength>
// (W: "Occurrences" or the use's name for its frequencies), followed by
// <TAB>score<Avg. pub. year> when the years are given, and one line per item
// in id order:
//   1<TAB>co-word analysis<TAB>-120.5<TAB>48<TAB>2<TAB>7<TAB>5<TAB>1.840235
// An item without a cluster, or without a year, has an empty cell there. A
// label's tabs and line ends are blanks; a label that holds a double quote is
// quoted ("say ""hi""") as the readers' CSV rules want.
//
// The network file: one line per link, "from<TAB>to<TAB>strength", LF line
// ends, no header: `1<TAB>2<TAB>0.816497`.
#pragma once

#include <string>

#include "export/vosviewer_network.h"

namespace coword {

// `items`: vosviewerItems(content), made once for this file and the JSON file.
std::string vosviewerMapText(const VosviewerContent& content, const std::vector<VosviewerItem>& items);

void writeVosviewerMap(const std::string& path, const VosviewerContent& content,
                       const std::vector<VosviewerItem>& items);
// Written line by line: half a million links are never held as one text.
void writeVosviewerNetwork(const std::string& path, const StoredMatrix& cosines);

}  // namespace coword
