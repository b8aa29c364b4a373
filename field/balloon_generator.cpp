/*
 * Spawns the field's balloons and keeps the shared list of them, along with the height of the
 * lowest one that has touched something. Timed spawns, the balloons of a new game and the letters
 * of a word end in the same overload, which takes a letter and an x, builds the balloon and
 * appends it to the list. StartGeneration runs two routines side by side: one waits and spawns,
 * the other measures.
 */
#include "field/balloon_generator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "engine/loop/time.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "field/balloon_template.h"
#include "game/flag_ship.h"
#include "game/game_config.h"
#include "session/game_manager.h"
#include "kit/moves.h"
#include "language/language_controller.h"
#include "services/remote_config.h"
#include "services/remote_keys.h"

namespace letterloft {

namespace {

// A new balloon keeps at least this far (world x) from the lowest live balloon.
constexpr float kMinGap = 1.2f;
// Height (world units) above the spawn marker at which balloons appear.
constexpr float kSpawnAbove = 5.0f;
// The spawn height starts this far below the marker until the first spawn.
constexpr float kWakeOffset = 1.1f;
// Start value of the reference search: higher than any balloon can be.
constexpr float kSearchStartY = 999.0f;
// Seconds (game time) between the bursts of popAllBalloons.
constexpr float kEndPopStep = 0.1f;
// Bound on the redraws of a clear x. A field wider than 2.4 units almost never needs
// more than a few; a narrower one (an authoring fault) would otherwise loop for ever.
constexpr int kMaxRedraws = 256;

float worldY(const engine::Ref<engine::GameObject>& o) {
  return o ? o->transform().position().y : 0.0f;
}
float worldX(const engine::Ref<engine::GameObject>& o) {
  return o ? o->transform().position().x : 0.0f;
}

}  // namespace

BalloonGenerator* BalloonGenerator::Instance = nullptr;
float BalloonGenerator::BalloonScale = RemoteKeys::BalloonScaleDefault;
// In spawn order. An entry goes empty when its balloon is destroyed, so the loops test each Ref
// before use.
std::vector<engine::Ref<Balloon>> BalloonGenerator::BalloonList;
float BalloonGenerator::ClosestBalloonPositionY = BalloonGenerator::NoBalloonY;
float BalloonGenerator::MaxSpawnTime = RemoteKeys::MaxSpawnTimeDefault;
float BalloonGenerator::MidSpawnTime = RemoteKeys::MidSpawnTimeDefault;
float BalloonGenerator::MinSpawnTime = RemoteKeys::MinSpawnTimeDefault;
float BalloonGenerator::MidSpawnPoint = RemoteKeys::MidSpawnPointDefault;
float BalloonGenerator::MinSpawnPoint = RemoteKeys::MinSpawnPointDefault;

ENGINE_STATIC_RESET(BalloonGenerator) {
  BalloonGenerator::Instance = nullptr;
  BalloonGenerator::BalloonScale = RemoteKeys::BalloonScaleDefault;
  BalloonGenerator::BalloonList.clear();
  BalloonGenerator::ClosestBalloonPositionY = BalloonGenerator::NoBalloonY;
  BalloonGenerator::MaxSpawnTime = RemoteKeys::MaxSpawnTimeDefault;
  BalloonGenerator::MidSpawnTime = RemoteKeys::MidSpawnTimeDefault;
  BalloonGenerator::MinSpawnTime = RemoteKeys::MinSpawnTimeDefault;
  BalloonGenerator::MidSpawnPoint = RemoteKeys::MidSpawnPointDefault;
  BalloonGenerator::MinSpawnPoint = RemoteKeys::MinSpawnPointDefault;
}

BalloonGenerator::BalloonGenerator() : balloonTemplate(makeBalloonTemplate()) {}

void BalloonGenerator::awake() {
  startPositionY = worldY(minus8) - kWakeOffset;
  Instance = this;
  Balloon::OnBalloonPop.clear();
}

void BalloonGenerator::start() {
  // Keeps the height from awake, since each spawn overwrites startPositionY; ResetGeneration puts
  // it back.
  orgPosY = startPositionY;
  // Known before generation first runs, so a tutorial word spawned earlier spreads out.
  measureRange();
  if (GameManager::Instance) {
    engine::Ref<BalloonGenerator> self(this);
    GameManager::Instance->onNewGame += [self] {
      if (self) self->handleNewGame();
    };
  }
  pullRemoteConfigs();
}

void BalloonGenerator::pullRemoteConfigs() {
  BalloonScale =
      RemoteConfig::GetFloatValueWithin(RemoteKeys::BalloonScale, RemoteKeys::BalloonScaleDefault,
                                        RemoteKeys::BalloonScaleLowest, RemoteKeys::BalloonScaleHighest);
  MaxSpawnTime =
      RemoteConfig::GetFloatValueWithin(RemoteKeys::MaxSpawnTime, RemoteKeys::MaxSpawnTimeDefault,
                                        RemoteKeys::MaxSpawnTimeLowest, RemoteKeys::MaxSpawnTimeHighest);
  MidSpawnTime =
      RemoteConfig::GetFloatValueWithin(RemoteKeys::MidSpawnTime, RemoteKeys::MidSpawnTimeDefault,
                                        RemoteKeys::MidSpawnTimeLowest, RemoteKeys::MidSpawnTimeHighest);
  MinSpawnTime =
      RemoteConfig::GetFloatValueWithin(RemoteKeys::MinSpawnTime, RemoteKeys::MinSpawnTimeDefault,
                                        RemoteKeys::MinSpawnTimeLowest, RemoteKeys::MinSpawnTimeHighest);
  MidSpawnPoint =
      RemoteConfig::GetFloatValueWithin(RemoteKeys::MidSpawnPoint, RemoteKeys::MidSpawnPointDefault,
                                        RemoteKeys::MidSpawnPointLowest, RemoteKeys::MidSpawnPointHighest);
  MinSpawnPoint =
      RemoteConfig::GetFloatValueWithin(RemoteKeys::MinSpawnPoint, RemoteKeys::MinSpawnPointDefault,
                                        RemoteKeys::MinSpawnPointLowest, RemoteKeys::MinSpawnPointHighest);
}

void BalloonGenerator::handleNewGame() {
  // One each, not zero: the language model balances letter kinds on these counts.
  LanguageController::ConsonantCount = 1;
  // Set before the spawns because SetLetter adds to these counts; set afterwards, the letters
  // already in the field would be missing from them.
  LanguageController::VowelCount = 1;
  // The first game ever belongs to the write tutorial, which spawns its own word.
  if (!FlagShip::GetFlag(FlagShip::TutorialWrite)) return;
  spawnBalloon();
  if (!kit::Moves::instance) return;
  engine::Ref<BalloonGenerator> self(this);
  // Four balloons in total: one at once, the others after one, two and three times seperator.
  for (int i = 1; i <= 3; ++i) {
    kit::Moves::instance->executeWithDelay(
        [self] {
          if (self) self->spawnBalloon();
        },
        seperator * static_cast<float>(i));
  }
}

void BalloonGenerator::StartGeneration() {
  // A second call replaces the running pair, so spawns do not double, and generation sets its
  // start time anew.
  if (generationRoutine) stopRoutine(generationRoutine);
  if (distanceRoutine) stopRoutine(distanceRoutine);
  _generationStarted = true;
  generationRoutine = startRoutine(generation());
  distanceRoutine = startRoutine(distance());
}

void BalloonGenerator::StopGeneration() {
  if (generationRoutine) stopRoutine(generationRoutine);
  if (distanceRoutine) stopRoutine(distanceRoutine);
  // distance no longer updates this, so the last height must not linger.
  ClosestBalloonPositionY = NoBalloonY;
}

void BalloonGenerator::ResetGeneration() {
  for (auto& b : BalloonList) {
    if (!b) continue;
    b->releaseLetterCount();
    engine::destroy(b->gameObject());
  }
  BalloonList.clear();
  startPositionY = orgPosY;
  if (_generationStarted) StopGeneration();
}

engine::Routine BalloonGenerator::popAllBalloons() {
  // The waits between the bursts count game time, so a slowed clock would stretch the sequence.
  engine::Time::setTimeScale(1);
  // Newest first. The test comes before the decrement, so with 3 entries i is 2, 1, 0 and never
  // wraps in the body; an index is used because the list can change during a wait.
  for (std::size_t i = BalloonList.size(); i-- > 0;) {
    // A reset meanwhile emptied the list: the walk ends.
    if (i >= BalloonList.size()) co_return;
    if (Balloon* b = BalloonList[i].get()) b->endGamePop();
    co_await engine::WaitForSeconds{kEndPopStep};
  }
}

engine::Transform& BalloonGenerator::spawnBalloon() {
  return spawnBalloon(LanguageController::NextLetter());
}

engine::Transform& BalloonGenerator::spawnBalloon(char32_t c) {
  return spawnBalloon(c, drawClearX());
}

float BalloonGenerator::drawClearX() {
  float pos = engine::Random::Range(-range, range);
  // With an empty list the reference stays at x 0, so the first balloon also keeps its distance
  // from the middle.
  lastXPos = 0;
  float lowest = kSearchStartY;
  for (const auto& b : BalloonList) {
    if (!b) continue;
    const engine::Vec3 p = b->transform().position();
    if (p.y < lowest) {
      lowest = p.y;
      lastXPos = p.x;
    }
  }
  // With range 2 and the lowest balloon at x 0.5, draws between -0.7 and 1.7 are rejected, leaving
  // -2 to -0.7 and 1.7 to 2.
  for (int i = 0; std::abs(pos - lastXPos) < kMinGap; ++i) {
    if (i == kMaxRedraws) {
      // No clear x found: the field edge farther from the reference is the best left.
      pos = lastXPos > 0 ? -range : range;
      break;
    }
    pos = engine::Random::Range(-range, range);
  }
  return pos;
}

engine::Transform& BalloonGenerator::spawnBalloon(char32_t c, float pos) {
  startPositionY = worldY(minus8);
  engine::GameObject& go = engine::instantiate(balloonTemplate, &transform());
  engine::Transform& t = go.transform();
  t.setLocalScale(engine::Vec3{1, 1, 1} * BalloonScale);
  t.setPosition({pos, startPositionY + kSpawnAbove, 0});
  Balloon* balloon = go.getComponent<Balloon>();
  balloon->SetLetter(c);
  balloon->SetColor();
  balloonCounter += 1;
  go.name = "Balloon " + std::to_string(balloonCounter);
  BalloonList.emplace_back(balloon);
  return t;
}

// Spawns the first letter at once at a drawn x and returns its transform; an empty word gives
// null. The other letters get fixed places.
engine::Transform* BalloonGenerator::spawnWord(std::u32string_view word) {
  if (word.empty()) return nullptr;
  engine::Transform& firstT = spawnBalloon(word[0]);
  first = &firstT.gameObject();
  const std::size_t n = word.size();
  engine::Ref<BalloonGenerator> self(this);
  for (std::size_t i = 1; i < n; ++i) {
    // Spreads by index from edge to edge: with range 3 and four letters, i = 1, 2, 3 give x = -1,
    // 1, 3. A single letter never gets here, so n - 1 is not zero.
    const float x = -range + 2.0f * range * static_cast<float>(i) / static_cast<float>(n - 1);
    // Copied out because word is only a view and its text may be gone when the delayed spawn runs.
    const char32_t c = word[i];
    auto spawn = [self, c, x] {
      if (self) self->spawnBalloon(c, x);
    };
    if (kit::Moves::instance)
      kit::Moves::instance->executeWithDelay(spawn, seperator * static_cast<float>(i + 5));
    else
      spawn();
  }
  return &firstT;
}

// Seconds until the next balloon, falling along two straight lines with the time played, or fixed
// in Normal mode. MinSpawnPoint is the length of the second line, not a moment counted from the
// start. With waits of 3, 2 and 1 and both points at 60, e = 30 gives 2.5, e = 90 gives 1.5 and e
// = 150 gives 0.5.
float BalloonGenerator::getWaitTime() const {
  if (GameConfig::Mode == GameType::Normal) return MaxSpawnTime;
  const float e = static_cast<float>(kit::Moves::UnheldTime() - _startTime);
  if (e < MidSpawnPoint)
    return MaxSpawnTime + (MidSpawnTime - MaxSpawnTime) * std::clamp(e / MidSpawnPoint, 0.0f, 1.0f);
  // Past the second segment the wait keeps falling at the same slope (not clamped).
  return MidSpawnTime + (MinSpawnTime - MidSpawnTime) * ((e - MidSpawnPoint) / MinSpawnPoint);
}

void BalloonGenerator::RemoveBalloonFromList(Balloon& balloon) {
  auto it = std::find_if(BalloonList.begin(), BalloonList.end(),
                         [&](const engine::Ref<Balloon>& b) { return b.get() == &balloon; });
  if (it != BalloonList.end()) BalloonList.erase(it);
}

void BalloonGenerator::makeItRain() {
  // Balloons subscribe in their start; each then delays its change by its distance from the
  // ceiling.
  if (!onScorePower.empty()) onScorePower();
}

void BalloonGenerator::measureRange() {
  // Half the width, so spawns assume a field centred on x 0: markers at -3 and 3 give 3. With a
  // marker missing the old range stays.
  if (left && right) range = (worldX(right) - worldX(left)) * 0.5f;
}

void BalloonGenerator::measureClosest() {
  // Only balloons that have touched something count; one still rising from the spawn height would
  // otherwise often be the lowest.
  float lowest = NoBalloonY;
  for (const auto& ref : BalloonList)
    if (const Balloon* b = ref.get(); b && b->everHitAnything)
      lowest = std::min(lowest, b->transform().position().y);
  ClosestBalloonPositionY = lowest;
}

engine::Routine BalloonGenerator::generation() {
  _startTime = kit::Moves::UnheldTime();
  measureRange();
  while (true) {
    // Waits first, so no balloon comes at once, and asks for the wait afresh each round, since it
    // can change with the time played.
    co_await engine::WaitForSeconds{getWaitTime()};
    measureRange();
    spawnBalloon();
  }
}

engine::Routine BalloonGenerator::distance() {
  while (true) {
    measureClosest();
    co_await engine::NextFrame{};
  }
}

}  // namespace letterloft
