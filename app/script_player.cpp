/*
 * Feeds a script's due actions into the engine as input just ahead of a frame. beforeFrame walks
 * the time-sorted script with _next; run looks up the target as it stands at that moment, writes
 * the input trace line and then injects the press or key, and missed logs a warning when there is
 * no target. traceInput also takes a profile, which the script player leaves empty.
 */
#include "app/script_player.h"

#include "players/pointer_driver.h"
#include "app/trace.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "field/balloon.h"
#include "language/utf8.h"

namespace letterloft {

// Frame clocks are sums of 1/60 s steps; a time written as "1" must not wait a frame
// for the last bit of rounding.
constexpr double kClockSlack = 1e-9;

void traceInput(Trace* trace, double frameClock, long long frame, std::string_view action,
                const std::string& target, engine::Vec2 p, std::string_view profile) {
  if (!trace) return;
  TraceLine l(frameClock, frame, "input");
  l.str("action", action);
  // An empty profile or target is left out of the line rather than written as an empty string.
  if (!profile.empty()) l.str("profile", profile);
  if (!target.empty()) l.str("target", target);
  l.number("x", p.x, 1).number("y", p.y, 1);
  trace->write(l);
}

ScriptPlayer::ScriptPlayer(Script script, std::string source, Trace* trace)
    : _script(std::move(script)), _source(std::move(source)), _trace(trace) {}

void ScriptPlayer::beforeFrame(engine::Engine& engine, double frameClock, long long frame) {
  // Several actions can fall due in one call, and _next moves on before run, so a missed action is
  // not tried again. An action at 1 runs with the clock at 0.9999999999, since 1 <= 0.9999999999 +
  // 1e-9.
  while (_next < _script.size() && _script[_next].time <= frameClock + kClockSlack)
    run(engine, _script[_next++], frameClock, frame);
}

void ScriptPlayer::run(engine::Engine& engine, const ScriptAction& a, double frameClock,
                       long long frame) {
  const char* name = scriptActionName(a.kind);
  switch (a.kind) {
    case ScriptActionKind::Press: {
      engine::GameObject* o = PointerDriver::findActive(a.objectName);
      if (!o) return missed(a, "no active object named \"" + a.objectName + "\"");
      const engine::Vec2 p = PointerDriver::screenPosition(*o);
      // Traced before the press is injected, so the input line precedes whatever lines the press
      // causes.
      traceInput(_trace, frameClock, frame, name, o->name, p);
      PointerDriver::pressAt(engine, p);
      return;
    }
    case ScriptActionKind::PressLetter: {
      Balloon* b = PointerDriver::balloonWithLetter(a.letter);
      if (!b) return missed(a, "no balloon carries \"" + EncodeUtf8(a.letter) + "\"");
      const engine::Vec2 p = PointerDriver::screenPosition(b->gameObject());
      traceInput(_trace, frameClock, frame, name, b->gameObject().name, p);
      PointerDriver::pressAt(engine, p);
      return;
    }
    case ScriptActionKind::Tap: {
      auto p = PointerDriver::emptySpot(engine);
      if (!p) return missed(a, "no empty spot to tap");
      traceInput(_trace, frameClock, frame, name, "", *p);
      PointerDriver::pressAt(engine, *p);
      return;
    }
    case ScriptActionKind::Back:
      // A key has no target or position, yet x and y are still written.
      traceInput(_trace, frameClock, frame, name, "", {});
      engine.injectInput(engine::RawInput{engine::RawInputKind::Back, {}, 0});
      return;
    case ScriptActionKind::Quit:
      traceInput(_trace, frameClock, frame, name, "", {});
      engine.injectInput(engine::RawInput{engine::RawInputKind::Quit, {}, 0});
      return;
  }
}

void ScriptPlayer::missed(const ScriptAction& a, const std::string& what) {
  engine::Debug::LogWarning(_source + ":" + std::to_string(a.line) + ": " +
                            scriptActionName(a.kind) + ": " + what + "; skipped");
}

}  // namespace letterloft
