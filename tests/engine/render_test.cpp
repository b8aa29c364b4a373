// The render system: draw order, what does not draw, glyph quads through the full 3D
// transform, canvas group alpha, image fills, text quads, and the list's frame values.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/platform/screen.h"
#include "engine/render/post_process.h"
#include "engine/render/renderers.h"
#include "scene_fixture.h"

using namespace engine;
using engine_test::expectNear;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The expected pixels below rest on a 540 x 960 picture centred at (270, 480), 48 pixels to a
// world unit and half a pixel to a canvas unit. Window y grows downwards, so a top edge has the
// smaller y.
class RenderTest : public engine_test::SceneFixture {
 protected:
  SpriteRenderer& sprite(const std::string& name, int order = 0, GameObject* parent = nullptr) {
    auto& o = createGameObject(name, parent ? &parent->transform() : nullptr);
    auto& s = o.addComponent<SpriteRenderer>();
    s.sortingOrder = order;
    return s;
  }
  // Rebuilds the list on each call. The engine reuses its items, so pointers from itemsOf are good
  // only until the next draw(); finish checking one list before building another.
  const DrawList& draw() { return engine.buildDrawList(); }

  // Total area in square pixels of an item's triangles.
  static float area(const DrawItem& it) {
    // Sums half the absolute cross product of two edges per triangle, so winding does not matter,
    // but overlapping triangles count twice. Vertices are taken in threes: a four-corner Glyph or
    // Art quad would yield just its first triangle, so use this on DrawKind::Triangles items.
    float sum = 0;
    for (std::size_t i = 0; i + 2 < it.vertices.size(); i += 3) {
      const Vec2 a = it.vertices[i].pos, b = it.vertices[i + 1].pos, c = it.vertices[i + 2].pos;
      sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
  }
  float areaOf(const std::string& source) {
    const auto items = itemsOf(draw(), source);
    return items.empty() ? 0 : area(*items.front());
  }
};

}  // namespace

TEST_F(RenderTest, WorldBySortingOrderThenTreeOrderThenCanvasesOnTop) {
  auto& parent = sprite("parent").gameObject();
  sprite("child", 0, &parent);
  sprite("back", -1);
  sprite("front", 100);
  sprite("later");
  auto& panel = image("panel", {0, 0}, {100, 100});
  image("inPanel", {0, 0}, {50, 50}, &panel.gameObject());
  image("laterSibling", {0, 0}, {50, 50});
  auto& overlayObject = createRectObject("Overlay");
  auto& overlay = overlayObject.addComponent<Canvas>();
  overlay.sortingOrder = 1;
  image("onOverlay", {0, 0}, {10, 10}, &overlayObject);
  canvas.sortingOrder = 0;
  // The overlay canvas comes first in the tree but sorts above.
  overlayObject.transform().setAsFirstSibling();

  const DrawList& list = draw();
  std::vector<std::string> order;
  for (const auto& it : list.items) order.push_back(it.source);
  // Sprites of order 0 keep their tree order (parent, child, later); -1 goes ahead of them and 100
  // behind. Even at 100, front comes before panel on a canvas of order 0, because canvas items
  // follow the world's whatever their numbers.
  const std::vector<std::string> expected = {
      "back", "parent", "child", "later", "front", "panel", "inPanel", "laterSibling", "onOverlay"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(list.worldItems, 5u);
}

TEST_F(RenderTest, InactiveDisabledAndInvisibleDoNotDraw) {
  struct Case {
    const char* what;
    void (*change)(SpriteRenderer&, GameObject& parent);
  };
  const Case cases[] = {
      {"object inactive", [](SpriteRenderer& s, GameObject&) { s.gameObject().setActive(false); }},
      {"parent inactive", [](SpriteRenderer&, GameObject& p) { p.setActive(false); }},
      {"component disabled", [](SpriteRenderer& s, GameObject&) { s.setEnabled(false); }},
      {"not visible", [](SpriteRenderer& s, GameObject&) { s.visible = false; }},
      {"fully transparent", [](SpriteRenderer& s, GameObject&) { s.color.a = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& parent = createGameObject("p");
    auto& s = sprite("s", 0, &parent);
    // Proves the sprite drew before the change, so an empty result afterwards is due to the change
    // alone.
    ASSERT_EQ(itemsOf(draw(), "s").size(), 1u);
    c.change(s, parent);
    EXPECT_TRUE(itemsOf(draw(), "s").empty());
    // Objects stay in the scene for the whole test. Hiding and renaming this pair keeps the next
    // round's search for "s" from finding an earlier sprite.
    parent.setActive(false);
    parent.name = "gone";
    s.gameObject().name = "gone";
  }
  auto& img = image("img", {0, 0}, {10, 10});
  img.setEnabled(false);
  EXPECT_TRUE(itemsOf(draw(), "img").empty());
  img.setEnabled(true);
  canvas.gameObject().setActive(false);
  EXPECT_TRUE(itemsOf(draw(), "img").empty());
}

TEST_F(RenderTest, GlyphQuadFollowsTheFull3DTransform) {
  // 2 world units = 96 pixels tall; the stand-in font makes a glyph 0.6 em wide: 57.6 px.
  auto& g = createGameObject("g").addComponent<GlyphRenderer>();
  g.glyph = U'Ş';
  g.height = 2;
  struct Case {
    const char* what;
    Vec3 euler, scale;
    float width;      // signed: tr.x - tl.x (negative when mirrored)
    float height;     // bl.y - tl.y
    float pixelSize;  // rasterising size: scale counts, turning does not
  };
  // Turning shortens one axis by the cosine: 57.6 * cos 60 = 28.8 wide, 96 * cos 60 = 48 tall, and
  // cos 120 = -0.5 gives -28.8, a glyph seen from behind. The near and far edges keep the same
  // length, so there is no perspective. Scale 2 doubles the quad and pixelSize alike.
  const Case cases[] = {
      {"upright", {0, 0, 0}, {1, 1, 1}, 57.6f, 96, 96},
      {"turned 60 degrees about y", {0, 60, 0}, {1, 1, 1}, 28.8f, 96, 96},
      {"tipped 60 degrees about x", {60, 0, 0}, {1, 1, 1}, 57.6f, 48, 96},
      {"mirrored x", {0, 0, 0}, {-1, 1, 1}, -57.6f, 96, 96},
      {"turned past 90 about y", {0, 120, 0}, {1, 1, 1}, -28.8f, 96, 96},
      {"scaled", {0, 0, 0}, {2, 2, 1}, 115.2f, 192, 192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.transform().setLocalEulerAngles(c.euler);
    g.transform().setLocalScale(c.scale);
    const auto items = itemsOf(draw(), "g");
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& it = *items.front();
    ASSERT_EQ(it.kind, DrawKind::Glyph);
    ASSERT_EQ(it.vertices.size(), 4u);  // tl, tr, br, bl
    EXPECT_EQ(it.glyph, U'Ş');
    const Vec2 tl = it.vertices[0].pos, tr = it.vertices[1].pos, br = it.vertices[2].pos,
               bl = it.vertices[3].pos;
    EXPECT_NEAR(tr.x - tl.x, c.width, 1e-2f);
    EXPECT_NEAR(bl.y - tl.y, c.height, 1e-2f);
    EXPECT_NEAR(br.x - bl.x, c.width, 1e-2f);
    expectNear((tl + br) * 0.5f, {270, 480}, 1e-2f);
    EXPECT_NEAR(it.pixelSize, c.pixelSize, 1e-2f);
  }
}

TEST_F(RenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
  auto& outer = element("outer", {0, 0}, {400, 400});
  outer.addComponent<CanvasGroup>().alpha = 0.5f;
  auto& inner = element("inner", {0, 0}, {200, 200}, &outer);
  auto& innerGroup = inner.addComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  auto& img = image("img", {0, 0}, {100, 100}, &inner);
  // Alpha multiplies up through the groups: 0.8 * 0.5 * 0.5 = 0.2. With the inner group disabled
  // it is 0.8 * 0.5 = 0.4.
  img.color = {1, 0, 0, 0.8f};

  // Needs a drawn item, since front() on an empty result is undefined. An alpha of 0 draws no
  // item, so the last check of this test asks for emptiness instead.
  auto alphaDrawn = [&] { return itemsOf(draw(), "img").front()->vertices.front().color.a; };
  EXPECT_NEAR(alphaDrawn(), 0.2f, 1e-6f);
  EXPECT_NEAR(img.effectiveColor().a, 0.2f, 1e-6f);
  EXPECT_EQ(itemsOf(draw(), "img").front()->vertices.front().color.r, 1);
  innerGroup.setEnabled(false);
  EXPECT_NEAR(alphaDrawn(), 0.4f, 1e-6f);
  EXPECT_NEAR(img.effectiveColor().a, 0.4f, 1e-6f);
  outer.getComponent<CanvasGroup>()->alpha = 0;
  EXPECT_TRUE(itemsOf(draw(), "img").empty());
}

TEST_F(RenderTest, FillAmountShrinksTheDrawnArea) {
  // 200 x 100 canvas units = 100 x 50 pixels = 5000 square pixels, centred at (270, 480).
  auto& img = image("img", {0, 0}, {200, 100});
  img.filled = true;
  struct Case {
    FillMethod method;
    int origin;
    float amount, area;
    Rect within;  // window pixels every vertex must lie in
  };
  const Rect all{220, 455, 100, 50};
  // Horizontal origin 1 fills from the right: 30 pixels ending at 320, so from 290. The radial
  // sweep is measured as if the box were square, so an eighth lands on the corner although the box
  // is 100 x 50: that triangle is 50 * 25 / 2 = 625, where a true 45 degree hand would leave
  // 312.5. Five eighths add the bottom-left triangle to the right half: 2500 + 625 = 3125.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, 1500, {220, 455, 30, 50}},
      {FillMethod::Horizontal, 1, 0.3f, 1500, {290, 455, 30, 50}},
      {FillMethod::Vertical, 0, 0.5f, 2500, {220, 480, 100, 25}},  // from the bottom (larger y)
      {FillMethod::Vertical, 1, 0.2f, 1000, {220, 455, 100, 10}},
      // the hand from the top middle to the top-right corner
      {FillMethod::Radial360, 0, 0.125f, 625, {270, 455, 50, 25}},
      {FillMethod::Radial360, 0, 0.25f, 1250, {270, 455, 50, 25}},
      {FillMethod::Radial360, 0, 0.5f, 2500, {270, 455, 50, 50}},
      {FillMethod::Radial360, 0, 0.625f, 3125, all},
      {FillMethod::Radial360, 0, 1, 5000, all},
      {FillMethod::Horizontal, 0, 0, 0, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.method) << " origin " << c.origin << " " << c.amount);
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    const auto items = itemsOf(draw(), "img");
    EXPECT_NEAR(items.empty() ? 0 : area(*items.front()), c.area, 0.5f);
    // Area alone would accept the right amount at the wrong end; bounding every vertex pins the
    // side the fill starts from.
    for (const DrawItem* it : items)
      for (const DrawVertex& v : it->vertices) {
        EXPECT_GE(v.pos.x, c.within.x - 1e-3f);
        EXPECT_LE(v.pos.x, c.within.x + c.within.w + 1e-3f);
        EXPECT_GE(v.pos.y, c.within.y - 1e-3f);
        EXPECT_LE(v.pos.y, c.within.y + c.within.h + 1e-3f);
      }
  }
  img.fillClockwise = false;
  img.fillAmount = 0.25f;
  const auto ccw = itemsOf(draw(), "img");
  for (const DrawVertex& v : ccw.front()->vertices)
    EXPECT_LE(v.pos.x, 270 + 1e-3f);  // top-left quarter
}

TEST_F(RenderTest, ShapesCoverTheirArea) {
  auto& circle = sprite("circle");
  circle.shape = ShapeKind::Circle;
  circle.size = {2, 2};  // 96 pixels across
  EXPECT_NEAR(areaOf("circle"), kPi * 48 * 48, kPi * 48 * 48 * 0.01f);
  circle.shape = ShapeKind::Triangle;
  EXPECT_NEAR(areaOf("circle"), 96 * 96 / 2.0f, 0.5f);
  circle.shape = ShapeKind::RoundedRect;
  circle.cornerRadius = 0.5f;  // 24 px corners
  // Each corner loses its 24 pixel square less a quarter circle; the four together lose (4 - pi) *
  // 24 * 24, about 494 of 9216 square pixels.
  EXPECT_NEAR(areaOf("circle"), 96 * 96 - (4 - kPi) * 24 * 24, 40);

  auto& line = createGameObject("line").addComponent<LineRenderer>();
  // The first segment is 2 units long, 2 * 2 * 48 = 192 pixels after the scale, and the second
  // half that. A mitre adds outside the bend what it takes away inside, so the area is still
  // length times width: 288 * 24 = 6912.
  line.points = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line.width = 0.5f;                          // 24 px
  line.transform().setLocalScale({2, 2, 2});  // the points scale, the width does not
  // Two segments of 192 and 96 px at 24 px, mitred at the corner.
  EXPECT_NEAR(areaOf("line"), (192 + 96) * 24, 1);
}

TEST_F(RenderTest, TextQuadIsTheMeasuredBoxPlacedByAlignment) {
  auto& o = element("label", {0, 0}, {400, 100});  // 200 x 50 px centred at (270, 480)
  auto& t = o.addComponent<Text>();
  // Three characters but four bytes in UTF-8: the expected width of 43.2 pixels (3 * 0.6 * 24)
  // holds only if characters are counted, not bytes.
  t.text = "AÇI";
  t.fontSize = 48;  // 24 px; the stand-in font: 0.6 em a character, 1 em a line
  struct Case {
    TextAlign align;
    float left;
  };
  // The element spans x 170 to 370, so centred text starts at 270 less half its width and
  // right-aligned text at 370 less all of it. Vertically each one is centred: 480 less and plus
  // half of the 24 pixel line gives 468 and 492.
  for (const Case c : {Case{TextAlign::Left, 170}, Case{TextAlign::Center, 270 - 21.6f},
                       Case{TextAlign::Right, 370 - 43.2f}}) {
    t.alignment = c.align;
    const auto items = itemsOf(draw(), "label");
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& it = *items.front();
    EXPECT_EQ(it.kind, DrawKind::Text);
    EXPECT_EQ(it.text, "AÇI");
    EXPECT_EQ(it.align, c.align);
    EXPECT_NEAR(it.pixelSize, 24, 1e-4f);
    expectNear(it.vertices[0].pos, {c.left, 468});
    expectNear(it.vertices[2].pos, {c.left + 43.2f, 492});
  }
  t.text.clear();
  EXPECT_TRUE(itemsOf(draw(), "label").empty());
}

TEST_F(RenderTest, FrameValuesComeFromScreenCameraAndPostProcess) {
  camera.backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  camera.rect = {0, 0.25f, 1, 0.75f};
  Screen::set(740, 960);
  auto& layer = camera.gameObject().addComponent<PostProcessLayer>();
  layer.profile->lensDistortion.intensity = 150;
  const DrawList& list = draw();
  EXPECT_EQ(list.clearColor, camera.backgroundColor);
  EXPECT_EQ(list.viewport, (Rect{100, 0, 540, 960}));
  // camera.rect measures y from the bottom, the window from the top: the upper three quarters
  // start at 0 and are 0.75 * 960 = 720 tall.
  EXPECT_EQ(list.worldViewport, (Rect{100, 0, 540, 720}));
  EXPECT_EQ(list.lensDistortion, 100);  // clamped
  EXPECT_EQ(list.lensArea, Rect{}) << "no area: the whole picture";
  // An area: the window rectangle of that interface element (the lower half of the
  // picture), as it shows.
  auto& canvasObject = createRectObject("Canvas");
  canvasObject.addComponent<Canvas>();
  auto& field = createRectObject("Field", &canvasObject.transform());
  field.rectTransform()->setAnchors({0, 0}, {1, 0.5f});
  field.rectTransform()->setSizeDelta({0, 0});
  layer.profile->lensDistortion.area = Ref<GameObject>(&field);
  // The canvas covers the whole picture, not the smaller part camera.rect leaves to the world, so
  // its lower half starts at 480 and is 480 tall.
  const Rect area = draw().lensArea;
  EXPECT_NEAR(area.x, 100, 0.01f);
  EXPECT_NEAR(area.y, 480, 0.01f);
  EXPECT_NEAR(area.w, 540, 0.01f);
  EXPECT_NEAR(area.h, 480, 0.01f);
  layer.setEnabled(false);
  EXPECT_EQ(draw().lensDistortion, 0);
  camera.setEnabled(false);
  EXPECT_EQ(draw().clearColor, Color::black);
}

TEST_F(RenderTest, ArtDrawsItsPictureOnTheShapesBoxTintedByTheColour) {
  // 48 pixels a world unit: a 2 x 3 box offset (1, 0) from an object at the origin lands
  // 96 x 144 pixels round (318, 480), its top-left corner first.
  auto& s = sprite("art");
  s.size = {2, 3};
  s.offset = {1, 0};
  s.color = {1, 0.5f, 0, 0.8f};
  s.art = "balloon";
  auto& img = image("panelArt", {0, 0}, {100, 50});
  img.art = "button";
  // Differs from panelArt only in its fill, so the fill alone explains the other kind of item.
  auto& fill = image("partlyFilled", {0, 0}, {100, 50});
  fill.art = "button";
  fill.filled = true;
  fill.fillAmount = 0.5f;
  const DrawList& list = draw();
  const auto items = itemsOf(list, "art");
  ASSERT_EQ(items.size(), 1u);
  const DrawItem& it = *items.front();
  EXPECT_EQ(it.kind, DrawKind::Art);
  EXPECT_EQ(it.art, "balloon");
  ASSERT_EQ(it.vertices.size(), 4u);
  expectNear(it.vertices[0].pos, {270, 408}, 1e-2f);
  expectNear(it.vertices[2].pos, {366, 552}, 1e-2f);
  EXPECT_FLOAT_EQ(it.vertices[0].color.a, 0.8f);
  EXPECT_EQ(itemsOf(list, "panelArt").front()->kind, DrawKind::Art);
  // A partly filled image cuts its shape; a picture cannot be cut that way.
  EXPECT_EQ(itemsOf(list, "partlyFilled").front()->kind, DrawKind::Triangles);
}

TEST_F(RenderTest, AGlyphCarriesItsRingAndAnItemReusedLaterDropsIt) {
  auto& ringed = createGameObject("ringed").addComponent<GlyphRenderer>();
  ringed.outline = 0.1f;
  ringed.outlineColor = {0, 0, 1, 1};
  auto& plain = createGameObject("plain").addComponent<GlyphRenderer>();
  // This object has an image and a text, whose items share the name "label"; back() below takes
  // the later one, the text's, which carries the outline.
  auto& label = image("label", {0, 0}, {200, 60}).gameObject().addComponent<Text>();
  label.text = "Ş";
  label.outline = 0.05f;
  const DrawList& list = draw();
  EXPECT_FLOAT_EQ(itemsOf(list, "label").back()->outline, 0.05f);
  EXPECT_FLOAT_EQ(itemsOf(list, "ringed").front()->outline, 0.1f);
  EXPECT_FLOAT_EQ(itemsOf(list, "ringed").front()->outlineColor.b, 1);
  EXPECT_EQ(itemsOf(list, "plain").front()->outline, 0);
  // The list reuses its items: the ringed glyph's slot, now the plain one's, has no ring.
  ringed.gameObject().setActive(false);
  (void)plain;
  // An item's outline must be written even when it is 0, or the reused slot would still hold the
  // 0.1 of the ringed glyph.
  const DrawList& again = draw();
  EXPECT_EQ(itemsOf(again, "plain").front()->outline, 0);
}
