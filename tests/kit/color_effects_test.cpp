// The lens pulse, the shared-material colour and the gradient mask.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/renderers.h"
#include "kit/gradient_separator.h"
#include "kit/post_process_controller.h"
#include "kit/set_color.h"
#include "kit/shared_material_renderer.h"
#include "kit_fixture.h"

using namespace engine;
using kit::PostProcessController;

namespace {

// The members initialise in declaration order, and the layer and controller are added to the
// camera, so the camera must stay first.
class LensPulseTest : public kit_test::KitTest {
 protected:
  GameObject& camera = createGameObject("camera");
  PostProcessLayer& layer = camera.addComponent<PostProcessLayer>();
  PostProcessController& controller = camera.addComponent<PostProcessController>();

  LensPulseTest() {
    // The layer starts off, so finding it enabled later means that the pulse switched it on.
    layer.setEnabled(false);
    controller.postProcessLayer = layer;
    controller.postProcessProfile = layer.profile;
  }
  float intensity() const { return layer.profile->lensDistortion.intensity; }
};

}  // namespace

TEST_F(LensPulseTest, PulseFollowsTheCurveAndEndsAtExactlyZeroWithTheLayerOff) {
  // Ending the curve at 0.75 shows that the final zero comes from the pulse's own clean-up and not
  // from the curve.
  controller.lensCurve = AnimationCurve::Linear(0, 0.5f, 1, 0.75f);  // not 0 at the end
  EXPECT_EQ(PostProcessController::Instance, &controller);
  controller.lensDistortion();
  EXPECT_TRUE(layer.enabled());
  EXPECT_EQ(intensity(), 0.0f);  // nothing before the next frame
  engine.frame();
  // Progress after one frame is the frame time over the 0.7 s length, and the curve value is
  // scaled by 80. With a frame of 1/60 s, progress is about 0.024, the curve gives about 0.506 and
  // the intensity is about 40.5.
  EXPECT_NEAR(intensity(), (0.5f + 0.25f * kFrame / 0.7f) * 80, 0.01f);
  float highest = 0;
  // The limit of 60 frames keeps a pulse that never ends from hanging the test; 0.7 s needs about
  // 42 frames at 1/60 s.
  for (int i = 0; i < 60 && layer.enabled(); ++i) {
    engine.frame();
    highest = std::max(highest, intensity());
  }
  // The curve tops out at 0.75, or 60 after scaling. Requiring 59.2 shows that the pulse ran
  // nearly to its end before it was reset.
  EXPECT_GE(highest, 0.74f * 80);
  EXPECT_FALSE(layer.enabled());
  EXPECT_EQ(intensity(), 0.0f);
}

TEST_F(LensPulseTest, PulseStretchesWithTheTimeScaleAndUsesTheLayersProfileByDefault) {
  // With no profile of its own the controller must fall back to the layer's, which is the one
  // intensity() reads.
  controller.postProcessProfile = nullptr;
  controller.lensCurve = AnimationCurve::Linear(0, 1, 1, 1);
  controller.lensDistortion();
  // At half speed one second of frames advances the pulse by 0.5 s, short of its 0.7 s, so it is
  // still on. Another half second brings it to 0.75 s and it is over.
  Time::setTimeScale(0.5f);
  engine.runFor(1.0);
  EXPECT_TRUE(layer.enabled());
  EXPECT_EQ(intensity(), 80.0f);
  engine.runFor(0.5);
  EXPECT_FALSE(layer.enabled());
  EXPECT_EQ(intensity(), 0.0f);
}

TEST(SetColorTest, PaintsTheSharedMaterialOfEveryObjectThatUsesIt) {
  Engine engine;
  auto material = std::make_shared<kit::SharedMaterial>();
  GameObject& a = createGameObject("a");
  GameObject& b = createGameObject("b");
  auto& sa = a.addComponent<SpriteRenderer>();
  auto& sb = b.addComponent<SpriteRenderer>();
  a.addComponent<kit::SharedMaterialRenderer>().sharedMaterial = material;
  b.addComponent<kit::SharedMaterialRenderer>().sharedMaterial = material;
  // Only object "a" gets the painter. "b" changes colour because its renderer draws from the same
  // material.
  a.addComponent<kit::SetColor>().color = Color::magenta;
  engine.frame();
  EXPECT_EQ(material->color, Color::magenta);
  EXPECT_EQ(sa.color, Color::magenta);
  EXPECT_EQ(sb.color, Color::magenta);
}

TEST(GradientSeparatorTest, MaskIsWhiteAboveTheBaseBlackBelowAndKeepsTransparentAlpha) {
  const Color base{0.5f, 0.5f, 0.5f, 1};
  const float baseL = 0.25f;  // 0.299 + 0.587 + 0.114 = 1, times 0.5²
  kit::PixelImage src(4, 1);
  // White has a luminance of 1, so d = 1 - 0.25 = 0.75, which becomes the mask's alpha.
  src.at(0, 0) = {1, 1, 1, 1};           // d = 0.75
  src.at(1, 0) = {0.5f, 0.5f, 0.5f, 1};  // d = 0: white with alpha 0
  // Below the base the alpha is the distance times 1.5: 0.25 * 1.5 = 0.375.
  src.at(2, 0) = {0, 0, 0, 1};           // d = -0.25: black, alpha 0.375
  // The pixel is black, so without the transparency rule it would come out black like the one
  // before it.
  src.at(3, 0) = {0, 0, 0, 5e-8f};       // transparent: white with its own alpha
  const kit::PixelImage mask = kit::GradientSeparator::Separate(src, base);
  const Color expected[] = {
      {1, 1, 1, 1 - baseL}, {1, 1, 1, 0}, {0, 0, 0, 1.5f * baseL}, {1, 1, 1, 5e-8f}};
  for (int x = 0; x < 4; ++x) {
    SCOPED_TRACE(x);
    const Color c = mask.at(x, 0);
    // The colour channels must be exactly 0 or 1, while alpha is computed in floats and gets a
    // small tolerance.
    EXPECT_EQ(c.r, expected[x].r);
    EXPECT_EQ(c.g, expected[x].g);
    EXPECT_EQ(c.b, expected[x].b);
    EXPECT_NEAR(c.a, expected[x].a, 1e-6);
  }
}

TEST(GradientSeparatorTest, WritesTheMaskAsAPngWhenItStarts) {
  Engine engine;
  Debug::setEcho(false);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "letterloft-kit-gradient-test";
  std::filesystem::create_directories(dir);
  GameObject& o = createGameObject("separator");
  auto& g = o.addComponent<kit::GradientSeparator>();
  g.realColor = {0.5f, 0.5f, 0.5f, 1};
  g.balloon = kit::PixelImage(3, 2, {1, 1, 1, 1});
  // The single black pixel sits in the far corner of a non-square image, so swapped rows and
  // columns or a flipped image would move it and fail.
  g.balloon.at(2, 1) = {0, 0, 0, 1};
  g.outputPath = dir / "mask.png";
  // The mask is written during this first frame, so the colour, image and path must all be set
  // before it.
  engine.frame();
  const kit::PixelImage back = kit::readPngFile(g.outputPath);
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  // An 8-bit channel stores 0.75 * 255 = 191.25 as 191, and 0.375 * 255 = 95.625 as 96, so the
  // expected values are written in 255ths.
  EXPECT_EQ(back.at(0, 0), (Color{1, 1, 1, 191 / 255.0f}));  // 0.75 rounds to 191
  EXPECT_EQ(back.at(2, 1), (Color{0, 0, 0, 96 / 255.0f}));   // 0.375 rounds to 96
  // No temporary file may remain beside the finished image.
  EXPECT_FALSE(std::filesystem::exists(dir / "mask.png.tmp"));
  std::filesystem::remove_all(dir);
  Debug::setEcho(true);
}

TEST(GradientSeparatorTest, UnwritablePathIsLoggedWithThePath) {
  Engine engine;
  Debug::setEcho(false);
  LogCapture log;
  GameObject& o = createGameObject("separator");
  auto& g = o.addComponent<kit::GradientSeparator>();
  g.balloon = kit::PixelImage(1, 1, {1, 1, 1, 1});
  g.outputPath = "/nonexistent-dir/letterloft/mask.png";
  // A failed write must not escape as an exception from the frame; it shows up in the log with the
  // path.
  engine.frame();
  EXPECT_TRUE(log.contains("/nonexistent-dir/letterloft/mask.png"));
  Debug::setEcho(true);
}

TEST(PngTest, EncodeDecodeRoundTripsBytesAndRejectsGarbage) {
  kit::PixelImage img(2, 2);
  img.at(0, 0) = {1, 0, 0, 1};
  // These values fall on whole bytes, 0.2 * 255 = 51 and 0.6 * 255 = 153, so the round trip can be
  // compared exactly.
  img.at(1, 1) = {0, 0.2f, 1, 0.6f};
  const auto bytes = kit::encodePng(img);
  // A PNG opens with an eight-byte signature whose second byte is the letter P, so a valid file
  // must be longer than that.
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  const kit::PixelImage back = kit::decodePng(bytes);
  EXPECT_EQ(back.at(0, 0), img.at(0, 0));
  EXPECT_EQ(back.at(1, 1), (Color{0, 51 / 255.0f, 1, 153 / 255.0f}));
  // Both directions report bad input by throwing: three bytes cannot hold a signature, and an
  // image without pixels cannot be encoded.
  EXPECT_THROW((void)kit::decodePng({1, 2, 3}), std::runtime_error);
  EXPECT_THROW((void)kit::encodePng(kit::PixelImage{}), std::runtime_error);
}
