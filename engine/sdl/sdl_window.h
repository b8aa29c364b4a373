#pragma once
// The game window. It owns SDL's video start-up: create it before the SDL renderer and
// input, destroy it after them. Works with SDL's "offscreen" and "dummy" video drivers
// (SDL_VIDEODRIVER) and under Xvfb as well as on a real display.
//
// It also keeps what a desktop window does by itself: F11 and Alt+Enter switch it to
// desktop fullscreen on the display it is on (and back), and it tracks whether it is in
// the foreground (shown, not minimised, not out of focus) from the window events that
// pass through handleEvent (SdlInput passes every event).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/picture_fit.h"
#include "engine/render/renderer_choice.h"
#include "engine/sdl/sdl_library.h"

union SDL_Event;

namespace engine {

struct SdlWindowDef {
  std::string title = "Letterloft";
  // Size in window-system points; on a high-density display the window has more pixels.
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool hidden = false;  // tests and screenshots draw without showing the window
  // SDL video driver to use whatever SDL_VIDEODRIVER says ("offscreen" draws with no
  // display at all); empty: SDL's choice.
  std::string videoDriver;
  // Shrinks a window larger than most of its display's usable area, keeping its shape.
  bool fitDisplay = true;
  // The renderer the window is made for (an OpenGL one needs the window's flag from the
  // start); Automatic picks OpenGL when the machine has a GPU.
  RendererKind renderer = RendererKind::Automatic;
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
  // Density of the display the window is on, in dots per inch along x and y; 0 when SDL
  // cannot tell (headless video drivers).
  [[nodiscard]] Vec2 dpi() const;
  // The SDL video driver in use ("x11", "wayland", "offscreen", "dummy", ...).
  [[nodiscard]] std::string videoDriver() const;
  // The renderer the window was made for, and why.
  [[nodiscard]] const RendererPlan& rendererPlan() const { return _plan; }

  // Follows focus, minimising and showing; takes F11 and Alt+Enter (pressed, not held)
  // for the fullscreen switch and returns true for those (they are used up).
  bool handleEvent(const SDL_Event& event);
  // Shown, not minimised and not out of focus. A window starts in the foreground (some
  // window systems, Xvfb without a window manager, never announce focus at all).
  [[nodiscard]] bool foreground() const { return _shown && !_minimized && _focused; }
  // Desktop fullscreen on the window's display (the window's size there is that display's
  // size; other displays stay as they are), or back to the window it was.
  void setFullscreen(bool on);
  [[nodiscard]] bool fullscreen() const;
  // Whether the window system uncovered part of the window, or the renderer lost what it
  // drew, since the last call (the picture must be drawn again).
  [[nodiscard]] bool takeExposed();
  [[nodiscard]] bool exposed() const { return _exposed; }
  // The size in pixels the game lays itself out for when it poses as another screen
  // (Screen::set); {0, 0}, the default, is the window's own pixel size. The renderer scales
  // such a picture to fit the window and the input maps presses back (fit()).
  void setLayoutSize(Vec2 pixels) { _layoutSize = pixels; }
  [[nodiscard]] Vec2 layoutSize() const { return _layoutSize; }
  // The layout's place in the window's pixels as it is now (the identity by default).
  [[nodiscard]] PictureFit fit() const { return PictureFit::of(_layoutSize, pixelSize()); }
  // The icon the window system shows: `argb` holds width x height 0xAARRGGBB pixels, row by
  // row from the top. SDL copies it.
  void setIcon(int width, int height, const std::vector<std::uint32_t>& argb);

 private:
  SdlSubsystem _video;
  RendererPlan _plan;
  SdlPtr<SDL_Window> _window;
  bool _shown = true, _minimized = false, _focused = true;
  bool _exposed = false;
  Vec2 _layoutSize{};
};

}  // namespace engine
