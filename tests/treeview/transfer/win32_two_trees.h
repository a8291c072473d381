// Two label trees side by side on a shown form, for the Windows tests that
// carry nodes from one tree into the other.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/toolkit/placed_control.h"
#include "tests/treeview/label_tree.h"
#include "toolkit/win32/windows_api.h"

// Inserts what is dropped on a tree after its drop target and notes the tree
// it came from.
struct DropInto {
  void Drop(treeview::TBaseLazyTree* sender, toolkit::Object* from, toolkit::DataObject* data,
            const std::vector<toolkit::ClipboardFormat>&, toolkit::ShiftState, toolkit::Point, toolkit::DropEffects&,
            treeview::TDropMode) {
    fromTree = dynamic_cast<treeview::TBaseLazyTree*>(from);
    dropped = sender->InsertTreeData(fromTree, *data, sender->DropTargetNode(), treeview::amInsertAfter, false);
  }
  bool dropped = false;
  treeview::TBaseLazyTree* fromTree = nullptr;
};

class TwoTreesWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(50, 50, 500, 300);
    a = Place(5);
    b = Place(250);
    form->Show();
  }
  // The options both trees take, set before the form shows them.
  virtual void Prepare(LabelTree& tree) = 0;
  // Drags a's selection through OLE onto b's first row and answers what b's
  // drop handler saw. With no button held the drag drops where it starts.
  DropInto OleDragOntoFirstRowOfB() {
    DropInto handler;
    b->OnDragDrop = {&handler, &DropInto::Drop};
    const toolkit::Point over = b->ClientToScreen({30, 8});
    ::SetCursorPos(over.x, over.y);
    a->StartOleDrag({0, 0});
    b->OnDragDrop = nullptr;
    return handler;
  }

  std::unique_ptr<toolkit::Form> form;
  LabelTree* a = nullptr;
  LabelTree* b = nullptr;

 private:
  LabelTree* Place(int left) {
    auto* tree = PlaceOn<LabelTree>(*form, left, 5, 200, 200);
    Prepare(*tree);
    return tree;
  }
};
