#pragma once
// Shared types of the game flow.
#include <array>

namespace letterloft {

enum class BallonColor { Red = 0, Orange = 1, Purple = 2, Blue = 3 };
enum class BallonType { Letter = 0, Score = 1 };
enum class LetterType { Vowel = 0, Consonant = 1 };
enum class GameType { Normal = 0, Endless = 1 };

// The plan of the current game: the three planned word lengths, the words completed so
// far and the length of the word being built.
struct Game {
  int foundWords = 0;
  std::array<int, 3> wordLengthArray{3, 3, 3};
  int wordLength = 3;
};

}  // namespace letterloft
