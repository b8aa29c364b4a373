#include "app/screenshot.h"

#include <cstdio>
#include <new>
#include <ostream>

#include "app/headless_runner.h"
#include "app/output_paths.h"
#include "app/stop_signals.h"
#include "engine/loop/engine.h"
#include "engine/store/file_write.h"
#include "engine/platform/screen.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "game/asset_dirs.h"
#include "kit/pixel_image.h"

namespace letterloft {

namespace fs = std::filesystem;

namespace {

// A frame whose clock lands this close before the time still counts (the fixed step adds
// up 1/60 s in binary fractions).
constexpr double kClockSlack = 1e-6;

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

bool Screenshot::due(double now) const { return !_taken && now >= _at - kClockSlack; }

std::optional<std::string> Screenshot::take(engine::Engine& e, engine::SdlRenderer& renderer) {
  _taken = true;
  renderer.render(e.buildDrawList());
  const engine::Vec2 size = renderer.windowSize();
  try {
    const auto pixels = renderer.readPixels();
    // The screen is opaque: its 8-bit pixels go to the encoder as they are, once.
    kit::writeOpaquePngFile(pixels, static_cast<int>(size.x), static_cast<int>(size.y), _file);
  } catch (const std::bad_alloc&) {
    return "cannot write the screenshot: not enough memory for a " + std::to_string(static_cast<int>(size.x)) + "x" +
           std::to_string(static_cast<int>(size.y)) + " picture";
  } catch (const std::exception& ex) {
    return std::string("cannot write the screenshot: ") + ex.what();
  }
  return std::nullopt;
}

std::string Screenshot::missedMessage(double now) const {
  return "the run ended at " + seconds(now) + " s, before the screenshot time (--at " +
         seconds(_at) + "); no screenshot was written";
}

std::optional<std::string> Screenshot::checkFile(const fs::path& file) {
  // The picture replaces the file whole (a temporary file renamed over it): a device node,
  // a FIFO or a link in its place would be replaced, not written to.
  if (const std::string kind = engine::notRegularFileKind(file); !kind.empty() && kind != "a folder")
    return "the screenshot " + file.string() + " is " + kind + ", not a regular file; give another file";
  return checkOutputFile(file, "the screenshot");
}

int runHeadlessWithScreenshot(const Options& o, const Script& script, const fs::path& dataDir,
                              std::ostream& err) {
  HeadlessSession session(o, script, dataDir, err);
  if (!session.ok()) return session.setupError();
  // The picture is the screen the headless game lays itself out for.
  const engine::Vec2 size = engine::Screen::windowSize();
  engine::SdlWindowDef windowDef;
  windowDef.width = static_cast<int>(size.x);
  windowDef.height = static_cast<int>(size.y);
  windowDef.resizable = false;
  windowDef.highDpi = false;
  windowDef.hidden = true;
  // SDL's dummy driver: a window in memory, no display and no GL libraries loaded.
  windowDef.videoDriver = "dummy";
  windowDef.fitDisplay = false;  // its pretend display is smaller than a phone
  engine::SdlWindow window(windowDef);
  engine::SdlRendererDef renderDef;
  renderDef.fontPath = (AssetDirs::assets() / kFontFile).string();
  renderDef.artDir = (AssetDirs::generated() / "art").string();
  renderDef.software = true;
  renderDef.vsync = false;
  engine::SdlRenderer renderer(window, renderDef);
  // Texts and glyphs are laid out in the shape the font draws them, as on a screen.
  session.engine().useFonts(renderer.fonts());

  Screenshot shot(*o.screenshot, *o.screenshotAt);
  // With nothing else to wait for (no duration, no script that quits), the shot is the
  // run's last frame.
  const bool endsWithShot = !o.duration && !o.script;
  while (session.frame()) {
    if (!shot.due(session.engine().clock().now())) continue;
    if (auto problem = shot.take(session.engine(), renderer)) {
      err << "letterloft: " << *problem << '\n';
      session.finish();
      return 1;
    }
    if (endsWithShot) break;
  }
  const double end = session.engine().clock().now();
  const int code = session.finish();
  if (code != 0 || shot.taken() || stopSignal() != 0) return code;
  err << "letterloft: " << shot.missedMessage(end) << '\n';
  return 1;
}

}  // namespace letterloft
