#pragma once
// What a language's folder (assets/languages/<code>/) says about the language beyond its
// lists: its own name, its vowels, its tutorial word (language.txt) and every text the
// screens show in it (texts.txt). Both are "key = value" lines; "#" starts a comment line.
// The code names no language but the default and the fallback: every other one is a folder.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace letterloft {

// The language the game plays when nothing chooses another, and the one it falls back to
// when the chosen one is missing.
inline constexpr std::string_view kDefaultLanguage = "tr-tr";
inline constexpr std::string_view kFallbackLanguage = "en-us";

inline constexpr std::string_view kLanguageFileName = "language.txt";
inline constexpr std::string_view kTextsFileName = "texts.txt";

struct LanguageInfo {
  std::string code;  // the folder's name, e.g. "tr-tr"
  std::string name;  // the language's name in itself, e.g. "Türkçe"; the code when unnamed
  std::u32string vowels = U"AEIİOÖUÜ";                    // upper-case letters
  std::u32string tutorialWord = U"AŞK";                   // the word the first game teaches
  std::map<std::string, std::string, std::less<>> texts;  // the interface texts by key
};

// The "key = value" lines of a text, in order of keys. Blank lines and lines starting with
// "#" are skipped; spaces around the key and the value are dropped; "\n" in a value is a
// line break. Throws LineError naming source and line for a line without "=", an empty key,
// a key twice, or bytes that are not UTF-8.
[[nodiscard]] std::map<std::string, std::string, std::less<>> ParseKeyValues(
    std::string_view text, const std::string& source);

// Reads folder/language.txt (keys "name", "vowels", "tutorial-word") and folder/texts.txt;
// a missing file leaves the defaults above. Throws LanguageDataError naming the file for a
// malformed one, an unknown key of language.txt, or vowels that are not letters of the
// folder's alphabet.txt (when there is one).
[[nodiscard]] LanguageInfo ReadLanguageInfo(const std::filesystem::path& folder);

// The languages of a folder: the names of its subfolders that hold a words.txt, sorted.
[[nodiscard]] std::vector<std::string> LanguageCodes(const std::filesystem::path& languagesDir);

// The shipped language a locale names ("de_DE.UTF-8", "de-DE", "de"; "C" and "POSIX" name
// none): the code whose language and region match, else the first whose language matches;
// empty when none does.
[[nodiscard]] std::string LanguageForLocale(std::string_view locale,
                                            const std::vector<std::string>& codes);

// The language a run plays: `flag` (--language) when given; else `stored`, the player's
// choice, when it is one of `codes`; else the language `locale` names (LanguageForLocale);
// else kDefaultLanguage.
[[nodiscard]] std::string ChooseLanguage(const std::optional<std::string>& flag,
                                         const std::string& stored, std::string_view locale,
                                         const std::vector<std::string>& codes);

}  // namespace letterloft
