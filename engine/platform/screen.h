#pragma once
// The screen as the game sees it: size in pixels, safe area, display densities. On
// desktop the window is the screen unless the command line simulates a device.
#include "engine/core/math.h"

namespace engine {

class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  // Safe area in pixels, x, y from the bottom-left (as phone platforms report it).
  [[nodiscard]] static Rect safeArea();
  [[nodiscard]] static float dpi();
  static void set(int width, int height);
  static void setSafeArea(Rect area);  // a zero-sized area means the whole screen
  static void setDpi(float dpi);
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  [[nodiscard]] static NetworkReachability internetReachability();
  static void setInternetReachability(NetworkReachability r);
  [[nodiscard]] static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace engine
