/*
 * Turns what happens in a run into JSON lines. The Trace constructor subscribes to engine-wide and
 * static events, whose handlers build a TraceLine with line(), add fields and pass it to write();
 * the destructor removes those subscriptions. Events of scene objects are subscribed at each scene
 * load, and their handlers reach the trace through the shared _self pointer, which is nulled on
 * destruction. Spawns are found differently: the frame-end handler compares the generator's
 * counter with the last one seen.
 */
#include "app/trace.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdio>

#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/transform.h"
#include "engine/platform/java_bridge.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "kit/vibration_manager.h"
#include "language/utf8.h"
#include "services/remote_config.h"
#include "ui/pause_controller.h"
#include "ui/sound_manager.h"
#include "word/word_controller.h"

namespace letterloft {

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // A length of 0 marks a malformed byte. Moving on by exactly one byte keeps the loop going and
    // lets decoding pick up again at the next one: "a", 0xFF, "b" gives "a", U+FFFD, "b".
    const Utf8Char c = DecodeUtf8Char(text, pos);
    if (c.length == 0) {
      AppendUtf8(out, 0xFFFD);
      ++pos;
    } else {
      out.append(text.substr(pos, c.length));
      pos += c.length;
    }
  }
  return out;
}

// Keeps RapidJSON out of the header. The writer holds a reference to the buffer, so the buffer
// must stay declared first.
struct TraceLine::Impl {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};

  void key(std::string_view k) { writer.Key(k.data(), static_cast<rapidjson::SizeType>(k.size())); }
  // Puts the text into the line unquoted and unchecked, so it must already be a valid JSON number.
  void raw(const char* text) {
    writer.RawValue(text, std::char_traits<char>::length(text), rapidjson::kNumberType);
  }
};

// Opens the object that finish() closes and puts t, frame and kind first in the line.
TraceLine::TraceLine(double t, long long frame, std::string_view kind)
    : _impl(std::make_unique<Impl>()) {
  _impl->writer.StartObject();
  number("t", t, 4);
  integer("frame", frame);
  str("kind", kind);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TraceLine::~TraceLine() = default;

TraceLine& TraceLine::str(std::string_view key, std::string_view value) {
  _impl->key(key);
  const std::string v = validUtf8(value);
  _impl->writer.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
  return *this;
}

TraceLine& TraceLine::integer(std::string_view key, long long value) {
  _impl->key(key);
  _impl->writer.Int64(value);
  return *this;
}

TraceLine& TraceLine::number(std::string_view key, double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  // "-0.000" reads the same as "0.000" but would make equal runs differ by a sign.
  const char* text = buf;
  // With 3 decimals -0.0004 prints as "-0.000": only zeros and the point follow the sign, so the
  // sign is skipped. "-0.050" has a 5 and keeps its sign.
  if (buf[0] == '-' && std::string_view(buf + 1).find_first_not_of("0.") == std::string_view::npos)
    text = buf + 1;
  // NaN and infinity have no JSON form.
  if (std::string_view(text).find_first_not_of("-0123456789.") != std::string_view::npos)
    return null(key);
  // The key is written only after the check above, because null() writes the key itself.
  _impl->key(key);
  _impl->raw(text);
  return *this;
}

TraceLine& TraceLine::boolean(std::string_view key, bool value) {
  _impl->key(key);
  _impl->writer.Bool(value);
  return *this;
}

TraceLine& TraceLine::null(std::string_view key) {
  _impl->key(key);
  _impl->writer.Null();
  return *this;
}

TraceLine& TraceLine::integers(std::string_view key, const std::vector<long long>& values) {
  _impl->key(key);
  _impl->writer.StartArray();
  for (long long v : values) _impl->writer.Int64(v);
  _impl->writer.EndArray();
  return *this;
}

TraceLine& TraceLine::json(std::string_view key, std::string_view text) {
  _impl->key(key);
  _impl->writer.RawValue(text.data(), text.size(), rapidjson::kObjectType);
  return *this;
}

// Closes the object the constructor opened, so it is called once and no field can be added after
// it.
std::string TraceLine::finish() {
  _impl->writer.EndObject();
  return std::string(_impl->buffer.GetString(), _impl->buffer.GetSize());
}

namespace {

const char* levelName(engine::LogLevel l) {
  switch (l) {
    case engine::LogLevel::Info:
      return "info";
    case engine::LogLevel::Warning:
      return "warning";
    case engine::LogLevel::Error:
      return "error";
  }
  // Reached by a value that none of the cases covers; the level field still gets a text.
  return "?";
}

// The counter in a balloon's name ("Balloon 12"); 0 when there is none.
int balloonNumber(const std::string& name) {
  const auto space = name.rfind(' ');
  int n = 0;
  if (space == std::string::npos) return 0;
  // from_chars leaves n alone when no digit follows the space, so the 0 stands. In "Balloon 12"
  // the space is at index 7 and parsing starts at 8.
  std::from_chars(name.data() + space + 1, name.data() + name.size(), n);
  return n;
}

// Accepts an array of long long or of int, widening the latter; any other value gives an empty
// list.
std::vector<long long> javaIntegers(const engine::JavaValue& v) {
  if (const auto* l = std::get_if<std::vector<long long>>(&v)) return *l;
  if (const auto* i = std::get_if<std::vector<int>>(&v)) return {i->begin(), i->end()};
  return {};
}

constexpr const char* kVibrationClass = "com.wexa.tremora.VibrationManager";

}  // namespace

Trace::Trace(engine::Engine& engine, std::ostream& out) : _engine(engine), _out(out) {
  _sceneToken =
      engine.onSceneLoaded().add([this](const std::string& name) { onSceneLoaded(name); });
  // Both reports compare the state at the end of the frame with what was last seen, spawns first.
  _frameEndToken = engine.onFrameEnd().add([this] {
    reportSpawns();
    reportScreens();
  });
  subscribeServices();
  _logToken = engine::Debug::addSink([this](engine::LogLevel level, const std::string& text) {
    auto l = line("log");
    l.str("level", levelName(level)).str("text", text);
    write(l);
  });
  _prefsToken =
      engine::Prefs::onWrite().add([this](const std::string& key, const engine::PrefValue& v) {
        auto l = line("prefs");
        l.str("key", key);
        // Tried as int, then as float; what remains has to be a string, since std::get throws on
        // any other alternative.
        if (const int* i = std::get_if<int>(&v))
          l.integer("value", *i);
        else if (const float* f = std::get_if<float>(&v))
          l.number("value", *f, 4);
        else
          l.str("value", std::get<std::string>(v));
        write(l);
      });
  _deleteToken = engine::Prefs::onDelete().add([this](const std::string& key) {
    auto l = line("prefs");
    l.str("key", key).null("value");
    write(l);
  });
  _soundToken = SoundManager::onSound.add([this](const std::string& op, const std::string& clip) {
    auto l = line("sound");
    // Only the part after the last slash is traced. Without a slash, rfind gives npos, and npos +
    // 1 wraps to 0, which keeps the whole name.
    l.str("name", op).str("clip", std::string_view(clip).substr(clip.rfind('/') + 1));
    write(l);
  });
  _refusedToken = WordController::onRefused.add([this](const std::string& target) {
    auto l = line("refused");
    l.str("target", target);
    write(l);
  });
  _pauseToken = PauseController::onPause.add([this](bool paused) {
    auto l = line("pause");
    l.str("op", paused ? "opened" : "closed");
    write(l);
  });
  _remoteToken =
      RemoteConfig::onValueRead.add([this](const std::string& key, const std::string& value) {
        auto l = line("remote");
        l.str("key", key).str("value", value);
        write(l);
      });
  _javaToken = engine::JavaBridge::onCall.add([this](const engine::JavaCall& call) {
    if (call.className != kVibrationClass) return;
    auto l = line("vibrate");
    l.str("method", call.method);
    // Vibrate(timings, amplitudes, repeat) or Vibrate(timings, repeat); Init and Stop
    // carry no waveform.
    if (call.method == "Vibrate" && !call.args.empty()) {
      l.integers("pattern", javaIntegers(call.args[0]));
      // With fewer than three arguments args[1] is the repeat, not the amplitudes, so an empty
      // array is written and the field stays present.
      l.integers("amplitudes",
                 call.args.size() < 3 ? std::vector<long long>{} : javaIntegers(call.args[1]));
    }
    write(l);
  });
}

// Removes the subscriptions held by token, then nulls the shared pointer. Handlers left on scene
// objects hold their own copy of that pointer and do nothing once they find it null.
Trace::~Trace() {
  _engine.onSceneLoaded().remove(_sceneToken);
  _engine.onFrameEnd().remove(_frameEndToken);
  engine::Debug::removeSink(_logToken);
  engine::Prefs::onWrite().remove(_prefsToken);
  engine::Prefs::onDelete().remove(_deleteToken);
  SoundManager::onSound.remove(_soundToken);
  WordController::onRefused.remove(_refusedToken);
  PauseController::onPause.remove(_pauseToken);
  RemoteConfig::onValueRead.remove(_remoteToken);
  engine::JavaBridge::onCall.remove(_javaToken);
  Balloon::OnBalloonPop.remove(_popToken);
  unsubscribeServices();
  *_self = nullptr;
}

TraceLine Trace::line(std::string_view kind) const {
  return TraceLine(_engine.clock().now(), _engine.frameCount(), kind);
}

void Trace::write(TraceLine& l) {
  // The text is completed before the lock is taken; the lock covers the line and its line feed
  // together, so lines from two threads cannot mix.
  const std::string text = l.finish();
  std::lock_guard lock(_lock);
  _out << text << '\n';
}

// The scene line is written before the subscriptions are made, so it precedes any event they
// report.
void Trace::onSceneLoaded(const std::string& name) {
  auto l = line("scene");
  l.str("name", name);
  write(l);
  subscribeScene();
  watchScreens();
}

// The scene's components are awake when the load is reported; their events are theirs
// to drop with the scene, so the handlers only check that the trace is still there.
void Trace::subscribeScene() {
  // Each handler copies this shared_ptr, so the cell it checks outlives the trace itself.
  std::shared_ptr<Trace*> self = _self;
  // The returned handler keeps only a string_view, so name must outlive the subscription; the
  // calls below pass string literals.
  const auto on = [self](std::string_view name) {
    return [self, name] {
      if (*self) (*self)->event(name);
    };
  };
  if (GameManager* gm = GameManager::Instance) {
    gm->onNewGame += on("GameManager.onNewGame");
    gm->onGameOver += on("GameManager.onGameOver");
    gm->onGameWin += on("GameManager.onGameWin");
    gm->onResume += on("GameManager.onResume");
  }
  if (WordController* wc = WordController::Instance) {
    wc->onWordFound += [self](const std::u32string& word) {
      if (*self) (*self)->event("WordController.onWordFound", EncodeUtf8(word));
    };
    wc->onWordNotFound += on("WordController.onWordNotFound");
    wc->onLetterRemoved += on("WordController.onLetterRemoved");
    wc->onWordSkipped += on("WordController.onWordSkipped");
    wc->onWordBuilt += [self](int length) {
      Trace* t = *self;
      if (!t) return;
      auto l = t->line("bar");
      l.integer("length", length);
      t->write(l);
    };
    wc->onResize += [self](float size, float time) {
      if (!*self) return;
      char arg[64];
      std::snprintf(arg, sizeof arg, "%.3f %.3f", size, time);
      (*self)->event("WordController.onResize", arg);
    };
  }
  if (BalloonGenerator* bg = BalloonGenerator::Instance) {
    bg->onScorePower += on("BalloonGenerator.onScorePower");
    // A generator not seen before starts from its current counter, so only later spawns are
    // reported. The same generator met again keeps the count already reached.
    if (_generator.get() != bg) _reportedSpawns = bg->balloonCounter;
    _generator = bg;
  }
  // The spawner empties the pop event when it wakes; this comes after that.
  Balloon::OnBalloonPop.remove(_popToken);
  // With the old token removed just above, a further scene load does not make pops appear twice.
  // Each pop writes two lines, the event and then the detailed pop.
  _popToken = Balloon::OnBalloonPop.add([self](Balloon& b) {
    Trace* t = *self;
    if (!t) return;
    t->event("Balloon.OnBalloonPop", b.gameObject().name);
    auto l = t->line("pop");
    l.str("name", b.gameObject().name)
        .str("letter", b.letter ? EncodeUtf8(b.letter->letter) : std::string())
        .str("type", b.type == BallonType::Score ? "Score" : "Letter");
    t->write(l);
  });
}

// Spawns happen in updates, routines and delayed calls, never in the frame's last step,
// so at its end a new balloon still stands where it was placed.
void Trace::reportSpawns() {
  BalloonGenerator* bg = _generator.get();
  if (!bg || bg->balloonCounter == _reportedSpawns) return;
  std::vector<Balloon*> fresh;
  // Walks back from the newest balloon and stops at the first one already reported, relying on the
  // list being in spawn order. With 5 reported and the counter at 7, it collects 7 and 6 and stops
  // at 5.
  for (auto it = BalloonGenerator::BalloonList.rbegin(); it != BalloonGenerator::BalloonList.rend();
       ++it) {
    Balloon* b = it->get();
    // An entry whose balloon is gone is passed over; it says nothing about where the reported ones
    // begin.
    if (!b) continue;
    if (balloonNumber(b->gameObject().name) <= _reportedSpawns) break;
    fresh.push_back(b);
  }
  // Collected newest first, so reversed here to write the lines in spawn order.
  for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
    Balloon& b = **it;
    const engine::Vec3 p = b.transform().position();
    auto l = line("spawn");
    l.str("name", b.gameObject().name)
        .str("letter", b.letter ? EncodeUtf8(b.letter->letter) : std::string())
        .str("color", PrefsManager::ColorName(b.color))
        .number("x", p.x)
        .number("y", p.y);
    write(l);
  }
  // Taken from the counter rather than from the lines written, so the next frame starts level even
  // if some entries were passed over.
  _reportedSpawns = bg->balloonCounter;
}

void Trace::event(std::string_view name) {
  auto l = line("event");
  l.str("name", name);
  write(l);
}

void Trace::event(std::string_view name, std::string_view arg) {
  auto l = line("event");
  l.str("name", name).str("arg", arg);
  write(l);
}

}  // namespace letterloft
