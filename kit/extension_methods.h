#pragma once
// Helpers for the whole code base: conversions with error messages, range and power
// arithmetic, colour-as-vector helpers, single-axis transform setters, object size, layer
// and component switches, and five ready-made timed routines. Conversions use the
// invariant ("C") culture. Failed conversions throw ArgumentError.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"
#include "kit/no_param.h"

namespace kit {

class ExtensionMethods {
 public:
  // Conversions and arithmetic.
  // 1 when power <= 0; otherwise input multiplied by itself, wrapping around in 32 bits.
  [[nodiscard]] static int ToPowerOf(int input, int power);
  // min <= value <= max, each end also when approximately equal (engine::approximately).
  [[nodiscard]] static bool IsBetween(float value, float min, float max);
  // Trimmed, split at every separator, each part trimmed; empty parts remain.
  [[nodiscard]] static std::vector<std::string> TrimSplit(const std::string& s, char separator);
  // UTF-8 text with its first character upper-cased (invariant culture).
  [[nodiscard]] static std::string UppercaseFirstLetter(const std::string& s);
  // The Unicode numeric value of c, truncated ('7' -> 7, '½' -> 0).
  [[nodiscard]] static int ToInt(char32_t c, const std::string& crashInfo);
  // A 32-bit integer with optional sign and surrounding white space.
  [[nodiscard]] static int ToInt(const std::string& s, const std::string& crashInfo);
  // 0 for an empty string; otherwise a float ("1,234.5e-1", "-Infinity", "NaN" allowed).
  [[nodiscard]] static float ToFloat(const std::string& s, const std::string& crashInfo);
  // An HTML colour string ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", "red", ...); when
  // that fails, the same with '#' put in front.
  [[nodiscard]] static engine::Color ToColor(const std::string& s);
  [[nodiscard]] static engine::Color WithAlpha(engine::Color color, float alpha);
  [[nodiscard]] static engine::Vec3 ToVector3(engine::Color color) {
    return {color.r, color.g, color.b};
  }
  // Euclidean distance between the (r, g, b) triples.
  [[nodiscard]] static float DistanceTo(engine::Color color, engine::Color otherColor);

  // One component of the local scale, world position or local position.
  static void SetLocalScaleX(engine::Transform& t, float v);
  static void SetLocalScaleY(engine::Transform& t, float v);
  static void SetLocalScaleZ(engine::Transform& t, float v);
  static void SetPositionX(engine::Transform& t, float v);
  static void SetPositionY(engine::Transform& t, float v);
  static void SetPositionZ(engine::Transform& t, float v);
  static void SetLocalPositionX(engine::Transform& t, float v);
  static void SetLocalPositionY(engine::Transform& t, float v);
  static void SetLocalPositionZ(engine::Transform& t, float v);
  static void AddPositionX(engine::Transform& t, float v);
  static void AddPositionY(engine::Transform& t, float v);
  static void AddPositionZ(engine::Transform& t, float v);

  // World size: a sprite's, else a glyph's, else a 2D collider's world bounds (z = 0);
  // otherwise the image of (1, 1, 1) minus that of (0, 0, 0) under the object's transform.
  [[nodiscard]] static engine::Vec3 Size(const engine::GameObject& go);
  [[nodiscard]] static engine::Vec3 Size(const engine::Component& component) {
    return Size(component.gameObject());
  }
  // Sets the layer named `layer` (see LayerNames); ArgumentError for an unknown name.
  static void SetLayer(engine::GameObject& go, const std::string& layer);

  template <class T>
  static void EnableComponents(engine::GameObject& go) {
    setComponentsEnabled<T>(go, true);
  }
  template <class T>
  static void EnableComponents(engine::Component& comp) {
    setComponentsEnabled<T>(comp.gameObject(), true);
  }
  template <class T>
  static void DisableComponents(engine::GameObject& go) {
    setComponentsEnabled<T>(go, false);
  }
  template <class T>
  static void DisableComponents(engine::Component& comp) {
    setComponentsEnabled<T>(comp.gameObject(), false);
  }
  // comp = the object's component of type T, or null; returns whether there is one.
  template <class T>
  static bool HasComponent(const engine::GameObject& go, T*& comp) {
    comp = go.getComponent<T>();
    return comp != nullptr;
  }
  template <class T>
  static bool HasComponent(const engine::Component& component, T*& comp) {
    return HasComponent<T>(component.gameObject(), comp);
  }

  // Timed routines; the caller starts each on a host of its choice.
  // Real time: after `time` seconds shows (isActive) or hides the object.
  [[nodiscard]] static engine::Routine SetActiveWithTimer(engine::Ref<engine::GameObject> go,
                                                          bool isActive, float time);
  // Scaled time: after `time` seconds calls `action`.
  [[nodiscard]] static engine::Routine executeWithTimer(NoParam action, float time);
  // Scaled time: writes countdownValue (formatted with the numeric `format`, see
  // FormatInteger) into `text`, once a second down to 0, then calls onComplete.
  [[nodiscard]] static engine::Routine countdownTime(engine::Ref<engine::Text> text,
                                                     std::string format, int countdownValue,
                                                     NoParam onComplete);
  // Scaled time, stepping at the end of each frame: the fill amount to targetFill
  // (clamped to [0, 1]) over `time` seconds.
  [[nodiscard]] static engine::Routine fillRateRoutine(engine::Ref<engine::Image> image,
                                                       float targetFill, float time);
  // The same for a colour, then onComplete.
  [[nodiscard]] static engine::Routine colorOverTimeRoutine(engine::Ref<engine::Image> target,
                                                            engine::Color targetColor, float time,
                                                            NoParam onComplete);
  [[nodiscard]] static engine::Routine colorOverTimeRoutine(
      engine::Ref<engine::SpriteRenderer> target, engine::Color targetColor, float time,
      NoParam onComplete);
  [[nodiscard]] static engine::Routine colorOverTimeRoutine(engine::Ref<engine::Text> target,
                                                            engine::Color targetColor, float time,
                                                            NoParam onComplete);

 private:
  template <class T>
  static void setComponentsEnabled(engine::GameObject& go, bool enabled) {
    static_assert(std::is_base_of_v<engine::Component, T>, "only components can be enabled");
    for (T* c : go.getComponents<T>()) c->setEnabled(enabled);
  }
};

}  // namespace kit
