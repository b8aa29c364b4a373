#pragma once
// The play scene of the game-flow tests with the score board or the progress bar added
// the way the game scene wires them. The mode comes from the remote value the session
// reads when it wakes; the scoring components are made after the scene, so they start
// (and subscribe) on the next frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "game/play_scene.h"
#include "score/counter.h"
#include "score/progress_bar.h"
#include "score/score_board.h"
#include "services/simulated/simulated_remote_config.h"

namespace score_test {

class ScoreTest : public game_test::PlaySceneTest {
 protected:
  // Builds the play scene in `mode` ("normal" or "endless").
  void buildIn(const std::string& mode) {
    letterloft::SimulatedRemoteConfig::setActiveValue("game_mode", mode);
    build();
  }

  // Point labels are placed on `cameraLayer` and then shown on `overlayLayer`; both are
  // plain root rectangles with 1/96 world units per canvas unit, as the game's canvas.
  letterloft::ScoreBoard& addScoreBoard() {
    auto& o = engine::createGameObject("ScoreBoard");
    cameraLayer = &layer("PointCanvas");
    overlayLayer = &layer("PointOverlay");
    scorePanel = &engine::createRectObject("ScorePanel");
    scorePanel->setActive(false);
    highPanel = &engine::createRectObject("HighScorePanel");
    auto& b = o.addComponent<letterloft::ScoreBoard>();
    b.scoreBoard = scorePanel;
    b.highScore = highPanel;
    b.display = &text("ScoreDisplay", *scorePanel);
    b.highScoreDisplay = &text("HighScoreDisplay", *highPanel);
    b.endScore = &text("EndScore", *gameOverEndless);
    b.cameraCanvas = &cameraLayer->transform();
    b.overlayCanvas = &overlayLayer->transform();
    b.pointTemplate = []() -> engine::GameObject& {
      auto& p = engine::createRectObject("Point");
      engine::createRectObject("Text", &p.transform()).addComponent<engine::Text>();
      return p;
    };
    return b;
  }

  // A bar from x = 0 to x = 3 (world units) at y = 9: markers a world unit apart.
  letterloft::ProgressBar& addProgressBar() {
    auto& o = engine::createGameObject("ProgressBarController");
    barObject = &engine::createRectObject("ProgressBar");
    auto& p = o.addComponent<letterloft::ProgressBar>();
    p.progressBar = barObject;
    p.startPoint = &marker("StartPoint", 0, 9).transform();
    p.endPoint = &marker("EndPoint", 3, 9).transform();
    p.numberHolder = &engine::createGameObject("Numbers").transform();
    auto& slider = marker("ProgressBalloon", 0, 9.5f);
    p.balloon = &slider.transform();
    p.center = &engine::createGameObject("Center", &slider.transform()).transform();
    auto& fill =
        engine::createRectObject("Fill", &barObject->transform()).addComponent<engine::Image>();
    fill.filled = true;
    fill.fillAmount = 0;
    p.bar = &fill;
    p.counterTemplate = []() -> engine::GameObject& {
      auto& c = engine::createRectObject("Counter");
      c.addComponent<engine::Image>();
      engine::createRectObject("Number", &c.transform()).addComponent<engine::Text>();
      c.addComponent<letterloft::Counter>();
      return c;
    };
    return p;
  }

  static engine::GameObject& layer(const std::string& name) {
    auto& o = engine::createRectObject(name);
    o.transform().setLocalScale({1.0f / 96, 1.0f / 96, 1});
    return o;
  }

  [[nodiscard]] static int storedHighScore() { return engine::Prefs::GetInt("high_score", -1); }

  engine::GameObject* cameraLayer = nullptr;
  engine::GameObject* overlayLayer = nullptr;
  engine::GameObject* scorePanel = nullptr;
  engine::GameObject* highPanel = nullptr;
  engine::GameObject* barObject = nullptr;
};

}  // namespace score_test
