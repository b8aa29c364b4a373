#pragma once
// Whole-file reads and writes for the builder. A write goes to "<file>.tmp" first and is
// renamed over the file only once complete, so a failed run never leaves a half-written
// word list or tree behind.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "language/utf8.h"
#include "tools/dictionary/dictionary_error.h"

namespace letterloft::dictionary {

// Throws DictionaryError naming the file when it cannot be read.
[[nodiscard]] std::string ReadFile(const std::filesystem::path& file);

// Creates the parent directory when needed. Throws DictionaryError naming the file.
void WriteFile(const std::filesystem::path& file, std::string_view text);

// Calls each(line, decoded, number) for every line of text (split at line feeds; a final
// line feed ends the last line, it does not start an empty one). Bytes that are not UTF-8
// throw DictionaryError naming source, the line and the decoder's reason + `utf8Suffix`.
template <class Each>
void ForEachLine(std::string_view text, std::string_view source, Each&& each,
                 std::string_view utf8Suffix = {}) {
  std::size_t number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    ++number;
    pos = end + 1;
    std::u32string decoded;
    try {
      decoded = DecodeUtf8(line);
    } catch (const Utf8Error& e) {
      throw DictionaryError(std::string(source), number, e.what() + std::string(utf8Suffix));
    }
    each(line, decoded, number);
  }
}

}  // namespace letterloft::dictionary
