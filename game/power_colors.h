#pragma once
// The power colours, one row each: everything that names, draws, sounds or tunes a colour
// is read from here (a new colour is a row, its member in BallonColor, its art and sounds,
// its texts in every language and the code of its power).
#include <array>
#include <span>

#include "engine/core/math.h"
#include "game/game.h"

namespace letterloft {

struct PowerColor {
  BallonColor color;
  const char* name;        // the BallonColor member name: stored keys ("Redpower") and object names
  const char* button;      // the meter's object name (a script's "press RedPowerUp")
  const char* toggle;      // the developer toggle's object name
  const char* symbolArt;   // the colour's mark on its balloons and meter (assets/art/<name>.svg)
  engine::Color colour;    // the balloons', meter's and power's colour
  float meterMax;          // pops of the colour that fill its meter
  float meterDecay;        // seconds a full meter takes to empty by itself (0: it stays full)
  const char* titleKey;    // texts.txt keys: the announcement's heading,
  const char* lineKey;     //   its one-line explanation,
  const char* tipKey;      //   the meter's tip ({1} is meterMax)
  int drawSlot;            // the colour's place in the list a new balloon's colour is drawn from
};

// In BallonColor order (the meters' order, left to right).
inline constexpr std::array<PowerColor, 4> kPowerColors{{
    // Tomato red (#E63946): warm, leans away from orange towards crimson.
    {BallonColor::Red, "Red", "RedPowerUp", "RedToggle", "symbol-red",
     engine::Color(0.902f, 0.224f, 0.275f), 10, 0, "power.red.title", "power.red.line", "power.red.tip", 1},
    // Tangerine (#FF8C1A): a full orange, far enough from red at 30 degrees of hue.
    {BallonColor::Orange, "Orange", "OrangePowerUp", "OrangeToggle", "symbol-orange",
     engine::Color(1.0f, 0.549f, 0.102f), 10, 0, "power.orange.title", "power.orange.line", "power.orange.tip", 3},
    // Amethyst (#8E44AD): a clear purple, darker than the others.
    {BallonColor::Purple, "Purple", "PurplePowerUp", "PurpleToggle", "symbol-purple",
     engine::Color(0.557f, 0.267f, 0.678f), 10, 20, "power.purple.title", "power.purple.line", "power.purple.tip", 2},
    // Bright azure (#2E86DE): a blue that stays apart from the purple.
    {BallonColor::Blue, "Blue", "BluePowerUp", "BlueToggle", "symbol-blue",
     engine::Color(0.180f, 0.525f, 0.871f), 14, 0, "power.blue.title", "power.blue.line", "power.blue.tip", 0},
}};

// The row of `color`.
constexpr const PowerColor& powerColor(BallonColor color) {
  for (const PowerColor& p : kPowerColors)
    if (p.color == color) return p;
  return kPowerColors[0];
}

// The colours in the order a new balloon's colour is drawn from (by drawSlot).
constexpr std::array<BallonColor, kPowerColors.size()> colorsInDrawOrder() {
  std::array<BallonColor, kPowerColors.size()> order{};
  for (const PowerColor& p : kPowerColors) order[static_cast<std::size_t>(p.drawSlot)] = p.color;
  return order;
}

static_assert([] {
  for (std::size_t i = 0; i < kPowerColors.size(); ++i)
    if (static_cast<std::size_t>(kPowerColors[i].color) != i) return false;
  return true;
}(), "kPowerColors is in BallonColor order");

}  // namespace letterloft
