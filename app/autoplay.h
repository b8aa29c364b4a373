#pragma once
// The autoplay bot: plays the game the way a person would, through the same pointer path
// as a script. It presses play on the start screen, the rewarded try-again (or else the
// restart button) after a loss and the next-level button after a win; it closes ads (a
// rewarded video once it has earned its reward), resumes a paused power-up announcement,
// taps tutorial panels away once they take a tap, and uses a skip button when it has one. In play it reads the balloons on the field and the
// word bar (its length and the letters so far), picks a real word it can spell from the
// balloons it can reach, and pops those balloons one by one, lowest first, with human
// pauses in between. Now and then it pops a wrong letter and takes it back with the
// remove-letter button. It makes no decision between words (while the bar is rebuilt)
// and none while presses are switched off.
//
// Deterministic: its pauses, word choices and mistakes draw on the engine's random
// generator, so a seeded run repeats.
#include <cstdint>
#include <string>

#include "app/word_finder.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace letterloft {

class Balloon;
class Trace;
class WordList;

struct AutoplayConfig {
  // Pause after each press, seconds of real time, drawn in [minPause, maxPause].
  float minPause = 0.3f;
  float maxPause = 1.2f;
  // Chance that a letter press goes to a wrong letter first (taken back afterwards).
  float mistakeRate = 0.06f;
  // The wrong letter must have landed in its tile before it can be taken back: the
  // flight takes 0.5 s.
  float removeDelay = 0.7f;
  // Re-check pace while there is nothing to do (nothing to spell, a screen fading).
  float idlePause = 0.25f;
};

class Autoplay {
 public:
  explicit Autoplay(Trace* trace = nullptr, AutoplayConfig config = {});

  // `frameClock`: the clock the next frame will read (seconds); `frame`: its number.
  void beforeFrame(engine::Engine& engine, double frameClock, long long frame);

  struct Stats {
    int presses = 0;   // every press made
    int letters = 0;   // balloon presses for the word being spelled
    int mistakes = 0;  // wrong letters popped on purpose
    int removals = 0;  // remove-letter presses
    int words = 0;     // words completed by the bot's last letter
  };
  [[nodiscard]] const Stats& stats() const { return _stats; }
  // The word the bot is spelling (empty when none).
  [[nodiscard]] const std::u32string& target() const { return _target; }

 private:
  bool dealWithOverlay(engine::Engine& engine);
  bool pressAfterALook(engine::Engine& engine, const char* name);
  bool pressScreenButton(engine::Engine& engine);
  bool playTurn(engine::Engine& engine);
  bool pressRemove(engine::Engine& engine);
  bool pressBalloon(engine::Engine& engine, Balloon& b, const char* action);
  [[nodiscard]] Balloon* lowestWith(char32_t letter, engine::Engine& engine) const;
  [[nodiscard]] Balloon* wrongBalloon(char32_t right, engine::Engine& engine) const;
  [[nodiscard]] WordFinder::Counts fieldLetters(engine::Engine& engine) const;
  [[nodiscard]] bool usable(const Balloon& b, engine::Engine& engine) const;
  [[nodiscard]] bool barReady() const;
  void press(engine::Engine& engine, const engine::GameObject& object, const char* action);
  void pause();

  Trace* _trace;
  AutoplayConfig _config;
  WordFinder _finder;
  const WordList* _indexed = nullptr;
  std::u32string _target;
  // A wrong letter is in the bar: take it back once it has landed.
  bool _mistakeInBar = false;
  // The screen button seen last (pressed after one pause).
  std::string _shownButton;
  double _nextAction = 0;
  double _clock = 0;
  long long _frame = 0;
  Stats _stats;
};

}  // namespace letterloft
