#pragma once
// One balloon of the field, made from the spawner's template: a coloured body with a
// letter glyph in front of it, a string, a burst effect and a physics body. It grows in,
// rises, piles up under the ceiling with the others, and bursts when pressed. A letter
// balloon hands its letter to the word bar through OnBalloonPop; a score balloon (made by
// the blue power) gives points instead. A balloon that touches the red line ends the game.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"
#include "game/game.h"

namespace engine {
class Collider;
class GameObject;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace letterloft {

class Letter;

class Balloon final : public engine::Component {
 public:
  // Speed (world units per second) of the score-power wave running down from the ceiling.
  static constexpr float Step = 20.0f;
  // Raised by every counted pop; handlers run in subscription order. The spawner empties
  // it when it wakes, so the board coordinator subscribes after that.
  static engine::Event<Balloon&> OnBalloonPop;

  BallonType type = BallonType::Letter;
  LetterType letterType = LetterType::Vowel;
  BallonColor color = BallonColor::Red;
  // Points: 1 for a letter balloon, 1 to 3 for a score balloon.
  int score = 1;
  // Set at the first physics contact (another balloon, the ceiling) and kept.
  bool everHitAnything = false;

  // Template-wired parts of this balloon's hierarchy. The glyph object leaves it when the
  // word bar takes a popped letter, hence the reference.
  engine::Ref<Letter> letter;
  engine::Transform* _transform = nullptr;
  engine::SpriteRenderer* balloonBackSprite = nullptr;
  engine::SpriteRenderer* balloonFrontSprite = nullptr;
  engine::SpriteRenderer* light1Sprite = nullptr;
  engine::SpriteRenderer* light2Sprite = nullptr;
  // The colour's mark on the body (ColorController::SymbolArt), set with the colour.
  engine::SpriteRenderer* symbolSprite = nullptr;
  // Burst effect: inactive in the template; detached and shown at the pop, it outlives
  // the balloon (it removes itself once played).
  engine::Ref<engine::GameObject> particleObject;
  // The solid volume (also what presses hit) and the trigger that meets the red line.
  engine::Collider* collider = nullptr;
  engine::Collider* trigger = nullptr;
  engine::Rigidbody2D* rb = nullptr;
  engine::LineRenderer* stringRenderer = nullptr;
  engine::RoutineHandle _shakeRoutine;

  // Called by the spawner right after creating the balloon, in this order.
  void SetLetter(char32_t c);
  void SetColor();

  // Turns the balloon into a score balloon worth `s` (1..3).
  void setScore(int s);
  // A press (through BalloonButton): bursts, follows the letter path, raises OnBalloonPop.
  // A letter balloon that the word bar refuses now nudges instead (see Nudge) and the bar
  // answers the press (WordController::RefusePress).
  void Pop();
  // "Not now": the balloon's pictures (body, lights, letter, string) swing side to side
  // for NudgeTime seconds of real time and come back to rest. Its body, collider and
  // place do not move, so nothing of the game changes.
  void Nudge();
  [[nodiscard]] bool nudging() const { return static_cast<bool>(_nudgeRoutine); }
  static constexpr float NudgeTime = 0.3f;
  // World units of the first swing, and swings a second.
  static constexpr float NudgeAmount = 0.16f;
  static constexpr float NudgeFrequency = 10.0f;
  // The field is cleared at the end of a game: bursts without counting as a pop.
  void endGamePop();
  void disableBallon();
  void StartShaking();
  void StopShaking();
  // BalloonGenerator::onScorePower.
  void handlePowerUp();
  // Takes this balloon's letter out of the language model's vowel and consonant counts
  // now, once (its destruction does it otherwise). The spawner's reset calls it: the
  // destroys it asks for happen at the end of the frame, after the new game in the same
  // frame has set the counts afresh.
  void releaseLetterCount();

  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(engine::Collision& collision) override;

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void growIn();
  void burst();
  engine::Routine shake();
  engine::Routine nudge();
  void placeNudge(float dx);
  void endNudge();
  engine::RoutineHandle _nudgeRoutine;
  // The nudged pictures and their resting local x.
  std::vector<std::pair<engine::Transform*, float>> _nudgeParts;
  engine::EventToken _powerToken = 0;
  // Whether the letter is in the vowel or consonant count (from SetLetter until released).
  bool _counted = false;
  // The generator this balloon subscribed to (it may go first at a scene change).
  engine::Ref<engine::Component> _powerSource;
};

}  // namespace letterloft
