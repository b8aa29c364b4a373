#pragma once
// Records one headless game of a simulated player for the balance report, from inside
// the running game: the games played and how each ended, every word bar and how long
// until a word could be spelt on it, the letters spawned, the power-ups, and how long the
// player stood idle with a word to spell. One per session; make it once the session
// exists and call afterFrame after every frame.
#include <deque>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/core/event.h"
#include "players/autoplay.h"
#include "players/idle_watch.h"
#include "players/word_finder.h"
#include "tools/balance/run_record.h"

namespace engine {
class Engine;
}

namespace letterloft {
class GameManager;
class WordController;
struct LanguagePack;
}  // namespace letterloft

namespace letterloft::balance {

class GameRecorder {
 public:
  // Frame-clock seconds between two looks at the field.
  static constexpr double kLookEvery = 0.1;
  // A loss with the thorn this many steps or more above its start is the thorn's doing.
  static constexpr float kThornLoss = 1.5f;
  // A loss after this many seconds in which a word the player knows could be spelt less
  // than a fifth of the time is one with no word to spell.
  static constexpr double kNoWordWindow = 15.0;

  GameRecorder(RunRecord& out, const Autoplay& bot);
  ~GameRecorder();
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  void afterFrame(engine::Engine& engine, double clock);
  // The run is over: an open game counts as unfinished.
  void finish(double clock);
  // Games lost so far.
  [[nodiscard]] int losses() const { return _losses; }

 private:
  using BarKey = std::tuple<std::size_t, int, int>;  // game, words done, length

  void subscribe();
  void begin(bool continued);
  void end(GameRecord::Outcome outcome);
  [[nodiscard]] LossCause causeOfLoss(float thornSteps) const;
  void lookAtBar(engine::Engine& engine);
  void closeBar();
  void countSpawns();
  void lookForFirstPress(engine::Engine& engine);

  RunRecord& _out;
  const Autoplay& _bot;
  IdleWatch _idle;
  WordFinder _all;
  const LanguagePack* _indexed = nullptr;
  // Read by the handlers left on the scene's events; null once the recorder is gone.
  std::shared_ptr<GameRecorder*> _self = std::make_shared<GameRecorder*>(this);
  GameManager* _manager = nullptr;
  WordController* _words = nullptr;
  engine::EventToken _powerToken = 0;
  double _clock = 0, _nextLook = 0;
  std::optional<std::size_t> _game;  // index of the game on, if any
  int _losses = 0;
  // The bar being watched; whether a word could be spelt on it yet.
  std::optional<BarKey> _barKey;
  double _barStart = 0;
  bool _barOpen = false;
  // (clock, a word the player knows can be spelt) over the last kNoWordWindow seconds.
  std::deque<std::pair<double, bool>> _knownSpellable;
  // The empty bar on which a word the player knows became spellable, when, and the
  // player's letter presses then; the first press after it is timed once per bar.
  std::optional<BarKey> _onsetKey;
  std::optional<double> _onset;
  int _lettersAtOnset = 0;
  const void* _spawner = nullptr;
  int _spawnsSeen = 0;
};

}  // namespace letterloft::balance
