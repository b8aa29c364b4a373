// Replacing a file whole through a temporary file created exclusively beside it: nothing
// found at the path is followed or replaced unless it is a regular file, and a failed
// write leaves the old content.
#include "engine/store/file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  const fs::path dir = fs::path(::testing::TempDir()) / "letterloft_file_write" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::size_t entries(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FileWriteTest, AFileIsReplacedWholeAndNoTemporaryFileStays) {
  const fs::path dir = scratch();
  engine::replaceFileAtomically(dir / "f", "one");
  engine::replaceFileAtomically(dir / "f", "two");
  EXPECT_EQ(read(dir / "f"), "two");
  EXPECT_EQ(entries(dir), 1u);
}

// Whatever is not a regular file is refused, named, and stays as it was: a link (its
// target is not written), a FIFO, a folder.
TEST(FileWriteTest, ATargetThatIsNotARegularFileIsRefusedAndKept) {
  const fs::path dir = scratch();
  std::ofstream(dir / "victim") << "precious";
  fs::create_symlink(dir / "victim", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  for (const char* name : {"link", "fifo", "folder"}) {
    SCOPED_TRACE(name);
    try {
      engine::replaceFileAtomically(dir / name, "new");
      ADD_FAILURE() << "replaced";
    } catch (const engine::FileWriteError& ex) {
      EXPECT_NE(std::string(ex.what()).find((dir / name).string()), std::string::npos) << ex.what();
    }
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_EQ(read(dir / "victim"), "precious");
  EXPECT_EQ(entries(dir), 4u) << "no temporary file left";
}

// The temporary names are unique and created with O_EXCL | O_NOFOLLOW: links planted at
// the names a writer would likely use are skipped, their targets untouched.
TEST(FileWriteTest, LinksPlantedAtTemporaryNamesAreNeverWrittenThrough) {
  const fs::path dir = scratch();
  std::ofstream(dir / "victim") << "precious";
  const std::string pid = std::to_string(::getpid());
  for (int n = 0; n < 300; ++n) fs::create_symlink(dir / "victim", dir / ("f.tmp-" + pid + "-" + std::to_string(n)));
  fs::create_symlink(dir / "victim", dir / ("f.tmp-" + pid));
  const engine::TempFile a = engine::createTempBeside(dir / "f");
  const engine::TempFile b = engine::createTempBeside(dir / "f");
  EXPECT_NE(a.path, b.path);
  EXPECT_FALSE(fs::is_symlink(a.path));
  ::close(a.fd);
  ::close(b.fd);
  engine::replaceFileAtomically(dir / "f", "new");
  EXPECT_EQ(read(dir / "f"), "new");
  EXPECT_EQ(read(dir / "victim"), "precious");
}

TEST(FileWriteTest, TemporaryNamesTellTheirWriter) {
  EXPECT_EQ(engine::tempFileOwner("settings.txt.tmp-123", "settings.txt"), 123);
  EXPECT_EQ(engine::tempFileOwner("settings.txt.tmp-123-4567", "settings.txt"), 123);
  for (const char* other : {"settings.txt", "settings.txt.tmp-", "settings.txt.tmp-x", "settings.txt.tmp--1",
                            "settings.txt.tmp-12-", "settings.txt.tmp-12-a", "other.tmp-12", "settings.txt.tmp-+5"})
    EXPECT_EQ(engine::tempFileOwner(other, "settings.txt"), 0) << other;
}

// Appending never follows a link nor waits on a FIFO.
TEST(FileWriteTest, AppendingOpensOnlyARegularFile) {
  const fs::path dir = scratch();
  std::string problem;
  const int fd = engine::openForAppend(dir / "log", problem);
  EXPECT_GE(fd, 0) << problem;
  ::close(fd);
  fs::create_symlink(dir / "victim", dir / "link");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  EXPECT_EQ(engine::openForAppend(dir / "link", problem), -1);
  EXPECT_NE(problem.find("symbolic link"), std::string::npos) << problem;
  EXPECT_EQ(engine::openForAppend(dir / "fifo", problem), -1);
  EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
  EXPECT_FALSE(fs::exists(dir / "victim"));
}

}  // namespace
