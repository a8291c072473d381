// An editor control of the IDE (a script editor, a find box) in a form on
// the headless backend, its window made.
#pragma once
#include <memory>

#include "../toolkit/headless_fixture.h"
#include "toolkit/controls/form.h"

template <class Editor>
class EditorOnForm : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form_ = std::make_unique<toolkit::Form>(nullptr);
    form_->SetBounds(0, 0, 600, 400);
    edit_ = std::make_unique<Editor>(nullptr);
    edit_->SetParent(form_.get());
    edit_->SetBounds(0, 0, 600, 400);
    edit_->HandleNeeded();
  }
  void TearDown() override {
    edit_.reset();
    form_.reset();
    HeadlessTest::TearDown();
  }

  std::unique_ptr<toolkit::Form> form_;
  std::unique_ptr<Editor> edit_;
};
