// The header's own stream: a marker, a version, the columns with their
// display order, then the header's properties (numbers 32-bit little-endian).
#include <cstdint>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

namespace {

constexpr std::int32_t kHeaderStreamVersion = 6;

void WriteInt(Stream& stream, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                 static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  stream.WriteBuffer(bytes, 4);
}

void WriteText(Stream& stream, const String& text) {
  WriteInt(stream, static_cast<std::int64_t>(text.size()));
  for (char16_t c : text) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)};
    stream.WriteBuffer(bytes, 2);
  }
}

// Reads with the bytes left in view, so a damaged stream fails cleanly.
class HeaderReader {
 public:
  explicit HeaderReader(Stream& stream) : stream_(stream) {}
  std::int64_t Left() { return stream_.Size() - stream_.Position(); }
  std::int32_t Int() {
    Need(4);
    std::uint8_t b[4];
    stream_.ReadBuffer(b, 4);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  // A kind of so many members from its low byte; beyond them the stream is damaged.
  int Kind(int members) {
    const int value = Int() & 0xFF;
    if (value >= members) Fail();
    return value;
  }
  // A count of items each at least itemSize bytes long.
  int Count(int itemSize) {
    const std::int32_t count = Int();
    if (count < 0 || static_cast<std::int64_t>(count) * itemSize > Left()) Fail();
    return count;
  }
  String Text() {
    const int length = Count(2);
    String text(static_cast<std::size_t>(length), u'\0');
    for (char16_t& c : text) {
      std::uint8_t b[2];
      stream_.ReadBuffer(b, 2);
      c = static_cast<char16_t>(b[0] | b[1] << 8);
    }
    return text;
  }
  std::string Bytes() {
    const int length = Count(1);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (length > 0) stream_.ReadBuffer(bytes.data(), length);
    return bytes;
  }
  void Back() { stream_.Seek(-4, SeekOrigin::Current); }
  [[noreturn]] static void Fail() { throw ELazyTreeError(0, u"The header stream is damaged or incomplete."); }

 private:
  void Need(std::int64_t bytes) {
    if (Left() < bytes) Fail();
  }
  Stream& stream_;
};

// The least bytes of a column record of a version: the texts' lengths and its
// numbers, without the optional caption alignment. Tag and alignment came with
// version 1, the colour with version 2.
int ColumnRecordSize(int version) {
  if (version <= 0) return 2 * 4 + 10 * 4;
  if (version == 1) return 2 * 4 + 12 * 4;
  return 2 * 4 + 13 * 4;
}

TLTColumnOptions ConvertOldOptions(std::uint32_t bits, int version) {
  if (version >= 3) return TLTColumnOptions::FromBits(bits);
  if (version == 2) return TLTColumnOptions::FromBits(bits & ~0xFF00u);
  // Before version 2 one option more sat in the low bits and the later ones came after a gap.
  const std::uint32_t converted = (bits & 0xF) | (bits & 0x70) << 1 | (bits >> 15) << 16;
  return TLTColumnOptions::FromBits(converted);
}

}  // namespace

void TLTHeader::WriteHeaderStream(Stream& stream) const {
  WriteInt(stream, -1);
  WriteInt(stream, kHeaderStreamVersion);
  const int count = columns_->Count();
  WriteInt(stream, count);
  for (int i = 0; i < count; ++i) {
    const TLazyTreeColumn* c = (*columns_)[i];
    WriteText(stream, c->Text());
    WriteText(stream, c->Hint());
    for (std::int64_t value : {std::int64_t(c->Width()), std::int64_t(c->MinWidth()), std::int64_t(c->MaxWidth()),
                               std::int64_t(c->Style()), std::int64_t(c->ImageIndex()), std::int64_t(c->Layout()),
                               std::int64_t(c->Margin()), std::int64_t(c->Spacing()),
                               std::int64_t(static_cast<int>(c->BiDiMode())), std::int64_t(c->Options().ToBits()),
                               std::int64_t(c->Tag()), std::int64_t(c->Alignment()), std::int64_t(c->Color())})
      WriteInt(stream, value);
    if (c->Options().Has(coUseCaptionAlignment)) WriteInt(stream, c->CaptionAlignment());
  }
  for (TColumnIndex index : columns_->PositionToIndex()) WriteInt(stream, index);
  WriteInt(stream, columns_->DefaultWidth());
  WriteInt(stream, autoSizeIndex_);
  WriteInt(stream, background_);
  WriteInt(stream, height_);
  WriteInt(stream, options_.ToBits());
  WriteInt(stream, style_);
  WriteInt(stream, font_.FontColor());
  WriteInt(stream, font_.Height());
  const std::string name = ToUtf8(font_.Name());
  WriteInt(stream, static_cast<std::int64_t>(name.size()));
  stream.WriteBuffer(name.data(), static_cast<std::int64_t>(name.size()));
  WriteInt(stream, static_cast<int>(font_.Pitch()) & 0x7F);
  WriteInt(stream, font_.Style());
  WriteInt(stream, mainColumn_);
  WriteInt(stream, sortColumn_);
  WriteInt(stream, sortDirection_);
  WriteInt(stream, parentFont_ ? 1 : 0);
  WriteInt(stream, maxHeight_);
  WriteInt(stream, minHeight_);
  WriteInt(stream, defaultHeight_);
  WriteInt(stream, constraints_.maxHeightPercent_);
  WriteInt(stream, constraints_.maxWidthPercent_);
  WriteInt(stream, constraints_.minHeightPercent_);
  WriteInt(stream, constraints_.minWidthPercent_);
}

void TLTHeader::ReadHeaderStream(Stream& stream) {
  HeaderReader in(stream);
  loading_ = true;
  const TLTHeaderOptions held = options_;
  options_ = {};
  bool updating = false;
  try {
    int version = in.Int();
    if (version >= 0) {
      // Streams from before the marker start with the column count.
      in.Back();
      version = -1;
    } else {
      version = in.Int();
    }
    columns_->Clear();
    const int count = in.Count(ColumnRecordSize(version));
    if (count > 0) {
      columns_->BeginUpdate();
      updating = true;
      for (int i = 0; i < count; ++i) {
        TLazyTreeColumn* c = columns_->Add();
        c->SetText(in.Text());
        c->SetHint(in.Text());
        const int width = in.Int();
        const int minWidth = in.Int();
        c->SetMaxWidth(in.Int());
        c->SetMinWidth(minWidth);
        c->SetWidth(width);
        c->SetStyle(static_cast<TLazyTreeColumnStyle>(in.Kind(vsOwnerDraw + 1)));
        c->SetImageIndex(in.Int());
        c->SetLayout(static_cast<TLTHeaderColumnLayout>(in.Kind(blGlyphBottom + 1)));
        c->SetMargin(in.Int());
        c->SetSpacing(in.Int());
        const auto bidi = static_cast<BiDiMode>(in.Kind(static_cast<int>(BiDiMode::RightToLeftReadingOnly) + 1));
        const TLTColumnOptions options = ConvertOldOptions(static_cast<std::uint32_t>(in.Int()), version);
        if (version > 0) {
          c->SetTag(in.Int());
          c->SetAlignment(static_cast<TAlignment>(in.Kind(taCenter + 1)));
        }
        if (version > 1) c->SetColor(in.Int());
        c->SetOptions(options);
        if (!options.Has(coParentBidiMode)) c->SetBiDiMode(bidi);
        if (version > 5 && options.Has(coUseCaptionAlignment))
          c->SetCaptionAlignment(static_cast<TAlignment>(in.Kind(taCenter + 1)));
      }
      std::vector<TColumnIndex>& order = columns_->positionToIndex_;
      order.assign(static_cast<std::size_t>(count), 0);
      std::vector<bool> seen(static_cast<std::size_t>(count), false);
      for (TColumnIndex& index : order) {
        index = in.Int();
        // Every column exactly once, or the columns could not be shown.
        if (index < 0 || index >= count || seen[static_cast<std::size_t>(index)]) HeaderReader::Fail();
        seen[static_cast<std::size_t>(index)] = true;
      }
      loading_ = false;
      columns_->RecomputePositions(true);
      loading_ = true;
      updating = false;
      columns_->EndUpdate();
    }
    if (version > 4) columns_->SetDefaultWidth(in.Int());
    SetAutoSizeIndex(in.Int());
    SetBackground(in.Int());
    SetHeight(in.Int());
    const auto options = static_cast<std::uint32_t>(in.Int());
    options_ = held;
    SetOptions(TLTHeaderOptions::FromBits(options));
    SetStyle(static_cast<TLTHeaderStyle>(in.Kind(hsPlates + 1)));
    font_.SetColor(in.Int());
    font_.SetHeight(in.Int());
    font_.SetName(FromUtf8(in.Bytes()));
    font_.SetPitch(static_cast<FontPitch>(in.Kind(static_cast<int>(FontPitch::Fixed) + 1)));
    font_.SetStyle(static_cast<FontStyles>(in.Int() & 0xFF));
    if (version > 0) {
      SetMainColumn(in.Int());
      SetSortColumn(in.Int());
      SetSortDirection(static_cast<TSortDirection>(in.Kind(sdDescending + 1)));
    }
    if (version > 4) {
      SetParentFont(in.Int() != 0);
      maxHeight_ = in.Int();
      minHeight_ = in.Int();
      defaultHeight_ = in.Int();
      constraints_.maxHeightPercent_ = static_cast<std::uint8_t>(in.Int());
      constraints_.maxWidthPercent_ = static_cast<std::uint8_t>(in.Int());
      constraints_.minHeightPercent_ = static_cast<std::uint8_t>(in.Int());
      constraints_.minWidthPercent_ = static_cast<std::uint8_t>(in.Int());
    }
  } catch (...) {
    if (options_.Empty()) options_ = held;
    loading_ = false;
    if (updating) columns_->EndUpdate();
    throw;
  }
  loading_ = false;
  FixMainColumn();
  columns_->RecomputePositions(true);
  tree_->ColumnResized(NoColumn);
}

}  // namespace treeview
