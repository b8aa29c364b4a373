#include "engine/store/prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/store/file_read.h"
#include "engine/store/file_write.h"
#include "engine/store/prefs_writer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct PrefsState {
  std::map<std::string, PrefValue> values;
  fs::path file;  // empty: in memory only
  // Changes counted as they come; the count handed to the last write (done or in hand) and
  // the count the file holds. Dirty: changes != saved.
  std::uint64_t changes = 0, handed = 0, saved = 0;
  int failures = 0;  // writes that failed
  bool inFlight = false;  // handed to the writer thread, its outcome not taken yet
  std::string saveProblem, saveProblemReason;  // of the last failed flush
  Event<const std::string&, const PrefValue&> onWrite;
  Event<const std::string&> onDelete;
};

// The writer thread's own, while it writes: what the file writing notes down (a failure's
// reason) lands there, never in the main thread's store.
thread_local PrefsState* t_writerState = nullptr;

// Function-local, so that code run by other files' static initialisers finds it built.
PrefsState& state() {
  if (t_writerState) return *t_writerState;
  static PrefsState s;
  return s;
}

void markClean(PrefsState& s) { s.saved = s.handed = s.changes; }

std::string errnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string quotedPath(const fs::path& p) { return "'" + p.string() + "'"; }

// Floats compare by bits, so that writing -0 over 0 (or NaN over NaN) is still a change
// the file must see, and an unchanged value costs no flush.
bool sameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

void set(const std::string& key, PrefValue value) {
  PrefsState& s = state();
  auto [it, inserted] = s.values.try_emplace(key, value);
  if (inserted || !sameValue(it->second, value)) {
    it->second = value;
    ++s.changes;
  }
  // A copy goes to the handlers: one of them may delete or overwrite the key.
  s.onWrite.invoke(key, value);
}

template <class T>
T get(const std::string& key, const T& defaultValue) {
  const auto& values = state().values;
  const auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const T* stored = std::get_if<T>(&it->second);
  return stored ? *stored : defaultValue;
}

fs::path folderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

// Write a temporary file (created exclusively, never through a link), push it to disk,
// rename it over the old one, then sync the folder so the rename itself is on disk: a
// crash at any point leaves either file whole.
void writeAtomically(const fs::path& file, const std::string& text) {
  try {
    replaceFileAtomically(file, text);
  } catch (const FileWriteError& ex) {
    state().saveProblemReason = ex.reason();
    throw PrefsError("Cannot write stored settings " + quotedPath(file) + ": " + ex.what() +
                     "; the old file is untouched");
  }
}

// On the writer thread.
PrefsWriteOutcome writeOnWriterThread(const fs::path& file, const std::string& text) {
  PrefsState scratch;
  t_writerState = &scratch;
  PrefsWriteOutcome outcome;
  try {
    writeAtomically(file, text);
  } catch (const std::exception& ex) {
    outcome.ok = false;
    outcome.problem = ex.what();
    outcome.reason = scratch.saveProblemReason;
  }
  t_writerState = nullptr;
  return outcome;
}

// Made after the store and so gone before it: at exit it waits for a write in hand.
PrefsWriter& writer() {
  static PrefsWriter w(writeOnWriterThread);
  return w;
}

// The outcome of a write done on the writer thread, applied to the store (main thread).
void settle() {
  PrefsState& s = state();
  if (!s.inFlight) return;  // nothing to ask the writer (and no lock to take, every frame)
  std::optional<PrefsWriteOutcome> done = writer().take();
  if (!done) return;
  s.inFlight = false;
  if (done->ok) {
    s.saved = std::max(s.saved, done->generation);
    if (s.saved == s.handed) {
      s.saveProblem.clear();
      s.saveProblemReason.clear();
    }
    return;
  }
  s.saveProblem = done->problem;
  s.saveProblemReason = done->reason;
  ++s.failures;
  if (s.handed == done->generation) s.handed = s.saved;  // to be handed again
}

// Temporary files whose writer died (killed mid-flush) are useless: the old file is whole.
void removeStaleTemps(const fs::path& file) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folderOf(file), ec)) {
    const long pid = tempFileOwner(entry.path().filename().string(), file.filename().string());
    if (pid <= 0) continue;
    const bool writerGone = pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    // Only regular files: whatever else carries such a name is not a writer's leftover.
    if (writerGone && entry.is_regular_file(ec) && !entry.is_symlink(ec)) fs::remove(entry.path(), ec);
  }
}

// Far beyond any real settings file (a few KB): most likely a wrong path or a link to a
// device, which must not be taken for a malformed file and moved aside.
constexpr std::size_t kMaxFileBytes = 64 << 20;

std::string readWhole(const fs::path& file) {
  try {
    return readFileBounded(file, kMaxFileBytes);
  } catch (const FileReadError& ex) {
    throw PrefsError(std::string("Cannot read stored settings: ") + ex.what());
  }
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Moves a malformed file to `<file>.corrupt-<time>[-n]`, never replacing an earlier one:
// link() refuses an existing name; file systems without hard links get a checked rename.
fs::path moveAside(const fs::path& file, const std::string& problem) {
  const std::string base = file.string() + ".corrupt-" + timestamp();
  for (int n = 1; n < 1000; ++n) {
    const fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (::link(file.c_str(), target.c_str()) == 0) {
      ::unlink(file.c_str());
      return target;
    }
    if (errno == EEXIST) continue;
    std::error_code ec;
    if (fs::exists(target, ec)) continue;
    if (::rename(file.c_str(), target.c_str()) == 0) return target;
    throw PrefsError("Stored settings " + quotedPath(file) + " are malformed (" + problem +
                     ") and cannot be moved aside to " + quotedPath(target) + ": " + errnoText(errno));
  }
  throw PrefsError("Stored settings " + quotedPath(file) + " are malformed (" + problem +
                   ") and every name for moving them aside is taken");
}

std::map<std::string, PrefValue> load(const fs::path& file) {
  struct stat st{};
  if (::lstat(file.c_str(), &st) != 0 && errno == ENOENT) return {};
  // A link would be replaced by a plain file at the first save (the rename does not follow
  // it), so the file it points at would silently stop being the stored settings. Refused,
  // named, with the way out.
  if (S_ISLNK(st.st_mode)) {
    std::error_code ec;
    const fs::path to = fs::read_symlink(file, ec);
    throw PrefsError("Stored settings " + quotedPath(file) + " are a symbolic link" +
                     (ec ? std::string() : " to " + quotedPath(to)) +
                     "; the game writes only a real file there: move the file itself into that place, or give "
                     "its folder with --data-dir");
  }
  const std::string text = readWhole(file);
  try {
    return Prefs::parse(text);
  } catch (const PrefsError& ex) {
    const fs::path aside = moveAside(file, ex.what());
    Debug::LogWarning("Stored settings " + quotedPath(file) + " are malformed (" + ex.what() + "); moved them to " +
                      quotedPath(aside) + " and starting from defaults");
    return {};
  }
}

void forgetSaveProblem() {
  state().saveProblem.clear();
  state().saveProblemReason.clear();
}

// Before the store forgets its keys: a failed write is reported, not thrown, since the
// caller is switching files or resetting.
void flushPendingQuietly() {
  try {
    Prefs::flush();
  } catch (const PrefsError& ex) {
    Debug::LogWarning(std::string(ex.what()) + "; the unsaved changes are dropped");
  }
}
}  // namespace

ENGINE_STATIC_RESET(Prefs) {
  flushPendingQuietly();
  PrefsState& s = state();
  s.values.clear();
  s.file.clear();
  markClean(s);
  s.failures = 0;
  forgetSaveProblem();
  s.onWrite.clear();
  s.onDelete.clear();
}

void Prefs::open(const fs::path& file) {
  if (!file.has_filename()) throw PrefsError("Stored settings need a file name, not " + quotedPath(file));
  flushPendingQuietly();
  const fs::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
      throw PrefsError("Cannot create the settings folder " + quotedPath(folder) + ": " +
                       (ec ? ec.message() : std::string("a file has that name")));
    }
  }
  removeStaleTemps(file);
  auto values = load(file);
  PrefsState& s = state();
  s.values = std::move(values);
  s.file = file;
  markClean(s);
  forgetSaveProblem();
}

void Prefs::openInMemory() {
  flushPendingQuietly();
  PrefsState& s = state();
  s.values.clear();
  s.file.clear();
  markClean(s);
  forgetSaveProblem();
}

const fs::path& Prefs::path() { return state().file; }

fs::path Prefs::defaultDataDir() {
  // Relative values are to be ignored, by the XDG base directory rules.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "letterloft";
  }
  fs::path home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    throw PrefsError("Cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");
  }
  return home / ".local" / "share" / "letterloft";
}

void Prefs::SetInt(const std::string& key, int value) { set(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { set(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { set(key, value); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return get(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return get(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return get(key, defaultValue);
}
bool Prefs::HasKey(const std::string& key) { return state().values.contains(key); }

void Prefs::DeleteKey(const std::string& key) {
  PrefsState& s = state();
  if (s.values.erase(key) == 0) return;
  ++s.changes;
  s.onDelete.invoke(key);
}

void Prefs::DeleteAll() {
  PrefsState& s = state();
  std::map<std::string, PrefValue> removed;
  removed.swap(s.values);
  if (removed.empty()) return;
  ++s.changes;
  for (const auto& entry : removed) s.onDelete.invoke(entry.first);
}

void Prefs::flush() {
  PrefsState& s = state();
  waitForSave();  // what was handed over goes first: the file never goes back
  if (s.changes == s.saved) return;
  if (!s.file.empty()) {
    try {
      writeAtomically(s.file, serialize(s.values));
    } catch (const PrefsError& ex) {
      s.saveProblem = ex.what();
      s.handed = s.saved;
      ++s.failures;
      throw;
    }
  }
  markClean(s);
  forgetSaveProblem();
}

void Prefs::saveInBackground() {
  PrefsState& s = state();
  settle();
  if (s.changes == s.handed || writer().busy()) return;
  if (s.file.empty()) {
    markClean(s);
    forgetSaveProblem();
    return;
  }
  s.handed = s.changes;
  s.inFlight = true;
  writer().start(s.file, serialize(s.values), s.changes);
}

bool Prefs::saving() { return state().inFlight && writer().busy(); }

void Prefs::waitForSave() {
  if (!state().inFlight) return;
  writer().wait();
  settle();
}

int Prefs::failedSaves() {
  settle();
  return state().failures;
}

const std::string& Prefs::saveProblem() {
  settle();
  return state().saveProblem;
}
const std::string& Prefs::saveProblemReason() {
  settle();
  return state().saveProblemReason;
}

bool Prefs::dirty() {
  settle();
  return state().changes != state().saved;
}
Event<const std::string&, const PrefValue&>& Prefs::onWrite() { return state().onWrite; }
Event<const std::string&>& Prefs::onDelete() { return state().onDelete; }
const std::map<std::string, PrefValue>& Prefs::all() { return state().values; }

}  // namespace engine
