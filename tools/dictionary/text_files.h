#pragma once
// Whole-file reads and writes for the builder. A write goes to "<file>.tmp" first and is
// renamed over the file only once complete, so a failed run never leaves a half-written
// word list or tree behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace letterloft::dictionary {

// Throws DictionaryError naming the file when it cannot be read.
[[nodiscard]] std::string ReadFile(const std::filesystem::path& file);

// Creates the parent directory when needed. Throws DictionaryError naming the file.
void WriteFile(const std::filesystem::path& file, std::string_view text);

}  // namespace letterloft::dictionary
