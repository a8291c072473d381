// Two labelled trees on a fresh headless backend, by themselves or side by
// side on a form.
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

// The two trees side by side on a shown form.
class TreesOnFormTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    form = std::make_unique<toolkit::Form>(nullptr);
    form->SetBounds(0, 0, 500, 300);
    Place(*a, 0);
    Place(*b, 250);
    form->Show();
    backend->PumpAll();
  }
  // The trees go before the form that parents them.
  void TearDown() override {
    a.reset();
    b.reset();
    form.reset();
  }
  // The options both trees take before they are placed.
  virtual void Prepare(LabelTree& tree) = 0;

  std::unique_ptr<toolkit::Form> form;

 private:
  void Place(LabelTree& tree, int left) {
    Prepare(tree);
    tree.SetBounds(left, 0, 200, 100);
    tree.SetParent(form.get());
  }
};
