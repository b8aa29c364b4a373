#pragma once
// The power colours, one row each: everything that names, draws, sounds or tunes a colour
// is read from here (a new colour is a row, its member in BallonColor, its art and sounds,
// its texts in every language and the code of its power).
#include <array>
#include <span>
#include <utility>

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
  const char* readySound;  // assets/sounds clips (scripts/make-sounds.py makes them): its meter filled,
  const char* powerSound;  //   its power used
  engine::Vec2 logoPlace;  // its balloon in the start screen's logo (canvas units from the logo's
                           // point; the balloons are made left to right)
};

// In BallonColor order (the meters' order, left to right).
inline constexpr std::array<PowerColor, 4> kPowerColors{{
    // Tomato red (#E63946): warm, leans away from orange towards crimson.
    {BallonColor::Red, "Red", "RedPowerUp", "RedToggle", "symbol-red",
     engine::Color(0.902f, 0.224f, 0.275f), 10, 0, "power.red.title", "power.red.line", "power.red.tip", 1,
     "ready-red.wav", "power-red.wav", {-52, 26}},
    // Tangerine (#FF8C1A): a full orange, far enough from red at 30 degrees of hue.
    {BallonColor::Orange, "Orange", "OrangePowerUp", "OrangeToggle", "symbol-orange",
     engine::Color(1.0f, 0.549f, 0.102f), 10, 0, "power.orange.title", "power.orange.line", "power.orange.tip", 3,
     "ready-orange.wav", "power-orange.wav", {50, 14}},
    // Amethyst (#8E44AD): a clear purple, darker than the others.
    {BallonColor::Purple, "Purple", "PurplePowerUp", "PurpleToggle", "symbol-purple",
     engine::Color(0.557f, 0.267f, 0.678f), 10, 20, "power.purple.title", "power.purple.line", "power.purple.tip", 2,
     "ready-purple.wav", "slow-start.wav", {148, -6}},
    // Bright azure (#2E86DE): a blue that stays apart from the purple.
    {BallonColor::Blue, "Blue", "BluePowerUp", "BlueToggle", "symbol-blue",
     engine::Color(0.180f, 0.525f, 0.871f), 14, 0, "power.blue.title", "power.blue.line", "power.blue.tip", 0,
     "ready-blue.wav", "power-blue.wav", {-150, 0}},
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

// The colours left to right in the start screen's logo (by logoPlace.x).
constexpr std::array<BallonColor, kPowerColors.size()> colorsInLogoOrder() {
  std::array<BallonColor, kPowerColors.size()> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = kPowerColors[i].color;
  for (std::size_t i = 1; i < order.size(); ++i)
    for (std::size_t j = i; j > 0 && powerColor(order[j]).logoPlace.x < powerColor(order[j - 1]).logoPlace.x; --j)
      std::swap(order[j], order[j - 1]);
  return order;
}

static_assert([] {
  for (std::size_t i = 0; i < kPowerColors.size(); ++i)
    if (static_cast<std::size_t>(kPowerColors[i].color) != i) return false;
  return true;
}(), "kPowerColors is in BallonColor order");

}  // namespace letterloft
