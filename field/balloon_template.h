#pragma once
// The balloon template: builds one balloon hierarchy with its components wired.
//
//   Balloon "Balloon" (layer Layers::Balloon; Rigidbody2D, solid CircleCollider2D that
//   presses hit, trigger CircleCollider2D for the red line, Balloon, BalloonButton)
//     Back      SpriteRenderer circle, the balloon colour
//     Front     SpriteRenderer circle, drawn at alpha 0.2 over the back
//     Light1    SpriteRenderer, highlight
//     Light2    SpriteRenderer, highlight
//     String    LineRenderer hanging below the body
//     Letter    Letter, local scale (-1, 1, 1)
//       Mesh    GlyphRenderer, local scale (-1, 1, 1) so the glyph reads upright
//     Burst     inactive; BalloonBurst (the burst effect shown at the pop)
//
// Values are in the balloon's local units (the spawner scales the root by BalloonScale).
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace letterloft {

struct BalloonTemplateDef {
  float bodyRadius = 0.6f;
  // The front layer sits a little inside the back one, leaving a coloured rim.
  float frontRadius = 0.56f;
  engine::Vec2 light1Offset{-0.26f, 0.26f};
  engine::Vec2 light1Size{0.16f, 0.24f};
  engine::Vec2 light2Offset{-0.12f, 0.4f};
  engine::Vec2 light2Size{0.07f, 0.07f};
  // Highlights are white, softened so they do not read as holes in the body.
  engine::Color lightColor{1, 1, 1, 0.55f};
  // String: from the bottom of the body down this far, with a slight kink.
  float stringLength = 0.9f;
  float stringWidth = 0.025f;
  // Glyph height; fills most of the body without touching its rim.
  float glyphHeight = 0.72f;
  // Glyph in front of the body (towards the camera, -z).
  float glyphDepth = -0.1f;
  // Solid volume a hair smaller than the drawn body, so piled balloons seem to touch.
  float colliderRadius = 0.58f;
  // The red-line trigger matches the solid volume.
  float triggerRadius = 0.58f;
  // Rise: negative gravity scale (world gravity -9.81) with drag caps the climb at about
  // 9.81 x 0.35 / 1.2 = 2.9 units per second.
  float gravityScale = -0.35f;
  float drag = 1.2f;
  float angularDrag = 2.0f;
  float mass = 1.0f;
  // Low friction and no bounce: balloons slide along each other into a pile.
  float friction = 0.1f;
  float bounciness = 0.0f;
  // Burst effect: ring size and time (seconds of real time) before it removes itself.
  float burstRadius = 0.9f;
  float burstTime = 0.3f;
};

// Makes a fresh balloon at the scene root (engine::instantiate then parents it).
engine::GameObject& buildBalloon(const BalloonTemplateDef& def);
// The template the spawner instantiates.
[[nodiscard]] engine::Template makeBalloonTemplate(BalloonTemplateDef def = {});

}  // namespace letterloft
