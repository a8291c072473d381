// The IDE's main form on the headless backend: a folder of its own for the
// program's files and the scripts, a shell that writes down what it was
// asked to start, and keys posted where the user would press them.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../toolkit/headless_fixture.h"
#include "ide/main/ide_form.h"
#include "runtime/startup/runtime_init.h"

namespace ide_test {

using toolkit::String;

class RecordingShell : public ide::TfShell {
public:
  explicit RecordingShell(std::vector<String>& calls) : calls_(calls) {}
  bool Execute(const String& file, const String& parameters) override {
    calls_.push_back(file + u" " + parameters);
    return true;
  }

private:
  std::vector<String>& calls_;
};

class IdeFormTest : public HeadlessTest {
protected:
  static void SetUpTestSuite() { runtime::InitRuntimeLibraries(); }

  void SetUp() override {
    HeadlessTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "qel_ide_form_" + std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    form_.reset();
    backend->SetShiftState(0);
    std::filesystem::remove_all(folder_);
    HeadlessTest::TearDown();
  }

  // Makes the form (of class T) and shows it, as the program does.
  template <class T = ide::TfIDE>
  T& Start(std::vector<String> arguments = {}) {
    auto form = std::make_unique<T>(nullptr, ide::TfIDEStart{ProgramPath(), std::move(arguments)},
                                    std::make_unique<RecordingShell>(shellCalls_));
    T& shown = *form;
    form_ = std::move(form);
    form_->SetBounds(0, 0, 1024, 700);
    form_->Show();
    return shown;
  }

  String ProgramPath() const { return PathOf("qelide.exe"); }
  String PathOf(const std::string& name) const { return (folder_ / name).u16string(); }
  String Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return PathOf(name);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A key as the keyboard would send it to the window; shift held while it
  // is handled.
  void PostKey(toolkit::WinControl& control, std::uint16_t key, toolkit::ShiftState shift = 0) {
    backend->SetShiftState(shift);
    backend->PostMessage(control.Handle(), toolkit::msg::KeyDown, key, 0);
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < form_->TabCount(); ++i) titles.push_back(toolkit::ToUtf8(form_->Tab(i)->Title()));
    return titles;
  }

  std::filesystem::path folder_;
  std::vector<String> shellCalls_;
  std::unique_ptr<ide::TfIDE> form_;
};

}  // namespace ide_test
