/*
 * Fills the tip with a tapped meter's text, mark and colour, then drives the panel's slides
 * through a four-value state. A tap acts only in Closed or Opened. Both slides go through one
 * tween helper whose callback sets the resting state, while delayed calls handle the automatic
 * close and the reopening.
 */
#include "powerups/tip.h"

#include <cstdlib>
#include <string>

#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/render/draw_list.h"
#include "field/color_controller.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "powerups/power_up.h"

namespace letterloft {

Tip* Tip::Instance = nullptr;

ENGINE_STATIC_RESET(Tip) { Tip::Instance = nullptr; }

void Tip::awake() { Instance = this; }

void Tip::start() { _state = TipState::Closed; }

// A newer Tip may already have taken Instance in its awake, so only the current holder clears it.
void Tip::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Tip::open(PowerUp& power) {
  if (_state == TipState::Closed) {
    if (descriptionText) descriptionText->text = fitted(power.description);
    if (mark) mark->art = ColorController::SymbolArt(power.color);
    if (background && ColorController::Instance) {
      background->color = ColorController::Instance->GetColor(power.color);
      // The line reads on every power's colour (white on purple, dark on the others).
      if (descriptionText) descriptionText->color = ColorController::TextColorOn(background->color);
    }
    open();
  }
  // The branch above leaves the state at Opening, so a tap that has just opened the tip does not
  // close it here.
  if (_state == TipState::Opened) {
    close();
    engine::Ref<Tip> self(this);
    engine::Ref<PowerUp> tapped(power);
    kit::Moves::instance->executeWithDelay(
        [self, tapped] {
          if (self && tapped) self->open(*tapped);
        },
        ReopenDelay);
  }
}

void Tip::open() {
  engine::Debug::Log("open");
  moving.stop();
  // A reopened tip must not inherit the previous wait: opened at 0 s and reopened at 3.3 s, it
  // would close at 5 s, after only 1.7 s.
  closeWait.stop();
  slide({0, 0}, TipState::Opened);
  _state = TipState::Opening;
  engine::Ref<Tip> self(this);
  closeWait = kit::Moves::instance->executeWithDelay(
      [self] {
        if (self) self->close();
      },
      CloseDelay);
}

void Tip::close() {
  moving.stop();
  slide({1, 0}, TipState::Closed);
  _state = TipState::Closing;
}

// The state is set by the caller right after: the tween's first step runs before run()
// returns, and its callback only at the end.
void Tip::slide(engine::Vec2 pivot, TipState done) {
  if (!holder) return;
  auto m = kit::Move::create(holder->gameObject());
  m->rect.endPivot = pivot;
  m->animTime = AnimTime;
  engine::Ref<Tip> self(this);
  m->callback = [self, done] {
    if (self) self->_state = done;
  };
  moving = m->run();
}

std::string Tip::fitted(const std::string& text) const {
  const engine::Text* t = descriptionText.get();
  const engine::RectTransform* r = t ? t->gameObject().rectTransform() : nullptr;
  if (!r || !engine::Engine::exists()) return text;
  const float width = engine::Engine::current().fonts().measure(text, t->fontSize).x;
  if (width <= r->rect().w) return text;
  const std::size_t middle = text.size() / 2;
  std::size_t best = std::string::npos;
  // Positions are compared as signed numbers because an unsigned difference would wrap. On a tie
  // the earlier space stays. "slow down time" has 14 bytes and middle 7; its spaces at 4 and 9 lie
  // 3 and 2 away, so the break goes at 9.
  for (std::size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
    if (best == std::string::npos ||
        std::labs(static_cast<long>(i) - static_cast<long>(middle)) <
            std::labs(static_cast<long>(best) - static_cast<long>(middle)))
      best = i;
  if (best == std::string::npos) return text;
  std::string broken = text;
  broken[best] = '\n';
  return broken;
}

}  // namespace letterloft
