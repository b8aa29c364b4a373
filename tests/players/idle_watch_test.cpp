// Every simulated player, over many seeds and both modes: none stays idle for 30 s of play
// while a word it knows could be spelt from the balloons in reach. (Seeing a word takes
// reading the field and recalling it: a novice may need some 20 s for a rare 7-letter word
// in a full field, as people do; a stuck player never presses again.)
#include "players/idle_watch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "engine/loop/engine.h"
#include "players/player_profile.h"

namespace {

namespace fs = std::filesystem;

constexpr double kLongestIdle = 30.0;
constexpr double kSeconds = 300.0;
// Seeds 1..12 in three blocks, so that the blocks run side by side under ctest.
constexpr int kSeedsPerBlock = 4;

// One test case: a profile, a mode and a block of four seeds.
struct PlayerRun {
  std::string profile;
  bool endless;
  int block;
};

// Serves as test name and as directory name, so it has to be unique and made of letters and
// digits. Block 1 of the expert in endless mode is "expertEndlessSeeds5To8".
std::string name(const PlayerRun& r) {
  return r.profile + (r.endless ? "Endless" : "Normal") + "Seeds" +
         std::to_string(r.block * kSeedsPerBlock + 1) + "To" +
         std::to_string((r.block + 1) * kSeedsPerBlock);
}

std::string runName(const ::testing::TestParamInfo<PlayerRun>& info) { return name(info.param); }

// GoogleTest finds this through the argument's namespace, so failures print the name instead of
// raw bytes.
void PrintTo(const PlayerRun& r, std::ostream* os) { *os << name(r); }

// This build's own folder (named by a hash of the build folder), so two checkouts testing at
// once do not empty each other's.
const std::string kRoot =
    "letterloft_idle-" + std::to_string(std::hash<std::string>{}(LETTERLOFT_BINARY_DIR) % 1000000007u);

class IdleWatchTest : public ::testing::TestWithParam<PlayerRun> {};

TEST_P(IdleWatchTest, NoPlayerStaysIdleWhileItCouldSpellAWord) {
  const PlayerRun& r = GetParam();
  for (int seed = r.block * kSeedsPerBlock + 1; seed <= (r.block + 1) * kSeedsPerBlock; ++seed) {
    SCOPED_TRACE(r.profile + " seed " + std::to_string(seed));
    const fs::path dir =
        fs::path(::testing::TempDir()) / kRoot / name(r) / std::to_string(seed);
    fs::remove_all(dir);
    letterloft::Options o;
    o.headless = true;
    o.seed = static_cast<std::uint64_t>(seed);
    o.duration = kSeconds;
    o.autoplay = true;
    o.autoplayProfile = r.profile;
    if (r.endless) o.remotes.push_back("game_mode=endless");
    std::ostringstream err;
    letterloft::HeadlessSession session(o, {}, dir, err);
    ASSERT_TRUE(session.ok()) << err.str();
    letterloft::IdleWatch watch(*session.bot());
    while (session.frame()) watch.afterFrame(session.engine(), session.engine().clock().now());
    EXPECT_LT(watch.longest().length, kLongestIdle)
        << "idle from " << watch.longest().start << " s with a word to spell";
    EXPECT_GT(session.bot()->stats().letters, 10);
  }
}

// Three profiles, two modes and three blocks make 18 runs of four sessions each.
std::vector<PlayerRun> everyRun() {
  std::vector<PlayerRun> out;
  for (const letterloft::PlayerProfile& p : letterloft::playerProfiles())
    for (bool endless : {false, true})
      for (int block = 0; block < 3; ++block) out.push_back({std::string(p.name), endless, block});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Profiles, IdleWatchTest, ::testing::ValuesIn(everyRun()), runName);

}  // namespace
