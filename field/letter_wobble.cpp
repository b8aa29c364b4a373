/*
 * Advances registered glyphs along their wobble segments from one shared list. add() enrols a
 * glyph, update() saves its state before moving it, and remove() can restore that state within the
 * same frame. A glyph whose segment has ended stays listed but is skipped until its flag is
 * cleared.
 */
#include "field/letter_wobble.h"

#include <algorithm>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "field/letter.h"

namespace letterloft {

struct LetterWobbleReset {
  static void run() { LetterWobble::reset(); }
};

ENGINE_STATIC_RESET(LetterWobble) { LetterWobbleReset::run(); }

void LetterWobble::reset() {
  _letters.clear();
  _pass = nullptr;
}

void LetterWobble::add(Letter& letter) {
  if (!_pass) _pass = &engine::createGameObject("LetterWobble").addComponent<LetterWobble>();
  letter._wobbleFrom = engine::Engine::current().frameCount() + 1;
  letter._segmentEnded = false;
  // A second entry for the same glyph would advance its time twice a frame.
  if (std::find(_letters.begin(), _letters.end(), &letter) == _letters.end())
    _letters.push_back(&letter);
}

void LetterWobble::remove(Letter& letter) {
  const auto it = std::find(_letters.begin(), _letters.end(), &letter);
  if (it == _letters.end()) return;
  _letters.erase(it);
  const long long frame = engine::Engine::current().frameCount();
  // A state saved in an earlier frame is stale and must not be restored.
  if (letter._movedIn == frame && !letter._rotating.turnHasCome()) {
    letter.timePassed = letter._timeBeforeMove;
    letter._transform->setLocalRotation(letter._rotationBeforeMove);
  }
  letter._segmentEnded = false;
}

void LetterWobble::update() {
  const long long frame = engine::Engine::current().frameCount();
  const float dt = engine::Time::deltaTime();
  for (Letter* l : _letters) {
    if (l->_wobbleFrom > frame || l->_segmentEnded) continue;
    l->_movedIn = frame;
    l->_timeBeforeMove = l->timePassed;
    l->_rotationBeforeMove = l->_transform->localRotation();
    l->timePassed += dt;
    // With motionTime 2 and timePassed 1.99, a step of 0.02 gives 2.01: the flag goes up and the
    // rotation stays as it was, not snapped to the target.
    if (l->timePassed > l->motionTime)
      l->_segmentEnded = true;  // the glyph's routine ends the segment in its turn
    else
      l->_transform->setLocalRotation(
          Letter::nlerp(l->startRotation, l->targetRotation, l->timePassed / l->motionTime));
  }
}

void LetterWobble::onDestroy() {
  if (_pass == this) _pass = nullptr;
}

}  // namespace letterloft
