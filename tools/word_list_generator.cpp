// word_list_generator: makes a language's two committed lists (the accepted words and the
// common ones, see tools/dictionary/word_lists.h) from a base dictionary and a usage list,
// checking the usage words with hunspell. Run by hand through tools/regenerate-word-lists.sh
// when a source changes; the build itself never needs it (nor libhunspell).
#include <hunspell.hxx>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tools/dictionary/alphabet.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/options.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_importer.h"
#include "tools/dictionary/word_lists.h"

namespace {

using namespace letterloft::dictionary;
namespace fs = std::filesystem;
using Options = std::map<std::string, std::string>;

constexpr std::string_view kUsage =
    "usage:\n"
    "  word_list_generator --alphabet FILE --base FILE --base-format hunspell|plain\n"
    "      --usage FILE [--aff FILE --dic FILE] --words FILE --common FILE\n"
    "      --common gets the words that stand in lower case in the usage list (one word a\n"
    "      line) and that the hunspell dictionary --aff/--dic accepts (without one: that\n"
    "      stand in --base); --words gets those and the words of --base\n";

// Names match exactly, case included; anything else is a usage error instead of falling back to a
// format.
SourceFormat FormatOf(const std::string& name) {
  if (name == "hunspell") return SourceFormat::Hunspell;
  if (name == "plain") return SourceFormat::Plain;
  throw UsageError{"--base-format is hunspell or plain, not " + name};
}

std::vector<std::u32string> Import(const fs::path& file, SourceFormat format,
                                   const Alphabet& alphabet) {
  std::vector<std::u32string> words = ImportWords(ReadFile(file), format, alphabet, file.string());
  // An input that yields no words ends the run here, before Generate has written either list.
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
  // A map's count is 0 or 1, so the two differ exactly when one option is given alone.
  if (options.count("--aff") != options.count("--dic")) {
    throw UsageError{"--aff and --dic go together"};
  }
  const fs::path alphabetFile = options.at("--alphabet");
  // The alphabet comes first because both imports and the lower-casing for hunspell depend on it.
  const Alphabet alphabet = Alphabet::Parse(ReadFile(alphabetFile), alphabetFile.string());
  const auto base = Import(options.at("--base"), FormatOf(options.at("--base-format")), alphabet);
  // The usage list is read as plain text whatever --base-format says; that option governs the base
  // alone.
  const auto usage = Import(options.at("--usage"), SourceFormat::Plain, alphabet);
  // Stays null without --aff, and accepts tells the two kinds of check apart by that.
  std::unique_ptr<Hunspell> hunspell;
  if (options.count("--aff")) hunspell = OpenHunspell(options.at("--aff"), options.at("--dic"));
  const std::unordered_set<std::u32string> inBase(base.begin(), base.end());
  // Holds references to hunspell, inBase and alphabet, so it may be called only while these locals
  // live, as it is within MakeWordLists. Hunspell gets the word lower-cased in UTF-8; the base
  // lookup compares it in the form both imports produce.
  const WordCheck accepts = [&](const std::u32string& word) {
    return hunspell ? hunspell->spell(LowerCaseUtf8(word, alphabet)) : inBase.count(word) > 0;
  };
  const WordLists lists = MakeWordLists(base, usage, accepts, alphabet);
  // Tested before the first WriteFile, so a run in which no usage word passes leaves both existing
  // lists as they were.
  if (lists.common.empty())
    throw DictionaryError(options.at("--usage"), "no word passed the check");
  WriteFile(options.at("--words"), FormatWordList(lists.accepted));
  WriteFile(options.at("--common"), FormatWordList(lists.common));
  std::printf("%zu accepted words, %zu of them common (%zu base words, %zu usage words checked)\n",
              lists.accepted.size(), lists.common.size(), base.size(), usage.size());
}

}  // namespace

int main(int argc, char** argv) {
  return RunTool("word_list_generator", kUsage, [&] {
    // Help is looked for before ParseOptions, since a bare --help brings none of the six options
    // that Generate reads unconditionally. The argc test covers a call without arguments.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
      // data() may be used as a C string here because kUsage views a whole string literal, which
      // ends in a null.
      std::fputs(kUsage.data(), stdout);
      return;
    }
    Generate(
        ParseOptions({argv + 1, argv + argc},
                     {"--alphabet", "--base", "--base-format", "--usage", "--words", "--common"},
                     {"--aff", "--dic"}));
  });
}
