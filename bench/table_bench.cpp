// Table record throughput: the stages write and read gigabytes of records.
// Each case appends or reads 100,000 records of 7,001 bytes (1,000 numeric
// fields of width 7) and reports bytes per second; RawBlockWrites writes the
// same bytes straight through the disk interface, the floor to compare with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/disk.h"
#include "base/number.h"
#include "table/record_scanner.h"
#include "table/table.h"

namespace {

constexpr int kFields = 1000;
constexpr std::uint32_t kRecords = 100000;
const std::string kPath = "/tmp/coword_table_bench.dbf";

std::vector<coword::FieldSpec> fields() {
  std::vector<coword::FieldSpec> specs;
  for (int i = 1; i <= kFields; ++i) {
    std::string name = "V";
    name += std::to_string(i);
    specs.push_back({name, coword::FieldType::Numeric, 7, 0});
  }
  return specs;
}

void report(benchmark::State& state, std::size_t recordLength) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kRecords *
                          static_cast<std::int64_t>(recordLength));
  ::unlink(kPath.c_str());
}

void RawBlockWrites(benchmark::State& state) {
  const std::size_t recordLength = 1 + 7 * kFields;
  std::vector<char> block((1 << 20) / recordLength * recordLength, ' ');
  for (auto _ : state) {
    ::unlink(kPath.c_str());
    int error = 0;
    auto file = coword::disk().open(kPath, coword::OpenMode::CreateExclusive, error);
    std::uint64_t offset = 0;
    for (std::uint64_t left = std::uint64_t{kRecords} * recordLength; left > 0;) {
      std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
      file->writeAt(offset, block.data(), size);
      offset += size;
      left -= size;
    }
  }
  report(state, recordLength);
}
BENCHMARK(RawBlockWrites)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whole formatted records handed over in blocks of about 1 MiB.
void AppendRecordBlocks(benchmark::State& state) {
  std::size_t recordLength = 0;
  for (auto _ : state) {
    ::unlink(kPath.c_str());
    auto table = coword::Table::create(kPath, fields());
    recordLength = table->recordLength();
    const std::size_t perBlock = (1 << 20) / recordLength;
    std::vector<char> block(perBlock * recordLength, ' ');
    for (std::uint32_t done = 0; done < kRecords;) {
      std::size_t count = std::min<std::size_t>(perBlock, kRecords - done);
      table->appendRecords(block.data(), count);
      done += static_cast<std::uint32_t>(count);
    }
    table->close();
  }
  report(state, recordLength);
}
BENCHMARK(AppendRecordBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);

// One record at a time: appendBlank, then every field formatted in place.
void AppendBlankAndFormatFields(benchmark::State& state) {
  std::size_t recordLength = 0;
  for (auto _ : state) {
    ::unlink(kPath.c_str());
    auto table = coword::Table::create(kPath, fields());
    recordLength = table->recordLength();
    for (std::uint32_t r = 0; r < kRecords; ++r) {
      table->appendBlank();
      for (int f = 0; f < kFields; ++f) {
        table->setNumber(f, coword::Number::integer((r + f) % 50));
      }
    }
    table->close();
  }
  report(state, recordLength);
}
BENCHMARK(AppendBlankAndFormatFields)->Unit(benchmark::kMillisecond)->Iterations(1);

// Short records one at a time, as the line tables and the word list are
// written: appendBlank, one character field, and the header's count kept
// true after every record.
void AppendShortRecordsOneAtATime(benchmark::State& state) {
  constexpr std::uint32_t kShortRecords = 1000000;
  std::size_t recordLength = 0;
  for (auto _ : state) {
    ::unlink(kPath.c_str());
    auto table = coword::Table::create(kPath, {{"LINE", coword::FieldType::Character, 40, 0}});
    recordLength = table->recordLength();
    for (std::uint32_t r = 0; r < kShortRecords; ++r) {
      table->appendBlank();
      table->setText(0, "a line of a document");
    }
    table->close();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kShortRecords *
                          static_cast<std::int64_t>(recordLength));
  ::unlink(kPath.c_str());
}
BENCHMARK(AppendShortRecordsOneAtATime)->Unit(benchmark::kMillisecond)->Iterations(3);

void ScanRecords(benchmark::State& state) {
  ::unlink(kPath.c_str());
  auto table = coword::Table::create(kPath, fields());
  std::vector<char> block(100 * table->recordLength(), ' ');
  for (std::uint32_t done = 0; done < kRecords; done += 100) table->appendRecords(block.data(), 100);
  for (auto _ : state) {
    coword::RecordScanner scanner(*table);
    std::size_t marks = 0;
    while (const char* record = scanner.next()) marks += record[0] == ' ';
    benchmark::DoNotOptimize(marks);
  }
  report(state, table->recordLength());
}
BENCHMARK(ScanRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
