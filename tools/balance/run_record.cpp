/*
 * Turns a RunRecord into one JSON object and back again. toJson streams the fields through a
 * rapidjson writer as it goes, while runFromJson parses the whole text first, checks types, and
 * only then copies values out. The two directions share nothing but the key names, spelt out on
 * both sides, and the name tables below, so a key renamed or added in one half needs the same
 * change in the other. Games are objects, while bars are two-element arrays told apart by position
 * alone.
 */
#include "tools/balance/run_record.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace letterloft::balance {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Both tables are indexed by the enumerator's value, so their order must follow
// GameRecord::Outcome and LossCause, and a new enumerator needs its name here. Reading goes the
// other way: "lost" is found at index 1 and cast back to Outcome::Lost.
constexpr std::string_view kOutcomes[] = {"won", "lost", "unfinished"};
constexpr std::string_view kCauses[] = {"thorn", "no-word", "pace"};

// The length is passed along because a string_view need not end in a zero byte.
void key(Writer& w, std::string_view k) { w.Key(k.data(), static_cast<unsigned>(k.size())); }
void str(Writer& w, std::string_view k, std::string_view v) {
  key(w, k);
  w.String(v.data(), static_cast<unsigned>(v.size()));
}

// The map iterates in key order, so equal counts give equal text.
void writeCounts(Writer& w, std::string_view k, const std::map<std::string, int>& counts) {
  key(w, k);
  w.StartObject();
  for (const auto& [name, n] : counts) {
    key(w, name);
    w.Int(n);
  }
  w.EndObject();
}

void writeGame(Writer& w, const GameRecord& g) {
  w.StartObject();
  key(w, "level"), w.Int(g.level);
  key(w, "continued"), w.Bool(g.continued);
  key(w, "start"), w.Double(g.start);
  key(w, "end"), w.Double(g.end);
  str(w, "outcome", kOutcomes[static_cast<int>(g.outcome)]);
  key(w, "words"), w.Int(g.wordsFound);
  key(w, "wrong"), w.Int(g.wrongWords);
  // A game without a cause leaves the key out altogether. Writing null instead would make readGame
  // reject the game, since it accepts only a string here.
  if (g.cause) str(w, "cause", lossCauseName(*g.cause));
  key(w, "wordAtLoss"), w.Int(g.wordAtLoss);
  key(w, "thorn"), w.Double(g.thornSteps);
  key(w, "score"), w.Int(g.score);
  w.EndObject();
}

// N is deduced from the array, so one search serves both tables. The position found is the
// enumerator's value.
template <std::size_t N>
std::optional<int> indexOf(const std::string_view (&names)[N], std::string_view v) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == v) return static_cast<int>(i);
  return std::nullopt;
}

std::map<std::string, int> readCounts(const rapidjson::Value& v) {
  std::map<std::string, int> out;
  if (!v.IsObject()) return out;
  for (const auto& m : v.GetObject())
    if (m.value.IsInt()) out[m.name.GetString()] = m.value.GetInt();
  return out;
}

// HasMember has to come first, because rapidjson asserts when operator[] is given a key that is
// not there. v must already be known to be an object.
bool has(const rapidjson::Value& v, const char* k, bool (rapidjson::Value::*is)() const) {
  return v.HasMember(k) && (v[k].*is)();
}

std::optional<GameRecord> readGame(const rapidjson::Value& v) {
  using V = rapidjson::Value;
  if (!v.IsObject()) return std::nullopt;
  // Types are checked before anything is read, since rapidjson's getters assert on the wrong type.
  // Times and thorn steps pass as any number, so a whole 12 is as good as 12.0.
  for (const char* k : {"level", "words", "wrong", "wordAtLoss", "score"})
    if (!has(v, k, &V::IsInt)) return std::nullopt;
  for (const char* k : {"start", "end", "thorn"})
    if (!has(v, k, &V::IsNumber)) return std::nullopt;
  if (!has(v, "continued", &V::IsBool) || !has(v, "outcome", &V::IsString)) return std::nullopt;
  GameRecord g;
  g.level = v["level"].GetInt();
  g.continued = v["continued"].GetBool();
  g.start = v["start"].GetDouble();
  g.end = v["end"].GetDouble();
  const auto outcome = indexOf(kOutcomes, v["outcome"].GetString());
  if (!outcome) return std::nullopt;
  g.outcome = static_cast<GameRecord::Outcome>(*outcome);
  g.wordsFound = v["words"].GetInt();
  g.wrongWords = v["wrong"].GetInt();
  if (v.HasMember("cause")) {
    if (!v["cause"].IsString()) return std::nullopt;
    const auto cause = indexOf(kCauses, v["cause"].GetString());
    if (!cause) return std::nullopt;
    g.cause = static_cast<LossCause>(*cause);
  }
  g.wordAtLoss = v["wordAtLoss"].GetInt();
  g.thornSteps = static_cast<float>(v["thorn"].GetDouble());
  g.score = v["score"].GetInt();
  return g;
}

}  // namespace

// The view points into a constant table, so it stays valid for the whole run.
std::string_view lossCauseName(LossCause c) { return kCauses[static_cast<int>(c)]; }

std::string toJson(const RunRecord& r) {
  rapidjson::StringBuffer buf;
  Writer w(buf);
  w.StartObject();
  key(w, "tuning"), w.Int(r.tuning);
  str(w, "profile", r.profile);
  key(w, "endless"), w.Bool(r.endless);
  // The seed uses the full unsigned 64-bit range, which a double could not hold exactly.
  key(w, "seed"), w.Uint64(r.seed);
  key(w, "seconds"), w.Double(r.seconds);
  key(w, "games");
  w.StartArray();
  for (const GameRecord& g : r.games) writeGame(w, g);
  w.EndArray();
  key(w, "bars");
  w.StartArray();
  // A bar is [length, seconds], with -1 standing for a bar that never became spellable: length 4
  // with no time is written as 4 and -1.
  for (const BarRecord& b : r.bars) {
    w.StartArray();
    w.Int(b.length);
    w.Double(b.toSpellable.value_or(-1));
    w.EndArray();
  }
  w.EndArray();
  writeCounts(w, "spawned", r.spawned);
  writeCounts(w, "power", r.power);
  writeCounts(w, "bot", r.bot);
  key(w, "longestIdle"), w.Double(r.longestIdle);
  key(w, "samples");
  w.StartObject();
  for (const auto& [name, values] : r.samples) {
    key(w, name.c_str());
    w.StartArray();
    for (double v : values) w.Double(v);
    w.EndArray();
  }
  w.EndObject();
  w.EndObject();
  // GetString points into buf, and the returned string copies it before buf is destroyed.
  return buf.GetString();
}

// The texts come from this program's own workers: a record that does not have the
// expected shape is rejected whole, never read in part.
std::optional<RunRecord> runFromJson(std::string_view text) {
  rapidjson::Document d;
  d.Parse(text.data(), text.size());
  if (d.HasParseError() || !d.IsObject()) return std::nullopt;
  // "samples" is not in this list because it may be absent, which leaves the map empty.
  for (const char* k : {"tuning", "profile", "endless", "seed", "seconds", "games", "bars",
                        "spawned", "power", "bot", "longestIdle"})
    if (!d.HasMember(k)) return std::nullopt;
  if (!d["games"].IsArray() || !d["bars"].IsArray() || !d["profile"].IsString() ||
      !d["tuning"].IsInt() || !d["endless"].IsBool() || !d["seed"].IsUint64() ||
      !d["seconds"].IsNumber() || !d["longestIdle"].IsNumber())
    return std::nullopt;
  RunRecord r;
  r.tuning = d["tuning"].GetInt();
  r.profile = d["profile"].GetString();
  r.endless = d["endless"].GetBool();
  r.seed = d["seed"].GetUint64();
  r.seconds = d["seconds"].GetDouble();
  for (const auto& g : d["games"].GetArray()) {
    // One malformed game discards the whole record, including the games already read.
    auto game = readGame(g);
    if (!game) return std::nullopt;
    r.games.push_back(*game);
  }
  for (const auto& b : d["bars"].GetArray()) {
    if (!b.IsArray() || b.Size() != 2 || !b[0].IsInt() || !b[1].IsNumber()) return std::nullopt;
    const double t = b[1].GetDouble();
    // A time of 0 is a real one, a word being there at once; only a negative number turns back
    // into none.
    r.bars.push_back({b[0].GetInt(), t < 0 ? std::nullopt : std::optional<double>(t)});
  }
  r.spawned = readCounts(d["spawned"]);
  r.power = readCounts(d["power"]);
  r.bot = readCounts(d["bot"]);
  r.longestIdle = d["longestIdle"].GetDouble();
  if (d.HasMember("samples")) {
    if (!d["samples"].IsObject()) return std::nullopt;
    const rapidjson::Value& samples = d["samples"];
    for (const auto& m : samples.GetObject()) {
      if (!m.value.IsArray()) return std::nullopt;
      // The entry is made before its values are read, so a sample name with an empty array
      // survives the round trip.
      auto& out = r.samples[m.name.GetString()];
      for (const auto& v : m.value.GetArray()) {
        if (!v.IsNumber()) return std::nullopt;
        out.push_back(v.GetDouble());
      }
    }
  }
  return r;
}

}  // namespace letterloft::balance
