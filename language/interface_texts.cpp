#include "language/interface_texts.h"

#include <map>
#include <mutex>

#include "game/asset_dirs.h"
#include "game/power_colors.h"
#include "language/language_controller.h"
#include "language/language_info.h"

namespace letterloft {

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// The texts of a shipped language read from the game's files, for a text wanted before a
// language is selected (or one the selected language lacks); read once.
const Texts& ShippedTexts(std::string_view code) {
  static std::mutex lock;
  static std::map<std::string, Texts, std::less<>> read;
  std::lock_guard guard(lock);
  auto it = read.find(code);
  if (it == read.end()) {
    Texts texts;
    try {
      texts = ReadLanguageInfo(AssetDirs::generated() / "languages" / std::string(code)).texts;
    } catch (const std::exception&) {
      // No game files (a test without them): the key stands for the text.
    }
    it = read.emplace(std::string(code), std::move(texts)).first;
  }
  return it->second;
}

const std::string* Find(const Texts& texts, std::string_view key) {
  auto it = texts.find(key);
  return it == texts.end() ? nullptr : &it->second;
}

std::string Fill(std::string text, std::initializer_list<std::string> args) {
  int n = 1;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(n++) + "}";
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + arg.size()))
      text.replace(at, mark.size(), arg);
  }
  return text;
}

}  // namespace

std::string Text(std::string_view key, std::initializer_list<std::string> args) {
  // The selected language's folder, then the game's own files of that language (a folder
  // made elsewhere, e.g. by a test, may hold no texts), then the fallback language's.
  const bool selected = LanguageController::_SelectedLanguage != nullptr;
  const std::string& selectedCode = LanguageController::SelectedInfo().code;
  const std::string code =
      selected && !selectedCode.empty() ? selectedCode : std::string(kDefaultLanguage);
  const std::string* text =
      selected ? Find(LanguageController::SelectedInfo().texts, key) : nullptr;
  if (!text) text = Find(ShippedTexts(code), key);
  if (!text) text = Find(ShippedTexts(kFallbackLanguage), key);
  return Fill(text ? *text : std::string(key), args);
}

std::vector<std::string_view> RequiredTextKeys() {
  std::vector<std::string_view> keys(std::begin(kInterfaceTextKeys), std::end(kInterfaceTextKeys));
  for (const PowerColor& p : kPowerColors) keys.insert(keys.end(), {p.titleKey, p.lineKey, p.tipKey});
  return keys;
}

}  // namespace letterloft
