/*
 * Reads a language's files into strings and builds the names that errors give them.
 * ReadLanguageTexts stores the directory as the source and reads each file through ReadTextFile;
 * the first failure throws, so a caller gets the full set or nothing. The contents are not
 * interpreted here.
 */
#include "language/language_texts.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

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
  // Binary mode keeps the bytes unchanged, so the count read can match the size measured below.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw LanguageDataError("cannot open " + file.string() + ": " + std::strerror(errno));
  }
  std::error_code error;
  // Opening a directory can succeed on some platforms, so the kind of file is tested separately.
  // With the error code, a failed query gives false instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) {
    throw LanguageDataError("cannot read " + file.string() + ": not a regular file");
  }
  // One read of the known size: the texts run to megabytes and are read at every start.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) throw LanguageDataError("cannot read " + file.string());
  // The largest text, a letter tree, is a few megabytes.
  constexpr std::streamoff kMaxBytes = 256 << 20;
  // Tested before the string is allocated; a file of exactly 256 MB still passes.
  if (size > kMaxBytes) throw LanguageDataError("cannot read " + file.string() + ": larger than 256 MB");
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), size);
  // Fewer bytes than measured, for example from a file that shrank meanwhile, is an error and not
  // a shorter text.
  if (in.gcount() != size) throw LanguageDataError("cannot read " + file.string());
  return text;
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
