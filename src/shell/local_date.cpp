// local_date.cpp: the system clock's local date.
#include "shell/local_date.h"

#include <ctime>

namespace gb {

LocalDate system_local_date() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_yday + 1, local.tm_mday};
}

LocalDate today() { return local_date_source ? local_date_source() : system_local_date(); }

}  // namespace gb
