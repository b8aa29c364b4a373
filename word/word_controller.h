#pragma once
// The word bar: one tile per letter of the current word. Popped letters fly into the next
// free tile in the order of popping; when the last tile is filled the word is judged
// against the selected language's word list. A found word completes a section of the
// level; a wrong word is announced, raises the thorn and is cleared 0.5 s later (the
// tiles stay and the same word is tried again). The last letter can be taken back, and
// the skip power-up completes the word without a check.
//
// One instance per game scene; the board coordinator builds, closes and resets the bar,
// and subscribes addLetter to every balloon pop.
//
// The bar alone says whether the board takes a letter: it has a free tile from the moment
// it is built until its last tile is filled, and again once a wrong word is cleared; it
// has none while a full word waits for its verdict or its clear, once a word is found or
// skipped (until the next bar is built), after the level's last word and after a loss.
// A letter balloon asks TakesLetter before it pops, and the remove-letter button and the
// skip ask the bar itself, so a press in one of those moments changes nothing of the game.
// The player still hears and sees "not now": RefusePress plays a soft tick (and the
// balloon nudges), and onRefused tells the trace what was pressed.
#include <string>
#include <vector>

#include "engine/canvas/ui_elements.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/loop/engine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/loop/routine.h"

namespace letterloft {

class Balloon;
class Letter;
class WordLetter;

class WordController final : public engine::Component {
 public:
  // The single instance, set when the component wakes (null once it is destroyed).
  static WordController* Instance;
  // The letters picked so far, in order (one code point per letter); empty at the start
  // of every word. Read by the language model.
  static std::u32string GeneratedWord;
  // Index of the tile that the next letter fills (0-based). After the last tile is filled
  // it stays on the last tile.
  static int LetterIndex;

  // Shows the words done in the level: found count "/" planned count (3).
  engine::Ref<engine::Text> wordCount;

  engine::Event<const std::u32string&> onWordFound;
  engine::Event<> onWordNotFound;
  engine::Event<> onWordSkipped;
  engine::Event<> onLetterAdded;
  engine::Event<> onLetterRemoved;
  // (tile size in canvas units, progress of the resize: time / 0.4 s, which may pass 1 on
  // the last frame); raised every frame of a resize and once more at its end with
  // (final size, 1).
  engine::Event<float, float> onResize;
  // A bar of `length` tiles was built (the trace follows the words with it).
  engine::Event<int> onWordBuilt;
  // A letter's flight ended in tile `index`, which shows it from now on.
  engine::Event<int> onLetterLanded;
  // A press the bar refused: the name of what was pressed (a balloon's, or
  // "RemoveLetterButton"). Static: a balloon refused on a field without a bar is told too.
  static engine::Event<const std::string&> onRefused;

  // The answer to a press the bar refuses: the refused tick, then onRefused(target).
  static void RefusePress(const std::string& target);

  // Vertical course of a letter's flight into its tile: the fraction of the way from the
  // balloon's height to the tile's at progress 0..1, while x moves linearly (authored).
  // The default p^2 makes the path a parabola that drops ever faster into the tile; it
  // stays within 0..1 because the same axis curve also shapes the letter's y scale.
  engine::AnimationCurve parabola{{0, 0, 0, 0}, {1, 1, 2, 2}};
  // Seconds of real time of a letter's flight.
  static constexpr float FlightTime = 0.5f;
  // Seconds between the opening (and the closing) of two neighbouring tiles.
  static constexpr float TileStagger = 0.1f;
  // Seconds of game time of a resize; seconds of real time before a wrong word clears.
  static constexpr float ResizeTime = 0.4f;
  static constexpr float ClearDelay = 0.5f;
  // The area of the word bar: its width sets the tile size. Scene-owned, lives as long
  // as this component.
  engine::RectTransform* wordHolder = nullptr;
  // The tiles' share of wordHolder's width over max(6, word length) slots (the rest is the
  // gaps); authored with the scene.
  float tileShare = 0.8f;
  // Parent of the tiles; its horizontal layout lays them out in a row. Scene-owned.
  engine::RectTransform* letterHolder = nullptr;
  // The interface layer a popped letter flies in, drawn above the bars and under the
  // screens, so the letter shows all the way from its balloon into its tile (the field's
  // world glyphs draw under every interface element). Scene-owned; without one the
  // letters fly in wordHolder.
  engine::RectTransform* flightLayer = nullptr;
  // One letter tile: a WordLetter with a "Center" child, a background image and a text.
  engine::Template letterTemplate;

  void handleNewGame();
  void handleGameResume();

  // Makes the empty tiles of the current word (GameManager::Game->wordLength of them);
  // tile i pops open i x 0.1 s later.
  void buildWord();
  // Takes a popped balloon's letter: the letter flies from the balloon's glyph into the
  // next tile and the balloon's object (glyph included) is destroyed. Score balloons are
  // ignored. Judges the word when the bar is full.
  void addLetter(Balloon& b);
  void checkWord();
  void wordFound();
  void notFound();
  // Empties the bar after a wrong word: raises the thorn by 1, resets the letter path,
  // flashes every tile red and plays the wrong-word sound.
  void clearWord();
  // Takes back the last letter if it has landed (costs 0.25 of thorn height) and raises
  // onLetterRemoved, also when nothing was removed; does nothing at all while the bar
  // takes no letter.
  void removeLetter();
  // Completes the word without a check; false (and nothing done) while the bar takes no
  // letter, so one word is never completed twice.
  bool skipWord();
  // Closes the tiles one after the other; returns the seconds until the last has shrunk
  // away (0 without tiles). The tiles are destroyed by the next buildWord.
  float closeWord();
  // Destroys every tile (at the end of the frame) and empties the word.
  void resetWord();

  // The square tile size (w, w, 0) for a word of `l` slots; also sets the flying glyph's
  // scale. Words up to 6 letters share one size.
  engine::Vec3 calculateSize(int l);
  engine::Vec3 calculateSize();
  // Animates the tiles over 0.4 s of game time to the size for one slot more (the skip
  // button takes a place in the bar); `amount` is not used.
  void resizeWord(int amount);
  // Switches the row layout off and on again, which lays the tiles out anew.
  void refreshSizeFitter();

  // The bar has a free tile for the next letter (see the note at the top).
  [[nodiscard]] bool takesLetter() const { return _takesLetter; }
  // The same for the scene's bar; true without one (a field without a word bar).
  [[nodiscard]] static bool TakesLetter() { return !Instance || Instance->_takesLetter; }

  // The tiles of the current word, left to right.
  [[nodiscard]] const std::vector<engine::Ref<WordLetter>>& letters() const { return _letters; }
  [[nodiscard]] WordLetter* nextLetter() const { return _nextLetter.get(); }
  [[nodiscard]] float wordScale() const { return _wordScale; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // Tile i of a bar whose tiles are `size` square, at scale 0, opening i x 0.1 s later.
  engine::Ref<WordLetter> makeTile(int i, engine::Vec3 size);
  void fallAnimation(const Letter& glyph);
  // The flying letter: an interface text in flightLayer over `glyph`, at the glyph's size
  // on screen, in its colour.
  engine::GameObject& makeFlyingLetter(const Letter& glyph, const WordLetter& tile);
  void updateWordCount();
  engine::Routine resizeRoutine(float start, float end);

  std::vector<engine::Ref<WordLetter>> _letters;
  engine::Ref<WordLetter> _nextLetter;
  // 6 / max(6, word length): the tiles' size against a six-tile bar's.
  float _wordScale = 1;
  engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
  bool _takesLetter = false;
};

}  // namespace letterloft
