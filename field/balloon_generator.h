#pragma once
// The balloon spawner: while generation runs it makes one balloon after another (a fixed
// pace in normal play, a quickening one in endless play), each with the language model's
// next letter, a random enabled colour and an x clear of the lowest balloon. It keeps the
// list of live balloons and, every frame, how low the pile of balloons that have touched
// something has grown (the thorn's warning reads it).
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/loop/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace engine {
class Transform;
}

namespace letterloft {

class Balloon;

class BalloonGenerator final : public engine::Component {
 public:
  // The "none" value of ClosestBalloonPositionY.
  static constexpr float NoBalloonY = 999999.0f;

  static BalloonGenerator* Instance;
  // Uniform scale of every balloon (remote "balloon_scale").
  static float BalloonScale;
  // Live balloons in spawn order. Popped balloons leave through the pop event; those
  // burst by popAllBalloons stay until ResetGeneration. A reference reads empty once its
  // balloon is destroyed some other way (a scene change).
  static std::vector<engine::Ref<Balloon>> BalloonList;
  // World y of the lowest listed balloon that has touched something; NoBalloonY for none.
  static float ClosestBalloonPositionY;
  // Pace, seconds: the normal wait and the endless ramp (remote values, read at start).
  static float MaxSpawnTime;
  static float MidSpawnTime;
  static float MinSpawnTime;
  // Lengths (seconds of real time) of the endless ramp's two segments.
  static float MidSpawnPoint;
  static float MinSpawnPoint;

  // Raised by makeItRain; every live balloon subscribes when it starts.
  engine::Event<> onScorePower;

  // Scene markers: the field's edges (only their world x is read) and the spawn height
  // (a balloon is placed 5 units above its world y).
  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;
  engine::Ref<engine::GameObject> minus8;
  // The first balloon of the latest spawnWord.
  engine::Ref<engine::GameObject> first;
  // The balloon template (field/balloon_template.h's by default).
  engine::Template balloonTemplate;

  // Base height of spawning (world y); see the board coordinator's RaiseBottomLimit.
  float startPositionY = 0;
  engine::RoutineHandle generationRoutine;
  engine::RoutineHandle distanceRoutine;
  // Real time since start-up (seconds) at which the spawn routine last started.
  double _startTime = 0;
  // Balloons spawned since the component was created; never reset (names count on).
  int balloonCounter = 0;
  float orgPosY = 0;
  // Half-width of the field (world units); must exceed 1.2.
  float range = 0;
  float lastXPos = 0;
  // Seconds (real time) between staggered spawns.
  float seperator = 0.2f;

  BalloonGenerator();

  void pullRemoteConfigs();
  void handleNewGame();
  void StartGeneration();
  void StopGeneration();
  void ResetGeneration();
  // Bursts every listed balloon, last first, 0.1 s of game time apart. The caller hosts
  // the routine (the board coordinator runs it on itself).
  [[nodiscard]] engine::Routine popAllBalloons();

  engine::Transform& spawnBalloon();
  engine::Transform& spawnBalloon(char32_t c);
  engine::Transform& spawnBalloon(char32_t c, float pos);
  // The first letter at once at a random x, the others spread over the field one after
  // another; returns the first letter's balloon.
  engine::Transform* spawnWord(std::u32string_view word);
  // Seconds of game time until the next timed spawn.
  [[nodiscard]] float getWaitTime() const;
  void RemoveBalloonFromList(Balloon& balloon);
  void makeItRain();

 protected:
  void awake() override;
  void start() override;

 private:
  engine::Routine generation();
  engine::Routine distance();
  void measureRange();
  void measureClosest();
  [[nodiscard]] float drawClearX();
  // Whether generation ever started (the spawn routine's handle was set).
  bool _generationStarted = false;
};

}  // namespace letterloft
