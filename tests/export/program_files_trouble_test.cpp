// The files for the network programs meet a disk that fails as every export
// does (export_file.h): "Create error" with a retry when the file cannot be
// made, "Write error" when its writes fail, and then no half file is left.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "base/failure.h"
#include "export/gexf_file.h"
#include "export/pajek_partition.h"
#include "export/small_cosine_network.h"
#include "export/vosviewer_json.h"
#include "export/vosviewer_text_files.h"
#include "support/recording_failures.h"
#include "support/scratch_directory.h"
#include "support/test_disk.h"

namespace coword {
namespace {

using ProgramFilesTrouble = testing::ScratchDirectoryTest;

TEST_F(ProgramFilesTrouble, EveryFileRaisesTheFailureAndLeavesNoHalfFile) {
  const testing::SmallCosineNetwork net;
  const VosviewerContent vosviewer{net.words, net.cosines, net.scene, net.themeNames,
                                   "Occurrences", std::nullopt};
  const std::vector<VosviewerItem> items = vosviewerItems(vosviewer);
  // Each entry pairs a file name with the writer that produces it, so the same failure checks run
  // over the GEXF file, the three VOSviewer files and both Pajek files.
  const std::pair<const char*, std::function<void()>> writers[] = {
      {"cosine.gexf", [&] { writeGexf("cosine.gexf", {net.words, net.cosines, net.scene, net.themeNames}); }},
      {"cosine_vos_map.txt", [&] { writeVosviewerMap("cosine_vos_map.txt", vosviewer, items); }},
      {"cosine_vos_network.txt", [&] { writeVosviewerNetwork("cosine_vos_network.txt", net.cosines); }},
      {"cosine_vos.json", [&] { writeVosviewerJson("cosine_vos.json", vosviewer, items); }},
      {"cosine.clu", [&] { writePajekPartition("cosine.clu", net.words); }},
      {"cosine.vec", [&] { writePajekVector("cosine.vec", net.words); }},
  };
  for (const auto& [name, write] : writers) {
    // true makes opening the file for writing fail with EACCES; false lets the open succeed but
    // fails writes after zero of them, so each file meets both failure kinds.
    for (const bool createFails : {true, false}) {
      // Declared outside the inner block so the checks below run after the test disk and the
      // failure recorder have left scope.
      std::optional<Failure> raised;
      {
        testing::TestDisk disk;
        if (createFails) {
          disk.failWritableOpens(EACCES);
        } else {
          disk.failWritesAfter(0);
        }
        // Records each failure the writer raises and answers it with Decision::Default.
        const testing::RecordingFailures failures({Decision::Default});
        write();
        // Only the last raised failure is kept and checked.
        if (!failures.raised().empty()) raised = failures.raised().back();
      }
      ASSERT_TRUE(raised.has_value()) << name << " " << createFails;
      EXPECT_EQ(raised->genericCode, createFails ? kCreateError : kWriteError) << name;
      EXPECT_EQ(raised->fileName, name);
      // A create failure offers a retry; a write failure does not.
      EXPECT_EQ(raised->canRetry, createFails) << name;
      // Checked after the test disk's scope has ended: a failed create or write must leave no file
      // behind.
      EXPECT_FALSE(fileExists(name)) << name << " " << createFails;
    }
  }
}

}  // namespace
}  // namespace coword
