/*
 * Replaces the log's own echo with a filtered sink on the given stream for as long as the object
 * lives.
 */
#include "app/terminal_echo.h"

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/sdl/quiet_sdl_messages.h"

namespace letterloft {

TerminalEcho::TerminalEcho(std::ostream& err, bool verbose, bool levelPrefix) {
  engine::Debug::setEcho(false);
  engine::quietSdlMessages();
  // The sink keeps a reference to `err`, so the stream must outlive this object; the token lets
  // the destructor remove it.
  _token = engine::Debug::addSink(
      [&err, verbose, levelPrefix](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Info && !verbose) return;
        if (levelPrefix && level == engine::LogLevel::Warning) err << "Warning: ";
        if (levelPrefix && level == engine::LogLevel::Error) err << "Error: ";
        err << line << '\n';
      });
}

TerminalEcho::~TerminalEcho() {
  engine::Debug::removeSink(_token);
  engine::Debug::setEcho(true);
}

}  // namespace letterloft
