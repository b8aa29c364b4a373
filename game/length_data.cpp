#include "game/length_data.h"

#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "language/dice.h"

namespace letterloft {

int LengthData::getLenght(int word) const {
  const std::vector<engine::Vec2>* table = nullptr;
  switch (word) {
    case 1: table = &w1; break;
    case 2: table = &w2; break;
    case 3: table = &w3; break;
    default: throw std::out_of_range("LengthData::getLenght: word " + std::to_string(word) + " (expected 1, 2 or 3)");
  }
  Dice<int> dice([](int min, int max) { return engine::Random::Range(min, max); });
  for (const engine::Vec2& choice : *table) dice.add(static_cast<int>(choice.x), static_cast<int>(choice.y));
  if (dice.empty()) {
    throw std::logic_error("LengthData::getLenght: the table of word " + std::to_string(word) +
                           " has no choice of positive weight");
  }
  return dice.roll();
}

// The bands grow the words by about one letter every two bands, slowly at first: early
// levels teach the game and must stay easy to finish, and longer words are much harder
// to spell from rising balloons. A new, longer length first turns up now and then (weight
// 1 against 3) on one word, mostly the last, then becomes an even choice, then the rule;
// so a level never asks for more than one step up at a time. A band's `count` sizes the
// NEXT band, and the bands get longer as the levels go on: a player who reaches them has
// learnt the game. Past the table the last band serves every level.
std::vector<LengthData> LengthData::DefaultBands() {
  return {
      // Level 0, the first game (its write tutorial spells "AŞK"): three 3-letter words.
      {2, {{3, 1}}, {{3, 1}}, {{3, 1}}},
      // Levels 1-2: now and then a 4-letter last word.
      {4, {{3, 1}}, {{3, 1}}, {{3, 3}, {4, 1}}},
      // Levels 3-6.
      {6, {{3, 1}}, {{3, 3}, {4, 1}}, {{3, 1}, {4, 1}}},
      // Levels 7-12: the last word has 4 letters.
      {8, {{3, 3}, {4, 1}}, {{3, 1}, {4, 1}}, {{4, 1}}},
      // Levels 13-20: now and then a 5-letter last word.
      {10, {{3, 1}, {4, 1}}, {{4, 1}}, {{4, 3}, {5, 1}}},
      // Levels 21-30.
      {10, {{4, 1}}, {{4, 3}, {5, 1}}, {{4, 1}, {5, 1}}},
      // Levels 31-40: the last word has 5 letters.
      {15, {{4, 3}, {5, 1}}, {{4, 1}, {5, 1}}, {{5, 1}}},
      // Levels 41-55: now and then a 6-letter last word.
      {20, {{4, 1}, {5, 1}}, {{5, 1}}, {{5, 3}, {6, 1}}},
      // Levels 56-75.
      {30, {{5, 1}}, {{5, 3}, {6, 1}}, {{5, 1}, {6, 1}}},
      // Levels 76-105: now and then a 7-letter last word.
      {50, {{5, 3}, {6, 1}}, {{5, 1}, {6, 1}}, {{6, 3}, {7, 1}}},
      // Levels 106 and on (the count of the last band sizes nothing).
      {1, {{5, 1}, {6, 1}}, {{6, 3}, {7, 1}}, {{6, 1}, {7, 1}}},
  };
}

}  // namespace letterloft
