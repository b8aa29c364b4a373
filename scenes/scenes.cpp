/*
 * Builds the loading and menu scenes and registers them, together with the game scene's builder,
 * under the names they are loaded by. The loading scene does more than show a bar: it also creates
 * the remote configuration, the ad services, the save notice and the language controller. The
 * language settings of the run pass through two variables of this file, filled by setRunLanguage
 * and read while the loading scene is built, so a later call does not affect a scene already
 * built.
 */
#include "scenes/scenes.h"

#include <cstdlib>

#include "scenes/save_problem_notice.h"
#include "scenes/scene_hooks.h"
#include "scenes/scene_parts.h"
#include "engine/canvas/ui_elements.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "game/asset_dirs.h"
#include "game/prefs_manager.h"
#include "language/interface_texts.h"
#include "language/language_controller.h"
#include "services/remote_config.h"
#include "ui/loading.h"
#include "ui/scene_controller.h"

namespace letterloft {

namespace {

// Until setRunLanguage is called, no language is requested and the system's locale is ignored.
std::optional<std::string> g_runLanguage;
bool g_followLocale = false;

// The image covers its whole parent and fillAmount decides how much of its width shows, so at 0 it
// starts empty. The radius of 20 is half the loading track's height of 40, which rounds the ends
// like the track's own.
engine::Image& fillBar(const char* name, engine::Transform& parent, engine::Color color) {
  auto& img = scene::panel(scene::stretch(name, parent), color, 20);
  img.filled = true;
  img.fillMethod = engine::FillMethod::Horizontal;
  img.fillAmount = 0;
  return img;
}

void title(engine::Transform& canvas, float y) {
  auto& t = scene::element("Title", canvas, {0.5f, 0.5f}, {0, y}, {900, 160});
  scene::label(t, "Letterloft", 120, engine::Color::white);
}

}  // namespace

void setRunLanguage(std::optional<std::string> code, bool followLocale) {
  g_runLanguage = std::move(code);
  g_followLocale = followLocale;
}

std::string systemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset: with LC_ALL="" and LANG="de_DE.UTF-8" the
    // result is "de_DE.UTF-8".
    if (value && *value) return value;
  }
  return {};
}

void buildLoadingScene() {
  scene::buildCamera();
  auto& canvas = scene::buildCanvas();
  title(canvas.transform(), 260);

  auto& track =
      scene::element("LoadingTrack", canvas.transform(), {0.5f, 0.5f}, {0, -80}, {720, 40});
  scene::panel(track, {1, 1, 1, 0.35f}, 20);
  auto& highlight = fillBar("LoadingHighlight", track.transform(), {1, 1, 1, 0.6f});
  auto& bar = fillBar("LoadingBar", track.transform(), scene::kOrange);

  auto& loading = engine::createGameObject("Loading").addComponent<Loading>();
  loading.bar = &bar;
  loading.highlight = &highlight;
  // About 1.5 means each window's fill is mostly reached before the bar pauses.
  loading.speed = 1.5f;

  // Both live for the process. The remote values are fetched here, so they are active
  // (0.8 s of simulated latency) long before the game scene reads them.
  engine::createGameObject("RemoteConfig").addComponent<RemoteConfig>();
  scene::buildAdServices();
  buildSaveProblemNotice();
  auto& language = engine::createGameObject("LanguageController");
  auto& controller = language.addComponent<LanguageController>();
  const auto languagesDir = AssetDirs::generated() / "languages";
  controller.AllLanguages = LanguageController::DefaultLanguages(languagesDir);
  // Filled in before the controller wakes, as scene builders run with waking deferred. An empty
  // locale stands for one that must not count, and the codes come from the same directory as
  // AllLanguages.
  controller.RequestedLanguage =
      ChooseLanguage(g_runLanguage, PrefsManager::GetLanguage(),
                     g_followLocale ? systemLocale() : "", LanguageCodes(languagesDir));
}

void buildMenuScene() {
  scene::buildCamera();
  auto& canvas = scene::buildCanvas();
  title(canvas.transform(), 260);
  scene::button(
      "PlayButton", canvas.transform(), {0.5f, 0.5f}, {0, -120}, {420, 150}, Text("play"),
      scene::kOrange, [] { SceneController::OpenGame(); }, 1.0f);
}

void registerScenes() {
  engine::SceneManager::registerScene(kLoadingScene, buildLoadingScene);
  engine::SceneManager::registerScene(kGameScene, buildGameScene);
  engine::SceneManager::registerScene(kMenuScene, buildMenuScene);
}

}  // namespace letterloft
