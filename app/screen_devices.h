#pragma once
// The SDL back-ends of an on-screen run around its window (a desktop window, or the browser
// page's canvas), the frame clock and the background pause that stops it. The desktop's
// runner (screen_runner.cpp) and the browser's (web/web_game.cpp) both run on these.
#include <cstdint>
#include <optional>

#include "app/background_pause.h"
#include "app/pausable_clock.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {
class SdlWindow;
}

namespace letterloft {

// The renderer's settings: the game's font and its baked art, from the game's files.
[[nodiscard]] engine::SdlRendererDef gameRendererDef();

// A window that is no phone screen of its own (a desktop window without a simulated screen,
// a landscape browser canvas) poses as a phone of the game's own shape and density (the
// headless screen's proportions), drawn scaled into the 9:16 picture. The interface, the
// banner band and the banner then keep their proportions at any window size; in the
// window's own pixels a banner sized in density-independent units would cover the word bar
// of a small picture. Pixels and dots per inch.
inline constexpr engine::Vec2 kPosedScreen{1080, 1920};
inline constexpr float kPosedDpi = 320;
// The screen becomes the posed phone's, safe area and density included; presses on the
// window map back to it.
void poseAsPhone(engine::SdlWindow& window);

// Members in the order they start: the renderer, the sound, the input, the clocks.
struct ScreenDevices {
  // `window` must outlive this. With `skyAtOnce` the window shows the sky as soon as the
  // renderer exists, as a phone shows an app's window background, while the sound device
  // opens (a tenth of a second where there is none) and the first frame loads the words.
  ScreenDevices(engine::SdlWindow& window, bool skyAtOnce);
  ScreenDevices(const ScreenDevices&) = delete;
  ScreenDevices& operator=(const ScreenDevices&) = delete;

  // The engine's configuration on these back-ends, its input read from `input` (this SDL
  // input, or a filter over it); seeded from the clock when `seed` is empty.
  [[nodiscard]] engine::EngineConfig engineConfig(std::optional<std::uint64_t> seed,
                                                  engine::InputBackend& input);
  [[nodiscard]] engine::EngineConfig engineConfig(std::optional<std::uint64_t> seed) {
    return engineConfig(seed, input);
  }

  engine::SdlWindow& window;
  engine::SdlRenderer renderer;
  const bool skyShown;  // set up between the renderer and the sound, see above
  engine::SdlAudio audio;
  engine::SdlInput input;
  const engine::RealClock wall;
  PausableClock clock{wall};
  // Call `background.update(window.foreground())` before every frame: while the window is
  // in the background no frame runs, the sound is paused and `clock` stands still.
  BackgroundPause background{clock, {[this] { audio.pause(); }, [this] { audio.resume(); }}};
};

}  // namespace letterloft
