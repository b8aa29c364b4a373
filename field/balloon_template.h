#pragma once
// The balloon template: builds one balloon hierarchy with its components wired.
//
//   Balloon "Balloon" (layer Layers::Balloon; Rigidbody2D, solid CircleCollider2D that
//   presses hit, trigger CircleCollider2D for the red line, Balloon, BalloonButton)
//     Back      SpriteRenderer with the body picture, tinted by the balloon colour
//     Front     SpriteRenderer circle (alpha 0.2), not shown: the picture has the shading
//     Light1    SpriteRenderer, not shown: the body's picture has the gloss
//     Light2    SpriteRenderer, not shown: the gloss picture has the spot
//     Symbol    SpriteRenderer with the colour's mark (set by Balloon::SetColor)
//     String    LineRenderer hanging below the knot; StringSway
//     Letter    Letter, local scale (-1, 1, 1)
//       Mesh    GlyphRenderer, local scale (-1, 1, 1) so the glyph reads upright
//     Burst     inactive; BalloonBurst (the burst effect shown at the pop)
//
// Values are in the balloon's local units (the spawner scales the root by BalloonScale).
#include "engine/loop/engine.h"
#include "engine/core/math.h"

namespace letterloft {

struct BalloonTemplateDef {
  // Half the width of the body's oval (its height is 1.12 times its width). At the default
  // BalloonScale (0.77) the body is 1.35 world units across: 119 pixels where a world unit
  // is 88 pixels (a 1080 x 1920 phone at 420 dpi, under its banner band), 45 dp, the
  // narrowest of the screens the game is laid out for.
  float bodyRadius = 0.875f;
  // The drawn balloon (body, gloss, letter, string) sits this far below the solid volume's
  // centre: the oval is taller than the circle that collides, and a deep pile presses the
  // top row a little into the ceiling, so without it the top row's tops would hide under
  // the top bar.
  float artDrop = 0.12f;
  // The picture drawn over the body's box: the body and knot (tinted by the balloon colour)
  // with the untinted gloss laid over them.
  const char* bodyArt = "balloon|balloon-gloss";
  // String: from the knot down this far, swaying (StringSway).
  float stringLength = 1.1f;
  float stringWidth = 0.035f;
  float stringSway = 0.09f;
  // Glyph height: the height of the glyph's box, a line of the font (Andika: 1.61 em, its
  // capitals 0.725 em). 1.64 gives capitals 0.74 high, 42 % of the body's width.
  float glyphHeight = 1.64f;
  // The glyph's dark ring, as a share of its font size, and its colour: a white letter in
  // a dark ring reads on all four balloon colours and on the sky. Thin enough that the dot
  // of İ and the marks of Ö Ü Ç Ş Ğ keep a gap of their own from the letter.
  float glyphOutline = 0.045f;
  engine::Color glyphOutlineColor{0.06f, 0.05f, 0.1f, 1};
  // The colour's mark (ColorController::SymbolArt) under the letter, near the foot of the
  // oval: upright, clear of the letter's wobble. 0.4 across: 27 pixels on the phone.
  float symbolSize = 0.4f;
  float symbolY = -0.68f;
  // Glyph in front of the body (towards the camera, -z).
  float glyphDepth = -0.1f;
  // Solid volume a hair smaller than the drawn body's width, so piled balloons seem to
  // touch.
  float colliderRadius = 0.855f;
  // The red-line trigger matches the solid volume.
  float triggerRadius = 0.855f;
  // Rise: negative gravity scale (world gravity -9.81) with drag caps the climb at about
  // 9.81 x 0.35 / 1.2 = 2.9 units per second.
  float gravityScale = -0.35f;
  float drag = 1.2f;
  float angularDrag = 2.0f;
  float mass = 1.0f;
  // Low friction and no bounce: balloons slide along each other into a pile.
  float friction = 0.1f;
  float bounciness = 0.0f;
  // Burst effect: how far the pieces fly and for how long (seconds of real time) before it
  // removes itself.
  float burstRadius = 1.3f;
  float burstTime = 0.45f;
};

// Makes a fresh balloon at the scene root (engine::instantiate then parents it).
engine::GameObject& buildBalloon(const BalloonTemplateDef& def);
// The template the spawner instantiates.
[[nodiscard]] engine::Template makeBalloonTemplate(BalloonTemplateDef def = {});

}  // namespace letterloft
