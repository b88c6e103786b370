// po_catalogue.cpp: the PO reader (see po_catalogue.h).
#include "menus/po_catalogue.h"

#include <cctype>
#include <optional>

namespace gb {

namespace {

// Reads the catalogue line by line, gathering one entry at a time and storing it when the next one
// begins or the text ends. read_quoted decodes a string and hands failures back as a reason;
// parse_po adds the line number, marks the open entry broken and carries on, so later entries are
// still read. The last keyword seen decides where continuation strings go.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A piece of a line for a problem message: at most 40 bytes, so a huge key
// or trailing text never makes a huge message.
std::string excerpt(std::string_view s) {
  constexpr std::size_t kMax = 40;
  return s.size() <= kMax ? std::string(s) : std::string(s.substr(0, kMax)) + "...";
}

// Reads the quoted string at the start of `s` (after the keyword): "...".
// Anything after the closing quote is not part of it: it is described in
// `ignored` (empty when there is none). Returns nullopt and sets `why` when
// there is no string to read.
std::optional<std::string> read_quoted(std::string_view s, std::string& why, std::string& ignored) {
  ignored.clear();
  s = trim(s);
  if (s.empty() || s.front() != '"') {
    why = "expected a string in double quotes";
    return std::nullopt;
  }
  std::string out;
  std::size_t i = 1;
  while (true) {
    if (i >= s.size()) {
      why = "the string has no closing quote";
      return std::nullopt;
    }
    char c = s[i++];
    if (c == '"') break;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i >= s.size()) {
      why = "the string ends in a lone backslash";
      return std::nullopt;
    }
    char e = s[i++];
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '?': out += '?'; break;
      case 'x': {
        // Stops after two digits, so the value fits a byte: \x414 gives the character A followed
        // by a plain 4.
        int v = 0, digits = 0;
        while (i < s.size() && digits < 2 && hex_value(s[i]) >= 0) v = v * 16 + hex_value(s[i++]), ++digits;
        if (digits == 0) {
          why = "\\x needs hex digits";
          return std::nullopt;
        }
        out += static_cast<char>(v);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          int v = e - '0', digits = 1;
          while (i < s.size() && digits < 3 && s[i] >= '0' && s[i] <= '7') v = v * 8 + (s[i++] - '0'), ++digits;
          // Three octal digits can exceed a byte: \400 is 4 * 64 = 256.
          if (v > 255) {
            why = "an octal escape above \\377";
            return std::nullopt;
          }
          out += static_cast<char>(v);
        } else {
          why = std::string("unknown escape \\") + e;
          return std::nullopt;
        }
    }
  }
  if (std::string_view rest = trim(s.substr(i)); !rest.empty())
    ignored = "text after the closing quote is ignored: " + excerpt(rest);
  return out;
}

// The entry being read.
struct Entry {
  // The value none also follows a keyword line that failed, so strings continuing it are reported
  // instead of being added to the wrong text.
  enum class Part { none, ctxt, id, plural, str, str_other };
  bool open = false;
  bool broken = false;  // a line of it could not be read: dropped
  int line = 0;         // where its msgid is
  std::string id, str;
  // Tells an entry with an empty msgstr, which is stored, from one without any, which is reported.
  bool has_str = false;
  Part last = Part::none;
};

}  // namespace

PoCatalogue parse_po(std::string_view text) {
  PoCatalogue cat;
  Entry e;
  auto problem = [&](int line, std::string what) { cat.problems.push_back({line, std::move(what)}); };
  // Closes the entry being read and starts afresh; with none open it does nothing. A broken entry
  // is dropped without another message, since its bad line was already reported.
  auto finish = [&] {
    if (!e.open) return;
    if (!e.broken) {
      if (!e.has_str) {
        problem(e.line, "msgid \"" + excerpt(e.id) + "\" has no msgstr");
      } else if (!e.id.empty()) {
        if (cat.texts.count(e.id)) problem(e.line, "msgid \"" + excerpt(e.id) + "\" is given again; the later text is kept");
        cat.texts[e.id] = e.str;
      }
    }
    e = Entry{};
  };

  // Skips a UTF-8 byte order mark, which would otherwise stick to the first word or comment sign.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // With no newline left, pos goes one past the size to end the loop; at the size itself the
    // loop would never stop. A text ending in a newline yields one last empty line, which is
    // skipped.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    std::string why, ignored;
    if (line.front() == '"') {
      if (!e.open || e.last == Entry::Part::none) {
        problem(line_no, "a string that continues no msgid or msgstr");
        continue;
      }
      auto s = read_quoted(line, why, ignored);
      if (!s) {
        problem(line_no, why);
        // The last part is kept here, so further continuation strings are read without more
        // messages although the entry will be dropped.
        e.broken = true;
        continue;
      }
      if (!ignored.empty()) problem(line_no, ignored);
      switch (e.last) {
        case Entry::Part::id: e.id += *s; break;
        case Entry::Part::str: e.str += *s; break;
        default: break;  // context, plural and further plural texts are not kept
      }
      continue;
    }

    // A quote ends the keyword too, so msgid"key" without a blank is read.
    std::size_t word_end = 0;
    while (word_end < line.size() && !blank(line[word_end]) && line[word_end] != '"') ++word_end;
    std::string_view word = line.substr(0, word_end);
    std::string_view rest = line.substr(word_end);
    // Read before the keyword is checked; for an unknown word the failure reason goes unused and
    // the line is reported as a whole.
    auto s = read_quoted(rest, why, ignored);
    if (s && !ignored.empty()) problem(line_no, excerpt(word) + ": " + ignored);

    // A msgid that follows its msgctxt joins the entry the context opened; otherwise either
    // keyword closes the entry before it.
    if (word == "msgctxt" || word == "msgid") {
      // A new entry begins (msgctxt comes before its msgid).
      if (!(word == "msgid" && e.open && e.last == Entry::Part::ctxt)) finish();
      e.open = true;
      if (!s) {
        problem(line_no, excerpt(word) + ": " + why);
        e.broken = true;
        e.last = Entry::Part::none;
        continue;
      }
      if (word == "msgctxt") {
        e.last = Entry::Part::ctxt;
      } else {
        e.line = line_no;
        e.id = *s;
        e.last = Entry::Part::id;
      }
    } else if (word == "msgid_plural" || word == "msgstr" || word.substr(0, 7) == "msgstr[") {
      if (!e.open) {
        problem(line_no, excerpt(word) + " without a msgid before it");
        continue;
      }
      if (!s) {
        problem(line_no, excerpt(word) + ": " + why);
        e.broken = true;
        e.last = Entry::Part::none;
        continue;
      }
      if (word == "msgid_plural") {
        e.last = Entry::Part::plural;
      } else if (word == "msgstr" || word == "msgstr[0]") {
        // msgstr and msgstr[0] fill the same slot, so an entry with both is dropped, unlike a
        // repeated msgid, where the later text wins.
        if (e.has_str) {
          problem(line_no, "a second msgstr for msgid \"" + excerpt(e.id) + "\"");
          e.broken = true;
        }
        e.str = *s;
        e.has_str = true;
        e.last = Entry::Part::str;
      } else {
        // Leaves has_str alone: an entry with only msgstr[1] is reported as having no msgstr.
        e.last = Entry::Part::str_other;
      }
    } else {
      problem(line_no, "not a PO line: \"" + excerpt(line) + "\"");
      // The line may be a damaged part of the open entry, so that is dropped rather than kept
      // incomplete.
      if (e.open) e.broken = true;
    }
  }
  // No later keyword closes the last entry, so it is stored here.
  finish();
  return cat;
}

}  // namespace gb
