/*
 * Chooses between OpenGL and software drawing. probeGpu collects the environment variable and the
 * device nodes into hints, and planRenderer turns those into a plan with a reason, without
 * touching the machine itself. isSoftwareRasteriser stands apart: it judges a renderer name, which
 * OpenGL can give only once a context exists.
 */
#include "engine/render/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

#if defined(__linux__) && !defined(__ANDROID__)
bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// A device node through which Mesa or NVIDIA's driver reaches a GPU.
bool hasGpuDeviceNode() {
  std::error_code ec;
  // With an error code, a directory that is missing or cannot be opened gives an empty range
  // instead of an exception, and the check moves on to the NVIDIA node.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (startsWith(name, "renderD") || startsWith(name, "card")) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}
#endif

// Video drivers that draw into memory: no GPU behind them whatever the machine has.
bool drawsIntoMemory(std::string_view videoDriver) {
  return videoDriver == "dummy" || videoDriver == "offscreen" || videoDriver == "evdev";
}

}  // namespace

RendererPlan planRenderer(RendererKind requested, const GpuHints& hints) {
  // An explicit request wins over every hint. After that the first matching test supplies the
  // reason, so a dummy video driver is named even when the variable is set too.
  if (requested == RendererKind::OpenGl) return {RendererKind::OpenGl, "asked for", true};
  if (requested == RendererKind::Software) return {RendererKind::Software, "asked for", true};
  if (drawsIntoMemory(hints.videoDriver))
    return {RendererKind::Software,
            "the " + hints.videoDriver + " video driver has no GPU behind it"};
  if (hints.softwareForced)
    return {RendererKind::Software,
            "LIBGL_ALWAYS_SOFTWARE is set, so OpenGL would be a software rasteriser"};
  if (!hints.gpuDevice)
    return {RendererKind::Software,
            "no GPU device (/dev/dri, /dev/nvidia0), so OpenGL would be a software rasteriser"};
  return {RendererKind::OpenGl, "a GPU is present"};
}

GpuHints probeGpu(std::string_view videoDriver) {
  GpuHints hints;
  hints.videoDriver = std::string(videoDriver);
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Unset, empty, "0" and "false" leave software rendering unforced; a value such as "1" forces
  // it.
  hints.softwareForced = forced && *forced && std::string_view(forced) != "0" &&
                         std::string_view(forced) != "false";
#if defined(__linux__) && !defined(__ANDROID__)
  hints.gpuDevice = hasGpuDeviceNode();
#else
  hints.gpuDevice = true;  // the platform's own GPU drivers; no device nodes to look at
#endif
  return hints;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned char
  // parameter.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace engine
