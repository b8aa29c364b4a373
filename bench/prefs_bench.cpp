// Stored settings: the cost of a flush after a frame that changed many keys (set 200 keys
// to new values, then write, sync and rename the file), on the real file system.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/prefs.h"

namespace {

namespace fs = std::filesystem;

void BM_Flush200ChangedKeys(benchmark::State& state) {
  std::string templ = (fs::temp_directory_path() / "letterloft-prefs-bench-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  const fs::path dir = templ;
  engine::Prefs::open(dir / "prefs.txt");
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) keys.push_back("level " + std::to_string(i) + " best score");
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 200; ++i) {
      if (i % 3 == 0) engine::Prefs::SetInt(keys[i], round * 1000 + i);
      if (i % 3 == 1) engine::Prefs::SetFloat(keys[i], static_cast<float>(round) * 0.5f + static_cast<float>(i));
      if (i % 3 == 2) engine::Prefs::SetString(keys[i], "Bölüm " + std::to_string(round) + "/" + std::to_string(i));
    }
    engine::Prefs::flush();
  }
  engine::Prefs::openInMemory();
  fs::remove_all(dir);
}

BENCHMARK(BM_Flush200ChangedKeys)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
