// package_text.h: the rotating banner's text file, which names the store
// package of the app it advertises: the piece after the first "=", up to a
// following "=" if there is one ("app=com.example.game"). The id is trimmed
// and must look like a package id (dot-separated names of letters, digits
// and "_", each starting with a letter, at least two of them, at most
// kMaxPackageLength characters); anything else is refused. A plain function
// over any bytes, so that a fuzzer can feed it whatever a server might send.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gb::promo {

inline constexpr std::size_t kMaxPackageLength = 255;

// The package id, or nullopt with the reason in `why`.
std::optional<std::string> parse_package_text(std::string_view text, std::string* why = nullptr);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~")
// as %XX.
std::string percent_encode(std::string_view s);

// The store's page of the app: `page` with the query key "id" set to the
// package id, percent-encoded ("?id=" or, when `page` has a query already,
// "&id="). Empty when `page` is empty.
std::string store_page_url(std::string_view page, std::string_view package);

}  // namespace gb::promo
