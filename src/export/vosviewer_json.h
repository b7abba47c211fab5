// A cosine network as a VOSviewer JSON file, the one file VOSviewer Online
// opens (vosviewer_network.h says what the items and links are). UTF-8 JSON
// in pure ASCII (json_text.h), one item, link or cluster per line:
//
//   {"network":{"items":[
//   {"id":1,"label":"network","x":-120.5,"y":48,"cluster":2,"weights":{"Occurrences":10,"Links":5,"Total link strength":1.840235},"scores":{"Avg. pub. year":2019.5}},
//   ...
//   ],"links":[
//   {"source_id":1,"target_id":2,"strength":0.816497},
//   ...
//   ],"clusters":[
//   {"cluster":1,"label":"citation"},
//   ...
//   ]}}
//
// An item without a cluster has no "cluster"; "scores" is there only when
// the years are given, and only for an item with a year.
#pragma once

#include <string>

#include "export/vosviewer_network.h"

namespace coword {

// Written a line at a time: half a million links are never held as one text.
// `items`: vosviewerItems(content), made once for this file and the map file.
void writeVosviewerJson(const std::string& path, const VosviewerContent& content,
                        const std::vector<VosviewerItem>& items);

}  // namespace coword
