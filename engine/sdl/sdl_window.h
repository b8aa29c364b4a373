#pragma once
// The game window. It owns SDL's video start-up: create it before the SDL renderer and
// input, destroy it after them. Works with SDL's "offscreen" and "dummy" video drivers
// (SDL_VIDEODRIVER) and under Xvfb as well as on a real display.
#include <string>

#include "engine/core/math.h"
#include "engine/sdl/sdl_library.h"

namespace engine {

struct SdlWindowDef {
  std::string title = "Letterloft";
  // Size in window-system points; on a high-density display the window has more pixels.
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool hidden = false;  // tests and screenshots draw without showing the window
};

class SdlWindow {
 public:
  // Throws std::runtime_error naming SDL's reason when SDL or the window cannot start.
  explicit SdlWindow(const SdlWindowDef& def = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  [[nodiscard]] SDL_Window* handle() const { return _window.get(); }
  // Drawable size in pixels (what the renderer fills and what DrawLists are laid out in).
  [[nodiscard]] Vec2 pixelSize() const;
  // Size in window-system points (what mouse events report).
  [[nodiscard]] Vec2 pointSize() const;
  // Pixels per point along x and y (1 unless the display scales the window).
  [[nodiscard]] Vec2 pixelsPerPoint() const;
  // Density of the display the window is on, in dots per inch; 0 when SDL cannot tell
  // (headless video drivers).
  [[nodiscard]] float dpi() const;
  // The SDL video driver in use ("x11", "wayland", "offscreen", "dummy", ...).
  [[nodiscard]] std::string videoDriver() const;

 private:
  SdlSubsystem _video;
  SdlPtr<SDL_Window> _window;
};

}  // namespace engine
