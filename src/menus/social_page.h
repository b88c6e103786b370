// social_page.h: the address of the maker's social-media page that the
// weapon menu's "like" button opens. It is a setting of the build: the CMake
// cache variable GB_SOCIAL_PAGE_URL.
#pragma once

namespace gb {

const char* social_page_url();

}  // namespace gb
