/*
 * Sends SDL's log output and, where ALSA support is built in, ALSA's error messages to the debug
 * log. quietSdlMessages only installs the callbacks; the text is put together later, when a
 * library reports something.
 */
#include "engine/sdl/quiet_sdl_messages.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#ifdef LETTERLOFT_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/core/log.h"

namespace engine {

namespace {

void sdlLine(void*, int, SDL_LogPriority priority, const char* message) {
  const std::string line = std::string("SDL: ") + (message ? message : "");
  if (priority >= SDL_LOG_PRIORITY_ERROR)
    Debug::LogWarning(line);  // the game goes on: a warning, not an error of its own
  else
    Debug::Log(line);
}

#ifdef LETTERLOFT_HAVE_ALSA
void alsaLine(const char* file, int line, const char* function, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // Writes at most 511 characters and a terminator, so a longer message is cut short instead of
  // running past the buffer.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  char where[256];
  std::snprintf(where, sizeof where, "ALSA lib %s:%d:(%s) ", file ? file : "?", line,
                function ? function : "?");
  Debug::Log(std::string(where) + text);
}
#endif

}  // namespace

void quietSdlMessages() {
  SDL_LogSetOutputFunction(sdlLine, nullptr);
#ifdef LETTERLOFT_HAVE_ALSA
  snd_lib_error_set_handler(alsaLine);
#endif
}

}  // namespace engine
