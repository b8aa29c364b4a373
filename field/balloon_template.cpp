/*
 * Assembles one balloon in code: a root object, child objects for the drawn parts, an inactive
 * burst and the physics parts, all created afresh on each call. The picture's box is worked out
 * first, because the body picture takes its size and offset from it and the string hangs from its
 * knot. The helpers return references to what they add, and buildBalloon stores those addresses in
 * the Balloon component, so they must stay valid while further components are added.
 */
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
#include "field/string_sway.h"

namespace letterloft {

namespace {

// Scraps of the burst, spread evenly round the ring, two sizes in turn.
constexpr int kBurstScraps = 12;
constexpr float kScrapSizes[2] = {0.3f, 0.18f};

// The balloon pictures' box (100 x 124) against the body's oval in it: 92 wide, centred
// 53 from the top; the knot ends 116 from the top.
constexpr float kArtWidthPerBody = 100.0f / 92.0f;
constexpr float kArtAspect = 124.0f / 100.0f;
constexpr float kArtCentreFromTop = 53.0f / 124.0f;
constexpr float kArtKnotFromTop = 116.0f / 124.0f;

struct ArtBox {
  engine::Vec2 size;
  engine::Vec2 offset;  // of the box's centre from the body's centre
  float knotY;          // the knot's lower end
};

// Scales the picture so that its oval, not its whole box, is 2 * bodyRadius wide. The box's centre
// lies 62 from the top and the oval's 53, so the box moves down by 9/124 of its height, and then
// by artDrop. With the defaults (radius 0.875, drop 0.12) the box is about 1.90 x 2.36, its offset
// -0.29 and the knot at y = -1.32, all measured from the root's origin.
ArtBox artBox(const BalloonTemplateDef& def) {
  const float w = 2 * def.bodyRadius * kArtWidthPerBody, h = w * kArtAspect;
  const float offsetY = -(0.5f - kArtCentreFromTop) * h - def.artDrop;
  return {{w, h}, {0, offsetY}, offsetY + (0.5f - kArtKnotFromTop) * h};
}

// The shift is applied through the renderer's offset; the child's own transform is left alone.
engine::SpriteRenderer& addArt(engine::GameObject& parent, const char* name, const ArtBox& box,
                               const char* art) {
  engine::GameObject& o = engine::createGameObject(name, &parent.transform());
  auto& s = o.addComponent<engine::SpriteRenderer>();
  s.size = box.size;
  s.offset = box.offset;
  s.art = art;
  return s;
}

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

// `top` is the knot's height from artBox, so with the defaults the string runs from y = -1.32 down
// to -2.42. The sway holds a raw pointer to the line, which is why both components sit on the same
// object.
engine::LineRenderer& addString(engine::GameObject& root, const BalloonTemplateDef& def,
                                float top) {
  engine::GameObject& o = engine::createGameObject("String", &root.transform());
  auto& line = o.addComponent<engine::LineRenderer>();
  // A small knot, then a gentle S down to the end.
  line.points = {{0, top, 0},
                 {0.04f, top - def.stringLength * 0.35f, 0},
                 {-0.03f, top - def.stringLength * 0.7f, 0},
                 {0.02f, top - def.stringLength, 0}};
  line.width = def.stringWidth;
  auto& sway = o.addComponent<StringSway>();
  sway.line = &line;
  sway.amplitude = def.stringSway;
  return line;
}

// Two nested objects mirror x twice, which cancels out for the glyph. The outer scale has to stay
// (-1, 1, 1), because Letter::rotateFull scales from that value and restores it after a spin.
// Setting meshRenderer here spares Letter::awake its search through the children.
Letter& addGlyph(engine::GameObject& root, const BalloonTemplateDef& def) {
  engine::GameObject& o = engine::createGameObject("Letter", &root.transform());
  o.transform().setLocalPosition({0, -def.artDrop, def.glyphDepth});
  o.transform().setLocalScale({-1, 1, 1});
  engine::GameObject& mesh = engine::createGameObject("Mesh", &o.transform());
  // Undoes the glyph object's mirror, so the letter reads the right way round.
  mesh.transform().setLocalScale({-1, 1, 1});
  auto& glyph = mesh.addComponent<engine::GlyphRenderer>();
  glyph.height = def.glyphHeight;
  glyph.outline = def.glyphOutline;
  glyph.outlineColor = def.glyphOutlineColor;
  auto& letter = o.addComponent<Letter>();
  letter.meshRenderer = &glyph;
  return letter;
}

// Places scrap i at i * 30 degrees, starting at 35 % of the burst radius (0.455 by default). Even
// scraps are large and odd ones small; as the count is even, the sizes still alternate where the
// ring closes. The object is switched off last, once its scraps and settings are complete.
engine::GameObject& addBurst(engine::GameObject& root, const BalloonTemplateDef& def) {
  engine::GameObject& o = engine::createGameObject("Burst", &root.transform());
  for (int i = 0; i < kBurstScraps; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kBurstScraps;
    const engine::Vec2 dir{std::cos(a), std::sin(a)};
    const float size = kScrapSizes[i % 2];
    addCircle(o, "Scrap", dir * (def.burstRadius * 0.35f), {size, size}, engine::Color::white);
  }
  auto& burst = o.addComponent<BalloonBurst>();
  burst.radius = def.burstRadius;
  burst.time = def.burstTime;
  o.setActive(false);
  return o;
}

// Balloon must already exist, since its physics pointers are filled in here. The negative gravity
// scale is what makes the body rise, and drag limits its speed.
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
  // This layer keeps the detectors of a pile from reporting one another; on the root's layer they
  // would overlap the neighbouring balloons.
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
  const ArtBox box = artBox(def);
  auto& back = addArt(root, "Back", box, def.bodyArt);
  auto& front = addCircle(root, "Front", {}, {d, d}, engine::Color::white);
  front.visible = false;
  auto& light1 = addCircle(root, "Light1", {}, {d / 4, d / 4}, engine::Color::white);
  light1.visible = false;
  auto& light2 = addCircle(root, "Light2", {}, {d / 10, d / 10}, engine::Color::white);
  light2.visible = false;
  // The mark follows the artwork down by artDrop: -0.68 - 0.12 gives y = -0.80. addCircle makes a
  // circle, so the shape is changed afterwards.
  auto& symbol = addCircle(root, "Symbol", {0, def.symbolY - def.artDrop},
                           {def.symbolSize, def.symbolSize}, engine::Color::white);
  symbol.shape = engine::ShapeKind::Rect;
  auto& line = addString(root, def, box.knotY);
  Letter& letter = addGlyph(root, def);
  engine::GameObject& burst = addBurst(root, def);

  auto& balloon = root.addComponent<Balloon>();
  balloon._transform = &root.transform();
  balloon.balloonBackSprite = &back;
  balloon.balloonFrontSprite = &front;
  balloon.light1Sprite = &light1;
  balloon.light2Sprite = &light2;
  balloon.symbolSprite = &symbol;
  balloon.stringRenderer = &line;
  balloon.letter = &letter;
  balloon.particleObject = &burst;
  addPhysics(root, balloon, def);
  root.addComponent<BalloonButton>().balloon = &balloon;
  return root;
}

// The definition is captured by value, so later changes to the caller's copy do not reach the
// balloons. Only the pointer of bodyArt is copied, so its text must outlive the template, as a
// string literal does.
engine::Template makeBalloonTemplate(BalloonTemplateDef def) {
  return [def]() -> engine::GameObject& { return buildBalloon(def); };
}

}  // namespace letterloft
