#pragma once
// What the command line sets up before the first frame, on screen and headless alike:
// the stored settings (--pref), the analytics event log (analytics.jsonl beside the
// stored settings), the simulated remote configuration (--remote, --remote-active), the
// simulated phone (--android-sdk, --screen, --safe-area, --dpi), the simulated ad network
// (--offline, --ad-*) and the developer toggles (--dev). Call after the Engine exists and
// the store is open (creating an Engine resets all of them).
#include "app/command_line.h"

namespace letterloft {

void applyRunSettings(const Options& options);

}  // namespace letterloft
