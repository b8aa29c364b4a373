#include "language/language_texts.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/store/file_read.h"

namespace letterloft {
namespace {

std::string Join(const std::string& source, std::string_view name) {
  return source.empty() ? std::string(name) : source + "/" + std::string(name);
}

}  // namespace

std::string TreeFileName(int wordLength) { return "tree" + std::to_string(wordLength) + ".json"; }

std::string LanguageTexts::dictName() const { return Join(source, kWordsFileName); }
std::string LanguageTexts::treeName(int index) const {
  // Index 2 names tree5.json.
  return Join(source, TreeFileName(kShortestWord + index));
}
std::string LanguageTexts::weightsName() const { return Join(source, kWeightsFileName); }

std::string ReadTextFile(const std::filesystem::path& file) {
  // The largest text, a letter tree, is a few megabytes. Opened without blocking: a FIFO
  // or a device in a language folder is refused, named, instead of holding the start up.
  constexpr std::size_t kMaxBytes = 256 << 20;
  struct stat st{};
  if (::stat(file.c_str(), &st) != 0)
    throw LanguageDataError("cannot open " + file.string() + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw LanguageDataError("cannot read " + file.string() + ": not a regular file");
  try {
    return engine::readFileBounded(file, kMaxBytes);
  } catch (const engine::FileReadError& ex) {
    throw LanguageDataError(std::string("cannot read ") + ex.what());
  }
}

LanguageTexts ReadLanguageTexts(const std::filesystem::path& dir) {
  LanguageTexts texts;
  texts.source = dir.string();
  texts.dict = ReadTextFile(dir / kWordsFileName);
  for (std::size_t i = 0; i < kTreeCount; ++i) {
    texts.dictionaryArray[i] =
        ReadTextFile(dir / TreeFileName(kShortestWord + static_cast<int>(i)));
  }
  texts.weights = ReadTextFile(dir / kWeightsFileName);
  return texts;
}

}  // namespace letterloft
