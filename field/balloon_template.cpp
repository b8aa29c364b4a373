#include "field/balloon_template.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/renderers.h"
#include "field/balloon.h"
#include "field/balloon_burst.h"
#include "field/balloon_button.h"
#include "field/layers.h"
#include "field/letter.h"

namespace letterloft {

namespace {

// Scraps of the burst, spread evenly round the ring.
constexpr int kBurstScraps = 8;
constexpr float kScrapSize = 0.14f;

engine::SpriteRenderer& addCircle(engine::GameObject& parent, const char* name, engine::Vec2 offset,
                                  engine::Vec2 size, engine::Color color) {
  engine::GameObject& o = engine::createGameObject(name, &parent.transform());
  o.transform().setLocalPosition({offset.x, offset.y, 0});
  auto& s = o.addComponent<engine::SpriteRenderer>();
  s.shape = engine::ShapeKind::Circle;
  s.size = size;
  s.color = color;
  return s;
}

engine::LineRenderer& addString(engine::GameObject& root, const BalloonTemplateDef& def) {
  engine::GameObject& o = engine::createGameObject("String", &root.transform());
  auto& line = o.addComponent<engine::LineRenderer>();
  const float top = -def.bodyRadius;
  // A small knot, then a gentle S down to the end.
  line.points = {{0, top, 0},
                 {0.04f, top - def.stringLength * 0.35f, 0},
                 {-0.03f, top - def.stringLength * 0.7f, 0},
                 {0.02f, top - def.stringLength, 0}};
  line.width = def.stringWidth;
  return line;
}

Letter& addGlyph(engine::GameObject& root, const BalloonTemplateDef& def) {
  engine::GameObject& o = engine::createGameObject("Letter", &root.transform());
  o.transform().setLocalPosition({0, 0, def.glyphDepth});
  o.transform().setLocalScale({-1, 1, 1});
  engine::GameObject& mesh = engine::createGameObject("Mesh", &o.transform());
  // Undoes the glyph object's mirror, so the letter reads the right way round.
  mesh.transform().setLocalScale({-1, 1, 1});
  auto& glyph = mesh.addComponent<engine::GlyphRenderer>();
  glyph.height = def.glyphHeight;
  auto& letter = o.addComponent<Letter>();
  letter.meshRenderer = &glyph;
  return letter;
}

engine::GameObject& addBurst(engine::GameObject& root, const BalloonTemplateDef& def) {
  engine::GameObject& o = engine::createGameObject("Burst", &root.transform());
  for (int i = 0; i < kBurstScraps; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kBurstScraps;
    const engine::Vec2 dir{std::cos(a), std::sin(a)};
    addCircle(o, "Scrap", dir * (def.burstRadius * 0.35f), {kScrapSize, kScrapSize},
              engine::Color::white);
  }
  auto& burst = o.addComponent<BalloonBurst>();
  burst.radius = def.burstRadius;
  burst.time = def.burstTime;
  o.setActive(false);
  return o;
}

void addPhysics(engine::GameObject& root, Balloon& balloon, const BalloonTemplateDef& def) {
  auto& rb = root.addComponent<engine::Rigidbody2D>();
  rb.setGravityScale(def.gravityScale);
  rb.setDrag(def.drag);
  rb.setAngularDrag(def.angularDrag);
  rb.setMass(def.mass);
  // Upright balloons keep their glyphs readable in the pile.
  rb.setFreezeRotation(true);
  auto& body = root.addComponent<engine::CircleCollider2D>(def.colliderRadius);
  body.setFriction(def.friction);
  body.setBounciness(def.bounciness);
  // The detector sits on a child with its own layer; its reports reach the balloon through
  // the rigid body it belongs to.
  engine::GameObject& detector = engine::createGameObject("Trigger", &root.transform());
  detector.layer = Layers::BalloonTrigger;
  auto& trigger = detector.addComponent<engine::CircleCollider2D>(def.triggerRadius);
  trigger.setIsTrigger(true);
  balloon.rb = &rb;
  balloon.collider = &body;
  balloon.trigger = &trigger;
}

}  // namespace

engine::GameObject& buildBalloon(const BalloonTemplateDef& def) {
  engine::GameObject& root = engine::createGameObject("Balloon");
  root.layer = Layers::Balloon;
  const float d = 2 * def.bodyRadius;
  const float df = 2 * def.frontRadius;
  auto& back = addCircle(root, "Back", {}, {d, d}, engine::Color::white);
  auto& front = addCircle(root, "Front", {}, {df, df}, engine::Color::white);
  auto& light1 = addCircle(root, "Light1", def.light1Offset, def.light1Size, def.lightColor);
  auto& light2 = addCircle(root, "Light2", def.light2Offset, def.light2Size, def.lightColor);
  auto& line = addString(root, def);
  Letter& letter = addGlyph(root, def);
  engine::GameObject& burst = addBurst(root, def);

  auto& balloon = root.addComponent<Balloon>();
  balloon._transform = &root.transform();
  balloon.balloonBackSprite = &back;
  balloon.balloonFrontSprite = &front;
  balloon.light1Sprite = &light1;
  balloon.light2Sprite = &light2;
  balloon.stringRenderer = &line;
  balloon.letter = &letter;
  balloon.particleObject = &burst;
  addPhysics(root, balloon, def);
  root.addComponent<BalloonButton>().balloon = &balloon;
  return root;
}

engine::Template makeBalloonTemplate(BalloonTemplateDef def) {
  return [def]() -> engine::GameObject& { return buildBalloon(def); };
}

}  // namespace letterloft
