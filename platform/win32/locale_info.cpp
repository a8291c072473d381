/*
 * Reads the user's list separator and measurement system from the Windows locale.
 */
#include <windows.h>

#include "platform/locale_info.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

std::u16string UserLocaleValue(LCTYPE type) {
  wchar_t buffer[16] = {};
  const int length = ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 16);
  // The length counts the terminating null: 1 is an empty value, 0 a failure, both empty text.
  return length > 1 ? detail::FromWide(buffer, static_cast<std::size_t>(length - 1)) : std::u16string();
}

}  // namespace

std::u16string ListSeparator() {
  std::u16string separator = UserLocaleValue(LOCALE_SLIST);
  return separator.empty() ? u"," : separator;
}

// A failed read counts as not metric.
bool MeasuresMetric() { return UserLocaleValue(LOCALE_IMEASURE) == u"0"; }

}  // namespace platform
