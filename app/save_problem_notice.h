#pragma once
// While the stored settings cannot be saved (a full or read-only disk), a band at the top of
// the screen tells the player so, with the system's reason; it goes away once a save
// succeeds. It lives for the process, above every scene's interface.
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace letterloft {

class SaveProblemNotice final : public engine::Component {
 public:
  // The band (shown while saving fails) and its text; wired by buildSaveProblemNotice.
  engine::GameObject* band = nullptr;
  engine::Text* text = nullptr;

  // The text shown for a reason ("No space left on device").
  [[nodiscard]] static std::string message(const std::string& reason);

 protected:
  void update() override;
};

// The notice's own canvas, drawn above all others, kept across scene loads.
SaveProblemNotice& buildSaveProblemNotice();

}  // namespace letterloft
