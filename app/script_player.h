#pragma once
// Plays a script's timed inputs into a headless run: before each frame, every action due
// by that frame's clock is injected through the pointer path (PointerDriver), so the
// frame's input step delivers it. A press whose object is missing is logged as a warning
// and the script goes on.
#include <cstddef>
#include <string>

#include "app/script.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace letterloft {

class Trace;

class ScriptPlayer {
 public:
  // `trace` may be null; it must outlive the player.
  ScriptPlayer(Script script, std::string source, Trace* trace);

  // `frameClock`: the clock the next frame will read (seconds); `frame`: its number.
  void beforeFrame(engine::Engine& engine, double frameClock, long long frame);
  [[nodiscard]] bool finished() const { return _next >= _script.size(); }

 private:
  void run(engine::Engine& engine, const ScriptAction& a, double frameClock, long long frame);
  void missed(const ScriptAction& a, const std::string& what);

  Script _script;
  std::string _source;
  Trace* _trace;
  std::size_t _next = 0;
};

// Writes an "input" line for a press (or key) made for the next frame; a simulated
// player's press names its profile.
void traceInput(Trace* trace, double frameClock, long long frame, std::string_view action,
                const std::string& target, engine::Vec2 windowPoint,
                std::string_view profile = {});

}  // namespace letterloft
