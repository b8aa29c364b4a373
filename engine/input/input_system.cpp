/*
 * Turns one frame's raw input into pointer events on scene objects. The deliver method handles
 * presses, releases and moves in order, each updating a record kept per pointer id and finding its
 * target through raycast, which tries the canvases before the physics world. Changes of target
 * pass through updateHover, and send calls the chosen hook on the target's components. Since hooks
 * may change the scene, records keep their objects as Ref and each event casts anew. Call
 * beginFrame before deliver, because it clears the flags that deliver sets.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_elements.h"
#include "engine/input/input_events.h"
#include "engine/loop/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/shape_mesh.h"

namespace engine {

namespace {

// Whether a raycast-target graphic of `o` contains the window point.
bool graphicHit(const GameObject& o, Vec2 point, const Projection& view) {
  const RectTransform* rt = o.rectTransform();
  if (!rt) return false;
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    Affine2 toLocal;
    // The point is taken into the rectangle's own space, so a rotated or scaled element is tested
    // as a plain rectangle. Without an inverse the element counts as not hit.
    if (!Affine2::of(rt->localToWorldMatrix(), view).inverse(toLocal)) return false;
    return rt->rect().contains(toLocal.apply(point));
  }
  return false;
}

// The top-most element hit under `o` (children after their parent draw on top, later
// siblings on top of earlier ones), or null.
GameObject* hitInTree(const GameObject& o, Vec2 point, const Projection& view, bool interactable,
                      bool& hitInteractable) {
  if (!o.activeSelf()) return nullptr;
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || !g->enabled()) continue;
    // Returning before the children are visited lets the press through the whole subtree, and the
    // search goes on with what lies behind it.
    if (!g->blocksRaycasts) return nullptr;
    // Once off it stays off further down: a nested group with interactable on cannot turn it back
    // on.
    interactable = interactable && g->interactable;
  }
  const auto& kids = o.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (GameObject* hit = hitInTree(**it, point, view, interactable, hitInteractable)) return hit;
  if (!graphicHit(o, point, view)) return nullptr;
  // Written only on a hit, so a miss leaves the caller's value alone.
  hitInteractable = interactable;
  return const_cast<GameObject*>(&o);
}

// The element itself or its nearest ancestor with a component that handles the pointer.
GameObject* handlerOf(GameObject* element) {
  // A disabled handler is passed over, so the press can bubble on to an ancestor further up.
  for (GameObject* g = element; g; g = g->parentObject())
    for (const auto& c : g->components())
      if (c->isActiveAndEnabled() && c->handlesPointer()) return g;
  return nullptr;
}

}  // namespace

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

void InputSystem::beginFrame() {
  _back = false;
  _pauseKey = false;
  _primaryPressed = false;
}

void InputSystem::deliver(const std::vector<RawInput>& inputs) {
  Canvas::refreshAll(_canvases);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const RawInput& in = inputs[i];
    switch (in.kind) {
      case RawInputKind::PointerDown:
        pointerDown(in);
        break;
      case RawInputKind::PointerUp:
        pointerUp(in);
        break;
      case RawInputKind::PointerMove: {
        // A run of moves of one pointer only needs its last position.
        const bool superseded = i + 1 < inputs.size() &&
                                inputs[i + 1].kind == RawInputKind::PointerMove &&
                                inputs[i + 1].pointerId == in.pointerId;
        // Moves A, B, C of pointer 0 in a row handle only C. A press or another pointer's move in
        // between ends the run, so the last position before it is still handled.
        if (!superseded) pointerMove(in);
        break;
      }
      case RawInputKind::Back:
        _back = true;
        break;
      case RawInputKind::PauseKey:
        _pauseKey = true;
        break;
      case RawInputKind::Quit:
        Engine::current().requestQuit();
        break;
      case RawInputKind::WindowResized:
        break;  // canvases follow the screen when next used
    }
  }
}

bool InputSystem::pointerHeld() const {
  return std::any_of(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return p.held; });
}

GameObject* InputSystem::raycastInterface(Vec2 point, bool& interactable) const {
  Canvas::refreshAll(_canvases);
  const Projection view = Projection::ofMain();
  for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it)
    if (GameObject* hit = hitInTree((*it)->gameObject(), point, view, true, interactable))
      return hit;
  return nullptr;
}

PointerHit InputSystem::raycast(Vec2 point) const {
  PointerHit hit;
  if (!Screen::pictureRect().contains(point)) return hit;
  bool interactable = true;
  // An interface hit ends the search even when target stays null; that is how an element without a
  // handler, or in a non-interactable group, shields the world behind it.
  if ((hit.element = raycastInterface(point, interactable))) {
    if (interactable) hit.target = handlerOf(hit.element);
    return hit;
  }
  const Camera* camera = Camera::main();
  if (!camera) return hit;
  const Projection view = camera->projection();
  if (!view.pixelRect.contains(point)) return hit;
  if (Collider* c = Engine::current().physics().overlapPoint(view.toWorld(point).xy())) {
    // A collider on a child of its rigid body's object is part of that body: the press
    // goes to the body's object.
    const Rigidbody2D* rb = c->attachedRigidbody();
    hit.target = rb ? &rb->gameObject() : &c->gameObject();
    hit.world = true;
  }
  return hit;
}

// Finds the record for an id or adds one. The reference points into _pointers, so it holds only
// until a record is added or removed.
InputSystem::Pointer& InputSystem::pointer(int id) {
  for (Pointer& p : _pointers)
    if (p.id == id) return p;
  _pointers.push_back({});
  _pointers.back().id = id;
  return _pointers.back();
}

void InputSystem::pointerDown(const RawInput& in) {
  _pointer = in.position;
  if (in.pointerId == 0) _primaryPressed = true;
  Pointer& p = pointer(in.pointerId);
  p.position = p.pressPosition = in.position;
  GameObject* target = raycast(in.position).target;
  // Hover comes first, so the target gets its enter before its down. A finger usually has no
  // earlier move that could have sent it.
  updateHover(p, target);
  p.held = true;
  p.pressed = target;
  send(target, &Component::onPointerDown, p);
}

void InputSystem::pointerUp(const RawInput& in) {
  _pointer = in.position;
  Pointer& p = pointer(in.pointerId);
  p.position = in.position;
  GameObject* over = raycast(in.position).target;
  updateHover(p, over);
  // A release without a recorded press sends neither up nor click. Pressing A and releasing over B
  // sends up to A and a click to nobody.
  if (p.held) {
    p.held = false;
    GameObject* pressed = p.pressed.get();
    p.pressed.reset();
    send(pressed, &Component::onPointerUp, p);
    if (pressed && pressed == over) send(pressed, &Component::onPointerClick, p);
  }
  // A lifted finger no longer hovers; the mouse (pointer 0) goes on hovering.
  if (in.pointerId != 0) {
    updateHover(p, nullptr);
    // The record goes last, after the exit has been sent from it; p must not be used beyond this
    // point.
    std::erase_if(_pointers, [&](const Pointer& x) { return x.id == in.pointerId; });
  }
}

void InputSystem::pointerMove(const RawInput& in) {
  _pointer = in.position;
  Pointer& p = pointer(in.pointerId);
  p.position = in.position;
  // A held pointer changes hover while dragged, but its pressed object stays the one that took the
  // press.
  if (p.held || in.pointerId == 0) updateHover(p, raycast(in.position).target);
}

void InputSystem::updateHover(Pointer& p, GameObject* target) {
  GameObject* old = p.hover.get();
  if (old == target) return;
  // Stored before the hooks run, so they see the new state. Going from A to B sends exit to A,
  // then enter to B; send skips a null end.
  p.hover = target;
  send(old, &Component::onPointerExit, p);
  send(target, &Component::onPointerEnter, p);
}

void InputSystem::send(GameObject* target, Hook hook, const Pointer& p) {
  if (!target) return;
  // One event object serves all receivers, so a change made by one hook is seen by the next.
  PointerEventData ev;
  ev.position = p.position;
  ev.worldPosition = Projection::ofMain().toWorld(p.position);
  ev.pointerId = p.id;
  ev.target = target;
  ev.pressPosition = p.pressPosition;
  // A handler may add or destroy components; the ones present now are called, if alive.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components()) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) (c->*hook)(ev);
}

Vec2 screenPositionOf(const GameObject& o) {
  std::vector<Canvas*> canvases;
  // The list is thrown away; the call is made to refresh the canvases before positions are read.
  Canvas::refreshAll(canvases);
  Vec3 world = o.transform().position();
  if (const RectTransform* rt = o.rectTransform()) {
    Vec3 corners[4];
    rt->getWorldCorners(corners);
    world = (corners[0] + corners[2]) * 0.5f;
  }
  return Projection::ofMain().toWindow(world);
}

}  // namespace engine
