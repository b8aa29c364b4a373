#pragma once
// The two scene changes of the game. Both replace the current scene at the start of the
// next frame; a scene that is not registered throws std::invalid_argument naming it. No
// flow of the game opens "Menu".
namespace letterloft {

class SceneController {
 public:
  SceneController() = delete;

  static constexpr const char* kMenuScene = "Menu";
  static constexpr const char* kGameScene = "Game";

  static void OpenMenu();
  static void OpenGame();
};

}  // namespace letterloft
