/*
 * Stands in for the platform dialogs in tests. The Answer methods queue replies in a deque, and
 * each dialog method first records what it was asked in asked_, then takes the front reply through
 * Take. Take hands out a reply only when its kind fits the dialog, letting a cancel stand for any
 * dialog but a message box. Otherwise it drops the reply, records the problem in failures_ and
 * throws InvalidOperation, so replies are consumed strictly in order, one per dialog asked. The
 * find dialog instead stays open in findClient_ and findState_ until the test presses its buttons
 * or closes it.
 */
#include "toolkit/headless/scripted_dialogs.h"

#include <algorithm>
#include <string>

#include "toolkit/core/exceptions.h"

namespace toolkit::headless {

namespace {

// Wraps text in double quotes so titles and texts stand out in failure messages.
String Quoted(StringView text) {
  String quoted = u"\"";
  quoted += text;
  quoted += u"\"";
  return quoted;
}

// std::to_string gives only ASCII digits and a minus sign, so widening each char into String keeps
// them: -3 becomes u"-3".
String Number(long long value) {
  const std::string digits = std::to_string(value);
  return String(digits.begin(), digits.end());
}

// A dot counts only after the last slash or backslash: in a.b\c the dot lies in a folder name, so
// there is no extension, while c.txt and .profile each have one.
bool HasExtension(const String& path) {
  const std::size_t name = path.find_last_of(u"\\/");
  const std::size_t dot = path.find_last_of(u'.');
  return dot != String::npos && (name == String::npos || dot > name);
}

}  // namespace

void ScriptedDialogs::AnswerButton(int button) {
  Answer answer;
  answer.kind = AnswerKind::Button;
  answer.button = button;
  answers_.push_back(answer);
}

void ScriptedDialogs::AnswerFiles(std::vector<String> files, int filterIndex) {
  Answer answer;
  answer.kind = AnswerKind::Files;
  answer.files = std::move(files);
  answer.filterIndex = filterIndex;
  answers_.push_back(std::move(answer));
}

void ScriptedDialogs::AnswerColor(Color color) {
  Answer answer;
  answer.kind = AnswerKind::Color;
  answer.color = color;
  answers_.push_back(answer);
}

// Keeps only the name, height, style and colour; ChooseFont copies back exactly these four.
void ScriptedDialogs::AnswerFont(const Font& font) {
  Answer answer;
  answer.kind = AnswerKind::Font;
  answer.fontName = font.Name();
  answer.fontHeight = font.Height();
  answer.fontStyle = font.Style();
  answer.fontColor = font.FontColor();
  answers_.push_back(answer);
}

// A default Answer has kind Cancel, so this queues a cancel.
void ScriptedDialogs::AnswerCancel() { answers_.push_back(Answer()); }

// A mismatched answer is popped before throwing, so the next dialog sees the answer after it.
// Example: with a cancel at the front, a message box fails because a cancel never stands for a
// button, while a colour dialog takes the cancel.
ScriptedDialogs::Answer ScriptedDialogs::Take(AnswerKind kind, const String& what) {
  String problem;
  if (answers_.empty()) {
    problem = u"No scripted answer for the " + what;
  } else if (answers_.front().kind != kind && !(answers_.front().kind == AnswerKind::Cancel && kind != AnswerKind::Button)) {
    problem = u"The next scripted answer is not for the " + what;
    answers_.pop_front();
  } else {
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
  }
  // The problem is recorded before throwing, so Failures() shows it even when the program catches
  // the exception.
  failures_.push_back(problem);
  throw InvalidOperation(problem);
}

// The request is recorded before Take, so a dialog asked without a fitting answer still appears in
// Asked().
bool ScriptedDialogs::RunFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) {
  AskedDialog asked;
  asked.kind = request.save ? DialogKind::Save : DialogKind::Open;
  asked.caption = request.title;
  asked.file = request;
  asked_.push_back(asked);
  const Answer scripted =
      Take(AnswerKind::Files, String(request.save ? u"save dialog " : u"open dialog ") + Quoted(request.title));
  if (scripted.kind == AnswerKind::Cancel) return false;
  // Zero files are refused, and so are two or more without of::AllowMultiSelect: AnswerFiles({})
  // fails any file dialog, and two paths fail a single-select one.
  if (scripted.files.empty() || (scripted.files.size() > 1 && !(request.options & of::AllowMultiSelect))) {
    const String problem = u"The scripted answer chooses " + Number(static_cast<long long>(scripted.files.size())) +
                           u" files in the dialog " + Quoted(request.title);
    failures_.push_back(problem);
    throw InvalidOperation(problem);
  }
  answer.files = scripted.files;
  // As the platform's dialog does with a name typed without an extension.
  if (!request.defaultExt.empty())
    for (String& name : answer.files)
      if (!HasExtension(name)) name += u"." + request.defaultExt;
  // A scripted filter index of 0 or less keeps the request's, so AnswerFiles(paths) leaves the
  // filter as it was shown.
  answer.filterIndex = scripted.filterIndex > 0 ? scripted.filterIndex : request.filterIndex;
  return true;
}

// The custom colour list is neither read nor changed; only the chosen colour is scripted.
bool ScriptedDialogs::ChooseColor(Color& color, std::vector<Color>&) {
  AskedDialog asked;
  asked.kind = DialogKind::Color;
  asked.color = color;
  asked_.push_back(asked);
  const Answer scripted = Take(AnswerKind::Color, u"colour dialog");
  if (scripted.kind == AnswerKind::Cancel) return false;
  color = scripted.color;
  return true;
}

// Records the starting size, but the answer sets the height, as AnswerFont captured it.
bool ScriptedDialogs::ChooseFont(Font& font) {
  AskedDialog asked;
  asked.kind = DialogKind::Font;
  asked.fontName = font.Name();
  asked.fontSize = font.Size();
  asked_.push_back(asked);
  const Answer scripted = Take(AnswerKind::Font, u"font dialog");
  if (scripted.kind == AnswerKind::Cancel) return false;
  font.SetName(scripted.fontName);
  font.SetHeight(scripted.fontHeight);
  font.SetStyle(scripted.fontStyle);
  font.SetColor(scripted.fontColor);
  return true;
}

// Only a button answer fits, since Take never lets a cancel stand for a message box; the button
// must also be one that MessageBoxButtons lists for style.
int ScriptedDialogs::MessageBox(StringView text, StringView caption, unsigned style) {
  AskedDialog asked;
  asked.caption = String(caption);
  asked.text = String(text);
  asked.style = style;
  asked_.push_back(asked);
  const String what = u"message box " + Quoted(caption) + u" " + Quoted(text);
  const int button = Take(AnswerKind::Button, what).button;
  const std::vector<int> offered = MessageBoxButtons(style);
  if (std::find(offered.begin(), offered.end(), button) == offered.end()) {
    const String problem = u"The scripted button " + Number(button) + u" is not offered by the " + what;
    failures_.push_back(problem);
    throw InvalidOperation(problem);
  }
  return button;
}

// Only one find dialog is open at a time. A new client closes the old one first, which notifies it
// through FindDialogClosed. The same client gets back its current number without a new Asked()
// entry. Each fresh dialog gets the next number, starting at 1.
std::uintptr_t ScriptedDialogs::ShowFindDialog(bool replace, const FindDialogState& state, FindDialogClient& client) {
  // Showing one while another is open closes the other; the open one comes forward as it is.
  if (findClient_ && findClient_ != &client) CloseFindDialogByUser();
  if (findClient_ == &client) return findNumber_;
  AskedDialog asked;
  asked.kind = replace ? DialogKind::Replace : DialogKind::Find;
  asked.text = state.findText;
  asked_.push_back(std::move(asked));
  findClient_ = &client;
  findReplaces_ = replace;
  findState_ = state;
  return ++findNumber_;
}

// A number from a dialog already replaced no longer matches findNumber_, so closing it does
// nothing.
void ScriptedDialogs::CloseFindDialog(std::uintptr_t dialog) {
  if (dialog == findNumber_) CloseFindDialogByUser();
}

void ScriptedDialogs::PressFindButton(FindOptions button, StringView findText, FindOptions options,
                                      StringView replaceText) {
  if (!findClient_) throw InvalidOperation(u"No find dialog is open");
  findState_.findText = String(findText);
  findState_.replaceText = String(replaceText);
  // Any request bits in options are cleared and replaced by those of button, while every other
  // option comes from options.
  findState_.options = (options & ~fr::Requests) | (button & fr::Requests);
  // The client receives the updated state, which FindDialogShown() then reports.
  findClient_->FindDialogRequest(findState_);
}

void ScriptedDialogs::CloseFindDialogByUser() {
  // The pointer is cleared before the client hears of it, so FindDialogOpen() is already false
  // inside FindDialogClosed and a second close does nothing.
  FindDialogClient* client = std::exchange(findClient_, nullptr);
  if (client) client->FindDialogClosed();
}

}  // namespace toolkit::headless
