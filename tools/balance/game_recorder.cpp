/*
 * Fills a run's record while the game is played, from two sides. Handlers on the game's events
 * open and close games and count words and power-ups, while afterFrame polls for new balloons,
 * idle time and what can be spelt. Both write to the game that _game points at, and the handlers
 * take their times from _clock, which afterFrame sets. afterFrame also attaches the handlers, so
 * it has to be called after each frame, and finish once at the end to close the open game and copy
 * the bot's figures.
 */
#include "tools/balance/game_recorder.h"

#include <algorithm>
#include <string>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "field/balloon.h"
#include "field/balloon_generator.h"
#include "field/letter.h"
#include "field/thorn.h"
#include "session/board_controller.h"
#include "session/game_manager.h"
#include "game/prefs_manager.h"
#include "language/language_controller.h"
#include "language/utf8.h"
#include "players/field_view.h"
#include "powerups/power_up_controller.h"
#include "score/score_board.h"
#include "word/word_controller.h"

namespace letterloft::balance {

namespace {

// The thorn's height above its starting point, in steps. It is 0 without a board or thorn, and
// also when the thorn is below its start.
float thornStepsNow() {
  BoardController* board = BoardController::Instance;
  if (!board || !board->thorn || !board->thorn->thornTransform) return 0;
  const Thorn& t = *board->thorn;
  return std::max(0.0f,
                  (t.thornTransform->localPosition().y - t.startThornPoint) / Thorn::StepHeight);
}

// Reads the number after the last space, so a name ending in " 12" gives 12; a name without a
// space gives 0.
int balloonNumber(const std::string& name) {
  const auto space = name.rfind(' ');
  return space == std::string::npos ? 0 : std::atoi(name.c_str() + space + 1);
}

}  // namespace

GameRecorder::GameRecorder(RunRecord& out, const Autoplay& bot) : _out(out), _bot(bot), _idle(bot) {
  // Handlers hold this shared cell and not `this`. The destructor sets the cell to null, so
  // handlers still attached to the scene's objects do nothing once the recorder is gone.
  std::shared_ptr<GameRecorder*> self = _self;
  _powerToken = PowerUpController::OnPower.add([self](BallonColor color, const std::string& op) {
    if (*self) ++(*self)->_out.power[PrefsManager::ColorName(color) + " " + op];
  });
}

GameRecorder::~GameRecorder() {
  PowerUpController::OnPower.remove(_powerToken);
  *_self = nullptr;
}

// The game scene's components are new after a scene load: their events get handlers.
void GameRecorder::subscribe() {
  // Adding handlers again to the same objects would count each event twice.
  if (GameManager::Instance == _manager && WordController::Instance == _words) return;
  _manager = GameManager::Instance;
  _words = WordController::Instance;
  std::shared_ptr<GameRecorder*> self = _self;
  const auto on = [self](auto f) {
    return [self, f] {
      if (*self) f(**self);
    };
  };
  if (_manager) {
    _manager->onNewGame += on([](GameRecorder& r) { r.begin(false); });
    _manager->onResume += on([](GameRecorder& r) { r.begin(true); });
    _manager->onGameWin += on([](GameRecorder& r) { r.end(GameRecord::Outcome::Won); });
    _manager->onGameOver += on([](GameRecorder& r) { r.end(GameRecord::Outcome::Lost); });
  }
  if (_words) {
    _words->onWordFound += [self](const std::u32string&) {
      if (*self && (*self)->_game) ++(*self)->_out.games[*(*self)->_game].wordsFound;
    };
    // A skipped word adds to wordsFound just as a found one does.
    _words->onWordSkipped += on([](GameRecorder& r) {
      if (r._game) ++r._out.games[*r._game].wordsFound;
    });
    _words->onWordNotFound += on([](GameRecorder& r) {
      if (r._game) ++r._out.games[*r._game].wrongWords;
    });
  }
}

void GameRecorder::begin(bool continued) {
  // A new game can begin with no win or loss reported for the last one, which is then closed as
  // unfinished.
  if (_game) end(GameRecord::Outcome::Unfinished);
  GameRecord g;
  g.level = PrefsManager::GetLevel();
  g.continued = continued;
  g.start = _clock;
  _out.games.push_back(g);
  // An index and not a pointer, as a later push_back may move the games in memory.
  _game = _out.games.size() - 1;
  // Looks from the game before must not weigh in the cause of this one's loss.
  _knownSpellable.clear();
}

void GameRecorder::end(GameRecord::Outcome outcome) {
  // An end event with no game open is ignored, so one game is not closed or counted as lost twice.
  if (!_game) return;
  closeBar();
  GameRecord& g = _out.games[*_game];
  g.end = _clock;
  g.outcome = outcome;
  g.thornSteps = thornStepsNow();
  if (ScoreBoard::Instance) g.score = ScoreBoard::Instance->score();
  if (outcome == GameRecord::Outcome::Lost) {
    ++_losses;
    g.cause = causeOfLoss(g.thornSteps);
    g.wordAtLoss = GameManager::Game ? GameManager::Game->foundWords : 0;
  }
  _game.reset();
}

// The thorn's height is tested first, then how often the recent looks found a spellable word.
// Under one fifth, or no looks at all, means NoWord. With 20 looks, 3 spellable give 15 < 20, so
// NoWord; 4 give 20 < 20, which is false, so Pace.
LossCause GameRecorder::causeOfLoss(float thornSteps) const {
  if (thornSteps >= kThornLoss) return LossCause::Thorn;
  if (_knownSpellable.empty()) return LossCause::NoWord;
  const auto yes = std::count_if(_knownSpellable.begin(), _knownSpellable.end(),
                                 [](const auto& s) { return s.second; });
  return yes * 5 < static_cast<long>(_knownSpellable.size()) ? LossCause::NoWord : LossCause::Pace;
}

void GameRecorder::afterFrame(engine::Engine& engine, double clock) {
  // Set before anything else, since the steps below take their times from it.
  _clock = clock;
  subscribe();
  countSpawns();
  _idle.afterFrame(engine, clock);
  // Spawns and idle time are followed on every frame, the word searches only every kLookEvery, so
  // the times for bars and first presses are no finer than that.
  if (clock < _nextLook) return;
  _nextLook = clock + kLookEvery;
  // The finder over the pack's whole word list is rebuilt only when the pack changes. It serves
  // lookAtBar; the other looks use the bot's own vocabulary.
  if (LanguageController::pack && LanguageController::pack.get() != _indexed) {
    _indexed = LanguageController::pack.get();
    _all = WordFinder(_indexed->words);
  }
  if (!_game) return;
  _knownSpellable.emplace_back(clock, IdleWatch::spellable(engine, _bot.vocabulary()));
  // Keeps just the last kNoWordWindow of looks, so causeOfLoss judges the end of the game and not
  // its whole length.
  while (!_knownSpellable.empty() && _knownSpellable.front().first < clock - kNoWordWindow)
    _knownSpellable.pop_front();
  lookAtBar(engine);
  lookForFirstPress(engine);
}

// Times how long the bot takes to act once it could spell a word on an empty bar. _lettersAtOnset
// holds the stage: -1 while waiting for that moment, then the bot's action count at that moment,
// then -2 once the bar is timed.
void GameRecorder::lookForFirstPress(engine::Engine& engine) {
  if (!GameManager::Game || !_game) return;
  const BarKey key{*_game, GameManager::Game->foundWords, GameManager::Game->wordLength};
  if (_onsetKey != key) {
    // A new bar: nothing timed on it yet.
    _onsetKey = key;
    _onset.reset();
    _lettersAtOnset = -1;
  }
  if (_lettersAtOnset == -2) return;  // timed already
  if (_onset) {
    // A letter, a slip or a wrong word changes the sum, so each of them counts as the first press.
    // The sample is filed by word length, as in "firstPress5".
    if (_bot.stats().letters + _bot.stats().slips + _bot.stats().wrongWords != _lettersAtOnset) {
      _out.samples["firstPress" + std::to_string(std::get<2>(key))].push_back(_clock - *_onset);
      _lettersAtOnset = -2;
    }
    return;
  }
  if (!WordController::GeneratedWord.empty() || !IdleWatch::spellable(engine, _bot.vocabulary()))
    return;
  _onset = _clock;
  _lettersAtOnset = _bot.stats().letters + _bot.stats().slips + _bot.stats().wrongWords;
}

// A bar starts when the tiles of a new word stand empty; it ends when the word (or the
// game) changes. Only time in play counts toward it being spellable.
void GameRecorder::lookAtBar(engine::Engine& engine) {
  if (!GameManager::Game) return;
  // The game's index is part of the key, so the first word of a new game is a new bar even with
  // equal word count and length. afterFrame has made sure that _game is set.
  const BarKey key{*_game, GameManager::Game->foundWords, GameManager::Game->wordLength};
  if (_barKey && *_barKey != key) closeBar();
  if (!_barKey) {
    if (!FieldView::barReady() || !WordController::GeneratedWord.empty()) return;
    _barKey = key;
    _barStart = _clock;
    _barOpen = true;
  }
  if (!_barOpen || !FieldView::inPlay()) return;
  // Only whether a word exists matters here, not which one.
  const auto first = [](int) { return 0; };
  if (_all.find(std::get<2>(key), U"", FieldView::letters(engine), first).empty()) return;
  _out.bars.push_back({std::get<2>(key), _clock - _barStart});
  // _barKey stays set, so this bar is neither started nor recorded again until the key changes.
  _barOpen = false;
}

void GameRecorder::closeBar() {
  // A bar that closes while still open is stored without a time, which barStats counts under
  // never.
  if (_barKey && _barOpen) _out.bars.push_back({std::get<2>(*_barKey), std::nullopt});
  _barKey.reset();
  _barOpen = false;
}

// New balloons since the last frame (their names count up per spawner).
void GameRecorder::countSpawns() {
  BalloonGenerator* gen = BalloonGenerator::Instance;
  if (!gen) return;
  if (gen != _spawner) {
    _spawner = gen;
    // Counting starts from the new spawner's present number; balloons it made before are left out.
    _spawnsSeen = gen->balloonCounter;
  }
  if (gen->balloonCounter == _spawnsSeen) return;
  for (const auto& ref : BalloonGenerator::BalloonList) {
    Balloon* b = ref.get();
    // With 40 seen and the counter at 43, balloons 41 to 43 are counted, if they are still in the
    // list and carry a letter.
    if (b && b->letter && balloonNumber(b->gameObject().name) > _spawnsSeen)
      ++_out.spawned[EncodeUtf8(b->letter->letter)];
  }
  _spawnsSeen = gen->balloonCounter;
}

// To be called once: the gap and rank samples are appended, so a second call would double them.
void GameRecorder::finish(double clock) {
  _clock = clock;
  if (_game) end(GameRecord::Outcome::Unfinished);
  const Autoplay::Stats& s = _bot.stats();
  // This replaces the whole map, so known6 and known7 have to be added after it.
  _out.bot = {{"presses", s.presses},   {"letters", s.letters},     {"slips", s.slips},
              {"removals", s.removals}, {"words", s.words},         {"wrongWords", s.wrongWords},
              {"skips", s.skips},       {"scorePops", s.scorePops}, {"replans", s.replans}};
  _out.longestIdle = _idle.longest().length;
  _out.bot["known6"] = static_cast<int>(_bot.vocabulary().size(6));
  _out.bot["known7"] = static_cast<int>(_bot.vocabulary().size(7));
  const Autoplay::Measures& m = _bot.measures();
  // The three lists grow together, so the same index in each belongs to the same gap, as pairing
  // them by index needs.
  for (const Autoplay::PressGap& g : m.gaps) {
    _out.samples["gapSeconds"].push_back(g.seconds);
    _out.samples["gapBalloons"].push_back(g.balloons);
    _out.samples["gapFitts"].push_back(g.fitts);
  }
  _out.samples["slipWidths"] = m.slipWidths;
  for (int r : m.wordRanks) _out.samples["wordRanks"].push_back(r);
  _out.seconds = clock;
}

}  // namespace letterloft::balance
