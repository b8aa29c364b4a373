#pragma once
// The stored settings' writer thread: one write at a time, handed over by the main thread,
// which goes on with its frame while the file is written, flushed and renamed. Whatever is
// handed over is written whole and in the order handed; a write that fails is reported
// back, not retried here. In the browser (whose file system is the page's, in memory) the
// write runs on the calling thread.
//
// Owned by the settings store; the main thread alone starts writes and takes outcomes.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

struct PrefsWriteOutcome {
  std::uint64_t generation = 0;  // the caller's number for the content written
  bool ok = true;
  std::string problem, reason;   // when not ok: the whole message, and the system's reason
};

class PrefsWriter {
 public:
  // `write` writes `text` to `file` and says how it went; it runs on the writer thread.
  using Write = std::function<PrefsWriteOutcome(const std::filesystem::path& file, const std::string& text)>;
  explicit PrefsWriter(Write write) : _write(std::move(write)) {}
  // Waits for the write in hand, so that it is not cut off.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Starts writing `text` to `file`. Only while not busy().
  void start(std::filesystem::path file, std::string text, std::uint64_t generation);
  [[nodiscard]] bool busy() const;
  // Until the write in hand (if any) is done.
  void wait() const;
  // The outcome of the last write done, once.
  [[nodiscard]] std::optional<PrefsWriteOutcome> take();

 private:
  void run(const std::filesystem::path& file, const std::string& text, std::uint64_t generation);

  Write _write;
  mutable std::mutex _lock;
  mutable std::condition_variable _done;
  bool _busy = false;
  std::optional<PrefsWriteOutcome> _outcome;
};

}  // namespace engine
