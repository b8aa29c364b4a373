#pragma once
// The letter glyph in front of a balloon body: keeps the character it stands for and
// animates it (a slow random wobble in the field, one fast spin when the balloon turns
// into a score balloon, a settle to upright when it is popped).
//
// The component sits on the glyph object, whose local scale is (-1, 1, 1) (the balloon and
// the spin set it); the GlyphRenderer is on a child mirrored again on x, so the glyph
// reads the right way round. When a letter balloon is popped, the word bar takes this
// object, child included, into its tile.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/loop/routine.h"
#include "language/language_controller.h"

namespace engine {
class GlyphRenderer;
}

namespace letterloft {

struct Material;

class Letter final : public engine::Component {
 public:
  // The character the glyph stands for (kept when the glyph shows a digit).
  char32_t letter = 0;
  // The glyph's own transform (this object's).
  engine::Transform* _transform = nullptr;
  // Draws the glyph: its `glyph` is the mesh, its colour the material. Template-wired.
  engine::GlyphRenderer* meshRenderer = nullptr;

  // Two ends of the current wobble segment (local rotations), its length (seconds of
  // game time) and the time spent in it.
  engine::Quat startRotation, targetRotation;
  float motionTime = 0;
  float timePassed = 0;
  engine::RoutineHandle _rotating;

  void setMesh(const GlyphModel& mesh);
  void setMaterial(const Material& material);
  [[nodiscard]] char32_t mesh() const;

  // A new wobble segment from the current local rotation.
  void RandomizeRotation();
  // Ends the wobble and settles the glyph upright over 0.5 s (a pop).
  void stopRotation();
  // Ends the wobble, spins once in 1 s, then wobbles again (the balloon became a score
  // balloon).
  void fullRotate();

  // Normalised linear interpolation along the shorter arc (inline: the wobble's pass
  // runs it for every glyph every frame).
  [[nodiscard]] static engine::Quat nlerp(engine::Quat a, engine::Quat b, float t) {
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return engine::Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                        a.w + (b.w - a.w) * t}
        .normalized();
  }

 protected:
  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class LetterWobble;
  // The wobble's pass (LetterWobble) moves the glyph along its segment every frame from
  // `_wobbleFrom` on and raises `_segmentEnded` at the end, which the wobble routine takes.
  long long _wobbleFrom = 0;
  bool _segmentEnded = false;
  // The pass's last move (frame, and what it changed), for taking it back.
  long long _movedIn = -1;
  float _timeBeforeMove = 0;
  engine::Quat _rotationBeforeMove;
  void endWobble();

  engine::Routine rotate();
  engine::Routine resetRotation();
  engine::Routine rotateFull();
};

}  // namespace letterloft
