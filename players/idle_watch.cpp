/*
 * Samples the field at intervals and times how long a known word stays spellable while the bot's
 * press count stands still.
 */
#include "players/idle_watch.h"

#include "session/game_manager.h"
#include "players/field_view.h"
#include "word/word_controller.h"

namespace letterloft {

// The checks come first because the search reads the game object, which they ensure is set.
bool IdleWatch::spellable(engine::Engine& engine, const WordFinder& words) {
  if (!FieldView::inPlay() || !FieldView::barReady()) return false;
  const auto first = [](int) { return 0; };
  return !words
              .find(GameManager::Game->wordLength, WordController::GeneratedWord,
                    FieldView::letters(engine), first)
              .empty();
}

void IdleWatch::afterFrame(engine::Engine& engine, double clock) {
  if (clock < _nextLook) return;
  _nextLook = clock + kLookEvery;
  if (_bot.stats().presses != _presses) {
    _presses = _bot.stats().presses;
    _since = -1;
  }
  if (!spellable(engine, _bot.vocabulary())) {
    _since = -1;
    return;
  }
  if (_since < 0) _since = clock;
  // Updated while the stretch still runs, so one that never ends counts too.
  if (clock - _since > _longest.length) _longest = {_since, clock - _since};
}

}  // namespace letterloft
