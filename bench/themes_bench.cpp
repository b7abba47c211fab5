// The theme step of the largest word list: 1,023 words of a made-up corpus of
// 400 documents in topics (the picture benchmark's network). Finding the
// themes reads the stored cosines, clusters them and measures every theme;
// the files are the themes table and the strategic diagram.
#include <benchmark/benchmark.h>

#include "../tests/export/synthetic_network.h"
#include "export/strategic_diagram.h"
#include "export/themes_file.h"
#include "similarity/themes.h"

namespace {

const coword::testing::SyntheticNetwork& network() {
  static const auto made =
      coword::testing::syntheticNetwork(coword::testing::madeUpWords(1023, 7), 400, 11);
  return made;
}

void BM_FindThemes1023Words(benchmark::State& state) {
  const auto& n = network();
  std::size_t themes = 0;
  for (auto _ : state) {
    const coword::Themes found = coword::findThemes(n.words, n.cosines, 1.0);
    themes = found.themes.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["themes"] = static_cast<double>(themes);
  state.counters["links"] = static_cast<double>(coword::cosineLinks(n.cosines).size());
}
BENCHMARK(BM_FindThemes1023Words)->Unit(benchmark::kMillisecond);

// The part of finding them that reads the stored cosines.
void BM_CosineLinks1023Words(benchmark::State& state) {
  const auto& n = network();
  for (auto _ : state) benchmark::DoNotOptimize(coword::cosineLinks(n.cosines));
}
BENCHMARK(BM_CosineLinks1023Words)->Unit(benchmark::kMillisecond);

void BM_ThemeFiles1023Words(benchmark::State& state) {
  const auto& n = network();
  const coword::Themes themes = coword::findThemes(n.words, n.cosines, 1.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        coword::themesTable(themes, n.words, std::vector<std::size_t>(themes.themes.size(), 0)));
    benchmark::DoNotOptimize(coword::drawStrategicDiagram(themes, n.words, "word counts"));
  }
}
BENCHMARK(BM_ThemeFiles1023Words)->Unit(benchmark::kMillisecond);

}  // namespace
