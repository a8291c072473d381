// Two labelled trees on a fresh headless backend.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/treeview/invariant_checker.h"
#include "tests/treeview/label_tree.h"
#include "toolkit/controls/form.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/transfer/clipboard_formats.h"

class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &toolkit::headless::Install();
    a = std::make_unique<LabelTree>(nullptr);
    b = std::make_unique<LabelTree>(nullptr);
  }
  void Select(LabelTree& tree, const std::string& labels) {
    tree.ClearSelection();
    for (char c : labels) tree.AddNodeToSelection(tree.Find(c));
  }
  void MultiSelect(LabelTree& tree) {
    auto options = tree.TreeOptions().SelectionOptions();
    options.Include(treeview::toMultiSelect);
    tree.TreeOptions().SetSelectionOptions(options);
  }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  std::unique_ptr<LabelTree> a;
  std::unique_ptr<LabelTree> b;
};
