#include "field/balloon.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/renderers.h"
#include "field/balloon_burst.h"
#include "field/balloon_generator.h"
#include "field/color_controller.h"
#include "field/layers.h"
#include "field/letter.h"
#include "session/game_manager.h"
#include "game/power_colors.h"
#include "game/prefs_manager.h"
#include "kit/array_extentions.h"
#include "kit/extension_methods.h"
#include "kit/move.h"
#include "kit/moves.h"
#include "kit/vibration_manager.h"
#include "kit/vibrations.h"
#include "language/language_controller.h"
#include "powerups/power_up_controller.h"
#include "tutorial/tutorial_controller.h"
#include "ui/sound_manager.h"
#include "ui/toggle_listener.h"
#include "word/word_controller.h"

namespace letterloft {

namespace {

// Seconds (real time) of the grow-in, and of the wait before a score balloon's glyph
// shows its digit.
constexpr float kPopInTime = 0.5f;
constexpr float kDigitDelay = 0.5f;
// Units per second the balloon starts rising at; physics moves it from then on.
constexpr float kStartRiseSpeed = 2.0f;
// Alpha of the body's front layer.
constexpr float kFrontAlpha = 0.2f;
// Half-range (degrees) of the shake's tilt.
constexpr float kShakeAngle = 1.5f;

// The colour component that holds the glyph materials: the session's, else the scene's.
const ColorController* letterColors() {
  if (GameManager::Instance && GameManager::Instance->colorCont)
    return GameManager::Instance->colorCont.get();
  return ColorController::Instance;
}

void feedback() {
  if (SoundManager::Instance) SoundManager::Instance->BalloonPop();
  if (PrefsManager::GetVibration()) kit::VibrationManager::Vibrate(kit::Vibrations::MediumImpact);
}

}  // namespace

engine::Event<Balloon&> Balloon::OnBalloonPop;

ENGINE_STATIC_RESET(Balloon) { Balloon::OnBalloonPop.clear(); }

void Balloon::start() {
  score = 1;
  if (letter) letter->transform().setLocalScale({-1, 1, 1});
  growIn();
  if (rb) rb->setVelocity({0, kStartRiseSpeed});
  if (BalloonGenerator* g = BalloonGenerator::Instance) {
    engine::Ref<Balloon> self(this);
    _powerToken = g->onScorePower.add([self] {
      if (self) self->handlePowerUp();
    });
    _powerSource = g;
  }
}

void Balloon::growIn() {
  const float s = BalloonGenerator::BalloonScale;
  transform().setLocalScale({0, 0, 0});
  if (!kit::Moves::instance) {
    transform().setLocalScale({s, s, s});
    return;
  }
  auto move = kit::Move::create(gameObject());
  move->obj.endScale = {s, s, s};
  move->animTime = kPopInTime;
  move->curve = kit::Moves::instance->popIn;
  move->run();
}

void Balloon::onDestroy() {
  if (auto* g = static_cast<BalloonGenerator*>(_powerSource.get()))
    g->onScorePower.remove(_powerToken);
  releaseLetterCount();
}

void Balloon::releaseLetterCount() {
  if (!_counted) return;
  _counted = false;
  if (letterType == LetterType::Vowel)
    LanguageController::VowelCount -= 1;
  else
    LanguageController::ConsonantCount -= 1;
}

void Balloon::SetLetter(char32_t c) {
  releaseLetterCount();  // a second SetLetter replaces the letter, it does not add one
  letter->letter = c;
  letterType = LanguageController::GetType(c);
  if (letterType == LetterType::Vowel)
    LanguageController::VowelCount += 1;
  else
    LanguageController::ConsonantCount += 1;
  _counted = true;
  type = BallonType::Letter;
  score = 1;
  letter->setMesh(LanguageController::MeshForLetter(c));
}

void Balloon::SetColor() {
  constexpr auto kDrawOrder = colorsInDrawOrder();
  std::vector<BallonColor> colors;
  for (BallonColor c : kDrawOrder)
    if (ToggleListener::IsEnabled(c)) colors.push_back(c);
  // Every toggle off (a developer setting) would leave nothing to draw from: all colours
  // stay in play rather than no balloon getting a colour.
  if (colors.empty()) colors.assign(kDrawOrder.begin(), kDrawOrder.end());
  const BallonColor chosen = kit::ArrayExtentions::GetRandom(colors);

  if (const ColorController* cc = letterColors()) letter->setMaterial(cc->MaterialForColor(chosen));
  const ColorController* palette = ColorController::Instance;
  if (palette && balloonBackSprite) balloonBackSprite->color = palette->GetColor(chosen);
  if (balloonFrontSprite)
    balloonFrontSprite->color =
        kit::ExtensionMethods::WithAlpha(balloonFrontSprite->color, kFrontAlpha);
  color = chosen;
  if (symbolSprite) symbolSprite->art = ColorController::SymbolArt(chosen);
  if (palette && stringRenderer) {
    const Material m = palette->StringForColor(chosen);
    stringRenderer->color = m.color;
    stringRenderer->sortingOrder = m.sortingOrder;
  }
}

void Balloon::setScore(int s) {
  type = BallonType::Score;
  score = s;
  if (!letter) return;
  letter->fullRotate();
  engine::Ref<Letter> glyph = letter;
  auto showDigit = [glyph, s] {
    if (glyph) glyph->setMesh(LanguageController::MeshForDigit(s));
  };
  if (kit::Moves::instance)
    kit::Moves::instance->executeWithDelay(showDigit, kDigitDelay);
  else
    showDigit();
}

void Balloon::handlePowerUp() {
  float d = 0;
  const PowerUpController* p = PowerUpController::Instance;
  if (p && p->ceiling) d = p->ceiling->transform().position().y - transform().position().y;
  engine::Ref<Balloon> self(this);
  auto turn = [self] {
    if (self) self->setScore(engine::Random::Range(1, 4));
  };
  if (kit::Moves::instance)
    kit::Moves::instance->executeWithDelay(turn, d / Step);
  else
    turn();
}

void Balloon::burst() {
  engine::GameObject* p = particleObject.get();
  if (!p) return;
  p->transform().setParent(nullptr, true);
  if (auto* b = p->getComponent<BalloonBurst>(); b && balloonBackSprite)
    b->setColor(balloonBackSprite->color);
  p->setActive(true);
}

// A letter fills a tile: without a free one (between two words, while a wrong word
// clears, after the level's last word), or out of the first-play sample's order, the
// balloon stays as it is and only nudges. A score balloon fills none and pops for its
// points while a game is on.
void Balloon::Pop() {
  if (!GameManager::IsPlaying) return;
  if (type == BallonType::Letter &&
      (!WordController::TakesLetter() ||
       (letter && TutorialController::RefusesLetter(letter->letter)))) {
    Nudge();
    WordController::RefusePress(gameObject().name);
    return;
  }
  endNudge();
  feedback();
  burst();
  if (letter) letter->stopRotation();
  disableBallon();
  StopShaking();
  setEnabled(false);
  if (type == BallonType::Letter && letter) LanguageController::NextNode(letter->letter);
  if (type == BallonType::Score) engine::destroy(gameObject());
  OnBalloonPop(*this);
  if (stringRenderer) stringRenderer->gameObject().setActive(false);
}

void Balloon::endGamePop() {
  endNudge();
  feedback();
  if (letter) letter->gameObject().setActive(false);
  burst();
  disableBallon();
  StopShaking();
  setEnabled(false);
  if (stringRenderer) stringRenderer->gameObject().setActive(false);
}

void Balloon::disableBallon() {
  if (collider) collider->setEnabled(false);
  // The red-line trigger goes with the body: a burst balloon ends nothing.
  if (trigger) trigger->setEnabled(false);
  for (engine::SpriteRenderer* s :
       {balloonBackSprite, balloonFrontSprite, light1Sprite, light2Sprite, symbolSprite})
    if (s) s->gameObject().setActive(false);
}

void Balloon::endNudge() {
  if (!_nudgeRoutine) return;
  stopRoutine(_nudgeRoutine);
  _nudgeRoutine = {};
  placeNudge(0);
}

void Balloon::Nudge() {
  endNudge();
  _nudgeParts.clear();
  engine::Transform* parts[] = {balloonBackSprite ? &balloonBackSprite->transform() : nullptr,
                                balloonFrontSprite ? &balloonFrontSprite->transform() : nullptr,
                                light1Sprite ? &light1Sprite->transform() : nullptr,
                                light2Sprite ? &light2Sprite->transform() : nullptr,
                                letter ? &letter->transform() : nullptr,
                                stringRenderer ? &stringRenderer->transform() : nullptr};
  for (engine::Transform* t : parts)
    if (t && t->parent() == &transform()) _nudgeParts.emplace_back(t, t->localPosition().x);
  _nudgeRoutine = startRoutine(nudge());
}

void Balloon::placeNudge(float dx) {
  for (auto& [t, x] : _nudgeParts) {
    engine::Vec3 p = t->localPosition();
    p.x = x + dx;
    t->setLocalPosition(p);
  }
}

// A dying swing: real time, so it shows the same while the game is slowed.
engine::Routine Balloon::nudge() {
  float t = 0;
  for (;;) {
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
    if (t >= NudgeTime) break;
    const float w = 2 * std::numbers::pi_v<float> * NudgeFrequency;
    placeNudge(NudgeAmount * (1 - t / NudgeTime) * std::sin(w * t));
  }
  placeNudge(0);
  _nudgeRoutine = {};
}

void Balloon::StartShaking() {
  if (!_shakeRoutine) _shakeRoutine = startRoutine(shake());
}

void Balloon::StopShaking() {
  if (_shakeRoutine) stopRoutine(_shakeRoutine);
  _shakeRoutine = {};
}

engine::Routine Balloon::shake() {
  while (true) {
    co_await engine::NextFrame{};
    transform().setLocalRotation(
        engine::Quat::euler(0, 0, engine::Random::Range(-kShakeAngle, kShakeAngle)));
  }
}

void Balloon::onTriggerEnter(engine::Collider& other) {
  if (!GameManager::IsPlaying || other.gameObject().layer != Layers::RedLine) return;
  if (GameManager::Instance) GameManager::Instance->gameOver();
  // The balloon stays where it touched.
  if (rb) {
    rb->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    rb->setVelocity({0, 0});
  }
}

void Balloon::onCollisionEnter(engine::Collision&) { everHitAnything = true; }

}  // namespace letterloft
