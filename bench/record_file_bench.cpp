// Writing and reading a record file of the size of a large project (1000 images: about 4000
// records), the way the project and settings files are written and read.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/record_file.h"

namespace {

// Both benchmarks use this one fixed file in the temporary folder, and each removes it when it
// ends.
std::string benchPath() {
  return (std::filesystem::temp_directory_path() / "nimboss-record-bench.rec").string();
}

void BM_RecordFileWrite(benchmark::State& state) {
  const std::string path = benchPath();
  const auto records = state.range(0);
  for (auto _ : state) {
    // Each iteration creates the file anew and writes keys 1 to `records`; with Arg(4000) that is
    // 4000 path-like texts per iteration, the count later reported as items.
    Result<RecordFileWriter> writer = RecordFileWriter::open(path, RecordFileWriter::Mode::Create);
    for (std::int64_t n = 1; n <= records; ++n) {
      benchmark::DoNotOptimize(
          writer.value().writeText(n, "/home/user/Pictures/holiday-" + std::to_string(n) + ".jpg"));
    }
    // Closing is inside the timed loop, so whatever the writer finishes on close is counted with
    // the writes.
    benchmark::DoNotOptimize(writer.value().close());
  }
  // Items are records: 5 iterations of Arg(4000) report 20000.
  state.SetItemsProcessed(state.iterations() * records);
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordFileWrite)->Arg(4000);

void BM_RecordFileRead(benchmark::State& state) {
  const std::string path = benchPath();
  const auto records = state.range(0);
  {
    // The file is written once, before timing, with short captions; only the opening and reading
    // below are measured.
    Result<RecordFileWriter> writer = RecordFileWriter::open(path, RecordFileWriter::Mode::Create);
    for (std::int64_t n = 1; n <= records; ++n) {
      (void)writer.value().writeText(n, "caption " + std::to_string(n));
    }
    (void)writer.value().close();
  }
  for (auto _ : state) {
    // Opening is timed on every iteration, so each pass costs one open plus `records` lookups by
    // key.
    Result<RecordFileReader> reader = RecordFileReader::open(path);
    for (std::int64_t n = 1; n <= records; ++n) benchmark::DoNotOptimize(reader->text(n));
  }
  state.SetItemsProcessed(state.iterations() * records);
  std::filesystem::remove(path);
}
BENCHMARK(BM_RecordFileRead)->Arg(4000);

}  // namespace
