// dictionary_builder: turns a language's word list into its letter trees and letter
// weights, and regenerates word lists from the Debian dictionaries. See tools/README.md.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictionary/alphabet.h"
#include "tools/dictionary/dictionary_error.h"
#include "tools/dictionary/letter_tree_writer.h"
#include "tools/dictionary/letter_weights_writer.h"
#include "tools/dictionary/text_files.h"
#include "tools/dictionary/word_importer.h"
#include "tools/dictionary/word_list_reader.h"

namespace {

using namespace letterloft::dictionary;
namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "usage:\n"
    "  dictionary_builder build --alphabet FILE --words FILE --out DIR\n"
    "      checks the word list and writes DIR/words.txt (a copy), DIR/tree3.json ...\n"
    "      DIR/tree7.json and DIR/weights.txt\n"
    "  dictionary_builder import --alphabet FILE --format hunspell|plain --source FILE --out FILE\n"
    "      writes the usable words of a source dictionary as a word list\n";

struct UsageError {
  std::string problem;
};

// "--name value" pairs after the command; every one of names must be given, once.
std::map<std::string, std::string> Options(int argc, char** argv,
                                           const std::vector<std::string>& names) {
  std::map<std::string, std::string> options;
  for (int i = 2; i < argc; i += 2) {
    const std::string name = argv[i];
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      throw UsageError{"unknown option " + name};
    }
    if (i + 1 >= argc) throw UsageError{name + " needs a value"};
    if (!options.emplace(name, argv[i + 1]).second) throw UsageError{name + " given twice"};
  }
  for (const std::string& name : names) {
    if (!options.count(name)) throw UsageError{"missing " + name};
  }
  return options;
}

void Build(const std::map<std::string, std::string>& options) {
  const fs::path alphabetFile = options.at("--alphabet");
  const fs::path wordsFile = options.at("--words");
  const fs::path out = options.at("--out");
  const Alphabet alphabet = Alphabet::Parse(ReadFile(alphabetFile), alphabetFile.string());
  const std::string text = ReadFile(wordsFile);
  const std::vector<std::u32string> words = ReadWordList(text, alphabet, wordsFile.string());
  for (std::size_t length = kShortestWord; length <= kLongestWord; ++length) {
    WriteFile(out / ("tree" + std::to_string(length) + ".json"),
              WriteLetterTree(words, length, alphabet));
  }
  WriteFile(out / "weights.txt", WriteLetterWeights(words, alphabet));
  WriteFile(out / "words.txt", text);
}

void Import(const std::map<std::string, std::string>& options) {
  const std::string& format = options.at("--format");
  if (format != "hunspell" && format != "plain") {
    throw UsageError{"--format is hunspell or plain, not " + format};
  }
  const fs::path alphabetFile = options.at("--alphabet");
  const fs::path sourceFile = options.at("--source");
  const Alphabet alphabet = Alphabet::Parse(ReadFile(alphabetFile), alphabetFile.string());
  const std::vector<std::u32string> words = ImportWords(
      ReadFile(sourceFile), format == "hunspell" ? SourceFormat::Hunspell : SourceFormat::Plain,
      alphabet, sourceFile.string());
  if (words.empty()) throw DictionaryError(sourceFile.string(), "no usable words");
  WriteFile(options.at("--out"), FormatWordList(words));
  std::printf("%zu words\n", words.size());
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "build") {
      Build(Options(argc, argv, {"--alphabet", "--words", "--out"}));
    } else if (command == "import") {
      Import(Options(argc, argv, {"--alphabet", "--format", "--source", "--out"}));
    } else if (command == "--help" || command == "-h") {
      std::fputs(kUsage.data(), stdout);
    } else {
      throw UsageError{command.empty() ? "no command" : "unknown command " + command};
    }
  } catch (const UsageError& e) {
    std::fprintf(stderr, "dictionary_builder: %s\n%s", e.problem.c_str(), kUsage.data());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dictionary_builder: %s\n", e.what());
    return 1;
  }
  return 0;
}
