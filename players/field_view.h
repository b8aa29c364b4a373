#pragma once
// What a player sees of the game, read the same way by the bot and by the watches that
// judge its play: which balloons it can press now, which letters they offer, and whether
// the word bar takes a letter.
#include "players/word_finder.h"

namespace engine {
class Engine;
}

namespace letterloft {

class Balloon;

class FieldView {
 public:
  // Fraction of its full size from which a balloon growing in counts as pressable: a
  // smaller one is easy to miss.
  static constexpr float kGrownFraction = 0.95f;

  // A letter balloon that a press reaches now: alive, not popped, started (a balloon
  // spawned this frame still has its full template size and shrinks to 0 when it starts),
  // grown in, and with nothing on top of it.
  [[nodiscard]] static bool usableLetter(const Balloon& b, engine::Engine& engine);
  // The same for a score balloon (the blue power's).
  [[nodiscard]] static bool usableScore(const Balloon& b, engine::Engine& engine);
  // The letters of the usable letter balloons.
  [[nodiscard]] static WordFinder::Counts letters(engine::Engine& engine);
  // The usable letter balloon nearest the thorn with that letter; null when there is
  // none. Popping the lowest buys the most time.
  [[nodiscard]] static Balloon* lowest(char32_t letter, engine::Engine& engine);
  // A game is on and presses reach the field: playing, touch on, nothing covering it.
  [[nodiscard]] static bool inPlay();
  // The bar takes letters: the current word's tiles are built and not yet full (between
  // words the old bar is still up, full; after a wrong word it stays full for 0.5 s).
  [[nodiscard]] static bool barReady();
  // The letter put in the bar last has landed in its tile (only then can the
  // remove-letter button take it back).
  [[nodiscard]] static bool lastLetterLanded();
};

}  // namespace letterloft
