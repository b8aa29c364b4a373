#include "engine/store/prefs_writer.h"

#include <exception>
#include <thread>
#include <utility>

#include "engine/core/threads.h"

namespace engine {

namespace {
// The browser's file system lives on the page's thread (its writes are copies in memory,
// which the page then keeps in IndexedDB): a write runs where it is asked for there.
#if defined(__EMSCRIPTEN__)
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = kWorkerThreads;
#endif
}  // namespace

PrefsWriter::~PrefsWriter() { wait(); }

void PrefsWriter::start(std::filesystem::path file, std::string text, std::uint64_t generation) {
  {
    std::lock_guard lock(_lock);
    _busy = true;
  }
  if (!kWriterThread) {
    run(file, text, generation);
    return;
  }
  // A thread a write: writes come at most about once a second, and a process forked while
  // none is in hand (a test's child) finds no thread of its parent's to wait for.
  try {
    std::thread([this, file, text, generation] { run(file, text, generation); }).detach();
  } catch (const std::exception&) {
    run(file, text, generation);  // no thread to be had: written here
  }
}

void PrefsWriter::run(const std::filesystem::path& file, const std::string& text, std::uint64_t generation) {
  PrefsWriteOutcome outcome;
  try {
    outcome = _write(file, text);
  } catch (const std::exception& ex) {
    outcome.ok = false;
    outcome.problem = ex.what();
  }
  outcome.generation = generation;
  std::lock_guard lock(_lock);
  _outcome = std::move(outcome);
  _busy = false;
  _done.notify_all();
}

bool PrefsWriter::busy() const {
  std::lock_guard lock(_lock);
  return _busy;
}

void PrefsWriter::wait() const {
  std::unique_lock lock(_lock);
  _done.wait(lock, [this] { return !_busy; });
}

std::optional<PrefsWriteOutcome> PrefsWriter::take() {
  std::lock_guard lock(_lock);
  return std::exchange(_outcome, std::nullopt);
}

}  // namespace engine
