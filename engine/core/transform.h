#pragma once
// Position, rotation and scale of a game object, relative to its parent; and the
// parent-child tree of objects (the tree itself is owned by GameObject).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class RectTransform;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return *_owner; }
  [[nodiscard]] virtual RectTransform* asRect() { return nullptr; }

  [[nodiscard]] Vec3 localPosition() const;
  virtual void setLocalPosition(Vec3 p);
  [[nodiscard]] Quat localRotation() const { return _localRotation; }
  void setLocalRotation(Quat q);
  [[nodiscard]] Vec3 localScale() const { return _localScale; }
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees.x, degrees.y, degrees.z)); }

  // World-space values.
  [[nodiscard]] Vec3 position() const { return localToWorldMatrix().translation(); }
  void setPosition(Vec3 p);
  [[nodiscard]] Quat rotation() const;
  void setRotation(Quat q);
  // World scale ignoring rotation skew (product of the local scales up the tree).
  [[nodiscard]] Vec3 lossyScale() const;

  [[nodiscard]] const Mat4& localToWorldMatrix() const;
  [[nodiscard]] Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  [[nodiscard]] Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().transformPoint(p); }
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().transformPoint(p); }

  // Hierarchy.
  [[nodiscard]] Transform* parent() const;
  // Moves the object under `parent` (nullptr: the scene root). With `worldPositionStays`
  // the world position, rotation and scale are kept; otherwise the local values are.
  void setParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const;
  [[nodiscard]] Transform* getChild(int index) const;
  [[nodiscard]] int getSiblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  // First child (direct) with that name, or a path "a/b/c" of names.
  [[nodiscard]] Transform* find(const std::string& path) const;
  [[nodiscard]] bool isChildOf(const Transform& ancestor) const;

  // Called when this transform or an ancestor changed.
  void markDirty();
  // A flag set to true whenever this transform or an ancestor changes after its matrix
  // was last computed, for one system that must hear of it without looking every step
  // (physics: a child collider of a sleeping body). Null: none. The watcher clears it.
  void setChangeFlag(bool* flag) { _changeFlag = flag; }
  // Changes whenever the world matrix may have changed since it was last computed, so a
  // system that caches something derived from it can tell with one comparison.
  [[nodiscard]] std::uint32_t version() const { return _version; }

 protected:
  // Recomputes the local position from layout data (rect transforms); no-op here.
  virtual void refreshLayout() const {}
  mutable Vec3 _localPosition{};
  mutable bool _dirty = true;
  std::uint32_t _version = 0;

 private:
  GameObject* _owner;
  bool* _changeFlag = nullptr;
  Quat _localRotation{};
  Vec3 _localScale{1, 1, 1};
  mutable Mat4 _world;
};

}  // namespace engine
