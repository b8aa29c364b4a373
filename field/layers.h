#pragma once
// Physics layer numbers of the game's objects (the object's `layer`). The game code tests
// only RedLine; the others name the layers the scene puts its objects on.
namespace letterloft {

struct Layers {
  static constexpr int RedLine = 9;
  static constexpr int Balloon = 10;
  static constexpr int PillarDetector = 11;
  static constexpr int Enemy = 12;
  static constexpr int Gem = 13;
  static constexpr int Bot = 16;
  // The balloon's red-line detector: a layer of its own that meets only RedLine, so the
  // detectors of a pile make no contacts with each other or with the balloons' bodies.
  static constexpr int BalloonTrigger = 17;
};

}  // namespace letterloft
