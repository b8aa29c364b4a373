/*
 * Picks the lens distortion for the frame from a shared list that layers join in awake() and leave
 * in onDestroy().
 */
#include "engine/render/post_process.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/static_reset.h"

namespace engine {

namespace {
// Awake layers in the order they woke; removed when destroyed.
std::vector<PostProcessLayer*> g_layers;
}  // namespace

ENGINE_STATIC_RESET(PostProcessLayer) { g_layers.clear(); }

float PostProcessLayer::activeLensDistortion() {
  for (const PostProcessLayer* l : g_layers) {
    if (!l->isActiveAndEnabled() || !l->profile) continue;
    const float i = l->profile->lensDistortion.intensity;
    // The first usable layer decides, even with intensity 0. NaN is caught first because clamp
    // would let it through.
    return std::isfinite(i) ? std::clamp(i, -100.0f, 100.0f) : 0.0f;
  }
  return 0;
}

void PostProcessLayer::awake() { g_layers.push_back(this); }

void PostProcessLayer::onDestroy() { std::erase(g_layers, this); }

}  // namespace engine
