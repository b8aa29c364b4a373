// dictionary_builder: turns a language's committed lists into its letter trees and letter
// weights (from the common words) and its checked word list (every accepted word), as the
// build does for every language. See tools/README.md.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictionary/alphabet.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/guide_rules.h"
#include "tools/dictionary/letter_tree_writer.h"
#include "tools/dictionary/letter_weights_writer.h"
#include "tools/dictionary/options.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_list_reader.h"
#include "tools/dictionary/word_lists.h"

namespace {

using namespace letterloft::dictionary;
namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage:\n"
    "  dictionary_builder build --alphabet FILE --words FILE --common FILE [--blocked FILE]\n"
    "      --out DIR\n"
    "      checks both lists (every common word must be in --words) and writes\n"
    "      DIR/words.txt (a copy of --words), and DIR/tree3.json ... DIR/tree7.json and\n"
    "      DIR/weights.txt of the common words that --blocked (a block list, see\n"
    "      tools/dictionary/guide_rules.h) does not block\n";

// The words of a checked list file.
std::vector<std::u32string> ReadList(const fs::path& file, const Alphabet& alphabet,
                                     std::string* text = nullptr) {
  // Parsed before the text is handed over, so a caller gets the text of a list that passed the
  // checks. The words own their letters, and moving the text away leaves them intact.
  std::string read = ReadFile(file);
  std::vector<std::u32string> words = ReadWordList(read, alphabet, file.string());
  if (text) *text = std::move(read);
  return words;
}

// Reads and checks all input before the first write, so a malformed list or block entry leaves the
// output directory as it was. The lookups with at() rely on ParseOptions having refused a command
// line that lacks a required name.
void Build(const std::map<std::string, std::string>& options) {
  const fs::path alphabetFile = options.at("--alphabet");
  const fs::path wordsFile = options.at("--words");
  const fs::path commonFile = options.at("--common");
  const fs::path out = options.at("--out");
  const Alphabet alphabet = Alphabet::Parse(ReadFile(alphabetFile), alphabetFile.string());
  std::string text;
  const std::vector<std::u32string> accepted = ReadList(wordsFile, alphabet, &text);
  std::vector<std::u32string> common = ReadList(commonFile, alphabet);
  CheckCommonAreAccepted(common, accepted, commonFile.string(), wordsFile.string());
  // The guide never leads to a blocked word, even when a list edited by hand holds one.
  if (options.count("--blocked")) {
    const fs::path blockedFile = options.at("--blocked");
    const BlockList blocked =
        BlockList::Parse(ReadFile(blockedFile), alphabet, blockedFile.string());
    // Only the common list shrinks; a blocked word stays in the accepted text written at the end.
    RemoveWords(common, [&](const std::u32string& w) { return blocked.blocks(w); });
  }
  // Both bounds are included, which gives five files, tree3 to tree7. Each call gets the whole
  // common list and picks out its own length.
  for (std::size_t length = kShortestWord; length <= kLongestWord; ++length) {
    WriteFile(out / ("tree" + std::to_string(length) + ".json"),
              WriteLetterTree(common, length, alphabet));
  }
  WriteFile(out / "weights.txt", WriteLetterWeights(common, alphabet));
  // Writes the text as it was read instead of formatting the words again, so the copy matches even
  // in whether a line feed ends it.
  WriteFile(out / "words.txt", text);
}

}  // namespace

int main(int argc, char** argv) {
  // Everything runs inside the body, so that RunTool can turn exceptions into the exit status and
  // print the usage after a UsageError.
  return RunTool("dictionary_builder", kUsage, [&] {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "build") {
      // A matched command means argc is at least 2, so the range is valid; with nothing after
      // "build" it is empty, and ParseOptions reports the missing names.
      Build(ParseOptions({argv + 2, argv + argc}, {"--alphabet", "--words", "--common", "--out"},
                         {"--blocked"}));
    } else if (command == "--help" || command == "-h") {
      // fputs needs a terminating NUL, which a string_view does not promise in general; this one
      // views a whole literal.
      std::fputs(kUsage.data(), stdout);
    } else {
      throw UsageError{command.empty() ? "no command" : "unknown command " + command};
    }
  });
}
