// Two text trees and a panel on a form, joined by the class library's drag
// and drop (DragType dtVCL, DragMode automatic): a fruit dragged from one
// tree to the other lands above, below or under the node it is dropped on;
// the panel shows the name of a fruit dropped on it. The target tree marks
// its drop target while a drag is over it.
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "treeview/text/lazy_string_tree.h"

using namespace toolkit;
using namespace treeview;

namespace {

const char16_t* const kFruit[] = {u"apple", u"banana", u"cherry", u"date", u"elderberry", u"fig", u"grape"};

// Each node keeps the index of its fruit, which travels with it.
struct Owner {
  int& Fruit(TBaseLazyTree* tree, TLTNode* node) { return *static_cast<int*>(tree->NodeUserData(node)); }
  void GetText(TBaseLazyTree* tree, TLTNode* node, int, TVSTTextType, String& text) {
    text = kFruit[Fruit(tree, node) % 7];
  }
  void Save(TBaseLazyTree* tree, TLTNode* node, Stream& stream) { stream.WriteBuffer(&Fruit(tree, node), sizeof(int)); }
  void Load(TBaseLazyTree* tree, TLTNode* node, Stream& stream) { stream.ReadBuffer(&Fruit(tree, node), sizeof(int)); }
  // Fruit from the other tree only.
  void Over(TBaseLazyTree* sender, Object* source, ShiftState, TDragState, Point, TDropMode, DropEffects&,
            bool& accept) {
    accept = dynamic_cast<TBaseLazyTree*>(source) && source != sender;
  }
  void Drop(TBaseLazyTree* sender, Object* source, DataObject*, const std::vector<ClipboardFormat>&, ShiftState,
            Point, DropEffects&, TDropMode mode) {
    auto* from = dynamic_cast<TBaseLazyTree*>(source);
    if (!from || !from->FocusedNode()) return;
    // Beside the nodes: the end of the tree.
    TLTNode* target = sender->DropTargetNode() ? sender->DropTargetNode() : sender->RootNode();
    const TLTNodeAttachMode attach = target == sender->RootNode() ? amAddChildLast
                                     : mode == dmAbove           ? amInsertBefore
                                     : mode == dmBelow           ? amInsertAfter
                                                                 : amAddChildLast;
    from->MoveNode(from->FocusedNode(), target, attach, false);
  }
  void PanelOver(Object*, Object* source, int, int, DragState, bool& accept) {
    accept = dynamic_cast<TBaseLazyTree*>(source) != nullptr;
  }
  void PanelDrop(Object* sender, Object* source, int, int) {
    auto* from = dynamic_cast<TBaseLazyTree*>(source);
    if (!from || !from->FocusedNode()) return;
    static_cast<Panel*>(sender)->SetCaption(String(u"Dropped: ") + kFruit[Fruit(from, from->FocusedNode()) % 7]);
  }
};

TLazyStringTree* NewTree(Form& form, Owner& owner, int left, int first, int count) {
  auto* tree = new TLazyStringTree(&form);
  tree->SetParent(&form);
  tree->SetBounds(left, 10, 240, 220);
  tree->SetNodeDataSize(sizeof(int));
  tree->DragType = dtVCL;
  tree->SetDragMode(DragMode::Automatic);
  tree->OnGetText = {&owner, &Owner::GetText};
  tree->OnSaveNode = {&owner, &Owner::Save};
  tree->OnLoadNode = {&owner, &Owner::Load};
  tree->OnDragOver = {&owner, &Owner::Over};
  tree->OnDragDrop = {&owner, &Owner::Drop};
  for (int i = 0; i < count; ++i) owner.Fruit(tree, tree->AddChild(nullptr)) = first + i;
  return tree;
}

}  // namespace

int main() {
  Form form(nullptr);
  form.SetCaption(u"Tree drag demo");
  form.SetBounds(40, 40, 520, 340);
  Owner owner;
  NewTree(form, owner, 10, 0, 4);
  NewTree(form, owner, 260, 4, 3);
  auto* panel = new Panel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 240, 490, 50);
  panel->SetCaption(u"Drop a fruit here");
  panel->OnDragOver = {&owner, &Owner::PanelOver};
  panel->OnDragDrop = {&owner, &Owner::PanelDrop};
  form.Show();
  TheApplication().Run();
  return 0;
}
