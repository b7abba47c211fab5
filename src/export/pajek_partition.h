// The themes and frequencies of a Pajek network's vertices, as the Pajek
// partition (.clu) and vector (.vec) files that go beside it (cosine.dat and
// cosine.clu, cosine.vec). Both list one value per vertex in the network
// file's vertex order, the word list's order, with CR LF line ends as the
// network file has them:
//
//   *Vertices 3<CR><LF>
//   1<CR><LF>        the .clu: the word's theme (0: none)
//   2<CR><LF>
//   1<CR><LF>
//
// the .vec the same with the word's frequency as the tables hold it ("10",
// "12.500").
#pragma once

#include <string>
#include <vector>

#include "similarity/network_words.h"

namespace coword {

std::string pajekPartitionText(const std::vector<NetworkWord>& words);
std::string pajekVectorText(const std::vector<NetworkWord>& words);

void writePajekPartition(const std::string& path, const std::vector<NetworkWord>& words);
void writePajekVector(const std::string& path, const std::vector<NetworkWord>& words);

}  // namespace coword
