/*
 * Runs colour transitions and canvas fades as routines on a ColorManager component, and turns
 * hexadecimal codes into colours. startLerp and fadeCanvas only build a routine and pass it to
 * startRoutine; from then on each resumed step writes straight to the targets. Both routines add
 * up the frame time in a local clock and finish with a write of the exact goal value. The colour
 * functions are static and need no manager: the parsed codes sit in a shared cache, while instance
 * follows awake and onDestroy.
 */
#include "kit/color_manager.h"

#include <utility>

#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "kit/argument_error.h"

namespace kit {

ColorManager* ColorManager::instance = nullptr;
std::unique_ptr<std::unordered_map<std::string, engine::Color>> ColorManager::colorCache;

// A friend of the class, so that the reset hook can reach the private colorCache.
struct ColorManagerStatics {
  static void reset() {
    ColorManager::instance = nullptr;
    ColorManager::colorCache.reset();
  }
};

ENGINE_STATIC_RESET(KitColorManager) { ColorManagerStatics::reset(); }

namespace {

using engine::Routine;

// The share of the animation that is done. A zero or negative duration counts as finished, which
// also avoids 0 / 0 on the first step.
float fraction(float t, float animTime) { return animTime > 0 ? t / animTime : 1.0f; }

void paint(const engine::Ref<engine::Image>& img, const engine::Ref<engine::Text>& txt,
           engine::Color c) {
  if (engine::Image* i = img.get()) i->color = c;
  if (engine::Text* t = txt.get()) t->color = c;
}

// Arguments by value: the routine copies the record when it starts.
Routine lerpColor(engine::Ref<engine::Image> img, engine::Ref<engine::Text> txt,
                  engine::Color start, engine::Color end, float animTime, float delay,
                  NoParameterDelegate callBack) {
  co_await engine::WaitForSeconds{delay};
  paint(img, txt, start);
  float t = 0;
  // With animTime 0.4 and frames of 0.25 s the loop paints the fractions 0 and 0.625 and leaves at
  // t = 0.5; the paint after it supplies the exact end colour.
  while (t <= animTime) {
    paint(img, txt, engine::Color::lerp(start, end, fraction(t, animTime)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  paint(img, txt, end);
  if (callBack) callBack();
}

Routine fadeCnvs(engine::Ref<engine::CanvasGroup> canvas, float target, float animTime,
                 float delay) {
  if (delay != 0) co_await engine::WaitForSeconds{delay};
  float t = 0;
  // The 0 for a dead canvas is never written, because both writes below test the reference again.
  const float s = canvas ? canvas->alpha : 0.0f;
  while (t <= animTime) {
    if (engine::CanvasGroup* c = canvas.get()) c->alpha = s + fraction(t, animTime) * (target - s);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (engine::CanvasGroup* c = canvas.get()) c->alpha = target;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hexadecimal digits at `at`, or -1.
int hexByte(const std::string& s, std::size_t at) {
  const int hi = hexDigit(s[at]), lo = hexDigit(s[at + 1]);
  // "80" gives 8 * 16 + 0 = 128; one bad digit spoils the pair.
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

engine::Color parseHex(const std::string& hex) {
  const bool withAlpha = hex.size() >= 8;
  // The length check must come before hexByte, which indexes two characters without testing
  // bounds.
  if (hex.size() < 6 || hex.size() == 7) {
    throw ArgumentError("Invalid colour code \"" + hex +
                        "\": expected RRGGBB or RRGGBBAA in hexadecimal");
  }
  const int r = hexByte(hex, 0), g = hexByte(hex, 2), b = hexByte(hex, 4);
  const int a = withAlpha ? hexByte(hex, 6) : 255;
  if (r < 0 || g < 0 || b < 0 || a < 0) {
    throw ArgumentError("Invalid colour code \"" + hex + "\": not a hexadecimal number");
  }
  return ColorManager::Color(r, g, b, a);
}

}  // namespace

void ColorManager::awake() {
  instance = this;
  colorCache = std::make_unique<std::unordered_map<std::string, engine::Color>>();
}

void ColorManager::onDestroy() {
  // A manager that woke later may have taken over instance, and destroying the older one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

engine::RoutineHandle ColorManager::startLerp(engine::Ref<engine::Image> img,
                                              engine::Ref<engine::Text> txt, engine::Color start,
                                              engine::Color end, float animTime, float delay,
                                              NoParameterDelegate callBack) {
  return startRoutine(
      lerpColor(std::move(img), std::move(txt), start, end, animTime, delay, std::move(callBack)));
}

engine::RoutineHandle ColorManager::fadeCanvas(engine::Ref<engine::CanvasGroup> canvas,
                                               float target, float animTime, float delay) {
  return startRoutine(fadeCnvs(std::move(canvas), target, animTime, delay));
}

engine::Color ColorManager::Color(const std::string& hex) {
  if (!colorCache) colorCache = std::make_unique<std::unordered_map<std::string, engine::Color>>();
  if (auto it = colorCache->find(hex); it != colorCache->end()) return it->second;
  const engine::Color c = parseHex(hex);
  colorCache->emplace(hex, c);
  return c;
}

engine::Color ColorManager::Color(int R, int G, int B, int A) {
  return {static_cast<float>(R) / 255.0f, static_cast<float>(G) / 255.0f,
          static_cast<float>(B) / 255.0f, static_cast<float>(A) / 255.0f};
}

engine::Color ColorManager::Color(int R, int G, int B) { return Color(R, G, B, 255); }

engine::Color ColorManager::RandomColor() {
  // Separate statements fix the order of the draws; C++ leaves the evaluation order of function
  // arguments unspecified.
  const int r = engine::Random::Range(0, 255);
  const int g = engine::Random::Range(0, 255);
  const int b = engine::Random::Range(0, 255);
  return Color(r, g, b, 255);
}

}  // namespace kit
