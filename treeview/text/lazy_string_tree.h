// The text tree: cells show texts the owner hands out through OnGetText
// (the tree stores none), measured with a per-node width cache, painted
// single-line with shortening or word-wrapped, and edited in place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/cell_paint_info.h"
#include "treeview/text/export_types.h"

namespace treeview {

enum TVSTTextType { ttNormal, ttStatic };

class TCustomLazyStringTree;

using TLTGetTextEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, TVSTTextType textType,
                                             toolkit::String& cellText)>;
using TLTPaintTextEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& canvas, TLTNode* node,
                                               int column, TVSTTextType textType)>;
using TLTNewTextEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, const toolkit::String& newText)>;
using TLTGetHintEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column,
                                             TLTTooltipLineBreakStyle& lineBreakStyle, toolkit::String& hintText)>;
using TLTShortenStringEvent =
    toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& canvas, TLTNode* node, int column,
                         const toolkit::String& text, int maxWidth, toolkit::String& result, bool& done)>;
using TLTMeasureTextEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& canvas, TLTNode* node,
                                                 int column, const toolkit::String& text, int& extent)>;
using TLTDrawTextEvent =
    toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& canvas, TLTNode* node, int column,
                         const toolkit::String& text, const toolkit::Rect& cellRect, bool& defaultDraw)>;

class TCustomLazyStringTree : public TBaseLazyTree {
 public:
  explicit TCustomLazyStringTree(toolkit::Component* owner);
  ~TCustomLazyStringTree() override;
  toolkit::String ClassName() const override { return u"TCustomLazyStringTree"; }

  TCustomStringTreeOptions& TreeOptions() const {
    return static_cast<TCustomStringTreeOptions&>(TBaseLazyTree::TreeOptions());
  }
  const toolkit::String& DefaultText() const { return defaultText_; }
  void SetDefaultText(const toolkit::String& value);
  // The tree font's height and the width of "..." in it.
  int TextHeight() const { return textHeight_; }
  int EllipsisWidth() const { return ellipsisWidth_; }

  // --- texts
  toolkit::String NodeText(TLTNode* node, int column = NoColumn);
  toolkit::String NodeStaticText(TLTNode* node, int column = NoColumn);
  // Hands a new text to the owner (OnNewText) and repaints the node.
  virtual void SetNodeText(TLTNode* node, int column, const toolkit::String& text);

  // --- measuring
  virtual toolkit::Size MeasureText(toolkit::Canvas& canvas, TLTNode* node, int column, const toolkit::String& text);
  int CaptionWidth(TLTNode* node, int column, toolkit::Canvas* canvas = nullptr) override;
  int StaticTextWidth(TLTNode* node, int column, toolkit::Canvas* canvas = nullptr) override;
  // 2 x TextMargin, plus the text's width in the tree font after OnPaintText.
  int CellWidth(toolkit::Canvas& canvas, TLTNode* node, int column, const toolkit::String& text);
  // The height a word-wrapped text needs in the cell (empty: the node's text).
  int MultilineHeight(toolkit::Canvas& canvas, TLTNode* node, int column, toolkit::String text);
  // The cached caption width of the main column (0: not measured).
  int CachedCaptionWidth(TLTNode* node) const;
  // Forgets every cached caption width.
  void ResetCaptionWidths();
  // The rectangle, font and text an editor or a hint of the cell needs.
  void CellTextRect(TLTNode* node, int column, toolkit::Font& font, toolkit::Rect& rect, toolkit::String& text) override;
  bool ColumnIsEmpty(TLTNode* node, int column) override;

  // --- what the paint cycle calls for a cell
  void DrawCellContent(CellPaintInfo& info) override;
  void FitCellRect(CellPaintInfo& info, int& nextColumn) override;
  // Fits a text with a trailing "..." into a width (OnShortenString first).
  toolkit::String ShortenString(toolkit::Canvas& canvas, TLTNode* node, int column, const toolkit::String& text,
                                int width, int ellipsisWidth);

  // --- hints, search and editing
  toolkit::String NodeHint(TLTNode* node, int column, TLTTooltipLineBreakStyle& lineBreakStyle) override;
  toolkit::String NodeTooltipText(TLTNode* node, int column, TLTTooltipLineBreakStyle& lineBreakStyle) override;
  int IncrementalSearchCompare(TLTNode* node, const toolkit::String& text) override;
  void InvalidateNode(TLTNode* node) override;
  // Every caption is measured again.
  void TextChanged() override;
  void InitNodeNow(TLTNode* node) override;

  TLTGetTextEvent OnGetText;
  TLTPaintTextEvent OnPaintText;
  TLTNewTextEvent OnNewText;
  TLTGetHintEvent OnGetHint;
  TLTShortenStringEvent OnShortenString;
  TLTMeasureTextEvent OnMeasureTextWidth;
  TLTMeasureTextEvent OnMeasureTextHeight;
  TLTDrawTextEvent OnDrawText;

  // Export
  // The source's nodes as a UTF-8 HTML table; a caption becomes the table's.
  std::string ContentToHTML(TLTTextSourceType source, const toolkit::String& caption = {});
  std::string ContentToRTF(TLTTextSourceType source);
  // Delimited text in the system code page: a cell holding the separator, a
  // double quote or a line break is quoted, inner quotes doubled.
  std::string ContentToText(TLTTextSourceType source, const toolkit::String& separator);
  std::string ContentToText(TLTTextSourceType source, char16_t separator);
  // The same in UTF-16, for every node of the source: only a cell holding
  // the separator is quoted.
  toolkit::String ContentToUnicode(TLTTextSourceType source, const toolkit::String& separator);
  toolkit::String ContentToUnicode(TLTTextSourceType source, char16_t separator);
  // One clipboard rendering of the source with its terminator (CF_TEXT,
  // CF_UNICODETEXT, "CSV", the RTF formats, "HTML Format"); empty for
  // another format.
  std::vector<std::uint8_t> ContentToGlobal(toolkit::ClipboardFormat format, TLTTextSourceType source);
  // Tree data first; failing that, a text rendering of the nodes marked for
  // the clipboard or the selected ones.
  bool RenderTreeData(toolkit::ClipboardFormat format, std::vector<std::uint8_t>& data, bool forClipboard) override;
  // The user locale's list separator and whether it measures in metric
  // units (the RTF page: A4 or US Letter).
  virtual toolkit::String ListSeparator() const;
  virtual bool MetricPaper() const;
  TLTTreeExportEvent OnBeforeHeaderExport;
  TLTTreeExportEvent OnAfterHeaderExport;
  TLTColumnExportEvent OnBeforeColumnExport;
  TLTColumnExportEvent OnAfterColumnExport;
  TLTBeforeNodeExportEvent OnBeforeNodeExport;
  TLTNodeExportEvent OnAfterNodeExport;
  // Around a whole HTML, RTF or 8-bit text export; in between, each header
  // caption and each node the export writes (after its cells).
  TLTTreeExportEvent OnBeforeTreeExport;
  TLTTreeExportEvent OnAfterTreeExport;
  TLTColumnExportEvent OnColumnExport;
  TLTNodeExportEvent OnNodeExport;

 protected:
  std::unique_ptr<TCustomLazyTreeOptions> CreateOptions() override;
  std::shared_ptr<ILTEditLink> CreateEditLink(TLTNode* node, int column) override;
  // Adds the node's text to the answer of a tree-view item query.
  void Dispatch(toolkit::Message& message) override;
  void FontChanged() override;
  void MainColumnChanged() override;
  // Adds "WideDefaultText" (stored when not "Node") and reads the string
  // options of older forms ("StringOptions").
  void DefineProperties(toolkit::Filer& filer) override;
  void WriteNodeBody(toolkit::Stream& stream, TLTNode* node) override;
  bool ReadBodyChunk(toolkit::Stream& stream, int version, TLTNode* node, std::uint32_t type,
                     std::int64_t size) override;
  bool ChunkSizeFits(std::uint32_t type, std::int64_t size) const override;
  // Paints the caption, then the text after it (ttStatic).
  void PaintNormalText(CellPaintInfo& info, toolkit::String text);
  void PaintStaticText(CellPaintInfo& info, const toolkit::String& text);
  // Runs OnPaintText on a canvas set to the tree font; true when the
  // handler changed the font.
  bool PaintTextHook(toolkit::Canvas& canvas, TLTNode* node, int column, TVSTTextType textType);
  // Runs OnPaintText on the canvas as it is; true when the font changed.
  bool RunPaintText(toolkit::Canvas& canvas, TLTNode* node, int column, TVSTTextType textType);

 private:
  // A canvas for measuring outside painting, in the tree font.
  void WithMeasureCanvas(toolkit::Canvas* canvas, const std::function<void(toolkit::Canvas&)>& use);
  void UpdateTextMetrics();
  void SetCachedCaptionWidth(TLTNode* node, int width);
  void ApplyTextColors(CellPaintInfo& info);
  // Whether a node painted as selected takes the selection text colour.
  bool SelectionTextColored(TLTNode* node);
  bool IsRealColumn(int column) const;
  bool StaticTextShown(TLTNode* node) const;

  toolkit::String defaultText_ = u"Node";
  int textHeight_ = 0;
  int ellipsisWidth_ = 0;
  std::size_t widthOffset_ = 0;

  // Export
  std::vector<TLTNode*> ExportNodes(TLTTextSourceType source);
  // ExportMode's filter, then OnBeforeNodeExport.
  bool ExportsNode(TLTNode* node, TLTExportType type);
  // The visible columns in display order; NoColumn alone without columns.
  std::vector<int> ExportColumns() const;
  int ExportMaxLevel(const std::vector<TLTNode*>& nodes, bool filtered) const;
  toolkit::String DelimitedContent(TLTTextSourceType source, const toolkit::String& separator, bool forText);
};

// The text tree as forms publish it.
class TLazyStringTree : public TCustomLazyStringTree {
 public:
  explicit TLazyStringTree(toolkit::Component* owner);
  toolkit::String ClassName() const override { return u"TLazyStringTree"; }
  TStringTreeOptions& TreeOptions() const {
    return static_cast<TStringTreeOptions&>(TBaseLazyTree::TreeOptions());
  }

 protected:
  std::unique_ptr<TCustomLazyTreeOptions> CreateOptions() override;
};

}  // namespace treeview
