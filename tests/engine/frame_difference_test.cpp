// The difference between the frame to draw and the one shown: the same picture is found the
// same (a picture moved within its output pixel included), a small change gives parts that
// hold what changed and stay inside the picture, and whatever cannot be compared item by
// item, or changed too much, is drawn whole.
#include "engine/render/frame_difference.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Each test tells a FrameDifference which list is on screen, changes a copy of that list, and asks
// whether the two look the same or which parts must be drawn again. scene() gives two art quads
// far apart and a glyph, so a change to one can be told from its neighbours. The later tests check
// the pieces this rests on: the box of an item, the joining of parts and the rounding to whole
// pixels.
DrawItem quad(DrawKind kind, Rect r) {
  DrawItem item;
  item.kind = kind;
  // Corners run round the rectangle from its top left, y pointing down, with the texture
  // coordinates in the same order.
  item.vertices = {{{r.x, r.y}, Color::white, {0, 0}},
                   {{r.x + r.w, r.y}, Color::white, {1, 0}},
                   {{r.x + r.w, r.y + r.h}, Color::white, {1, 1}},
                   {{r.x, r.y + r.h}, Color::white, {0, 1}}};
  if (kind == DrawKind::Art) item.art = "balloon";
  return item;
}

DrawList scene() {
  DrawList list;
  list.viewport = {0, 0, 540, 960};
  list.items = {quad(DrawKind::Art, {100, 100, 80, 90}), quad(DrawKind::Art, {300, 600, 80, 90}),
                quad(DrawKind::Glyph, {20, 20, 40, 40})};
  list.items[2].glyph = U'A';
  return list;
}

const PixelBox kWhole{0, 0, 540, 960};

// The callback adds no reach around an item, so boxes follow from the vertices alone. The list is
// recorded as shown at scale 1, and the calls on the result use that scale too.
FrameDifference showing(const DrawList& list, bool keepsPixels = true) {
  FrameDifference d([](const DrawItem&) { return 0; });
  d.setKeepsPixels(keepsPixels);
  d.shown(list, 1);
  return d;
}

// Shared edges count as inside, so a box holds itself.
bool holds(const PixelBox& outer, const PixelBox& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

bool meet(const PixelBox& a, const PixelBox& b) { return intersected(a, b).has_value(); }

TEST(FrameDifferenceTest, TheSamePictureIsFoundTheSame) {
  const std::pair<const char*, std::function<void(DrawList&)>> cases[] = {
      {"the very list", [](DrawList&) {}},
      {"a picture moved within its output pixel",
       [](DrawList& l) {
         // The edges at 100 and 180 move to 100.2 and 180.2, whose nearest whole pixels are still
         // 100 and 180.
         for (DrawVertex& v : l.items[0].vertices) v.pos.x += 0.2f;
       }},
  };
  for (const auto& [what, change] : cases) {
    FrameDifference d = showing(scene());
    DrawList now = scene();
    change(now);
    EXPECT_TRUE(d.showsSameAs(now, 1)) << what;
  }
  FrameDifference d = showing(scene());
  DrawList moved = scene();
  for (DrawVertex& v : moved.items[0].vertices) v.pos.x += 1;
  EXPECT_FALSE(d.showsSameAs(moved, 1)) << "a whole pixel further is another picture";
  DrawList turned = scene();
  // Only the positions swap, not the texture coordinates. The bounding box stays the same, so
  // comparing boxes alone would miss this change.
  std::swap(turned.items[0].vertices[0].pos, turned.items[0].vertices[1].pos);
  EXPECT_FALSE(d.showsSameAs(turned, 1)) << "a mirrored picture is not copied upright";
}

TEST(FrameDifferenceTest, ASmallChangeGivesPartsThatHoldItInsideThePicture) {
  FrameDifference d = showing(scene());
  DrawList now = scene();
  // The box goes from y 600..690 to y 630..720, and the parts must cover both: the old place to
  // clear it, the new one to draw it.
  for (DrawVertex& v : now.items[1].vertices) v.pos.y += 30;  // one balloon falls
  const std::optional<std::vector<PixelBox>> parts = d.changedParts(now, 1, kWhole);
  ASSERT_TRUE(parts.has_value());
  ASSERT_FALSE(parts->empty());
  const std::optional<PixelBox> before = d.itemBox(scene().items[1], 1);
  const std::optional<PixelBox> after = d.itemBox(now.items[1], 1);
  ASSERT_TRUE(before && after);
  // The empty start must add nothing to the union. One stretched back to 0,0 would run over the
  // first balloon and fail the check below.
  PixelBox covered{};
  for (const PixelBox& p : *parts) {
    EXPECT_TRUE(holds(kWhole, p)) << p.x << "," << p.y << " " << p.w << "x" << p.h;
    covered = joined(covered, p);
  }
  EXPECT_TRUE(holds(covered, *before) && holds(covered, *after)) << "where it was and where it is";
  EXPECT_FALSE(meet(covered, *d.itemBox(now.items[0], 1))) << "the other balloon is not drawn again";
  // The first balloon can be skipped while this part is redrawn; the one that fell cannot.
  EXPECT_TRUE(d.outsidePart(now.items, 0, parts->front(), 1));
  EXPECT_FALSE(d.outsidePart(now.items, 1, parts->front(), 1));
}

TEST(FrameDifferenceTest, WhatCannotBeComparedOrChangedTooMuchIsDrawnWhole) {
  const std::pair<const char*, std::function<void(DrawList&)>> cases[] = {
      {"another clear colour", [](DrawList& l) { l.clearColor.r = 0.5f; }},
      {"a lens", [](DrawList& l) { l.lensDistortion = 10; }},
      {"an item more", [](DrawList& l) { l.items.push_back(l.items[0]); }},
      {"most of the picture", [](DrawList& l) {
         // 540 x 700 is 378000 of the picture's 518400 pixels, about 73 percent.
         l.items[0] = quad(DrawKind::Art, {0, 0, 540, 700});
       }},
  };
  for (const auto& [what, change] : cases) {
    FrameDifference d = showing(scene());
    DrawList now = scene();
    change(now);
    EXPECT_FALSE(d.changedParts(now, 1, kWhole).has_value()) << what;
  }
  FrameDifference keepsNothing = showing(scene(), false);
  DrawList now = scene();
  // The same fall gives parts in the test above, so here the kept-pixels setting alone decides.
  for (DrawVertex& v : now.items[1].vertices) v.pos.y += 30;
  EXPECT_FALSE(keepsNothing.changedParts(now, 1, kWhole).has_value())
      << "a window that does not keep its pixels is drawn whole";
  EXPECT_FALSE(keepsNothing.showsSameAs(now, 1));
}

TEST(FrameDifferenceTest, AnOutlinedTextReachesPastItsQuad) {
  FrameDifference plain([](const DrawItem&) { return 0; });
  FrameDifference ringed([](const DrawItem& item) { return item.outline > 0 ? 6 : 0; });
  DrawItem glyph = quad(DrawKind::Glyph, {100, 100, 40, 40});
  glyph.outline = 0.1f;
  for (float scale : {0.5f, 1.0f, 2.0f}) {
    const PixelBox a = *plain.itemBox(glyph, scale), b = *ringed.itemBox(glyph, scale);
    EXPECT_TRUE(holds(b, a)) << scale;
    // The reach of 6 is divided by the scale: 12 units at 0.5, 6 at 1 and 3 at 2.
    EXPECT_GE(a.x - b.x, static_cast<int>(6 / scale)) << scale;
  }
  DrawItem wild = glyph;
  wild.vertices[2].pos.x = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(holds(*plain.itemBox(wild, 1), kWhole)) << "a wild vertex may touch anything";
}

TEST(FrameDifferenceTest, BoxesThatHardlyGrowTogetherJoinAndTheirCountStaysSmall) {
  std::vector<PixelBox> parts;
  FrameDifference::addPart(parts, {0, 0, 100, 100});
  // The union of the two is 200 x 100 and takes in no extra area.
  FrameDifference::addPart(parts, {100, 0, 100, 100});  // beside it: one box
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].w, 200);
  FrameDifference::addPart(parts, {0, 800, 50, 50});  // far away: a part of its own
  EXPECT_EQ(parts.size(), 2u);
  FrameDifference::addPart(parts, {0, 0, 0, 10});  // empty: nothing
  EXPECT_EQ(parts.size(), 2u);
  // Sixty 4 x 4 spots on a grid 90 apart across and 70 down. Kept apart they would make sixty
  // parts, so some must join although that covers unchanged pixels.
  for (int i = 0; i < 60; ++i) FrameDifference::addPart(parts, {(i % 6) * 90, 200 + (i / 6) * 70, 4, 4});
  EXPECT_LE(parts.size(), 24u);
}

TEST(PixelBoxTest, ARectanglesEdgesLandOnTheNearestWholePixel) {
  // In the second case x runs from 0.5 to 10.7, which become 1 and 11, so the width is 10. In the
  // third, y runs from 3.2 to 3.4 and both edges land on 3, leaving a height of 0.
  const struct {
    Rect r;
    PixelBox box;
  } cases[] = {
      {{0, 0, 540, 960}, {0, 0, 540, 960}},
      {{0.5f, 0.4f, 10.2f, 10.6f}, {1, 0, 10, 11}},  // each edge alone, halves away from zero
      {{-2.5f, 3.2f, 5, 0.2f}, {-3, 3, 6, 0}},
  };
  for (const auto& c : cases) {
    const PixelBox b = pixelBox(c.r);
    EXPECT_EQ(b.x, c.box.x);
    EXPECT_EQ(b.y, c.box.y);
    EXPECT_EQ(b.w, c.box.w);
    EXPECT_EQ(b.h, c.box.h);
  }
}

}  // namespace
