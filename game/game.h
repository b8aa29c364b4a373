#pragma once
// Shared types of the game flow, and the plan of one game (`Game`).
#include <array>
#include <string>
#include <vector>

namespace letterloft {

enum class BallonColor { Red = 0, Orange = 1, Purple = 2, Blue = 3 };
enum class BallonType { Letter = 0, Score = 1 };
enum class LetterType { Vowel = 0, Consonant = 1 };
enum class GameType { Normal = 0, Endless = 1 };

// The plan of the current game: the three planned word lengths, the words completed so
// far and the length of the word being built. One per game (GameManager::Game); a resume
// keeps it.
class Game {
 public:
  // Draws the level's lengths for the stored level from the session's bands
  // (GameManager::Instance->getWordLengths()); with no session (before the game scene
  // wakes) the plan is three 3-letter words.
  Game();
  // A plan with these lengths (tests, and the placeholder before the first game).
  explicit Game(std::array<int, 3> lengths);

  // Words completed (found or skipped) in this game.
  int foundWords = 0;
  // The planned length of each of the level's words.
  std::array<int, 3> wordLengthArray{3, 3, 3};
  // The length of the word being built now, 3..7.
  int wordLength = 3;

  // Plays `length` letters as the first word (the write tutorial's sample word).
  void setFirstWordLength(int length) { wordLengthArray[0] = wordLength = length; }

  // Counts the finished word, sets the next word's length and resets the letter path;
  // true when the level is complete (normal mode only: the endless mode never completes).
  bool nextWord();

  // A fixed progression table, kept with the plan for reference; the play flow takes its
  // lengths from the bands (LengthData) and nothing in the game calls these.
  // 13 lines "a|b|c|n": three word lengths repeated for n levels.
  static const std::string data;
  // `data` expanded: each line's "a|b|c" repeated n times, each copy followed by ':'.
  static std::string allLevelsWordLengthData;
  // allLevelsWordLengthData split on ':', one "a|b|c" entry per level (217 in all).
  static std::vector<std::string> allLevelsWordLengthArray;
  static void calculateLevelData();
  // The lengths by bits of the level: t = level / 10; base 3 + t / 8; the three binary
  // digits of t mod 8, most significant first, each add 0 or 1; capped at 7.
  [[nodiscard]] static std::array<int, 3> calculateWordLengths(int level);
};

}  // namespace letterloft
