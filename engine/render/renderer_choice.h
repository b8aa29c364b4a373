#pragma once
// Which SDL renderer draws the game: the GPU through OpenGL when the machine has one, and
// SDL's software renderer otherwise. The choice is made before the window exists, because
// an OpenGL window needs its flag from the start (SDL would otherwise destroy and create
// the window again). Mesa's software rasterisers (llvmpipe, softpipe) cost far more memory,
// start-up time and CPU than SDL's own software renderer for a flat 2D picture, so a
// machine without a GPU draws in software.
#include <string>
#include <string_view>

namespace engine {

enum class RendererKind { Automatic, OpenGl, Software };

struct RendererPlan {
  RendererKind kind = RendererKind::Software;  // OpenGl or Software
  std::string reason;                          // for the log line
  bool requested = false;                      // asked for, not decided from the machine
};

// What the machine tells about its GPU before any OpenGL library is loaded.
struct GpuHints {
  std::string videoDriver;       // SDL's ("x11", "wayland", "dummy", ...)
  bool gpuDevice = false;        // a DRM or NVIDIA device node exists
  bool softwareForced = false;   // LIBGL_ALWAYS_SOFTWARE asks Mesa for a software rasteriser
};

// The plan for `requested` (Automatic: decided from `hints`).
[[nodiscard]] RendererPlan planRenderer(RendererKind requested, const GpuHints& hints);
// Reads the hints of this machine (device nodes, environment); `videoDriver` as SDL has it.
[[nodiscard]] GpuHints probeGpu(std::string_view videoDriver);
// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser.
[[nodiscard]] bool isSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine
