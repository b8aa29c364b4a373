// Which renderer draws the window: OpenGL where a GPU is, SDL's software renderer where
// OpenGL would only be a software rasteriser; an explicit choice always wins.
#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs each row through planRenderer and checks three results: the kind chosen, a phrase in the
// reason text, and whether the plan counts as an explicit request.
TEST(RendererChoiceTest, TheMachineDecidesUnlessAsked) {
  struct Case {
    RendererKind requested;
    GpuHints hints;
    RendererKind expected;
    // A substring that plan.reason has to contain, not the whole sentence, so rewording around it
    // does not break the test.
    const char* reasonMentions;
  };
  // The hints are positional: video driver name, GPU device present, software OpenGL forced. The
  // "wayland" row sets both flags, so the forced setting has to outweigh a present GPU.
  const GpuHints gpu{"x11", true, false};
  const GpuHints noGpu{"x11", false, false};
  const Case cases[] = {
      {RendererKind::Automatic, gpu, RendererKind::OpenGl, "GPU"},
      {RendererKind::Automatic, noGpu, RendererKind::Software, "no GPU device"},
      {RendererKind::Automatic, {"wayland", true, true}, RendererKind::Software,
       "LIBGL_ALWAYS_SOFTWARE"},
      {RendererKind::Automatic, {"offscreen", true, false}, RendererKind::Software, "offscreen"},
      {RendererKind::Automatic, {"dummy", true, false}, RendererKind::Software, "dummy"},
      {RendererKind::OpenGl, noGpu, RendererKind::OpenGl, "asked"},
      {RendererKind::Software, gpu, RendererKind::Software, "asked"},
  };
  for (const Case& c : cases) {
    const RendererPlan plan = planRenderer(c.requested, c.hints);
    EXPECT_EQ(plan.kind, c.expected) << c.reasonMentions;
    EXPECT_NE(plan.reason.find(c.reasonMentions), std::string::npos) << plan.reason;
    EXPECT_EQ(plan.requested, c.requested != RendererKind::Automatic) << plan.reason;
  }
}

// The AMD row also contains "LLVM 15.0.6", so matching on "LLVM" alone would misjudge a real GPU.
// An empty name counts as not software.
TEST(RendererChoiceTest, MesasSoftwareRasterisersAreRecognised) {
  const std::pair<const char*, bool> names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : names) EXPECT_EQ(isSoftwareRasteriser(name), software) << name;
}

}  // namespace
