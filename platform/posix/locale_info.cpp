#include <langinfo.h>
#include <locale.h>

#include "platform/locale_info.h"

namespace platform {

std::u16string ListSeparator() { return u","; }

bool MeasuresMetric() {
#ifdef _NL_MEASUREMENT_MEASUREMENT
  // The user's measurement locale without touching the process's own; 2 is US.
  locale_t user = ::newlocale(LC_MEASUREMENT_MASK, "", nullptr);
  if (!user) return true;
  const char* value = ::nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, user);
  const bool metric = !value || value[0] != 2;
  ::freelocale(user);
  return metric;
#else
  return true;
#endif
}

}  // namespace platform
