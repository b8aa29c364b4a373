#include "app/screen_runner.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "players/autoplay.h"
#include "app/log_file.h"
#include "app/run_settings.h"
#include "app/screen_devices.h"
#include "scenes/scenes.h"
#include "app/screenshot.h"
#include "app/stop_signals.h"
#include "app/terminal_echo.h"
#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/scene.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_art.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "game/asset_dirs.h"
#include "ui/back_button_controller.h"
#include "ui/pause_controller.h"

namespace letterloft {

namespace {

// Without vsync (some drivers ignore it) frames are paced to about 60 a second.
constexpr double kMinFrameSeconds = 1.0 / 60.0;
// Once the picture has stood still for this many frames, frames come about 20 a second
// until it changes again; input wakes the game at once. A change that a timer starts
// shows at most one such frame late.
constexpr int kStillFrames = 30;
constexpr double kStillFrameSeconds = 1.0 / 20.0;
// How long a paused game sleeps between looks at its window (milliseconds); events wake
// it sooner.
constexpr int kBackgroundWaitMs = 250;
// A frame that starts longer than this after the one before was held up by something
// outside the game (the process stopped and continued, the machine asleep): the time beyond
// it is not play.
constexpr double kMaxFrameGap = 0.5;
// The window system's icon, in pixels (it scales it for task bars and switchers).
constexpr int kWindowIconSize = 128;

// Escape is the back key. Until a screen takes the back key over (BackButtonController
// with an action), it closes the window, as a desktop player expects; during a game it
// opens the pause screen instead, whose quit button is the way out.
bool backKeyUnclaimed() {
  const BackButtonController* b = BackButtonController::instance;
  return (!b || !b->onBackClicked) && !PauseController::TakesBackKey();
}

engine::RendererKind rendererKind(const Options& o) {
  if (!o.renderer) return engine::RendererKind::Automatic;
  return *o.renderer == "gl" ? engine::RendererKind::OpenGl : engine::RendererKind::Software;
}

std::unique_ptr<engine::SdlWindow> openWindow(const Options& o) {
  try {
    engine::SdlWindowDef def;
    def.renderer = rendererKind(o);
    auto window = std::make_unique<engine::SdlWindow>(def);
    const std::string icon = (AssetDirs::generated() / "art/icon.png").string();
    const std::vector<std::uint32_t> pixels =
        engine::readArtPixels(icon, kWindowIconSize, kWindowIconSize);
    if (pixels.empty())
      engine::Debug::LogWarning("Cannot read the window icon " + icon);
    else
      window->setIcon(kWindowIconSize, kWindowIconSize, pixels);
    return window;
  } catch (const std::runtime_error& ex) {
    std::fprintf(stderr,
                 "letterloft: cannot open the game window (%s).\n"
                 "letterloft: without a display, run it with --headless (see letterloft --help).\n",
                 ex.what());
    return nullptr;
  }
}

// While paused nothing of the game runs: only closing the window and size changes count
// (a size change reaches the game with its next frame), and an uncovered window is drawn
// again as it was. What the game changed before is saved at once (or as soon as the
// settings' writer is free), as a phone app saves on going to the background.
void waitInBackground(engine::Engine& e, engine::SdlWindow& window, engine::SdlInput& input,
                      engine::SdlRenderer& renderer) {
  e.saveSoon();
  std::vector<engine::RawInput> events;
  input.wait(events, kBackgroundWaitMs);
  for (const engine::RawInput& in : events) {
    if (in.kind == engine::RawInputKind::Quit) e.requestQuit();
    if (in.kind == engine::RawInputKind::WindowResized) e.injectInput(in);
  }
  if (window.exposed()) renderer.draw(e.buildDrawList());
}

// Waits out the rest of the frame: a sixtieth of a second, or while the picture stands
// still (`stillFrames` unchanged frames in a row) a twentieth, cut short by input.
void paceFrame(std::chrono::steady_clock::time_point frameStart, int stillFrames,
               engine::SdlInput& input) {
  const auto spent =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
  if (stillFrames >= kStillFrames) {
    input.waitForEvent(static_cast<int>((kStillFrameSeconds - spent) * 1000));
    return;
  }
  if (spent < kMinFrameSeconds)
    std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
}

// Frames until the window closes, the back key quits or the duration is over; the exit
// code.
int play(const Options& o, engine::Engine& e, ScreenDevices& d) {
  std::optional<Autoplay> bot;
  if (o.autoplay) bot.emplace(autoplayProfile(o));
  std::optional<Screenshot> shot;
  if (o.screenshot) shot.emplace(*o.screenshot, *o.screenshotAt);
  int stillFrames = 0;
  while (!e.quitRequested()) {
    if (stopSignal() != 0) break;
    if (!d.background.update(d.window.foreground())) {
      waitInBackground(e, d.window, d.input, d.renderer);
      continue;
    }
    const auto frameStart = std::chrono::steady_clock::now();
    d.clock.skipStall(kMaxFrameGap);
    if (bot) bot->beforeFrame(e, d.clock.now(), e.frameCount() + 1);
    const long long skipped = d.renderer.framesSkipped();
    e.frame();
    stillFrames = d.renderer.framesSkipped() > skipped ? stillFrames + 1 : 0;
    if (e.input().backPressed() && backKeyUnclaimed()) e.requestQuit();
    if (shot && shot->due(d.clock.now())) {
      if (auto problem = shot->take(e, d.renderer)) {
        std::fprintf(stderr, "letterloft: %s\n", problem->c_str());
        return 1;
      }
    }
    if (o.duration && d.clock.now() >= *o.duration) e.requestQuit();
    paceFrame(frameStart, stillFrames, d.input);
  }
  engine::Debug::Log("Frames: " + std::to_string(d.renderer.framesDrawn()) + " drawn (" +
                     std::to_string(d.renderer.framesDrawnInPart()) + " in part), " +
                     std::to_string(d.renderer.framesSkipped()) + " unchanged and not drawn");
  if (auto unsaved = saveAtEnd(e)) {
    std::fprintf(stderr, "letterloft: %s\n", unsaved->c_str());
    return 1;
  }
  if (shot && !shot->taken() && stopSignal() == 0) {
    std::fprintf(stderr, "letterloft: %s\n", shot->missedMessage(d.clock.now()).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int runOnScreen(const Options& o, const std::filesystem::path& settingsFile) {
  LogFile log(settingsFile.parent_path() / "letterloft.log");
  TerminalEcho echo(std::cerr, o.verbose, true);
  std::unique_ptr<engine::SdlWindow> window = openWindow(o);
  if (!window) return 1;
  ScreenDevices devices(*window, /*skyAtOnce=*/true);
  engine::Engine e(devices.engineConfig(o.seed));
  try {
    engine::Prefs::open(settingsFile);
  } catch (const engine::PrefsError& ex) {
    std::fprintf(stderr, "letterloft: %s\n", ex.what());
    return 2;
  }
  // The display's density first, so that --dpi can stand in for it.
  const engine::Vec2 dpi = window->dpi();
  engine::Screen::setDpi(dpi.x, dpi.y);
  if (!o.screen) poseAsPhone(*window);
  applyRunSettings(o);
  // A simulated phone screen is drawn scaled into the window, presses mapped back.
  if (o.screen)
    window->setLayoutSize(
        {static_cast<float>(o.screen->width), static_cast<float>(o.screen->height)});
  saveAtGameEnds(e);
  registerScenes();
  engine::SceneManager::LoadScene(kLoadingScene);
  return play(o, e, devices);
}

}  // namespace letterloft
