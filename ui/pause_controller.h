#pragma once
// The pause: the top bar's pause button, the keyboard's P or the back key (Escape on a
// desktop) during a game opens the pause screen; its resume button, P or the back key
// again closes it. While it shows, the game stands still: the time scale is 0 (physics,
// the spawner's waits, colour fades, the thorn), every tween and delayed call is held
// (kit::Moves: the steps between words, a wrong word's clear, the slow-down's 20 s), and
// the screen's shade takes every press, so no balloon pops. Closing it puts the time
// scale back as it was (0 during an announcement, 0.5 while slowed).
//
// The screen also holds the player's two switches, stored at once (PrefsManager "sound"
// and "vibration"), and the one way out of a game: its quit button. The back key
// therefore never quits from play; outside a game (the start, win and game-over screens)
// it does as before.
//
// One instance in the game scene. A press that lifts the pause is not also a press on
// what lies under the screen (PressesHeld).
#include <string>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace letterloft {

class PauseController final : public engine::Component {
 public:
  static PauseController* Instance;
  // true when the pause screen opens, false when it closes. For the trace.
  static engine::Event<bool> onPause;

  // Scene references (authored): the screen, and each switch's background and label.
  engine::Ref<engine::GameObject> pauseScreen;
  engine::Ref<engine::Image> soundSwitch;
  engine::Ref<engine::Text> soundLabel;
  engine::Ref<engine::Image> vibrationSwitch;
  engine::Ref<engine::Text> vibrationLabel;
  // The quit button; hidden where the program cannot end itself (a browser page).
  engine::Ref<engine::GameObject> quitButton;
  // White labels read on both at 5:1 or more.
  engine::Color onColor{0.11f, 0.48f, 0.29f, 1};
  engine::Color offColor{0.36f, 0.4f, 0.48f, 1};

  // Opens the pause screen; nothing unless a game is played and not paused yet.
  void pause();
  // Closes it and lets the game go on where it stopped.
  void resume();
  void togglePause();
  // Flip a switch and store it.
  void toggleSound();
  void toggleVibration();
  // Ends the program (a desktop window closes; the settings are saved as at any exit).
  void quit();

  [[nodiscard]] bool paused() const { return _paused; }
  [[nodiscard]] static bool Paused() { return Instance && Instance->_paused; }
  // Whether the back key belongs to the pause now: during a game, and while paused.
  [[nodiscard]] static bool TakesBackKey();
  // While paused, and in the frame whose press lifted the pause: a press then is meant
  // for the pause screen, not for what waits for a press under it.
  [[nodiscard]] static bool PressesHeld();

  // The switch labels, as shown.
  [[nodiscard]] static std::string SoundText(bool on);
  [[nodiscard]] static std::string VibrationText(bool on);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void showSwitches();
  void release();

  bool _paused = false;
  float _timeScale = 1;
  long long _liftedFrame = -1;
  bool _popupShown = false;
  engine::EventToken _popupToken = 0;
};

}  // namespace letterloft
