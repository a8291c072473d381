/*
 * Serves node texts from the owner's OnGetText handler, with the default text as the starting
 * value, and measures them for layout. It writes the main-column caption into node streams and
 * reads it back. The width of each node's main-column caption is cached as an int in the node's
 * internal data at widthOffset_. A cached value of 0 means the caption must be measured again.
 * Font, text and main-column changes, InvalidateNode and InitNodeNow all clear the cache.
 * Measuring uses the caller's canvas, the tree's own canvas or a temporary one set to the tree
 * font, and runs OnPaintText first so the handler's font changes count.
 */
#include "treeview/text/lazy_string_tree.h"

#include <climits>
#include <cstring>

#include "treeview/header/lt_header.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/node_chunks.h"
#include "treeview/text/string_edit_link.h"
#include "treeview/model/tree_view_item.h"

namespace treeview {

using namespace toolkit;

TCustomLazyStringTree::TCustomLazyStringTree(Component* owner) : TBaseLazyTree(owner) {
  // Inside a constructor the virtual CreateOptions call reaches only this class's version, so
  // TLazyStringTree's constructor replaces the options a second time with its own kind.
  ReplaceOptions(CreateOptions());
  // Reserves four bytes per node for the cached caption width, which is exactly one int read and
  // written through memcpy.
  widthOffset_ = AllocateInternalData(4);
  // Sets textHeight_ and ellipsisWidth_ from the tree font before anything is measured.
  UpdateTextMetrics();
}

TCustomLazyStringTree::~TCustomLazyStringTree() = default;

std::unique_ptr<TCustomLazyTreeOptions> TCustomLazyStringTree::CreateOptions() {
  return std::make_unique<TCustomStringTreeOptions>(this);
}

std::unique_ptr<TCustomLazyTreeOptions> TLazyStringTree::CreateOptions() {
  return std::make_unique<TStringTreeOptions>(this);
}

TLazyStringTree::TLazyStringTree(Component* owner) : TCustomLazyStringTree(owner) { ReplaceOptions(CreateOptions()); }

void TCustomLazyStringTree::SetDefaultText(const String& value) {
  // An unchanged text skips the repaint; while the form is loading no repaint is requested either.
  if (value == defaultText_) return;
  defaultText_ = value;
  if (!(ComponentState() & csLoading)) Invalidate();
}

void TCustomLazyStringTree::WithMeasureCanvas(Canvas* canvas, const std::function<void(Canvas&)>& use) {
  // Takes the caller's canvas first, then the tree's own canvas once its handle exists. Otherwise
  // it builds a temporary canvas on the backend's measuring device, with the tree font copied in.
  if (canvas) return use(*canvas);
  if (GetCanvas().HandleAllocated()) return use(GetCanvas());
  Canvas measure;
  measure.SetDevice(CurrentBackend().MeasuringDevice());
  measure.GetFont().Assign(&GetFont());
  use(measure);
}

void TCustomLazyStringTree::UpdateTextMetrics() {
  WithMeasureCanvas(nullptr, [this](Canvas& canvas) {
    canvas.GetFont().Assign(&GetFont());
    textHeight_ = canvas.GetFontMetrics().height;
    ellipsisWidth_ = canvas.TextWidth(u"...");
  });
}

void TCustomLazyStringTree::FontChanged() {
  // Metrics come first so the base class, notified last, already sees the new text height and
  // ellipsis width and no stale cached widths.
  UpdateTextMetrics();
  ResetCaptionWidths();
  TBaseLazyTree::FontChanged();
}

void TCustomLazyStringTree::MainColumnChanged() {
  // The cached widths are those of the former main column's captions.
  ResetCaptionWidths();
  TBaseLazyTree::MainColumnChanged();
}

// --- texts

String TCustomLazyStringTree::NodeText(TLTNode* node, int column) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  // A node is initialised on demand before its owner is asked for text; the root node is never
  // initialised.
  if (node != RootNode() && !node->Has(nfInitialized)) InitNodeNow(node);
  // The handler receives defaultText_ as the starting value, so a handler that leaves the text
  // untouched yields the default text.
  String text = defaultText_;
  OnGetText(this, node, column, ttNormal, text);
  return text;
}

String TCustomLazyStringTree::NodeStaticText(TLTNode* node, int column) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  if (node != RootNode() && !node->Has(nfInitialized)) InitNodeNow(node);
  // Static text starts empty, so a handler that leaves it untouched shows no static text.
  String text;
  OnGetText(this, node, column, ttStatic, text);
  return text;
}

void TCustomLazyStringTree::SetNodeText(TLTNode* node, int column, const String& text) {
  // A list that reloads on rename deletes the node in OnNewText.
  const TLTNodeHold held(NodeHolds(), node);
  OnNewText(this, node, column, text);
  // The held node is used rather than the argument, because OnNewText may have deleted it;
  // InvalidateNode skips only the cache reset for a null node.
  InvalidateNode(held.Node());
}

// --- measuring

int TCustomLazyStringTree::CachedCaptionWidth(TLTNode* node) const {
  int width;
  // memcpy is used so that no int alignment is assumed at widthOffset_.
  std::memcpy(&width, reinterpret_cast<const char*>(node) + widthOffset_, sizeof width);
  return width;
}

void TCustomLazyStringTree::SetCachedCaptionWidth(TLTNode* node, int width) {
  std::memcpy(reinterpret_cast<char*>(node) + widthOffset_, &width, sizeof width);
}

void TCustomLazyStringTree::ResetCaptionWidths() {
  // Walks every node with the NoInit iteration, so clearing the cache never triggers lazy node
  // initialisation.
  for (TLTNode* node = FirstNodeNoInit(false); node; node = NextNodeNoInit(node, false)) SetCachedCaptionWidth(node, 0);
}

void TCustomLazyStringTree::TextChanged() {
  TBaseLazyTree::TextChanged();
  ResetCaptionWidths();
}

void TCustomLazyStringTree::InvalidateNode(TLTNode* node) {
  // A repainted caption may have changed: its width and height are measured again.
  if (node && node != RootNode()) {
    SetCachedCaptionWidth(node, 0);
    node->Clear(nfHeightMeasured);
  }
  TBaseLazyTree::InvalidateNode(node);
}

void TCustomLazyStringTree::InitNodeNow(TLTNode* node) {
  // The cache slot is zeroed before the base initialisation, so whatever those bytes held is never
  // taken as a measured width.
  SetCachedCaptionWidth(node, 0);
  TBaseLazyTree::InitNodeNow(node);
}

bool TCustomLazyStringTree::IsRealColumn(int column) const {
  return Header().UseColumns() && Header().Columns().IsValidColumn(column);
}

bool TCustomLazyStringTree::StaticTextShown(TLTNode* node) const {
  // Static text is left out for centred or word-wrapped captions, and only shown when
  // toShowStaticText is set.
  return Alignment() != taCenter && !node->Has(nfMultiline) &&
         TreeOptions().StringOptions().Has(toShowStaticText);
}

bool TCustomLazyStringTree::PaintTextHook(Canvas& canvas, TLTNode* node, int column, TVSTTextType textType) {
  canvas.GetFont().Assign(&GetFont());
  return RunPaintText(canvas, node, column, textType);
}

bool TCustomLazyStringTree::RunPaintText(Canvas& canvas, TLTNode* node, int column, TVSTTextType textType) {
  // Without a handler the canvas font is left alone and false is returned.
  if (!OnPaintText) return false;
  HookCanvasFont(canvas);
  // This first call clears any earlier font-changed state, so the final call reports only changes
  // the handler made.
  TakeFontChanged();
  try {
    OnPaintText(this, canvas, node, column, textType);
  } catch (...) {
    // The canvas font hook is removed before the exception propagates, so the canvas does not stay
    // hooked.
    UnhookCanvasFont(canvas);
    throw;
  }
  UnhookCanvasFont(canvas);
  return TakeFontChanged();
}

Size TCustomLazyStringTree::MeasureText(Canvas& canvas, TLTNode* node, int column, const String& text) {
  Size size = canvas.TextExtent(text);
  if (node->Has(nfMultiline)) {
    // For a word-wrapped node, DrawText with dtCalcRect only computes the wrapped rectangle and
    // paints nothing. Its width is capped at the single-line extent, and its bottom is set far out
    // of reach so the height does not limit the wrap.
    unsigned format = dtCalcRect | dtWordBreak | dtNoPrefix | dtEditControl | dtEndEllipsis;
    format |= Alignment() == taRightJustify ? dtRight : Alignment() == taCenter ? dtCenter : dtLeft;
    if (UseRightToLeftReading()) format |= dtRtlReading;
    Rect r{0, 0, size.cx, INT_MAX / 2};
    canvas.DrawText(text, r, format);
    // Only the width is taken from the wrapped rectangle; the height stays the single-line extent
    // unless OnMeasureTextHeight changes it.
    size.cx = r.Width();
  }
  OnMeasureTextWidth(this, canvas, node, column, text, size.cx);
  OnMeasureTextHeight(this, canvas, node, column, text, size.cy);
  return size;
}

int TCustomLazyStringTree::CaptionWidth(TLTNode* node, int column, Canvas* canvas) {
  if (!node || node == RootNode()) return 0;
  // A word-wrapped caption in a real column takes the column's full width and is not cached.
  if (node->Has(nfMultiline) && IsRealColumn(column)) return Header().Columns()[column]->Width();
  // Only the main column, any negative column or a tree without columns uses the single cache slot
  // per node.
  const bool main = column == Header().MainColumn() || column < 0 || !Header().UseColumns();
  // A cached 0 counts as unmeasured, so a caption that measures to 0 is measured again on each
  // call.
  if (main && CachedCaptionWidth(node) > 0) return CachedCaptionWidth(node);
  const String text = NodeText(node, column);
  int width = 0;
  WithMeasureCanvas(canvas, [&](Canvas& c) {
    PaintTextHook(c, node, column, ttNormal);
    // A 50-pixel text with a TextMargin of 4 gives 50 + 2 × 4 = 58, which is cached for the main
    // column.
    width = MeasureText(c, node, column, text).cx + 2 * TextMargin();
  });
  if (main) SetCachedCaptionWidth(node, width);
  return width;
}

int TCustomLazyStringTree::StaticTextWidth(TLTNode* node, int column, Canvas* canvas) {
  if (!node || node == RootNode() || !StaticTextShown(node)) return 0;
  const String text = NodeStaticText(node, column);
  // Empty static text returns 0 without running OnPaintText.
  if (text.empty()) return 0;
  int width = 0;
  WithMeasureCanvas(canvas, [&](Canvas& c) {
    PaintTextHook(c, node, column, ttStatic);
    // Static text gets a single margin, unlike the caption's two.
    width = c.TextWidth(text) + TextMargin();
  });
  return width;
}

int TCustomLazyStringTree::CellWidth(Canvas& canvas, TLTNode* node, int column, const String& text) {
  int width = 2 * TextMargin();
  // Empty text returns just the two margins, without running OnPaintText.
  if (text.empty()) return width;
  PaintTextHook(canvas, node, column, ttNormal);
  return width + canvas.TextWidth(text);
}

int TCustomLazyStringTree::MultilineHeight(Canvas& canvas, TLTNode* node, int column, String text) {
  // The text is taken by value so an empty argument can be replaced by the node's own text.
  if (text.empty()) text = NodeText(node, column);
  unsigned format = dtCalcRect | dtWordBreak | dtNoPrefix;
  TAlignment alignment = Alignment();
  bool rightToLeft = UseRightToLeftReading();
  int left = 0;
  int width = ClientWidth();
  if (IsRealColumn(column)) {
    const TLazyTreeColumn& c = *Header().Columns()[column];
    alignment = c.Alignment();
    rightToLeft = c.BiDiMode() != BiDiMode::LeftToRight;
    // Inside a real column the wrap width is the column width minus one TextMargin, and the text
    // starts after the margins.
    width = c.Width() - TextMargin();
    left = TextMargin() + Margin();
    if (column == Header().MainColumn()) {
      const bool fixed = TBaseLazyTree::TreeOptions().PaintOptions().Has(toFixedIndent);
      // In the main column, with Indent 18 and node depth 2, the text moves 18 × 3 = 54 pixels
      // right. With toFixedIndent set it moves a single indent of 18.
      left += Indent() * (fixed ? 1 : NodeDepth(node) + 1);
    }
  }
  if (rightToLeft) {
    // Right-to-left reading mirrors left and right alignment; centred text stays centred.
    alignment = alignment == taLeftJustify ? taRightJustify : alignment == taRightJustify ? taLeftJustify : alignment;
    format |= dtRtlReading | dtRight;
  }
  format |= alignment == taRightJustify ? dtRight : alignment == taCenter ? dtCenter : dtLeft;
  // The rectangle starts with zero height; DrawText with dtCalcRect extends its bottom to the
  // wrapped text's height.
  Rect r{left, 0, left + width, 0};
  canvas.DrawText(text, r, format);
  return r.Height();
}

void TCustomLazyStringTree::CellTextRect(TLTNode* node, int column, Font& font, Rect& rect, String& text) {
  TBaseLazyTree::CellTextRect(node, column, font, rect, text);
  int height = textHeight_;
  WithMeasureCanvas(nullptr, [&](Canvas& canvas) {
    canvas.GetFont().Assign(&font);
    // The caller's font is replaced, and the height taken from it, only when OnPaintText changed
    // the font; otherwise the height stays textHeight_.
    if (RunPaintText(canvas, node, column, ttNormal)) {
      font.Assign(&canvas.GetFont());
      height = canvas.GetFontMetrics().height;
    }
  });
  text = NodeText(node, column);
  rect = DisplayRect(node, column, true, node->Has(nfMultiline));
  if (TBaseLazyTree::TreeOptions().PaintOptions().Has(toShowHorzGridLines)) --rect.bottom;
  // Centres the rectangle on the text height: a text height of 20 in a 16-pixel rectangle gives
  // grow 2 and a 20-pixel rectangle. A smaller font gives a negative grow and shrinks it; odd
  // differences truncate, so 19 against 16 gives 18.
  const int grow = (height - rect.Height()) / 2;
  rect.top -= grow;
  rect.bottom += grow;
}

bool TCustomLazyStringTree::ColumnIsEmpty(TLTNode* node, int column) {
  // Any non-empty text settles the answer without consulting the base class.
  if (!NodeText(node, column).empty()) return false;
  return TBaseLazyTree::ColumnIsEmpty(node, column);
}

// --- hints, search and editing

String TCustomLazyStringTree::NodeHint(TLTNode* node, int column, TLTTooltipLineBreakStyle& lineBreakStyle) {
  String hint = TBaseLazyTree::NodeHint(node, column, lineBreakStyle);
  // The base class's hint is the starting value OnGetHint may replace.
  OnGetHint(this, node, column, lineBreakStyle, hint);
  return hint;
}

void TCustomLazyStringTree::Dispatch(Message& message) {
  TBaseLazyTree::Dispatch(message);
  // The item text is only added after the base class answered a tree-view item query with a
  // non-zero result; lParam then points at the item.
  if (message.msg != kTreeViewGetItem || message.result == 0) return;
  auto& item = *reinterpret_cast<TreeViewItem*>(message.lParam);
  SetItemText(item, NodeText(static_cast<TLTNode*>(item.item), Header().MainColumn()));
}

String TCustomLazyStringTree::NodeTooltipText(TLTNode* node, int column, TLTTooltipLineBreakStyle& lineBreakStyle) {
  // The line-break style is reset first. Without a handler the cell's own text serves as the
  // tooltip, and with a handler the hint starts empty.
  lineBreakStyle = hlbDefault;
  if (!OnGetHint) return NodeText(node, column);
  String hint;
  OnGetHint(this, node, column, lineBreakStyle, hint);
  return hint;
}

int TCustomLazyStringTree::IncrementalSearchCompare(TLTNode* node, const String& text) {
  if (OnIncrementalSearch) return TBaseLazyTree::IncrementalSearchCompare(node, text);
  const String caption = NodeText(node, FocusedColumn());
  // A case-sensitive prefix match: "Apple" against "App" gives 0. A caption shorter than the typed
  // text compares unequal and gives 1.
  return caption.compare(0, text.size(), text) == 0 ? 0 : 1;
}

std::shared_ptr<ILTEditLink> TCustomLazyStringTree::CreateEditLink(TLTNode* node, int column) {
  std::shared_ptr<ILTEditLink> link = TBaseLazyTree::CreateEditLink(node, column);
  // A link from the base class takes precedence; a string edit link is only the fallback.
  if (!link) link = std::make_shared<TStringEditLink>();
  return link;
}

// --- the caption chunk of node streams

void TCustomLazyStringTree::WriteNodeBody(Stream& stream, TLTNode* node) {
  TBaseLazyTree::WriteNodeBody(stream, node);
  // Only initialised, non-root nodes have their caption saved, and only when toSaveCaptions is
  // set; an empty caption writes no chunk.
  if (!TreeOptions().StringOptions().Has(toSaveCaptions) || node == RootNode() || !node->Has(nfInitialized)) return;
  const String text = NodeText(node, Header().MainColumn());
  if (text.empty()) return;
  // The chunk size counts bytes of UTF-16: "Node" gives 4 × 2 = 8.
  WriteChunkHeader(stream, CaptionChunk, static_cast<std::uint32_t>(2 * text.size()));
  WriteUtf16(stream, text);
}

// A caption is UTF-16: an odd size is a damaged stream.
bool TCustomLazyStringTree::ChunkSizeFits(std::uint32_t type, std::int64_t size) const {
  // Chunks of any other type are accepted here whatever their size.
  return type != CaptionChunk || size % 2 == 0;
}

bool TCustomLazyStringTree::ReadBodyChunk(Stream& stream, int version, TLTNode* node, std::uint32_t type,
                                          std::int64_t size) {
  if (type != CaptionChunk) return TBaseLazyTree::ReadBodyChunk(stream, version, node, type, size);
  ChunkReader in(stream);
  // An odd byte count cannot hold whole UTF-16 units, so reading stops with a node stream error.
  if (size % 2) ThrowNodeStreamError(2006);
  const String text = in.Utf16(size);
  // The owner now keeps something for the node: it hears when the node goes.
  node->Set(nfFreeNodeEventRequired);
  // The caption goes through SetNodeText, so the owner receives it in OnNewText and the node is
  // repainted.
  SetNodeText(node, Header().MainColumn(), text);
  return true;
}

}  // namespace treeview
