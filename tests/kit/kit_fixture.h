#pragma once
// A headless engine with the kit's hosts (Moves, ColorManager) woken, for the kit tests.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/loop/time.h"
#include "kit/color_manager.h"
#include "kit/moves.h"

namespace kit_test {

// Frames are 1/60 s; the first frame starts the hosts, so their clocks run from frame 1.
class KitTest : public ::testing::Test {
 protected:
  KitTest() { engine::Debug::setEcho(false); }
  ~KitTest() override { engine::Debug::setEcho(true); }

  engine::Engine engine;
  engine::GameObject& hostObject = engine::createGameObject("kit hosts");
  kit::Moves& moves = hostObject.addComponent<kit::Moves>();
  kit::ColorManager& colors = hostObject.addComponent<kit::ColorManager>();

  static constexpr float kFrame = 1.0f / 60.0f;
};

// Whether two floats agree to a few float steps at their size.
inline bool near(float a, float b, float tol = 1e-4f) { return std::abs(a - b) <= tol; }

}  // namespace kit_test
