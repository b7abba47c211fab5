// What the table store's tests share: a fresh working directory per test, a
// failure handler that records every failure and answers as the test says,
// and whole-file byte helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/failure.h"
#include "table/work_areas.h"

namespace coword::testing {

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a new file: removing the old one first spares the file system the
// flush it does when a file with data is truncated and written again.
inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "coword-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
    resetNetworkErrorFlag();
    installFailureHandler([this](const Failure& failure) {
      failures.push_back(failure);
      return answer ? answer(failure) : defaultFailureHandling(failure, quitAlways);
    });
  }

  void TearDown() override {
    installFailureHandler(nullptr);
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(directory_);
  }

  static int quitAlways(const Failure&, const std::vector<std::string>&) { return 0; }

  // The single failure raised since the last call, checked and forgotten.
  Failure onlyFailure() {
    EXPECT_EQ(failures.size(), 1u);
    Failure failure = failures.empty() ? Failure{} : failures.back();
    failures.clear();
    return failure;
  }

  // Every failure raised; the test may set `answer` to decide them, else the
  // default handling decides and quits where it would ask.
  std::vector<Failure> failures;
  std::function<Resolution(const Failure&)> answer;

 private:
  std::filesystem::path home_;
  std::filesystem::path directory_;
};

inline Resolution decide(Decision decision) { return {decision, {}}; }

}  // namespace coword::testing
