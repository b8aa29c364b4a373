/*
 * Holds the selected language for the whole process and deals balloon letters from it. SetLanguage
 * picks an entry of AllLanguages, then DeserializeSuffixTree takes its pack from the cache or
 * loads it. FillDice must follow, since it sorts the weights by that language's vowels. While a
 * word is built, NextNode and parentNode move CurrentNode through a tree, and NextLetter picks a
 * letter the tree offers there or a weighted random one. ResetNodes or parentNode has to place
 * CurrentNode before NextNode or NextLetter reads it.
 */
#include "language/language_controller.h"

#include <algorithm>
#include <mutex>

#include "engine/loop/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_reset.h"
#include "session/game_manager.h"
#include "language/language_check.h"
#include "language/utf8.h"
#include "ui/loading.h"
#include "word/word_controller.h"

namespace letterloft {

namespace {

int engineRange(int min, int max) { return engine::Random::Range(min, max); }

// Parsed packs by folder. The dictionary is immutable once loaded, so a later Engine in
// the same process (tests, a restarted run) reuses it instead of parsing it again.
std::mutex g_cacheLock;
// Callers hold g_cacheLock while they use the reference. The static reset below leaves this map
// alone, so packs outlive it.
std::map<std::filesystem::path, std::shared_ptr<const LanguagePack>>& packCache() {
  static std::map<std::filesystem::path, std::shared_ptr<const LanguagePack>> cache;
  return cache;
}

const std::u32string kVowels = U"AEIİOÖUÜ";

}  // namespace

LanguageController* LanguageController::instance = nullptr;
const LanguageData* LanguageController::_SelectedLanguage = nullptr;
std::shared_ptr<const LanguagePack> LanguageController::pack;
const WordList* LanguageController::words = nullptr;
std::map<int, LetterTreeCursor> LanguageController::MainNodes;
LetterTreeCursor LanguageController::CurrentNode;
bool LanguageController::wrongPath = false;
float LanguageController::GuidedLetterRate = 0.6f;
std::u32string LanguageController::Vowels = kVowels;
Dice<std::u32string> LanguageController::VowelDice{engineRange};
Dice<std::u32string> LanguageController::ConsonantDice{engineRange};
int LanguageController::VowelCount = 0;
int LanguageController::ConsonantCount = 0;

ENGINE_STATIC_RESET(LanguageController) {
  LanguageController::instance = nullptr;
  LanguageController::_SelectedLanguage = nullptr;
  LanguageController::pack.reset();
  LanguageController::words = nullptr;
  LanguageController::MainNodes.clear();
  LanguageController::CurrentNode = {};
  LanguageController::wrongPath = false;
  LanguageController::GuidedLetterRate = 0.6f;
  LanguageController::VowelDice.clear();
  LanguageController::ConsonantDice.clear();
  LanguageController::VowelCount = 0;
  LanguageController::ConsonantCount = 0;
  LanguageController::Vowels = kVowels;
}

void LanguageController::awake() {
  if (instance) {
    engine::destroy(gameObject());
    return;
  }
  instance = this;
  engine::dontDestroyOnLoad(gameObject());
  SetLanguage(RequestedLanguage);
  FillDice();
}

void LanguageController::FillDice() {
  VowelDice.clear();
  ConsonantDice.clear();
  for (const auto& w : pack->weights.entries()) {
    std::u32string letter(1, w.letter);
    if (Vowels.find(w.letter) != std::u32string::npos) VowelDice.add(letter, w.weight);
    else ConsonantDice.add(letter, w.weight);
  }
}

void LanguageController::SwitchLanguage(const std::string& code) {
  SetLanguage(code);
  FillDice();
}

std::string LanguageController::NextLanguage() const {
  if (AllLanguages.empty()) return {};
  const std::string current = SelectedInfo().code;
  // The first code greater than the current one. With de-de, en-us and tr-tr, en-us leads to
  // tr-tr, and tr-tr reaches the end and wraps to de-de.
  auto it = AllLanguages.upper_bound(current);
  if (it == AllLanguages.end()) it = AllLanguages.begin();
  return it->first;
}

void LanguageController::SetLanguage(const std::string& s) {
  auto it = AllLanguages.find(s);
  if (it == AllLanguages.end()) it = AllLanguages.find(std::string(kFallbackLanguage));
  if (it == AllLanguages.end())
    throw LanguageDataError("no language \"" + s + "\" and no \"" + std::string(kFallbackLanguage) +
                            "\" to fall back on");
  // Points into AllLanguages: adding other languages keeps it valid, erasing this entry does not.
  _SelectedLanguage = &it->second;
  // Set before the load, because CheckLanguagePack tests the pack against these vowels.
  Vowels = it->second.info.vowels;
  DeserializeSuffixTree();
}

void LanguageController::DeserializeSuffixTree() {
  const auto& folder = _SelectedLanguage->folder;
  {
    // Held through the whole load, so a second caller waits and then finds the pack in the cache
    // instead of parsing it too.
    std::lock_guard lock(g_cacheLock);
    auto& cache = packCache();
    auto found = cache.find(folder);
    if (found != cache.end()) {
      pack = found->second;
    } else {
      // The word list splits on this thread; the five trees parse on five threads that
      // are joined in order 3..7 before the pack is handed back.
      const LanguageTexts texts = ReadLanguageTexts(folder);
      auto loaded = std::make_shared<const LanguagePack>(LoadLanguagePack(texts));
      // Checked whole before any of it is used: a damaged file stops the game at start.
      const std::filesystem::path alphabet = folder / std::string(kAlphabetFileName);
      CheckLanguagePack(*loaded, ParseAlphabetLetters(ReadTextFile(alphabet), alphabet.string()), texts, Vowels);
      pack = std::move(loaded);
      cache[folder] = pack;
    }
  }
  // words and the roots are bare pointers into pack and must be set again whenever pack changes.
  // CurrentNode keeps its old position until ResetNodes or parentNode runs.
  words = &pack->words;
  MainNodes.clear();
  for (int len = kShortestWord; len <= kLongestWord; ++len) MainNodes[len] = {&pack->tree(len), 0};
  Loading::SetGameReady();
}

void LanguageController::ResetNodes() {
  wrongPath = false;
  CurrentNode = MainNodes.at(GameManager::Game->wordLength);
}

// Follows one letter down the tree. Without a matching child the cursor stays and wrongPath is
// set; a later match does not clear it, so NextLetter ignores the tree until ResetNodes or
// parentNode clears it.
void LanguageController::NextNode(char32_t newChar) {
  if (auto child = CurrentNode.tree->child(CurrentNode.id, newChar)) {
    CurrentNode.id = *child;
  } else {
    engine::Debug::Log("wrong path");
    wrongPath = true;
  }
}

// Finds the position again by walking from the root over the letters that are left. wrongPath ends
// up cleared when the letter that left the tree is no longer among them.
void LanguageController::parentNode() {
  CurrentNode = MainNodes.at(GameManager::Game->wordLength);
  wrongPath = false;
  const auto& word = WordController::GeneratedWord;
  // Limits the walk to letters that exist: LetterIndex -1 gives 0 steps, and LetterIndex 5 with a
  // word of 3 letters gives 3.
  const std::size_t n = std::min<std::size_t>(word.size(), static_cast<std::size_t>(std::max(0, WordController::LetterIndex)));
  for (std::size_t i = 0; i < n; ++i) {
    auto child = CurrentNode.tree->child(CurrentNode.id, word[i]);
    if (!child) {
      wrongPath = true;
      return;
    }
    CurrentNode.id = *child;
  }
}

char32_t LanguageController::NextLetter() {
  const int a = engine::Random::Range(0, CurrentNode.node().c);
  char32_t b = RandomLetter();
  if (wrongPath) return b;
  const float r = engine::Random::Range(0.0f, 1.0f);
  // At a rate of 0.6 a draw of 0.45 asks the tree and 0.8 keeps the random letter, which also
  // stands when the tree offers none.
  if (r < GuidedLetterRate) {
    if (auto guided = CurrentNode.tree->guidedLetter(CurrentNode.id, a)) b = *guided;
  }
  // The tree can yield the end mark of a word, which is no balloon letter, so a random letter
  // takes its place.
  if (b == kWordEnd) return RandomLetter();
  return b;
}

char32_t LanguageController::GetRandomLetter() {
  // Raised to 1 so that neither kind enters the draw with a weight of 0; the raised count stays in
  // the static.
  if (VowelCount <= 0) VowelCount = 1;
  if (ConsonantCount <= 0) ConsonantCount = 1;
  // The more vowels on the field, the likelier a consonant.
  Dice<LetterType> kinds{engineRange};
  // Each kind is weighted by the count of the other: 3 vowels and 1 consonant give consonants
  // weight 3 and vowels weight 1.
  kinds.add(LetterType::Consonant, VowelCount);
  kinds.add(LetterType::Vowel, ConsonantCount);
  return kinds.roll() == LetterType::Consonant ? GetRandomConsonant() : GetRandomVowel();
}

char32_t LanguageController::GetRandomVowel() { return VowelDice.roll().front(); }
char32_t LanguageController::GetRandomConsonant() { return ConsonantDice.roll().front(); }

LetterType LanguageController::GetType(std::u32string_view l) {
  return Vowels.find(l) != std::u32string::npos ? LetterType::Vowel : LetterType::Consonant;
}

GlyphModel LanguageController::MeshForLetter(char32_t s) { return _SelectedLanguage->letterMeshDict.at(s); }

GlyphModel LanguageController::MeshForDigit(int digit) {
  std::string text = std::to_string(digit);
  // Looks up the first character only, so the argument has to be a single digit, 0 to 9.
  return _SelectedLanguage->digitMeshDict.at(static_cast<char32_t>(text.front()));
}

bool LanguageController::HasLetter(char32_t s) { return _SelectedLanguage->letterMeshDict.count(s) > 0; }

bool LanguageController::isWord(std::u32string_view word) { return words && words->contains(word); }

const LanguageInfo& LanguageController::SelectedInfo() {
  static const LanguageInfo none;
  return _SelectedLanguage ? _SelectedLanguage->info : none;
}

std::function<void(const std::string& code)> LanguageController::fetchLanguage;

bool LanguageController::Loaded(const LanguageData& language) {
  std::error_code ec;
  return std::filesystem::is_regular_file(language.folder / std::string(kWordsFileName), ec);
}

LanguageDataDictionary LanguageController::DefaultLanguages(const std::filesystem::path& dir) {
  LanguageDataDictionary all;
  std::vector<std::string> codes = LanguageCodes(dir);
  if (fetchLanguage) {
    // The ones still to be fetched: a description and weights, no word list yet.
    std::error_code ec;
    // The tests in the body write ec as well, but increment sets it anew before the condition
    // reads it, so a folder without these files does not end the loop.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const auto& f = it->path();
      if (it->is_directory(ec) && std::filesystem::is_regular_file(f / std::string(kLanguageFileName), ec) &&
          std::filesystem::is_regular_file(f / std::string(kWeightsFileName), ec) &&
          std::find(codes.begin(), codes.end(), f.filename().string()) == codes.end())
        codes.push_back(f.filename().string());
    }
  }
  for (const std::string& code : codes) {
    LanguageData d;
    d.folder = dir / code;
    d.info = ReadLanguageInfo(d.folder);
    // Every letter that has a weight is a balloon letter and gets a glyph.
    auto weights = LetterWeights::Parse(ReadTextFile(d.folder / std::string(kWeightsFileName)),
                                        (d.folder / std::string(kWeightsFileName)).string());
    for (const auto& w : weights.entries()) d.letterMeshDict[w.letter] = {w.letter};
    for (char32_t c = U'0'; c <= U'9'; ++c) d.digitMeshDict[c] = {c};
    all[code] = std::move(d);
  }
  return all;
}

}  // namespace letterloft
