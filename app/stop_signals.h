#pragma once
// SIGINT and SIGTERM end a run the way closing the window or a script's quit does: the
// frame loops see stopSignal() and stop after the frame they are in, so the last settings
// are flushed and the trace is closed. A second signal, when the first went unheeded,
// ends the process at once with the default action, and so does the first one when the run
// has not ended 5 s after it (it is stuck in a write or an open that does not return).
//
// installStopSignals() must come before the first SDL_Init: SDL leaves alone signals
// whose handler is not the default one (and would otherwise turn them into a quit event
// that a headless run never reads).
namespace letterloft {

void installStopSignals();
// The signal that asked the run to stop; 0 when none came.
[[nodiscard]] int stopSignal();
// "SIGINT", "SIGTERM" ("a signal" for any other).
[[nodiscard]] const char* stopSignalName(int signal);

}  // namespace letterloft
