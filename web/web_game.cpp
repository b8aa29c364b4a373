#include "web/web_game.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_settings.h"
#include "app/screen_devices.h"
#include "scenes/scenes.h"
#include "app/trace.h"
#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/threads.h"
#include "engine/platform/screen.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "field/balloon_generator.h"
#include "game/asset_dirs.h"
#include "game/prefs_manager.h"
#include "language/language_controller.h"
#include "players/pointer_driver.h"
#include "ui/click_listener.h"
#include "services/simulated/simulated_remote_config.h"
#include "web/balloon_places.h"
#include "web/browser.h"
#include "web/page_layout.h"
#include "web/page_options.h"
#include "web/primary_pointer.h"
#include "web/storage_sync.h"

namespace letterloft::web {

namespace {

// The page's data folder, an IndexedDB-backed file system that the page mounts and loads
// before main() runs.
constexpr const char* kSettingsFile = "/data/settings.txt";
// Beside the page on its web host; an operator tunes the game by editing it.
constexpr const char* kRemoteValues = "remote.json";

// Whole lines to the console, as the trace writes them.
class ConsoleBuffer final : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    put(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) put(s[i]);
    return n;
  }

 private:
  void put(char c) {
    if (c != '\n') {
      _line += c;
      return;
    }
    browser::consoleLine(_line);
    _line.clear();
  }
  std::string _line;
};

class ConsoleStream final : public std::ostream {
 public:
  ConsoleStream() : std::ostream(&_buffer) {}

 private:
  ConsoleBuffer _buffer;
};

engine::SdlWindowDef windowDef() {
  engine::SdlWindowDef def;
  def.fitDisplay = false;  // the page's style sizes the canvas: the whole viewport
  return def;
}

class WebGame {
 public:
  explicit WebGame(const PageOptions& options)
      : _options(options),
        _window(windowDef()),
        _devices(_window, /*skyAtOnce=*/false),
        _input(_devices.input),
        _sync([this](StorageSync::Done done) {
          browser::syncStorage([this, done = std::move(done)](SyncResult result) {
            traceStorage(result);
            done(result);
          });
        }) {}

  ~WebGame() {
    _trace.reset();
    _engine.reset();
  }

  // 0 when the game is ready for its first frame; else the exit code.
  int start() {
    engine::EngineConfig cfg = _devices.engineConfig(_options.seed, _input);
    cfg.canQuit = false;
    _engine = std::make_unique<engine::Engine>(cfg);
    if (_options.trace) _trace = std::make_unique<Trace>(*_engine, _console);
    tracePage("started");
    // A malformed file is moved aside and the store starts empty (the log says where it
    // went); the player is told, and the folder as it is now goes to the browser's
    // database at once, so the damaged file is not found there again.
    std::error_code ec;
    const bool stored = std::filesystem::exists(kSettingsFile, ec);
    try {
      engine::Prefs::open(kSettingsFile);
    } catch (const engine::PrefsError& ex) {
      browser::consoleLine(std::string("letterloft: ") + ex.what(), true);
      browser::stopped(ex.what());
      return 2;
    }
    engine::Prefs::onWrite().add([this](const std::string&, const engine::PrefValue&) { _sync.noteChange(); });
    engine::Prefs::onDelete().add([this](const std::string&) { _sync.noteChange(); });
    if (stored && !std::filesystem::exists(kSettingsFile, ec)) {
      browser::notice("Kayıtlı ayarlar bozuktu; kenara alındı.\nOyun baştan başlıyor.");
      _sync.noteChange();
    }
    applyRunSettings(Options{});
    SimulatedRemoteConfig::setFetcher(
        [](SimulatedRemoteConfig::FetchAnswer answer) { browser::fetchText(kRemoteValues, std::move(answer)); },
        kRemoteValues);
    fitScreen();
    registerScenes();
    engine::SceneManager::LoadScene(kLoadingScene);
    return 0;
  }

  void frame() {
    const bool wasPaused = _devices.background.paused();
    const bool runs = _devices.background.update(_window.foreground());
    if (_devices.background.paused() != wasPaused)
      tracePage(_devices.background.paused() ? "paused" : "resumed");
    if (!runs) {
      // Nothing of the game runs; only the window's own events (visibility, size) count.
      _events.clear();
      _devices.input.poll(_events);
      for (const engine::RawInput& in : _events)
        if (in.kind == engine::RawInputKind::WindowResized) _engine->injectInput(in);
      return;
    }
    fitScreen();
    const double start = emscripten_get_now();
    _engine->frame();
    _frameMs[_frames++ % _frameMs.size()] = emscripten_get_now() - start;
    _sync.afterFrame(engine::Prefs::dirty(), emscripten_get_now() / 1000);
    if (!_drawn) {
      _drawn = true;
      browser::firstFrameDrawn();
    }
  }

  void tracePlaces() {
    if (_trace) web::tracePlaces(*_trace, *_engine, _window.fit(), _window.pixelsPerPoint().x);
  }

  // A "page" trace line: the game "started" (with or without worker threads), stopped
  // because the page went to the background ("paused": hidden or out of focus; no frame
  // runs, the sound waits) or came back ("resumed").
  void tracePage(const char* op) {
    if (!_trace) return;
    auto line = _trace->line("page");
    line.str("op", op).boolean("threads", engine::kWorkerThreads);
    _trace->write(line);
  }

  // A "storage" trace line: a sync of the data folder to IndexedDB ended ("synced",
  // "failed", or "not kept" where the browser keeps nothing).
  void traceStorage(SyncResult result) {
    if (!_trace) return;
    auto line = _trace->line("storage");
    line.str("op", result == SyncResult::Saved ? "synced" : result == SyncResult::Failed ? "failed" : "not kept");
    _trace->write(line);
  }

  // A "frames" trace line: the median and the slowest of the last frames' times on the
  // main thread (update, physics, drawing into WebGL), milliseconds, and the balloons on
  // the field now.
  void traceFrames() {
    if (!_trace) return;
    const std::size_t n = std::min<std::size_t>(_frames, _frameMs.size());
    std::vector<double> ms(_frameMs.begin(), _frameMs.begin() + static_cast<std::ptrdiff_t>(n));
    std::sort(ms.begin(), ms.end());
    auto line = _trace->line("frames");
    line.integer("count", static_cast<long long>(n))
        .number("median_ms", n ? ms[n / 2] : 0, 3)
        .number("slowest_ms", n ? ms.back() : 0, 3)
        .integer("balloons", static_cast<long long>(BalloonGenerator::BalloonList.size()));
    _trace->write(line);
  }

 private:
  // The canvas is the phone's screen (or, in landscape, shows the posed phone): its shape,
  // safe area and density follow the page (a turned phone, a resized window, a page zoom).
  void fitScreen() {
    const engine::Vec2 size = _window.pixelSize();
    const float ratio = browser::pixelRatio();
    const CssInsets insets = browser::safeAreaInsets();
    if (size == _fitted.size && ratio == _fitted.ratio && insets.top == _fitted.insets.top &&
        insets.right == _fitted.insets.right && insets.bottom == _fitted.insets.bottom &&
        insets.left == _fitted.insets.left)
      return;
    _fitted = {size, ratio, insets};
    engine::Screen::setPictureAspect(0);
    if (posesAsPhone(size)) {
      poseAsPhone(_window);
    } else {
      engine::Screen::set(0, 0);
      engine::Screen::setSafeArea(safeAreaPixels(insets, size, ratio));
      engine::Screen::setDpi(densityDpi(ratio));
      _window.setLayoutSize({});
    }
  }

  struct Fitted {
    engine::Vec2 size{-1, -1};
    float ratio = 0;
    CssInsets insets;
  };

  PageOptions _options;
  engine::SdlWindow _window;
  ScreenDevices _devices;
  PrimaryPointerInput _input;
  StorageSync _sync;
  ConsoleStream _console;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<Trace> _trace;
  std::vector<engine::RawInput> _events;
  Fitted _fitted;
  bool _drawn = false;
  std::array<double, 240> _frameMs{};  // the last frames' times, a ring
  std::size_t _frames = 0;
};

std::unique_ptr<WebGame> g_game;
// A language the page has fetched since the last frame (its word list is now in its
// folder): the start screen's switch goes on to it.
std::optional<std::string> g_languageArrived;
int startGame(const PageOptions& options);

void runFrame() {
  if (g_languageArrived) {
    g_languageArrived.reset();
    // Only while the switch is still there to press (not once a game has begun).
    if (PointerDriver::findActive("LanguageButton") && ClickListener::Instance)
      ClickListener::Instance->onLanguageClicked();
  }
  g_game->frame();
}

// The folder of a language whose word list the page fetches when it is chosen; empty when
// `code` names none, or its list is here.
std::filesystem::path languageToFetch(const std::string& code) {
  if (code.empty() || code.find_first_of("/\\.") != std::string::npos) return {};
  const std::filesystem::path folder = AssetDirs::generated() / "languages" / code;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(folder / "language.txt", ec)) return {};
  if (std::filesystem::is_regular_file(folder / "words.txt", ec)) return {};
  return folder;
}

// The language stored by an earlier visit, read before the game opens its settings: its
// word list is fetched before the game starts. Empty when none is stored or the file does
// not read (the game then says why when it opens it).
std::string storedLanguage() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(kSettingsFile, ec)) return {};
  try {
    std::ifstream in(kSettingsFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto values = engine::Prefs::parse(text);
    const auto it = values.find(PrefsManager::kLanguage);
    if (it == values.end()) return {};
    if (const auto* code = std::get_if<std::string>(&it->second)) return *code;
  } catch (const std::exception&) {
  }
  return {};
}

PageOptions g_options;
bool g_waitingForLanguage = false;

// Until the stored language's word list has come.
void waitForLanguage() {
  if (!g_languageArrived) return;
  g_languageArrived.reset();
  g_waitingForLanguage = false;
  emscripten_cancel_main_loop();
  if (startGame(g_options) != 0) return;
}

}  // namespace

int startInBrowser() {
  const PageOptions options = parsePageOptions(browser::query());
  // Warnings and errors always reach the console as they stand; every line, info lines
  // too, goes there as a "log" line of the trace when it is asked for.
  engine::Debug::setEcho(false);
  [[maybe_unused]] const engine::EventToken sink =
      engine::Debug::addSink([](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) browser::consoleLine(line, true);
      });
  for (const std::string& p : options.problems) browser::consoleLine("letterloft: " + p, true);
  if (auto missing = AssetDirs::locate()) {
    browser::consoleLine("letterloft: " + *missing, true);
    browser::stopped(*missing);
    return 1;
  }
  // The word lists of languages other than the default and the fallback come from the
  // page when chosen (the start screen's switch, or a choice stored by an earlier visit).
  LanguageController::fetchLanguage = [](const std::string& code) { browser::fetchLanguage(code); };
  const std::string stored = storedLanguage();
  if (!languageToFetch(stored).empty()) {
    g_options = options;
    g_waitingForLanguage = true;
    browser::fetchLanguage(stored);
    emscripten_set_main_loop(waitForLanguage, 0, false);
    return 0;
  }
  return startGame(options);
}

namespace {

int startGame(const PageOptions& options) {
  try {
    g_game = std::make_unique<WebGame>(options);
    if (int code = g_game->start()) return code;
  } catch (const std::exception& ex) {
    browser::consoleLine(std::string("letterloft: ") + ex.what(), true);
    browser::stopped(ex.what());
    return 1;
  }
  // The browser calls runFrame once per animation frame (its display's rate), and stops
  // calling it while the page is hidden.
  emscripten_set_main_loop(runFrame, 0, false);
  return 0;
}

}  // namespace

}  // namespace letterloft::web

// The page's test asks for the balloons' places and the frame times (trace lines "places"
// and "frames") when it wants them.
extern "C" EMSCRIPTEN_KEEPALIVE void letterloft_trace_places() {
  if (letterloft::web::g_game) letterloft::web::g_game->tracePlaces();
}

// The page fetched a language's word list (`arrived` 1) or could not (0; it says so).
// Without it, a start waiting for the stored language goes on in the fallback language.
extern "C" EMSCRIPTEN_KEEPALIVE void letterloft_language_ready(const char* code, int arrived) {
  if (arrived || letterloft::web::g_waitingForLanguage) letterloft::web::g_languageArrived = std::string(code);
}

extern "C" EMSCRIPTEN_KEEPALIVE void letterloft_trace_frames() {
  if (letterloft::web::g_game) letterloft::web::g_game->traceFrames();
}
