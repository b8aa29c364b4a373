/*
 * Builds the coloured, time-stamped development line and holds the log colours. EditorLine puts
 * the tag, the text from Stamp and the message together and returns the string without writing it.
 * The static reset gives the colours their starting values again.
 */
#include "kit/log.h"

#include <cstdio>

#include "engine/core/static_reset.h"

namespace kit {

namespace {
const engine::Color kDebugLogColor{0.6f, 0.6f, 1, 1};

// Truncates rather than rounds: 0.6 gives 153, which prints as 99 in hexadecimal.
int channelByte(float channel) { return static_cast<int>(channel * 255.0f); }
}  // namespace

engine::Color Log::levelGeneratorLogColor = engine::Color::yellow;
engine::Color Log::gameManagerLogColor = engine::Color::cyan;
engine::Color Log::uiManagerLogColor = engine::Color::green;
engine::Color Log::otherClassLogColor = engine::Color::white;
engine::Color Log::debugLogColor = kDebugLogColor;

ENGINE_STATIC_RESET(KitLog) {
  Log::levelGeneratorLogColor = engine::Color::yellow;
  Log::gameManagerLogColor = engine::Color::cyan;
  Log::uiManagerLogColor = engine::Color::green;
  Log::otherClassLogColor = engine::Color::white;
  Log::debugLogColor = kDebugLogColor;
}

// Whole time zones shift by whole minutes, so the milliseconds of the local time are
// those of the system clock.
std::string Log::Stamp(std::chrono::system_clock::time_point when) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  // The remainder is negative for times before the epoch; adding 1000 corrects it, so -1 ms gives
  // 999.
  const long long part = ((ms % 1000) + 1000) % 1000;
  char buf[8];
  std::snprintf(buf, sizeof buf, ".%03lld", part);
  return buf;
}

std::string Log::EditorLine(const std::string& text, std::chrono::system_clock::time_point when) {
  char tag[32];
  // The mask keeps two digits per channel, so the tag keeps its length. A channel above 1 wraps:
  // 2.0 gives 510 and prints as FE.
  std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X>", channelByte(debugLogColor.r) & 0xFF,
                channelByte(debugLogColor.g) & 0xFF, channelByte(debugLogColor.b) & 0xFF);
  return tag + Stamp(when) + ": " + text + "</color>";
}

void Log::MethodLog(const char* caller) { (void)caller; }

}  // namespace kit
