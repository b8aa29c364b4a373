#include "engine/sdl/sdl_window.h"

#include <SDL.h>

namespace engine {

namespace {
Uint32 windowFlags(const SdlWindowDef& def) {
  Uint32 flags = def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  return flags;
}
}  // namespace

SdlWindow::SdlWindow(const SdlWindowDef& def) : _video(SDL_INIT_VIDEO | SDL_INIT_EVENTS) {
  // The game is laid out for portrait; phones must not turn it sideways.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  _window.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 def.width, def.height, windowFlags(def)));
  if (!_window) {
    throw std::runtime_error(sdlError("cannot create the " + std::to_string(def.width) + "x" +
                                      std::to_string(def.height) + " window"));
  }
}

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
  if (points.x <= 0 || points.y <= 0) return {1, 1};
  return {pixels.x / points.x, pixels.y / points.y};
}

float SdlWindow::dpi() const {
  const int display = SDL_GetWindowDisplayIndex(_window.get());
  float diagonal = 0;
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal;
}

std::string SdlWindow::videoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

}  // namespace engine
