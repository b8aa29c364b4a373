// Autoplay over several seeds, a strong bot and a clumsy one (who loses games and
// restarts), in both modes: nothing crashes, no error is logged, and the field's
// bookkeeping holds after every frame.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_runner.h"
#include "app_fixture.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "session/game_manager.h"
#include "language/language_controller.h"
#include "word/word_controller.h"

namespace {

using letterloft::Balloon;
using letterloft::BalloonGenerator;
using letterloft::LanguageController;
using letterloft::LetterType;
using letterloft::WordController;

struct Census {
  int vowels = 0, consonants = 0;
};

// Every balloon in the scene, popped ones included until they are destroyed.
Census census() {
  Census c;
  for (const auto& root : engine::Engine::current().roots())
    for (Balloon* b : root->getComponentsInChildren<Balloon>(true))
      (b->letterType == LetterType::Vowel ? c.vowels : c.consonants) += 1;
  return c;
}

// Checked after a frame has ended (deferred destroys done). Returns a description of the
// first broken rule, or "".
std::string brokenInvariant() {
  for (const auto& ref : BalloonGenerator::BalloonList)
    if (!ref) return "BalloonGenerator::BalloonList holds a destroyed balloon";
  const Census c = census();
  // A new game sets both counts to 1; every balloon adds its kind until it is destroyed.
  if (LanguageController::VowelCount != c.vowels + 1 ||
      LanguageController::ConsonantCount != c.consonants + 1) {
    std::ostringstream s;
    s << "letter counts " << LanguageController::VowelCount << " vowels / "
      << LanguageController::ConsonantCount << " consonants, field " << c.vowels << " / "
      << c.consonants << " (+1 each)";
    return s.str();
  }
  const int tiles =
      WordController::Instance ? static_cast<int>(WordController::Instance->letters().size()) : 0;
  const int i = WordController::LetterIndex;
  if (i < 0 || (tiles == 0 ? i != 0 : i >= tiles))
    return "LetterIndex " + std::to_string(i) + " outside a bar of " + std::to_string(tiles) +
           " tiles";
  return "";
}

struct Soak {
  std::uint64_t seed;
  bool endless;
  bool clumsy;
};

void soak(const Soak& s, double seconds) {
  SCOPED_TRACE("seed " + std::to_string(s.seed) + (s.endless ? " endless" : " normal") +
               (s.clumsy ? " clumsy" : ""));
  const auto dir = app_test::freshDir("seed" + std::to_string(s.seed));
  auto o = app_test::headlessOptions(s.seed, seconds);
  o.autoplay = true;
  if (s.endless) o.remotes.push_back("game_mode=endless");
  letterloft::PlayerProfile bot = letterloft::defaultPlayerProfile();
  if (s.clumsy) {
    // Slow, and often wrong: the pile reaches the thorn and games are lost and restarted.
    bot.findBase = 1.2f;
    bot.findPerBalloon = 0.1f;
    bot.slipRate = 0.5f;
    bot.wrongWordRate = 0.3f;
  }
  std::ostringstream err;
  engine::LogCapture log;
  letterloft::HeadlessSession session(o, {}, dir / "data", err, bot);
  ASSERT_TRUE(session.ok()) << err.str();
  int games = 0;
  bool wasPlaying = false;
  while (session.frame()) {
    if (letterloft::GameManager::IsPlaying && !wasPlaying) ++games;
    wasPlaying = letterloft::GameManager::IsPlaying;
    if (games == 0) continue;  // the counts start at the first new game
    const std::string broken = brokenInvariant();
    ASSERT_EQ(broken, "") << "frame " << session.engine().frameCount();
  }
  EXPECT_EQ(err.str(), "");  // warnings and errors are echoed there
  EXPECT_GE(games, 1);
  EXPECT_GT(session.bot()->stats().letters, 10);
  // In the endless mode every new word restarts the spawn ramp, so even a clumsy player
  // may hold out; in the normal mode it loses and restarts.
  if (s.clumsy && !s.endless) {
    EXPECT_GE(games, 2) << "the clumsy bot should lose and restart";
  }
}

}  // namespace

TEST(SoakTest, AutoplayKeepsTheFieldsBookkeeping) {
  const Soak runs[] = {
      {31, false, false}, {32, true, false}, {33, false, true}, {34, true, true}, {35, false, true},
  };
  for (const auto& r : runs) soak(r, 240);
}
