/*
 * Reads the two key and value files of a language folder and decides which language a run plays.
 * ReadLanguageInfo sends both files through ParseKeyValues and tests the vowels and the tutorial
 * word against the folder's alphabet. ChooseLanguage works on a list of codes such as
 * LanguageCodes returns: the flag first, then the stored choice, then LanguageForLocale, then the
 * default. The functions share no state, and a malformed line throws rather than being skipped.
 */
#include "language/language_info.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "language/language_check.h"
#include "language/language_error.h"
#include "language/language_texts.h"
#include "language/utf8.h"

namespace letterloft {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Only a backslash followed by n becomes a line break; any other backslash, one at the very end
// included, is copied as it stands.
std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::map<std::string, std::string, std::less<>> ParseKeyValues(std::string_view text,
                                                               const std::string& source) {
  std::map<std::string, std::string, std::less<>> values;
  std::size_t number = 0;
  for (std::size_t pos = 0; pos <= text.size() && pos < text.size();) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    // Steps past the line feed. For a last line without one, end is text.size(), so pos lands
    // beyond the text and the loop ends.
    pos = end + 1;
    ++number;
    // Decoded only to test the bytes, comment lines included, and to give the error its line
    // number.
    try {
      (void)DecodeUtf8(line);
    } catch (const Utf8Error& e) {
      throw LineError(source, number, e.what());
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    // The first = splits the line, so a = b = c has the key a and the value b = c.
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) throw LineError(source, number, "expected \"key = text\"");
    const std::string key(Trim(trimmed.substr(0, eq)));
    if (key.empty()) throw LineError(source, number, "a line without a key before \"=\"");
    if (!values.emplace(key, Unescape(Trim(trimmed.substr(eq + 1)))).second)
      throw LineError(source, number, "the key \"" + key + "\" stands on an earlier line");
  }
  return values;
}

LanguageInfo ReadLanguageInfo(const fs::path& folder) {
  LanguageInfo info;
  info.code = folder.filename().string();
  info.name = info.code;
  std::error_code ec;
  const fs::path languageFile = folder / std::string(kLanguageFileName);
  if (fs::exists(languageFile, ec)) {
    const auto values = ParseKeyValues(ReadTextFile(languageFile), languageFile.string());
    for (const auto& [key, value] : values) {
      if (key == "name")
        info.name = value;
      else if (key == "vowels")
        info.vowels = DecodeUtf8(value);
      else if (key == "tutorial-word")
        info.tutorialWord = DecodeUtf8(value);
      else
        throw LanguageDataError(languageFile.string() + ": unknown key \"" + key + "\"");
    }
    // Tested after all keys are read, so the defaults are held to the alphabet too when
    // language.txt leaves out vowels or tutorial-word.
    const fs::path alphabetFile = folder / std::string(kAlphabetFileName);
    if (fs::exists(alphabetFile, ec)) {
      const std::u32string letters =
          ParseAlphabetLetters(ReadTextFile(alphabetFile), alphabetFile.string());
      for (const auto& [what, word] :
           {std::pair{"vowels", &info.vowels}, std::pair{"tutorial-word", &info.tutorialWord}}) {
        if (word->empty())
          throw LanguageDataError(languageFile.string() + ": \"" + what + "\" is empty");
        for (const char32_t c : *word) {
          if (letters.find(c) == std::u32string::npos)
            throw LanguageDataError(languageFile.string() + ": \"" + what + "\" holds " +
                                    EncodeUtf8(std::u32string(1, c)) +
                                    ", which is not a letter of " + alphabetFile.string());
        }
      }
    }
  }
  const fs::path textsFile = folder / std::string(kTextsFileName);
  if (fs::exists(textsFile, ec))
    info.texts = ParseKeyValues(ReadTextFile(textsFile), textsFile.string());
  return info;
}

std::vector<std::string> LanguageCodes(const fs::path& languagesDir) {
  std::vector<std::string> codes;
  std::error_code ec;
  for (fs::directory_iterator it(languagesDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) && fs::is_regular_file(it->path() / std::string(kWordsFileName), ec))
      codes.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting makes the first match in LanguageForLocale the same
  // everywhere.
  std::sort(codes.begin(), codes.end());
  return codes;
}

// de_DE.UTF-8 becomes de_DE, then de-de, with de as its language. A code equal to de-de wins over
// an earlier one that shares only the language; with en-us and tr-tr alone, en_GB gives en-us by
// the second loop.
std::string LanguageForLocale(std::string_view locale, const std::vector<std::string>& codes) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string wanted = Lower(locale);
  std::replace(wanted.begin(), wanted.end(), '_', '-');
  const std::string language = wanted.substr(0, wanted.find('-'));
  for (const std::string& code : codes)
    if (Lower(code) == wanted) return code;
  for (const std::string& code : codes)
    if (Lower(code).substr(0, Lower(code).find('-')) == language) return code;
  return {};
}

std::string ChooseLanguage(const std::optional<std::string>& flag, const std::string& stored,
                           std::string_view locale, const std::vector<std::string>& codes) {
  // Returned without a look at codes; LanguageController::SetLanguage falls back when AllLanguages
  // lacks it. A stored choice that is no longer in codes fails the next test and leaves the
  // decision to the locale.
  if (flag) return *flag;
  if (std::find(codes.begin(), codes.end(), stored) != codes.end()) return stored;
  if (std::string fromLocale = LanguageForLocale(locale, codes); !fromLocale.empty())
    return fromLocale;
  return std::string(kDefaultLanguage);
}

}  // namespace letterloft
