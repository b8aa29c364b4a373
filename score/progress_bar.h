#pragma once
// The normal mode's level progress bar: it fills one step per found or skipped word, a
// small balloon slides along it, and numbered markers (Counter) 1, 2, 3 stand at the
// word positions and turn to their active colour as the balloon reaches them. Rebuilt at
// every new game; a resume changes nothing. In the endless mode the bar is hidden and
// subscribes to nothing.
//
// The bar moves 0.5 s (real time) after each word, to foundWords / planned words, over
// 0.5 s of game time; a word during a running fill restarts it from the fill reached.
#include <string>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/loop/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace letterloft {

class ProgressBar final : public engine::Component {
 public:
  static ProgressBar* Instance;
  // Seconds of real time from a word to the start of the fill; seconds of game time of
  // the fill.
  static constexpr float kMoveDelay = 0.5f;
  static constexpr float kMoveTime = 0.5f;

  // World distance between two neighbouring numbered markers.
  float step = 0;
  // Raised whenever the bar's position is set; the numbered markers listen.
  engine::Event<> onBarMove;

  // Scene references (authored). The transforms are scene-owned and live as long as
  // this component.
  // The whole bar, shown or hidden.
  engine::Ref<engine::GameObject> progressBar;
  // One numbered marker: an object with a Counter and an Image, its first child a Text.
  engine::Template counterTemplate;
  engine::Transform* numberHolder = nullptr;
  // The sliding marker, and its point that the numbered markers compare against.
  engine::Transform* balloon = nullptr;
  engine::Transform* center = nullptr;
  // The two ends of the bar (world positions are read).
  engine::Transform* startPoint = nullptr;
  engine::Transform* endPoint = nullptr;
  // The filled part of the bar, fill 0..1.
  engine::Ref<engine::Image> bar;

  void init();
  void handleNewGame();
  void build();
  // Destroys the numbered markers of the previous level (nothing before the first).
  void destroy();
  void handleWordFound(const std::u32string& word);
  void handleWordSkipped();
  void toNext();
  // Fill (and balloon x) par of the way along the bar, 0..1; raises onBarMove.
  void setPosition(float par);
  void setPosition(int pos);

  // The running fill, if any.
  [[nodiscard]] const engine::RoutineHandle& movingNext() const { return _movingNext; }
  [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& numbers() const {
    return _numbers;
  }
  [[nodiscard]] float fill() const { return bar ? bar->fillAmount : 0.0f; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  engine::Routine moveNext(float end);
  void toNextLater();

  // Planned word count + 1 (4 for a three-word level).
  int _count = 0;
  engine::RoutineHandle _movingNext;
  std::vector<engine::Ref<engine::GameObject>> _numbers;
};

}  // namespace letterloft
