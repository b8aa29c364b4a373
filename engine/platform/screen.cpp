/*
 * Answers questions about the screen from one shared state, g_screen, in which simulated values
 * take precedence over real ones. The window size feeds pictureRect(), which fits the picture into
 * it, and width, height and the default safe area follow from that rectangle.
 */
#include "engine/platform/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/static_reset.h"
#include "engine/loop/engine.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace {

struct ScreenState {
  Vec2 simulatedWindow{};  // (0, 0): follow the window
  Rect safeArea{};         // zero-sized: the whole screen
  Vec2 dpi{};              // per axis; 0: unknown
  float aspect = Screen::kPortraitAspect;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int targetFrameRate = -1;
  // The last pictureRect() worked out, for its window and aspect: it is asked several
  // times a frame (canvases, input, the camera's viewport).
  Vec2 pictureWindow{-1, -1};
  float pictureAspect = 0;
  Rect picture{};
};

ScreenState g_screen;

}  // namespace

// Assigning a fresh state drops the cached picture along with the settings.
ENGINE_STATIC_RESET(Screen) { g_screen = ScreenState{}; }

// A simulated size counts only if both sides are positive, so set(800, 0) still follows the
// renderer's window or, without a renderer, the configured size.
Vec2 Screen::windowSize() {
  if (g_screen.simulatedWindow.x > 0 && g_screen.simulatedWindow.y > 0)
    return g_screen.simulatedWindow;
  if (!Engine::exists()) return {};
  Engine& e = Engine::current();
  if (RenderBackend* r = e.renderer()) return r->windowSize();
  return e.config().screenSize;
}

// Fits the height first and narrows if needed. At aspect 0.5 a 1000 by 800 window gives 400 by 800
// at x 300; a 300 by 800 window gives 300 by 600 at y 100.
Rect Screen::pictureRect(Vec2 window) {
  ScreenState& st = g_screen;
  if (window == st.pictureWindow && st.aspect == st.pictureAspect) return st.picture;
  st.pictureWindow = window;
  st.pictureAspect = st.aspect;
  const float ww = std::max(0.0f, std::floor(window.x));
  const float wh = std::max(0.0f, std::floor(window.y));
  const float aspect = st.aspect;
  if (!(aspect > 0) || ww <= 0 || wh <= 0) return st.picture = {0, 0, ww, wh};
  float w = std::min(ww, std::round(wh * aspect));
  // Rounding can push the height past the window: at aspect 0.5625 in 1000 by 1000, w is 563 and h
  // rounds to 1001, which min cuts to 1000.
  float h = std::min(wh, std::round(w / aspect));
  return st.picture = {std::floor((ww - w) / 2), std::floor((wh - h) / 2), w, h};
}

int Screen::width() { return static_cast<int>(pictureRect().w); }
int Screen::height() { return static_cast<int>(pictureRect().h); }

// The fallback starts at (0, 0), relative to the picture and not to the window.
Rect Screen::safeArea() {
  const Rect& a = g_screen.safeArea;
  if (a.w > 0 && a.h > 0) return a;
  return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

float Screen::dpiX() { return g_screen.dpi.x > 0 ? g_screen.dpi.x : kDefaultDpi; }
float Screen::dpiY() { return g_screen.dpi.y > 0 ? g_screen.dpi.y : kDefaultDpi; }
float Screen::dpi() { return (dpiX() + dpiY()) / 2; }

void Screen::set(int width, int height) {
  g_screen.simulatedWindow = {static_cast<float>(std::max(0, width)),
                              static_cast<float>(std::max(0, height))};
}

void Screen::setSafeArea(Rect area) { g_screen.safeArea = area; }

namespace {
float knownDpi(float d) { return std::isfinite(d) && d > 0 ? d : 0; }
}  // namespace

void Screen::setDpi(float x, float y) { g_screen.dpi = {knownDpi(x), knownDpi(y)}; }

void Screen::setPictureAspect(float widthOverHeight) {
  // An unusable aspect becomes 0, which makes pictureRect() fill the whole window; the cache
  // notices because the aspect is part of its key.
  g_screen.aspect = std::isfinite(widthOverHeight) && widthOverHeight > 0 ? widthOverHeight : 0;
}

float Screen::pictureAspect() { return g_screen.aspect; }

NetworkReachability Application::internetReachability() { return g_screen.reachability; }
void Application::setInternetReachability(NetworkReachability r) { g_screen.reachability = r; }
int Application::targetFrameRate() { return g_screen.targetFrameRate; }
void Application::setTargetFrameRate(int fps) { g_screen.targetFrameRate = fps; }

}  // namespace engine
