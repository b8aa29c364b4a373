/*
 * Reads a JSON object into a map of text values and stops at the first problem with a
 * RemoteValuesError. Syntax errors carry a line and column worked out from the parser's byte
 * offset; errors found afterwards, while the members are converted, name the source and, where
 * there is one, the key.
 */
#include "services/remote_values_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <utility>

namespace letterloft {

namespace {

// Line and column (both from 1) of a byte offset.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t offset) {
  int line = 1, column = 1;
  // Columns count bytes, so a two-byte UTF-8 character advances the column by 2. An offset past
  // the end stops at the end of the text.
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

std::string at(const std::string& source, std::string_view text, std::size_t offset) {
  auto [line, column] = lineAndColumn(text, offset);
  return source + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

std::map<std::string, std::string> parseRemoteValues(std::string_view json, const std::string& sourceName) {
  rapidjson::Document doc;
  // Numbers arrive as strings under this flag, so the IsString() branch below handles them too and
  // their spelling is kept.
  doc.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag>(json.data(), json.size());
  if (doc.HasParseError())
    throw RemoteValuesError(at(sourceName, json, doc.GetErrorOffset()) + ": " +
                            rapidjson::GetParseError_En(doc.GetParseError()));
  if (!doc.IsObject())
    throw RemoteValuesError(sourceName + ": expected a JSON object of key -> value at the top level");
  std::map<std::string, std::string> values;
  // Indexed: RapidJSON's iterator comparison is ambiguous to clang in C++20.
  for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
    const auto& m = doc.MemberBegin()[i];
    std::string key(m.name.GetString(), m.name.GetStringLength());
    if (key.empty()) throw RemoteValuesError(sourceName + ": a key is empty");
    const auto& v = m.value;
    std::string text;
    if (v.IsString())
      text.assign(v.GetString(), v.GetStringLength());
    else if (v.IsBool())
      text = v.GetBool() ? "true" : "false";
    else if (!v.IsNull())
      throw RemoteValuesError(sourceName + ": value of \"" + key + "\" must be a string, a number, true, false or null");
    // RapidJSON keeps repeated members in the document, so a duplicate key shows up only here,
    // when emplace() refuses it.
    if (!values.emplace(key, std::move(text)).second)
      throw RemoteValuesError(sourceName + ": key \"" + key + "\" appears twice");
  }
  return values;
}

}  // namespace letterloft
