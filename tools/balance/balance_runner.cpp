/*
 * Expands a configuration into a list of games and plays each one in a forked child process. A
 * child plays its game frame by frame under a recorder, writes the record to a file named after
 * the job's index and exits. The parent keeps a limited number of children going, reads each file
 * back as its child ends and puts the record in the slot of that index, so the order in which
 * games finish does not matter. Parent and children pass results through the work folder alone.
 * The first error stops new starts and leaves the caller with no records.
 */
#include "tools/balance/balance_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "engine/loop/engine.h"
#include "game/flag_ship.h"
#include "players/player_profile.h"
#include "tools/balance/game_recorder.h"

namespace letterloft::balance {

namespace fs = std::filesystem;

namespace {

// The loading screen's hold before the game scene.
constexpr double kLoadingSeconds = 5.5;

std::string jobName(const Job& j) {
  return j.profile + (j.endless ? " endless" : " normal") + " seed " + std::to_string(j.seed) +
         " tuning " + std::to_string(j.tuning);
}

// A file that cannot be opened gives an empty string, which runAll reports as a worker that left
// no record.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The worker: plays the job, writes its record to `out` and ends the process.
[[noreturn]] void work(const Job& job, const BalanceConfig& config, const fs::path& dir,
                       const fs::path& out) {
  std::string error;
  const auto record = playOne(job, config, dir / "data", error);
  std::ofstream f(out, std::ios::binary | std::ios::trunc);
  if (record)
    f << toJson(*record);
  else
    f << "error: " << error;
  // _exit runs no destructors, so text still in the buffer would be lost without this flush. It
  // also has to come before f is tested, or a failed write would go unseen.
  f.flush();
  // _exit and not exit: the child is a copy of the parent and must not run the parent's exit
  // handlers or flush its copied stdio buffers.
  _exit(record && f ? 0 : 1);
}

}  // namespace

// The nesting gives the order: tuning, then player, then normal before endless, then seed. With
// 200 seeds and both modes, the first player's endless seed 1 is at index 200. A mode that is
// switched off fails the seed loop's condition at once and adds no job. runAll uses the index as
// file name and as result slot.
std::vector<Job> jobsOf(const BalanceConfig& config) {
  std::vector<std::string> profiles = config.profiles;
  if (profiles.empty())
    for (const PlayerProfile& p : playerProfiles()) profiles.emplace_back(p.name);
  std::vector<Job> jobs;
  for (int t = 0; t < static_cast<int>(config.tunings.size()); ++t)
    for (const std::string& p : profiles)
      for (bool endless : {false, true})
        for (int s = 1; s <= config.seeds && (endless ? config.endless : config.normal); ++s)
          jobs.push_back({t, p, endless, static_cast<std::uint64_t>(s)});
  return jobs;
}

std::optional<RunRecord> playOne(const Job& job, const BalanceConfig& config,
                                 const fs::path& dataDir, std::string& error) {
  Options o;
  o.headless = true;
  o.seed = job.seed;
  o.autoplay = true;
  o.autoplayProfile = job.profile;
  o.remotes.push_back(job.endless ? "game_mode=endless" : "game_mode=normal");
  // Endless games ignore startLevel. At 0 no preference is set, so the run meets the game as a
  // first launch does.
  if (!job.endless && config.startLevel > 0) {
    o.prefs.push_back({"level", config.startLevel});
    for (const char* flag : {"tutorial_1", "tutorial_2", "tutorial_3", "power_tutorial"})
      o.prefs.push_back({std::string(FlagShip::keyPrefix) + flag, 1});
  }
  const Tuning& tuning = config.tunings.at(static_cast<std::size_t>(job.tuning));
  o.remotes.insert(o.remotes.end(), tuning.remotes.begin(), tuning.remotes.end());
  // In seconds, with the loading time on top so that the minutes are all play: 10 minutes give 5.5
  // + 600 = 605.5.
  o.duration =
      kLoadingSeconds + 60 * (job.endless ? config.endlessCapMinutes : config.normalMinutes);
  std::ostringstream err;
  HeadlessSession session(o, {}, dataDir, err);
  if (!session.ok()) {
    error = err.str();
    return std::nullopt;
  }
  RunRecord record;
  record.tuning = job.tuning;
  record.profile = job.profile;
  record.endless = job.endless;
  record.seed = job.seed;
  {
    // The recorder refers to the record and to the session's bot, so its block closes before the
    // record is returned and while the session still exists.
    GameRecorder recorder(record, *session.bot());
    engine::Engine& e = session.engine();
    while (session.frame()) {
      recorder.afterFrame(e, e.clock().now());
      // A normal run plays on after a loss, until frame() returns false.
      if (job.endless && recorder.losses() > 0) break;
    }
    recorder.finish(e.clock().now());
  }
  return record;
}

std::optional<std::vector<RunRecord>> runAll(const BalanceConfig& config, const fs::path& workDir,
                                             std::string& error,
                                             const std::function<void(int, int)>& progress) {
  const std::vector<Job> jobs = jobsOf(config);
  std::error_code ec;
  // Whatever workDir already held is deleted, so a result file from an earlier run cannot be taken
  // for one of this run.
  fs::remove_all(workDir, ec);
  fs::create_directories(workDir, ec);
  if (ec) {
    error = "cannot make the work folder " + workDir.string() + ": " + ec.message();
    return std::nullopt;
  }
  std::vector<std::optional<RunRecord>> records(jobs.size());
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  int done = 0;
  const auto resultFile = [&](std::size_t i) { return workDir / (std::to_string(i) + ".json"); };
  // Goes on while a job can be started or a child is still running. After an error only the second
  // half can hold, so the children already started are still collected before the function
  // returns.
  while ((error.empty() && next < jobs.size()) || !running.empty()) {
    // After a failure no new worker starts; those running are waited for.
    while (error.empty() && next < jobs.size() &&
           static_cast<int>(running.size()) < std::max(1, config.jobs)) {
      const fs::path dir = workDir / std::to_string(next);
      const pid_t pid = fork();
      if (pid < 0) {
        error = "cannot start a worker process";
        break;
      }
      // work does not return, so the child stays out of the parent's bookkeeping below.
      if (pid == 0) work(jobs[next], config, dir, resultFile(next));
      running[pid] = next++;
    }
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    const auto it = running.find(pid);
    // A child of this process that was not started here is passed over.
    if (it == running.end()) continue;
    const std::size_t i = it->second;
    running.erase(it);
    const std::string text = readAll(resultFile(i));
    records[i] = runFromJson(text);
    fs::remove_all(workDir / std::to_string(i), ec);
    fs::remove(resultFile(i), ec);
    // Only the first failure is kept. The worker's own "error: ..." text, or whatever else did not
    // parse, follows the job's name.
    if (!records[i] && error.empty())
      error = jobName(jobs[i]) + ": " + (text.empty() ? "the worker left no record" : text);
    if (progress) progress(++done, static_cast<int>(jobs.size()));
  }
  if (!error.empty()) return std::nullopt;
  std::vector<RunRecord> out;
  for (auto& r : records) out.push_back(std::move(*r));
  return out;
}

}  // namespace letterloft::balance
