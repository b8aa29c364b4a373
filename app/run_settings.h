#pragma once
// What the command line sets up before the first frame, on screen and headless alike:
// the SDKs behind the managers (the simulated ones: useSimulatedSdks, the one place the
// simulation is chosen), the stored settings (--pref), the analytics event log
// (analytics.jsonl beside the stored settings), the simulated remote configuration
// (--remote, --remote-active), the simulated phone (--android-sdk, --screen, --safe-area,
// --dpi), the simulated ad network (--offline, --ad-*) and the developer toggles (--dev).
// Call after the Engine exists and the store is open (creating an Engine resets all of
// them but the choice of SDKs).
#include <optional>
#include <string>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace letterloft {

void applyRunSettings(const Options& options);

// A won level and a lost game are saved at the end of their frame, not up to a second
// later as other changes are (the engine's saveSoon): subscribes to every game scene.
void saveAtGameEnds(engine::Engine& engine);

// The last save of a run, before it reports how it ended: nothing when every setting is
// on disk, else the line that says the progress is lost, and why.
[[nodiscard]] std::optional<std::string> saveAtEnd(engine::Engine& engine);

}  // namespace letterloft
