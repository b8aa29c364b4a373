#pragma once
// Every text the screens show comes from the selected language's texts.txt (see
// language/language_info.h), looked up by key: "play", "win.title", "tutorial.write.line",
// ... The keys every language must give are RequiredTextKeys(): kInterfaceTextKeys and each
// power colour's three (its row in game/power_colors.h); a test holds each shipped language
// to them. To add a text: add its key here and its line to every texts.txt.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace letterloft {

inline constexpr std::string_view kInterfaceTextKeys[] = {
    // start, win and game-over screens, the top bar and the word bar
    "level",
    "play",
    "win.title",
    "win.done",
    "win.next",
    "over.title",
    "over.normal",
    "over.endless",
    "over.try-again",
    "over.restart",
    "remove",
    "score",
    "high-score",
    "endless",
    "endless.title",
    "language",
    // the power-ups' skip and resume buttons (each colour's announcement, explanation and
    // tip are its row's keys)
    "power.skip",
    "power.resume",
    // the pause screen and its switches
    "pause.title",
    "pause.resume",
    "pause.quit",
    "pause.sound.on",
    "pause.sound.off",
    "pause.vibration.on",
    "pause.vibration.off",
    // the tutorials
    "tutorial.write.title",
    "tutorial.write.line",
    "tutorial.progress.title",
    "tutorial.progress.line1",
    "tutorial.progress.line2",
    "tutorial.thorn.title",
    "tutorial.thorn.line1",
    "tutorial.thorn.line2",
    "tutorial.thorn.line3",
    "tutorial.continue",
    // the save-problem band and the simulated adverts
    "save.problem",
    "ad.simulated",
    "ad.interstitial",
    "ad.rewarded",
    "ad.reward-earned",
    "ad.reward-in",
    "ad.banner",
    "ad.close",
};

// Every key a language's texts.txt must give: kInterfaceTextKeys, then each power colour's
// title, line and tip keys.
[[nodiscard]] std::vector<std::string_view> RequiredTextKeys();

// The selected language's text for key (before a language is selected, the default
// language's); when its folder lacks the key, the game's own texts of that language, then
// the fallback language's; the key itself when that lacks it too. "{1}", "{2}", ... stand for
// `args` in order.
[[nodiscard]] std::string Text(std::string_view key, std::initializer_list<std::string> args = {});

}  // namespace letterloft
