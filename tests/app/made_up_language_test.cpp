// A language is a folder: a made-up one, laid beside the game's own in a copy of an
// installed game, is played by the unchanged program with --language, its letters only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app_fixture.h"
#include "game/asset_dirs.h"
#include "language/utf8.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Every word of consonant-vowel turns of the given length, e.g. BAK, BALO.
void Words(const std::string& consonants, const std::string& vowels, std::size_t length,
           std::string word, std::vector<std::string>& out) {
  if (word.size() == length) {
    out.push_back(word);
    return;
  }
  for (char c : (word.size() % 2 == 0 ? consonants : vowels))
    Words(consonants, vowels, length, word + c, out);
}

TEST(MadeUpLanguageTest, AFolderOfDataIsALanguageThePlayerCanPlay) {
  const fs::path root = app_test::freshDir("made-up");
  const fs::path share = root / "share" / "letterloft";
  const fs::path bin = root / "bin";
  fs::create_directories(bin);
  fs::create_directories(share.parent_path());
  fs::copy(letterloft::AssetDirs::generated(), share, fs::copy_options::recursive);
  fs::copy_file(LETTERLOFT_EXE, bin / "letterloft");
  fs::permissions(bin / "letterloft", fs::perms::owner_all, fs::perm_options::add);

  // The made-up language's sources: eight letters, vowels A E O, words of turns.
  const fs::path source = root / "source" / "xx-yy";
  fs::create_directories(source);
  std::ofstream(source / "alphabet.txt") << "A a\nB b\nE e\nK k\nL l\nM m\nO o\nS s\n";
  std::string list;
  for (std::size_t length = 3; length <= 7; ++length) {
    std::vector<std::string> words;
    Words("BKLMS", "AEO", length, "", words);
    for (std::size_t i = 0; i < words.size(); i += (length < 5 ? 1 : 7)) list += words[i] + "\n";
  }
  std::ofstream(source / "words.txt") << list;
  std::ofstream(source / "common.txt") << list;
  std::ofstream(source / "language.txt") << "name = Xyish\nvowels = AEO\ntutorial-word = BAK\n";
  std::ofstream(source / "texts.txt") << "play = Xplay\n";  // the rest falls back to English
  // The build's own step for a language, run by hand: the trees and weights.
  const fs::path out = share / "languages" / "xx-yy";
  const std::string build =
      quoted(fs::path(LETTERLOFT_BINARY_DIR) / "tools" / "dictionary_builder") +
      " build --alphabet " + quoted(source / "alphabet.txt") + " --words " +
      quoted(source / "words.txt") + " --common " + quoted(source / "common.txt") + " --out " +
      quoted(out);
  ASSERT_EQ(std::system(build.c_str()), 0) << build;
  for (const char* f : {"alphabet.txt", "language.txt", "texts.txt"})
    fs::copy_file(source / f, out / f);

  const fs::path trace = root / "trace.jsonl";
  const std::string run =
      quoted(bin / "letterloft") + " --headless --language xx-yy --seed 4 --autoplay=expert" +
      " --duration 90 --pref one_shottutorial_1=1 --data-dir " + quoted(root / "data") +
      " --trace " + quoted(trace) + " > " + quoted(root / "out.txt") + " 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << app_test::readFile(root / "out.txt");
  const std::string lines = app_test::readFile(trace);
  // Words of the made-up language are found, and only its letters rise.
  EXPECT_NE(lines.find("\"name\":\"WordController.onWordFound\""), std::string::npos);
  std::istringstream in(lines);
  std::set<std::string> letters;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"kind\":\"spawn\"") == std::string::npos) continue;
    const auto at = line.find("\"letter\":\"");
    if (at != std::string::npos)
      letters.insert(line.substr(at + 10, line.find('"', at + 10) - at - 10));
  }
  ASSERT_FALSE(letters.empty());
  for (const std::string& l : letters) {
    if (!l.empty() && (l[0] < '0' || l[0] > '9')) {
      EXPECT_NE(std::string("ABEKLMOS").find(l), std::string::npos) << l;
    }
  }
}

}  // namespace
