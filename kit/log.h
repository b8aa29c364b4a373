#pragma once
// A small logging facade over the engine's log: a development line with a colour tag and
// a millisecond stamp, and two platform pass-throughs.
//
//   kit::Log::EditorLog("spawned");  // "<color=#9999FF>.042: spawned</color>"
#include <chrono>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace kit {

class Log {
 public:
  // No output uses the first four.
  static engine::Color levelGeneratorLogColor;
  static engine::Color gameManagerLogColor;
  static engine::Color uiManagerLogColor;
  static engine::Color otherClassLogColor;
  static engine::Color debugLogColor;

  // One line: debugLogColor as a colour tag around ".fff: " (milliseconds of the local
  // time) and the message's string form.
  template <class T>
  static void EditorLog(const T& message) {
    engine::Debug::Log(EditorLine(toText(message), std::chrono::system_clock::now()));
  }
  template <class T>
  static void AndroidLog(const T& message) {
    engine::Debug::Log(toText(message));
  }
  template <class T>
  static void IOSLog(const T& message) {
    engine::Debug::Log(toText(message));
  }
  // Finds the calling function and its class, and logs nothing. (The builtin rather than
  // std::source_location, which clang 14 lacks with libstdc++ 12.)
  static void MethodLog(const char* caller = __builtin_FUNCTION());

  // The line EditorLog writes for `text` at time `when`.
  [[nodiscard]] static std::string EditorLine(const std::string& text,
                                              std::chrono::system_clock::time_point when);
  // ".fff": a point and the three digits of the milliseconds of `when`.
  [[nodiscard]] static std::string Stamp(std::chrono::system_clock::time_point when);

 private:
  template <class T>
  static std::string toText(const T& message) {
    if constexpr (std::is_same_v<T, bool>) {
      return message ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(message));
    } else {
      std::ostringstream out;
      out << message;
      return out.str();
    }
  }
};

}  // namespace kit
