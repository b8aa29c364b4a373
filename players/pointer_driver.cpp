/*
 * Finds things on screen and presses them through injected pointer input. A caller looks a target
 * up by name or letter, may test its place with a raycast, then presses. Lookup and test see the
 * scene as it is at the call, while the press lands a frame later. The methods keep no state, and
 * the pointers they return are borrowed from the scene.
 */
#include "players/pointer_driver.h"

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"

namespace letterloft {

void PointerDriver::pressAt(engine::Engine& engine, engine::Vec2 p) {
  // The down goes in before the up, so the pair at one point makes a single press.
  engine.injectInput(engine::RawInput{engine::RawInputKind::PointerDown, p, 0});
  engine.injectInput(engine::RawInput{engine::RawInputKind::PointerUp, p, 0});
}

void PointerDriver::pressObject(engine::Engine& engine, const engine::GameObject& object) {
  pressAt(engine, screenPosition(object));
}

engine::Vec2 PointerDriver::screenPosition(const engine::GameObject& object) {
  return engine::screenPositionOf(object);
}

bool PointerDriver::reachable(engine::Engine& engine, const engine::GameObject& object) {
  const engine::PointerHit hit = engine.input().raycast(screenPosition(object));
  // Compared by identity: a hit on a parent or child of `object` counts as not reachable.
  return hit.target == &object;
}

std::optional<engine::Vec2> PointerDriver::emptySpot(engine::Engine& engine) {
  const engine::Rect pic = engine::Screen::pictureRect();
  // A coarse grid over the picture, bottom-left first (the field's lower corners are
  // usually clear); the first point that hits nothing wins, so the choice is repeatable.
  constexpr int kSteps = 12;
  for (int row = kSteps - 1; row >= 0; --row) {
    for (int col = 0; col < kSteps; ++col) {
      // The half step aims at cell centres: in a picture 1200 wide, column 0 probes 50 pixels in
      // and column 11 probes 1150.
      const engine::Vec2 p{pic.x + pic.w * (static_cast<float>(col) + 0.5f) / kSteps,
                           pic.y + pic.h * (static_cast<float>(row) + 0.5f) / kSteps};
      const engine::PointerHit hit = engine.input().raycast(p);
      if (!hit.target && !hit.element) return p;
    }
  }
  return std::nullopt;
}

namespace {

engine::GameObject* findIn(engine::GameObject& o, const std::string& name) {
  // An inactive or dying object hides its whole subtree, since its children are not searched.
  if (!o.activeSelf() || o.destroyPending()) return nullptr;
  if (o.name == name) return &o;
  for (const auto& c : o.children())
    if (auto* f = findIn(*c, name)) return f;
  return nullptr;
}

}  // namespace

engine::GameObject* PointerDriver::findActive(const std::string& name) {
  for (const auto& root : engine::Engine::current().roots())
    if (auto* f = findIn(*root, name)) return f;
  return nullptr;
}

bool PointerDriver::pressable(const Balloon& b) {
  // The null check on `letter` lets balloonWithLetter read `b->letter->letter` after this call.
  return b.enabled() && b.gameObject().activeInHierarchy() && b.type == BallonType::Letter &&
         b.letter && b.collider && b.collider->enabled();
}

Balloon* PointerDriver::balloonWithLetter(char32_t letter) {
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (b && pressable(*b) && b->letter->letter == letter) return b;
  }
  return nullptr;
}

}  // namespace letterloft
