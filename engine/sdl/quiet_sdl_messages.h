#pragma once
// SDL and the sound library under it (ALSA on Linux) print their own messages to stderr:
// a machine without a sound card gets a dozen "ALSA lib ... cannot find card" lines. This
// routes both into the debug log as info lines (kept in the log file, shown on the terminal
// only when everything is echoed). Call before SDL's audio starts; safe to call again.
namespace engine {

void quietSdlMessages();

}  // namespace engine
