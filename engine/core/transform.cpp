/*
 * Derives world placement from local position, rotation and scale along the parent chain. Setters
 * only mark the subtree dirty; the world matrix is rebuilt on its next read. Tree edits move the
 * owning pointer of a GameObject between its parent's child list and the engine's root list.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/engine.h"

namespace engine {

Vec3 Transform::localPosition() const {
  refreshLayout();
  return _localPosition;
}

void Transform::setLocalPosition(Vec3 p) {
  _localPosition = p;
  markDirty();
}

void Transform::setLocalRotation(Quat q) {
  _localRotation = q;
  markDirty();
}

void Transform::setLocalScale(Vec3 s) {
  _localScale = s;
  markDirty();
}

void Transform::markDirty() {
  if (_dirty) return;  // children are dirty already: a clean child has a clean parent
  _dirty = true;
  // Advances once per change from clean to dirty, so several sets between two matrix reads count
  // as one.
  ++_version;
  if (_changeFlag) *_changeFlag = true;
  for (auto& ch : _owner->children()) ch->transform().markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (_dirty) {
    // A rectangle's local position follows from its anchors, so it must be resolved before the
    // matrix uses it.
    refreshLayout();
    Mat4 local = Mat4::trs(_localPosition, _localRotation, _localScale);
    Transform* p = parent();
    _world = p ? p->localToWorldMatrix() * local : local;
    _dirty = false;
  }
  return _world;
}

void Transform::setPosition(Vec3 p) {
  Transform* par = parent();
  // Goes through the virtual setter, so a rectangle shifts its anchored position instead.
  setLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * _localRotation).normalized() : _localRotation;
}

void Transform::setRotation(Quat q) {
  Transform* p = parent();
  // Undoes the parent's rotation first: under a parent turned 90 degrees about z, a world turn of
  // 120 about z is stored as 30.
  setLocalRotation(p ? (p->rotation().inverse() * q).normalized() : q);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated, unevenly scaled parent
// it only approximates the true scale.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::scaleOf(p->lossyScale(), _localScale) : _localScale;
}

Transform* Transform::parent() const {
  GameObject* p = _owner->parentObject();
  return p ? &p->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent()) return;
  // World values must be read before the links change, since they are computed through the old
  // parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  Engine& e = Engine::current();
  std::unique_ptr<GameObject> self;
  GameObject* oldParent = _owner->_parent;
  if (oldParent) {
    auto& sib = oldParent->_children;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == _owner; });
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    self = std::move(*it);
    sib.erase(it);
  } else {
    self = e.detachRoot(*_owner);
  }
  _owner->_parent = newParent ? &newParent->gameObject() : nullptr;
  if (asRect()) RectTransform::layoutMoved();  // its rectangle resolves against another parent
  if (newParent) newParent->gameObject()._children.push_back(std::move(self));
  else e.moveToRoot(std::move(self));
  _dirty = false;  // force markDirty to propagate
  markDirty();
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 is stored as 3; under a parent scale of 0 no
    // value can restore it, so 6 is kept.
    auto safe = [](float a, float b) { return b == 0 ? a : a / b; };
    setLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : true;
  _owner->refreshActiveInHierarchy(parentActive);
}

int Transform::childCount() const { return static_cast<int>(_owner->children().size()); }

Transform* Transform::getChild(int index) const {
  auto& ch = _owner->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[static_cast<std::size_t>(index)]->transform();
}

int Transform::getSiblingIndex() const {
  GameObject* p = _owner->parentObject();
  const auto& list = p ? p->children() : Engine::current().roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == _owner) return static_cast<int>(i);
  return -1;
}

void Transform::setSiblingIndex(int index) {
  GameObject* p = _owner->parentObject();
  if (!p) {
    Engine& e = Engine::current();
    e.moveToRoot(e.detachRoot(*_owner), index);
    return;
  }
  auto& list = p->_children;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == _owner; });
  auto self = std::move(*it);
  list.erase(it);
  // The index counts positions after removal: moving A to 2 in A, B, C leaves B, C, then inserts A
  // at the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

void Transform::setAsLastSibling() {
  GameObject* p = _owner->parentObject();
  setSiblingIndex(static_cast<int>((p ? p->children().size() : Engine::current().roots().size())));
}

Transform* Transform::find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& ch : _owner->children()) {
    if (ch->name != head) continue;
    if (slash == std::string::npos) return &ch->transform();
    // When the rest of the path is not found here, the loop goes on to later siblings of the same
    // name.
    if (auto* t = ch->transform().find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace engine
