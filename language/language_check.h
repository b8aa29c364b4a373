#pragma once
// Whether one language's files fit together, checked once when the language is loaded so
// that a damaged file stops the game at start, named, instead of leaving a half game (a
// balloon letter without a glyph, a letter bag with nothing in it):
//   - every letter with a weight is in the language's alphabet;
//   - every letter of the letter trees has a weight line;
//   - some vowel and some consonant have a weight above 0 (the random letter draws one kind
//     or the other).
// Each problem throws a LanguageDataError naming the file at fault and the letter.
#include <string>
#include <string_view>

#include "language/language_pack.h"

namespace letterloft {

// The alphabet's file, beside the other texts of a language.
inline constexpr std::string_view kAlphabetFileName = "alphabet.txt";

// The upper-case letters of an alphabet text (alphabet.txt: one line per letter,
// "<upper> <lower>", line feeds, the last one optional). Throws LanguageDataError naming
// source and line when a line is not of that form or a letter stands twice.
[[nodiscard]] std::u32string ParseAlphabetLetters(std::string_view text, std::string_view source);

// `texts` names the files; `vowels` are the letters of the vowel kind.
void CheckLanguagePack(const LanguagePack& pack, std::u32string_view alphabet,
                       const LanguageTexts& texts, std::u32string_view vowels);

}  // namespace letterloft
