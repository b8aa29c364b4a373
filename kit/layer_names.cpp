/*
 * Holds one shared map from layer names to numbers, written by define and read by NameToLayer. A
 * static reset restores the built-in names alone, so the game's own must be defined again after
 * it.
 */
#include "kit/layer_names.h"

#include <map>

#include "engine/core/static_reset.h"
#include "kit/argument_error.h"

namespace kit {

namespace {
std::map<std::string, int> builtIns() {
  return {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
}
std::map<std::string, int> g_layers = builtIns();
}  // namespace

ENGINE_STATIC_RESET(KitLayerNames) { g_layers = builtIns(); }

int LayerNames::NameToLayer(const std::string& name) {
  auto it = g_layers.find(name);
  // find adds no entry, whereas operator[] would register an unknown name as layer 0.
  return it == g_layers.end() ? -1 : it->second;
}

void LayerNames::define(const std::string& name, int layer) {
  if (name.empty()) throw ArgumentError("A layer needs a name");
  if (layer < 0 || layer > 31) {
    throw ArgumentError("Layer \"" + name + "\" must be numbered 0 to 31, not " +
                        std::to_string(layer));
  }
  g_layers[name] = layer;
}

}  // namespace kit
