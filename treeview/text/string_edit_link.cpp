/*
 * Runs the in-place text editor of a string tree cell. TStringEditLink is prepared with a tree,
 * node and column, shows and focuses its TLTEdit, and on finish writes the edited text back
 * through the tree. TLTEdit turns Escape, Return, Tab and focus loss into the tree's EndEdit or
 * CancelEditNode. The shared stopped_ flag makes each later end request do nothing. Calls that can
 * release the link hold a shared_ptr to it for their own duration.
 */
#include "treeview/text/string_edit_link.h"

#include <algorithm>

#include "toolkit/core/virtual_keys.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// Posted by the editor to itself after its text changed.
constexpr std::uint32_t kAutoAdjustMessage = msg::App + 34;
// Style bits that CreateParams ORs into the window style to align the text; left alignment adds
// none.
constexpr std::uint32_t kEditCenter = 0x0001;
constexpr std::uint32_t kEditRight = 0x0002;
// Smallest width PlaceEditor gives the box, in pixels, before it is clipped to the tree's client
// width.
constexpr int kMinEditorWidth = 30;

}  // namespace

// --- the editor

TLTEdit::TLTEdit(TStringEditLink* link) : CustomEdit(nullptr), link_(link) {
  // Stays hidden until StartEditing shows it.
  SetVisible(false);
  SetBorderStyle(BorderStyle::Single);
}

std::uint32_t TLTEdit::LineStyle() const {
  // Every box has the multi-line style; a multi-line edit scrolls vertically, a single-line one
  // horizontally so long text is not cut off.
  return es::MultiLine | (link_->Multiline() ? es::AutoVScroll : es::AutoHScroll);
}

void TLTEdit::CreateParams(toolkit::CreateParams& params) {
  CustomEdit::CreateParams(params);
  if (link_->Multiline()) params.style |= ws::VScroll;
  const TAlignment alignment = link_->EditAlignment();
  params.style |= alignment == taRightJustify ? kEditRight : alignment == taCenter ? kEditCenter : 0;
  // Themed, the box has a client edge; classic, a plain border.
  const bool themed = link_->Tree() && link_->Tree()->TreeStates().Has(tsUseThemes);
  // Both border styles are cleared first so that exactly one of them is set below.
  params.style &= ~ws::Border;
  params.exStyle &= ~ws::ExClientEdge;
  if (themed)
    params.exStyle |= ws::ExClientEdge;
  else
    params.style |= ws::Border;
}

void TLTEdit::Dispatch(Message& message) {
  switch (message.msg) {
    case msg::GetDlgCode:
      // Claims every key so that Tab, Return, Escape and the arrows reach KeyDown instead of
      // moving the focus in a dialog.
      message.result = dlgc::WantAllKeys | dlgc::WantTab | dlgc::WantArrows | dlgc::WantChars;
      return;
    case kAutoAdjustMessage:
      // Posted by Change, so resizing happens after the change has been processed.
      AutoAdjustSize();
      return;
    case msg::KillFocus: {
      // The base handling runs first; the link then ends or cancels the edit unless it has already
      // stopped.
      CustomEdit::Dispatch(message);
      if (link_->Stopped()) return;
      // Holds the link alive, as in KeyDown, while the tree ends the edit.
      std::shared_ptr<TStringEditLink> keep = link_->shared_from_this();
      TCustomLazyStringTree* tree = link_->Tree();
      if (tree->TreeOptions().StringOptions().Has(toAutoAcceptEditChange))
        tree->EndEdit();
      else
        tree->CancelEditNode();
      return;
    }
    default:
      CustomEdit::Dispatch(message);
  }
}

void TLTEdit::DestroyWnd() {
  // Only a window that really exists can be lost mid-edit; EditorGoing ends the edit in that case.
  if (HandleAllocated()) link_->EditorGoing();
  CustomEdit::DestroyWnd();
}

void TLTEdit::KeyDown(std::uint16_t& key, ShiftState shift) {
  // A stopped link has no edit to end, so keys keep their plain edit behaviour.
  if (link_->Stopped()) return CustomEdit::KeyDown(key, shift);
  // Ending the edit frees the link only after this message.
  std::shared_ptr<TStringEditLink> keep = link_->shared_from_this();
  TCustomLazyStringTree* tree = link_->Tree();
  switch (key) {
    case vk::Escape:
      // Zeroing the key keeps the base class from acting on it after the edit has been cancelled.
      key = 0;
      tree->CancelEditNode();
      return;
    case vk::Return:
      // In a multi-line edit a plain Return falls through to the base and breaks the line;
      // Ctrl+Return ends the edit there as well.
      if (link_->Multiline() && !(shift & ssCtrl)) break;
      key = 0;
      tree->EndEdit();
      return;
    case vk::Tab: {
      key = 0;
      // Saved now, since the link's fields are not read again after EndEdit.
      const int column = link_->Column();
      // Picked before the edit ends, whose handlers may delete it.
      const TLTNodeHold next(tree->NodeHolds(), tree->NextVisibleNode(link_->Node()));
      // Moving on stops if the edit could not be ended or there is no next visible node.
      if (!tree->EndEdit() || !next.Node()) return;
      tree->SetFocusedNode(next.Node());
      // The next cell opens only if the focus really moved to that node and the tree allows
      // editing its column.
      if (next.Node() && tree->FocusedNode() == next.Node() && tree->EditAllowed(next.Node(), column) && next.Node())
        tree->StartEdit(next.Node(), column);
      return;
    }
    case vk::Up:
    case vk::Down:
      // A single-line box has no lines to move between, so Up and Down move the caret left and
      // right instead.
      if (!link_->Multiline()) key = key == vk::Up ? vk::Left : vk::Right;
      break;
    case vk::A:
    case vk::LowerA:
      // Ctrl+A selects the whole text, and the key goes no further.
      if (shift & ssCtrl) {
        key = 0;
        SelectAll();
        return;
      }
      break;
    default: break;
  }
  CustomEdit::KeyDown(key, shift);
}

void TLTEdit::KeyPress(Char& key) {
  // The keys that end an edit type nothing.
  if (key == u'\x1b' || key == u'\t' || (key == u'\r' && !link_->Multiline())) key = 0;
  CustomEdit::KeyPress(key);
}

void TLTEdit::Change() {
  CustomEdit::Change();
  // Posting defers the resize to the message loop, and it is skipped while no window exists.
  if (HandleAllocated()) CurrentBackend().PostMessage(Handle(), kAutoAdjustMessage, 0, 0);
}

void TLTEdit::AutoAdjustSize() {
  TCustomLazyStringTree* tree = link_->Tree();
  // Only single-line boxes grow, and not when the tree uses grid extensions.
  if (link_->Stopped() || link_->Multiline() || tree->TreeOptions().MiscOptions().Has(toGridExtensions)) return;
  Canvas measure;
  measure.SetDevice(CurrentBackend().MeasuringDevice());
  measure.GetFont().Assign(&GetFont());
  // Text width plus both margins plus one "W" of slack; e.g. text 100, margin 4, "W" 12 gives 120.
  const int wanted = measure.TextWidth(Text()) + 2 * tree->TextMargin() + measure.TextWidth(u"W");
  const Rect bounds = BoundsRect();
  // The box never shrinks here.
  if (wanted <= bounds.Width()) return;
  // The right edge is capped at the tree's client width, so the box may still stay narrower than
  // wanted.
  const int right = std::min(bounds.left + wanted, tree->ClientWidth());
  if (right > bounds.right) SetBounds(bounds.left, bounds.top, right - bounds.left, bounds.Height());
}

// --- the link

TStringEditLink::TStringEditLink() : edit_(std::make_unique<TLTEdit>(this)) {}

TStringEditLink::~TStringEditLink() {
  // The editor goes without committing anything.
  stopped_ = true;
  edit_.reset();
}

bool TStringEditLink::PrepareEditor(TBaseLazyTree* tree, TLTNode* node, int column) {
  // A link serves a single edit; once stopped it cannot be prepared again.
  if (stopped_) return false;
  auto* stringTree = dynamic_cast<TCustomLazyStringTree*>(tree);
  // Only string trees can be edited with this link.
  if (!stringTree) return false;
  tree_ = stringTree;
  node_ = node;
  column_ = column;
  multiline_ = node->Has(nfMultiline);
  Font font;
  String text;
  // Fills the font, the cell's text rectangle and the text the editor starts with.
  tree_->CellTextRect(node, column, font, textBounds_, text);
  font.SetColor(clWindowText);
  BiDiMode bidi = tree_->GetBiDiMode();
  alignment_ = tree_->Alignment();
  // A valid column's bidi mode and alignment override the tree's.
  if (tree_->Header().UseColumns() && tree_->Header().Columns().IsValidColumn(column)) {
    bidi = tree_->Header().Columns()[column]->BiDiMode();
    alignment_ = tree_->Header().Columns()[column]->Alignment();
  }
  // Right-to-left reverses left and right, e.g. taLeftJustify becomes taRightJustify; centred text
  // stays centred.
  if (bidi != BiDiMode::LeftToRight && alignment_ != taCenter)
    alignment_ = alignment_ == taLeftJustify ? taRightJustify : taLeftJustify;
  edit_->GetFont().Assign(&font);
  edit_->SetBiDiMode(bidi);
  edit_->SetParent(tree_);
  edit_->SetText(text);
  return true;
}

bool TStringEditLink::StartEditing() {
  if (stopped_) return false;
  edit_->SetVisible(true);
  edit_->SelectAll();
  // The box is shown and all its text selected even when it cannot take the focus.
  if (edit_->CanFocus()) edit_->SetFocus();
  return true;
}

void TStringEditLink::HideEditor() {
  // The focus goes back to the tree before hiding, and only if the editor had it.
  if (edit_->Focused() && tree_->CanFocus()) tree_->SetFocus();
  edit_->SetVisible(false);
}

bool TStringEditLink::AbortEditing() {
  // A repeated end request answers true and does nothing.
  if (stopped_) return true;
  stopped_ = true;
  HideEditor();
  return true;
}

bool TStringEditLink::FinishEditing() {
  if (stopped_) return true;
  // Set before HideEditor: moving the focus to the tree sends the editor a focus loss, which must
  // then find the link stopped.
  stopped_ = true;
  // Unmodified text is not written back, so the tree's text for that cell is left as it was.
  if (edit_->Modified()) tree_->SetNodeText(node_, column_, edit_->Text());
  HideEditor();
  return true;
}

void TStringEditLink::EditorGoing() {
  // Acts only while this link is the tree's current, unfinished edit.
  if (stopped_ || !tree_ || !tree_->IsEditing() || tree_->EditLink() != this) return;
  // The tree ends the edit as a loss of the focus would, so that it is never
  // left editing without an editor (a rebuilt window takes the editor's).
  std::shared_ptr<TStringEditLink> keep = shared_from_this();
  if (tree_->TreeOptions().StringOptions().Has(toAutoAcceptEditChange))
    tree_->EndEdit();
  else
    tree_->CancelEditNode();
}

Rect TStringEditLink::EditorBounds() { return edit_->BoundsRect(); }

void TStringEditLink::ForwardMessage(Message& message) {
  if (!stopped_) edit_->WindowProc(message);
}

void TStringEditLink::PlaceEditor(const Rect& rect) {
  if (stopped_) return;
  Rect r = rect;
  // The left edge is kept inside the client area.
  r.left = std::max(r.left, 0);
  if (r.Width() < kMinEditorWidth) {
    // A right-aligned box grows leftwards, any other rightwards; e.g. left 10, right 25 becomes
    // right 40.
    if (alignment_ == taRightJustify)
      r.left = r.right - kMinEditorWidth;
    else
      r.right = r.left + kMinEditorWidth;
  }
  // Clipping to the client width can leave the box narrower than kMinEditorWidth again.
  r.right = std::min(r.right, tree_->ClientWidth());
  edit_->SetBounds(r.left, r.top, r.Width(), r.Height());
  // Inset between the box and its text: 2 for single-line, 0 for multi-line, one more when themed.
  int offset = Multiline() ? 0 : 2;
  if (tree_->TreeStates().Has(tsUseThemes)) ++offset;
  Rect format = edit_->ClientRect();
  // Each side moves out by the inset minus the text margin; e.g. inset 3, margin 4 moves the left
  // edge 1 pixel inwards.
  format.left -= offset - tree_->TextMargin();
  format.right += offset - tree_->TextMargin();
  format.top -= offset;
  format.bottom += offset;
  if (!Multiline()) {
    // A single-line text is moved down or up so it lines up with where the cell painted its text.
    const int shift = textBounds_.top - edit_->Top();
    format.top += shift;
    format.bottom += shift;
  }
  // The formatting rectangle starts at most 1 pixel above the client area.
  format.top = std::max(format.top, -1);
  edit_->SetFormattingRect(format, true);
}

}  // namespace treeview
