#pragma once
// The language model of the game: the word list against which finished words are judged,
// the five letter trees (word lengths 3..7) that steer the choice of balloon letters, the
// path of the word being built, and the glyph models of letters and digits.
//
// Created in the loading scene; the first instance survives scene changes and loads the
// selected language once, its trees on five threads. All state is static (one language
// per process) except the authored table of languages.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/game.h"
#include "language/dice.h"
#include "language/language_info.h"
#include "language/language_pack.h"

namespace letterloft {

// The glyph of a letter or digit in the bundled font (drawn by engine::GlyphRenderer).
struct GlyphModel {
  char32_t glyph = 0;
};

using LetterMeshDictionary = std::map<char32_t, GlyphModel>;

// One language as authored: where its texts are, and its glyphs.
struct LanguageData {
  // The folder holding words.txt, tree3.json .. tree7.json and weights.txt.
  std::filesystem::path folder;
  // Its name, vowels, tutorial word and interface texts (language.txt, texts.txt).
  LanguageInfo info;
  LetterMeshDictionary letterMeshDict;
  LetterMeshDictionary digitMeshDict;
};

using LanguageDataDictionary = std::map<std::string, LanguageData>;

// A node of a letter tree as the path state holds it.
struct LetterTreeCursor {
  const LetterTree* tree = nullptr;
  LetterTree::NodeId id = 0;
  [[nodiscard]] const LetterTreeNode& node() const { return tree->node(id); }
};

class LanguageController final : public engine::Component {
 public:
  // The available languages by code: every folder the build generated ("tr-tr", "en-us", ...).
  LanguageDataDictionary AllLanguages;
  // The language to select at wake; a code AllLanguages lacks falls back to "en-us".
  std::string RequestedLanguage{kDefaultLanguage};

  static LanguageController* instance;
  static const LanguageData* _SelectedLanguage;
  // The selected language's word list, trees and weights (immutable once loaded).
  static std::shared_ptr<const LanguagePack> pack;
  static const WordList* words;
  // The tree roots by word length (3..7).
  static std::map<int, LetterTreeCursor> MainNodes;
  static LetterTreeCursor CurrentNode;
  static bool wrongPath;
  static float GuidedLetterRate;
  // The selected language's vowels (language.txt); "AEIİOÖUÜ" until one is selected.
  static std::u32string Vowels;
  static Dice<std::u32string> VowelDice;
  static Dice<std::u32string> ConsonantDice;
  static int VowelCount;
  static int ConsonantCount;

  void SetLanguage(const std::string& s);
  // Selects another language of AllLanguages while the game runs (the start screen's
  // switch): its texts load (or come from the cache) and the letter bags are filled anew;
  // the caller loads the scene again so that every text is made in the new language.
  void SwitchLanguage(const std::string& code);
  // The code after the selected one in AllLanguages, in code order (the first after the last).
  [[nodiscard]] std::string NextLanguage() const;

  // Where the word lists of some languages come only when they are chosen (a browser page
  // fetches them): asks for one, and the platform calls back when it is here. Null where
  // every language is installed whole. With it, AllLanguages also holds the languages whose
  // folder has only its description and weights so far.
  static std::function<void(const std::string& code)> fetchLanguage;
  // Whether the language's word list is in its folder now.
  [[nodiscard]] static bool Loaded(const LanguageData& language);
  void DeserializeSuffixTree();

  static void ResetNodes();
  static void NextNode(char32_t newChar);
  static void parentNode();
  [[nodiscard]] static char32_t NextLetter();
  [[nodiscard]] static char32_t RandomLetter() { return GetRandomLetter(); }
  [[nodiscard]] static char32_t GetRandomLetter();
  [[nodiscard]] static char32_t GetRandomVowel();
  [[nodiscard]] static char32_t GetRandomConsonant();
  [[nodiscard]] static LetterType GetType(std::u32string_view l);
  [[nodiscard]] static LetterType GetType(char32_t l) { return GetType(std::u32string_view(&l, 1)); }
  [[nodiscard]] static GlyphModel MeshForLetter(char32_t s);
  [[nodiscard]] static GlyphModel MeshForDigit(int digit);
  [[nodiscard]] static bool HasLetter(char32_t s);
  // Whether the word stands, exactly, in the word list (an ordinal comparison).
  [[nodiscard]] static bool isWord(std::u32string_view word);

  // The selected language as its folder describes it (name, tutorial word, texts); the
  // defaults of LanguageInfo before one is selected.
  [[nodiscard]] static const LanguageInfo& SelectedInfo();

  // The authored table: every language the build generated (each subfolder with a word
  // list), with a glyph for each letter of its alphabet and each digit. Throws
  // LanguageDataError for a malformed language.txt or texts.txt.
  [[nodiscard]] static LanguageDataDictionary DefaultLanguages(const std::filesystem::path& generatedLanguagesDir);

 protected:
  void awake() override;

 private:
  // Fills VowelDice and ConsonantDice from the selected language's weights.
  static void FillDice();
};

}  // namespace letterloft
