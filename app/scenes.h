#pragma once
// The game's scenes, assembled from components with their authored values.
//
//   "Loading"  the loading screen; the language model and the remote configuration wake
//              here and live on; it loads "Game" once the dictionary is ready (>= 5.5 s)
//   "Game"     the play field, the word bar and the screens (game_scene*.cpp)
//   "Menu"     a title with a play button; no flow of the game opens it
namespace letterloft {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kMenuScene = "Menu";

// Registers every scene builder with the engine's scene manager (again is harmless).
void registerScenes();

// The builders themselves (tests and benchmarks build a scene straight away).
void buildLoadingScene();
void buildGameScene();
void buildMenuScene();

}  // namespace letterloft
