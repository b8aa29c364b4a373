#include "game/game.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "language/language_controller.h"

namespace letterloft {

namespace {

// Endless mode: from the sixth found word a 10 % chance ([0, 100) below 10) of a long
// word of 6 or 7 letters; otherwise the length grows with the words found, 3 after the
// first, up to 3..5 from the third word on.
constexpr int kLongWordFrom = 6;
constexpr int kLongWordChance = 9;

int endlessLength(int foundWords) {
  const int r = engine::Random::Range(0, 100);
  if (foundWords >= kLongWordFrom && r <= kLongWordChance) return engine::Random::Range(6, 8);
  return engine::Random::Range(3, std::min(6, foundWords + 3));
}

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

}  // namespace

const std::string Game::data =
    "3|3|3|2\n3|3|4|5\n3|4|4|10\n4|4|4|20\n4|4|5|20\n4|5|5|20\n5|5|5|20\n"
    "5|5|6|20\n5|6|6|20\n6|6|6|20\n6|6|7|20\n6|7|7|20\n7|7|7|20";
std::string Game::allLevelsWordLengthData;
std::vector<std::string> Game::allLevelsWordLengthArray;

ENGINE_STATIC_RESET(Game) {
  Game::allLevelsWordLengthData.clear();
  Game::allLevelsWordLengthArray.clear();
}

Game::Game() {
  if (GameManager::Instance) wordLengthArray = GameManager::Instance->getWordLengths();
  wordLength = wordLengthArray[0];
}

Game::Game(std::array<int, 3> lengths) : wordLengthArray(lengths), wordLength(lengths[0]) {}

bool Game::nextWord() {
  foundWords += 1;
  const int planned = static_cast<int>(wordLengthArray.size());
  if (GameConfig::Mode == GameType::Normal) {
    // After the last word this wraps to the first entry, which is never played: the
    // level is then complete.
    wordLength = wordLengthArray[static_cast<std::size_t>(foundWords % planned)];
  } else {
    wordLength = endlessLength(foundWords);
  }
  wordLength = std::clamp(wordLength, 3, 7);
  LanguageController::ResetNodes();
  return GameConfig::Mode == GameType::Normal && foundWords >= planned;
}

void Game::calculateLevelData() {
  allLevelsWordLengthData.clear();
  for (const std::string& line : split(data, '\n')) {
    const std::vector<std::string> fields = split(line, '|');
    if (fields.size() != 4) continue;
    const std::string lengths = fields[0] + "|" + fields[1] + "|" + fields[2];
    const int repeat = std::stoi(fields[3]);
    for (int i = 0; i < repeat; ++i) allLevelsWordLengthData += lengths + ":";
  }
  allLevelsWordLengthArray = split(allLevelsWordLengthData, ':');
  // Every copy ends with ':', so the split leaves one empty tail that is no level.
  if (!allLevelsWordLengthArray.empty() && allLevelsWordLengthArray.back().empty()) {
    allLevelsWordLengthArray.pop_back();
  }
}

std::array<int, 3> Game::calculateWordLengths(int level) {
  const int t = std::max(0, level) / 10;  // stored levels are never negative
  const int base = 3 + t / 8;
  const int bits = t % 8;
  std::array<int, 3> lengths{};
  for (int i = 0; i < 3; ++i) {
    const int bit = (bits >> (2 - i)) & 1;
    lengths[static_cast<std::size_t>(i)] = std::min(7, base + bit);
  }
  return lengths;
}

}  // namespace letterloft
