#pragma once
// UTF-8 <-> UTF-32 at the edges. Files and texts are UTF-8; inside, a letter is one Unicode
// code point (char32_t) and a word a std::u32string, one letter per element.
// Header-only so that the build-time tools can use it without linking anything.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Bytes that are not well-formed UTF-8: a bad lead or continuation byte, a truncated
// sequence, an overlong form, a surrogate or a value above U+10FFFF.
class Utf8Error : public std::runtime_error {
 public:
  Utf8Error(const std::string& what, std::size_t offset)
      : std::runtime_error(what), _offset(offset) {}
  // Byte offset in the decoded text where the bad sequence starts.
  [[nodiscard]] std::size_t offset() const { return _offset; }

 private:
  std::size_t _offset;
};

// One decoded code point and the number of bytes it took; length 0 means malformed.
struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;
};

[[nodiscard]] inline Utf8Char DecodeUtf8Char(std::string_view text, std::size_t pos) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;  // the smallest code point that needs this many bytes
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return {};
  }
  if (text.size() - pos < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0u) != 0x80u) return {};
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// Throws Utf8Error naming the byte offset of the first malformed sequence.
[[nodiscard]] inline std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8Char(text, pos);
    if (c.length == 0) {
      throw Utf8Error("malformed UTF-8 at byte " + std::to_string(pos), pos);
    }
    out.push_back(c.code);
    pos += c.length;
  }
  return out;
}

// A value that is no code point (a surrogate, above U+10FFFF) is written as U+FFFD.
inline void AppendUtf8(std::string& out, char32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

[[nodiscard]] inline std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

[[nodiscard]] inline std::string EncodeUtf8(char32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

}  // namespace engine
