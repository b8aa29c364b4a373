#pragma once
// The power-up effects: gives the four colour meters their powers, announces a power
// with a panel that slides across a frozen screen, and runs the four effects:
//   red     the thorn goes down one step (never below its start)
//   orange  a skip button takes a place in the word bar; pressing it completes the word
//   purple  a lens-distortion pulse, then 20 s of real time at half speed with a pulsing
//           glow along the screen's edges
//   blue    every balloon on the field turns into a score balloon, nearest the ceiling
//           first
// It also grants a power for free when every balloon popped for a found word had one
// colour.
//
// The announcement: touch off, time scale 0, generation stopped; the panel slides from
// anchored x 500 to -500 in 2 s of real time along `popup`; at its end touch comes back,
// the meter activates (the power runs), the time scale returns (0.5 while slowed, else 1)
// and generation restarts. The first time a colour is announced (a stored one-shot flag)
// the slide stops halfway after 1 s until the player presses the resume button. An
// announcement asked for while another runs waits for it to end and then tries again
// (the meter may refuse it by then: it cools down for 1 s after an activation).
//
// Powers belong to the game in play: none is announced, granted or run once the game is
// decided (its last word found, or lost). A level won or a game over ends a running
// announcement without its power (its meter keeps the count), and every new game starts
// at time scale 1.
//
// Observers for the headless trace (static, cleared between tests):
//   OnPower(color, op) with op
//     "ready"      a meter is full (before it tries to announce)
//     "announced"  its panel starts to slide (time scale 0 from here)
//     "activated"  the slide ended and the power runs now
//     "cancelled"  a running slow-down was cut short (game over, level won)
//     "dropped"    an announcement was cut short by a game over or a level won: the power
//                  did not run and the meter keeps its count
//     "ended"      the slow-down ran its 20 s
//   Time-scale changes are engine::Time::onTimeScaleChanged().
// Queries for the bot: resumeWaiting() (the resume button takes a press now) and
// skipOffered() (the skip button stands full-size in the word bar and takes a press).
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/routine.h"
#include "game/game.h"

namespace kit {
class CustomButton;
class Move;
}  // namespace kit

namespace letterloft {

class Balloon;
class PowerUp;

class PowerUpController final : public engine::Component {
 public:
  static PowerUpController* Instance;
  static engine::Event<BallonColor, const std::string&> OnPower;

  // Announcement: the slide (seconds of real time), its start and end anchored x, and
  // the seconds after which a first announcement waits for the resume button.
  static constexpr float SlideTime = 2.0f;
  static constexpr float SlideFrom = 500.0f;
  static constexpr float SlideTo = -500.0f;
  static constexpr float TutorialPause = 1.0f;
  // The resume button's pop-in and pop-out, and the skip button's shrink (seconds).
  static constexpr float ResumeTime = 0.3f;
  static constexpr float SkipShrinkTime = 0.4f;
  // The slow-down: its length in real seconds, the time scale and the glow's colour.
  static constexpr float SlowTime = 20.0f;
  static constexpr float SlowScale = 0.5f;
  static constexpr const char* GlowColor = "8626FF";
  // The physics step that a cancelled slow-down restores (seconds).
  static constexpr float DefaultFixedStep = 0.02f;

  // The meters by colour, one for each power colour (authored).
  std::map<BallonColor, engine::Ref<PowerUp>> powers;
  // Scale curve of a letter glyph's full spin, read by the glyphs (authored).
  engine::AnimationCurve scaleEase;
  // Curves of the announcement slide and of the resume button's pop-in (authored).
  engine::AnimationCurve popup;
  engine::AnimationCurve popin;
  // The ceiling marker; the score power's delays are measured from its world y (authored).
  engine::Ref<engine::GameObject> ceiling;
  // The panel of the power being announced (the meter's popup; scene-owned).
  engine::RectTransform* powerPopup = nullptr;
  // The slow-down's edge glow; its parent object is shown and hidden, and every other
  // image under that parent pulses with it, scaled by its own authored alpha.
  engine::Ref<engine::Image> edgeGlow;
  // The word bar's row of tiles that the skip button joins (scene-owned).
  engine::RectTransform* wordHolder = nullptr;
  // The skip button (a button on a rectangle) and the resume button (authored).
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<kit::CustomButton> resumeButton;

  // Raised by powerUpReady; nothing in the game subscribes.
  engine::Event<BallonColor> onPowerUpReady;

  // The skip button's rectangle (taken at start) and its full width and height.
  engine::RectTransform* skipRect = nullptr;
  float skipEndSize = 0;

  void initListeners();
  void initPowers();

  void handleNewGame();
  void handleWordNotFound();
  void clearBallonList();
  void handleBallonPop(Balloon& b);
  void handleLetterRemoved();
  // A word of one colour grants that colour's power, one frame later.
  void handleWordFound(const std::u32string& word);
  // Whether every balloon popped since the last clear has the first one's colour.
  [[nodiscard]] bool checkColors() const;
  void handleGameOver();
  void handleGameWin();
  // Ends a running slow-down at once (nothing if none ever started).
  void cancelSlow();
  // Ends a running announcement without its power, and forgets the ones waiting.
  void dropAnnouncement();
  void powerUpReady(BallonColor color);
  // Announces `power` and activates it at the end of the slide.
  void slidePopup(PowerUp& power);
  void resumePopin();
  void resumePopout();
  // WordController::onResize: the skip button grows with the tiles' progress.
  void handleResizeLetters(float size, float animTime);
  // The skip button: the word counts as completed; the button shrinks away.
  void onSkipClicked();

  // Bot and test queries.
  [[nodiscard]] static bool resumeWaiting();
  [[nodiscard]] static bool skipOffered();
  [[nodiscard]] bool announcing() const { return _slide != nullptr; }
  [[nodiscard]] bool slowing() const { return _slowRoutine.running(); }
  [[nodiscard]] float timeScaleToRestore() const { return _timeScale; }
  // Colours of the balloons popped since the last clear, in order.
  [[nodiscard]] const std::vector<BallonColor>& poppedColors() const { return _balloons; }

 protected:
  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  // Where the skip button stands: parked (out of the bar), growing into the bar, offered,
  // or shrinking away after a press.
  enum class SkipState { Parked, Growing, Offered, Shrinking };

  // The slide is over: touch, time scale and generation come back and `power` (if it
  // still exists) activates.
  void endSlide(PowerUp* power);
  void pauseForResume();
  void skipPower();
  void slowPower();
  void parkSkipButton();
  engine::Routine slowDown();
  void setGlowAlpha(float alpha);
  void setGlowShown(bool shown);
  void announceNext();

  // The balloons popped since the last clear: their colours (a popped balloon's object
  // is destroyed at the end of its frame, so the colour is kept rather than the balloon).
  std::vector<BallonColor> _balloons;
  float _timeScale = 1;
  engine::RoutineHandle _slowRoutine;
  // Whether the slow-down routine was ever started (its handle empties when it ends).
  bool _slowStarted = false;
  // The running slide, or null; meters that asked for an announcement meanwhile.
  std::shared_ptr<kit::Move> _slide;
  std::deque<engine::Ref<PowerUp>> _waiting;
  // The colour of the running announcement.
  std::optional<BallonColor> _announced;
  bool _resumeReady = false;
  SkipState _skipState = SkipState::Parked;
  // The skip button's shrink after a press, while it runs.
  std::shared_ptr<kit::Move> _skipShrink;
  // Where the skip button waits while it is out of the bar (scene-owned).
  engine::Transform* _skipHome = nullptr;
  engine::Transform* _skipLabel = nullptr;
  // The glow's images and their authored alphas.
  std::vector<std::pair<engine::Ref<engine::Image>, float>> _glowImages;
  engine::EventToken _popToken = 0;
};

}  // namespace letterloft
