// Two draw lists are the same picture only when every field agrees: a back-end skips a
// frame whose list equals the one it last drew, so a field left out of the comparison
// would leave a changed picture unshown.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Builds one picture with a plain triangle, a glyph and a text, then checks that it equals a
// second build and that each single edit makes it unequal. Every edit runs on a fresh sample, so a
// failure points to the one field named in its label.
DrawList sample() {
  DrawList l;
  l.clearColor = {0.1f, 0.2f, 0.3f, 1};
  l.viewport = {0, 0, 540, 960};
  l.worldViewport = {0, 100, 540, 760};
  DrawItem tri;
  tri.vertices = {{{0, 0}, Color::white, {}}, {{10, 0}, Color::white, {}}, {{0, 10}, Color::white, {}}};
  tri.source = "panel";
  DrawItem glyph;
  glyph.kind = DrawKind::Glyph;
  glyph.glyph = U'Ş';
  glyph.pixelSize = 40;
  for (int i = 0; i < 4; ++i) glyph.vertices.push_back({{float(i), 1}, Color::black, {0, 1}});
  // The copy brings the glyph's four vertices and pixel size along; the fields that make it a text
  // are then overwritten.
  DrawItem text = glyph;
  text.kind = DrawKind::Text;
  text.glyph = 0;
  text.text = "Skor: 10";
  // The edits below address items by index: 0 is the triangle, 1 the glyph, 2 the text. A
  // reordering here would change which field they test.
  l.items = {tri, glyph, text};
  l.worldItems = 2;
  return l;
}

TEST(DrawListTest, EveryFieldTellsTwoPicturesApart) {
  // Two separate builds must agree first, otherwise a comparison that never finds lists equal
  // would pass every case below.
  ASSERT_EQ(sample(), sample());
  const std::pair<const char*, std::function<void(DrawList&)>> changes[] = {
      {"clear colour", [](DrawList& l) { l.clearColor.g = 0.25f; }},
      {"viewport", [](DrawList& l) { l.viewport.h = 959; }},
      {"world viewport", [](DrawList& l) { l.worldViewport.y = 101; }},
      {"world item count", [](DrawList& l) { l.worldItems = 1; }},
      {"lens distortion", [](DrawList& l) { l.lensDistortion = 5; }},
      {"lens area", [](DrawList& l) { l.lensArea.w = 20; }},
      {"item count", [](DrawList& l) { l.items.pop_back(); }},
      {"kind", [](DrawList& l) { l.items[1].kind = DrawKind::Text; }},
      {"vertex position", [](DrawList& l) { l.items[0].vertices[1].pos.x = 10.5f; }},
      {"vertex colour", [](DrawList& l) { l.items[0].vertices[2].color.a = 0.9f; }},
      {"texture coordinate", [](DrawList& l) { l.items[1].vertices[3].uv.x = 0.5f; }},
      {"glyph", [](DrawList& l) { l.items[1].glyph = U'S'; }},
      {"text", [](DrawList& l) { l.items[2].text = "Skor: 11"; }},
      {"pixel size", [](DrawList& l) { l.items[2].pixelSize = 41; }},
      {"alignment", [](DrawList& l) { l.items[2].align = TextAlign::Left; }},
      {"a NaN vertex (never the same)", [](DrawList& l) { l.items[0].vertices[0].pos.x = NAN; }},
  };
  for (const auto& [what, change] : changes) {
    DrawList changed = sample();
    // A NaN compares unequal even to itself, so the last edit must count as a change however the
    // vertex was set before.
    change(changed);
    EXPECT_NE(changed, sample()) << what;
  }
}

}  // namespace
