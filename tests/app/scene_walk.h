#pragma once
// The states of the "Game" scene that the interface tests look at, in turn: the start
// screen, play (with letters in the tiles), the tip of each power, each power's
// announcement, the tutorial cards and hand, the score panels, the skip button, the pause
// screen, and the win and game-over screens with each of their buttons. The developer
// strip shows when the session was started with it.
#include <functional>
#include <string>

#include "app/headless_runner.h"
#include "engine/render/draw_list.h"

namespace app_test {

// Runs `session` into the "Game" scene and through every state, calling `seen` with the
// state's name and its draw list in each.
void walkSceneStates(letterloft::HeadlessSession& session,
                     const std::function<void(const std::string& state, const engine::DrawList&)>& seen);

}  // namespace app_test
