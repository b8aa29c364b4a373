/*
 * Reads the game's static state and reduces it to what can be pressed or spelt at this moment. One
 * growth-and-reach test backs both balloon checks, and the letter check in turn filters the list
 * for the letter counts and for the choice of the lowest balloon. The answers about the bar are
 * separate from those about the field, so a caller that wants to spell needs both. Nothing is
 * cached: each call reads the state again.
 */
#include "players/field_view.h"

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "field/touch_controller.h"
#include "session/game_manager.h"
#include "players/pointer_driver.h"
#include "powerups/power_up_controller.h"
#include "services/ad_sdk.h"
#include "services/sdks.h"
#include "tutorial/tutorial_controller.h"
#include "word/word_controller.h"
#include "word/word_letter.h"

namespace letterloft {

namespace {

bool grownAndReachable(const Balloon& b, engine::Engine& engine) {
  if (!b.started()) return false;
  if (b.transform().localScale().x < FieldView::kGrownFraction * BalloonGenerator::BalloonScale)
    return false;
  return PointerDriver::reachable(engine, b.gameObject());
}

}  // namespace

bool FieldView::usableLetter(const Balloon& b, engine::Engine& engine) {
  return PointerDriver::pressable(b) && grownAndReachable(b, engine);
}

bool FieldView::usableScore(const Balloon& b, engine::Engine& engine) {
  return b.enabled() && b.gameObject().activeInHierarchy() && b.type == BallonType::Score &&
         b.collider && b.collider->enabled() && grownAndReachable(b, engine);
}

WordFinder::Counts FieldView::letters(engine::Engine& engine) {
  WordFinder::Counts counts;
  for (const auto& ref : BalloonGenerator::BalloonList)
    if (Balloon* b = ref.get(); b && usableLetter(*b, engine)) counts.add(b->letter->letter);
  return counts;
}

Balloon* FieldView::lowest(char32_t letter, engine::Engine& engine) {
  Balloon* best = nullptr;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    if (!b || !usableLetter(*b, engine) || b->letter->letter != letter) continue;
    // Height is the position's y, smaller being lower; the strict comparison keeps the earlier one
    // in the list when two are level.
    if (!best || b->transform().position().y < best->transform().position().y) best = b;
  }
  return best;
}

bool FieldView::inPlay() {
  return GameManager::IsPlaying && TouchController::TouchEnabled && WordController::Instance &&
         GameManager::Game && Sdks::ads().onScreen() == AdShowing::None &&
         !PowerUpController::resumeWaiting() && !TutorialController::waitingForTap();
}

bool FieldView::barReady() {
  if (!WordController::Instance || !GameManager::Game) return false;
  const auto& tiles = WordController::Instance->letters();
  const int length = GameManager::Game->wordLength;
  if (static_cast<int>(tiles.size()) != length) return false;
  for (const auto& t : tiles)
    if (!t) return false;
  const int n = static_cast<int>(WordController::GeneratedWord.size());
  // The letters so far and the index must agree as well as leave room. With length 5, three
  // letters and index 3 pass; index 4 with three letters fails, and so do five letters, since 5 <
  // 5 is false.
  return n < length && WordController::LetterIndex == n;
}

bool FieldView::lastLetterLanded() {
  if (!WordController::Instance) return false;
  const auto& tiles = WordController::Instance->letters();
  // The index counts the letters put in, so the newest sits one below it: index 3 looks at tile 2,
  // and index 0 gives -1, which returns false.
  const int last = WordController::LetterIndex - 1;
  if (last < 0 || last >= static_cast<int>(tiles.size())) return false;
  return tiles[static_cast<std::size_t>(last)] &&
         tiles[static_cast<std::size_t>(last)]->hasLetter();
}

}  // namespace letterloft
