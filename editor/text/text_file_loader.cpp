#include "editor/text/text_file_loader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "editor/text/unicode_text.h"
#include "editor/text/utf8_line_cutter.h"
#include "toolkit/core/exceptions.h"

namespace editor {
namespace {

// The bytes from the stream's position to its end, in one block sized by
// the stream (doubled while it turns out longer).
class StreamBytes {
 public:
  explicit StreamBytes(toolkit::Stream& stream) {
    std::size_t room = static_cast<std::size_t>(std::max<std::int64_t>(stream.Size() - stream.Position(), 0));
    Grow(room);
    for (;;) {
      if (size_ == room) Grow(room = std::max(room * 2, std::size_t{1} << 16));
      const std::int64_t read = stream.Read(bytes_.get() + size_, static_cast<std::int64_t>(room - size_));
      if (read <= 0) break;
      size_ += static_cast<std::size_t>(read);
    }
  }

  std::string_view View() const { return std::string_view(bytes_.get(), size_); }

 private:
  void Grow(std::size_t room) {
    std::unique_ptr<char[]> grown(new char[room]);
    if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
    bytes_ = std::move(grown);
  }

  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

// The stream's bytes as pieces, from where it stands.
class StreamPieces : public BytePieces {
 public:
  explicit StreamPieces(toolkit::Stream& stream) : stream_(stream) {}
  std::size_t Read(char* into, std::size_t room) override {
    const std::int64_t read = stream_.Read(into, static_cast<std::int64_t>(room));
    return read > 0 ? static_cast<std::size_t>(read) : 0;
  }

 private:
  toolkit::Stream& stream_;
};

struct Utf8Survey {
  Utf8BreakCount breaks;
  bool ascii;  // when asked for
};

// One pass over the rest of the stream through a piece-sized block, which
// stays in the cache: the loader then sizes the lines once and reads the
// stream again, so the file never lies in memory whole.
Utf8Survey SurveyUtf8(toolkit::Stream& stream, bool checkAscii) {
  Utf8Survey survey;
  survey.ascii = checkAscii;
  const std::unique_ptr<char[]> piece(new char[kUtf8PieceSize]);
  StreamPieces pieces(stream);
  while (const std::size_t read = pieces.Read(piece.get(), kUtf8PieceSize)) {
    const std::string_view bytes(piece.get(), read);
    survey.breaks += CountUtf8Breaks(bytes);
    survey.ascii = survey.ascii && IsAscii(bytes);
  }
  return survey;
}

// The first line whose break 8-bit text cannot write, where the code page
// lacks U+2028, refuses the save.
void CheckBreaksFit(const TCodeEditStringList& lines, TTextEncoding encoding) {
  if (encoding != TTextEncoding::teAnsi) return;
  const toolkit::String separator(1, kLineSeparator);
  for (int i = 0; i + 1 < lines.Count(); ++i) {
    const LineEnd end = lines.LineEndAt(i);
    if (end != LineEnd::Separator && !(end == LineEnd::None && lines.LineBreakKind() == LineBreakKind::LineSeparator))
      continue;
    if (DecodeFileBytes(EncodeFileText(separator, encoding), encoding) == separator) return;
    throw toolkit::ConvertError(toolkit::FormatText(kSeparatorNotInCodePage, i + 1));
  }
}

}  // namespace

void LoadTextFromStream(TCodeEditStringList& lines, toolkit::Stream& stream, TTextEncoding& encoding,
                        bool& hasBom) {
  encoding = DetectStreamEncoding(stream, hasBom);
  const std::int64_t body = stream.Position() + static_cast<std::int64_t>(hasBom ? ByteOrderMark(encoding).size() : 0);
  if (encoding == TTextEncoding::teUtf8 || encoding == TTextEncoding::teAnsi) {
    const bool utf8 = encoding == TTextEncoding::teUtf8 || AnsiIsUtf8();
    stream.SetPosition(body);
    const Utf8Survey survey = SurveyUtf8(stream, !utf8);
    // Every 8-bit code page a system uses agrees with UTF-8 on ASCII, and a
    // file of source text is often nothing else.
    if (utf8 || survey.ascii) {
      stream.SetPosition(body);
      StreamPieces pieces(stream);
      lines.SetUtf8Text(pieces, survey.breaks);
      return;
    }
  }
  stream.SetPosition(body);
  const StreamBytes bytes(stream);
  lines.SetText(DecodeFileBytes(bytes.View(), encoding));
}

void LoadTextFromFile(TCodeEditStringList& lines, const toolkit::String& fileName, TTextEncoding& encoding,
                      bool& hasBom) {
  toolkit::FileStream file(fileName, toolkit::FileMode::OpenRead);
  LoadTextFromStream(lines, file, encoding, hasBom);
}

void SaveTextToStream(const TCodeEditStringList& lines, toolkit::Stream& stream, TTextEncoding encoding,
                      bool withBom) {
  CheckBreaksFit(lines, encoding);
  WriteTextToStream(lines.FileText(), stream, encoding, withBom);
}

void SaveTextToFile(const TCodeEditStringList& lines, const toolkit::String& fileName, TTextEncoding encoding,
                    bool withBom) {
  CheckBreaksFit(lines, encoding);
  WriteTextToFile(lines.FileText(), fileName, encoding, withBom);
}

}  // namespace editor
