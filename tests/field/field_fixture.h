#pragma once
// Headless fixtures for the balloon field: an engine with the tween host, an in-memory
// store, the colour component, a camera for presses, and a small language (length-3 tree
// of AŞK and ARI, glyphs for its letters and the digits) so balloons can take letters and
// follow the letter path without loading a dictionary.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/transform.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/color_controller.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "language/letter_tree.h"

namespace field_test {

using namespace letterloft;

// The length-3 tree of AŞK and ARI (A, then Ş or R); the other lengths are lone roots.
// A component with no behaviour, to host routines.
struct Host final : engine::Component {};

inline const std::map<int, LetterTree>& testTrees() {
  static const std::map<int, LetterTree> trees = [] {
    std::map<int, LetterTree> t;
    t.emplace(
        3, LetterTree::Parse(R"({"n":{"A":{"n":{"Ş":{"n":{"K":{"n":{"$":{"c":1}},"c":1}},"c":1},)"
                             R"("R":{"n":{"I":{"n":{"$":{"c":1}},"c":1}},"c":1}},"c":2}},"c":2})",
                             "test tree3"));
    for (int len = 4; len <= 7; ++len) t.emplace(len, LetterTree{});
    return t;
  }();
  return trees;
}

inline const LanguageData& testLanguage() {
  static const LanguageData data = [] {
    LanguageData d;
    for (char32_t c : std::u32string(U"AŞKRIETN")) d.letterMeshDict[c] = GlyphModel{c};
    for (char32_t c = U'0'; c <= U'9'; ++c) d.digitMeshDict[c] = GlyphModel{c};
    return d;
  }();
  return data;
}

inline void installLanguage() {
  for (const auto& [len, tree] : testTrees()) LanguageController::MainNodes[len] = {&tree, 0};
  LanguageController::CurrentNode = LanguageController::MainNodes[3];
  LanguageController::_SelectedLanguage = &testLanguage();
  for (const char32_t* v : {U"A", U"I", U"E"}) LanguageController::VowelDice.add(v, 1);
  for (const char32_t* c : {U"Ş", U"K", U"R", U"T", U"N"})
    LanguageController::ConsonantDice.add(c, 1);
}

// A marker object at world (x, y).
inline engine::GameObject& marker(const std::string& name, float x, float y) {
  auto& o = engine::createGameObject(name);
  o.transform().setPosition({x, y, 0});
  return o;
}

class FieldTest : public ::testing::Test {
 protected:
  FieldTest() {
    engine::Debug::setEcho(false);
    engine::Prefs::openInMemory();
    installLanguage();
  }
  ~FieldTest() override { engine::Debug::setEcho(true); }

  engine::Engine engine;
  engine::GameObject& hostObject = engine::createGameObject("hosts");
  kit::Moves& moves = hostObject.addComponent<kit::Moves>();
  ColorController& colors = hostObject.addComponent<ColorController>();
  // 20 world units tall at the origin: 48 pixels per unit on the 540 x 960 screen.
  engine::Camera& camera = makeCamera();

  static constexpr float kFrame = 1.0f / 60.0f;

  static engine::GameObject& marker(const std::string& name, float x, float y) {
    return field_test::marker(name, x, y);
  }

  // A spawner over a field from x = -halfWidth to +halfWidth whose spawn marker stands at
  // world y = spawnY (balloons appear 5 units above it). Wired before it wakes.
  BalloonGenerator& makeGenerator(float halfWidth = 3.0f, float spawnY = -8.0f,
                                  const std::function<void(BalloonGenerator&)>& configure = {}) {
    BalloonGenerator* g = nullptr;
    engine.buildDeferred([&] {
      auto& o = engine::createGameObject("BalloonGenerator");
      g = &o.addComponent<BalloonGenerator>();
      g->left = &marker("Left", -halfWidth, 0);
      g->right = &marker("Right", halfWidth, 0);
      g->minus8 = &marker("Minus8", 0, spawnY);
      if (configure) configure(*g);
    });
    return *g;
  }

  // Presses the window pixel over a world point (down, then up a frame later).
  void press(engine::Vec3 world) {
    const engine::Vec2 px = pixelOf(world);
    engine.injectInput({engine::RawInputKind::PointerDown, px, 0});
    engine.frame();
    engine.injectInput({engine::RawInputKind::PointerUp, px, 0});
    engine.frame();
  }
  [[nodiscard]] static engine::Vec2 pixelOf(engine::Vec3 world) {
    return {270.0f + world.x * 48.0f, 480.0f - world.y * 48.0f};
  }

 private:
  static engine::Camera& makeCamera() {
    auto& o = engine::createGameObject("Main Camera");
    o.transform().setPosition({0, 0, -10});
    auto& c = o.addComponent<engine::Camera>();
    c.orthographicSize = 10;
    return c;
  }
};

}  // namespace field_test
