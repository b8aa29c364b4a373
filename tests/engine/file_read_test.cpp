// Reading outside files whole, with a limit counted in the bytes that actually come.
#include "engine/store/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using engine::FileReadError;
using engine::readFileBounded;
namespace fs = std::filesystem;

namespace {

// Each test writes its files into an emptied folder named after itself, reads them through
// readFileBounded, and compares the content or the error text. errorOf turns a refusal into its
// message so that one table can cover every kind. The last test checks the size wording used for
// limits.
fs::path scratch() {
  const fs::path dir = fs::path(::testing::TempDir()) / "letterloft_file_read" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // Leftovers of an earlier run would make mkfifo fail, since it does not replace an existing
  // path.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A read that succeeds gives an empty string, which holds none of the expected texts, so a missing
// refusal fails the case.
std::string errorOf(const fs::path& file, std::size_t limit) {
  try {
    (void)readFileBounded(file, limit);
  } catch (const FileReadError& ex) {
    return ex.what();
  }
  return "";
}

TEST(FileReadTest, AFileUpToTheLimitIsReadWhole) {
  const fs::path dir = scratch();
  std::string text(100000, 'x');
  // A zero byte inside the text shows that the length does not stop at a C string's end.
  text[5] = '\0';
  std::ofstream(dir / "f", std::ios::binary) << text;
  EXPECT_EQ(readFileBounded(dir / "f", text.size()), text);
  std::ofstream(dir / "empty").flush();
  EXPECT_EQ(readFileBounded(dir / "empty", 0), "");
}

TEST(FileReadTest, EveryRefusalNamesTheFileAndTheProblem) {
  const fs::path dir = scratch();
  // One byte over the limit of 1024. The temporary stream closes at the end of the statement, so
  // the bytes are in the file before it is read.
  std::ofstream(dir / "big") << std::string(1025, 'x');
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  struct Case {
    fs::path file;
    std::size_t limit;
    std::string mentions;
  };
  const Case cases[] = {
      {dir / "big", 1024, (dir / "big").string() + ": larger than 1 KB"},
      {"/dev/zero", 1 << 20, "/dev/zero: is a device, not a regular file"},
      {dir / "fifo", 10, (dir / "fifo").string() + ": is a FIFO, not a regular file"},  // not waited on
      {dir / "none", 10, (dir / "none").string() + ": cannot open: No such file or directory"},
      {dir, 10, dir.string() + ": is a folder"},
  };
  for (const Case& c : cases) EXPECT_NE(errorOf(c.file, c.limit).find(c.mentions), std::string::npos) << c.mentions;
}

TEST(FileReadTest, LimitsAreGivenInTheirLargestWholeUnit) {
  EXPECT_EQ(engine::byteCountText(64 << 20), "64 MB");
  EXPECT_EQ(engine::byteCountText(512 << 10), "512 KB");
  EXPECT_EQ(engine::byteCountText(1000), "1000 bytes");
}

}  // namespace
