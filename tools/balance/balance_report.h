#pragma once
// The balance report: one self-contained HTML page (inline SVG charts and tables, no
// script, nothing fetched at view time) from the records of the balance games, and its
// headline figures as plain text.
#include <string>
#include <utility>
#include <vector>

#include "tools/balance/balance_runner.h"
#include "tools/balance/run_record.h"

namespace letterloft::balance {

struct ReportContext {
  BalanceConfig config;
  std::string command;  // how the report was made
  double wallSeconds = 0;
  std::string version;
  std::string commit;  // the checkout's commit (and whether it had changes), as told
  // The language's letter frequencies (letter in UTF-8, weight), in alphabet order.
  std::vector<std::pair<std::string, int>> letterWeights;
};

[[nodiscard]] std::string balanceReport(const std::vector<RunRecord>& runs,
                                        const ReportContext& context);
// A few lines: per tuning and player, the level-0 win rate, the levels won, the endless
// game's median length and score, the median wait for a spellable word.
[[nodiscard]] std::string headline(const std::vector<RunRecord>& runs,
                                   const ReportContext& context);

}  // namespace letterloft::balance
