// What checking a language's files together costs at load, on the real "tr-tr" and "en-us"
// data the build generates (every tree node looked up among the weights, every weight in
// the alphabet), beside the load it follows.
#include <benchmark/benchmark.h>

#include <string>

#include "language/language_check.h"
#include "language/language_controller.h"

namespace letterloft {
namespace {

struct Loaded {
  explicit Loaded(const std::string& code)
      : dir(std::string(LETTERLOFT_GENERATED_ASSET_DIR) + "/languages/" + code),
        texts(ReadLanguageTexts(dir)),
        pack(LoadLanguagePack(texts)),
        alphabet(ParseAlphabetLetters(ReadTextFile(dir + "/alphabet.txt"), "alphabet.txt")) {}
  std::string dir;
  LanguageTexts texts;
  LanguagePack pack;
  std::u32string alphabet;
};

void BM_CheckLanguagePack(benchmark::State& state, const char* code) {
  static const Loaded turkish("tr-tr"), english("en-us");
  const Loaded& l = std::string(code) == "tr-tr" ? turkish : english;
  for (auto _ : state) CheckLanguagePack(l.pack, l.alphabet, l.texts, LanguageController::Vowels);
  std::size_t nodes = 0;
  for (const LetterTree& t : l.pack.trees) nodes += t.nodeCount();
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK_CAPTURE(BM_CheckLanguagePack, tr, "tr-tr")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckLanguagePack, en, "en-us")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace letterloft

BENCHMARK_MAIN();
