// The lens warp: no warp at zero, the centre and the edges stay put, barrel magnifies and
// pincushion shrinks the middle, nothing samples outside the area, and the mesh covers it.
#include "engine/render/lens_distortion_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

TEST(LensDistortionMeshTest, WarpKeepsCentreAndStaysInsideThePicture) {
  for (float aspect : {0.5625f, 1.0f, 1.8f}) {
    for (float intensity : {-150.0f, -100.0f, -30.0f, 0.0f, 30.0f, 100.0f}) {
      EXPECT_EQ(lensSourcePoint({0, 0}, intensity, aspect), Vec2(0, 0));
      float previous = -2;
      for (int i = 0; i <= 40; ++i) {  // along an edge and along the diagonal
        const float t = -1 + i / 20.0f;
        for (Vec2 p : {Vec2{t, 1}, Vec2{1, t}, Vec2{t, t}}) {
          const Vec2 s = lensSourcePoint(p, intensity, aspect);
          EXPECT_LE(std::abs(s.x), 1.0001f) << intensity << " " << aspect;
          EXPECT_LE(std::abs(s.y), 1.0001f) << intensity << " " << aspect;
        }
        const float x = lensSourcePoint({t, 0.3f}, intensity, aspect).x;
        EXPECT_GT(x, previous) << "monotonic, no fold-over";
        previous = x;
      }
    }
  }
  EXPECT_EQ(lensSourcePoint({0.4f, -0.7f}, 0, 0.6f), Vec2(0.4f, -0.7f));
}

// The warp fades out towards the area's edges: along every edge each point shows itself,
// so the warped area meets the unwarped picture round it without a seam, and just inside
// an edge it moves only a little.
TEST(LensDistortionMeshTest, EdgesStayPutAndTheWarpFadesTowardsThem) {
  for (float intensity : {-100.0f, 44.0f, 100.0f}) {
    for (int i = 0; i <= 20; ++i) {
      const float t = -1 + i / 10.0f;
      for (Vec2 p : {Vec2{t, 1}, Vec2{t, -1}, Vec2{1, t}, Vec2{-1, t}}) {
        const Vec2 s = lensSourcePoint(p, intensity, 0.6f);
        EXPECT_NEAR(s.x, p.x, 1e-6f) << intensity;
        EXPECT_NEAR(s.y, p.y, 1e-6f) << intensity;
      }
    }
    const Vec2 inside{0.3f, 0.98f}, middle{0.3f, 0.3f};
    const float nearEdge = std::abs(lensSourcePoint(inside, intensity, 0.6f).x - inside.x);
    const float nearMiddle = std::abs(lensSourcePoint(middle, intensity, 0.6f).x - middle.x);
    EXPECT_LT(nearEdge, nearMiddle / 10) << intensity;
  }
}

TEST(LensDistortionMeshTest, BarrelMagnifiesPincushionShrinksTheMiddle) {
  const Vec2 near{0.1f, 0.1f};
  EXPECT_LT(lensSourcePoint(near, 100, 1).x, near.x);
  EXPECT_GT(lensSourcePoint(near, -100, 1).x, near.x);
  EXPECT_LT(lensSourcePoint(near, 100, 1).x, lensSourcePoint(near, 50, 1).x);
}

TEST(LensDistortionMeshTest, MeshCoversTheAreaAndSamplesItsPartOfTheTexture) {
  const Rect area{20, 0, 160, 200};
  const LensDistortionMesh mesh = buildLensDistortionMesh(area, {200, 200}, 60, 8);
  ASSERT_EQ(mesh.vertices.size(), 81u);
  ASSERT_EQ(mesh.indices.size(), 8u * 8u * 6u);
  EXPECT_EQ(mesh.vertices.front().pos, Vec2(20, 0));
  EXPECT_EQ(mesh.vertices.back().pos, Vec2(180, 200));
  for (const DrawVertex& v : mesh.vertices) {
    EXPECT_GE(v.uv.x, 0.1f - 1e-5f);
    EXPECT_LE(v.uv.x, 0.9f + 1e-5f);
    EXPECT_GE(v.uv.y, -1e-5f);
    EXPECT_LE(v.uv.y, 1 + 1e-5f);
  }
  const DrawVertex& centre = mesh.vertices[40];
  EXPECT_EQ(centre.pos, Vec2(100, 100));
  EXPECT_FLOAT_EQ(centre.uv.x, 0.5f);
  for (int index : mesh.indices) ASSERT_LT(static_cast<std::size_t>(index), mesh.vertices.size());
}

}  // namespace
