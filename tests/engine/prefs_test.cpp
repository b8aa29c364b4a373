// Stored settings: typed reads with defaults, the text format with awkward keys and
// values, malformed files moved aside (never overwritten), failures that name the file,
// a writer killed at random moments that leaves the old or the new content whole, and a
// game killed at random moments that loses at most the last second of play.
#include "engine/store/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/loop/engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that line endings and NUL bytes compare exactly as stored. A file that
// cannot be opened also gives an empty string, so tests check existence separately.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces the whole content at once, without going through Prefs. The stream closes on return, so
// a following Prefs::open sees all the bytes. The parent folder must already exist.
void writeText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Sends each value to the setter for the type it holds. This only adds or overwrites: keys already
// in the store but absent from `values` stay, and nothing reaches the file until a flush.
void store(const std::map<std::string, PrefValue>& values) {
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
  }
}

// Gives each test a fresh folder and a path in it where no file exists yet. The store itself is
// static, so it has to be reset before a test and detached from the folder afterwards.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StaticReset::runAll();
    Debug::setEcho(false);  // the malformed-file cases warn on purpose
    // mkdtemp overwrites the six X's in place, so the path must be a mutable string rather than a
    // temporary or a literal.
    std::string templ = (fs::path(::testing::TempDir()) / "letterloft-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir = templ;
    file = dir / "prefs.txt";
  }
  void TearDown() override {
    // The store lets go of the file before the folder is deleted, so no later save aims at a path
    // that is gone.
    Prefs::openInMemory();
    Debug::setEcho(true);
    // With an error_code, a failed cleanup does not throw out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Names in the folder that contain `part`.
  [[nodiscard]] std::vector<fs::path> filesWith(const std::string& part) const {
    std::vector<fs::path> out;
    // Looks at this folder only, not at subfolders, and throws if the folder itself has been
    // removed.
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    }
    return out;
  }

  fs::path dir, file;
};

}  // namespace

TEST_F(PrefsTest, ReadsGiveTheDefaultWhenAbsentOrStoredAsAnotherType) {
  Prefs::SetInt("i", 3);
  Prefs::SetFloat("f", 0.5f);
  Prefs::SetString("s", "text");
  EXPECT_EQ(Prefs::GetInt("i", 9), 3);
  // Numbers are not converted between types: the stored int 3 comes back as the default 2.5, not
  // as 3.0.
  EXPECT_EQ(Prefs::GetFloat("i", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
  EXPECT_EQ(Prefs::GetFloat("f", 9), 0.5f);
  EXPECT_EQ(Prefs::GetInt("f", 7), 7);
  EXPECT_EQ(Prefs::GetString("s"), "text");
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);
  EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
  EXPECT_EQ(Prefs::GetString("missing"), "");
  EXPECT_TRUE(Prefs::HasKey("s"));
  Prefs::SetString("i", "now a string");  // a key may change type
  EXPECT_EQ(Prefs::GetInt("i", -5), -5);
  EXPECT_EQ(Prefs::GetString("i"), "now a string");
}

TEST_F(PrefsTest, EventsReportEveryWriteAfterItIsAppliedAndEveryDeletedKey) {
  std::vector<std::string> log;
  // Reading the key back inside the handler proves the order: if the event came before the write,
  // the first entry would be "set a=-1". Both handlers refer to the local `log`, so they must be
  // removed before the test returns; the reset at the end does that.
  Prefs::onWrite().add([&](const std::string& key, const PrefValue&) {
    log.push_back("set " + key + "=" + std::to_string(Prefs::GetInt(key, -1)));
  });
  Prefs::onDelete().add([&](const std::string& key) { log.push_back("delete " + key); });
  Prefs::SetInt("a", 1);
  Prefs::SetInt("a", 1);  // unchanged, still reported
  Prefs::SetInt("b", 2);
  Prefs::DeleteKey("a");
  // Deleting a key that does not exist raises no event, so the expected log has no entry for it.
  Prefs::DeleteKey("never there");
  Prefs::SetInt("c", 3);
  // DeleteAll reports each key still present, here b and then c; a was deleted earlier and is not
  // reported again.
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_EQ(log, (std::vector<std::string>{"set a=1", "set a=1", "set b=2", "delete a", "set c=3", "delete b",
                                           "delete c"}));
  StaticReset::runAll();  // handlers belong to the run that installed them
  EXPECT_TRUE(Prefs::onWrite().empty());
  EXPECT_TRUE(Prefs::onDelete().empty());
}

TEST_F(PrefsTest, OnlyRealChangesMakeTheStoreDirty) {
  Prefs::open(file);
  EXPECT_FALSE(Prefs::dirty());
  Prefs::SetFloat("volume", 0.5f);
  EXPECT_TRUE(Prefs::dirty());
  Prefs::flush();
  EXPECT_FALSE(Prefs::dirty());
  Prefs::SetFloat("volume", 0.5f);
  Prefs::DeleteKey("absent");
  EXPECT_FALSE(Prefs::dirty());
  Prefs::SetFloat("volume", -0.0f);
  Prefs::SetFloat("volume", 0.0f);  // -0 then 0: a change the file must see
  EXPECT_TRUE(Prefs::dirty());
  Prefs::flush();
  EXPECT_TRUE(filesWith(".tmp-").empty());
}

TEST_F(PrefsTest, AwkwardKeysAndValuesSurviveTheFile) {
  // The string with an explicit length holds the 9 written bytes plus the literal's own
  // terminator, 10 in all, so it has a NUL in the middle and another at the end. The float cases
  // need text exact enough to restore the same value, down to the smallest denormal.
  const std::map<std::string, PrefValue> values{
      {"with space", std::string("Bölüm 3")},
      {"new\nline", std::string("line1\nline2\r\n")},
      {"quote\"d", std::string("\"quoted\" and \\ back")},
      {"", std::string("")},
      {"tab\tand\x01", std::string("nul\0byte\x7f", 10)},
      {"İŞĞÜÖÇ", std::string("ışğüöç")},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"zero", 0},
      {"tenth", 0.1f},
      {"neg zero", -0.0f},
      {"denormal", 1e-45f},
      {"max float", FLT_MAX},
      {"inf", INFINITY},
      {"-inf", -INFINITY},
  };
  Prefs::open(file);
  store(values);
  // NaN never equals itself, so it would make the map comparison below fail. It is stored outside
  // `values`, checked by itself and deleted before the comparison.
  Prefs::SetFloat("nan", NAN);
  Prefs::flush();
  // Emptying the store first ensures that the values compared later come from the file and not
  // from memory.
  Prefs::openInMemory();
  ASSERT_TRUE(Prefs::all().empty());

  Prefs::open(file);
  const float nan = Prefs::GetFloat("nan", 0);
  EXPECT_TRUE(std::isnan(nan));
  Prefs::DeleteKey("nan");
  EXPECT_EQ(Prefs::all(), values);
  // The map comparison treats -0 and 0 as equal, so the sign needs a check of its own.
  EXPECT_TRUE(std::signbit(Prefs::GetFloat("neg zero", 1)));

  const std::string text = readText(file);
  EXPECT_TRUE(text.starts_with("letterloft-prefs 1\n")) << text;
  EXPECT_NE(text.find("string \"with space\" \"Bölüm 3\"\n"), std::string::npos) << text;  // readable UTF-8
  EXPECT_EQ(Prefs::parse(Prefs::serialize(values)), values);
}

TEST_F(PrefsTest, ParseAcceptsEditorHabits) {
  // Holds a UTF-8 byte order mark, CRLF line ends, a blank line, repeated spaces and no newline
  // after the last line. The number after "end" counts entries, so the blank line does not add to
  // it.
  const std::string text = "\xEF\xBB\xBFletterloft-prefs 1\r\n\r\nint   \"a\"   1\r\nstring \"b\" \"x\"\r\nend 2";
  EXPECT_EQ(Prefs::parse(text), (std::map<std::string, PrefValue>{{"a", 1}, {"b", std::string("x")}}));
}

TEST_F(PrefsTest, MalformedFileIsMovedAsideWithALogLineAndDefaultsApply) {
  const std::string valid = Prefs::serialize({{"a", 1}, {"b", std::string("x")}});
  const std::string head = "letterloft-prefs 1\n";
  struct Case {
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"hello world\n", 1},
      {"", 1},
      {"letterloft-prefs 2\nend 0\n", 1},
      {valid.substr(0, valid.find("end")), 4},                       // cut before the end line
      {valid.substr(0, valid.find("string") + 10), 3},               // cut inside a string
      {head + "int \"a\" 1\nend 2\n", 3},                             // count does not match
      {valid + "int \"c\" 3\n", 5},                                  // spliced after the end
      {head + "int \"a\" 1\nint \"a\" 2\nend 2\n", 3},                // duplicate key
      {head + "string \"a\" \"\\q\"\nend 1\n", 2},                    // unknown escape
      {head + "int \"a\" 99999999999\nend 1\n", 2},                   // out of range
      {head + "float \"a\" 1.5x\nend 1\n", 2},
      {head + "bool \"a\" true\nend 1\n", 2},
      {head + "int a 1\nend 1\n", 2},                                // unquoted key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeText(file, c.text);
    // A new capture for each case keeps the check for exactly one log line independent of earlier
    // cases.
    LogCapture log;
    Prefs::open(file);
    EXPECT_TRUE(Prefs::all().empty());
    EXPECT_FALSE(fs::exists(file));
    const auto aside = filesWith(".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), c.text);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("line " + std::to_string(c.line) + ":")) << log.lines()[0];
    EXPECT_TRUE(log.contains(file.string())) << log.lines()[0];
    EXPECT_TRUE(log.contains(aside[0].string())) << log.lines()[0];

    // Saving after the move creates a new file at the original path and must leave the copy set
    // aside byte for byte as it was.
    Prefs::SetInt("fresh", 1);
    Prefs::flush();
    EXPECT_EQ(readText(aside[0]), c.text);
    // Detach the store before the next case writes its own text to the same path. The copy is
    // removed as well, because each case expects to find exactly one.
    Prefs::openInMemory();
    fs::remove(aside[0]);
  }
}

TEST_F(PrefsTest, ASecondMalformedFileNeverReplacesTheFirstOneMovedAside) {
  for (const char* text : {"first broken\n", "second broken\n", "third broken\n"}) {
    writeText(file, text);
    LogCapture log;
    // Each open moves the broken file away and so frees the path for the next text. The three
    // opens follow each other quickly, so the names given to the copies must differ even then.
    Prefs::open(file);
  }
  std::vector<std::string> contents;
  for (const auto& p : filesWith(".corrupt-")) contents.push_back(readText(p));
  // Directory iteration has no defined order, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken\n", "second broken\n", "third broken\n"}));
}

TEST_F(PrefsTest, OpenCreatesTheFolderOrNamesTheOneItCannotCreate) {
  const fs::path nested = dir / "a" / "b" / "prefs.txt";
  Prefs::open(nested);
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  EXPECT_EQ(Prefs::path(), nested);
  Prefs::SetInt("k", 1);
  Prefs::flush();
  EXPECT_TRUE(fs::exists(nested));

  // A regular file in the middle of the path makes it impossible to create "sub" below it.
  writeText(dir / "blocker", "a file, not a folder");
  try {
    Prefs::open(dir / "blocker" / "sub" / "prefs.txt");
    FAIL() << "expected PrefsError";
  } catch (const PrefsError& ex) {
    EXPECT_NE(std::string(ex.what()).find((dir / "blocker").string()), std::string::npos) << ex.what();
  }
  EXPECT_EQ(readText(dir / "blocker"), "a file, not a folder");
  EXPECT_THROW(Prefs::open(""), PrefsError);
  // Appending an empty path leaves a trailing separator, so this path names a folder and has no
  // file name.
  EXPECT_THROW(Prefs::open(dir / ""), PrefsError);
}

TEST_F(PrefsTest, UnreadableFileIsReportedAndLeftAlone) {
  fs::create_directory(file);  // a folder where the file should be
  writeText(file / "inside", "kept");
  // Content that cannot be read is not treated as malformed: open throws, and nothing is renamed.
  EXPECT_THROW(Prefs::open(file), PrefsError);
  EXPECT_EQ(readText(file / "inside"), "kept");
  EXPECT_TRUE(filesWith(".corrupt-").empty());
}

TEST_F(PrefsTest, FailedFlushNamesTheFileAndKeepsTheChangesPending) {
  Prefs::open(file);
  Prefs::SetInt("score", 10);
  fs::remove_all(dir);
  try {
    Prefs::flush();
    FAIL() << "expected PrefsError";
  } catch (const PrefsError& ex) {
    EXPECT_NE(std::string(ex.what()).find(file.string()), std::string::npos) << ex.what();
  }
  EXPECT_TRUE(Prefs::dirty());
  fs::create_directories(dir);
  // No setter runs between the two flushes, so this one can only write what the failed one left
  // pending.
  Prefs::flush();
  EXPECT_EQ(Prefs::parse(readText(file)), (std::map<std::string, PrefValue>{{"score", 10}}));
}

TEST_F(PrefsTest, StaticResetFlushesPendingWritesThenEmptiesTheStore) {
  Prefs::open(file);
  Prefs::SetString("name", "Ada");
  // The order inside the reset matters: emptying the store before flushing would lose "Ada".
  StaticReset::runAll();
  EXPECT_TRUE(Prefs::all().empty());
  EXPECT_TRUE(Prefs::path().empty());
  EXPECT_FALSE(Prefs::dirty());
  EXPECT_EQ(Prefs::parse(readText(file)), (std::map<std::string, PrefValue>{{"name", std::string("Ada")}}));
  Prefs::SetInt("in memory", 1);
  Prefs::flush();  // no file: nothing written anywhere
  // The size is still 1, so the key set after the reset did not reach the old file.
  EXPECT_EQ(Prefs::parse(readText(file)).size(), 1u);
}

TEST_F(PrefsTest, OpenRemovesTemporaryFilesOfDeadWritersOnly) {
  // The child's pid becomes the suffix of a dead writer's file. It leaves through _exit so that it
  // runs none of the test program's exit handlers, and waitpid reaps it, since an unreaped child
  // still occupies its pid.
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const fs::path deadTmp = fs::path(file.string() + ".tmp-" + std::to_string(dead));
  // The parent of the test process is a running process other than this one, so its temporary file
  // must be kept.
  const fs::path liveTmp = fs::path(file.string() + ".tmp-" + std::to_string(::getppid()));
  writeText(deadTmp, "letterloft-prefs 1\nint \"half");
  writeText(liveTmp, "still being written");
  Prefs::open(file);
  EXPECT_FALSE(fs::exists(deadTmp));
  EXPECT_TRUE(fs::exists(liveTmp));
}

TEST_F(PrefsTest, DefaultDataDirFollowsXdgThenHome) {
  // Copies the value, because later setenv calls may invalidate the pointer from getenv. The
  // optional keeps an unset variable apart from an empty one, so that `restore` can unset it
  // again.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(Prefs::defaultDataDir(), fs::path("/data/xdg/letterloft"));
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // Only an absolute XDG_DATA_HOME counts; a relative one falls back to HOME just as an unset one
  // does.
  EXPECT_EQ(Prefs::defaultDataDir(), fs::path("/home/player/.local/share/letterloft"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Prefs::defaultDataDir(), fs::path("/home/player/.local/share/letterloft"));
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
  };
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

namespace {

// Self-checking content: everything in generation `gen` is derived from `gen`, so the
// file read back after a kill must equal exactly one generation.
std::map<std::string, PrefValue> generation(int gen) {
  // Every generation has the same 121 keys, so storing one overwrites the previous one completely.
  // For gen 2 and i 3 the name is 80 times 'f' followed by " 2", the volume is 0.5 + 3 = 3.5 and
  // the count is 2003.
  std::map<std::string, PrefValue> m{{"generation", gen}};
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    m["name " + n] = std::string(80, static_cast<char>('a' + (gen + i) % 26)) + " " + std::to_string(gen);
    m["volume " + n] = static_cast<float>(gen) * 0.25f + static_cast<float>(i);
    m["count " + n] = gen * 1000 + i;
  }
  return m;
}

// Runs in the forked child until it is killed: each round writes the next generation.
[[noreturn]] void writeGenerationsForever(const fs::path& file) {
  try {
    Debug::setEcho(false);
    Prefs::open(file);
    // Continues from the generation found in the file, so the numbers keep rising from one killed
    // child to the next.
    for (int gen = Prefs::GetInt("generation", 0) + 1;; ++gen) {
      store(generation(gen));
      Prefs::flush();
    }
  } catch (...) {
  }
  ::_exit(3);
}

}  // namespace

TEST_F(PrefsTest, KilledWriterLeavesTheOldOrTheNewContentWhole) {
  Prefs::open(file);
  store(generation(0));
  Prefs::flush();
  // Let a kill land anywhere in a flush, even on a disk whose syncs are slow.
  const auto start = std::chrono::steady_clock::now();
  // Times two stores with their flushes and halves the sum. The values must really change, because
  // storing generation 0 over itself would leave nothing to write. Ending on 0 lets the first
  // child start at 1.
  store(generation(1000000));
  Prefs::flush();
  store(generation(0));
  Prefs::flush();
  const auto flushTime = (std::chrono::steady_clock::now() - start) / 2;
  // Sleeps range from zero to four flush times, but the upper limit is at least 5 ms: a 10 ms
  // flush gives up to 40 ms, a 0.5 ms flush gives 5 ms.
  const auto maxSleep = std::max<std::chrono::nanoseconds>(std::chrono::milliseconds(5), flushTime * 4);
  // The parent leaves the file before forking, so the child is its only writer.
  Prefs::openInMemory();

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "sleep seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<long long> sleepNs(0, maxSleep.count());
  int lastGen = 0, advanced = 0, killedMidWrite = 0;
  for (int round = 0; round < 80; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never returns from this call, so it cannot run the rest of the test.
    if (child == 0) writeGenerationsForever(file);
    std::this_thread::sleep_for(std::chrono::nanoseconds(sleepNs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    // Must be counted before Prefs::open, which deletes the temporary files of dead writers.
    killedMidWrite += !filesWith(".tmp-").empty();

    LogCapture log;
    Prefs::open(file);
    // A malformed file would be moved aside with a log line, so an empty log means the file was
    // accepted as it stood.
    ASSERT_TRUE(log.lines().empty()) << log.lines()[0];
    const int gen = Prefs::GetInt("generation", -1);
    // An equal number is fine, as the kill may come before the first flush completes. A smaller
    // one would mean that a finished save was lost.
    ASSERT_GE(gen, lastGen) << "round " << round;
    ASSERT_EQ(Prefs::all(), generation(gen)) << "round " << round << ": the file mixes generations";
    advanced += gen > lastGen;
    lastGen = gen;
    Prefs::openInMemory();
  }
  EXPECT_GT(advanced, 0) << "no kill came after a completed flush; the test proved nothing";
  EXPECT_TRUE(filesWith(".corrupt-").empty());
  EXPECT_TRUE(filesWith(".tmp-").empty());
  std::printf("[          ] %d rounds advanced, %d killed mid-write, last generation %d\n", advanced,
              killedMidWrite, lastGen);
}

namespace {

// The child of the kill test below: a game on a real clock that changes a setting every
// frame, as play does, with the play time it has reached (milliseconds, counted on from
// what the file held) in `shown` after each frame. Runs until it is killed.
[[noreturn]] void playForever(const fs::path& file, std::atomic<long long>* shown) {
  try {
    Debug::setEcho(false);
    EngineConfig cfg;
    cfg.headless = false;  // the engine's own real clock
    Engine engine(cfg);
    Prefs::open(file);
    const long long before = Prefs::GetInt("played_ms", 0);
    for (;;) {
      const long long played = before + static_cast<long long>(engine.clock().now() * 1000);
      Prefs::SetInt("played_ms", static_cast<int>(played));
      engine.frame();
      shown->store(played);
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  } catch (...) {
  }
  ::_exit(3);
}

}  // namespace

// Play saves at most once a second, off the frame: a kill at any moment leaves a whole
// file (never one older than the last one read) that holds the play of all but about the
// last second, and the time one write takes on this disk.
TEST_F(PrefsTest, AKilledGameLosesAtMostTheLastSecondOfPlay) {
  // How long a write takes here (a busy disk's syncs are slow).
  Prefs::open(file);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= 3; ++i) {
    store(generation(i));
    Prefs::flush();
  }
  const auto writeTime = (std::chrono::steady_clock::now() - start) / 3;
  Prefs::DeleteAll();
  Prefs::flush();
  Prefs::openInMemory();
  const long long slackMs =
      1000 + 100 + 2 * std::chrono::duration_cast<std::chrono::milliseconds>(writeTime).count();

  auto* shown = static_cast<std::atomic<long long>*>(
      ::mmap(nullptr, sizeof(std::atomic<long long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(shown, MAP_FAILED);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "sleep seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> sleepMs(300, 2300);
  long long lastStored = 0, worstLoss = 0;
  for (int round = 0; round < 6; ++round) {
    new (shown) std::atomic<long long>(-1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) playForever(file, shown);
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs(rng)));
    const long long reached = shown->load();
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game stopped by itself";
    ASSERT_GE(reached, 0) << "round " << round << ": no frame ran";

    LogCapture log;
    Prefs::open(file);
    ASSERT_TRUE(log.lines().empty()) << log.lines()[0];
    const long long stored = Prefs::GetInt("played_ms", -1);
    ASSERT_GE(stored, lastStored) << "round " << round << ": the file went back";
    // The frames after `reached` (before the kill) may have saved more.
    EXPECT_GE(stored, reached - slackMs) << "round " << round;
    worstLoss = std::max(worstLoss, reached - stored);
    lastStored = stored;
    Prefs::openInMemory();
  }
  ::munmap(shown, sizeof(std::atomic<long long>));
  EXPECT_GT(lastStored, 1000) << "no play was ever saved; the test proved nothing";
  EXPECT_TRUE(filesWith(".tmp-").empty());
  std::printf("[          ] worst loss %lld ms of play (bound %lld ms)\n", worstLoss, slackMs);
}

// While changes come every frame they are written about once a second; saveSoon (a win,
// a loss, the background) writes them at once.
TEST_F(PrefsTest, ChangesEveryFrameAreWrittenOnceASecondAndSaveSoonWritesAtOnce) {
  Engine engine;
  Prefs::open(file);
  std::vector<double> writtenAt;
  int last = -1;
  for (int frame = 1; frame <= 60 * 3; ++frame) {
    Prefs::SetInt("frame", frame);
    engine.frame();
    Prefs::waitForSave();
    const int inFile = fs::exists(file) ? std::get<int>(Prefs::parse(readText(file)).at("frame")) : -1;
    if (inFile != last) writtenAt.push_back(engine.clock().now());
    last = inFile;
  }
  ASSERT_EQ(writtenAt.size(), 3u);
  EXPECT_NEAR(writtenAt[1] - writtenAt[0], 1.0, 0.02);
  EXPECT_NEAR(writtenAt[2] - writtenAt[1], 1.0, 0.02);

  Prefs::SetInt("level", 7);  // between frames, as the window goes to the background
  engine.saveSoon();
  Prefs::waitForSave();
  EXPECT_EQ(Prefs::parse(readText(file)).at("level"), PrefValue(7));
  EXPECT_FALSE(Prefs::dirty());
}

// A save that keeps failing (the disk full, the folder gone) is logged once with its
// reason, not once a frame; the engine tries again after 1 s, 2 s, 4 s ... of frame time,
// so the changes reach the file at the first try after the disk takes them again.
TEST_F(PrefsTest, AFailingSaveIsLoggedOnceAndRetriedLessAndLessOften) {
  struct Case {
    double restoreAt;  // frame-clock seconds at which the folder is back
    double savedAt;    // the first try after it: failures at 0, 1, 3, 7 (1 s, 2 s, 4 s apart)
  };
  for (const Case c : {Case{0.5, 1.0}, Case{2.0, 3.0}, Case{5.0, 7.0}}) {
    SCOPED_TRACE(c.restoreAt);
    Engine engine;
    Prefs::open(file);
    std::vector<std::string> errors, infos;
    const EventToken sink = Debug::addSink([&](LogLevel level, const std::string& line) {
      (level == LogLevel::Error ? errors : infos).push_back(line);
    });
    fs::remove_all(dir);
    std::optional<double> savedAt;
    int frame = 0;
    while (++frame <= 60 * 10 && !(savedAt && engine.clock().now() > *savedAt + 0.5)) {
      Prefs::SetInt("score", frame);  // a change every frame, as in play
      if (!fs::exists(dir) && engine.clock().now() >= c.restoreAt) fs::create_directories(dir);
      engine.frame();
      Prefs::waitForSave();  // the writer thread's try is over when the frame is looked at
      if (!savedAt && fs::exists(file)) savedAt = engine.clock().now();
      if (!savedAt && frame > 1) {
        EXPECT_EQ(Prefs::saveProblemReason(), "No such file or directory");
        EXPECT_NE(Prefs::saveProblem().find(file.string()), std::string::npos);
      }
    }
    Debug::removeSink(sink);
    ASSERT_TRUE(savedAt.has_value());
    EXPECT_GE(*savedAt, c.savedAt);
    EXPECT_LT(*savedAt, c.savedAt + 0.05);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No such file or directory"), std::string::npos) << errors[0];
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& l) { return l.find("saved again") != std::string::npos; }),
              1);
    EXPECT_TRUE(Prefs::saveProblem().empty());
    EXPECT_TRUE(engine.saveSettings());
    EXPECT_EQ(Prefs::parse(readText(file)).at("score"), PrefValue(frame - 1));
  }
}

// The run's last save reports whether anything is left unsaved.
TEST_F(PrefsTest, SaveSettingsAnswersWhetherEverythingIsOnDisk) {
  Engine engine;
  Prefs::open(file);
  Prefs::SetInt("score", 1);
  fs::remove_all(dir);
  // With the folder gone Prefs::flush throws, whereas saveSettings answers false and leaves the
  // changes pending for the second try.
  EXPECT_FALSE(engine.saveSettings());
  EXPECT_TRUE(Prefs::dirty());
  fs::create_directories(dir);
  EXPECT_TRUE(engine.saveSettings());
  EXPECT_FALSE(Prefs::dirty());
}

// Only a regular file is the stored settings: a link (which the first save would replace
// with a plain file, cutting off what it points at), a FIFO (which would hold the start up)
// or a device is refused, named, and left where it is, with nothing moved aside.
TEST_F(PrefsTest, ALinkAFifoOrADeviceIsRefusedNotMovedAside) {
  struct Case {
    std::function<void()> make;
    std::string mentions;
  };
  std::ofstream(dir / "real.txt") << Prefs::serialize({{"level", 42}});
  const Case cases[] = {
      {[&] { fs::create_symlink("/dev/zero", file); }, "are a symbolic link to '/dev/zero'"},
      {[&] { fs::create_symlink(dir / "real.txt", file); }, "are a symbolic link"},
      {[&] { ::mkfifo(file.c_str(), 0600); }, "is a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    c.make();
    try {
      Prefs::open(file);
      ADD_FAILURE() << "expected PrefsError";
    } catch (const PrefsError& ex) {
      EXPECT_NE(std::string(ex.what()).find(c.mentions), std::string::npos) << ex.what();
      EXPECT_NE(std::string(ex.what()).find(file.string()), std::string::npos) << ex.what();
    }
    EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
    EXPECT_TRUE(filesWith(".corrupt-").empty());
    fs::remove(file);
  }
  EXPECT_EQ(Prefs::parse(readText(dir / "real.txt")).at("level"), engine::PrefValue(42)) << "the link's target is untouched";
}

// The temporary file of a save is created exclusively: a link planted at the name a save
// would use is never written through, and the save still lands.
TEST_F(PrefsTest, ASaveNeverWritesThroughALinkAtItsTemporaryName) {
  Prefs::open(file);
  std::ofstream(dir / "victim.txt") << "precious";
  for (int n = 1; n <= 200; ++n)
    fs::create_symlink(dir / "victim.txt", file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  Prefs::SetInt("level", 7);
  Prefs::flush();
  EXPECT_EQ(readText(dir / "victim.txt"), "precious");
  EXPECT_EQ(Prefs::parse(readText(file)).at("level"), engine::PrefValue(7));
}
