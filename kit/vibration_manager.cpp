/*
 * Gathers vibration requests into one waveform and hands it to the Java side from a timed routine.
 * Init must come first, as requests before it are dropped. A request goes from Vibrate through
 * AndroidVibrate, which starts the routine if none is pending, to AddToQueue, which merges it into
 * QueuedVibration; the routine later sends that buffer through sendToPlugin and empties it. Queued
 * and forced sends both record their start and length, from which the next routine works out its
 * wait.
 */
#include "kit/vibration_manager.h"

#include <algorithm>

#include "engine/core/static_reset.h"
#include "engine/loop/time.h"

namespace kit {

namespace {

constexpr std::int64_t kSegmentCap = 80;     // ms, Vibrations::HeavyDuration
constexpr std::int32_t kAmplitudeCap = 255;  // Vibrations::HeavyAmplitude
// The plug-in's "no repeat".
constexpr int kNoRepeat = -1;
// Android 8.0 (API level 26) brought amplitude control.
constexpr int kLastLevelWithoutAmplitude = 25;

// One pause and one vibration of zero length, so a plain two-segment request merges by adding onto
// zeros.
VibrationType emptyQueue() { return VibrationType{{0, 0}, {0, 0}, 1.0f}; }

float now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

}  // namespace

bool VibrationManager::_HapticAvailable = false;
bool VibrationManager::_IsInitialized = false;
// True from the moment AndroidVibrate opens a window until resetQueue; true with an empty routine
// handle means the routine ended without sending.
bool VibrationManager::_windowOpen = false;
const engine::JavaClass VibrationManager::VibrationManagerClass{"com.wexa.tremora.VibrationManager"};
float VibrationManager::LastVibrationStartTime = 0;
float VibrationManager::LastVibrationDuration = 0;
engine::Ref<engine::Component> VibrationManager::RoutineExecutor;
engine::RoutineHandle VibrationManager::LateVibrationRoutine;
VibrationType VibrationManager::QueuedVibration = emptyQueue();
engine::Event<const std::vector<std::int64_t>&, const std::vector<std::int32_t>&> VibrationManager::onVibrate;

// A new Engine is a fresh start of the process: its clock begins at 0, the "class load".
ENGINE_STATIC_RESET(VibrationManager) { VibrationManager::resetState(); }

// Touches the C++ state alone: the plug-in is not called, and listeners of onVibrate are dropped
// too.
void VibrationManager::resetState() {
  _HapticAvailable = false;
  _IsInitialized = false;
  _windowOpen = false;
  LastVibrationStartTime = 0;
  LastVibrationDuration = 0;
  RoutineExecutor.reset();
  LateVibrationRoutine = {};
  QueuedVibration = emptyQueue();
  onVibrate.clear();
}

void VibrationManager::Init(engine::Component& host) {
  if (_IsInitialized) {
    // The first host went with its scene; the queue needs a live one.
    if (!RoutineExecutor) RoutineExecutor = engine::Ref<engine::Component>(host);
    return;
  }
  // The application context lives as long as the process, so the plug-in is not tied to one
  // activity.
  const engine::JavaObject context =
      engine::JavaBridge::currentActivity().call<engine::JavaObject>("getApplicationContext");
  const int sdkLevel = engine::JavaClass("android.os.Build$VERSION").getStatic<int>("SDK_INT");
  if (sdkLevel > kLastLevelWithoutAmplitude) {
    _HapticAvailable = true;
    VibrationManagerClass.callStatic("InitWithAmplitude", context);
  } else {
    VibrationManagerClass.callStatic("Init", context);
  }
  RoutineExecutor = engine::Ref<engine::Component>(host);
  // Set last, so an exception from a Java call above leaves the requests switched off.
  _IsInitialized = true;
}

void VibrationManager::Vibrate(const VibrationType& type) {
  if (_IsInitialized) AndroidVibrate(type.Pattern, type.Amplitude, type.TotalDuration, type.AdditionRate);
}

void VibrationManager::ForceVibrate(const VibrationType& type) {
  if (_IsInitialized) AndroidForceVibrate(type.Pattern, type.Amplitude, type.TotalDuration);
}

void VibrationManager::Deactivate() {
  if (!_IsInitialized) return;
  // Cleared before the Java call, so requests stay off even if "Stop" throws. The last start and
  // length are kept, and a window opened after a new Init still waits for them.
  _IsInitialized = false;
  // A window still open would buzz after the plug-in was stopped.
  LateVibrationRoutine.stop();
  resetQueue();
  VibrationManagerClass.callStatic("Stop");
}

void VibrationManager::AndroidVibrate(const std::vector<std::int64_t>& pattern,
                                      const std::vector<std::int32_t>& amplitudes, float duration,
                                      float additionRate) {
  if (!_HapticAvailable) return;
  if (!LateVibrationRoutine) {
    // A window whose host was destroyed before it played leaves its merge behind.
    if (_windowOpen) resetQueue();
    engine::Component* host = RoutineExecutor.get();
    // Without a live host the request is dropped, before the window is marked open.
    if (!host) return;
    _windowOpen = true;
    LateVibrationRoutine = host->startRoutine(QueuedVibrationRoutine());
    additionRate = 1;  // the request that opens a window counts in full
  }
  // The new routine reads the queue after a wait of at least kQueueGap, so the request that
  // started it is included.
  AddToQueue(pattern, amplitudes, duration, additionRate);
}

void VibrationManager::AddToQueue(const std::vector<std::int64_t>& pattern,
                                  const std::vector<std::int32_t>& amplitudes, float, float rate) {
  VibrationType& q = QueuedVibration;
  const std::size_t n = q.Pattern.size();
  // Surplus entries in the longer of the two vectors are ignored.
  const std::size_t m = std::min(pattern.size(), amplitudes.size());
  // The scaled share is cut to whole milliseconds before it is added: 20 ms at rate 0.06 adds 1,
  // and 40 ms at 0.1 adds 4, so a second MediumImpact lifts 40 to 44.
  auto mergeTime = [rate](std::int64_t a, std::int64_t b) {
    return std::min<std::int64_t>(a + static_cast<std::int64_t>(static_cast<float>(b) * rate), kSegmentCap);
  };
  auto mergeAmplitude = [rate](std::int32_t a, std::int32_t b) {
    return std::min<std::int32_t>(a + static_cast<std::int32_t>(static_cast<float>(b) * rate), kAmplitudeCap);
  };
  // Success at rate 1 on a queued {0, 40} with amplitudes {0, 120} gives {0, 60, 20, 80} and {0,
  // 160, 0, 255}.
  if (n < m) {
    // The longer request's tail is taken as it is: neither scaled nor capped.
    std::vector<std::int64_t> timing(pattern.begin(), pattern.begin() + static_cast<std::ptrdiff_t>(m));
    std::vector<std::int32_t> amplitude(amplitudes.begin(), amplitudes.begin() + static_cast<std::ptrdiff_t>(m));
    for (std::size_t i = 0; i < n; ++i) {
      timing[i] = mergeTime(q.Pattern[i], pattern[i]);
      amplitude[i] = mergeAmplitude(q.Amplitude[i], amplitudes[i]);
    }
    q.Pattern = std::move(timing);
    q.Amplitude = std::move(amplitude);
  } else {
    // Queue segments past the end of a shorter request stay as they are.
    for (std::size_t i = 0; i < m; ++i) {
      q.Pattern[i] = mergeTime(q.Pattern[i], pattern[i]);
      q.Amplitude[i] = mergeAmplitude(q.Amplitude[i], amplitudes[i]);
    }
  }
  // Summed afresh because caps and rates make the merged length differ from the sum of the
  // requests' durations.
  q.TotalDuration = VibrationType::SumSeconds(q.Pattern);
}

engine::Routine VibrationManager::QueuedVibrationRoutine() {
  const float opened = now();
  // The wait is fixed on opening. If the last vibration began at 10.00 s for 0.08 s and the window
  // opens at 10.03, 0.05 s remain and the wait is 0.10 s; if it is already over, max gives 0 and
  // the gap alone is left. A forced vibration in the meantime does not extend it.
  co_await engine::WaitForSecondsRealtime{std::max(LastVibrationStartTime + LastVibrationDuration - opened, 0.0f) +
                                          kQueueGap};
  sendToPlugin(QueuedVibration.Pattern, QueuedVibration.Amplitude);
  // When it was sent, so the next window waits for this one to finish.
  LastVibrationStartTime = now();
  LastVibrationDuration = QueuedVibration.TotalDuration;
  // Comes after the send and the duration have read the buffer. Emptying the handle next lets the
  // following request open a new window.
  resetQueue();
  LateVibrationRoutine = {};
}

void VibrationManager::AndroidForceVibrate(const std::vector<std::int64_t>& pattern,
                                           const std::vector<std::int32_t>& amplitudes, float duration) {
  // Recorded so that a window opened later waits for this vibration; one already open keeps its
  // merge and its time.
  LastVibrationStartTime = now();
  LastVibrationDuration = duration;
  sendToPlugin(pattern, _HapticAvailable ? amplitudes : std::vector<std::int32_t>{});
}

void VibrationManager::sendToPlugin(const std::vector<std::int64_t>& pattern,
                                    const std::vector<std::int32_t>& amplitudes) {
  // std::int64_t may be long rather than long long, a distinct type, so the elements are converted
  // for the bridge call.
  const std::vector<long long> timings(pattern.begin(), pattern.end());
  if (_HapticAvailable) {
    VibrationManagerClass.callStatic("Vibrate", timings, std::vector<int>(amplitudes.begin(), amplitudes.end()),
                                     kNoRepeat);
  } else {
    VibrationManagerClass.callStatic("Vibrate", timings, kNoRepeat);
  }
  // Runs after the Java call returns, so listeners hear nothing of a send that threw.
  onVibrate.invoke(pattern, amplitudes);
}

void VibrationManager::resetQueue() {
  QueuedVibration = emptyQueue();
  _windowOpen = false;
}

}  // namespace kit
