// The language model as the spawner and the word bar call it: the next balloon letter at
// a node partway into a word, and the word check of a full bar.
#include <benchmark/benchmark.h>

#include "engine/loop/engine.h"
#include "session/game_manager.h"
#include "language/language_controller.h"

namespace {

using letterloft::LanguageController;

struct Loaded {
  engine::Engine engine;
  Loaded() {
    engine::Template t = []() -> engine::GameObject& {
      auto& go = engine::createGameObject("LanguageController");
      go.addComponent<LanguageController>().AllLanguages =
          LanguageController::DefaultLanguages(std::string(LETTERLOFT_GENERATED_ASSET_DIR) + "/languages");
      return go;
    };
    engine::instantiate(t);
    letterloft::GameManager::Game->wordLength = 5;
    LanguageController::VowelCount = 4;
    LanguageController::ConsonantCount = 6;
  }
};

void BM_NextLetter(benchmark::State& state) {
  Loaded loaded;
  LanguageController::ResetNodes();
  LanguageController::NextNode(U'K');
  LanguageController::NextNode(U'A');
  for (auto _ : state) benchmark::DoNotOptimize(LanguageController::NextLetter());
}
BENCHMARK(BM_NextLetter);

void BM_IsWord(benchmark::State& state) {
  Loaded loaded;
  const std::u32string words[] = {U"KALEM", U"KALEN", U"AŞK", U"ZZZZZZZ"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(LanguageController::isWord(words[i++ & 3]));
}
BENCHMARK(BM_IsWord);

}  // namespace

BENCHMARK_MAIN();
