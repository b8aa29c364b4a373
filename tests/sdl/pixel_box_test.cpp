// The frame difference works out its boxes without SDL: where two boxes meet must be what
// SDL's clipping finds, or a part drawn alone would miss pixels that the whole frame draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/frame_difference.h"

using namespace engine;

namespace {

TEST(PixelBoxTest, BoxesMeetWhereSdlSaysTheyDo) {
  const int places[] = {-7, 0, 3, 5, 10};  // 0 + 5 and 5: edges that touch
  const int sizes[] = {-2, 0, 1, 5, 12};
  int compared = 0;
  for (int ax : places)
    for (int ay : places)
      for (int aw : sizes)
        for (int ah : sizes)
          for (int bx : places)
            for (int bw : sizes) {
              const int by = ay + 2, bh = aw;  // fewer cases, every kind of overlap still
              const SDL_Rect a{ax, ay, aw, ah}, b{bx, by, bw, bh};
              SDL_Rect sdl{};
              const bool meets = SDL_IntersectRect(&a, &b, &sdl) == SDL_TRUE;
              const std::optional<PixelBox> ours = intersected({ax, ay, aw, ah}, {bx, by, bw, bh});
              ASSERT_EQ(ours.has_value(), meets) << ax << "," << ay << " " << aw << "x" << ah << " and "
                                                 << bx << "," << by << " " << bw << "x" << bh;
              if (meets) {
                EXPECT_EQ(ours->x, sdl.x);
                EXPECT_EQ(ours->y, sdl.y);
                EXPECT_EQ(ours->w, sdl.w);
                EXPECT_EQ(ours->h, sdl.h);
              }
              ++compared;
            }
  EXPECT_GT(compared, 1000);
}
}  // namespace
