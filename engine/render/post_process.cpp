/*
 * Keeps the awake layers in wake order and answers two questions from the first one that is
 * active, enabled and has a profile: how strong the lens distortion is, and which window rectangle
 * it covers. Both walks apply the same test, so they settle on the same layer, and that layer
 * decides even when its intensity is zero.
 */
#include "engine/render/post_process.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/static_reset.h"
#include "engine/render/camera.h"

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
    // A NaN or infinite intensity counts as no distortion; clamp alone would let a NaN through.
    return std::isfinite(i) ? std::clamp(i, -100.0f, 100.0f) : 0.0f;
  }
  return 0;
}

Rect PostProcessLayer::activeLensArea() {
  for (const PostProcessLayer* l : g_layers) {
    if (!l->isActiveAndEnabled() || !l->profile) continue;
    const GameObject* o = l->profile->lensDistortion.area.get();
    const RectTransform* rt = o ? o->rectTransform() : nullptr;
    if (!rt) return {};
    // Interface elements sit on the camera's plane and show through the main projection.
    Vec3 corners[4];
    rt->getWorldCorners(corners);
    const Projection view = Projection::ofMain();
    const Vec2 a = view.toWindow(corners[1]), b = view.toWindow(corners[3]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  return {};
}

void PostProcessLayer::awake() { g_layers.push_back(this); }

void PostProcessLayer::onDestroy() { std::erase(g_layers, this); }

}  // namespace engine
