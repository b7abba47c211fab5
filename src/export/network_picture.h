// The cosine network as a picture (SVG): words as nodes whose area shows their
// frequency, the strongest cosine links as lines, every word labelled in the
// user's spelling, a title with the mean cosine and the range of cosines that
// means a Pearson correlation of zero, and a legend of what area, colour and
// line width mean. Everything drawn lies inside the picture's own width and
// height. The same input always gives the same bytes.
#pragma once

#include <string>
#include <vector>

#include "export/network_words.h"
#include "similarity/result_screens.h"

namespace coword {

// What the network was computed from: the counts, or the observed/expected
// ratios (whose picture says so in its title, its node sizes being sums of
// ratios rather than frequencies).
enum class NetworkKind { Counts, Ratios };

// The picture of `cosines` (the N x N cosine table as stored, N = words.size())
// as SVG text; `figures` are the result screen's, shown as it shows them.
std::string drawNetworkPicture(const std::vector<NetworkWord>& words, const StoredMatrix& cosines,
                               const SimilarityFigures& figures,
                               NetworkKind kind = NetworkKind::Counts);

// Draws the picture and writes it to `path`.
void writeNetworkPicture(const std::string& path, const std::vector<NetworkWord>& words,
                         const StoredMatrix& cosines, const SimilarityFigures& figures,
                         NetworkKind kind = NetworkKind::Counts);

}  // namespace coword
