#pragma once
// The game scene's screens, one row each: the object name game_scene_ui builds the screen
// under, and whether the trace reports its showing and hiding (in this order). A new
// screen is a row here, its builder in game_scene_ui.cpp (which keeps it in UiParts,
// game_scene.h), and the controller that opens it, handed the screen in game_scene.cpp.
#include <array>

namespace letterloft::scene {

enum class Screen { Start, Win, GameOverNormal, GameOverEndless, Pause };

struct ScreenInfo {
  Screen screen;
  const char* name;  // the screen's object name
  bool traced;       // the trace's "screen" lines report it (the pause has its own "pause" lines)
};

inline constexpr std::array<ScreenInfo, 5> kScreens{{
    {Screen::Start, "StartScreen", true},
    {Screen::Win, "WinScreen", true},
    {Screen::GameOverNormal, "GameOverNormal", true},
    {Screen::GameOverEndless, "GameOverEndless", true},
    {Screen::Pause, "PauseScreen", false},
}};

constexpr const char* screenName(Screen s) {
  for (const ScreenInfo& i : kScreens)
    if (i.screen == s) return i.name;
  return "";
}

}  // namespace letterloft::scene
