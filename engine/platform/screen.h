#pragma once
// The screen as the game sees it: size in pixels, safe area, display density. On desktop
// the window is the screen: the game picture is the largest rectangle of the picture
// aspect (9:16 portrait by default) centred in the window, with black bars around it,
// and Screen::width()/height() are that picture's size. A window pixel is the picture's
// top-left corner plus a screen pixel. Render and input both map through pictureRect().
// Settings from the command line can simulate a device (size, safe area, density).
#include "engine/core/math.h"

namespace engine {

class Screen {
 public:
  // The game picture in pixels.
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  // Safe area in screen pixels, x, y from the bottom-left (as phone platforms report it);
  // the whole screen unless set.
  [[nodiscard]] static Rect safeArea();
  // Physical pixels per inch along x and along y (Android's DisplayMetrics xdpi, ydpi);
  // 160 (one pixel per density-independent unit) for an axis the platform cannot tell.
  [[nodiscard]] static float dpiX();
  [[nodiscard]] static float dpiY();
  // One density for callers that need a single value: the mean of dpiX() and dpiY().
  [[nodiscard]] static float dpi();

  // The window in pixels: the size set here, else the render back-end's window, else the
  // engine's configured screen size (headless).
  [[nodiscard]] static Vec2 windowSize();
  // Where the game picture sits in a window of `window` pixels (x, y = top-left corner,
  // whole pixels).
  [[nodiscard]] static Rect pictureRect(Vec2 window);
  [[nodiscard]] static Rect pictureRect() { return pictureRect(windowSize()); }

  // Simulates a window (a device's screen) of this many pixels; (0, 0) follows the real
  // window again. Negative sizes count as 0.
  static void set(int width, int height);
  static void setSafeArea(Rect area);  // a zero-sized area means the whole screen
  // Densities in dots per inch. A value that is 0 or less, or not finite, marks that
  // axis as unknown (it reads as 160). The one-value form sets both axes.
  static void setDpi(float x, float y);
  static void setDpi(float dpi) { setDpi(dpi, dpi); }
  // Width / height of the game picture; 0 or less fills the whole window.
  static void setPictureAspect(float widthOverHeight);
  [[nodiscard]] static float pictureAspect();

  static constexpr float kPortraitAspect = 9.0f / 16.0f;
  static constexpr float kDefaultDpi = 160.0f;
};

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Application {
 public:
  // A setting (the desktop has no carrier to ask): reachable over the local network by
  // default.
  [[nodiscard]] static NetworkReachability internetReachability();
  static void setInternetReachability(NetworkReachability r);
  // Frames per second the game asks for; -1 (the default) lets the platform choose.
  [[nodiscard]] static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace engine
