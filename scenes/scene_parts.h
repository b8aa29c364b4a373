#pragma once
// Small builders the scenes share: the camera, the canvas and interface elements with
// their authored values. Each returns the object or component it made, wired and not yet
// awake (scene builders run with waking deferred).
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace kit {
class ScaleButton;
}

namespace letterloft {

namespace scene {

// Portrait view 20 world units tall, centred on the origin: every scene's camera.
inline constexpr float kHalfViewHeight = 10.0f;
// The canvas's reference resolution: the 9:16 picture in canvas units. One world unit is
// 1920 / 20 = 96 canvas units.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;
inline constexpr float kCanvasUnitsPerWorldUnit = kCanvasHeight / (2 * kHalfViewHeight);

extern const engine::Color kSky;
extern const engine::Color kInk;
// The bars' dark blue, the go-ahead green (play, next level, restart) and the warm orange.
extern const engine::Color kBand;
extern const engine::Color kGreen;
extern const engine::Color kOrange;

void buildCamera();
engine::GameObject& buildCanvas();

// An element anchored at one point of its parent (0..1 each), placed at `pos` from it,
// `size` canvas units.
engine::GameObject& element(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size);
// An element that covers its parent.
engine::GameObject& stretch(const std::string& name, engine::Transform& parent);
engine::Text& label(engine::GameObject& on, const std::string& text, float fontSize,
                    engine::Color color);
engine::Image& panel(engine::GameObject& on, engine::Color color, float cornerRadius = 0);
// The balloon picture (body and knot tinted `color`, the gloss over it) filling `on`'s
// rectangle, which should be about 100 x 124 in shape: the field's balloons in the
// interface. Decoration: presses pass through.
engine::Image& balloonArt(engine::GameObject& on, engine::Color color);
// Every button's press sound (a short click), run before its handler.
void clickSound();
// A rounded button that shrinks while pressed, with its label; `onClick` runs on release.
// `guardSeconds` > 0 deafens it that long after each press (against double taps).
kit::ScaleButton& button(const std::string& name, engine::Transform& parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, const std::string& text,
                         engine::Color color, std::function<void()> onClick, float guardSeconds);

}  // namespace scene

}  // namespace letterloft
