// balance: plays seeded headless games of every simulated player in both modes on all
// cores and writes the balance report, one self-contained HTML page.
//
//   balance [--seeds N] [--jobs N] [--minutes M] [--endless-cap M] [--start-level N]
//           [--out FILE] [--profiles a,b] [--commit TEXT]
//           [[--tuning LABEL] --remote KEY=VALUE ...] ...
//
// Each --tuning (or, without one, the --remote values and --label) is a set of remote
// values the games are played under as well as the shipped ones; the report sets them
// side by side.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/command_line.h"
#include "game/asset_dirs.h"
#include "language/language_texts.h"
#include "language/letter_weights.h"
#include "language/utf8.h"
#include "players/player_profile.h"
#include "tools/balance/balance_report.h"
#include "tools/balance/balance_runner.h"

namespace fs = std::filesystem;
using namespace letterloft;
using namespace letterloft::balance;

namespace {

constexpr const char* kUsage =
    "Usage: balance [options]\n"
    "  --seeds N          seeds per player and mode (default 200)\n"
    "  --jobs N           games at once (default: every core)\n"
    "  --minutes M        minutes of each normal-mode run (default 10)\n"
    "  --endless-cap M    an endless run ends at its first loss or after M minutes (default 30)\n"
    "  --profiles LIST    players, commas between (default: novice,casual,expert)\n"
    "  --modes WHICH      normal, endless or both (default both)\n"
    "  --start-level N    the stored level the normal-mode runs start at (default 0)\n"
    "  --tuning LABEL     a further tuning, compared with the shipped one; the --remote\n"
    "                     options after it are its values (repeatable)\n"
    "  --remote KEY=VALUE a remote value of the latest tuning (repeatable)\n"
    "  --label TEXT       the latest tuning's name (default \"tuned\")\n"
    "  --commit TEXT      the checkout's commit, shown on the page\n"
    "  --out FILE         the report (default balance.html)\n";

// What parse fills in. The tunings wait in tuned until the whole command line is read, and parse
// then appends them to config.tunings.
struct Args {
  BalanceConfig config;
  std::vector<Tuning> tuned;
  std::string commit;
  fs::path out = "balance.html";
  bool help = false;
  // Makes a tuning called "tuned" on first use, so --remote and --label work without a --tuning
  // before them. The reference points into the vector and holds only until the next push_back.
  Tuning& latest() {
    if (tuned.empty()) tuned.push_back({"tuned", {}});
    return tuned.back();
  }
};

// Reads the whole of s or fails: for "10x" stod stops after 2 of 3 characters, so used differs
// from the size. Empty or out-of-range text makes stod throw, which counts as a failure too, and
// NaN fails the comparison with least.
bool number(const std::string& s, double& out, double least) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size() && out >= least;
  } catch (const std::exception&) {
    return false;
  }
}

// An error text, or empty.
std::string parse(const std::vector<std::string>& argv, Args& a) {
  for (std::size_t i = 0; i < argv.size(); ++i) {
    const std::string& name = argv[i];
    if (name == "--help" || name == "-h") {
      // Help does not end the parse, so a bad option elsewhere still gives an error, which main
      // handles before the help.
      a.help = true;
      continue;
    }
    // From here on an option takes the next argument as its value, and the increment below skips
    // past it. An unknown name in last place also ends here.
    if (i + 1 >= argv.size()) return name + " needs a value (see --help)";
    const std::string v = argv[++i];
    double n = 0;
    if (name == "--seeds" || name == "--jobs") {
      // The cast drops the fraction, so 2.5 becomes 2, differs from n and is refused.
      if (!number(v, n, 1) || n != static_cast<int>(n))
        return name + " expects a whole number (1 or more), got \"" + v + "\"";
      (name == "--seeds" ? a.config.seeds : a.config.jobs) = static_cast<int>(n);
    } else if (name == "--minutes" || name == "--endless-cap") {
      if (!number(v, n, 0.1)) return name + " expects minutes (0.1 or more), got \"" + v + "\"";
      (name == "--minutes" ? a.config.normalMinutes : a.config.endlessCapMinutes) = n;
    } else if (name == "--start-level") {
      if (!number(v, n, 0) || n != static_cast<int>(n) || n > 100000)
        return name + " expects a level (0 or more), got \"" + v + "\"";
      a.config.startLevel = static_cast<int>(n);
    } else if (name == "--modes") {
      if (v != "normal" && v != "endless" && v != "both")
        return "--modes expects normal, endless or both, got \"" + v + "\"";
      // Each mode is switched off only by the other one's name, so "both" leaves the two on and at
      // least one is played.
      a.config.normal = v != "endless";
      a.config.endless = v != "normal";
    } else if (name == "--tuning") {
      if (v.empty()) return "--tuning expects a name";
      // Opens a new tuning that the following --remote and --label options fill, so the order of
      // the options matters.
      a.tuned.push_back({v, {}});
    } else if (name == "--remote") {
      // The value is checked before it is stored, so a bad one stops the program before a game is
      // played.
      if (auto err = checkRemoteOption(v)) return err->message;
      a.latest().remotes.push_back(v);
    } else if (name == "--label") {
      a.latest().label = v;
    } else if (name == "--commit") {
      a.commit = v;
    } else if (name == "--out") {
      a.out = v;
    } else if (name == "--profiles") {
      std::size_t start = 0;
      // Without a further comma find gives npos, which min cuts to the size, and start then passes
      // the end. The <= lets an empty list or a trailing comma yield an empty name for the lookup.
      while (start <= v.size()) {
        const auto end = std::min(v.find(',', start), v.size());
        const std::string p = v.substr(start, end - start);
        if (!findPlayerProfile(p))
          return "--profiles expects names from " + playerProfileNames() + ", got \"" + p + "\"";
        a.config.profiles.push_back(p);
        start = end + 1;
      }
    } else {
      return "unknown option \"" + name + "\" (see --help)";
    }
  }
  // This can only be checked at the end, because the values follow their tuning's name. A --label
  // with no --remote also makes a tuning and stops here.
  for (const Tuning& t : a.tuned) {
    if (t.remotes.empty()) return "tuning \"" + t.label + "\" has no --remote value";
    a.config.tunings.push_back(t);
  }
  return "";
}

// The letters become UTF-8 text because letterSection looks them up in the string-keyed spawn
// counts of the runs.
std::vector<std::pair<std::string, int>> letterWeights() {
  const auto dir = AssetDirs::generated() / "languages" / "tr-tr";
  const auto w =
      LetterWeights::Parse(ReadTextFile(dir / std::string(kWeightsFileName)), "weights.txt");
  std::vector<std::pair<std::string, int>> out;
  for (const LetterWeight& e : w.entries()) out.emplace_back(EncodeUtf8(e.letter), e.weight);
  return out;
}

}  // namespace

// Returns 2 for bad arguments or a report path that cannot be opened, 1 when the assets, the games
// or the final write fail, and 0 otherwise.
int main(int argc, char** argv) {
  Args a;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. It is set
  // before parse so that --jobs can replace it.
  a.config.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const std::string err = parse(args, a); !err.empty()) {
    std::fprintf(stderr, "balance: %s\n", err.c_str());
    return 2;
  }
  if (a.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (auto missing = AssetDirs::locate()) {
    std::fprintf(stderr, "balance: %s\n", missing->c_str());
    return 1;
  }
  // Tries the path before the long run, not after it. Append mode keeps an earlier report intact
  // in case the games fail.
  std::ofstream probe(a.out, std::ios::app);
  if (!probe) {
    std::fprintf(stderr, "balance: cannot write the report %s\n", a.out.string().c_str());
    return 2;
  }
  probe.close();
  ReportContext ctx;
  ctx.config = a.config;
  ctx.version = LETTERLOFT_VERSION;
  ctx.commit = a.commit;
  ctx.letterWeights = letterWeights();
  ctx.command = "balance";
  for (const auto& s : args) ctx.command += " " + s;
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  int shown = -1;
  // The process id in the directory name keeps two reports made at the same time apart.
  const auto runs = runAll(
      a.config, fs::temp_directory_path() / ("letterloft-balance-" + std::to_string(getpid())),
      error, [&shown](int done, int total) {
        // Prints once per tenth of the way: of 200 games, the 20th gives 10 % and a line, and the
        // next comes at the 40th. As shown starts at -1, the first call prints too.
        const int pct = 100 * done / total;
        if (pct / 10 == shown) return;
        shown = pct / 10;
        std::fprintf(stderr, "balance: %d/%d games\n", done, total);
      });
  if (!runs) {
    std::fprintf(stderr, "balance: %s\n", error.c_str());
    return 1;
  }
  ctx.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::ofstream out(a.out, std::ios::binary | std::ios::trunc);
  out << balanceReport(*runs, ctx);
  // Flushing forces buffered text out, so a full disk is noticed here and not lost in the
  // destructor.
  if (!out.flush()) {
    std::fprintf(stderr, "balance: writing %s failed\n", a.out.string().c_str());
    return 1;
  }
  std::fputs(headline(*runs, ctx).c_str(), stdout);
  std::printf("wrote %s: %zu games in %.0f s\n", a.out.string().c_str(), runs->size(),
              ctx.wallSeconds);
  return 0;
}
