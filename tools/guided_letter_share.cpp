// guided_letter_share: how often a guided letter leads toward a common word. Follows seeded
// guided walks down a language's letter trees, as NextLetter draws them (a in [0, c), the
// first child whose running sum reaches a) with the player taking every guided letter, and
// counts the letters after which the word so far still begins a word of the common list of
// that length, and the finished walks that spell a common word. Compares trees built from
// one list against the common words of another, e.g. old trees against a new common.txt:
//   guided_letter_share --trees build/assets/languages/tr-tr
//       --common assets/languages/tr-tr/common.txt [--seed 1] [--walks 100000]
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>

#include "language/language_texts.h"
#include "language/letter_tree.h"
#include "language/word_list.h"
#include "tools/dictionary/options.h"

namespace {

using namespace letterloft;
namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage: guided_letter_share --trees DIR --common FILE [--seed N] [--walks N]\n"
    "    DIR holds tree3.json ... tree7.json; FILE is a word list (one word a line)\n";

struct Share {
  std::size_t letters = 0, knownLetters = 0, words = 0, knownWords = 0;
};

// Every prefix (the empty one and whole words included) of every common word of a length.
std::array<std::unordered_set<std::u32string>, kTreeCount> CommonPrefixes(const fs::path& file) {
  const WordList list = WordList::Parse(ReadTextFile(file), file.string());
  std::array<std::unordered_set<std::u32string>, kTreeCount> prefixes;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::u32string_view word = list[i];
    if (word.size() < kShortestWord || word.size() > kLongestWord) continue;
    for (std::size_t n = 0; n <= word.size(); ++n) {
      prefixes[word.size() - kShortestWord].emplace(word.substr(0, n));
    }
  }
  return prefixes;
}

// One guided walk from the root until the word is full or no letter is guided.
void Walk(const LetterTree& tree, std::size_t length,
          const std::unordered_set<std::u32string>& known, std::mt19937_64& random, Share& share) {
  LetterTree::NodeId id = tree.root();
  std::u32string word;
  while (word.size() < length) {
    const std::int32_t c = tree.node(id).c;
    const std::int64_t a =
        c > 0 ? std::uniform_int_distribution<std::int64_t>(0, c - 1)(random) : 0;
    const auto letter = tree.guidedLetter(id, a);
    if (!letter || *letter == kWordEnd) return;
    word.push_back(*letter);
    id = *tree.child(id, *letter);
    ++share.letters;
    if (known.count(word)) ++share.knownLetters;
  }
  ++share.words;
  if (known.count(word)) ++share.knownWords;
}

double Percent(std::size_t part, std::size_t whole) {
  return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

void Measure(const std::map<std::string, std::string>& options) {
  const fs::path trees = options.at("--trees");
  const auto prefixes = CommonPrefixes(options.at("--common"));
  const auto number = [&](const char* name, unsigned long fallback) {
    return options.count(name) ? std::stoul(options.at(name)) : fallback;
  };
  std::mt19937_64 random(number("--seed", 1));
  const unsigned long walks = number("--walks", 100000);
  Share total;
  for (int length = kShortestWord; length <= kLongestWord; ++length) {
    const fs::path file = trees / TreeFileName(length);
    const LetterTree tree = LetterTree::Parse(ReadTextFile(file), file.string());
    Share share;
    for (unsigned long i = 0; i < walks; ++i) {
      Walk(tree, static_cast<std::size_t>(length), prefixes[length - kShortestWord], random, share);
    }
    std::printf(
        "length %d: %5.1f%% of %zu guided letters lead toward a common word; %5.1f%% of "
        "%zu guided words are common\n",
        length, Percent(share.knownLetters, share.letters), share.letters,
        Percent(share.knownWords, share.words), share.words);
    total.letters += share.letters, total.knownLetters += share.knownLetters;
    total.words += share.words, total.knownWords += share.knownWords;
  }
  std::printf("all lengths: %5.1f%% of guided letters, %5.1f%% of guided words\n",
              Percent(total.knownLetters, total.letters), Percent(total.knownWords, total.words));
}

}  // namespace

int main(int argc, char** argv) {
  return letterloft::dictionary::RunTool("guided_letter_share", kUsage, [&] {
    Measure(letterloft::dictionary::ParseOptions({argv + 1, argv + argc}, {"--trees", "--common"},
                                                 {"--seed", "--walks"}));
  });
}
