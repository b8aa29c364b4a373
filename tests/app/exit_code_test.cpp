// The program's answer to bad input: a message naming the problem and exit code 2,
// before anything is written (no settings, no log, no trace).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell as a separate process and judges it from outside: by
// its exit code, its standard error text and the files it leaves behind. A test prepares a fresh
// folder and an argument list, run() turns them into one quoted command line and waits for it to
// end, and the test checks the returned Result against the folder's contents. Paths and arguments
// pass through quoted(), so the shell hands them on unchanged. The code starts at -1, which no
// exit status can equal.
struct Result {
  int code = -1;
  std::string err;
};

// Single quotes make the shell take every character literally, but such a string cannot contain a
// single quote. Each one therefore closes the string, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The folder must exist already, because the shell opens stderr.txt there before it starts the
// program. Each run truncates that file, so a Result holds the messages of its own run only.
Result run(const std::vector<std::string>& args, const fs::path& dir) {
  std::string cmd = quoted(LETTERLOFT_EXE);
  for (const auto& a : args) cmd += " " + quoted(a);
  const fs::path errFile = dir / "stderr.txt";
  cmd += " 2>" + quoted(errFile.string()) + " >/dev/null";
  const int status = std::system(cmd.c_str());
  Result r;
  // std::system returns a wait status, not the exit code itself, so it has to be unpacked. A death
  // by signal gives -1, or 128 plus the signal number when the shell reports it, and so cannot
  // pass for the expected 2.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = app_test::readFile(errFile);
  return r;
}

}  // namespace

TEST(ExitCodeTest, BadInputIsNamedAndNothingIsWritten) {
  const fs::path dir = app_test::freshDir();
  app_test::writeFile(dir / "unknown.txt", "# opening\n7 press PlayButton\n8 jump\n");
  app_test::writeFile(dir / "garbled.txt", "seven press PlayButton\n");
  app_test::writeFile(dir / "file", "not a folder");
  const std::string data = (dir / "data").string();
  const std::string trace = (dir / "trace.jsonl").string();
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--headless", "--script", (dir / "unknown.txt").string()},
       "unknown.txt:3: unknown action \"jump\""},
      {{"--headless", "--script", (dir / "garbled.txt").string()},
       "garbled.txt:1: expected a time"},
      {{"--headless", "--script", (dir / "missing.txt").string()}, "missing.txt: cannot open"},
      {{"--headless", "--script", "/dev/zero"}, "/dev/zero: is a device, not a regular file"},
      {{"--headless", "--pref", "level=high"}, "--pref level"},
      {{"--headless", "--pref", "level"}, "--pref expects KEY=VALUE"},
      {{"--headless", "--remote", "=endless"}, "--remote expects KEY=VALUE"},
      {{"--headless", "--data-dir", (dir / "file" / "sub").string()}, "cannot create the data dir"},
      {{"--headless", "--data-dir", (dir / "file").string()}, "data dir"},
      {{"--headless", "--trace", (dir / "no" / "such" / "t.jsonl").string()},
       "cannot write the trace file"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    bool hasDataDir = false, hasTrace = false;
    for (const auto& a : args) hasDataDir |= a == "--data-dir", hasTrace |= a == "--trace";
    if (!hasDataDir) args.insert(args.end(), {"--data-dir", data});
    if (!hasTrace) args.insert(args.end(), {"--trace", trace});
    args.insert(args.end(), {"--duration", "1"});
    fs::remove_all(data);
    fs::remove(trace);
    const Result r = run(args, dir);
    EXPECT_EQ(r.code, 2) << c.mentions << "\n" << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(trace)) << c.mentions;
    EXPECT_FALSE(fs::exists(fs::path(data) / "settings.txt")) << c.mentions;
    EXPECT_FALSE(fs::exists(fs::path(data) / "letterloft.log")) << c.mentions;
  }
}

// An output path that cannot be written is found before the data dir is touched: a
// malformed settings file there stays as it is (not moved aside), a missing data dir is
// not made.
TEST(ExitCodeTest, ABadOutputPathIsFoundBeforeTheDataDirIsTouched) {
  const fs::path dir = app_test::freshDir();
  fs::create_directories(dir / "folder");
  const fs::path data = dir / "data", settings = data / "settings.txt";
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const Case cases[] = {
      {{"--trace", (dir / "no" / "t.jsonl").string()}, "cannot write the trace file"},
      {{"--trace", (dir / "folder").string()}, "the trace file " + (dir / "folder").string() + " is a folder"},
      {{"--screenshot", (dir / "no" / "s.png").string(), "--at", "1"}, "cannot write the screenshot"},
  };
  for (const bool dataDirExists : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.mentions);
      fs::remove_all(data);
      if (dataDirExists) {
        fs::create_directories(data);
        app_test::writeFile(settings, "not a settings file\n");
      }
      std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--duration", "1"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const Result r = run(args, dir);
      EXPECT_EQ(r.code, 2) << r.err;
      EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
      // One check covers both rounds: an existing folder is still there, a missing one has not
      // been made.
      EXPECT_EQ(fs::exists(data), dataDirExists);
      if (!dataDirExists) continue;
      EXPECT_EQ(app_test::readFile(settings), "not a settings file\n");
      // A count of one entry rules out a renamed copy of the settings as well as a new log.
      EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "only settings.txt";
    }
  }
}

TEST(ExitCodeTest, ADataDirThatCannotBeWrittenIsRefused) {
  // Root may write whatever the permission bits say, so the refusal could not be provoked.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  const fs::path dir = app_test::freshDir();
  const fs::path locked = dir / "locked";
  fs::create_directories(locked);
  // Read and execute let the folder be entered and listed, while creating a file in it fails.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const Result r = run({"--headless", "--data-dir", locked.string(), "--duration", "1"}, dir);
  // Write permission comes back before the checks, so the folder can be emptied and removed
  // afterwards whatever they find.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("cannot write in the data dir"), std::string::npos) << r.err;
}

TEST(ExitCodeTest, AGoodRunExitsZeroAndWritesItsTraceAndSettings) {
  const fs::path dir = app_test::freshDir();
  const Result r =
      run({"--headless", "--seed", "4", "--data-dir", (dir / "data").string(), "--trace",
           (dir / "t.jsonl").string(), "--pref", "level=2", "--duration", "2"},
          dir);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(app_test::readFile(dir / "t.jsonl").find("\"kind\":\"scene\",\"name\":\"Loading\""),
            std::string::npos);
  // The value given as --pref level=2 comes back from the saved file as an integer entry.
  EXPECT_NE(app_test::readFile(dir / "data" / "settings.txt").find("int \"level\" 2"),
            std::string::npos);
}

// An output that names a file the run itself reads or writes is refused up front (exit 2)
// and the stored progress stays: the settings by their own name, through a link, through a
// second hard link or a path with "..", the log, the lock, the script, a game file, the
// program, and the trace and the screenshot as one file.
TEST(ExitCodeTest, AnOutputThatIsOneOfTheRunsOwnFilesIsRefused) {
  const fs::path dir = app_test::freshDir();
  const fs::path data = dir / "data", settings = data / "settings.txt";
  fs::create_directories(data);
  const std::string stored = "letterloft-prefs 1\nint \"level\" 42\nend 1\n";
  app_test::writeFile(settings, stored);
  fs::create_symlink(settings, dir / "alias");
  fs::create_hard_link(settings, dir / "second-name");
  app_test::writeFile(dir / "script.txt", "30 quit\n");
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const std::string shot = (dir / "shot.png").string();
  const Case cases[] = {
      {{"--trace", settings.string()}, "names the stored settings"},
      {{"--screenshot", settings.string(), "--at", "1"}, "names the stored settings"},
      {{"--trace", (dir / "alias").string()}, "names the stored settings"},
      {{"--trace", (dir / "second-name").string()}, "names the stored settings"},
      {{"--trace", (data / ".." / "data" / "settings.txt").string()}, "names the stored settings"},
      {{"--trace", (data / "letterloft.log").string()}, "names the log"},
      {{"--screenshot", (data / "letterloft.lock").string(), "--at", "1"}, "names the data dir's lock file"},
      {{"--script", (dir / "script.txt").string(), "--trace", (dir / "script.txt").string()}, "names the script"},
      {{"--screenshot", (fs::path(LETTERLOFT_GENERATED_ASSET_DIR) / "languages/tr-tr/words.txt").string(), "--at", "1"},
       "names a game file"},
      {{"--screenshot", LETTERLOFT_EXE, "--at", "1"}, "names the program"},
      {{"--trace", shot, "--screenshot", shot, "--at", "1"}, "name the same file"},
      {{"--screenshot", (dir / "big.png").string(), "--at", "1", "--screen", "16384x16384"}, "at most 8192 pixels"},
      {{"--screenshot", "/dev/null", "--at", "1"}, "is a device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--duration", "1"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Result r = run(args, dir);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(app_test::readFile(settings), stored);
  }
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
  EXPECT_EQ(app_test::readFile(fs::path(LETTERLOFT_GENERATED_ASSET_DIR) / "languages/tr-tr/words.txt").empty(), false);
}

// One game per data dir: while one runs, a second on the same folder is refused (exit 1)
// naming the folder and the running game's process, and writes nothing there; once the
// first has ended, however it ended (kill -9 included), the folder is free again, and the
// stored level never went down.
TEST(ExitCodeTest, ASecondGameOnTheSameDataDirIsRefused) {
  const fs::path dir = app_test::freshDir();
  const fs::path data = dir / "data";
  fs::create_directories(data);
  app_test::writeFile(data / "settings.txt", "letterloft-prefs 1\nint \"level\" 19\nend 1\n");
  const pid_t first = ::fork();
  if (first == 0) {
    ::execl(LETTERLOFT_EXE, LETTERLOFT_EXE, "--headless", "--autoplay", "--data-dir", data.c_str(), "--duration",
            "100000", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The first game holds the lock once its id is in the lock file (a loaded machine may
  // take seconds to start it).
  for (int i = 0; i < 6000 && app_test::readFile(data / "letterloft.lock") != std::to_string(first) + "\n"; ++i)
    ::usleep(10000);
  const Result second =
      run({"--headless", "--data-dir", data.string(), "--pref", "level=4", "--duration", "1"}, dir);
  ::kill(first, SIGKILL);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_EQ(second.code, 1) << second.err;
  EXPECT_NE(second.err.find("the data dir " + data.string() + " is in use by another game (process " +
                            std::to_string(first)),
            std::string::npos)
      << second.err;
  EXPECT_EQ(app_test::readFile(data / "settings.txt").find("int \"level\" 4"), std::string::npos);
  const Result later = run({"--headless", "--data-dir", data.string(), "--duration", "1"}, dir);
  EXPECT_EQ(later.code, 0) << later.err;
  // The first game may have won a level or two before it was killed; the level never
  // goes back.
  const std::string stored = app_test::readFile(data / "settings.txt");
  const std::size_t at = stored.find("int \"level\" ");
  ASSERT_NE(at, std::string::npos) << stored;
  EXPECT_GE(std::stoi(stored.substr(at + 12)), 19) << stored;
}

// A file the run keeps in its data dir that is a FIFO, a device or a link is refused up
// front, named (a FIFO would hold the start up; a link would be replaced by a plain file).
TEST(ExitCodeTest, ADataDirFileThatIsNotARegularFileIsRefused) {
  const fs::path dir = app_test::freshDir();
  for (const char* name : {"settings.txt", "letterloft.log", "analytics.jsonl", "letterloft.lock"}) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(name) + (fifo ? " FIFO" : " link"));
      const fs::path data = dir / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      if (fifo)
        ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0);
      else
        fs::create_symlink(dir / "elsewhere", data / name);
      const Result r = run({"--headless", "--data-dir", data.string(), "--duration", "1"}, dir);
      EXPECT_EQ(r.code, 2) << r.err;
      EXPECT_NE(r.err.find((data / name).string() + " is " + (fifo ? "a FIFO" : "a symbolic link")),
                std::string::npos)
          << r.err;
      EXPECT_FALSE(fs::exists(dir / "elsewhere"));
    }
  }
  // The write probe has a name of its own each time: a FIFO or a link at ".write-test" is
  // neither waited on nor written through.
  const fs::path data = dir / "probe";
  fs::create_directories(data);
  fs::create_symlink(dir / "victim", data / ".write-test");
  EXPECT_EQ(run({"--headless", "--data-dir", data.string(), "--duration", "1"}, dir).code, 0);
  EXPECT_FALSE(fs::exists(dir / "victim"));
}
