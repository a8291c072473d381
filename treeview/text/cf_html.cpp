/*
 * Builds the clipboard's HTML text by concatenating a header of four byte offsets, a fixed
 * document prologue, the given fragment and a fixed epilogue, in that order.
 */
#include "treeview/text/cf_html.h"

#include <cstdio>

namespace treeview {

namespace {

constexpr std::string_view kDocumentStart = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
constexpr std::string_view kBodyStart =
    "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head><body>"
    "<!--StartFragment-->";
constexpr std::string_view kDocumentEnd = "<!--EndFragment--></body></html>";

std::string HeaderLine(const char* label, long long value) {
  char line[48];
  // %.8lld pads to at least 8 digits, so while a value fits in 8 digits each line has a fixed
  // length, for example 20 bytes for StartHTML.
  std::snprintf(line, sizeof line, "%s%.8lld\r\n", label, value);
  return line;
}

}  // namespace

std::string WrapAsCFHtml(std::string_view html) {
  const long long length = static_cast<long long>(html.size());
  std::string header = "Version:1.0\r\n";
  // The header's own length: 13 bytes for the Version line plus 20, 18, 24 and 22 for the four
  // offset lines. It holds only while every offset fits in 8 digits; the offsets count bytes of
  // the UTF-8 text.
  const long long startHtml = 97;
  const long long startFragment =
      startHtml + static_cast<long long>(kDocumentStart.size() + kBodyStart.size());
  header += HeaderLine("StartHTML:", startHtml);
  header += HeaderLine("EndHTML:", startFragment + length + static_cast<long long>(kDocumentEnd.size()));
  header += HeaderLine("StartFragment:", startFragment);
  header += HeaderLine("EndFragment:", startFragment + length);
  std::string result = header;
  result += kDocumentStart;
  result += kBodyStart;
  result += html;
  result += kDocumentEnd;
  return result;
}

}  // namespace treeview
