// Every text of the "Game" scene reads at 4.5:1 or more against what is drawn behind it,
// in each of the scene's states (scene_walk.h), the developer strip's too. A text in a ring
// (an outline) is measured against its ring; any other text against the interface drawn
// under its middle, translucent layers blended over the first opaque one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scenes/scene_parts.h"
#include "app_fixture.h"
#include "engine/render/draw_list.h"
#include "field/color_controller.h"
#include "scene_walk.h"

namespace {

using letterloft::ColorController;

struct Reading {
  std::string state, text, source;
  float ratio;
};

float cross(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool covers(const engine::DrawItem& it, engine::Vec2 p) {
  if (it.kind != engine::DrawKind::Triangles) return false;  // pictures and texts: see-through
  for (std::size_t i = 0; i + 2 < it.vertices.size(); i += 3) {
    const engine::Vec2 a = it.vertices[i].pos, b = it.vertices[i + 1].pos, c = it.vertices[i + 2].pos;
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    if (!((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0))) return true;
  }
  return false;
}

engine::Color over(engine::Color top, engine::Color under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// What is drawn under item `i`'s middle: the interface's layers down to the first opaque
// one, blended; the sky where the world shows through.
engine::Color behind(const engine::DrawList& list, std::size_t i) {
  const engine::Rect box = app_test::boxOf(list.items[i]);
  const engine::Vec2 middle{box.x + box.w / 2, box.y + box.h / 2};
  std::vector<engine::Color> layers;
  engine::Color base = letterloft::scene::kSky;
  for (std::size_t j = i; j-- > list.worldItems;) {
    const engine::DrawItem& it = list.items[j];
    if (!covers(it, middle) || it.vertices.empty()) continue;
    const engine::Color c = it.vertices.front().color;
    if (c.a >= 0.99f) {
      base = c;
      break;
    }
    if (c.a > 0) layers.push_back(c);
  }
  for (auto l = layers.rbegin(); l != layers.rend(); ++l) base = over(*l, base);
  return base;
}

void readAll(const engine::DrawList& list, const std::string& state, std::vector<Reading>& out) {
  for (std::size_t i = list.worldItems; i < list.items.size(); ++i) {
    const engine::DrawItem& it = list.items[i];
    if (it.kind != engine::DrawKind::Text || it.text.empty() || it.vertices.empty()) continue;
    const engine::Color ink = it.vertices.front().color;
    if (ink.a < 0.6f) continue;  // a soft shadow under a text, not a text to read
    const bool ringed = it.outline > 0 && it.outlineColor.a >= 0.99f;
    const engine::Color back = ringed ? it.outlineColor : behind(list, i);
    out.push_back({state, it.text, it.source, ColorController::ContrastRatio(over(ink, back), back)});
  }
}

TEST(ContrastTest, EveryTextReadsAtFourAndAHalfToOne) {
  auto options = app_test::headlessOptions(5, 1000);
  options.dev = true;  // the developer strip's texts too
  std::ostringstream err;
  letterloft::HeadlessSession session(options, {}, app_test::freshDir() / "data", err);
  ASSERT_TRUE(session.ok()) << err.str();
  std::vector<Reading> readings;
  app_test::walkSceneStates(session, [&](const std::string& state, const engine::DrawList& list) {
    readAll(list, state, readings);
  });
  EXPECT_GT(readings.size(), 40u);
  for (const Reading& r : readings)
    EXPECT_GE(r.ratio, 4.5f) << r.state << ": \"" << r.text << "\" (" << r.source << ")";
}

}  // namespace
