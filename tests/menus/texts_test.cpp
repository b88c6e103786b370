// texts_test.cpp: the text table: the PO reader (keys, texts, escapes,
// multi-line strings, comments, and the lines it refuses), looking texts up
// (a missing key shows itself), loading a language, and the localized
// labels that show the texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "menu_world.h"
#include "menus/TextManager.h"
#include "menus/po_catalogue.h"
#include "menus/tx_LOC.h"

namespace gb {
namespace {

using testing::MenuWorld;
using testing::TempResources;
using Texts = std::map<std::string, std::string>;

struct PoCase {
  const char* what;
  const char* po;
  Texts texts;
  std::vector<std::string> problems;  // "line: part of the message"
};

const std::vector<PoCase> kPoCases = {
    {"one pair", "msgid \"menu.play\"\nmsgstr \"PLAY\"\n", {{"menu.play", "PLAY"}}, {}},
    {"comments, blank lines and the header are not keys",
     "# translator\n#: menu.json:12\n#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n\"Language: en\\n\"\n\n"
     "  msgid \"a\"   \n\tmsgstr \"A\"\n",
     {{"a", "A"}},
     {}},
    {"strings continue on the lines below their keyword",
     "msgid \"\"\n\"long.\"\n\"key\"\nmsgstr \"first \"\n\"second\"\n\"\"\n",
     {{"long.key", "first second"}},
     {}},
    {"escapes", R"(msgid "esc"
msgstr "a\nb\tc \"q\" back\\slash \101\x42 it\'s\?")",
     {{"esc", "a\nb\tc \"q\" back\\slash AB it's?"}},
     {}},
    {"context and plurals: the key is the msgid, the text msgstr[0]",
     "msgctxt \"menu\"\nmsgid \"round\"\nmsgid_plural \"rounds\"\nmsgstr[0] \"%d round\"\nmsgstr[1] \"%d rounds\"\n",
     {{"round", "%d round"}},
     {}},
    {"UTF-8, CRLF line ends and a byte order mark",
     "\xEF\xBB\xBFmsgid \"w21\"\r\nmsgstr \"Zielfeuerger\xC3\xA4t 38\"\r\n",
     {{"w21", "Zielfeuerger\xC3\xA4t 38"}},
     {}},
    {"an empty text is kept (it reads as the key)", "msgid \"blank\"\nmsgstr \"\"\n", {{"blank", ""}}, {}},
    {"a key given twice keeps its last text", "msgid \"k\"\nmsgstr \"one\"\n\nmsgid \"k\"\nmsgstr \"two\"\n",
     {{"k", "two"}},
     {"4: msgid \"k\" is given again"}},
    {"a msgid without msgstr is dropped", "msgid \"lost\"\n\nmsgid \"kept\"\nmsgstr \"K\"\n", {{"kept", "K"}},
     {"1: msgid \"lost\" has no msgstr"}},
    {"a bad escape drops its entry, not the file",
     "msgid \"bad\"\nmsgstr \"a\\qb\"\nmsgid \"good\"\nmsgstr \"G\"\n", {{"good", "G"}}, {"2: msgstr: unknown escape \\q"}},
    {"an unterminated string", "msgid \"open\nmsgstr \"x\"\n", {}, {"1: msgid: the string has no closing quote"}},
    {"text after the closing quote is left out and reported, the entry kept",
     "msgid \"a\" \"b\"\nmsgstr \"x\" # done\nmsgid \"c\"\nmsgstr \"y\" ;\n",
     {{"a", "x"}, {"c", "y"}},
     {"1: msgid: text after the closing quote is ignored: \"b\"", "2: msgstr: text after the closing quote is ignored: # done",
      "4: msgstr: text after the closing quote is ignored: ;"}},
    {"a line that is not PO", "msgid \"a\"\nmsgstr \"A\"\nhello\n", {}, {"3: not a PO line"}},
    {"a string that continues nothing and a msgstr with no msgid",
     "\"stray\"\nmsgstr \"x\"\nmsgid \"ok\"\nmsgstr \"OK\"\n",
     {{"ok", "OK"}},
     {"1: a string that continues no msgid", "2: msgstr without a msgid"}},
};

TEST(PoReader, KeysTextsAndTheLinesItRefuses) {
  for (const PoCase& c : kPoCases) {
    SCOPED_TRACE(c.what);
    PoCatalogue cat = parse_po(c.po);
    EXPECT_EQ(cat.texts, c.texts);
    std::vector<std::string> got;
    for (const PoProblem& p : cat.problems) got.push_back(std::to_string(p.line) + ": " + p.what);
    // This has to be an ASSERT: the loop below indexes c.problems up to the size of got and must
    // not run when the two lengths differ.
    ASSERT_EQ(got.size(), c.problems.size()) << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NE(got[i].find(c.problems[i]), std::string::npos) << got[i];
  }
}

// A long key followed by many msgstr lines: each problem quotes only the
// start of the key (1 MB of such input once made 2 GB of messages).
TEST(PoReader, ProblemMessagesQuoteOnlyTheStartOfALongKey) {
  std::string po = "msgid \"" + std::string(100000, 'k') + "\"\n";
  for (int i = 0; i < 100; ++i) po += "msgstr \"\"\n";
  PoCatalogue cat = parse_po(po);
  // The first msgstr completes the msgid and the other 99 are reported, one problem each. With the
  // whole key quoted in each, the messages would hold about 9.9 million characters.
  ASSERT_EQ(cat.problems.size(), 99u);
  for (const PoProblem& p : cat.problems) EXPECT_LT(p.what.size(), 100u);
}

TEST(PoReader, TheGamesEnglishTableReadsWithoutAProblem) {
  std::ifstream in(GB_SOURCE_DIR "/assets/resources/Languages/local_en.po", std::ios::binary);
  ASSERT_TRUE(in);
  // The extra parentheses keep the compiler from reading this line as the declaration of a
  // function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PoCatalogue cat = parse_po(text);
  // The message is evaluated only when the check fails, that is with at least one problem in the
  // list, so front() is not called on an empty one.
  EXPECT_TRUE(cat.problems.empty()) << cat.problems.front().line << ": " << cat.problems.front().what;
  EXPECT_FALSE(cat.texts.empty());
  // The parser accepts an empty text without a problem, but GetText() then falls back to the key,
  // and a player would see that instead of a text.
  for (const auto& [key, value] : cat.texts) EXPECT_FALSE(value.empty()) << key << " has no English text";
}

TEST(TextLookup, AMissingKeyOrEmptyTextIsTheKeyItself) {
  MenuWorld m;
  EXPECT_EQ(TextManager::GetText("menu.play"), "menu.play") << "no table yet";
  // Assigned directly, so the lookup is tested apart from file loading. The key menu.blank is in
  // the table and must still read like a missing one.
  TextManager::table = Texts{{"menu.play", "PLAY"}, {"menu.blank", ""}};
  struct Case {
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{"menu.play", "PLAY"}, Case{"menu.missing", "menu.missing"},
                        Case{"menu.blank", "menu.blank"}, Case{"", ""}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(TextManager::GetText(c.key), c.text);
  }
}

// A localized label under a group, enabled or not.
tx_LOC& localized(MenuWorld& m, scene::GameObject& parent, const std::string& name, const std::string& key) {
  m.label(name, &parent);
  scene::GameObject& o = *parent.find(name);
  // The object is off while the script is added and given its key, so STRING is already set when
  // the label is enabled and takes its text.
  o.set_active(false);
  tx_LOC& l = m.w().add_script<tx_LOC>(o);
  l.STRING = key;
  o.set_active(true);
  return l;
}

// Both lookups are dereferenced unchecked: the name must belong to an object under this parent
// that has a Text, as localized() makes them.
scene::Text& text_of(scene::GameObject& parent, const std::string& name) { return *parent.find(name)->get<scene::Text>(); }

TEST(TextLoading, ALanguageReplacesTheTableAndTheShowingLabelsTakeIt) {
  TempResources res;
  res.write("Languages/local_en.po", "msgid \"menu.play\"\nmsgstr \"PLAY\"\nmsgid \"menu.exit\"\nmsgstr \"EXIT\"\n");
  // This table lacks menu.exit, so only a full replacement, not a merge, turns that label from
  // EXIT back to its key.
  res.write("Languages/local_xx.po", "msgid \"menu.play\"\nmsgstr \"SPIELEN\"\n");
  MenuWorld m(true, &res);
  scene::GameObject& page = m.w().create("Page");
  localized(m, page, "play", "menu.play");
  localized(m, page, "exit", "menu.exit");
  scene::GameObject& panel = m.w().create("Panel");
  // Made while the panel is showing, so the label has already taken the key as its text when the
  // panel is hidden. That old text is what the check after the first loading finds.
  localized(m, panel, "hidden", "menu.play");
  panel.set_active(false);

  // Before any table the labels show their keys: a missing key shows itself.
  EXPECT_EQ(text_of(page, "play").text(), "menu.play");

  ASSERT_TRUE(TextManager::LoadLanguage("local_en"));
  EXPECT_EQ(text_of(page, "play").text(), "PLAY");
  EXPECT_EQ(text_of(page, "exit").text(), "EXIT");
  EXPECT_EQ(text_of(panel, "hidden").text(), "menu.play") << "a hidden label takes its text when it is shown";
  EXPECT_FALSE(panel.active_self()) << "loading a language shows nothing that was hidden";
  panel.set_active(true);
  EXPECT_EQ(text_of(panel, "hidden").text(), "PLAY");

  // Another language replaces the whole table: a key it lacks shows itself.
  ASSERT_TRUE(TextManager::LoadLanguage("local_xx"));
  EXPECT_EQ(text_of(page, "play").text(), "SPIELEN");
  EXPECT_EQ(text_of(page, "exit").text(), "menu.exit");

  // A language that is not there leaves the table as it was.
  EXPECT_FALSE(TextManager::LoadLanguage("local_zz"));
  EXPECT_TRUE(scene::log().has("resource.missing"));
  EXPECT_EQ(TextManager::GetText("menu.play"), "SPIELEN");
}

TEST(TextLoading, LinesTheReaderRefusesAreLoggedWithTheirPlace) {
  TempResources res;
  // The unknown escape stands on the fourth line, hence the ":4:" looked for in the log. Entry "b"
  // is lost, "a" is loaded, and LoadLanguage() still returns true.
  res.write("Languages/local_en.po", "msgid \"a\"\nmsgstr \"A\"\nmsgid \"b\"\nmsgstr \"\\q\"\n");
  MenuWorld m(true, &res);
  ASSERT_TRUE(TextManager::LoadLanguage("local_en"));
  EXPECT_EQ(TextManager::GetText("a"), "A");
  // Exactly one entry is required first, because the loop below overwrites the flag at each match;
  // with a single entry the result is about that one.
  ASSERT_EQ(scene::log().count("text.po_problem"), 1u);
  bool named = false;
  for (const auto& e : scene::log().entries())
    if (e.id == "text.po_problem") named = e.text.find("Languages/local_en.po:4:") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(scene::log().errors().empty()) << "a bad line is a warning, not an error";
}

TEST(TextLoading, AWorldWithoutResourcesKeepsTheKeys) {
  // Not used by name, yet needed: it is built without a resource folder, and its constructor
  // clears the log, so the last check sees only entries made in this test.
  MenuWorld m;
  EXPECT_FALSE(TextManager::LoadLanguage("local_en"));
  EXPECT_EQ(TextManager::GetText("menu.play"), "menu.play");
  EXPECT_TRUE(scene::log().errors().empty());
}

}  // namespace
}  // namespace gb
