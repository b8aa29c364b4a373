#pragma once
// Shared set-up of the SDL back-end tests: headless drivers (unless the caller chose
// others) and the bundled assets.
#include <cstdlib>
#include <string>

namespace sdltest {

inline const std::string kFontPath = LETTERLOFT_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";
inline const std::string kSoundDir = LETTERLOFT_ASSET_DIR "/sounds/";

// SDL's offscreen video driver needs no display and no Xvfb; the software renderer
// gives exact colours on it.
inline void useHeadlessVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

}  // namespace sdltest
