// Language model data on the real "tr-tr" texts that the build generates: loading (word list,
// five trees on five threads, word index), the JSON libraries the tree loader was chosen
// from, the guided walk, the word check, and the memory held while loading and after.
// Run on two cores, as on a phone: taskset -c 0,1 build/bench/language_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <simdjson.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "language/language_pack.h"
#include "language/letter_tree_builder.h"
#include "language/utf8.h"

// Counting allocator: every operator new in the process is counted (by usable size, so that
// delete subtracts exactly what new added), with the peak since the last reset.
namespace {
std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};

void* Counted(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  const auto live = gLive.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p))) +
                    static_cast<std::int64_t>(malloc_usable_size(p));
  for (auto peak = gPeak.load(); live > peak && !gPeak.compare_exchange_weak(peak, live);) {
  }
  return p;
}
void Uncounted(void* p) {
  if (!p) return;
  gLive.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }

namespace letterloft {
namespace {

using Clock = std::chrono::steady_clock;

const LanguageTexts& Turkish() {
  static const LanguageTexts texts =
      ReadLanguageTexts(LETTERLOFT_GENERATED_ASSET_DIR "/languages/tr-tr");
  return texts;
}

const LanguagePack& TurkishPack() {
  static const LanguagePack pack = LoadLanguagePack(Turkish());
  return pack;
}

// Times one run of work (what it returns is freed outside the measured time).
template <typename Work>
void TimeEach(benchmark::State& state, Work work) {
  for (auto _ : state) {
    const auto start = Clock::now();
    auto result = work();
    const auto end = Clock::now();
    benchmark::DoNotOptimize(result);
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// Runs parse(i) for the five texts on five threads, joined in order 3..7.
template <typename Result, typename Parse>
std::array<Result, kTreeCount> OnFiveThreads(Parse parse) {
  std::array<Result, kTreeCount> results;
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < kTreeCount; ++i) {
    threads.emplace_back([&, i] { results[i] = parse(i); });
  }
  for (std::thread& t : threads) t.join();
  return results;
}

// --- Loading ---------------------------------------------------------------------------

void BM_LoadTurkish(benchmark::State& state) {
  const LanguageTexts& texts = Turkish();
  TimeEach(state, [&] { return LoadLanguagePack(texts); });
}
BENCHMARK(BM_LoadTurkish)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadTurkishWithFileReads(benchmark::State& state) {
  TimeEach(state, [] {
    return LoadLanguagePack(ReadLanguageTexts(LETTERLOFT_GENERATED_ASSET_DIR "/languages/tr-tr"));
  });
}
BENCHMARK(BM_LoadTurkishWithFileReads)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fallback language, loaded when a language code is unknown.
void BM_LoadEnglish(benchmark::State& state) {
  static const LanguageTexts texts =
      ReadLanguageTexts(LETTERLOFT_GENERATED_ASSET_DIR "/languages/en-us");
  TimeEach(state, [&] { return LoadLanguagePack(texts); });
}
BENCHMARK(BM_LoadEnglish)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every other shipped language, its files read once: a language is only a folder.
void BM_LoadLanguage(benchmark::State& state, const char* code) {
  const LanguageTexts texts =
      ReadLanguageTexts(std::string(LETTERLOFT_GENERATED_ASSET_DIR "/languages/") + code);
  TimeEach(state, [&] { return LoadLanguagePack(texts); });
}
BENCHMARK_CAPTURE(BM_LoadLanguage, de, "de-de")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, fr, "fr-fr")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLanguage, es, "es-es")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WordListAndIndex(benchmark::State& state) {
  const LanguageTexts& texts = Turkish();
  TimeEach(state, [&] { return WordList::Parse(texts.dict, "words.txt"); });
}
BENCHMARK(BM_WordListAndIndex)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- The five trees with each candidate library, five threads -------------------------

std::array<std::string_view, kTreeCount> TreeTexts() {
  std::array<std::string_view, kTreeCount> views;
  for (std::size_t i = 0; i < kTreeCount; ++i) views[i] = Turkish().dictionaryArray[i];
  return views;
}

void BM_TreesRapidJsonSax(benchmark::State& state) {
  const auto views = TreeTexts();
  const std::array<std::string, kTreeCount> names{"3", "4", "5", "6", "7"};
  TimeEach(state, [&] { return ParseLetterTrees(views, names); });
}
BENCHMARK(BM_TreesRapidJsonSax)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same compact tree, built from simdjson's on-demand walk.
void SimdjsonNode(simdjson::ondemand::object node, LetterTreeBuilder& builder) {
  const auto check = [&](bool ok) {
    if (!ok) throw std::runtime_error(builder.error());
  };
  for (auto field : node) {
    const std::string_view key = field.unescaped_key();
    if (key == "n") {
      check(builder.beginChildren());
      for (auto child : field.value().get_object()) {
        const std::string_view name = child.unescaped_key();
        const Utf8Char letter = DecodeUtf8Char(name, 0);
        if (name.empty() || letter.length != name.size()) throw std::runtime_error("not a letter");
        check(builder.beginChild(letter.code));
        SimdjsonNode(child.value().get_object(), builder);
        check(builder.endChild());
      }
    } else if (key == "c") {
      check(builder.beginCount());
      check(builder.setCount(field.value().get_int64()));
    } else {
      throw std::runtime_error("unknown member");
    }
  }
}

LetterTree ParseWithSimdjson(const simdjson::padded_string& text) {
  simdjson::ondemand::parser parser;
  simdjson::ondemand::document doc = parser.iterate(text);
  LetterTreeBuilder builder;
  SimdjsonNode(doc.get_object(), builder);
  return builder.finish();
}

// The texts as simdjson needs them, padded; a loader would read them so from the start.
const std::array<simdjson::padded_string, kTreeCount>& PaddedTexts() {
  static const auto padded = [] {
    std::array<simdjson::padded_string, kTreeCount> texts;
    for (std::size_t i = 0; i < kTreeCount; ++i) {
      texts[i] = simdjson::padded_string(Turkish().dictionaryArray[i]);
    }
    return texts;
  }();
  return padded;
}

void BM_TreesSimdjsonOndemand(benchmark::State& state) {
  const auto& padded = PaddedTexts();
  TimeEach(state, [&] {
    return OnFiveThreads<LetterTree>([&](std::size_t i) { return ParseWithSimdjson(padded[i]); });
  });
}
BENCHMARK(BM_TreesSimdjsonOndemand)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TreesNlohmannOrderedDom(benchmark::State& state) {
  const auto views = TreeTexts();
  TimeEach(state, [&] {
    return OnFiveThreads<nlohmann::ordered_json>(
        [&](std::size_t i) { return nlohmann::ordered_json::parse(views[i]); });
  });
}
BENCHMARK(BM_TreesNlohmannOrderedDom)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- The largest tree on one thread: the libraries' own speed --------------------------

constexpr std::size_t kTree7 = 4;

void BM_Tree7RapidJsonSax(benchmark::State& state) {
  const std::string_view text = Turkish().dictionaryArray[kTree7];
  TimeEach(state, [&] { return LetterTree::Parse(text, "tree7.json"); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Tree7RapidJsonSax)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Tree7SimdjsonOndemand(benchmark::State& state) {
  const simdjson::padded_string& text = PaddedTexts()[kTree7];
  TimeEach(state, [&] { return ParseWithSimdjson(text); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Tree7SimdjsonOndemand)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Tree7NlohmannOrderedDom(benchmark::State& state) {
  const std::string_view text = Turkish().dictionaryArray[kTree7];
  TimeEach(state, [&] { return nlohmann::ordered_json::parse(text); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Tree7NlohmannOrderedDom)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- Per-letter work on the real trees ---------------------------------------------------

// The nodes with children of every tree, in a shuffled order, so walks miss the cache as
// they would in a game.
std::vector<std::pair<const LetterTree*, LetterTree::NodeId>> InnerNodes() {
  std::vector<std::pair<const LetterTree*, LetterTree::NodeId>> nodes;
  for (const LetterTree& tree : TurkishPack().trees) {
    for (LetterTree::NodeId id = 0; id < tree.nodeCount(); ++id) {
      if (tree.node(id).childCount > 0 && tree.node(id).c > 0) nodes.emplace_back(&tree, id);
    }
  }
  std::shuffle(nodes.begin(), nodes.end(), std::mt19937(7));
  return nodes;
}

// The guided branch of NextLetter: draw a in [0, c), then walk the children.
void BM_GuidedWalk(benchmark::State& state) {
  const auto nodes = InnerNodes();
  std::mt19937 random(11);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [tree, id] = nodes[i++ % nodes.size()];
    const int a = std::uniform_int_distribution<int>(0, tree->node(id).c - 1)(random);
    benchmark::DoNotOptimize(tree->guidedLetter(id, a));
  }
}
BENCHMARK(BM_GuidedWalk);

// The widest node: the root of the 7-letter tree, with every draw near its end.
void BM_GuidedWalkAtTheRoot(benchmark::State& state) {
  const LetterTree& tree = TurkishPack().tree(7);
  const int c = tree.node(tree.root()).c;
  for (auto _ : state) benchmark::DoNotOptimize(tree.guidedLetter(tree.root(), c - 1));
}
BENCHMARK(BM_GuidedWalkAtTheRoot);

// NextNode: follow a picked letter to its child (or find there is none).
void BM_NextNode(benchmark::State& state) {
  const auto nodes = InnerNodes();
  const std::u32string letters = U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [tree, id] = nodes[i % nodes.size()];
    benchmark::DoNotOptimize(tree->child(id, letters[i % letters.size()]));
    ++i;
  }
}
BENCHMARK(BM_NextNode);

// The word check: words of the list and near misses, in a shuffled order.
void BM_WordCheck(benchmark::State& state) {
  const WordList& words = TurkishPack().words;
  std::vector<std::u32string> queries;
  for (std::size_t i = 0; i < words.size(); i += 3) {
    queries.emplace_back(words[i]);
    if (!queries.back().empty()) queries.push_back(std::u32string(words[i]).replace(0, 1, U"Ğ"));
  }
  std::shuffle(queries.begin(), queries.end(), std::mt19937(5));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(words.contains(queries[i++ % queries.size()]));
}
BENCHMARK(BM_WordCheck);

// --- Memory -----------------------------------------------------------------------------

// Heap held after a load against the most held at any moment during it, the texts
// themselves (already in memory) not counted; and bytes per tree node.
template <typename Load>
void MeasureLoad(benchmark::State& state, Load load) {
  // mallinfo2 as a cross-check of the final size: it sees malloc too.
  const auto mallocInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
  (void)Turkish();
  for (auto _ : state) {
    const std::size_t mallocBefore = mallocInUse();
    const std::int64_t before = gLive.load();
    gPeak.store(before);
    const LanguagePack pack = load();
    const double final = static_cast<double>(gLive.load() - before);
    state.counters["final_malloc_MB"] = static_cast<double>(mallocInUse() - mallocBefore) / 1e6;
    const double peak = static_cast<double>(gPeak.load() - before);
    state.counters["final_MB"] = final / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_over_final"] = peak / final;
    std::size_t nodes = 0;
    std::size_t treeBytes = 0;
    for (std::size_t i = 0; i < kTreeCount; ++i) {
      nodes += pack.trees[i].nodeCount();
      treeBytes += pack.trees[i].byteSize();
      state.counters["nodes" + std::to_string(i + 3)] =
          static_cast<double>(pack.trees[i].nodeCount());
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["bytes_per_node"] = static_cast<double>(treeBytes) / static_cast<double>(nodes);
    state.counters["trees_MB"] = static_cast<double>(treeBytes) / 1e6;
    state.counters["words_MB"] = static_cast<double>(pack.words.byteSize()) / 1e6;
    state.counters["words"] = static_cast<double>(pack.words.size());
  }
}

void BM_LoadMemoryRapidJsonSax(benchmark::State& state) {
  MeasureLoad(state, [] { return LoadLanguagePack(Turkish()); });
}
BENCHMARK(BM_LoadMemoryRapidJsonSax)->Iterations(1);

// The same load with simdjson for the trees (texts padded beforehand, not counted).
void BM_LoadMemorySimdjsonOndemand(benchmark::State& state) {
  const auto& padded = PaddedTexts();
  MeasureLoad(state, [&] {
    LanguagePack pack;
    pack.words = WordList::Parse(Turkish().dict, "words.txt");
    pack.trees =
        OnFiveThreads<LetterTree>([&](std::size_t i) { return ParseWithSimdjson(padded[i]); });
    pack.weights = LetterWeights::Parse(Turkish().weights, "weights.txt");
    return pack;
  });
}
BENCHMARK(BM_LoadMemorySimdjsonOndemand)->Iterations(1);

}  // namespace
}  // namespace letterloft

BENCHMARK_MAIN();
