// The header's own stream: a marker, a version, the columns with their
// display order, then the header's properties (numbers 32-bit little-endian).
#include <cstdint>
#include <vector>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

namespace {

// Writers always put this version after a -1 marker. Readers branch on smaller versions, and -1
// stands for streams that have no marker.
constexpr std::int32_t kHeaderStreamVersion = 6;

// Keeps only the low 32 bits and writes the low byte first. For example, -1 is written as four
// 0xFF bytes.
void WriteInt(Stream& stream, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                 static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  stream.WriteBuffer(bytes, 4);
}

// The length counts UTF-16 code units, and each unit is written as two bytes, low byte first.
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
  // Left() is the bound that Need and Count check reads against.
  std::int64_t Left() { return stream_.Size() - stream_.Position(); }
  std::int32_t Int() {
    Need(4);
    std::uint8_t b[4];
    stream_.ReadBuffer(b, 4);
    // The top byte is shifted as unsigned, and the four bytes are assembled low byte first.
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  }
  // A kind of so many members from its low byte; beyond them the stream is damaged.
  int Kind(int members) {
    // Only the low byte counts. For example, 0x0102 gives 2, which fails if there are two members
    // or fewer.
    const int value = Int() & 0xFF;
    if (value >= members) Fail();
    return value;
  }
  // A count of items each at least itemSize bytes long.
  int Count(int itemSize) {
    const std::int32_t count = Int();
    // The count must be non-negative, and the remaining bytes must hold count × itemSize. For
    // example, 100 records of 48 bytes need 4800 bytes left.
    if (count < 0 || static_cast<std::int64_t>(count) * itemSize > Left()) Fail();
    return count;
  }
  String Text() {
    const int length = Count(2);
    // Count(2) has already made sure that all length × 2 bytes are present.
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
    // A zero-length read is skipped.
    if (length > 0) stream_.ReadBuffer(bytes.data(), length);
    return bytes;
  }
  // Undoes the last Int(), so those four bytes are read again.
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
  // Versions 0 and -1 need 48 bytes: two text lengths and ten numbers. Version 1 needs 56 bytes,
  // and every later version needs 60.
  if (version <= 0) return 2 * 4 + 10 * 4;
  if (version == 1) return 2 * 4 + 12 * 4;
  return 2 * 4 + 13 * 4;
}

TLTColumnOptions ConvertOldOptions(std::uint32_t bits, int version) {
  if (version >= 3) return TLTColumnOptions::FromBits(bits);
  // Version 2 has bits 8 to 15 cleared.
  if (version == 2) return TLTColumnOptions::FromBits(bits & ~0xFF00u);
  // Before version 2 one option more sat in the low bits and the later ones came after a gap.
  const std::uint32_t converted = (bits & 0xF) | (bits & 0x70) << 1 | (bits >> 15) << 16;
  return TLTColumnOptions::FromBits(converted);
}

// A column record as the stream holds it.
struct ColumnRecord {
  String text;
  String hint;
  int width = 0;
  int minWidth = 0;
  int maxWidth = 0;
  TLazyTreeColumnStyle style = vsText;
  // -1 means no image: PaintColumn shows an Images() glyph only for an index of 0 or more.
  int imageIndex = -1;
  TLTHeaderColumnLayout layout = blGlyphLeft;
  int margin = 0;
  int spacing = 0;
  BiDiMode biDiMode = BiDiMode::LeftToRight;
  TLTColumnOptions options;
  std::int32_t tag = 0;
  TAlignment alignment = taLeftJustify;
  Color color = 0;
  // Present only from version 6 on, and only when coUseCaptionAlignment is set.
  TAlignment captionAlignment = taLeftJustify;
};

// Everything a header stream holds, read and checked before the header
// changes, so that a damaged stream leaves the header as it was.
struct HeaderImage {
  int version = -1;
  std::vector<ColumnRecord> columns;
  // Maps each position to a column index. ReadHeaderImage accepts it only as a permutation of the
  // column indices.
  std::vector<TColumnIndex> order;
  int defaultWidth = 0;
  int autoSizeIndex = 0;
  Color background = 0;
  int height = 0;
  std::uint32_t options = 0;
  TLTHeaderStyle style = hsThickButtons;
  Color fontColor = 0;
  int fontHeight = 0;
  String fontName;
  FontPitch fontPitch = FontPitch::Default;
  FontStyles fontStyle = 0;
  int mainColumn = 0;
  int sortColumn = 0;
  TSortDirection sortDirection = sdAscending;
  bool parentFont = false;
  int maxHeight = 0;
  int minHeight = 0;
  int defaultHeight = 0;
  std::uint8_t percents[4] = {};  // max height, max width, min height, min width
};

// Reads fields in the same order WriteHeaderStream writes them. Every Kind read rejects values
// past the last member of its type.
ColumnRecord ReadColumnRecord(HeaderReader& in, int version) {
  ColumnRecord c;
  c.text = in.Text();
  c.hint = in.Text();
  c.width = in.Int();
  c.minWidth = in.Int();
  c.maxWidth = in.Int();
  c.style = static_cast<TLazyTreeColumnStyle>(in.Kind(vsOwnerDraw + 1));
  c.imageIndex = in.Int();
  c.layout = static_cast<TLTHeaderColumnLayout>(in.Kind(blGlyphBottom + 1));
  c.margin = in.Int();
  c.spacing = in.Int();
  c.biDiMode = static_cast<BiDiMode>(in.Kind(static_cast<int>(BiDiMode::RightToLeftReadingOnly) + 1));
  // Old option bits are converted before coUseCaptionAlignment is tested below.
  c.options = ConvertOldOptions(static_cast<std::uint32_t>(in.Int()), version);
  if (version > 0) {
    c.tag = in.Int();
    c.alignment = static_cast<TAlignment>(in.Kind(taCenter + 1));
  }
  if (version > 1) c.color = static_cast<Color>(in.Int());
  if (version > 5 && c.options.Has(coUseCaptionAlignment))
    c.captionAlignment = static_cast<TAlignment>(in.Kind(taCenter + 1));
  return c;
}

// Reads and checks the whole stream into a HeaderImage, leaving the header untouched. Any damage
// fails through HeaderReader::Fail.
HeaderImage ReadHeaderImage(Stream& stream) {
  HeaderReader in(stream);
  HeaderImage image;
  image.version = in.Int();
  // A non-negative first number is an unmarked stream's column count. Any negative number is taken
  // as the marker, and the version follows it.
  if (image.version >= 0) {
    // Streams from before the marker start with the column count.
    in.Back();
    image.version = -1;
  } else {
    image.version = in.Int();
  }
  const int version = image.version;
  // The least record size bounds the count by the bytes actually left.
  const int count = in.Count(ColumnRecordSize(version));
  for (int i = 0; i < count; ++i) image.columns.push_back(ReadColumnRecord(in, version));
  if (count > 0) {
    image.order.assign(static_cast<std::size_t>(count), 0);
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (TColumnIndex& index : image.order) {
      index = in.Int();
      // Every column exactly once, or the columns could not be shown.
      if (index < 0 || index >= count || seen[static_cast<std::size_t>(index)]) HeaderReader::Fail();
      seen[static_cast<std::size_t>(index)] = true;
    }
  }
  if (version > 4) image.defaultWidth = in.Int();
  image.autoSizeIndex = in.Int();
  image.background = static_cast<Color>(in.Int());
  image.height = in.Int();
  image.options = static_cast<std::uint32_t>(in.Int());
  image.style = static_cast<TLTHeaderStyle>(in.Kind(hsPlates + 1));
  image.fontColor = static_cast<Color>(in.Int());
  image.fontHeight = in.Int();
  // The font name is a byte count followed by UTF-8 bytes, unlike the UTF-16 column texts.
  image.fontName = FromUtf8(in.Bytes());
  image.fontPitch = static_cast<FontPitch>(in.Kind(static_cast<int>(FontPitch::Fixed) + 1));
  // Only the low byte of the font style is kept.
  image.fontStyle = static_cast<FontStyles>(in.Int() & 0xFF);
  if (version > 0) {
    image.mainColumn = in.Int();
    image.sortColumn = in.Int();
    image.sortDirection = static_cast<TSortDirection>(in.Kind(sdDescending + 1));
  }
  if (version > 4) {
    image.parentFont = in.Int() != 0;
    image.maxHeight = in.Int();
    image.minHeight = in.Int();
    image.defaultHeight = in.Int();
    // Each percent is cut to its low byte.
    for (std::uint8_t& percent : image.percents) percent = static_cast<std::uint8_t>(in.Int());
    // The setters never give these; the header's sizing relies on them.
    if (image.minHeight < 0 || image.minHeight > image.maxHeight) HeaderReader::Fail();
    // A percent of zero is not checked against its minimum.
    if ((image.percents[0] && image.percents[0] < image.percents[2]) ||
        (image.percents[1] && image.percents[1] < image.percents[3]))
      HeaderReader::Fail();
  }
  return image;
}

}  // namespace

// Always writes the marker and the current version, so every field that depends on a version is
// present.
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
    // The caption alignment is written only when the flag is set, matching the read side.
    if (c->Options().Has(coUseCaptionAlignment)) WriteInt(stream, c->CaptionAlignment());
  }
  // The display order follows the columns, one index per position.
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
  // Only the low 7 bits of the pitch are written.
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

// Parses the whole stream first, so a damaged stream throws before anything changes. It then
// applies the columns and the header properties with loading_ set, and fixes up the main and sort
// columns afterwards.
void TLTHeader::ReadHeaderStream(Stream& stream) {
  const HeaderImage image = ReadHeaderImage(stream);
  const int version = image.version;
  loading_ = true;
  const TLTHeaderOptions held = options_;
  // options_ stays empty while the columns and sizes are applied, and is restored just before
  // SetOptions applies the stored options.
  options_ = {};
  try {
    // Existing columns are cleared even when the stream holds none.
    columns_->Clear();
    if (!image.columns.empty()) {
      columns_->BeginUpdate();
      for (const ColumnRecord& record : image.columns) {
        TLazyTreeColumn* c = columns_->Add();
        c->SetText(record.text);
        c->SetHint(record.hint);
        c->SetWidthLimits(record.minWidth, record.maxWidth);
        c->SetWidth(record.width);
        c->SetStyle(record.style);
        c->SetImageIndex(record.imageIndex);
        c->SetLayout(record.layout);
        c->SetMargin(record.margin);
        c->SetSpacing(record.spacing);
        if (version > 0) {
          c->SetTag(record.tag);
          c->SetAlignment(record.alignment);
        }
        if (version > 1) c->SetColor(record.color);
        c->SetOptions(record.options);
        // The stored BiDi mode is applied only to columns that do not follow their parent's mode.
        if (!record.options.Has(coParentBidiMode)) c->SetBiDiMode(record.biDiMode);
        if (version > 5 && record.options.Has(coUseCaptionAlignment)) c->SetCaptionAlignment(record.captionAlignment);
      }
      // The checked order is stored as it is, and the positions are recomputed with loading_
      // briefly off.
      columns_->positionToIndex_ = image.order;
      loading_ = false;
      columns_->RecomputePositions(true);
      loading_ = true;
      columns_->EndUpdate();
    }
    if (version > 4) columns_->SetDefaultWidth(image.defaultWidth);
    SetAutoSizeIndex(image.autoSizeIndex);
    SetBackground(image.background);
    SetHeight(image.height);
    options_ = held;
    SetOptions(TLTHeaderOptions::FromBits(image.options));
    SetStyle(image.style);
    font_.SetColor(image.fontColor);
    font_.SetHeight(image.fontHeight);
    font_.SetName(image.fontName);
    font_.SetPitch(image.fontPitch);
    font_.SetStyle(image.fontStyle);
    if (version > 0) {
      SetMainColumn(image.mainColumn);
      SetSortColumn(image.sortColumn);
      SetSortDirection(image.sortDirection);
    }
    if (version > 4) {
      SetParentFont(image.parentFont);
      // Heights and percents are stored directly. ReadHeaderImage has already checked their
      // ranges.
      maxHeight_ = image.maxHeight;
      minHeight_ = image.minHeight;
      defaultHeight_ = image.defaultHeight;
      constraints_.maxHeightPercent_ = image.percents[0];
      constraints_.maxWidthPercent_ = image.percents[1];
      constraints_.minHeightPercent_ = image.percents[2];
      constraints_.minWidthPercent_ = image.percents[3];
    }
  } catch (...) {
    // Only an owner's handler (a sort's comparison) can fail here.
    if (options_.Empty()) options_ = held;
    loading_ = false;
    throw;
  }
  loading_ = false;
  // The main and sort columns are fixed up only once loading_ is off and every column exists.
  FixMainColumn();
  // Stored while loading as they came: none may name a column that is not there.
  if (sortColumn_ < NoColumn || sortColumn_ >= columns_->Count()) sortColumn_ = NoColumn;
  columns_->RecomputePositions(true);
  // NoColumn here tells the tree about the header as a whole rather than one column.
  tree_->ColumnResized(NoColumn);
}

}  // namespace treeview
