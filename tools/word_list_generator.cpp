// word_list_generator: makes a language's two committed lists (the accepted words and the
// common ones, see tools/dictionary/word_lists.h) from a base dictionary and a usage list,
// checking the usage words with hunspell. Run by hand through tools/regenerate-word-lists.sh
// when a source changes; the build itself never needs it (nor libhunspell).
#include <hunspell.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "language/utf8.h"
#include "tools/dictionary/alphabet.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/guide_rules.h"
#include "tools/dictionary/options.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_importer.h"
#include "tools/dictionary/word_list_reader.h"
#include "tools/dictionary/word_lists.h"

namespace {

using namespace letterloft;
using namespace letterloft::dictionary;
namespace fs = std::filesystem;
using Options = std::map<std::string, std::string>;

constexpr std::string_view kUsage =
    "usage:\n"
    "  word_list_generator --alphabet FILE --base FILE --base-format hunspell|plain\n"
    "      --usage FILE [--aff FILE --dic FILE] [--blocked FILE] [--variants FILE]\n"
    "      [--frequency FILE --frequent FILE] [--folds FILE] [--capitalised yes]\n"
    "      [--stems seen|all] [--forms yes] --words FILE --common FILE\n"
    "      --folds: letters outside the alphabet and the letters they are written as (French\n"
    "      é e); --capitalised yes: a word with a capital first letter is a word (German nouns)\n"
    "      --common gets the words that stand in lower case in the usage list (one word a\n"
    "      line) and that the hunspell dictionary --aff/--dic accepts (without one: that\n"
    "      stand in --base), less the words --blocked blocks and the misspellings by\n"
    "      --variants (a word whose variant is more frequent, see guide_rules.h); --words\n"
    "      gets those, the checked words left out of --common and the words of --base (of a\n"
    "      hunspell --base, only the stems a source shows in use, alone or inflected, and\n"
    "      the 3-letter ones); --frequent gets the common words of the --frequency list\n"
    "      (most frequent first), in its order; --stems all keeps every stem of a hunspell\n"
    "      --base (a dictionary of lemmas, each a word), seen (the default) only those in\n"
    "      use; --forms yes adds to --words the inflected forms hunspell makes of every\n"
    "      stem kept (EV: EVE, EVDE, EVLER)\n";

// Names match exactly, case included; anything else is a usage error instead of falling back to a
// format.
SourceFormat FormatOf(const std::string& name) {
  if (name == "hunspell") return SourceFormat::Hunspell;
  if (name == "plain") return SourceFormat::Plain;
  throw UsageError{"--base-format is hunspell or plain, not " + name};
}

std::vector<std::u32string> Import(const fs::path& file, SourceFormat format,
                                   const Alphabet& alphabet, const SpellingRules& rules,
                                   const OnWord& onWord = {}) {
  std::vector<std::u32string> words =
      ImportWords(ReadFile(file), format, alphabet, file.string(), rules, onWord);
  if (words.empty()) throw DictionaryError(file.string(), "no usable words");
  return words;
}

// Hunspell takes missing files for an empty dictionary without a word; refuse them first.
std::unique_ptr<Hunspell> OpenHunspell(const fs::path& aff, const fs::path& dic) {
  for (const fs::path& file : {aff, dic}) {
    // The stream is a temporary opened just to test that the file can be read, and it closes again
    // at once.
    if (!std::ifstream(file)) throw DictionaryError(file.string(), "cannot open");
  }
  auto hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  // Generate hands spell() UTF-8 text, which a dictionary in another encoding would read as
  // different letters.
  if (hunspell->get_dict_encoding() != "UTF-8") {
    throw DictionaryError(
        aff.string(), "expected SET UTF-8, the dictionary says " + hunspell->get_dict_encoding());
  }
  return hunspell;
}

void Generate(const Options& options) {
  if (options.count("--aff") != options.count("--dic")) {
    throw UsageError{"--aff and --dic go together"};
  }
  if (options.count("--frequency") != options.count("--frequent")) {
    throw UsageError{"--frequency and --frequent go together"};
  }
  const fs::path alphabetFile = options.at("--alphabet");
  const Alphabet alphabet = Alphabet::Parse(ReadFile(alphabetFile), alphabetFile.string());
  SpellingRules rules;
  if (options.count("--folds")) {
    rules.folds =
        ParseLetterFolds(ReadFile(options.at("--folds")), alphabet, options.at("--folds"));
  }
  rules.capitalised = options.count("--capitalised") && options.at("--capitalised") == "yes";
  const SourceFormat baseFormat = FormatOf(options.at("--base-format"));
  // How the base spells each word (with its accents), for hunspell's inflected forms.
  std::unordered_map<std::u32string, std::vector<std::string>> baseSpellings;
  const auto base = Import(options.at("--base"), baseFormat, alphabet, rules,
                           [&](const std::u32string& word, std::string_view spelled) {
                             auto& list = baseSpellings[word];
                             if (std::find(list.begin(), list.end(), spelled) == list.end())
                               list.emplace_back(spelled);
                           });
  const std::string stemRule = options.count("--stems") ? options.at("--stems") : "seen";
  if (stemRule != "seen" && stemRule != "all")
    throw UsageError{"--stems is seen or all, not " + stemRule};
  const bool withForms = options.count("--forms") && options.at("--forms") == "yes";
  const std::string usageText = ReadFile(options.at("--usage"));
  // How the usage list spells each word (with its accents and capital), for the checker.
  std::unordered_map<std::u32string, std::vector<std::string>> spellings;
  const auto usage = Import(options.at("--usage"), SourceFormat::Plain, alphabet, rules,
                            [&](const std::u32string& word, std::string_view spelled) {
                              auto& list = spellings[word];
                              if (std::find(list.begin(), list.end(), spelled) == list.end())
                                list.emplace_back(spelled);
                            });
  std::unique_ptr<Hunspell> hunspell;
  if (options.count("--aff")) hunspell = OpenHunspell(options.at("--aff"), options.at("--dic"));
  const std::unordered_set<std::u32string> inBase(base.begin(), base.end());
  const WordCheck accepts = [&](const std::u32string& word) {
    if (!hunspell) return inBase.count(word) > 0;
    const auto it = spellings.find(word);
    if (it == spellings.end()) return hunspell->spell(LowerCaseUtf8(word, alphabet));
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& w) { return hunspell->spell(w); });
  };
  // The words of a text of any length, as the lists would hold them, with their spellings.
  const auto eachWord = [&](const std::string& text, const OnWord& onWord) {
    return ImportWords(text, SourceFormat::Plain, alphabet, "", rules, onWord, true);
  };
  BlockList blocked;
  if (options.count("--blocked")) {
    blocked =
        BlockList::Parse(ReadFile(options.at("--blocked")), alphabet, options.at("--blocked"));
  }
  LetterVariants variants;
  if (options.count("--variants")) {
    variants = LetterVariants::Parse(ReadFile(options.at("--variants")), alphabet,
                                     options.at("--variants"));
  }

  // Every lower-case usage word of any length: a word seen alone, and (through hunspell's
  // stems) the stems seen inflected.
  std::unordered_set<std::u32string> seen;
  std::string stemLines;  // hunspell's stems of every usage word, one a line
  (void)eachWord(usageText, [&](const std::u32string& word, std::string_view spelled) {
    seen.insert(word);
    if (!hunspell) return;
    for (const std::string& stem : hunspell->stem(std::string(spelled))) stemLines += stem + '\n';
  });
  for (const std::u32string& stem : eachWord(stemLines, {})) seen.insert(stem);

  // The frequency list: its rank is the first measure of use (a word it holds beats any it
  // lacks); a word it lacks counts the usage words that begin with it (a word in use is seen
  // in many forms).
  std::vector<std::u32string> frequencyWords;
  std::unordered_map<std::u32string, std::size_t> rank;
  if (options.count("--frequency")) {
    for (const std::u32string& word : eachWord(ReadFile(options.at("--frequency")), {})) {
      rank.emplace(word, rank.size());
      seen.insert(word);
      if (word.size() >= kShortestWord && word.size() <= kLongestWord)
        frequencyWords.push_back(word);
    }
  }
  std::vector<std::u32string> sortedSeen(seen.begin(), seen.end());
  std::sort(sortedSeen.begin(), sortedSeen.end());
  const Frequency frequency = [&](const std::u32string& word) -> double {
    if (auto it = rank.find(word); it != rank.end()) return 1e9 - static_cast<double>(it->second);
    std::size_t family = 0;
    for (auto it = std::lower_bound(sortedSeen.begin(), sortedSeen.end(), word);
         it != sortedSeen.end() && it->starts_with(word); ++it)
      ++family;
    return static_cast<double>(family);
  };

  // What the hunspell dictionary marks as an error form ("po:err"): French JUSQU, LORSQU,
  // QUELQU, the elided words cut off at their apostrophe, which only a tokenizer makes. No
  // list takes them.
  std::unordered_set<std::u32string> errorForms;
  if (hunspell) {
    std::string errorLines;
    const std::string dicText = ReadFile(options.at("--dic"));
    for (std::size_t at = 0; at < dicText.size();) {
      const std::size_t end = std::min(dicText.find('\n', at), dicText.size());
      const std::string_view line(dicText.data() + at, end - at);
      if (line.find(" po:err") != std::string_view::npos)
        errorLines += std::string(line.substr(0, line.find_first_of("/\t "))) + '\n';
      at = end + 1;
    }
    for (const std::u32string& word : eachWord(errorLines, {})) errorForms.insert(word);
  }
  const auto isErrorForm = [&](const std::u32string& w) { return errorForms.count(w) > 0; };

  // Common: the checked usage words, less the blocked ones and the misspellings.
  std::vector<std::u32string> checked;
  std::copy_if(usage.begin(), usage.end(), std::back_inserter(checked), accepts);
  const std::size_t errorCount = RemoveWords(checked, isErrorForm);
  std::vector<std::u32string> common = checked;
  const std::size_t blockedCount =
      RemoveWords(common, [&](const std::u32string& w) { return blocked.blocks(w); });
  const WordCheck ownRight = [&](const std::u32string& word) {
    return (baseFormat == SourceFormat::Hunspell && inBase.count(word)) || rank.count(word);
  };
  const std::vector<std::u32string> misspelt =
      Misspellings(common, frequencyWords, variants, frequency, ownRight, kMisspellingMargin);
  const std::unordered_set<std::u32string> misspeltSet(misspelt.begin(), misspelt.end());
  RemoveWords(common, [&](const std::u32string& w) { return misspeltSet.count(w) > 0; });

  // Accepted: the base words (of a stem dictionary, the stems seen in use), the common ones,
  // and the checked usage words the guide leaves out (blocked words and misspellings): the
  // checker takes them and a player who spells one is not told it is wrong; they are only
  // never guided.
  std::vector<std::u32string> stems = base;
  RemoveWords(stems, isErrorForm);
  std::size_t unseenCount = 0;
  if (baseFormat == SourceFormat::Hunspell && stemRule == "seen") {
    // A stem of the shortest length is a known short word and stays: the dictionary holds
    // few of them, and the first levels ask for them.
    unseenCount = RemoveWords(
        stems, [&](const std::u32string& w) { return w.size() > kShortestWord && !seen.count(w); });
  }
  // The inflected forms of the stems kept: a stem in use is used in its forms too (KİP: KİPTE,
  // KİPİNİ; French BOGUE: BOGUES), of which a usage list holds only some.
  std::size_t formCount = 0;
  if (withForms) {
    if (!hunspell) throw UsageError{"--forms needs --aff and --dic"};
    std::string formLines;
    for (const std::u32string& stem : stems) {
      const auto it = baseSpellings.find(stem);
      if (it == baseSpellings.end()) continue;
      for (const std::string& spelled : it->second)
        for (const std::string& form : hunspell->suffix_suggest(spelled)) formLines += form + '\n';
    }
    std::unordered_set<std::u32string> kept(stems.begin(), stems.end());
    kept.insert(checked.begin(), checked.end());
    for (const std::u32string& form : eachWord(formLines, {})) {
      if (form.size() < kShortestWord || form.size() > kLongestWord || isErrorForm(form) ||
          !kept.insert(form).second)
        continue;
      stems.push_back(form);
      ++formCount;
    }
  }
  for (const std::u32string& word : checked) {
    if (blocked.blocks(word) || misspeltSet.count(word)) stems.push_back(word);
  }
  const WordLists lists = MakeWordLists(
      stems, common, [](const std::u32string&) { return true; }, alphabet);
  if (lists.common.empty())
    throw DictionaryError(options.at("--usage"), "no word passed the check");
  WriteFile(options.at("--words"), FormatWordList(lists.accepted));
  WriteFile(options.at("--common"), FormatWordList(lists.common));
  if (options.count("--frequent")) {
    const std::unordered_set<std::u32string> inCommon(lists.common.begin(), lists.common.end());
    std::vector<std::u32string> frequent;
    for (const std::u32string& w : frequencyWords)
      if (inCommon.count(w)) frequent.push_back(w);
    WriteFile(options.at("--frequent"), FormatWordList(frequent));
    std::printf("%zu of the frequency list's %zu words of 3 to 7 letters are common; ",
                frequent.size(), frequencyWords.size());
  }
  std::printf(
      "%zu accepted words, %zu of them common (%zu base words, %zu usage words checked, "
      "%zu passed); dropped: %zu blocked from the common list, %zu misspellings, %zu "
      "stems never seen in use, %zu error forms of the dictionary; added: %zu inflected forms "
      "of the stems\n",
      lists.accepted.size(), lists.common.size(), base.size(), usage.size(), checked.size(),
      blockedCount, misspelt.size(), unseenCount, errorCount, formCount);
  if (const char* report = std::getenv("WORD_LIST_REPORT")) {
    std::string out;
    for (const auto& w : checked)
      if (blocked.blocks(w)) out += "blocked " + EncodeUtf8(w) + "\n";
    for (const auto& w : misspelt) out += "misspelt " + EncodeUtf8(w) + "\n";
    for (const auto& w : base)
      if (baseFormat == SourceFormat::Hunspell && stemRule == "seen" && !seen.count(w))
        out += "unseen " + EncodeUtf8(w) + "\n";
    WriteFile(report, out);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return RunTool("word_list_generator", kUsage, [&] {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
      std::fputs(kUsage.data(), stdout);
      return;
    }
    Generate(
        ParseOptions({argv + 1, argv + argc},
                     {"--alphabet", "--base", "--base-format", "--usage", "--words", "--common"},
                     {"--aff", "--dic", "--blocked", "--variants", "--frequency", "--frequent",
                      "--folds", "--capitalised", "--stems", "--forms"}));
  });
}
