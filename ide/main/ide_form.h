// The IDE's main form "IDE for QEL" (window class "TfIDE"): the editor tabs,
// the side panel with the slot of the tree of files and marks, the find box
// that doubles as the debugger's console, the output box, three tool bars,
// the status bar and every action of the IDE; the settings and the recent
// list beside the program; and the host of the debugger, which runs the
// active tab's script inside the form's own message handling.
#pragma once
#include <memory>
#include <vector>

#include "editor/control/code_edit.h"
#include "ide/debug/debug_host.h"
#include "ide/debug/debugger.h"
#include "ide/documents/file_registry.h"
#include "ide/find/find_replace.h"
#include "ide/find/memo.h"
#include "ide/main/ide_settings.h"
#include "ide/main/ide_shell.h"
#include "ide/main/recent_files.h"
#include "ide/main/tab_sheet.h"
#include "ide/tree/files_tree.h"
#include "toolkit/controls/action_list.h"
#include "toolkit/controls/common_dialogs.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/hint_window.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/splitter.h"
#include "toolkit/controls/status_bar.h"
#include "toolkit/controls/timer.h"
#include "toolkit/controls/tool_bar.h"

namespace editor {
class TCodeEditOptionsDialog;
class TCodeEditorOptionsContainer;
}  // namespace editor

namespace ide {

// What the program starts from.
struct TfIDEStart {
  // The running program's full path: the settings (+ ".ini"), the recent
  // list (+ ".log") and the crash log (+ ".error.log") sit beside it, and
  // the runners of external runs in its folder.
  toolkit::String programPath;
  // The command line after the program's name.
  std::vector<toolkit::String> arguments;
};

class TfIDE : public toolkit::Form, public TfDebugHost {
public:
  static constexpr unsigned kStatusInterval = 1000;

  TfIDE(toolkit::Component* owner, TfIDEStart start, std::unique_ptr<TfShell> shell);
  ~TfIDE() override;
  toolkit::String ClassName() const override { return u"TfIDE"; }

  // Documents.
  TfTab* NewTab();
  // Activates the tab that holds the file, or loads it into a new tab (an
  // empty unnamed active tab is reused). A file that cannot be read raises
  // and leaves no tab named after it.
  void OpenFile(const toolkit::String& path);
  bool SelectTabOf(const toolkit::String& path);
  // Each in order; a file that fails is reported and the rest still open.
  void OpenFiles(const std::vector<toolkit::String>& paths);
  void RegisterFile(const toolkit::String& name, TfEdit* edit);
  void ForgetFile(const toolkit::String& name);
  void AddRecent(const toolkit::String& path);
  void UpdateRecent();
  TfTab* ActiveTab() const { return tabs->ActiveTab(); }
  TfEdit* ActiveEditor() const;
  int TabCount() const { return tabs->PageCount(); }
  TfTab* Tab(int index) const { return tabs->Tab(index); }

  // The periodic refresh: action states, the status bar, the changed-on-disk
  // check and the value hint.
  void UpdateStatus();
  // The side tree's refresh; the registry asks for it whenever a file is
  // linked or unlinked or a mark changes.
  void RefreshTree();

  // The debugger's host.
  TfDocument* ActiveDocument() override { return ActiveEditor(); }
  TfDocument* OpenDocument(const toolkit::String& fileName) override;
  void BringForward(TfDocument& document) override;
  // Also refreshes as the application's idle would, once messages were
  // handled: the pause loop stands in for the application's loop.
  void WaitStep(bool sleep) override;
  void ShowOutput(const toolkit::String& text) override;
  void StateChanged() override;
  void RunStarting() override;

  TfFiles& Files() { return files_; }
  TfDebugger& Debugger() { return debugger_; }
  const TfRecentList& RecentList() const { return recent_; }
  const TfSettings& Settings() const { return settings_; }
  // The text of the value hint on screen; empty when none shows.
  const toolkit::String& ValueHint() const { return valueHintText_; }

  // The components, named as the form's layout names them.
  toolkit::Panel* pc;
  toolkit::ToolBar* tb;
  TfTabs* tabs;
  toolkit::StatusBar* stats;
  toolkit::Splitter* spl1;
  toolkit::Panel* pr;
  toolkit::Panel* prc;
  toolkit::ToolBar* tlb2;
  TfTree* tree = nullptr;
  toolkit::Splitter* spl2;
  toolkit::Panel* prb;
  TMemo* mmoFind;
  toolkit::Splitter* spl3;
  TMemo* mmoReplace;
  toolkit::ToolBar* tlb1;
  toolkit::PopupMenu* pmOpen;
  toolkit::PopupMenu* pmSave;
  toolkit::PopupMenu* pmTab;
  toolkit::PopupMenu* pmEdit;
  toolkit::PopupMenu* pmRun;
  toolkit::OpenDialog* dlgOpen;
  toolkit::SaveDialog* dlgSave;
  toolkit::ImageList* il1;
  toolkit::ActionList* acts;
  toolkit::Timer* statusTimer = nullptr;

  toolkit::Action *aCopy, *aCut, *aPaste, *aUndo, *aRedo, *aFind, *aWordWrap, *aSpecChar, *aOptions;
  toolkit::Action *aNew, *aOpen, *aSave, *aSaveAs, *aClose, *aCloseAll, *aCloseOthers;
  toolkit::Action *aFindNext, *aFindPrev, *aFindAll, *aReplace, *aReplaceAll;
  toolkit::Action *aFindMatchCase, *aFindWholeWord, *aFindRegex, *aFindSelected;
  toolkit::Action *aRun, *aRunOut, *aRunUni, *aRunUniCN, *aPause, *aStop;
  toolkit::Action *aStepInto, *aStepOver, *aStepMore, *aStepOut, *aBreakPoint;
  toolkit::Action *aAbout, *aHelp;
  toolkit::Action *aExpand, *aCollapse, *aClear, *aClearAll, *aClearBookmarks, *aClearBreakpoints;

  // Once shown, the active editor has the focus.
  void SetVisible(bool visible) override;

protected:
  void FilesDropped(const toolkit::DroppedFiles& files) override;

private:
  struct TActionRow;
  static const std::vector<TActionRow>& ActionRows();

  // Layout (ide_layout.cpp).
  void MakeLayout();
  void MakeActions();
  void MakeToolBars();
  void MakeMenus();
  TMemo* MakeBox(toolkit::WinControl* parent, const toolkit::String& name, const toolkit::String& hint);

  // Start and end.
  void FormShow(toolkit::Object* sender);
  void FormCloseQuery(toolkit::Object* sender, bool& canClose);
  void appeHint(toolkit::Object* sender);
  void appeIdle(toolkit::Object* sender, bool& done);
  void StatusTimer(toolkit::Object* sender);

  // Documents (ide_documents.cpp).
  void SetFileName(TfTab& tab, const toolkit::String& path);
  void LoadIntoTab(TfTab& tab, const toolkit::String& path);
  // Closes the active tab unless its save question or its Save As was
  // cancelled; a cancelled question raises within Close All, ending it.
  void CloseActiveTab(bool fromCloseAll);
  void EditFilesDropped(toolkit::Object* sender, int x, int y, const std::vector<toolkit::String>& files);
  // Brings the tab of an editor of the side tree forward.
  void treeSelectTab(TfEdit& edit);
  toolkit::String NewTabTitle() const;
  void CheckChangedOnDisk(TfEdit& edit);
  // A named tab whose file is gone holds the only copy of its text.
  void MarkIfGoneFromDisk(TfEdit& edit);

  // Status (ide_status.cpp).
  void UpdateActionStates(bool hasTab);
  void UpdateEditorStatus(TfEdit& edit);
  void UpdateDebugStates(TfEdit& edit);
  void WatchHint(TfEdit& edit);
  void HideValueHint();

  // The debugger (ide_debugging.cpp).
  // True when it handled a message.
  bool PumpMessages();
  // Every editor takes input exactly while nothing runs.
  void SetEditorsReadOnly(bool readOnly);
  void FindBoxEnterLine(toolkit::Object* sender, const toolkit::String& line, bool& handled);
  // After a debug command: a close asked for during the run happens now.
  void AfterDebugCommand();
  void ExternalRun(TfExternalRunner runner);
  // The four search commands, with their base options.
  void Search(editor::TCodeSearchOptions base);
  TfSearchToggles SearchToggles() const;

  // Action handlers.
  void aCopyExecute(toolkit::Object*);
  void aCutExecute(toolkit::Object*);
  void aPasteExecute(toolkit::Object*);
  void aUndoExecute(toolkit::Object*);
  void aRedoExecute(toolkit::Object*);
  void aFindExecute(toolkit::Object*);
  void aWordWrapExecute(toolkit::Object*);
  void aSpecCharExecute(toolkit::Object*);
  void aOptionsExecute(toolkit::Object*);
  void aNewExecute(toolkit::Object*);
  void aOpenExecute(toolkit::Object*);
  void aSaveExecute(toolkit::Object*);
  void aSaveAsExecute(toolkit::Object*);
  void aCloseExecute(toolkit::Object*);
  void aCloseAllExecute(toolkit::Object*);
  void aCloseOthersExecute(toolkit::Object*);
  void aFindNextExecute(toolkit::Object*);
  void aFindAllExecute(toolkit::Object*);
  void aReplaceExecute(toolkit::Object*);
  void aReplaceAllExecute(toolkit::Object*);
  void aRunExecute(toolkit::Object*);
  void aRunOutExecute(toolkit::Object*);
  void aRunUniExecute(toolkit::Object*);
  void aRunUniCNExecute(toolkit::Object*);
  void aPauseExecute(toolkit::Object*);
  void aStopExecute(toolkit::Object*);
  void aStepIntoExecute(toolkit::Object*);
  void aStepOverExecute(toolkit::Object*);
  void aStepMoreExecute(toolkit::Object*);
  void aStepOutExecute(toolkit::Object*);
  void aBreakPointExecute(toolkit::Object*);
  void aAboutExecute(toolkit::Object*);
  void aHelpExecute(toolkit::Object*);
  void aExpandExecute(toolkit::Object*);
  void aCollapseExecute(toolkit::Object*);
  void aClearExecute(toolkit::Object*);
  void aClearAllExecute(toolkit::Object*);
  void aClearBookmarksExecute(toolkit::Object*);
  void aClearBreakpointsExecute(toolkit::Object*);
  void tabsCloseClick(toolkit::Object*);

  TfIDEStart start_;
  std::unique_ptr<TfShell> shell_;
  TfFiles files_;
  TfDebugger debugger_;
  TfRecentList recent_;
  TfSettings settings_;
  editor::TCodeEditorOptionsContainer* options_ = nullptr;
  editor::TCodeEditOptionsDialog* optionsDialog_ = nullptr;
  toolkit::HintWindow* valueHint_ = nullptr;
  toolkit::String valueHintText_;
  // Whether a tab existed at the last refresh; neither at first.
  int hadTab_ = -1;
  bool reloadQuestion_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace ide
