// The picture of the largest word list: 1,023 words of a made-up corpus of
// 400 documents in topics. The layout alone must stay well under a second;
// the whole picture adds reading the stored cosines, choosing the links,
// placing the labels and writing the SVG text. The map of the same layout
// adds each word's strongest links, read from every stored cosine, and the
// page's JSON.
#include <benchmark/benchmark.h>

#include "../tests/export/synthetic_network.h"
#include "export/force_layout.h"
#include "export/map_file.h"
#include "export/network_picture.h"
#include "export/picture_edges.h"

namespace {

const coword::testing::SyntheticNetwork& network() {
  static const auto made =
      coword::testing::syntheticNetwork(coword::testing::madeUpWords(1023, 7), 400, 11);
  return made;
}

std::vector<coword::LayoutLink> links() {
  const auto& n = network();
  const std::size_t size = n.words.size();
  std::vector<coword::LayoutLink> result;
  for (const auto& e : coword::selectPictureEdges(size, n.cosines.values(), n.summary.meanPositiveCosine.toDouble()).edges) {
    result.push_back({e.from, e.to, static_cast<float>(e.cosine)});
  }
  return result;
}

void BM_Layout1023Words(benchmark::State& state) {
  const auto edges = links();
  for (auto _ : state) benchmark::DoNotOptimize(coword::forceLayout(1023, edges));
  state.counters["links"] = static_cast<double>(edges.size());
}
BENCHMARK(BM_Layout1023Words)->Unit(benchmark::kMillisecond);

void BM_Picture1023Words(benchmark::State& state) {
  const auto& n = network();
  for (auto _ : state) benchmark::DoNotOptimize(coword::drawNetworkPicture(n.words, n.cosines, n.summary));
}
BENCHMARK(BM_Picture1023Words)->Unit(benchmark::kMillisecond);

void BM_MapPage1023Words(benchmark::State& state) {
  const auto& n = network();
  const coword::NetworkScene scene = coword::layOutNetwork(n.words, n.cosines, n.summary);
  const coword::MapGroups groups =
      coword::mapGroupsOfThemes(std::vector<std::size_t>(n.words.size(), 1), {"All words"});
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string page = coword::mapPage({n.words, n.cosines, scene, groups, n.summary, "Frequency"});
    bytes = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MapPage1023Words)->Unit(benchmark::kMillisecond);

}  // namespace
