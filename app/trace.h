#pragma once
// The trace of a headless run: one JSON object a line, everything observable in the order
// it happened:
//
//   {"t": 6.0167, "frame": 361, "kind": "scene", "name": "Game"}
//
// t is the frame clock in seconds (4 decimals), frame the engine's frame count. Kinds and
// their fields:
//   scene    name                        a scene was loaded (built and woken)
//   event    name [, arg]                a game event ("GameManager.onNewGame",
//                                        "Balloon.OnBalloonPop" arg the balloon's name,
//                                        "WordController.onWordFound" arg the word, ...)
//   spawn    name, letter, color, x, y   a balloon was spawned (world units, 3 decimals)
//   pop      name, letter, type          a counted pop ("Letter" or "Score")
//   sound    name, clip                  a sound effect (the SoundManager operation)
//   prefs    key, value                  a stored write (value null: the key was deleted)
//   vibrate  method, pattern, amplitudes a call to the vibration plug-in
//   remote   key, value                  a remote-configuration getter's answer
//   log      level, text                 a debug log line, verbatim
//   input    action [, target], x, y     a press made by the script or the bot
//   refused  target                      a press the word bar refused (a balloon's name,
//                                        or RemoveLetterButton): nothing of the game moved
//   pause    op                          the pause screen "opened" or "closed"
//   screen   name, open                  a screen was shown (true) or hidden (false):
//                                        the traced ones of scenes/screens.h (StartScreen,
//                                        WinScreen, GameOverNormal, GameOverEndless)
//   analytics name                      an event sent to the simulated analytics service
//   social   op                          a call of or an answer from the simulated social
//                                        SDK (init, initialized, initFailed, activateApp,
//                                        activateDropped, hide, show)
//   ad       op [, argument: value ...]  every call of the simulated ad SDK and every
//                                        event it delivers, with its arguments as texts
//                                        in their order (a query's answer last)
//   power    color, op                   a power-up was ready, announced, activated,
//                                        cancelled (a slow-down cut short) or ended
//   tutorial name, op                    a tutorial ("tutorial_1" write, "tutorial_2"
//                                        progress bar, "tutorial_3" thorn) opened or closed
//   timescale value                      every change of the global time scale
//
// Numbers are written with fixed precision, so two runs of the same seed compare byte for
// byte. Strings are valid UTF-8 (a malformed byte becomes U+FFFD) with JSON escapes.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Engine;
class GameObject;
}

namespace letterloft {

class BalloonGenerator;

// Builds one trace line. Keys and strings are escaped by RapidJSON's writer.
class TraceLine {
 public:
  TraceLine(double t, long long frame, std::string_view kind);
  ~TraceLine();
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;

  TraceLine& str(std::string_view key, std::string_view value);
  TraceLine& integer(std::string_view key, long long value);
  // Fixed `decimals` after the point; -0 is written as 0.
  TraceLine& number(std::string_view key, double value, int decimals = 3);
  TraceLine& null(std::string_view key);
  TraceLine& boolean(std::string_view key, bool value);
  TraceLine& integers(std::string_view key, const std::vector<long long>& values);
  // `text`: a complete JSON value (an object or an array), written as it stands.
  TraceLine& json(std::string_view key, std::string_view text);
  // The finished line, without the line feed.
  [[nodiscard]] std::string finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// Installs the trace hooks on the current engine and writes every line to `out`. Make it
// after the Engine (which resets the static events it listens to) and destroy it before
// the Engine is destroyed. Lines may come from other threads (log lines); each is
// written whole.
class Trace {
 public:
  Trace(engine::Engine& engine, std::ostream& out);
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // A line stamped with the current time and frame.
  [[nodiscard]] TraceLine line(std::string_view kind) const;
  void write(TraceLine& line);

 private:
  void onSceneLoaded(const std::string& name);
  void subscribeScene();
  void reportSpawns();
  // trace_services.cpp: the kinds that come from the services, the screens and time.
  void subscribeServices();
  void subscribePlay();
  void unsubscribeServices();
  void watchScreens();
  void reportScreens();
  void event(std::string_view name);
  void event(std::string_view name, std::string_view arg);

  engine::Engine& _engine;
  std::ostream& _out;
  // Read by the handlers left on scene objects' events; null once the trace is gone.
  std::shared_ptr<Trace*> _self = std::make_shared<Trace*>(this);
  std::mutex _lock;
  engine::EventToken _sceneToken = 0, _frameEndToken = 0, _logToken = 0, _prefsToken = 0,
                     _deleteToken = 0, _soundToken = 0, _remoteToken = 0, _javaToken = 0,
                     _popToken = 0, _refusedToken = 0, _pauseToken = 0;
  // Spawns already reported: the spawner's counter as last seen (balloon names count up).
  engine::Ref<BalloonGenerator> _generator;
  int _reportedSpawns = 0;
  struct ScreenWatch {
    const char* name;
    engine::Ref<engine::GameObject> object;
    bool open = false;
  };
  std::vector<ScreenWatch> _screens;
  // Undo the subscriptions of subscribeServices.
  std::vector<std::function<void()>> _detach;
};

// Text made valid UTF-8: every malformed byte becomes U+FFFD.
[[nodiscard]] std::string validUtf8(std::string_view text);

}  // namespace letterloft
