#pragma once
// --screenshot FILE --at SECONDS: the scene as it stands after the first frame whose frame
// clock reaches the time, drawn by the SDL renderer into its back buffer (not shown) and
// written as a PNG file; the run goes on. On screen the window's renderer draws it, at
// the window's pixel size; headless, a software renderer on SDL's dummy video driver
// draws it at the (simulated) screen size.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/script.h"

namespace engine {
class Engine;
class SdlRenderer;
}  // namespace engine

namespace letterloft {

class Screenshot {
 public:
  Screenshot(std::filesystem::path file, double at) : _file(std::move(file)), _at(at) {}

  // Whether the frame that just ended, at frame-clock seconds `now`, is the one to take.
  [[nodiscard]] bool due(double now) const;
  // Draws `e`'s scene with `renderer` and writes the file; the problem when that fails
  // (the file is then left as it was).
  [[nodiscard]] std::optional<std::string> take(engine::Engine& e, engine::SdlRenderer& renderer);
  [[nodiscard]] bool taken() const { return _taken; }
  // The line for a run that ended before the time came, at frame-clock seconds `now`.
  [[nodiscard]] std::string missedMessage(double now) const;

  // Whether the file can be made: its folder exists, and nothing but a regular file stands
  // at its name. The problem otherwise.
  [[nodiscard]] static std::optional<std::string> checkFile(const std::filesystem::path& file);

 private:
  std::filesystem::path _file;
  double _at;
  bool _taken = false;
};

// A headless run (as runHeadless) that also takes the screenshot of `options`.
int runHeadlessWithScreenshot(const Options& options, const Script& script,
                              const std::filesystem::path& dataDir, std::ostream& err);

}  // namespace letterloft
