// Dialogs without a user: every dialog the program asks takes the next
// answer a test queued, and is written down. Asking with no answer queued,
// or with an answer for another kind of dialog, throws and is kept in
// Failures(), so the test fails clearly even where the program catches it.
#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "toolkit/controls/dialog_service.h"

namespace toolkit::headless {

enum class DialogKind { Open, Save, Color, Font, MessageBox, Find, Replace };

// A dialog the program asked, with what it showed.
struct AskedDialog {
  DialogKind kind = DialogKind::MessageBox;
  // Message boxes: caption, text and style bits.
  String caption;
  String text;
  unsigned style = 0;
  // File dialogs.
  FileDialogRequest file;
  // Colour dialogs: the colour it started from.
  Color color = clNone;
  // Font dialogs: the font it started from.
  String fontName;
  int fontSize = 0;
};

class ScriptedDialogs : public DialogService {
 public:
  // Queues an answer for the next dialog of its kind, in order.
  void AnswerButton(int button);
  // The file dialog chooses these full paths (the filter index stays
  // unless one is given).
  void AnswerFiles(std::vector<String> files, int filterIndex = 0);
  void AnswerColor(Color color);
  void AnswerFont(const Font& font);
  // The next file, colour or font dialog is cancelled.
  void AnswerCancel();

  const std::vector<AskedDialog>& Asked() const { return asked_; }
  // Answers queued and not yet taken.
  std::size_t Pending() const { return answers_.size(); }
  // Every dialog asked without a fitting answer, described.
  const std::vector<String>& Failures() const { return failures_; }
  // Answers the failures and forgets them (for a test that expects one).
  std::vector<String> TakeFailures() { return std::exchange(failures_, {}); }

  // The find or replace dialog stays open (one at a time, as a program
  // keeps one): the test plays its user.
  bool FindDialogOpen() const { return findClient_ != nullptr; }
  bool FindDialogReplaces() const { return findReplaces_; }
  // What the dialog was shown with, or last asked.
  const FindDialogState& FindDialogShown() const { return findState_; }
  // Presses a button (fr::FindNext, fr::Replace or fr::ReplaceAll) with the
  // texts and the other options as given; throws when no dialog is open.
  void PressFindButton(FindOptions button, StringView findText, FindOptions options, StringView replaceText = {});
  // The user closes the dialog.
  void CloseFindDialogByUser();

  bool RunFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) override;
  bool ChooseColor(Color& color, std::vector<Color>& customColors) override;
  bool ChooseFont(Font& font) override;
  int MessageBox(StringView text, StringView caption, unsigned style) override;
  std::uintptr_t ShowFindDialog(bool replace, const FindDialogState& state, FindDialogClient& client) override;
  void CloseFindDialog(std::uintptr_t dialog) override;

 private:
  enum class AnswerKind { Button, Files, Color, Font, Cancel };
  struct Answer {
    AnswerKind kind = AnswerKind::Cancel;
    int button = 0;
    std::vector<String> files;
    int filterIndex = 0;
    Color color = clNone;
    String fontName;
    int fontHeight = 0;
    FontStyles fontStyle = 0;
    Color fontColor = clNone;
  };
  // The next answer, when it is of the kind (or a cancel where one may
  // stand); else records the failure and throws.
  Answer Take(AnswerKind kind, const String& what);

  FindDialogClient* findClient_ = nullptr;
  bool findReplaces_ = false;
  FindDialogState findState_;
  std::uintptr_t findNumber_ = 0;
  std::deque<Answer> answers_;
  std::vector<AskedDialog> asked_;
  std::vector<String> failures_;
};

}  // namespace toolkit::headless
