#include "app/game_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "field/layers.h"

namespace letterloft::scene {

namespace {

// Half the picture's width: 20 units tall at 9:16.
constexpr float kHalfViewWidth = 10.0f * 9.0f / 16.0f;
// Thickness of the walls and height of the band above the ceiling (to the picture top).
constexpr float kWallThickness = 1.0f;
constexpr float kTopBand = 10.0f - kCeilingY;
// One thorn step (50 local units of the thorn's parent) is one world unit: ten wrong
// words bring the thorn two thirds of the way up the 15.4-unit field.
constexpr float kThornParentScale = 1.0f / 50.0f;
constexpr int kSpikeCount = 12;
constexpr float kSpikeHeight = 0.48f;

const engine::Color kCeilingColor{0.36f, 0.5f, 0.66f, 1};
const engine::Color kSpikeColor{0.42f, 0.44f, 0.5f, 1};
const engine::Color kBaseColor{0.27f, 0.29f, 0.34f, 1};
// The red line shows only while the thorn warns (the thorn sets its alpha).
const engine::Color kRedLineHidden{1, 0, 0, 0};

engine::GameObject& marker(const char* name, float x, float y) {
  auto& o = engine::createGameObject(name);
  o.transform().setPosition({x, y, 0});
  return o;
}

engine::SpriteRenderer& sprite(engine::GameObject& on, engine::ShapeKind shape, engine::Vec2 size,
                               engine::Color c) {
  auto& s = on.addComponent<engine::SpriteRenderer>();
  s.shape = shape;
  s.size = size;
  s.color = c;
  return s;
}

engine::GameObject& wall(const char* name, float x) {
  auto& w = marker(name, x, 0);
  w.addComponent<engine::BoxCollider2D>(engine::Vec2{kWallThickness, 40});
  return w;
}

// The spike line: Thorn (scale 1/50) > Spikes (moves) > Art (scale 50, world units).
void buildThorn(FieldParts& f) {
  auto& thorn = marker("Thorn", 0, kThornTipY);
  thorn.transform().setLocalScale({kThornParentScale, kThornParentScale, 1});
  auto& spikes = engine::createGameObject("Spikes", &thorn.transform());
  auto& art = engine::createGameObject("Art", &spikes.transform());
  art.transform().setLocalScale({1 / kThornParentScale, 1 / kThornParentScale, 1});

  auto& base = engine::createGameObject("Base", &art.transform());
  base.transform().setLocalPosition({0, -kSpikeHeight - 0.2f, 0});
  sprite(base, engine::ShapeKind::Rect, {2 * kHalfViewWidth + 0.5f, 0.4f}, kBaseColor);
  const float spikeWidth = 2 * kHalfViewWidth / kSpikeCount;
  for (int i = 0; i < kSpikeCount; ++i) {
    auto& s = engine::createGameObject("Spike " + std::to_string(i + 1), &art.transform());
    s.transform().setLocalPosition(
        {-kHalfViewWidth + spikeWidth * (static_cast<float>(i) + 0.5f), -kSpikeHeight / 2, 0});
    sprite(s, engine::ShapeKind::Triangle, {spikeWidth, kSpikeHeight}, kSpikeColor);
  }

  // The volume that ends the game: a thin trigger along the tips, on the red-line layer.
  auto& red = engine::createGameObject("RedLine", &art.transform());
  red.layer = Layers::RedLine;
  f.redLine = &sprite(red, engine::ShapeKind::Rect, {2 * kHalfViewWidth, 0.08f}, kRedLineHidden);
  auto& trigger = red.addComponent<engine::BoxCollider2D>(engine::Vec2{2 * kHalfViewWidth, 0.12f});
  trigger.setIsTrigger(true);

  // The spawner places balloons 5 units above its marker; riding on the spike line, it
  // keeps new balloons just above the thorn however far the thorn has risen.
  auto& spawn = engine::createGameObject("SpawnPoint", &art.transform());
  spawn.transform().setLocalPosition({0, kSpawnAboveThorn - 5.0f, 0});

  f.thorn = &thorn;
  f.thornLine = &spikes.transform();
  f.spawnMarker = &spawn;
}

}  // namespace

FieldParts buildField() {
  FieldParts f;
  // The screen's top and bottom edges: their distance is the height the safe-area fit
  // scales (the game session moves the ceiling down by the unsafe top band).
  f.top = &marker("Top", 0, 10);
  f.bottom = &marker("Bottom", 0, -10);
  f.left = &marker("Left", -kFieldHalfWidth, 0);
  f.right = &marker("Right", kFieldHalfWidth, 0);

  auto& ceiling = marker("Ceiling", 0, kCeilingY + kTopBand / 2);
  sprite(ceiling, engine::ShapeKind::Rect, {2 * kHalfViewWidth, kTopBand}, kCeilingColor);
  // Wider than the picture so that it meets the walls: no gap at the top corners.
  ceiling.addComponent<engine::BoxCollider2D>(
      engine::Vec2{2 * (kHalfViewWidth + kWallThickness), kTopBand});
  f.ceiling = &ceiling;
  // Just outside the picture: balloons (centres within 5, radius 0.46) stay in view.
  wall("LeftWall", -kHalfViewWidth - kWallThickness / 2);
  wall("RightWall", kHalfViewWidth + kWallThickness / 2);

  buildThorn(f);
  return f;
}

}  // namespace letterloft::scene
