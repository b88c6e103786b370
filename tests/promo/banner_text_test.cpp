// banner_text_test.cpp: the banner servers' texts as the game reads them:
// the daily list ("DELETE" or links at "|", trimmed, bounded, the link of
// each picture), the rotating banner's package id (validated, encoded into
// the store page), and the addresses with their locale-free numbers.
#include <gtest/gtest.h>

#include <clocale>

#include "promo/banner_address.h"
#include "promo/banner_list.h"
#include "promo/package_text.h"

namespace gb::promo {
namespace {

// No case has more than three pieces, so picture 4 lies past the links in every row and shows the
// fallback to the whole text.
TEST(BannerList, PiecesAndTheLinkOfEachPicture) {
  struct Case {
    std::string text;
    bool clear;
    std::vector<std::string> links;
    std::string link1, link2, link4;
  };
  // Each piece is trimmed on its own, but the fallback text is trimmed only at its ends: "a | b\n"
  // gives the links "a" and "b", while picture 4 gets "a | b". Empty pieces still count: "a||"
  // makes three links, so picture 2 gets the empty second piece and not the whole text.
  const Case cases[] = {
      {"DELETE", true, {"DELETE"}, "DELETE", "DELETE", "DELETE"},
      {" DELETE\r\n", true, {"DELETE"}, "DELETE", "DELETE", "DELETE"},
      {"a|b|c", false, {"a", "b", "c"}, "a", "b", "a|b|c"},
      {"a | b\n", false, {"a", "b"}, "a", "b", "a | b"},
      // Fewer than two pieces: every picture has the whole text.
      {"https://x.example/", false, {"https://x.example/"}, "https://x.example/", "https://x.example/",
       "https://x.example/"},
      {"", false, {""}, "", "", ""},
      {" ", false, {""}, "", "", ""},
      {"a||", false, {"a", "", ""}, "a", "", "a||"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const BannerList l = parse_banner_list(k.text);
    EXPECT_EQ(l.clear, k.clear);
    EXPECT_EQ(l.links, k.links);
    EXPECT_EQ(banner_link(l, 1), k.link1);
    EXPECT_EQ(banner_link(l, 2), k.link2);
    EXPECT_EQ(banner_link(l, 4), k.link4);  // a picture past the links
    EXPECT_EQ(l.dropped, 0u);
  }
}

TEST(BannerList, AListLongerThanTheCacheIsCutAndMadeAgain) {
  std::string text;
  // The separator goes before each number but the first, so the text holds exactly 40 pieces and
  // no empty one at an end.
  for (int i = 1; i <= 40; ++i) text += (i > 1 ? "|" : "") + std::to_string(i);
  const BannerList l = parse_banner_list(text);
  ASSERT_EQ(l.links.size(), kMaxBannerLinks);
  EXPECT_EQ(l.dropped, 40 - kMaxBannerLinks);
  // The text is joined again from the 16 links that were kept; the other 24 are only counted in
  // `dropped`. Picture 17 therefore falls back to this shortened text, not to the 40 numbers that
  // came in.
  EXPECT_EQ(l.text, "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16");
  EXPECT_EQ(banner_link(l, 16), "16");
  EXPECT_EQ(banner_link(l, 17), l.text);
}

TEST(PackageText, OnlyAPackageIdIsAccepted) {
  struct Case {
    std::string text;
    std::optional<std::string> id;
  };
  // The id runs from the first "=" to the next one or the end, and what stands before the first
  // "=" is not checked. The row with a zero byte passes its length, 16, because a plain literal
  // would end at "com.ex", which has the form of a valid id.
  const Case cases[] = {
      {"app=com.example.game", "com.example.game"},
      {"x=com.example.game=ignored", "com.example.game"},
      {"app= com.example.game \r\n", "com.example.game"},
      {"=a.b", "a.b"},
      {"app=Com.Example_2.G9", "Com.Example_2.G9"},
      {"com.example.game", std::nullopt},          // no "="
      {"app=", std::nullopt},
      {"app=game", std::nullopt},                   // one name
      {"app=com..game", std::nullopt},
      {"app=com.example.", std::nullopt},
      {"app=9com.example", std::nullopt},
      {"app=com.exa mple", std::nullopt},
      {"app=com.example&id=evil", std::nullopt},
      {"app=com.example#x", std::nullopt},
      {"app=com.example/../x", std::nullopt},
      {"app=com.ex\xc3\xa4mple", std::nullopt},
      {std::string("app=com.ex\0ample", 16), std::nullopt},
      {"app=a." + std::string(300, 'b'), std::nullopt},  // too long
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // A new string for each case, so a reason left by an earlier refusal cannot make an accepted
    // text look refused.
    std::string why;
    EXPECT_EQ(parse_package_text(k.text, &why), k.id);
    EXPECT_EQ(why.empty(), k.id.has_value());
  }
}

TEST(PackageText, TheStorePageCarriesTheEncodedId) {
  EXPECT_EQ(store_page_url("https://store.example/details", "com.a.b"), "https://store.example/details?id=com.a.b");
  EXPECT_EQ(store_page_url("https://store.example/details?hl=en", "com.a.b"),
            "https://store.example/details?hl=en&id=com.a.b");
  // With no store page set the result stays empty, rather than a bare "?id=..." that leads
  // nowhere.
  EXPECT_EQ(store_page_url("", "com.a.b"), "");
  // Letters, digits and "~._-" stay as they are; other bytes become "%" and two capital hex
  // digits. The byte 0xFF must be read as unsigned to come out as "%FF".
  EXPECT_EQ(percent_encode("a b&c#d=e%/\x01\xff~._-"), "a%20b%26c%23d%3De%25%2F%01%FF~._-");
}

TEST(BannerAddress, FileNamesAndQueries) {
  const BannerNames n{"http://h.example/banners/", "pkg", "wide", "web"};
  EXPECT_EQ(n.text_url(), "http://h.example/banners/pkg.wide.web.txt");
  EXPECT_EQ(n.picture_url(3), "http://h.example/banners/pkg.wide.web_3.png");
  EXPECT_EQ(with_cache_buster(n.text_url(), 42.5f), "http://h.example/banners/pkg.wide.web.txt?q=42.5");
  // An address that already has a query gets "&q=", since a second "?" would not start a new
  // parameter.
  EXPECT_EQ(with_cache_buster("http://h/x?a=1", 7), "http://h/x?a=1&q=7");
}

TEST(BannerAddress, NumbersDoNotFollowTheLocale) {
  // A locale with a decimal comma where the system has one; the numbers of
  // the addresses stay the same either way.
  const char* before = std::setlocale(LC_ALL, nullptr);
  // Copied because later setlocale calls may overwrite the string that the returned pointer refers
  // to.
  const std::string saved = before ? before : "C";
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"}) std::setlocale(LC_ALL, name);
  EXPECT_EQ(decimal(0.125f), "0.125");
  EXPECT_EQ(decimal(99.75f), "99.75");
  EXPECT_EQ(decimal(100), "100");
  EXPECT_EQ(decimal(3.1415926f), "3.141593");
  EXPECT_EQ(decimal(0), "0");
  // The locale belongs to the whole process, so it is put back for the tests that follow. The
  // checks above are EXPECT, not ASSERT, so a failed one still reaches this line.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(BannerAddress, OnlyWebAddressesAreFetchedOrOpened) {
  for (const char* ok : {"http://a", "https://store.example/x?id=1", "HTTPS://A.example"}) EXPECT_TRUE(web_address(ok)) << ok;
  for (const char* bad : {"", "http://", "https:///x", "file:///etc/passwd", "javascript:alert(1)", "ftp://a",
                          "http://a b", "http://a\n", "../x", "//a.example"})
    EXPECT_FALSE(web_address(bad)) << bad;
}

}  // namespace
}  // namespace gb::promo
