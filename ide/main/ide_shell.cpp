/*
 * Builds the command line for an external run and the byte block a second IDE posts to hand over a
 * path; neither calls the system.
 */
#include "ide/main/ide_shell.h"

namespace ide {

using toolkit::String;

namespace {

constexpr std::uint32_t kNamesOffset = 24;
constexpr std::size_t kWideFlagOffset = 16;

void PutWord(std::vector<std::uint8_t>& block, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) block[offset + size_t(i)] = std::uint8_t(value >> (8 * i));
}

}  // namespace

String ExternalRunParameters(TfExternalRunner runner, const String& programFolder, const String& script) {
  const String program = runner == TfExternalRunner::kAnsi ? u"Qel.exe" : u"Qelu.exe";
  String parameters = u"/K \"\"" + programFolder + program + u"\" \"" + script + u"\" -v";
  if (runner == TfExternalRunner::kUnicodeKeys) parameters += u" -key:key_cn.ini";
  return parameters + u"\"";
}

std::vector<std::uint8_t> HandOffBlock(const String& path) {
  // There are 24 header bytes, then two bytes per character, low byte first, then two zero
  // characters that the zero fill supplies: "ab" gives 24 + 4 × 2 = 32 bytes.
  std::vector<std::uint8_t> block(kNamesOffset + (path.size() + 2) * sizeof(char16_t), 0);
  PutWord(block, 0, kNamesOffset);
  PutWord(block, kWideFlagOffset, 1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    block[kNamesOffset + 2 * i] = std::uint8_t(path[i]);
    block[kNamesOffset + 2 * i + 1] = std::uint8_t(path[i] >> 8);
  }
  return block;
}

}  // namespace ide
