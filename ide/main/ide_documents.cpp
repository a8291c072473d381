// The main form's documents: new and opened tabs, the registry of files,
// the recent list, saving, closing and the reload of files changed on disk.
#include "ide/main/ide_form.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/menus.h"
#include "toolkit/core/exceptions.h"

namespace ide {

using toolkit::String;

namespace {

String FileNamePart(const String& path) { return path.substr(path.find_last_of(u"\\/") + 1); }

// "[title] " + question, appended piece by piece: g++ 12 misreads the
// concatenation of a literal and a temporary as an overlapping copy.
String AboutFile(const String& title, toolkit::StringView question) {
  String text = u"[";
  text += title;
  text += u"] ";
  text += question;
  return text;
}

String FolderOf(const String& path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == String::npos ? String() : path.substr(0, slash);
}

constexpr const char16_t* kSavedAsUtf8 = u"Saved as UTF-8 BOM: the code page lacks some of its characters";

// Ends Close All at the first cancelled save question.
class EActionAborted : public toolkit::Exception {
public:
  EActionAborted() : Exception(u"action aborted") {}
};

}  // namespace

TfEdit* TfIDE::ActiveEditor() const {
  TfTab* tab = ActiveTab();
  return tab ? &tab->Edit() : nullptr;
}

// "none " + the number of tabs, made distinct from every title in use.
String TfIDE::NewTabTitle() const {
  for (int n = TabCount();; ++n) {
    const String title = u"none " + toolkit::IntToString(n);
    bool used = false;
    for (int i = 0; i < TabCount() && !used; ++i) used = SameFileName(Tab(i)->Title(), title);
    if (!used) return title;
  }
}

TfTab* TfIDE::NewTab() {
  auto* tab = new TfTab(this);
  tab->SetTitle(NewTabTitle());
  tab->SetPageControl(tabs);
  tabs->SetActivePage(tab);
  TfEdit& edit = tab->Edit();
  edit.SetFiles(&files_);
  edit.SetRunLines(&debugger_);
  edit.SetMarkImages(il1);
  edit.SetPopupMenu(pmEdit);
  edit.SetWordWrap(aWordWrap->Checked());
  edit.SetReadOnly(debugger_.Running());
  edit.OnFilesDroppedList = {this, &TfIDE::EditFilesDropped};
  settings_.ApplyTo(edit);
  if (edit.CanFocus()) edit.SetFocus();
  return tab;
}

bool TfIDE::SelectTabOf(const String& path) {
  for (int i = 0; i < TabCount(); ++i) {
    if (!SameFileName(Tab(i)->Edit().FileName(), path)) continue;
    tabs->SetActivePage(Tab(i));
    return true;
  }
  return false;
}

// The editor's record goes along with the name: while a run is paused in
// the tab, its line table is what the run's breakpoints stop at.
void TfIDE::SetFileName(TfTab& tab, const String& path) {
  TfEdit& edit = tab.Edit();
  if (TfFile* record = edit.FileRecord())
    files_.Rename(*record, path);
  else
    ForgetFile(edit.Title());
  edit.SetFileName(path);
  tab.SetTitle(FileNamePart(path));
}

// The editor takes the file's name only once its text is read: a failed
// load must not leave a tab that Save would write over the file with. The
// marks of a reused tab were set on other lines of another text.
void TfIDE::LoadIntoTab(TfTab& tab, const String& path) {
  const String oldTitle = tab.Edit().Title();
  tab.Edit().LoadFromFile(path);
  ForgetFile(oldTitle);
  tab.Edit().ClearMarks(kNoMark);
  tab.SetTitle(FileNamePart(path));
}

void TfIDE::OpenFile(const String& path) {
  if (SelectTabOf(path)) return;
  TfTab* active = ActiveTab();
  const bool reuse = active && active->Edit().FileName().empty() && active->Edit().Text().empty();
  TfTab* tab = reuse ? active : NewTab();
  try {
    LoadIntoTab(*tab, path);
  } catch (...) {
    if (!reuse) delete tab;
    throw;
  }
  AddRecent(path);
}

void TfIDE::OpenFiles(const std::vector<String>& paths) {
  for (const String& path : paths) {
    try {
      OpenFile(path);
    } catch (const std::exception&) {
      toolkit::TheApplication().HandleException(this);
    }
  }
}

void TfIDE::EditFilesDropped(toolkit::Object*, int, int, const std::vector<String>& files) { OpenFiles(files); }

// The registry's change report refreshes the side tree.
void TfIDE::RegisterFile(const String& name, TfEdit* edit) { files_.Register(name, edit, false); }

void TfIDE::ForgetFile(const String& name) { files_.Register(name, nullptr, true); }

void TfIDE::treeSelectTab(TfEdit& edit) {
  for (int i = 0; i < TabCount(); ++i)
    if (&Tab(i)->Edit() == &edit) tabs->SetActivePage(Tab(i));
}

void TfIDE::RefreshTree() {
  if (tree) tree->RefreshTree();
}

// A list that could not be written is reported, once until it can be.
void TfIDE::UpdateRecent() {
  recent_.Refresh();
  const String failure = recent_.TakeSaveFailure();
  if (!failure.empty()) toolkit::TheApplication().ShowException(toolkit::Exception(failure));
  pmOpen->Items().Clear();
  for (const String& caption : recent_.MenuCaptions()) {
    auto* item = new toolkit::MenuItem(pmOpen);
    item->SetCaption(caption);
    item->OnClick = {this, &TfIDE::aOpenExecute};
    pmOpen->Items().Add(item);
  }
}

void TfIDE::AddRecent(const String& path) {
  RegisterFile(path, ActiveEditor());
  if (recent_.Add(path)) UpdateRecent();
}

void TfIDE::aNewExecute(toolkit::Object*) { NewTab(); }

void TfIDE::aOpenExecute(toolkit::Object* sender) {
  if (auto* item = dynamic_cast<toolkit::MenuItem*>(sender)) {
    // The menu is rebuilt by the open: the path is taken first.
    OpenFile(TfRecentList::PathOfCaption(item->Caption()));
    return;
  }
  TfEdit* edit = ActiveEditor();
  if (edit && !edit->FileName().empty()) dlgOpen->InitialDir = FolderOf(edit->FileName());
  if (!dlgOpen->Execute()) return;
  std::vector<String> paths;
  for (int i = 0; i < dlgOpen->Files().Count(); ++i) paths.push_back(dlgOpen->Files()[i]);
  OpenFiles(paths);
}

void TfIDE::aSaveExecute(toolkit::Object*) {
  TfEdit* edit = ActiveEditor();
  if (!edit) return;
  if (edit->FileName().empty()) return aSaveAsExecute(this);
  const editor::TTextEncoding encoding = edit->Encoding();
  edit->SaveToFile();
  if (edit->Encoding() != encoding) stats->Panels(4).SetText(kSavedAsUtf8);
  AddRecent(edit->FileName());
}

void TfIDE::aSaveAsExecute(toolkit::Object*) {
  TfTab* tab = ActiveTab();
  if (!tab) return;
  const String& current = tab->Edit().FileName();
  dlgSave->FileName = current;
  dlgSave->InitialDir = current.empty() ? String() : FolderOf(current);
  if (!dlgSave->Execute()) return;
  SetFileName(*tab, dlgSave->FileName);
  aSaveExecute(this);
}

// While a script runs its tabs stay: the run reads their marks and shows
// its lines in them.
void TfIDE::CloseActiveTab(bool fromCloseAll) {
  TfTab* tab = ActiveTab();
  if (!tab || debugger_.Running()) return;
  TfEdit& edit = tab->Edit();
  MarkIfGoneFromDisk(edit);
  // Another program's text is not written over unasked, behind or in front.
  if (edit.Modified()) CheckChangedOnDisk(edit);
  if (edit.Modified()) {
    const int answer = toolkit::MessageBox(AboutFile(edit.Title(), u"was modified, save changes now?"),
                                           u"Confirmation",
                                           toolkit::mb::YesNoCancel | toolkit::mb::IconQuestion | toolkit::mb::DefButton3);
    if (answer == toolkit::id::Cancel) {
      if (fromCloseAll) throw EActionAborted();
      return;
    }
    if (answer == toolkit::id::Yes) {
      aSaveExecute(this);
      if (edit.Modified()) return;
    }
  }
  const int index = tab->PageIndex();
  if (index > 0 && index == TabCount() - 1) tab->SetPageIndex(index - 1);
  const int place = tab->PageIndex();
  ForgetFile(edit.Title());
  HideValueHint();
  delete tab;
  if (TabCount() > 0) tabs->SetActivePage(Tab(place < TabCount() ? place : TabCount() - 1));
}

void TfIDE::aCloseExecute(toolkit::Object*) { CloseActiveTab(false); }

void TfIDE::tabsCloseClick(toolkit::Object*) { aClose->Execute(); }

// A cancelled question keeps the rest open; a tab whose Save As was
// cancelled only stays itself. Any other failure (a save that could not
// write) is reported, and the rest stay too.
void TfIDE::aCloseAllExecute(toolkit::Object*) {
  try {
    for (int i = TabCount() - 1; i >= 0; --i) {
      if (i >= TabCount()) continue;
      tabs->SetActivePage(Tab(i));
      CloseActiveTab(true);
    }
  } catch (const EActionAborted&) {
  }
}

// The tab to keep is out of the window while Close All runs, and back in it
// however Close All ends: a save that fails must not take it along.
void TfIDE::aCloseOthersExecute(toolkit::Object*) {
  TfTab* keep = ActiveTab();
  if (!keep || debugger_.Running()) return;
  const int place = keep->PageIndex();
  const auto putBack = [&] {
    keep->SetPageControl(tabs);
    keep->SetPageIndex(std::min(place, TabCount() - 1));
    tabs->SetActivePage(keep);
  };
  keep->SetPageControl(nullptr);
  try {
    aCloseAllExecute(this);
  } catch (...) {
    putBack();
    throw;
  }
  putBack();
}

// The refresh looks at the active tab only: a tab in the background is
// looked at as it closes, where its text may be the only copy left, or its
// file another program's text.
void TfIDE::MarkIfGoneFromDisk(TfEdit& edit) {
  if (edit.FileName().empty() || FileWriteTime(edit.FileName()) != 0) return;
  edit.SetFileTime(0);
  edit.SetModified(true);
}

// A file gone from disk leaves the text alone and marks it modified, so that
// Save can write it back. The time is taken before a reload, so that a file
// that cannot be read is reported once, not at every refresh. While a script
// runs nothing is reloaded: any tab may hold a module of the run, whose line
// tables and breakpoints must stay those of the text being run; the first
// refresh after the run sees the change.
void TfIDE::CheckChangedOnDisk(TfEdit& edit) {
  if (edit.FileName().empty() || debugger_.Running()) return;
  const double time = FileWriteTime(edit.FileName());
  if (time == edit.FileTime()) return;
  edit.SetFileTime(time);
  if (time == 0) {
    edit.SetModified(true);
    return;
  }
  if (!edit.Modified()) return edit.Reload();
  reloadQuestion_ = true;
  int answer = toolkit::id::No;
  try {
    answer = toolkit::MessageBox(AboutFile(edit.Title(), u"has been changed, reload?"), u"Confirmation",
                                 toolkit::mb::YesNo | toolkit::mb::IconQuestion);
  } catch (...) {
    reloadQuestion_ = false;
    throw;
  }
  reloadQuestion_ = false;
  if (answer == toolkit::id::Yes) edit.Reload();
}

}  // namespace ide
