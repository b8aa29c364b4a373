/*
 * Builds the in-memory pack of one language from texts already read. LoadLanguagePack parses the
 * word list, then the trees, then the weights, and an exception from one step keeps the later ones
 * from running. For the trees, each loader writes only to its own tree and error slot, so no lock
 * is needed, and the slots are read after all loaders have ended.
 */
#include "language/language_pack.h"

#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/threads.h"

namespace letterloft {

const LetterTree& LanguagePack::tree(int wordLength) const {
  if (wordLength < kShortestWord || wordLength > kLongestWord) {
    throw std::out_of_range("no letter tree for words of " + std::to_string(wordLength) +
                            " letters");
  }
  // Length 3 is at index 0, so length 5 gives trees[2].
  return trees[static_cast<std::size_t>(wordLength - kShortestWord)];
}

std::size_t LanguagePack::byteSize() const {
  std::size_t bytes = words.byteSize();
  for (const LetterTree& t : trees) bytes += t.byteSize();
  return bytes;
}

namespace {

// The start argument of one loader thread: its text, and the slots (those of its word
// length) where it hands back its tree or its error.
struct TreeLoadArgs {
  // The views and pointers are borrowed: what they refer to must outlive the thread.
  std::string_view text;
  std::string_view source;
  LetterTree* tree;
  std::exception_ptr* error;
};

void JsonReadDataThread(TreeLoadArgs args) {
  // An exception that leaves a thread's function ends the program, so it is stored for the calling
  // thread to rethrow.
  try {
    *args.tree = LetterTree::Parse(args.text, args.source);
  } catch (...) {
    *args.error = std::current_exception();
  }
}

}  // namespace

std::array<LetterTree, kTreeCount> ParseLetterTrees(
    const std::array<std::string_view, kTreeCount>& texts,
    const std::array<std::string, kTreeCount>& sources) {
  // Declared before the threads, so if starting one throws, the jthreads are joined before these
  // slots are destroyed.
  std::array<LetterTree, kTreeCount> trees;
  std::array<std::exception_ptr, kTreeCount> errors;
  // Without worker threads the same function runs in turn, and errors take the same route.
  if (!engine::kWorkerThreads) {
    for (std::size_t i = 0; i < kTreeCount; ++i)
      JsonReadDataThread(TreeLoadArgs{texts[i], sources[i], &trees[i], &errors[i]});
  } else {
    // jthread: should starting a later thread fail, the ones started are still joined.
    std::vector<std::jthread> threads;
    threads.reserve(kTreeCount);
    for (std::size_t i = 0; i < kTreeCount; ++i) {
      threads.emplace_back(JsonReadDataThread, TreeLoadArgs{texts[i], sources[i], &trees[i], &errors[i]});
    }
    for (std::jthread& thread : threads) thread.join();
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
  return trees;
}

LanguagePack LoadLanguagePack(const LanguageTexts& texts) {
  LanguagePack pack;
  pack.words = WordList::Parse(texts.dict, texts.dictName());
  std::array<std::string_view, kTreeCount> treeTexts;
  std::array<std::string, kTreeCount> sources;
  for (std::size_t i = 0; i < kTreeCount; ++i) {
    // Only a view; `texts` owns the bytes and outlives the parsing.
    treeTexts[i] = texts.dictionaryArray[i];
    sources[i] = texts.treeName(static_cast<int>(i));
  }
  pack.trees = ParseLetterTrees(treeTexts, sources);
  pack.weights = LetterWeights::Parse(texts.weights, texts.weightsName());
  return pack;
}

}  // namespace letterloft
