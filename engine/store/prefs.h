#pragma once
// Stored settings: a persistent key-value store of ints, floats and strings.
//
// Reads of an absent key, or of a key stored with another type, give the caller's
// default. Writes stay in memory until they are saved: flush() writes them at once, and
// saveInBackground() hands them to the store's writer thread (the engine does that at
// the end of a frame that changed something, at most about once a second while the
// changes keep coming, and flushes at exit). Either writes a temporary file in the same
// folder, flushes it to disk, then renames it over the old file, so a crash or a kill
// leaves either the complete old or the complete new content; writes land in the order
// they were made, so the file never goes back to older content. A file that cannot be
// parsed is moved aside (its new name is in the log line) and the store starts empty.
//
// Main thread only (the writer thread is the store's own). Creating an Engine resets the store to empty and in memory (after
// flushing any pending writes to the file it had open), so open the file after that.
//
// File format (UTF-8 text, one entry a line, keys sorted):
//   letterloft-prefs 1
//   int "best score" 1200
//   float "music volume" 0.75
//   string "player name" "Bölüm \"1\"\n"
//   end 3
// Keys and strings are quoted with \\, \", \n, \r, \t and \xHH escapes; floats are
// written so they read back exactly. The end line carries the number of entries, so a
// cut-off or spliced file is rejected rather than half read.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <stdexcept>
#include <variant>

#include "engine/core/event.h"

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class Prefs {
 public:
  // Opens (and loads) the store at `file`. The folder is created when missing.
  // Throws PrefsError when the folder cannot be created, and when the file exists but
  // cannot be read or (being malformed) cannot be moved aside: starting from defaults
  // would then overwrite it. Pending writes to a previously open file are flushed first.
  // Leftover temporary files of killed writers are removed.
  static void open(const std::filesystem::path& file);
  // Forgets every key in memory and detaches from any file (tests, headless set-up).
  static void openInMemory();
  // The open file; empty when in memory.
  [[nodiscard]] static const std::filesystem::path& path();
  // Where the game keeps its data by default: $XDG_DATA_HOME/letterloft/ (when set to an
  // absolute path), else ~/.local/share/letterloft/. Throws PrefsError when there is no
  // home folder to be found.
  [[nodiscard]] static std::filesystem::path defaultDataDir();

  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
  [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0);
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  [[nodiscard]] static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store to disk if anything changed since the last flush. Throws PrefsError
  // (naming the file) when the write fails; the old file is then untouched and the
  // changes stay in memory (dirty) for the next try.
  // Waits for a write the writer thread has in hand first.
  static void flush();
  // Hands the changes to the writer thread and returns at once; nothing when it is still
  // writing (hand them again later) or nothing changed since the last hand-over. A failure
  // shows later in saveProblem() and failedSaves(), the changes then count as not handed.
  static void saveInBackground();
  // Whether the writer thread has a write in hand; waitForSave() waits until it has not.
  [[nodiscard]] static bool saving();
  static void waitForSave();
  // Changes that are not in the file yet (handed to the writer thread or not).
  [[nodiscard]] static bool dirty();
  // Writes that failed since the store was last reset, in the background or not.
  [[nodiscard]] static int failedSaves();
  // Why the last flush failed ("No space left on device"), while its changes are still
  // unsaved; empty once a flush succeeds, and after open, openInMemory and a reset.
  // saveProblem() is the whole message, naming the file; saveProblemReason() the system's
  // reason alone, short enough to show a player.
  [[nodiscard]] static const std::string& saveProblem();
  [[nodiscard]] static const std::string& saveProblemReason();

  // Every set, after it is applied, with the key and the new value; every delete with
  // its key (DeleteAll reports each key it removes).
  static Event<const std::string&, const PrefValue&>& onWrite();
  static Event<const std::string&>& onDelete();

  [[nodiscard]] static const std::map<std::string, PrefValue>& all();

  // The file format, for tools and tests: serialise and parse (parse throws PrefsError
  // with the line number on malformed text).
  [[nodiscard]] static std::string serialize(const std::map<std::string, PrefValue>& values);
  [[nodiscard]] static std::map<std::string, PrefValue> parse(const std::string& text);
};

struct PrefsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
