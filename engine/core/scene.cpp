#include "engine/core/scene.h"

#include <map>
#include <stdexcept>

#include "engine/loop/engine.h"

namespace engine {

namespace {
std::map<std::string, SceneManager::Builder>& registry() {
  static std::map<std::string, SceneManager::Builder> scenes;
  return scenes;
}
}  // namespace

// Scene builders are registered by the app once per process; they are not static state
// to reset between tests (a test registers its own names).
void SceneManager::registerScene(const std::string& name, Builder build) { registry()[name] = std::move(build); }

bool SceneManager::hasScene(const std::string& name) { return registry().count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!hasScene(name)) throw std::invalid_argument("no scene named \"" + name + "\" is registered");
  Engine::current().requestSceneLoad(name);
}

const std::string& SceneManager::activeSceneName() { return Engine::current().activeScene(); }

// Used by the engine at the load.
const SceneManager::Builder& sceneBuilder(const std::string& name) { return registry().at(name); }

}  // namespace engine
