#include "app/screen_runner.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "app/autoplay.h"
#include "app/log_file.h"
#include "app/run_settings.h"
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
#include "ui/back_button_controller.h"

namespace letterloft {

namespace {

// Without vsync (some drivers ignore it) frames are paced to about 60 a second.
constexpr double kMinFrameSeconds = 1.0 / 60.0;

// Escape is the back key. Until a screen takes the back key over (BackButtonController
// with an action), it closes the window, as a desktop player expects.
bool backKeyUnclaimed() {
  const BackButtonController* b = BackButtonController::instance;
  return !b || !b->onBackClicked;
}

}  // namespace

int runOnScreen(const Options& o, const std::filesystem::path& settingsFile) {
  LogFile log(settingsFile.parent_path() / "letterloft.log");
  engine::SdlWindow window;
  engine::SdlRendererDef renderDef;
  renderDef.fontPath = std::string(LETTERLOFT_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf";
  engine::SdlRenderer renderer(window, renderDef);
  engine::SdlAudio audio;
  engine::SdlInput input(window);
  engine::RealClock clock;

  engine::EngineConfig cfg;
  cfg.headless = false;
  cfg.seed = o.seed ? *o.seed : clockSeed();
  cfg.renderer = &renderer;
  cfg.audio = &audio;
  cfg.input = &input;
  cfg.fonts = &renderer.fonts();
  cfg.clock = &clock;
  engine::Engine e(cfg);
  try {
    engine::Prefs::open(settingsFile);
  } catch (const engine::PrefsError& ex) {
    std::fprintf(stderr, "letterloft: %s\n", ex.what());
    return 2;
  }
  applyRunSettings(o);
  engine::Screen::setDpi(window.dpi());
  std::optional<Autoplay> bot;
  if (o.autoplay) bot.emplace();
  registerScenes();
  engine::SceneManager::LoadScene(kLoadingScene);

  while (!e.quitRequested()) {
    auto frameStart = std::chrono::steady_clock::now();
    if (bot) bot->beforeFrame(e, clock.now(), e.frameCount() + 1);
    e.frame();
    if (e.input().backPressed() && backKeyUnclaimed()) e.requestQuit();
    if (o.duration && clock.now() >= *o.duration) e.requestQuit();
    auto spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    if (spent < kMinFrameSeconds)
      std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
  }
  return 0;
}

}  // namespace letterloft
