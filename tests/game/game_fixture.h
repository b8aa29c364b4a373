#pragma once
// Headless fixtures for the game-flow tests: an engine with the tween host, an in-memory
// store, and lone-root letter trees for every word length so the letter path can be reset
// without loading a dictionary.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "language/letter_tree.h"

namespace game_test {

// One empty tree per word length 3..7, shared by every test (never changed).
inline const std::map<int, letterloft::LetterTree>& loneTrees() {
  static const std::map<int, letterloft::LetterTree> trees = [] {
    std::map<int, letterloft::LetterTree> t;
    for (int len = 3; len <= 7; ++len) t.emplace(len, letterloft::LetterTree{});
    return t;
  }();
  return trees;
}

inline void installLoneTrees() {
  for (const auto& [len, tree] : loneTrees()) letterloft::LanguageController::MainNodes[len] = {&tree, 0};
}

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    engine::Debug::setEcho(false);
    engine::Prefs::openInMemory();
    installLoneTrees();
  }
  ~GameTest() override { engine::Debug::setEcho(true); }

  engine::Engine engine;
  engine::GameObject& hostObject = engine::createGameObject("hosts");
  kit::Moves& moves = hostObject.addComponent<kit::Moves>();

  static constexpr float kFrame = 1.0f / 60.0f;
};

}  // namespace game_test
