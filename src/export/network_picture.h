// The cosine network as a picture (SVG): words as nodes whose area shows their
// frequency, the strongest cosine links as lines, every word labelled, and a
// title with the mean cosine and the range of cosines that means a Pearson
// correlation of zero. The same input always gives the same bytes.
#pragma once

#include <string>
#include <vector>

#include "export/network_words.h"
#include "similarity/result_screens.h"

namespace coword {

// The picture of `cosines` (the N x N cosine table as stored, N = words.size())
// as SVG text; `figures` are the result screen's, shown as it shows them.
std::string drawNetworkPicture(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                               const SimilarityFigures& figures);

// Draws the picture and writes it to `path`.
void writeNetworkPicture(const std::string& path, const std::vector<NetworkWord>& words,
                         const StoredMatrix& cosines, const SimilarityFigures& figures);

}  // namespace coword
