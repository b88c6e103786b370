// pref_arrays.cpp: byte layout, Base64 and the store access of stored arrays.
#include "shell/pref_arrays.h"

#include "scene/log.h"
#include "scene/prefs.h"

namespace gb::pref_arrays {

namespace {

// Turns bool and int vectors into Base64 text held as string preferences, and back again. Writing
// goes from the setters through the encoders to the byte layout and then Base64; reading takes the
// same steps in reverse. The parsers only return what went wrong, while the decoders, which know
// the key, do the logging. Nothing is kept between calls, so the writing and reading halves must
// agree on type code, header and bit order. A character's position in this alphabet is its 6-bit
// value, and sextet must stay its exact inverse.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 'A' as 0, 'a' as 26 and '0' as 52. Everything else, '=' included, gives -1, so the decoder
// has to deal with padding before it calls this.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Shifting instead of copying memory fixes the byte order on every machine: 258 is written as 2,
// 1, 0, 0.
void put_le32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// There is no bounds check: the caller must make sure that at + 4 does not pass the end. The cast
// before the shift keeps a high top byte out of a signed int's sign bit.
std::uint32_t get_le32(const Bytes& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return v;
}

// Problem::none logs nothing, so the decoders can pass on every parse result without testing it.
void report(const std::string& key, Problem p) {
  if (p == Problem::not_bool_array)
    scene::log().warning(kLogNotBool, key + " is not a boolean array");
  else if (p == Problem::corrupt)
    scene::log().warning(kLogCorrupt, "Corrupt preference file for " + key);
}

}  // namespace

std::string base64_encode(const Bytes& bytes) {
  std::string out;
  // Four characters for each started group of three bytes: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Bytes 1, 2, 3 form 0x010203, which splits into the sextets 0, 16, 8, 3 and gives "AQID".
    std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  std::size_t rest = bytes.size() - i;
  // One leftover byte fills two sextets, with the low four bits zero, so a single 1 becomes
  // "AQ==". Two leftover bytes fill three sextets and take one '='.
  if (rest == 1) {
    std::uint32_t v = bytes[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::optional<Bytes> base64_decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!is_space(c)) clean += c;
  // The length is tested after white space is dropped, so wrapped text still passes. Empty text
  // passes too and gives zero bytes, which both parsers then report as corrupt.
  if (clean.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    const bool last = i + 4 == clean.size();
    int pad = 0;
    // Padding is recognised only in the last group and for at most two characters. In "A===" the
    // second character is therefore still looked up, and the text is refused.
    if (last && clean[i + 3] == '=') pad = clean[i + 2] == '=' ? 2 : 1;
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      int s = 0;
      if (k < 4 - pad) {
        s = sextet(clean[i + k]);
        if (s < 0) return std::nullopt;  // foreign character, or '=' inside
      }
      // Padding positions shift in zeros, which keeps the real bits in place: "AQ==" gives
      // 0x010000, and with pad 2 just the top byte, 1, is written.
      v = (v << 6) | static_cast<std::uint32_t>(s);
    }
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

Bytes bool_array_bytes(const std::vector<bool>& values) {
  Bytes out;
  out.reserve(kHeaderBytes + (values.size() + 7) / 8);
  out.push_back(kBoolArrayType);
  put_le32(out, static_cast<std::uint32_t>(values.size()));
  // The zero fill matters because the loop below only sets bits. The values true, false, true give
  // the bytes 2, 3, 0, 0, 0, 5.
  out.resize(kHeaderBytes + (values.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i]) out[kHeaderBytes + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  return out;
}

Bytes int_array_bytes(const std::vector<int>& values) {
  Bytes out;
  out.reserve(1 + 4 * values.size());
  out.push_back(kIntArrayType);
  // Negative numbers travel as their two's complement pattern, so -1 becomes four bytes of 255.
  for (int v : values) put_le32(out, static_cast<std::uint32_t>(v));
  return out;
}

BoolRead parse_bool_array(const Bytes& bytes) {
  BoolRead r;
  // The size test must come first, since the type code and the count are read without further
  // checks.
  if (bytes.size() < kHeaderBytes) {
    r.problem = Problem::corrupt;
    return r;
  }
  if (bytes[0] != kBoolArrayType) {
    r.problem = Problem::not_bool_array;
    return r;
  }
  // Comparing in 64 bits keeps the multiplication by 8 from wrapping. The test bounds both the
  // resize and the reads below: 6 bytes leave room for 8 elements, so a count of 9 is corrupt.
  // Surplus bytes after the last element are accepted.
  const std::uint64_t count = get_le32(bytes, 1);
  const std::uint64_t room = 8ull * (bytes.size() - kHeaderBytes);
  if (count > room) {
    r.problem = Problem::corrupt;
    return r;
  }
  r.values.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < r.values.size(); ++i)
    r.values[i] = (bytes[kHeaderBytes + i / 8] >> (i % 8)) & 1u;
  return r;
}

IntRead parse_int_array(const Bytes& bytes) {
  IntRead r;
  // The minimum of five bytes is the type code plus one element. Whole elements are required so
  // that the loop's last four-byte read ends exactly at the end.
  if (bytes.size() < kHeaderBytes || bytes[0] != kIntArrayType || (bytes.size() - 1) % 4 != 0) {
    r.problem = Problem::corrupt;
    return r;
  }
  r.values.reserve((bytes.size() - 1) / 4);
  for (std::size_t at = 1; at < bytes.size(); at += 4)
    r.values.push_back(static_cast<int>(static_cast<std::int32_t>(get_le32(bytes, at))));
  return r;
}

std::string encode_bool_array(const std::vector<bool>& values) { return base64_encode(bool_array_bytes(values)); }
std::string encode_int_array(const std::vector<int>& values) { return base64_encode(int_array_bytes(values)); }

std::vector<bool> decode_bool_array(const std::string& key, std::string_view text) {
  auto bytes = base64_decode(text);
  if (!bytes) {
    report(key, Problem::corrupt);
    return {};
  }
  BoolRead r = parse_bool_array(*bytes);
  report(key, r.problem);
  // The parsers return before filling values when they find a problem, so this is empty in that
  // case. The move is explicit because a member of a local is not moved on return by itself.
  return std::move(r.values);
}

std::vector<int> decode_int_array(const std::string& key, std::string_view text) {
  auto bytes = base64_decode(text);
  if (!bytes) {
    report(key, Problem::corrupt);
    return {};
  }
  IntRead r = parse_int_array(*bytes);
  report(key, r.problem);
  return std::move(r.values);
}

void set_bool_array(scene::Prefs& prefs, const std::string& key, const std::vector<bool>& values) {
  prefs.set_string(key, encode_bool_array(values));
}

void set_int_array(scene::Prefs& prefs, const std::string& key, const std::vector<int>& values) {
  prefs.set_string(key, encode_int_array(values));
}

std::vector<bool> get_bool_array(const scene::Prefs& prefs, const std::string& key, bool default_value,
                                 std::size_t default_size) {
  // Testing for the key first separates absent from unreadable: an absent key gives the defaults
  // without a log entry, an unreadable one gives an empty array and a warning.
  if (!prefs.has(key)) return std::vector<bool>(default_size, default_value);
  // A value stored under another type reads as "" and so as corrupt.
  return decode_bool_array(key, prefs.get_string(key));
}

std::vector<int> get_int_array(const scene::Prefs& prefs, const std::string& key, int default_value,
                               std::size_t default_size) {
  if (!prefs.has(key)) return std::vector<int>(default_size, default_value);
  return decode_int_array(key, prefs.get_string(key));
}

}  // namespace gb::pref_arrays
