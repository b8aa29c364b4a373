#pragma once
// Haptic feedback through the Android vibration plug-in "com.wexa.tremora.VibrationManager"
// (reached through the Java bridge). Requests are not played at once: the first opens a
// short queue window, later ones merge into it (each adding its AdditionRate share,
// capped at 80 ms per segment and amplitude 255), and when the previous vibration has
// finished, plus 50 ms, the merged waveform plays once. A burst of balloon pops thus
// becomes one longer, stronger buzz. ForceVibrate bypasses the queue.
//
// Main thread only; the state is static and unlocked. Times are real seconds since
// start-up (Time::realtimeSinceStartup).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "engine/platform/java_bridge.h"
#include "kit/vibration_type.h"

namespace kit {

class VibrationManager {
 public:
  // Seconds added after the previous vibration before a queued one plays.
  static constexpr float kQueueGap = 0.05f;

  // Binds the plug-in to the application context ("InitWithAmplitude" on API level 26 or
  // newer, else "Init") and records `host` as the routine host. Does nothing once
  // initialised, except that a host that has been destroyed is replaced by `host`. Java
  // errors reach the caller, and the manager stays uninitialised.
  static void Init(engine::Component& host);
  // Queued and merged; nothing unless initialised on a device that controls amplitude.
  static void Vibrate(const VibrationType& type);
  // Plays at once (without amplitudes on an older device); nothing unless initialised.
  static void ForceVibrate(const VibrationType& type);
  // Stops the plug-in; a later Init initialises again.
  static void Deactivate();

  [[nodiscard]] static bool HapticAvailable() { return _HapticAvailable; }
  [[nodiscard]] static bool IsInitialized() { return _IsInitialized; }

  static const engine::JavaClass VibrationManagerClass;
  // When the last vibration was sent, and its length (seconds).
  static float LastVibrationStartTime;
  static float LastVibrationDuration;
  // Hosts the queue routine.
  static engine::Ref<engine::Component> RoutineExecutor;
  // The open window's routine; empty when no window is open.
  static engine::RoutineHandle LateVibrationRoutine;
  // The merge buffer: two zeros and TotalDuration 0 between windows.
  static VibrationType QueuedVibration;

  // Every waveform sent to the plug-in: timings (ms) and amplitudes (empty when the
  // device has no amplitude control). For the trace.
  static engine::Event<const std::vector<std::int64_t>&, const std::vector<std::int32_t>&> onVibrate;

  // Back to the state of a fresh process (run with every new Engine).
  static void resetState();

 private:
  static void AndroidVibrate(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                             float duration, float additionRate);
  static void AndroidForceVibrate(const std::vector<std::int64_t>& pattern,
                                  const std::vector<std::int32_t>& amplitudes, float duration);
  static void AddToQueue(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes,
                         float duration, float rate);
  static engine::Routine QueuedVibrationRoutine();
  static void resetQueue();
  static void sendToPlugin(const std::vector<std::int64_t>& pattern, const std::vector<std::int32_t>& amplitudes);

  static bool _HapticAvailable;
  static bool _IsInitialized;
  // Whether the open window's routine ran to its end (false while it waits).
  static bool _windowOpen;
};

}  // namespace kit
