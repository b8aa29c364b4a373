#include "scenes/game_scene.h"
#include "scenes/scene_parts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/renderers.h"
#include "field/layers.h"
#include "ui/cloud_drift.h"

namespace letterloft::scene {

namespace {

// Half the picture's width at 9:16, 20 units tall. The field is this wide, or narrower
// on a screen narrower than 9:16 (a tall phone), so that every balloon stays in view; a
// wider screen (a tablet) shows sky beside it.
constexpr float kHalfViewWidth = 10.0f * 9.0f / 16.0f;
// Between the spawn range and the walls: a balloon (radius 0.46) fits beside the range.
constexpr float kSpawnMargin = kHalfViewWidth - kFieldHalfWidth;
// Thickness of the walls and height of the band above the ceiling (to the picture top).
constexpr float kWallThickness = 1.0f;
constexpr float kTopBand = 10.0f - kCeilingY;
constexpr float kBarReach = 6.0f;
// One thorn step (50 local units of the thorn's parent) is one world unit: ten wrong
// words bring the thorn two thirds of the way up the 15.4-unit field.
constexpr float kThornParentScale = 1.0f / 50.0f;
constexpr int kSpikeCount = 12;
constexpr float kSpikeHeight = 0.48f;

// The top bar's colour: where the bar and the ceiling meet, no seam shows.
const engine::Color kCeilingColor{0.2f, 0.27f, 0.4f, 1};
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

// Half widths in world units: what the camera shows (20 units tall at the screen's
// aspect) and the field between the walls.
struct Widths {
  float view;
  float field;
};

Widths widths() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float view = w > 0 && h > 0 ? kHalfViewHeight * w / h : kHalfViewWidth;
  return {view, std::min(view, kHalfViewWidth)};
}

// The spike line: Thorn (scale 1/50) > Spikes (moves) > Art (scale 50, world units). The
// art spans the view; the red line spans the field, where balloons are.
void buildThorn(FieldParts& f, Widths width) {
  auto& thorn = marker("Thorn", 0, kThornTipY);
  thorn.transform().setLocalScale({kThornParentScale, kThornParentScale, 1});
  auto& spikes = engine::createGameObject("Spikes", &thorn.transform());
  auto& art = engine::createGameObject("Art", &spikes.transform());
  art.transform().setLocalScale({1 / kThornParentScale, 1 / kThornParentScale, 1});

  auto& base = engine::createGameObject("Base", &art.transform());
  base.transform().setLocalPosition({0, -kSpikeHeight - 0.2f, 0});
  sprite(base, engine::ShapeKind::Rect, {2 * width.view + 0.5f, 0.4f}, kBaseColor);
  // Spikes of the same width on every screen: twelve across a 9:16 picture.
  const int count =
      std::max(1, static_cast<int>(std::lround(kSpikeCount * width.view / kHalfViewWidth)));
  const float spikeWidth = 2 * width.view / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    auto& s = engine::createGameObject("Spike " + std::to_string(i + 1), &art.transform());
    s.transform().setLocalPosition(
        {-width.view + spikeWidth * (static_cast<float>(i) + 0.5f), -kSpikeHeight / 2, 0});
    sprite(s, engine::ShapeKind::Triangle, {spikeWidth, kSpikeHeight}, kSpikeColor);
  }

  // The volume that ends the game: a thin trigger along the tips, on the red-line layer.
  auto& red = engine::createGameObject("RedLine", &art.transform());
  red.layer = Layers::RedLine;
  f.redLine = &sprite(red, engine::ShapeKind::Rect, {2 * width.field, 0.08f}, kRedLineHidden);
  auto& trigger = red.addComponent<engine::BoxCollider2D>(engine::Vec2{2 * width.field, 0.12f});
  trigger.setIsTrigger(true);

  // The spawner places balloons 5 units above its marker; riding on the spike line, it
  // keeps new balloons just above the thorn however far the thorn has risen.
  auto& spawn = engine::createGameObject("SpawnPoint", &art.transform());
  spawn.transform().setLocalPosition({0, kSpawnAboveThorn - 5.0f, 0});

  f.thorn = &thorn;
  f.thornLine = &spikes.transform();
  f.spawnMarker = &spawn;
}

// Clouds in the sky (the camera's background picture) behind everything in the world,
// drifting slowly to the right at different heights, sizes and speeds.
struct CloudDef {
  float x, y, width, speed, alpha;
};
constexpr CloudDef kClouds[] = {
    {-3.5f, 6.6f, 3.6f, 0.10f, 0.85f},
    {2.8f, 3.2f, 2.6f, 0.07f, 0.7f},
    {-1.2f, -0.8f, 3.0f, 0.12f, 0.6f},
    {4.0f, -4.2f, 2.2f, 0.05f, 0.55f},
};
constexpr int kCloudOrder = -1000;

void buildSky(Widths width) {
  auto& sky = marker("Clouds", 0, 0);
  sky.transform().setPosition({0, 0, 5});
  for (const CloudDef& c : kClouds) {
    auto& cloud = engine::createGameObject("Cloud", &sky.transform());
    cloud.transform().setLocalPosition({c.x, c.y, 0});
    auto& art = sprite(cloud, engine::ShapeKind::Rect, {c.width, c.width / 2},
                       engine::Color(1, 1, 1, c.alpha));
    art.art = "cloud";
    art.sortingOrder = kCloudOrder;
    auto& drift = cloud.addComponent<CloudDrift>();
    drift.speed = c.speed;
    drift.minX = -width.view - c.width / 2;
    drift.maxX = width.view + c.width / 2;
  }
}

}  // namespace

FieldParts buildField() {
  FieldParts f;
  // The screen's top and bottom edges: their distance is the height the safe-area fit
  // scales (the game session moves the ceiling down by the unsafe top band).
  f.top = &marker("Top", 0, 10);
  f.bottom = &marker("Bottom", 0, -10);
  const Widths width = widths();
  buildSky(width);
  const float range = width.field - kSpawnMargin;
  f.left = &marker("Left", -range, 0);
  f.right = &marker("Right", range, 0);

  auto& ceiling = marker("Ceiling", 0, kCeilingY + kTopBand / 2);
  // The top bar's background: from the ceiling's lower face up beyond the view's top, so
  // that it still reaches the top when the game moves the ceiling down below a notch.
  auto& bar = sprite(ceiling, engine::ShapeKind::Rect, {2 * width.view, kTopBand + kBarReach},
                     kCeilingColor);
  bar.offset = {0, kBarReach / 2};
  // Wider than the field so that it meets the walls: no gap at the top corners.
  ceiling.addComponent<engine::BoxCollider2D>(
      engine::Vec2{2 * (width.field + kWallThickness), kTopBand});
  f.ceiling = &ceiling;
  // Along the field's edges: balloons (centres within the range, radius 0.46) stay in view.
  wall("LeftWall", -width.field - kWallThickness / 2);
  wall("RightWall", width.field + kWallThickness / 2);

  buildThorn(f, width);
  return f;
}

}  // namespace letterloft::scene
