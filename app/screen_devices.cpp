/*
 * Starts the on-screen back-ends and packs them into an engine configuration. That configuration
 * holds pointers to the members of ScreenDevices, so the object must outlive the engine made from
 * it.
 */
#include "app/screen_devices.h"

#include "app/command_line.h"
#include "engine/platform/screen.h"
#include "engine/sdl/sdl_window.h"
#include "game/asset_dirs.h"
#include "scenes/scene_parts.h"

namespace letterloft {

namespace {

// Returns its argument so that the call can be the initialiser of skyShown, which runs it at that
// member's place in the order of construction.
bool showSky(engine::SdlRenderer& renderer, bool skyAtOnce) {
  if (skyAtOnce) renderer.showBackground(scene::kSky);
  return skyAtOnce;
}

}  // namespace

engine::SdlRendererDef gameRendererDef() {
  engine::SdlRendererDef def;
  def.fontPath = (AssetDirs::assets() / kFontFile).string();
  def.artDir = (AssetDirs::generated() / "art").string();
  return def;
}

void poseAsPhone(engine::SdlWindow& window) {
  engine::Screen::set(static_cast<int>(kPosedScreen.x), static_cast<int>(kPosedScreen.y));
  engine::Screen::setSafeArea({});
  engine::Screen::setDpi(kPosedDpi);
  window.setLayoutSize(kPosedScreen);
}

ScreenDevices::ScreenDevices(engine::SdlWindow& w, bool skyAtOnce)
    : window(w), renderer(w, gameRendererDef()), skyShown(showSky(renderer, skyAtOnce)), input(w) {}

engine::EngineConfig ScreenDevices::engineConfig(std::optional<std::uint64_t> seed,
                                                 engine::InputBackend& in) {
  engine::EngineConfig cfg;
  cfg.headless = false;
  // The optional is tested, not its value, so a given seed of 0 is used as it is.
  cfg.seed = seed ? *seed : clockSeed();
  cfg.renderer = &renderer;
  cfg.audio = &audio;
  cfg.input = &in;
  cfg.fonts = &renderer.fonts();
  cfg.clock = &clock;
  return cfg;
}

}  // namespace letterloft
