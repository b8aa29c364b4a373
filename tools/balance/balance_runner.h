#pragma once
// Runs the balance report's games: seeded headless games of every simulated player in both
// modes, each in a worker process of its own (the game's state is process-wide), as many
// at once as there are cores.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/run_record.h"

namespace letterloft::balance {

// A set of remote values the games are played under ("KEY=VALUE", as --remote takes).
struct Tuning {
  std::string label;
  std::vector<std::string> remotes;
};

struct BalanceConfig {
  int seeds = 200;                // seeds 1..seeds per player and mode
  int jobs = 1;                   // worker processes at once
  double normalMinutes = 10;      // minutes of play per normal-mode run (after loading)
  double endlessCapMinutes = 30;  // an endless run ends at its first loss, or here
  std::vector<Tuning> tunings{{"shipped defaults", {}}};
  std::vector<std::string> profiles;  // empty: every profile
  // The stored level the normal-mode runs start at; above 0 they play as a returning
  // player, every tutorial seen.
  int startLevel = 0;
  bool normal = true, endless = true;  // the modes played
};

struct Job {
  int tuning = 0;
  std::string profile;
  bool endless = false;
  std::uint64_t seed = 1;
};

// Every game to play, in a fixed order.
[[nodiscard]] std::vector<Job> jobsOf(const BalanceConfig& config);
// Plays one game in this process, with a fresh data dir under `dataDir` (a first launch).
// Nothing when the session could not start (`error` says why).
[[nodiscard]] std::optional<RunRecord> playOne(const Job& job, const BalanceConfig& config,
                                               const std::filesystem::path& dataDir,
                                               std::string& error);
// Plays every job on config.jobs worker processes, in `workDir` (made and emptied);
// `progress(done, total)` after each. The records in job order; nothing when a worker
// failed (`error` names the job and why).
[[nodiscard]] std::optional<std::vector<RunRecord>> runAll(
    const BalanceConfig& config, const std::filesystem::path& workDir, std::string& error,
    const std::function<void(int, int)>& progress = {});

}  // namespace letterloft::balance
