// A text tree whose cells show texts kept per node and column, with the
// locale's answers fixed, for the content export tests.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

class ExportTree : public treeview::TLazyStringTree {
 public:
  using TLazyStringTree::TLazyStringTree;
  bool metric = true;
  char16_t listSeparator = u',';
  bool MetricPaper() const override { return metric; }
  toolkit::String ListSeparator() const override { return toolkit::String(1, listSeparator); }
};

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    tree = std::make_unique<ExportTree>(nullptr);
    tree->SetBounds(0, 0, 200, 100);
    tree->OnGetText = {this, &ExportTest::GetText};
  }
  void TearDown() override { tree.reset(); }

  void GetText(treeview::TBaseLazyTree*, treeview::TLTNode* node, int column, treeview::TVSTTextType,
               toolkit::String& text) {
    text = texts[{node, column}];
  }
  // A node with one text per column (the first for column -1 without columns).
  treeview::TLTNode* Add(std::initializer_list<toolkit::String> cells, treeview::TLTNode* parent = nullptr) {
    treeview::TLTNode* node = tree->AddChild(parent);
    int column = tree->Header().UseColumns() ? 0 : treeview::NoColumn;
    for (const toolkit::String& cell : cells) texts[{node, column++}] = cell;
    return node;
  }
  void AddColumn(const toolkit::String& caption, int width) {
    treeview::TLazyTreeColumn* column = tree->Header().Columns().Add();
    column->SetText(caption);
    column->SetWidth(width);
  }

  std::map<std::pair<treeview::TLTNode*, int>, toolkit::String> texts;
  std::unique_ptr<ExportTree> tree;
};
