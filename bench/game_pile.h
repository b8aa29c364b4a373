#pragma once
// A headless game scene as the benchmarks measure it: a returning player (no tutorials),
// optionally on a simulated screen, and a pile of real balloons under the ceiling.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "scenes/game_scene.h"
#include "app/headless_runner.h"
#include "engine/loop/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "field/balloon_generator.h"
#include "session/game_manager.h"
#include "ui/click_listener.h"

namespace bench {

inline std::filesystem::path benchDir(const std::string& leaf) {
  std::filesystem::path d = std::filesystem::temp_directory_path() / "letterloft_bench" / leaf;
  std::error_code ec;  // another benchmark run may be clearing the same folder
  std::filesystem::remove_all(d, ec);
  std::filesystem::create_directories(d);
  return d;
}

// Where balloon i of a pile starts: rows of 11 under the ceiling, alternate rows shifted
// half a place (world units).
inline engine::Vec2 pileSpot(int i) {
  constexpr int kPerRow = 11;
  const int row = i / kPerRow, col = i % kPerRow;
  const float x = -5.0f + static_cast<float>(col) * 0.95f + (row % 2 ? 0.45f : 0.0f);
  return {x, letterloft::scene::kCeilingY - 0.5f - static_cast<float>(row) * 0.85f};
}

// Steps a new pile takes to come to rest under the ceiling.
inline constexpr int kSettleSteps = 300;

struct GameScene {
  std::ostringstream err;
  std::unique_ptr<letterloft::HeadlessSession> session;

  // The game scene's start screen, settled. `screen`: a simulated screen's pixels (0: the
  // default window).
  explicit GameScene(const std::string& leaf, int width = 0, int height = 0) {
    letterloft::Options o;
    o.headless = true;
    o.seed = 9;
    for (const char* tutorial : {"one_shottutorial_1", "one_shottutorial_2", "one_shottutorial_3"})
      o.prefs.push_back({tutorial, 1});
    if (width > 0) o.screen = letterloft::ScreenSetting{width, height};
    session = std::make_unique<letterloft::HeadlessSession>(o, letterloft::Script{},
                                                            benchDir(leaf) / "data", err);
    while (engine().activeScene() != "Game") session->frame();
    engine().runFor(2.0);
  }
  [[nodiscard]] engine::Engine& engine() { return session->engine(); }

  // Presses play and replaces the opening balloons with `n` piled under the ceiling, each
  // frame then exactly one 0.02 s physics step. No timed spawns and no game over follow.
  // With `sleep` the settled pile is put to sleep: left alone, a pile of a few dozen takes
  // thousands of steps to fall asleep by itself, and a timed run would mostly measure it
  // awake.
  void pile(int n, bool sleep) {
    letterloft::ClickListener::Instance->onPlayClicked();
    session->frame();
    letterloft::BalloonGenerator& gen = *letterloft::BalloonGenerator::Instance;
    letterloft::BalloonGenerator::MaxSpawnTime = 1e9f;
    engine().runFor(3.0);
    gen.ResetGeneration();
    gen.StopGeneration();
    gen.StartGeneration();
    letterloft::GameManager::IsPlaying = false;
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < n; ++i) {
      engine::Transform& t = gen.spawnBalloon();
      const engine::Vec2 p = pileSpot(i);
      t.setPosition({p.x, p.y, 0});
      bodies.push_back(t.gameObject().getComponent<engine::Rigidbody2D>());
      bodies.back()->setSleepingAllowed(sleep);
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
    if (!sleep) return;
    for (engine::Rigidbody2D* b : bodies) b->sleep();
    step();
  }
  void step() {
    engine().setNextFrameDuration(0.02);
    engine().frame();
  }
};

}  // namespace bench
