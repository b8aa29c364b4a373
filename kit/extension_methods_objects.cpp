/*
 * Changes single components of a transform's scale or position, and assigns a game object's layer
 * by name. The Set functions for transforms share one template, bound at compile time to a getter
 * and setter pair, while the Add functions offset the world position directly. No state is kept
 * between calls.
 */
#include <string>

#include "kit/argument_error.h"
#include "kit/extension_methods.h"
#include "kit/layer_names.h"

namespace kit {

namespace {

using engine::Transform;
using engine::Vec3;

// Sets one component (0 x, 1 y, 2 z) of the vector that Get reads and Set writes.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
void setComponent(Transform& t, int axis, float v) {
  // The getter returns a copy, so the edited vector has to go back through the setter. With (1, 2,
  // 3), axis 1 and v = 5, the setter receives (1, 5, 3).
  Vec3 c = (t.*Get)();
  (axis == 0 ? c.x : axis == 1 ? c.y : c.z) = v;
  (t.*Set)(c);
}

constexpr auto setLocalScale = setComponent<&Transform::localScale, &Transform::setLocalScale>;
constexpr auto setPosition = setComponent<&Transform::position, &Transform::setPosition>;
constexpr auto setLocalPosition = setComponent<&Transform::localPosition, &Transform::setLocalPosition>;

}  // namespace

void ExtensionMethods::SetLocalScaleX(Transform& t, float v) { setLocalScale(t, 0, v); }
void ExtensionMethods::SetLocalScaleY(Transform& t, float v) { setLocalScale(t, 1, v); }
void ExtensionMethods::SetLocalScaleZ(Transform& t, float v) { setLocalScale(t, 2, v); }

void ExtensionMethods::SetPositionX(Transform& t, float v) { setPosition(t, 0, v); }
void ExtensionMethods::SetPositionY(Transform& t, float v) { setPosition(t, 1, v); }
void ExtensionMethods::SetPositionZ(Transform& t, float v) { setPosition(t, 2, v); }

void ExtensionMethods::SetLocalPositionX(Transform& t, float v) { setLocalPosition(t, 0, v); }
void ExtensionMethods::SetLocalPositionY(Transform& t, float v) { setLocalPosition(t, 1, v); }
void ExtensionMethods::SetLocalPositionZ(Transform& t, float v) { setLocalPosition(t, 2, v); }

// Repeated calls accumulate: from x = 2, two calls with 0.5 end at x = 3.
void ExtensionMethods::AddPositionX(engine::Transform& t, float v) {
  t.setPosition(t.position() + engine::Vec3{v, 0, 0});
}
void ExtensionMethods::AddPositionY(engine::Transform& t, float v) {
  t.setPosition(t.position() + engine::Vec3{0, v, 0});
}
void ExtensionMethods::AddPositionZ(engine::Transform& t, float v) {
  t.setPosition(t.position() + engine::Vec3{0, 0, v});
}

void ExtensionMethods::SetLayer(engine::GameObject& go, const std::string& layer) {
  const int number = LayerNames::NameToLayer(layer);
  // A negative number means the name is unknown. Throwing before the assignment leaves the object
  // on its old layer.
  if (number < 0) throw ArgumentError("No layer is named \"" + layer + "\"");
  go.layer = number;
}

}  // namespace kit
