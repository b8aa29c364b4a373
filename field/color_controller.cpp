/*
 * Turns the balloon palette into ready-made letter and string materials, and picks readable text
 * colours by contrast. The constructor sets only the palette and the two colour rules; awake
 * publishes the instance and calls init, which builds the materials. Until then material lookups
 * return a default Material, while GetColor already reads the palette.
 */
#include "field/color_controller.h"

#include <algorithm>
#include <cmath>

#include <iterator>

#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "game/power_colors.h"

namespace letterloft {

ColorController* ColorController::Instance = nullptr;

ENGINE_STATIC_RESET(ColorController) { ColorController::Instance = nullptr; }

ColorController::ColorController()
    : materialDict(DefaultColors()),
      // White: the glyph's dark ring (the balloon template's) makes it read on every body
      // colour.
      letterShader([](engine::Color c) { return engine::Color(1, 1, 1, c.a); }),
      // 70 % of the body's brightness: the string reads as the same colour in shade.
      stringShader(
          [](engine::Color c) { return engine::Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a); }) {}

namespace {

// Undoes the sRGB curve for one channel in 0..1; 0.5 becomes about 0.214.
float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float luminance(engine::Color c) {
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

}  // namespace

// Putting the lighter colour on top makes the argument order irrelevant. The 0.05 terms avoid
// division by zero: white on black gives 1.05 / 0.05 = 21.
float ColorController::ContrastRatio(engine::Color a, engine::Color b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// White wins up to a background luminance of about 0.183: grey 0.4 gives 5.7 and white text, grey
// 0.5 gives 4.0 and dark text.
engine::Color ColorController::TextColorOn(engine::Color background) {
  return ContrastRatio(engine::Color::white, background) >= 4.5f ? engine::Color::white
                                                                  : kDarkText;
}

const char* ColorController::SymbolArt(BallonColor color) { return powerColor(color).symbolArt; }

std::map<BallonColor, engine::Color> ColorController::DefaultColors() {
  std::map<BallonColor, engine::Color> colours;
  for (const PowerColor& p : kPowerColors) colours.emplace(p.color, p.colour);
  return colours;
}

void ColorController::awake() {
  Instance = this;
  init();
}

void ColorController::onDestroy() {
  // A newer controller may have taken over Instance, so only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

// Call again after changing the palette, a shader or the queue, as the materials are copies. An
// empty shader passes the colour through.
void ColorController::init() {
  _materials.clear();
  _stringMaterials.clear();
  for (const auto& [key, value] : materialDict) {
    _materials[key] = Material{letterShader ? letterShader(value) : value, 0};
    _stringMaterials[key] = Material{stringShader ? stringShader(value) : value, stringRenderQueue};
  }
}

Material ColorController::pick(const std::map<BallonColor, Material>& m, BallonColor color) {
  if (auto it = m.find(color); it != m.end()) return it->second;
  if (m.empty()) return Material{};
  auto it = m.begin();
  // The upper bound must be exclusive: four entries allow steps 0 to 3, and a step of 4 would
  // reach end().
  std::advance(it, engine::Random::Range(0, static_cast<int>(m.size())));
  return it->second;
}

Material ColorController::MaterialForColor(BallonColor color) const {
  return pick(_materials, color);
}

Material ColorController::StringForColor(BallonColor color) const {
  return pick(_stringMaterials, color);
}

engine::Color ColorController::GetColor(BallonColor color) const {
  auto it = materialDict.find(color);
  return it != materialDict.end() ? it->second : engine::Color::white;
}

}  // namespace letterloft
