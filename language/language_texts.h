#pragma once
// The texts of one language as files in one directory: the word list, the five letter-tree
// texts and the letter weights. The build writes the directory for every language
// (<generated assets>/languages/<code>/, see tools/README.md).
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "language/language_error.h"

namespace letterloft {

inline constexpr int kShortestWord = 3;
inline constexpr int kLongestWord = 7;
inline constexpr std::size_t kTreeCount = kLongestWord - kShortestWord + 1;

inline constexpr std::string_view kWordsFileName = "words.txt";
inline constexpr std::string_view kWeightsFileName = "weights.txt";
// "tree3.json" ... "tree7.json".
[[nodiscard]] std::string TreeFileName(int wordLength);

struct LanguageTexts {
  // Where the texts came from (a directory); errors name "<source>/<file name>".
  std::string source;
  std::string dict;                                     // the word list
  std::array<std::string, kTreeCount> dictionaryArray;  // trees for lengths 3, 4, 5, 6, 7
  std::string weights;                                  // the letter weights

  // The name errors give for each text.
  [[nodiscard]] std::string dictName() const;
  [[nodiscard]] std::string treeName(int index) const;  // index 0..4 = word length 3..7
  [[nodiscard]] std::string weightsName() const;
};

// The whole file, byte for byte. Throws LanguageDataError naming the file when it is
// missing or cannot be read.
[[nodiscard]] std::string ReadTextFile(const std::filesystem::path& file);

// Reads words.txt, tree3.json ... tree7.json and weights.txt from dir.
[[nodiscard]] LanguageTexts ReadLanguageTexts(const std::filesystem::path& dir);

}  // namespace letterloft
