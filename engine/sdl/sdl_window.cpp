/*
 * Starts SDL video, picks a renderer plan, then creates a window to suit it, throwing if that
 * fails. Afterwards the size and density getters ask SDL afresh on each call, while the shown,
 * minimised, focused and exposed flags change only as events reach handleEvent. The exposed flag
 * stays set until takeExposed collects it, so several events between two calls count as one.
 */
#include "engine/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// The subsystems the window needs, with its driver chosen first (SDL reads the hint when
// video starts).
Uint32 videoSubsystems(const SdlWindowDef& def) {
  // Override priority makes this choice win over the SDL_VIDEODRIVER environment variable.
  if (!def.videoDriver.empty())
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, def.videoDriver.c_str(), SDL_HINT_OVERRIDE);
  return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}

bool isFullscreenKey(const SDL_KeyboardEvent& key) {
  // Auto-repeat is ignored, or holding the key would flip the mode back and forth.
  if (key.repeat) return false;
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_F11) return true;
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

// The window's size in points: as asked, or smaller on a display that cannot hold it.
void fitToDisplay(int& width, int& height) {
  constexpr float kMostOfTheHeight = 0.9f;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) return;
  // One factor for both sides keeps the shape, and the 1.0 cap means a window is never enlarged. A
  // 540x960 window on a usable area of 1366x768 gets min(1, 0.72, 2.28) = 0.72 and becomes
  // 388x691. When the bounds are unknown the size stays as asked.
  const float scale = std::min({1.0f, kMostOfTheHeight * static_cast<float>(usable.h) / height,
                                kMostOfTheHeight * static_cast<float>(usable.w) / width});
  width = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
  height = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
}

Uint32 windowFlags(const SdlWindowDef& def, const RendererPlan& plan) {
  Uint32 flags = def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (plan.kind == RendererKind::OpenGl) flags |= SDL_WINDOW_OPENGL;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  return flags;
}
}  // namespace

// The initialisers depend on member order: _video must be up before videoDriver() can name the
// driver for the GPU probe, and _plan must be ready before the window flags are built from it.
SdlWindow::SdlWindow(const SdlWindowDef& def)
    : _video(videoSubsystems(def)),
      _plan(planRenderer(def.renderer, probeGpu(videoDriver()))),
      _shown(!def.hidden) {
  // The game is laid out for portrait; phones must not turn it sideways.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  int width = def.width, height = def.height;
  if (def.fitDisplay) fitToDisplay(width, height);
  _window.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, windowFlags(def, _plan)));
  if (!_window) {
    throw std::runtime_error(sdlError("cannot create the " + std::to_string(def.width) + "x" +
                                      std::to_string(def.height) + " window"));
  }
}

// Members go in reverse order, so the window is destroyed before _video shuts SDL's video down.
SdlWindow::~SdlWindow() = default;

Vec2 SdlWindow::pixelSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(_window.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::pointSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::pixelsPerPoint() const {
  const Vec2 points = pointSize();
  const Vec2 pixels = pixelSize();
  // Avoids dividing by zero by falling back to one pixel per point.
  if (points.x <= 0 || points.y <= 0) return {1, 1};
  return {pixels.x / points.x, pixels.y / points.y};
}

Vec2 SdlWindow::dpi() const {
  const int display = SDL_GetWindowDisplayIndex(_window.get());
  float x = 0, y = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &x, &y) != 0) return {0, 0};
  return {x, y};
}

std::string SdlWindow::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

// Only the fullscreen keys are used up; window and render events update the flags and still return
// false, so the caller can handle them too.
bool SdlWindow::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && isFullscreenKey(e.key)) {
    setFullscreen(!fullscreen());
    return true;
  }
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    _exposed = true;  // what the renderer drew is gone
    return false;
  }
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
      _shown = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      _shown = false;
      break;
    // Kept apart from _shown, so restoring a window does not mark a hidden one as shown.
    case SDL_WINDOWEVENT_MINIMIZED:
      _minimized = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      _minimized = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      _focused = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      _focused = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      _exposed = true;
      break;
    default:
      break;
  }
  return false;
}

void SdlWindow::setFullscreen(bool on) {
  // A failed switch is only logged; callers can ask fullscreen() for the actual mode.
  if (SDL_SetWindowFullscreen(_window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Debug::LogWarning(sdlError(on ? "Cannot switch to fullscreen" : "Cannot leave fullscreen"));
}

// Reading clears the flag, so a second caller would miss the exposure; exposed() looks without
// clearing.
bool SdlWindow::takeExposed() {
  const bool exposed = _exposed;
  _exposed = false;
  return exposed;
}

bool SdlWindow::fullscreen() const {
  // The desktop constant contains the plain fullscreen bit as well, so the test is true for either
  // kind.
  return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::setIcon(int width, int height, const std::vector<std::uint32_t>& argb) {
  // The length must match exactly, since SDL reads height rows of width * 4 bytes from the array;
  // otherwise the icon is left unchanged.
  if (width <= 0 || height <= 0 ||
      argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return;
  // SDL reads the pixels only during the call; the surface does not own them.
  SdlPtr<SDL_Surface> icon(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width, height, 32,
                                         width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (!icon) {
    Debug::LogWarning(sdlError("Cannot make the window icon"));
    return;
  }
  SDL_SetWindowIcon(_window.get(), icon.get());
}

}  // namespace engine
