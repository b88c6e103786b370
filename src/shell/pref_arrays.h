// pref_arrays.h: the array encoding of the stored settings. An array becomes
// bytes, the bytes standard Base64 text (with padding), and the text is
// stored as a string under its key.
//   bool array: byte 0 = 2; bytes 1..4 = element count, 32-bit little-endian;
//               from byte 5 the elements eight per byte, element i at bit
//               i % 8 of byte 5 + i / 8 (least significant first), unused
//               high bits 0. Length 5 + ceil(count / 8).
//   int array:  byte 0 = 1; then each element as a 32-bit little-endian
//               signed integer. Length 1 + 4 * count.
// A stored value that cannot be read (undecodable Base64, fewer than 5 bytes,
// a wrong type code, a count larger than the bytes that follow, an int payload
// that is not whole elements) reads as an empty array and is logged:
//   "prefs.corrupt_array"   "Corrupt preference file for " + key
//   "prefs.not_bool_array"  key + " is not a boolean array"
// (an int array with a wrong type code is reported as corrupt).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {
class Prefs;
}

namespace gb::pref_arrays {

inline constexpr std::uint8_t kIntArrayType = 1;
inline constexpr std::uint8_t kBoolArrayType = 2;
inline constexpr std::size_t kHeaderBytes = 5;  // shortest readable value

inline constexpr const char* kLogCorrupt = "prefs.corrupt_array";
inline constexpr const char* kLogNotBool = "prefs.not_bool_array";

using Bytes = std::vector<std::uint8_t>;

// Standard Base64 with '=' padding.
std::string base64_encode(const Bytes& bytes);
// Nullopt when the text is not Base64 (ASCII white space is skipped).
std::optional<Bytes> base64_decode(std::string_view text);

Bytes bool_array_bytes(const std::vector<bool>& values);
Bytes int_array_bytes(const std::vector<int>& values);

// What reading a value found.
enum class Problem { none, corrupt, not_bool_array };
struct BoolRead {
  std::vector<bool> values;
  Problem problem = Problem::none;
};
struct IntRead {
  std::vector<int> values;
  Problem problem = Problem::none;
};
BoolRead parse_bool_array(const Bytes& bytes);
IntRead parse_int_array(const Bytes& bytes);

// Text as stored.
std::string encode_bool_array(const std::vector<bool>& values);
std::string encode_int_array(const std::vector<int>& values);
// Decodes stored text; a value that cannot be read is logged under `key` and
// gives an empty array.
std::vector<bool> decode_bool_array(const std::string& key, std::string_view text);
std::vector<int> decode_int_array(const std::string& key, std::string_view text);

// Store access. Reading with a default: an absent key gives `default_size`
// copies of `default_value`; a present one its decoded array, whatever its
// length (empty when unreadable).
void set_bool_array(scene::Prefs& prefs, const std::string& key, const std::vector<bool>& values);
void set_int_array(scene::Prefs& prefs, const std::string& key, const std::vector<int>& values);
std::vector<bool> get_bool_array(const scene::Prefs& prefs, const std::string& key, bool default_value,
                                 std::size_t default_size);
std::vector<int> get_int_array(const scene::Prefs& prefs, const std::string& key, int default_value,
                               std::size_t default_size);

}  // namespace gb::pref_arrays
