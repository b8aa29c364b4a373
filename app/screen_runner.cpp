#include "app/screen_runner.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"

namespace letterloft {

namespace {

// Without vsync (some drivers ignore it) frames are paced to about 60 a second.
constexpr double kMinFrameSeconds = 1.0 / 60.0;

}  // namespace

int runOnScreen(const Options& o, const std::filesystem::path& settingsFile) {
  engine::SdlWindow window;
  engine::SdlRendererDef renderDef;
  renderDef.fontPath = std::string(LETTERLOFT_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf";
  engine::SdlRenderer renderer(window, renderDef);
  engine::SdlAudio audio;
  engine::SdlInput input(window);
  engine::RealClock clock;

  engine::EngineConfig cfg;
  cfg.headless = false;
  cfg.seed = o.seed;
  cfg.renderer = &renderer;
  cfg.audio = &audio;
  cfg.input = &input;
  cfg.fonts = &renderer.fonts();
  cfg.clock = &clock;
  engine::Engine e(cfg);
  engine::Prefs::open(settingsFile);
  engine::Screen::setDpi(window.dpi());
  registerScenes();
  engine::SceneManager::LoadScene(kLoadingScene);

  while (!e.quitRequested()) {
    auto frameStart = std::chrono::steady_clock::now();
    e.frame();
    if (e.input().backPressed()) e.requestQuit();
    if (o.duration && clock.now() >= *o.duration) e.requestQuit();
    auto spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    if (spent < kMinFrameSeconds)
      std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
  }
  return 0;
}

}  // namespace letterloft
