// po_catalogue.h: reads a text table in the gettext PO layout into a map from
// key (msgid) to text (msgstr). TextManager uses it for
// "Languages/local_en.po".
//
// What it reads:
//   # ...                 comments (translator, reference, flags): skipped
//   msgctxt "..."         accepted; the context does not change the key
//   msgid "..."           the key of a new entry
//   msgid_plural "..."    accepted; plural texts are not used
//   msgstr "..."          the text (msgstr[0] for an entry with plurals)
//   "..."                 continues the string of the keyword above it
// Strings take the C escapes \n \t \r \a \b \f \v \\ \" \' \?, octal \ooo
// and hex \xhh. The header (empty msgid) is not a key. A key given twice
// keeps its last text. Lines it cannot read are reported with their line
// number and skipped; an entry they belong to is dropped.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

struct PoProblem {
  int line = 0;  // 1-based
  std::string what;
};

struct PoCatalogue {
  std::map<std::string, std::string> texts;
  std::vector<PoProblem> problems;
};

PoCatalogue parse_po(std::string_view text);

}  // namespace gb
