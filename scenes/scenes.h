#pragma once
// The game's scenes, assembled from components with their authored values.
//
//   "Loading"  the loading screen; the language model and the remote configuration wake
//              here and live on; it loads "Game" once the dictionary is ready (>= 5.5 s)
//   "Game"     the play field, the word bar and the screens (game_scene*.cpp)
//   "Menu"     a title with a play button; no flow of the game opens it
#include <optional>
#include <string>

namespace letterloft {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kMenuScene = "Menu";

// The language --language asked for (none: the stored choice, the locale or the default,
// see ChooseLanguage), and whether the locale counts (not in headless runs, which repeat
// the same whatever the machine's locale); read when the loading scene is built.
void setRunLanguage(std::optional<std::string> code, bool followLocale);
// The system's locale for messages: LC_ALL, else LC_MESSAGES, else LANG (the browser build's
// LANG follows the browser's language); empty when none is set.
[[nodiscard]] std::string systemLocale();

// Registers every scene builder with the engine's scene manager (again is harmless).
void registerScenes();

// The builders themselves (tests and benchmarks build a scene straight away).
void buildLoadingScene();
void buildGameScene();
void buildMenuScene();

}  // namespace letterloft
