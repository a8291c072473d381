// Text encodings of files: guessing a file's encoding, reading its text and
// writing text in a chosen encoding, with or without a byte-order mark.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/core/stream.h"
#include "toolkit/core/text.h"

namespace editor {

// The values are stored by the IDE with each document.
enum class TTextEncoding : std::uint8_t {
  teUtf8 = 0,
  teUtf16LE = 1,
  teUtf16BE = 2,
  teAnsi = 3,  // the system's 8-bit code page
};

// At most this many bytes are read to guess an encoding.
inline constexpr std::int64_t kEncodingSampleSize = 16384;

// Whether the stream's rest (a sample of at most kEncodingSampleSize bytes)
// reads as UTF-8: a UTF-8 mark, or at least one multi-byte sequence and no
// invalid one. A sequence cut off by the sample's end counts for nothing. The
// stream's position is unchanged.
bool LooksLikeUtf8(toolkit::Stream& stream, bool& hasBom);
// UTF-8 as above, else UTF-16 by its mark (when the rest has an even number
// of bytes), else teAnsi; position unchanged.
TTextEncoding DetectStreamEncoding(toolkit::Stream& stream, bool& hasBom);
// Stream errors (missing file, access denied) pass to the caller.
TTextEncoding DetectFileEncoding(const toolkit::String& fileName, bool& hasBom);

// The byte-order mark of an encoding; empty for teAnsi.
std::string_view ByteOrderMark(TTextEncoding encoding);

// A file's bytes (without a mark) as text in the encoding, and text as such
// bytes. A file must come back as it was: bad UTF-8 (also in a system code
// page that is UTF-8) is kept, each of its bytes as U+DC80..U+DCFF, which
// is written back as that byte. UTF-16 of an odd length and 8-bit text that
// its code page cannot give back unchanged raise a ConvertError instead of
// loading text that a save would change; so does a lone surrogate that UTF-8
// cannot hold (the error names its line). Characters that an 8-bit code
// page lacks are written as its default character.
toolkit::String DecodeFileBytes(std::string_view bytes, TTextEncoding encoding);
std::string EncodeFileText(toolkit::StringView text, TTextEncoding encoding);
// Whether 8-bit text is UTF-8 here (a system code page of 65001).
bool AnsiIsUtf8();

// The rest of the stream as text in the encoding (DecodeFileBytes); a mark
// of that encoding at the start is skipped. 8-bit text goes through the
// system code page.
toolkit::String ReadTextFromStream(toolkit::Stream& stream, TTextEncoding encoding);
// Detects the file's encoding and reads its text in it.
toolkit::String ReadTextFromFile(const toolkit::String& fileName, TTextEncoding& encoding, bool& hasBom);

// The mark first when asked (none for teAnsi), then the text
// (EncodeFileText); no terminator.
void WriteTextToStream(toolkit::StringView text, toolkit::Stream& stream, TTextEncoding encoding, bool withBom);
// Creates or truncates the file and writes the text into it.
void WriteTextToFile(toolkit::StringView text, const toolkit::String& fileName, TTextEncoding encoding,
                     bool withBom);

}  // namespace editor
