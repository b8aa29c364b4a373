/*
 * Builds the manual page and the Markdown option list as strings, both from optionTable(), so a
 * new row shows up in each. Text from the table passes through an escaper for its format, except
 * the names in Markdown code spans. The fixed man page sections are already troff and are added as
 * they stand.
 */
#include "app/option_docs.h"

#include "app/command_line.h"

namespace letterloft {

namespace {

// Text for a troff line: backslashes and hyphens escaped (a bare '-' may become a hyphen,
// but options must stay minus signs), and a leading '.' or '\'' kept from reading as a
// request.
std::string troff(std::string_view text) {
  std::string out;
  // "\&" is a zero-width character: ".5 s" becomes "\&.5 s", which troff prints as text.
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) out += "\\&";
  // One pass over the input, so the backslashes added here are not escaped again: "--seed" gives
  // "\-\-seed".
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

// Text for a Markdown table cell: nothing in it reads as markup, a pipe or an HTML tag.
std::string markdown(std::string_view text) {
  std::string out;
  // Works character by character: "a_b|c" gives "a\_b\|c", and "<n>" gives "&lt;n&gt;".
  for (char c : text) {
    if (c == '\\' || c == '|' || c == '*' || c == '`' || c == '_')
      out += std::string("\\") + c;
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// A heading is written whenever the group differs from the row before, so the rows of a group must
// stand together in the table, or its heading appears twice.
std::string manOptions() {
  std::string out = ".SH OPTIONS\n";
  std::string_view group;
  for (const OptionRow& row : optionTable()) {
    if (row.group != group) {
      group = row.group;
      out += ".SS " + troff(group) + "\n";
    }
    // .TP takes the next line as the tag and what follows as its indented text, so name, alias and
    // value must stay on one line, with the help on the next.
    out += ".TP\n\\fB" + troff(row.name) + "\\fR";
    if (!row.alias.empty()) out += ", \\fB" + troff(row.alias) + "\\fR";
    // The value comes after the alias and stands for both spellings. An optional value is joined
    // on without a space, a required one gets a space.
    if (!row.valueName.empty())
      out += std::string(row.optionalValue() ? "" : " ") + "\\fI" + troff(row.valueName) + "\\fR";
    out += "\n" + troff(row.help) + "\n";
  }
  return out;
}

// Already troff and never passed through troff(): a hyphen that must stay a minus sign is written
// "\\-" here, and no text line may start with a dot or an apostrophe.
constexpr std::string_view kDescription =
    ".SH DESCRIPTION\n"
    "Letterloft is a portrait, single\\-player word game. Balloons carrying letters rise and\n"
    "pile up under the ceiling; pop them to spell words of 3 to 7 letters (Turkish by\n"
    "default). The word bar shows how many letters the word needs; every popped letter\n"
    "fills its next tile, and the word is judged when the last tile is filled. A found word\n"
    "completes a part of the level; a wrong word raises the thorn below the pile, and when a\n"
    "balloon touches its red line the game is over.\n"
    ".PP\n"
    "Play with the mouse or a touch screen. The window keeps the phone picture (9:16) with\n"
    "bars around it at any size. While it is minimised or in the background the game stops,\n"
    "sound and clocks included, and goes on where it was when the window comes back.\n"
    "Without a sound device the game plays silently; without a display, run it with\n"
    "\\fB\\-\\-headless\\fR.\n";

// The sections after the options, under the same rules as the description. Key names, paths and
// exit codes are typed by hand here, so a change to them in the program has to be repeated in this
// text.
constexpr std::string_view kRest =
    ".SH KEYS\n"
    ".TP\n\\fBF11\\fR, \\fBAlt+Enter\\fR\n"
    "Fullscreen on the display the window is on, and back.\n"
    ".TP\n\\fBEscape\\fR\n"
    "The game's back key: during a game it opens the pause screen and closes it again;\n"
    "elsewhere it closes the window, until a screen takes the back key over.\n"
    ".TP\n\\fBP\\fR\n"
    "Opens the pause screen during a game, and closes it again.\n"
    ".SH FILES\n"
    ".TP\n\\fI$XDG_DATA_HOME/letterloft/settings.txt\\fR\n"
    "The stored settings (progress, sound, language). Without \\fBXDG_DATA_HOME\\fR the folder\n"
    "is \\fI~/.local/share/letterloft\\fR; \\fB\\-\\-data\\-dir\\fR names another.\n"
    ".TP\n\\fI$XDG_DATA_HOME/letterloft/letterloft.log\\fR\n"
    "Every log line of the runs, appended.\n"
    ".TP\n\\fI<prefix>/share/letterloft\\fR\n"
    "The game's files: font, sounds and word lists, found next to the program\n"
    "(\\fI<prefix>/bin/../share/letterloft\\fR); \\fB\\-\\-version\\fR names the folder in use.\n"
    ".SH ENVIRONMENT\n"
    ".TP\n\\fBXDG_DATA_HOME\\fR\n"
    "Where the data folder is made (see FILES).\n"
    ".TP\n\\fBSDL_VIDEODRIVER\\fR, \\fBSDL_AUDIODRIVER\\fR\n"
    "SDL's video and sound drivers, e.g. \\fBx11\\fR, \\fBwayland\\fR, \\fBdummy\\fR.\n"
    ".SH EXIT STATUS\n"
    "0 when the run ended normally; 1 when it could not start or failed (no display, the\n"
    "game's files missing, a file that could not be written); 2 for bad input on the\n"
    "command line or in a file it names, before anything is written.\n"
    ".SH EXAMPLES\n"
    ".TP\n\\fBletterloft \\-\\-headless \\-\\-seed 7 \\-\\-autoplay \\-\\-duration 120 \\-\\-trace "
    "run.jsonl\\fR\n"
    "Two minutes of play by the bot, without a window, written as a trace.\n"
    ".TP\n\\fBletterloft \\-\\-headless \\-\\-screenshot start.png \\-\\-at 7 \\-\\-duration "
    "7\\fR\n"
    "A picture of the start screen.\n"
    ".TP\n\\fBletterloft \\-\\-screen 1080x2340 \\-\\-safe\\-area 0,0,1080,2220 \\-\\-dpi "
    "409,411\\fR\n"
    "The game as a phone with a notch would show it.\n";

}  // namespace

std::string manPage(std::string_view version) {
  // The empty third argument of .TH is the date, so the page depends only on the version and the
  // option table.
  std::string out = ".TH LETTERLOFT 6 \"\" \"letterloft " + troff(version) + "\" \"Games\"\n";
  out += ".SH NAME\nletterloft \\- pop letter balloons to spell words\n";
  out += ".SH SYNOPSIS\n.B letterloft\n[\\fIoptions\\fR]\n";
  out += kDescription;
  out += manOptions();
  out += kRest;
  return out;
}

std::string optionsMarkdown() {
  std::string out;
  // Starts empty, so the first row must have a named group to get a table header.
  std::string_view group;
  for (const OptionRow& row : optionTable()) {
    if (row.group != group) {
      // The blank line ends the table before; the first group has none to end.
      if (!group.empty()) out += "\n";
      group = row.group;
      out += "**" + std::string(group) + "**\n\n| option | meaning |\n|---|---|\n";
    }
    // Backslash escapes do not work inside a code span, so the name, value and alias go in as they
    // are and must hold no backtick or pipe.
    out += "| `" + std::string(row.name);
    if (!row.valueName.empty())
      out += (row.optionalValue() ? "" : " ") + std::string(row.valueName);
    out += "`";
    if (!row.alias.empty()) out += ", `" + std::string(row.alias) + "`";
    out += " | " + markdown(row.help) + " |\n";
  }
  return out;
}

}  // namespace letterloft
