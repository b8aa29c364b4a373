/*
 * Moves configuration values through three maps: the server's, the fetched set and the active set.
 * FetchAsync completes by copying the server map into the fetched one, ActivateFetched turns that
 * into the active map, and GetValue reads it with the defaults behind it. A fetch alone therefore
 * changes no read. One mutex guards all this state; it is not recursive, so continuations,
 * fetchers and listeners are called after it is released.
 */
#include "services/simulated/simulated_remote_config.h"

#include <mutex>
#include <utility>

#include "engine/store/file_read.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "services/simulated/simulated_sdk_tasks.h"

namespace letterloft {

namespace {

// Far more than any set of tuning values.
constexpr std::size_t kMaxValuesFileBytes = 16 << 20;

// With server k=2 and active k=1, reads give 1 after a successful fetch and 2 after the activation
// that follows it.
struct State {
  std::map<std::string, std::string> server;
  std::map<std::string, std::string> fetched;
  bool hasFetched = false;  // fetched since the last activation
  std::map<std::string, std::string> active;
  std::map<std::string, std::string> defaults;
  std::map<std::string, std::string> readFailures;  // key or "*" -> message
  SimulatedRemoteConfig::ConfigInfo info;
  double fetchLatency = SimulatedRemoteConfig::kDefaultFetchLatency;
  int fetchStatus = SimulatedRemoteConfig::Success;
  int failureReason = SimulatedRemoteConfig::Error;
  int fetches = 0;
  int activations = 0;
  // -1 until the first fetch.
  double lastCacheExpiration = -1;
  SimulatedRemoteConfig::Fetcher fetcher;
  std::string fetcherSource;
};

// Worker threads (fetch completion, activation) and the main thread meet here.
std::mutex g_mutex;
State g_state;

}  // namespace

engine::Event<const std::string&, const std::string&> SimulatedRemoteConfig::onGetValue;

ENGINE_STATIC_RESET(SimulatedRemoteConfig) {
  std::lock_guard lock(g_mutex);
  g_state = State{};
  SimulatedRemoteConfig::onGetValue.clear();
}

SimulatedRemoteConfig& SimulatedRemoteConfig::instance() {
  static SimulatedRemoteConfig sdk;
  return sdk;
}

void SimulatedRemoteConfig::setValue(const std::string& key, const std::string& text) {
  std::lock_guard lock(g_mutex);
  g_state.server[key] = text;
}

void SimulatedRemoteConfig::removeValue(const std::string& key) {
  std::lock_guard lock(g_mutex);
  g_state.server.erase(key);
}

void SimulatedRemoteConfig::applyOption(std::string_view option) {
  const auto eq = option.find('=');
  // An empty name is refused, an empty value is not. The first '=' splits, so "a=b=c" sets a to
  // "b=c".
  if (eq == std::string_view::npos || eq == 0)
    throw RemoteValuesError("--remote expects KEY=VALUE, got '" + std::string(option) + "'");
  setValue(std::string(option.substr(0, eq)), std::string(option.substr(eq + 1)));
}

void SimulatedRemoteConfig::loadValuesFile(const std::string& path) {
  std::string text;
  // Read errors are rethrown as RemoteValuesError, so callers handle one type for unreadable and
  // malformed files alike.
  try {
    text = engine::readFileBounded(path, kMaxValuesFileBytes);
  } catch (const engine::FileReadError& ex) {
    throw RemoteValuesError(std::string("remote values file ") + ex.what());
  }
  loadValuesText(text, path);
}

void SimulatedRemoteConfig::loadValuesText(std::string_view json, const std::string& sourceName) {
  // Parsed before the lock and before any change, so a throw leaves the server map as it was. The
  // result is merged in: {a:1, b:2} loaded with {b:3} gives {a:1, b:3}.
  std::map<std::string, std::string> values = parseRemoteValues(json, sourceName);
  std::lock_guard lock(g_mutex);
  for (auto& [k, v] : values) g_state.server[k] = std::move(v);
}

// Returns a copy, which the caller can walk without the lock.
std::map<std::string, std::string> SimulatedRemoteConfig::serverValues() {
  std::lock_guard lock(g_mutex);
  return g_state.server;
}

// Lasts until the next successful activation, which replaces the whole active map.
void SimulatedRemoteConfig::setActiveValue(const std::string& key, const std::string& text) {
  std::lock_guard lock(g_mutex);
  g_state.active[key] = text;
}

void SimulatedRemoteConfig::setFetchLatency(double seconds) {
  std::lock_guard lock(g_mutex);
  g_state.fetchLatency = seconds;
}

void SimulatedRemoteConfig::setFetchStatus(int status) {
  std::lock_guard lock(g_mutex);
  g_state.fetchStatus = status;
}

void SimulatedRemoteConfig::setFetchFailureReason(int reason) {
  std::lock_guard lock(g_mutex);
  g_state.failureReason = reason;
}

void SimulatedRemoteConfig::setReadFailure(const std::string& key, const std::string& message) {
  std::lock_guard lock(g_mutex);
  g_state.readFailures[key] = message;
}

void SimulatedRemoteConfig::clearReadFailures() {
  std::lock_guard lock(g_mutex);
  g_state.readFailures.clear();
}

void SimulatedRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  std::lock_guard lock(g_mutex);
  // Replaces the earlier defaults as a whole; keys missing from the new map lose theirs.
  g_state.defaults = defaults;
}

namespace {

// A real server's answer (main thread): its values become the fetched set, or the fetch
// failed; the continuation runs at the next release, as a simulated fetch's does.
void completeRealFetch(const std::optional<std::string>& text, const std::string& source,
                       std::function<void()> continuation) {
  bool ok = false;
  if (text) {
    try {
      // Must run before the lock below is taken, because loadValuesText locks the same mutex.
      SimulatedRemoteConfig::loadValuesText(*text, source);
      ok = true;
    } catch (const RemoteValuesError& e) {
      engine::Debug::LogWarning(std::string("remote values not used: ") + e.what());
    }
  }
  {
    std::lock_guard lock(g_mutex);
    State& s = g_state;
    s.info.lastFetchStatus = ok ? SimulatedRemoteConfig::Success : SimulatedRemoteConfig::Failure;
    if (ok) {
      // The whole server map is taken, so values from setValue that the answer did not name are
      // fetched too.
      s.fetched = s.server;
      s.hasFetched = true;
    } else {
      s.info.lastFetchFailureReason = SimulatedRemoteConfig::Error;
    }
  }
  SimulatedSdkTasks::runAfter(0, std::move(continuation));
}

}  // namespace

void SimulatedRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void()> continuation) {
  double latency;
  Fetcher fetcher;
  std::string source;
  {
    // Copies what is needed and unlocks before the fetcher is called: it may answer at once, and
    // completeRealFetch takes this mutex. A fetch under way keeps its copy if setFetcher is called
    // later.
    std::lock_guard lock(g_mutex);
    ++g_state.fetches;
    g_state.lastCacheExpiration = cacheExpirationSeconds;
    latency = g_state.fetchLatency;
    fetcher = g_state.fetcher;
    source = g_state.fetcherSource;
  }
  if (fetcher) {
    // The continuation is moved out on the first answer, hence the mutable lambda and the rule of
    // one answer per fetch.
    fetcher([source, continuation = std::move(continuation)](std::optional<std::string> text) mutable {
      completeRealFetch(text, source, std::move(continuation));
    });
    return;
  }
  // The server answers when the step completes, with what it holds then. The game only
  // fetches with an expiry of 0, so no cache is simulated.
  SimulatedSdkTasks::runAfter(latency, [continuation = std::move(continuation)] {
    {
      std::lock_guard lock(g_mutex);
      State& s = g_state;
      // Status and reason are read at completion, unlike the latency: a setFetchStatus made during
      // the wait still decides this fetch.
      s.info.lastFetchStatus = s.fetchStatus;
      // A status other than Success or Failure, such as pending, is just reported: the fetched set
      // and the last failure reason stay.
      if (s.fetchStatus == Success) {
        s.fetched = s.server;
        s.hasFetched = true;
      } else if (s.fetchStatus == Failure) {
        s.info.lastFetchFailureReason = s.failureReason;
      }
    }
    // Runs with the lock released, since it may call Info or ActivateFetched, which take it.
    if (continuation) continuation();
  });
}

void SimulatedRemoteConfig::setFetcher(Fetcher fetcher, std::string sourceName) {
  std::lock_guard lock(g_mutex);
  g_state.fetcher = std::move(fetcher);
  g_state.fetcherSource = std::move(sourceName);
}

SimulatedRemoteConfig::ConfigInfo SimulatedRemoteConfig::Info() {
  std::lock_guard lock(g_mutex);
  return g_state.info;
}

bool SimulatedRemoteConfig::ActivateFetched() {
  std::lock_guard lock(g_mutex);
  if (!g_state.hasFetched) return false;
  // A replacement, not a merge: a key active before but absent from the fetched set falls back to
  // its default.
  g_state.active = g_state.fetched;
  // A second activation without a new fetch returns false and keeps the active values.
  g_state.hasFetched = false;
  ++g_state.activations;
  return true;
}

std::string SimulatedRemoteConfig::GetValue(const std::string& key) {
  std::string value;
  {
    std::lock_guard lock(g_mutex);
    const State& s = g_state;
    // A failure set for the key itself goes before "*", so its own message is the one thrown.
    auto fail = s.readFailures.find(key);
    if (fail == s.readFailures.end()) fail = s.readFailures.find("*");
    if (fail != s.readFailures.end()) throw SimulatedSdkError(fail->second);
    // Presence decides, not content: a key held active with an empty text gives that text, not its
    // default. A key in neither map gives an empty string.
    if (auto it = s.active.find(key); it != s.active.end()) value = it->second;
    else if (auto d = s.defaults.find(key); d != s.defaults.end()) value = d->second;
  }
  // Raised outside the lock so that a listener may read values itself. Reads that throw never get
  // here.
  onGetValue.invoke(key, value);
  return value;
}

int SimulatedRemoteConfig::fetchCount() {
  std::lock_guard lock(g_mutex);
  return g_state.fetches;
}

int SimulatedRemoteConfig::activationCount() {
  std::lock_guard lock(g_mutex);
  return g_state.activations;
}

double SimulatedRemoteConfig::lastCacheExpiration() {
  std::lock_guard lock(g_mutex);
  return g_state.lastCacheExpiration;
}

}  // namespace letterloft
