#pragma once
// One-shot flags: things that happen once per installation (a tutorial, a milestone
// event). A flag is stored as an int under "one_shot" + its key and counts as set only
// when the stored value is exactly 1. There is no way to clear one.
#include <string>

namespace letterloft {

class FlagShip {
 public:
  FlagShip() = delete;

  static constexpr const char* keyPrefix = "one_shot";
  static constexpr const char* TutorialWrite = "tutorial_1";
  static constexpr const char* TutorialProgressBar = "tutorial_2";
  static constexpr const char* TutorialThorn = "tutorial_3";
  // The power-up explanation of a colour: this key followed by the colour name.
  static constexpr const char* PowerupTutorial = "power_tutorial";

  [[nodiscard]] static bool GetFlag(const std::string& key);
  static void SetFlag(const std::string& key);
  // The same with the decimal text of the number as key: GetFlag(7) reads "one_shot7".
  [[nodiscard]] static bool GetFlag(int key);
  static void SetFlag(int key);
};

}  // namespace letterloft
