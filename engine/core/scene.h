#pragma once
// Scenes are built by registered functions and loaded by name. A load replaces the
// current scene at the start of the next frame; objects marked to survive loads stay.
#include <functional>
#include <string>

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void registerScene(const std::string& name, Builder build);
  [[nodiscard]] static bool hasScene(const std::string& name);
  // Asks for a load at the start of the next frame. An unknown name throws
  // std::invalid_argument naming the scene.
  static void LoadScene(const std::string& name);
  [[nodiscard]] static const std::string& activeSceneName();
};

}  // namespace engine
