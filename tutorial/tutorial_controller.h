#pragma once
// The first-play tutorials, each shown once per installation and remembered by its
// one-shot flag (FlagShip), which is set the moment the tutorial opens:
//
//   "tutorial_1"  write a word   the first game ever, which starts by itself: the sample
//                                word AŞK rises as three balloons, a hand points at the
//                                balloon of the next letter (A, then Ş, then K) until the
//                                word is found, and so does the panel
//   "tutorial_2"  progress bar   0.55 s after the first found word, normal mode only
//   "tutorial_3"  thorn          the first wrong word or press of the remove-letter
//                                button, either mode
//
// The progress-bar and thorn panels close at the first press anywhere from 2 s (game
// time) after they opened. Each consists of a panel from its template and a pointing
// hand. At most one panel and one hand are on screen: a tutorial that opens while another
// shows sends the other away first.
//
// The first game grows no balloons besides the sample, and its first word has the sample's
// length (a returning player whose flag is lost may stand at a level of longer words). While
// the hand guides, a press on a sample letter out of turn is refused (RefusesLetter: the
// balloon nudges, nothing is spent), so the order costs nothing. A wrong word or a letter
// taken back there uses up sample balloons that do not come again: the hand leaves,
// generation starts as in any game, and the write panel stays until a word is found.
//
// Every hand is kept inside its holder (the safe area), whatever the screen's shape: when
// the point it aims at lies near an edge, the hand moves in as far as it must. A hand
// takes the turn of what it points at (the thorn's pointer turns it to point down).
//
// Every subscription lasts until its first call. Tweens and delayed calls run on
// kit::Moves (real time; a tween's start delay in game time), the hand's fades on
// kit::ColorManager (game time).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/loop/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/loop/routine.h"

namespace kit {
class Move;
}

namespace letterloft {

class Balloon;
class WordController;

class TutorialController final : public engine::Component {
 public:
  static TutorialController* Instance;
  // Every tutorial that opens or closes: (its flag key "tutorial_1" / "tutorial_2" /
  // "tutorial_3", "opened" or "closed"). "opened" comes when the flag is set, "closed" when
  // the panel starts to shrink away (also when another tutorial sends it away). For the
  // trace.
  static engine::Event<const std::string&, const std::string&> onTutorial;

  // The write tutorial's word: the selected language's tutorial word (language.txt), three
  // letters like the first word of the first level, and in its word list (Turkish AŞK).
  [[nodiscard]] static std::u32string SampleWord();
  // Seconds of real time from the first new game to the write tutorial, and from the
  // first found word to the progress-bar tutorial.
  static constexpr float WriteDelay = 0.5f;
  static constexpr float ProgressDelay = 0.55f;
  // A panel pops in and the hand fades in this long after the tutorial opens (game time),
  // each over TransitionTime; closing takes TransitionTime too (seconds).
  static constexpr float OpenDelay = 1.0f;
  static constexpr float TransitionTime = 0.5f;
  // Seconds of game time during which a press does not close a panel.
  static constexpr float TapGuard = 2.0f;
  // The following hand sits this far (world units) nearer the camera than its balloon.
  static constexpr float HandLift = 0.3f;
  // Canvas units the hand keeps from its holder's edges.
  static constexpr float HandMargin = 8.0f;
  // The write panel's opacity while the balloon the hand aims at is behind it, and how
  // near (world units, about a balloon's radius) counts as behind.
  static constexpr float SeeThroughAlpha = 0.3f;
  static constexpr float BalloonReach = 0.6f;

  // Scene references (authored). The holder is the parent of the panels and of the
  // hands, except the progress-bar hand, which goes on the overlay; the hands point at
  // the world positions of `progressBar` and `thorn`.
  engine::AnimationCurve popin;
  engine::Ref<engine::GameObject> overlayCanvas;
  engine::Ref<engine::GameObject> tutorialHolder;
  engine::Ref<engine::GameObject> progressBar;
  engine::Ref<engine::GameObject> thorn;
  engine::Template tutorialWriteTemplate;
  engine::Template tutorialProgressTemplate;
  engine::Template tutorialThornTemplate;
  // The hand: all its images and texts fade together, in from the template's own alpha
  // to 1 and out to 0.
  engine::Template tutorialHandTemplate;

  // The first game: stops generation on the next frame and opens the write tutorial
  // 0.5 s later.
  void handleNewGame();
  void initiateWriteTutorial();
  // A pop while the write tutorial guides: the hand goes on to the next letter's balloon.
  void stopStalking(Balloon& b);
  // Whether the write tutorial refuses a press on a balloon carrying `c` now: it guides,
  // and `c` is not the sample's next letter.
  [[nodiscard]] static bool RefusesLetter(char32_t c);
  // The live balloon of the sample's next letter (the earliest spawned), or null.
  [[nodiscard]] static engine::GameObject* nextSampleBalloon();
  // The first found word after the write tutorial opened: the write panel leaves.
  void closeTutorial(const std::u32string& word);
  void handleWordFound(const std::u32string& word);
  void initiateProgressBarTutorial();
  void handleThornRaise();
  void initiateThornTutorial();
  // Shrinks the panel on screen away over 0.5 s, then destroys it.
  void popOut();
  // Fades the hand on screen out over 0.5 s, then destroys it.
  void fadeHand();
  // Routines hosted on this component. followFirst keeps the hand on the balloon of the
  // sample's next letter (its world position, HandLift nearer the camera; `target` until
  // the word has a letter) from the next frame on, until stopped; closeTutorialOnclick
  // waits out the guard, then closes panel and hand at the first primary press (not one
  // meant for the pause screen).
  engine::Routine followFirst(engine::Ref<engine::GameObject> target);
  engine::Routine closeTutorialOnclick();

  // The letters of the sample word when the next new game opens the write tutorial (its
  // first word must be that long, whatever the stored level's band asks), else 0.
  [[nodiscard]] static int writeTutorialWordLength();
  // Whether a progress-bar or thorn panel is on screen and past its 2 s guard, so that a
  // press anywhere closes it now (the autoplay bot taps then).
  [[nodiscard]] static bool waitingForTap();
  // The panel and the hand on screen, if any.
  [[nodiscard]] engine::GameObject* currentTutorial() const { return _currentTutorial.get(); }
  [[nodiscard]] engine::GameObject* hand() const { return _hand.get(); }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void subscribeAtStart();
  // Makes the panel (scale 0, popping in after 1 s) under the holder and the hand under
  // `handParent`, sending away whatever tutorial is on screen; sets the flag.
  engine::GameObject& open(const engine::Template& panel, const char* key,
                           const engine::Ref<engine::GameObject>& handParent);
  void fadeHandIn(engine::GameObject& hand);
  // Puts the hand at `point` (world), turned as `turn`, then moves it in until all of it
  // lies inside its parent's rectangle.
  void placeHand(engine::GameObject& hand, engine::Vec3 point, engine::Quat turn);
  void keepInside(engine::GameObject& hand);
  void seeThroughPanel(engine::Vec3 balloon);
  // A wrong word or a letter taken back in the first game uses up the sample's balloons
  // while generation is stopped: the hand leaves and generation starts again so the game
  // can go on.
  void handleSampleLost(bool wrongWord);
  void dropSampleWatch();
  void dropThornWatch();

  engine::Ref<engine::GameObject> _hand;
  engine::Ref<engine::GameObject> _currentTutorial;
  // The flag key of the panel on screen, for the closing notice.
  std::string _currentKey;
  engine::RoutineHandle _stalking;
  engine::RoutineHandle _closing;
  // The hand's fade-in, one routine per graphic.
  std::vector<engine::RoutineHandle> _handFades;
  std::shared_ptr<kit::Move> _popIn;
  bool _acceptingTap = false;
  // The write tutorial guides the sample's order (from its opening until the word is
  // found or a sample letter is lost).
  bool _guiding = false;
  // Letters of the word taken by the last pop (a smaller word means one was taken back).
  std::size_t _sampleTaken = 0;

  // Subscriptions, each dropped at its first call (0 = none).
  engine::Ref<WordController> _word;
  engine::EventToken _newGameToken = 0;
  engine::EventToken _progressToken = 0;
  engine::EventToken _wrongWordToken = 0;
  engine::EventToken _removedToken = 0;
  engine::EventToken _closeToken = 0;
  engine::EventToken _popToken = 0;
  engine::EventToken _sampleWrongToken = 0;
  engine::EventToken _sampleRemovedToken = 0;
};

}  // namespace letterloft
