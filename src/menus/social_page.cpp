// social_page.cpp: the build's social page address (GB_SOCIAL_PAGE_URL,
// given to this file alone by src/CMakeLists.txt).
#include "menus/social_page.h"

#ifndef GB_SOCIAL_PAGE_URL
#define GB_SOCIAL_PAGE_URL "https://gunbench.example/social"
#endif

namespace gb {

const char* social_page_url() { return GB_SOCIAL_PAGE_URL; }

}  // namespace gb
