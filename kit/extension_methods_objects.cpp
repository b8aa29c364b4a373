/*
 * Changes one axis of a transform at a time and assigns a layer to an object by name. A setter
 * copies the whole vector, replaces one component and stores the vector back, so the other two
 * axes are rewritten with the values just read. World and local variants differ only in the
 * accessor pair they use.
 */
#include <string>

#include "kit/argument_error.h"
#include "kit/extension_methods.h"
#include "kit/layer_names.h"

namespace kit {

void ExtensionMethods::SetLocalScaleX(engine::Transform& t, float v) {
  engine::Vec3 s = t.localScale();
  s.x = v;
  t.setLocalScale(s);
}
void ExtensionMethods::SetLocalScaleY(engine::Transform& t, float v) {
  engine::Vec3 s = t.localScale();
  s.y = v;
  t.setLocalScale(s);
}
void ExtensionMethods::SetLocalScaleZ(engine::Transform& t, float v) {
  engine::Vec3 s = t.localScale();
  s.z = v;
  t.setLocalScale(s);
}

void ExtensionMethods::SetPositionX(engine::Transform& t, float v) {
  engine::Vec3 p = t.position();
  p.x = v;
  t.setPosition(p);
}
void ExtensionMethods::SetPositionY(engine::Transform& t, float v) {
  engine::Vec3 p = t.position();
  p.y = v;
  t.setPosition(p);
}
void ExtensionMethods::SetPositionZ(engine::Transform& t, float v) {
  engine::Vec3 p = t.position();
  p.z = v;
  t.setPosition(p);
}

void ExtensionMethods::SetLocalPositionX(engine::Transform& t, float v) {
  engine::Vec3 p = t.localPosition();
  p.x = v;
  t.setLocalPosition(p);
}
void ExtensionMethods::SetLocalPositionY(engine::Transform& t, float v) {
  engine::Vec3 p = t.localPosition();
  p.y = v;
  t.setLocalPosition(p);
}
void ExtensionMethods::SetLocalPositionZ(engine::Transform& t, float v) {
  engine::Vec3 p = t.localPosition();
  p.z = v;
  t.setLocalPosition(p);
}

// The offset runs along the world axis, whatever the object's own rotation. It is relative: with x
// at 2, v = -0.5 leaves x at 1.5.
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
  // An unknown name comes back as -1. The test stands before the assignment, so a failed call
  // leaves the object's layer unchanged.
  const int number = LayerNames::NameToLayer(layer);
  if (number < 0) throw ArgumentError("No layer is named \"" + layer + "\"");
  go.layer = number;
}

}  // namespace kit
