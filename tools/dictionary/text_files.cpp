/*
 * Moves whole files in binary mode, so line ends pass through unchanged, and turns each failure it
 * detects into a DictionaryError.
 */
#include "tools/dictionary/text_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tools/dictionary/dictionary_error.h"

namespace letterloft::dictionary {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw DictionaryError(file.string(), std::string("cannot open: ") + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  // Copying an empty buffer sets only failbit on text, so testing bad() lets an empty file through
  // as an empty string.
  if (in.bad() || text.bad()) throw DictionaryError(file.string(), "cannot read");
  return std::move(text).str();
}

void WriteFile(const std::filesystem::path& file, std::string_view text) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error)
    throw DictionaryError(file.parent_path().string(), "cannot create: " + error.message());
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes the buffered bytes out now, so that a full disk shows in the test of out below. The
    // end of the block then closes the file before the rename.
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary, error);
      throw DictionaryError(file.string(), "cannot write " + temporary.string());
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    // The message is taken first because the remove below overwrites error.
    const std::string problem = "cannot replace: " + error.message();
    std::filesystem::remove(temporary, error);
    throw DictionaryError(file.string(), problem);
  }
}

}  // namespace letterloft::dictionary
