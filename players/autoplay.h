#pragma once
// The autoplay bot: a simulated player of one skill (a PlayerProfile) that plays the game
// through the same pointer path as a script. It presses play on the start screen, the
// rewarded try-again (or else the restart button) after a loss and the next-level button
// after a win; it closes ads (a rewarded video once it has earned its reward), resumes a
// paused power-up announcement, taps tutorial panels away once they take a tap, and may
// use a skip button when it has one.
//
// In play it reads the balloons it can reach one by one and the word bar (its length and
// the letters so far); a word it knows comes to mind once it has read that word's letters,
// frequent words sooner. It then pops those balloons one by one, lowest first, each press
// taking the time to find the balloon (longer in a fuller field) and to reach it (Fitts's
// law), with now and then a lapse of attention. As its profile says, it now and then hits
// the neighbour of the balloon it aimed at and takes that letter back, finishes a wrong
// word, and pops score balloons.
//
// It holds no plan that only a game event could release: every press is expected to show
// (a letter in the bar, a balloon gone, a screen closed) within a second; when it does not
// (a press in the gap between words, a balloon that was not there yet), the bot reads the
// field again and plans afresh.
//
// Deterministic: its pauses, word choices and mistakes draw on the engine's random
// generator, so a seeded run repeats.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "players/player_profile.h"
#include "players/word_finder.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace letterloft {

class Balloon;
struct LanguagePack;

// One press of the bot: what it meant ("autoplay-letter", "autoplay-slip",
// "autoplay-wrong-word", "autoplay-remove", "autoplay-score", "autoplay-button",
// "autoplay-tap"), the object's name (empty for a tap) and the window point (pixels).
struct BotPress {
  double frameClock = 0;  // the clock of the frame that delivers it (seconds)
  long long frame = 0;
  std::string_view action;
  std::string target;
  engine::Vec2 at;
};
using BotPressSink = std::function<void(const BotPress&)>;

class Autoplay {
 public:
  // Seconds of real time within which a press must show; a re-read follows otherwise.
  static constexpr double kExpectWithin = 1.0;
  // Re-check pace while there is nothing to do (nothing to spell, a screen fading).
  static constexpr double kIdlePause = 0.25;
  // Seconds after a slip before it is taken back: the letter's flight into the bar takes
  // 0.5 s.
  static constexpr double kRemoveDelay = 0.7;

  explicit Autoplay(PlayerProfile profile = defaultPlayerProfile(), BotPressSink sink = {});

  // `frameClock`: the clock the next frame will read (seconds); `frame`: its number.
  void beforeFrame(engine::Engine& engine, double frameClock, long long frame);

  struct Stats {
    int presses = 0;     // every press made
    int letters = 0;     // balloon presses for the word being spelt
    int slips = 0;       // wrong letters popped and meant to be taken back
    int removals = 0;    // remove-letter presses
    int words = 0;       // words finished with the right last letter
    int wrongWords = 0;  // words finished with a wrong last letter on purpose
    int skips = 0;       // skip-button presses
    int scorePops = 0;   // score-balloon presses
    int replans = 0;     // presses that did not show within kExpectWithin
  };
  [[nodiscard]] const Stats& stats() const { return _stats; }

  // What an onlooker measures of its play (for the balance report).
  struct PressGap {
    double seconds = 0;  // since the letter press before, in the same word
    int balloons = 0;    // letter balloons on the field at the press
    double fitts = 0;    // log2(distance / width + 1) of the move to the balloon
  };
  struct Measures {
    std::vector<PressGap> gaps;
    std::vector<double> slipWidths;  // how far a slip landed from its target, in widths
    std::vector<int> wordRanks;      // usage rank of every word it finished right
  };
  [[nodiscard]] const Measures& measures() const { return _measures; }
  [[nodiscard]] const PlayerProfile& profile() const { return _profile; }
  // The words this player knows (empty until the language is loaded).
  [[nodiscard]] const WordFinder& vocabulary() const { return _known; }
  // The word the bot is spelling (empty when none).
  [[nodiscard]] const std::u32string& target() const { return _target; }

 private:
  // What the game showed when the last press was made; a press that changes none of it
  // within kExpectWithin went nowhere.
  struct Look {
    std::u32string word;
    int letterIndex = 0, balloons = 0, ad = 0;
    bool playing = false, touch = false, resume = false, tutorial = false, skip = false,
         pressedShows = false;
    bool operator==(const Look&) const = default;
  };

  void learnWords();
  void checkExpectation(engine::Engine& engine);
  [[nodiscard]] Look look(engine::Engine& engine) const;
  bool dealWithOverlay(engine::Engine& engine);
  bool pressAfterALook(engine::Engine& engine, const char* name);
  bool pressScreenButton(engine::Engine& engine);
  bool playTurn(engine::Engine& engine);
  bool takeBack(engine::Engine& engine);
  bool planWord(engine::Engine& engine, const std::u32string& prefix);
  bool pressLetter(engine::Engine& engine, const std::u32string& prefix);
  bool maybePopScore(engine::Engine& engine);
  bool maybeSkip(engine::Engine& engine);
  [[nodiscard]] Balloon* scoreBalloonToPop(engine::Engine& engine);
  [[nodiscard]] Balloon* otherBalloon(engine::Engine& engine, char32_t right,
                                      const std::u32string& prefix, bool mustBeWrongWord) const;
  void press(engine::Engine& engine, engine::GameObject& object, std::string_view action);
  void pressPoint(engine::Engine& engine, engine::Vec2 p, std::string_view action);
  void pause();
  // Seconds for one press on `b`: finding it among the balloons and moving there.
  [[nodiscard]] double pressSeconds(engine::Engine& engine, const Balloon& b, double* fitts);
  [[nodiscard]] double lapse() const;
  [[nodiscard]] Balloon* neighbour(engine::Engine& engine, const Balloon& aimed) const;

  PlayerProfile _profile;
  Measures _measures;
  // Where the finger last pressed (window pixels); none before the first press.
  std::optional<engine::Vec2> _finger;
  // The balloon the next letter press goes to, once found (pressed at _nextAction).
  engine::Ref<Balloon> _aim;
  bool _aiming = false;
  double _aimFitts = 0;
  // When the last press was made and whether it was a right letter.
  double _lastPress = -1;
  // Since when it has been reading the field for a word (negative: not since its last
  // press).
  double _lookingSince = -1;
  bool _lastWasLetter = false;
  BotPressSink _sink;
  WordFinder _known;
  const LanguagePack* _indexed = nullptr;
  std::u32string _target;
  // This word is to end with a wrong letter (drawn when the word is planned).
  bool _endWrong = false;
  // The skip offer on screen has been decided on (use it or not).
  bool _skipDecided = false;
  bool _useSkip = false;
  // Score balloons seen, and whether this player pops each (drawn once per balloon).
  std::vector<std::pair<engine::Ref<Balloon>, bool>> _scoreSeen;
  // The screen button seen last (pressed after one pause).
  std::string _shownButton;
  double _nextAction = 0;
  double _clock = 0;
  long long _frame = 0;
  // The last press: when it must have shown, what the game looked like then, and what
  // was pressed.
  bool _expecting = false;
  double _expectBy = 0;
  Look _before;
  engine::Ref<engine::GameObject> _pressed;
  Stats _stats;
};

}  // namespace letterloft
