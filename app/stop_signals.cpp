#include "app/stop_signals.h"

#include <signal.h>
#include <unistd.h>

namespace letterloft {

namespace {

volatile sig_atomic_t g_signal = 0;

// Seconds a run has, after the first signal, to end by itself. A run that is stuck (a
// write into a pipe nothing reads, a file system that does not answer) never looks at the
// flag, so the first signal still ends it: the settings of every finished frame are on
// disk by then.
constexpr unsigned kStopGraceSeconds = 5;

void onStopSignal(int signal) {
  if (g_signal != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  g_signal = signal;
  ::alarm(kStopGraceSeconds);
}

void onStopOverdue(int) {
  static const char kLine[] = "letterloft: the run did not stop within 5 s of the signal; ending it now\n";
  (void)!::write(2, kLine, sizeof kLine - 1);
  const int signal = g_signal != 0 ? static_cast<int>(g_signal) : SIGTERM;
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void installStopSignals() {
  struct sigaction action{};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls resume: the loops look at the flag between frames.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  struct sigaction overdue{};
  overdue.sa_handler = onStopOverdue;
  sigemptyset(&overdue.sa_mask);
  sigaction(SIGALRM, &overdue, nullptr);
}

int stopSignal() { return g_signal; }

const char* stopSignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
  }
}

}  // namespace letterloft
