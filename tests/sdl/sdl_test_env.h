#pragma once
// Shared set-up of the SDL back-end tests: headless drivers (unless the caller chose
// others) and the bundled assets.
#include <cstdlib>
#include <string>

#include "engine/sdl/sdl_window.h"

namespace sdltest {

inline const std::string kFontPath = LETTERLOFT_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";
inline const std::string kSoundDir = LETTERLOFT_ASSET_DIR "/sounds/";

// SDL's offscreen video driver needs no display and no Xvfb; the software renderer
// gives exact colours on it.
inline void useHeadlessVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

// A hidden test window of `width` x `height` points, one pixel a point.
inline engine::SdlWindowDef hiddenWindow(int width, int height, bool resizable) {
  engine::SdlWindowDef def;
  def.title = "test";
  def.width = width;
  def.height = height;
  def.resizable = resizable;
  def.highDpi = false;
  def.hidden = true;
  return def;
}

}  // namespace sdltest
