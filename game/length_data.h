#pragma once
// One band of levels and its weighted tables of word lengths (authored with the game
// scene; GameManager::lengthDatas lists them in order).
#include <vector>

#include "engine/core/math.h"

namespace letterloft {

struct LengthData {
  // The number of levels that the band AFTER this one serves: band 0 serves level 0
  // alone; band k serves the `count` of band k-1 levels that follow.
  int count = 1;
  // Weighted choices for the first, second and third word: x = length in letters (3..7),
  // y = weight. Both are truncated toward zero; a weight of 0 or less adds nothing, and
  // each table needs at least one choice of positive weight.
  std::vector<engine::Vec2> w1;
  std::vector<engine::Vec2> w2;
  std::vector<engine::Vec2> w3;

  // One length drawn for word 1, 2 or 3 (engine random). Throws std::out_of_range for
  // another word number and std::logic_error for a table without positive weight.
  [[nodiscard]] int getLenght(int word) const;

  // The game's authored bands: level 0 plays three 3-letter words, and the words grow
  // longer band by band up to 7 letters. The last band serves every level past the table.
  [[nodiscard]] static std::vector<LengthData> DefaultBands();
};

}  // namespace letterloft
