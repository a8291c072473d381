/*
 * Converts between a toolkit Font and the platform's LOGFONTW. LogFontOf fills a zeroed record
 * from the font's fields, and TakeLogFont reads them back. Name, height, bold, italic, underline,
 * strike-out, pitch and charset survive a round trip, except that names longer than LF_FACESIZE -
 * 1 characters are cut.
 */
#include "toolkit/win32/log_font.h"

namespace toolkit::win32 {

LOGFONTW LogFontOf(const Font& font) {
  LOGFONTW log{};
  log.lfHeight = font.Height();
  log.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
  log.lfItalic = (font.Style() & fsItalic) ? 1 : 0;
  log.lfUnderline = (font.Style() & fsUnderline) ? 1 : 0;
  log.lfStrikeOut = (font.Style() & fsStrikeOut) ? 1 : 0;
  log.lfCharSet = static_cast<BYTE>(font.Charset());
  log.lfPitchAndFamily = font.Pitch() == FontPitch::Fixed      ? FIXED_PITCH
                         : font.Pitch() == FontPitch::Variable ? VARIABLE_PITCH
                                                               : DEFAULT_PITCH;
  const String& name = font.Name();
  // The name is cut to LF_FACESIZE - 1 characters so the zeroed last slot stays the terminator; a
  // 40-character name keeps its first 31.
  const std::size_t length = name.size() < LF_FACESIZE - 1 ? name.size() : LF_FACESIZE - 1;
  for (std::size_t i = 0; i < length; ++i) log.lfFaceName[i] = static_cast<wchar_t>(name[i]);
  return log;
}

void TakeLogFont(const LOGFONTW& log, Font& font) {
  String name;
  for (std::size_t i = 0; i < LF_FACESIZE && log.lfFaceName[i]; ++i) name += static_cast<Char>(log.lfFaceName[i]);
  font.SetName(name);
  font.SetHeight(log.lfHeight);
  FontStyles style = 0;
  // Any weight from FW_BOLD up counts as bold, so a semibold weight reads back as plain.
  if (log.lfWeight >= FW_BOLD) style |= fsBold;
  if (log.lfItalic) style |= fsItalic;
  if (log.lfUnderline) style |= fsUnderline;
  if (log.lfStrikeOut) style |= fsStrikeOut;
  font.SetStyle(style);
  // Only the low two bits hold the pitch; the family bits above them are ignored.
  const int pitch = log.lfPitchAndFamily & 3;
  font.SetPitch(pitch == FIXED_PITCH ? FontPitch::Fixed : pitch == VARIABLE_PITCH ? FontPitch::Variable : FontPitch::Default);
  font.SetCharset(log.lfCharSet);
}

}  // namespace toolkit::win32
