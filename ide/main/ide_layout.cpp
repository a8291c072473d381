// The main form's components and their places, its start and its end.
#include "ide/main/ide_form.h"
#include "ide/main/script_host.h"
#include "ide/syntax/syntax_registration.h"
#include "platform/filesystem.h"
#include "platform/paths.h"
#include "toolkit/controls/action_link.h"
#include "toolkit/controls/application.h"
#include "toolkit/graphics/builtin_images.h"

namespace ide {

using toolkit::Align;
using toolkit::String;

namespace {

// Names the component and hands back the same pointer with its own type, so a control is created,
// named and stored in one expression.
template <class T>
T* Named(T* component, const String& name) {
  component->SetName(name);
  return component;
}

// Makes a borderless panel owned by the form and placed in parent; size sets both width and
// height, and callers pass 480 and 248 for the right and top panels and 0 where the panel fills
// the client area.
toolkit::Panel* MakePanel(toolkit::Form& form, toolkit::WinControl* parent, const String& name, Align align,
                          int size) {
  auto* panel = Named(new toolkit::Panel(&form), name);
  panel->SetBevelOuter(toolkit::PanelBevel::None);
  panel->SetBounds(0, 0, size, size);
  panel->SetAlign(align);
  panel->SetParent(parent);
  return panel;
}

// Makes a collapsible 5-pixel splitter in parent with a minimum size of 1; each caller creates it
// right after the panel that has the same alignment.
toolkit::Splitter* MakeSplitter(toolkit::Form& form, toolkit::WinControl* parent, const String& name, Align align) {
  auto* splitter = Named(new toolkit::Splitter(&form), name);
  splitter->SetBounds(0, 0, 5, 5);
  splitter->SetAlign(align);
  splitter->SetMinSize(1);
  splitter->SetCollapsible(true);
  splitter->SetParent(parent);
  return splitter;
}

// Appends a status-bar panel. The order of the calls in MakeLayout fixes the indices used
// elsewhere: 0 caret and selection, 1 insert mode, 2 line breaks, 3 encoding, 4 the application
// hint.
void AddPanel(toolkit::StatusBar& bar, int width, const String& text, toolkit::Alignment alignment) {
  toolkit::StatusPanel& panel = bar.AddPanel();
  panel.SetWidth(width);
  panel.SetText(text);
  panel.SetAlignment(alignment);
}

}  // namespace

// The recent list and the settings live beside the program: for program path P they are P.log and
// P.ini.
TfIDE::TfIDE(toolkit::Component* owner, TfIDEStart start, std::unique_ptr<TfShell> shell)
    : Form(owner),
      start_(std::move(start)),
      shell_(std::move(shell)),
      debugger_(files_, *this),
      recent_(start_.programPath + u".log"),
      settings_(start_.programPath + u".ini") {
  SetName(u"fIDE");
  SetCaption(u"IDE for QEL");
  // HandOffToRunningIde finds a running IDE by this class name with FindWindowW, so the two must
  // stay the same.
  SetWindowClassName(u"TfIDE");
  SetBounds(0, 0, 1280, 720);
  SetWindowState(toolkit::WindowState::Maximized);
  GetFont().SetName(u"Tahoma");
  SetShowHint(true);
  OnShow = {this, &TfIDE::FormShow};
  OnCloseQuery = {this, &TfIDE::FormCloseQuery};
  il1 = Named(new toolkit::ImageList(this), u"il1");
  // Both built-in strips go into the one image list shared by the toolbars, menus, tabs and tree,
  // with magenta as the transparent colour. The second strip's images follow the first's, so
  // indices such as the tab images 9 and 10 depend on this order.
  for (const char16_t* strip : {u"ToolkitActions", u"ToolkitSearchActions"}) {
    toolkit::Bitmap images;
    toolkit::LoadBuiltInBitmap(images, strip);
    il1->AddMasked(images, toolkit::Rgb(255, 0, 255));
  }
  // The order matters: the menus link actions, MakeLayout gives the tabs pmTab, and MakeToolBars
  // fills the toolbars MakeLayout creates.
  MakeActions();
  MakeMenus();
  MakeLayout();
  MakeToolBars();
  toolkit::Application& application = toolkit::TheApplication();
  application.OnHint = {this, &TfIDE::appeHint};
  application.OnIdle = {this, &TfIDE::appeIdle};
  InstallScriptHost(debugger_);
  RegisterSyntaxHighlighters();
}

// Unhooks in reverse of the constructor first, so neither the script host nor the application's
// events reach a form being destroyed.
TfIDE::~TfIDE() {
  RemoveScriptHost();
  toolkit::Application& application = toolkit::TheApplication();
  application.OnHint = nullptr;
  application.OnIdle = nullptr;
  // The editors unlink from the registry as they go: before it does.
  while (tabs->PageCount() > 0) delete tabs->Pages(tabs->PageCount() - 1);
  // The tree outlives the registry, which is a member.
  files_.OnChanged = nullptr;
  tree->SetFiles(nullptr);
}

// Builds two columns: a right panel pr, 480 wide, split by spl1 from the client panel pc. pc holds
// the main toolbar, the status bar and the tabs; pr holds the tree with its toolbar above spl2,
// and the find and replace boxes below it. DisableAlign and EnableAlign bracket the whole build.
void TfIDE::MakeLayout() {
  DisableAlign();
  pr = MakePanel(*this, this, u"pr", Align::Right, 480);
  spl1 = MakeSplitter(*this, this, u"spl1", Align::Right);
  pc = MakePanel(*this, this, u"pc", Align::Client, 0);

  tb = Named(new toolkit::ToolBar(this), u"tb");
  tb->SetAlign(Align::Top);
  tb->SetImages(il1);
  tb->SetParent(pc);
  stats = Named(new toolkit::StatusBar(this), u"stats");
  stats->SetAlign(Align::Bottom);
  stats->SetParent(pc);
  AddPanel(*stats, 240, u" 0 Lines - @0,0 - (0,0)", toolkit::Alignment::LeftJustify);
  AddPanel(*stats, 40, u"INS", toolkit::Alignment::Center);
  AddPanel(*stats, 50, u"DOS", toolkit::Alignment::Center);
  AddPanel(*stats, 100, u"Windows-1252", toolkit::Alignment::Center);
  AddPanel(*stats, 50, u"", toolkit::Alignment::LeftJustify);
  tabs = Named(new TfTabs(this), u"tabs");
  tabs->SetAlign(Align::Client);
  tabs->SetImages(il1);
  tabs->SetPopupMenu(pmTab);
  tabs->OnCloseClick = {this, &TfIDE::tabsCloseClick};
  tabs->SetParent(pc);

  prc = MakePanel(*this, pr, u"prc", Align::Top, 248);
  prc->SetConstraints({0, 23, 0, 0});
  spl2 = MakeSplitter(*this, pr, u"spl2", Align::Top);
  prb = MakePanel(*this, pr, u"prb", Align::Client, 0);
  tlb2 = Named(new toolkit::ToolBar(this), u"tlb2");
  tlb2->SetAlign(Align::Top);
  tlb2->SetImages(il1);
  tlb2->SetParent(prc);
  tree = Named(new TfTree(this), u"tree");
  tree->SetAlign(Align::Client);
  tree->SetImages(il1);
  // Every change to the file registry calls RefreshTree; the destructor unhooks both links.
  tree->SetFiles(&files_);
  tree->OnSelectTab = {this, &TfIDE::treeSelectTab};
  tree->SetParent(prc);
  files_.OnChanged = {this, &TfIDE::RefreshTree};

  tlb1 = Named(new toolkit::ToolBar(this), u"tlb1");
  tlb1->SetAlign(Align::Bottom);
  tlb1->SetImages(il1);
  tlb1->SetParent(prb);
  mmoFind = MakeBox(prb, u"mmoFind", u"Find or Command (>?)");
  mmoFind->SetHeight(100);
  mmoFind->SetAlign(Align::Top);
  mmoFind->OnEnterLine = {this, &TfIDE::FindBoxEnterLine};
  spl3 = MakeSplitter(*this, prb, u"spl3", Align::Top);
  mmoReplace = MakeBox(prb, u"mmoReplace", u"Replace or Output");
  mmoReplace->SetAlign(Align::Client);
  EnableAlign();
}

TMemo* TfIDE::MakeBox(toolkit::WinControl* parent, const String& name, const String& hint) {
  auto* box = Named(new TMemo(this), name);
  box->SetHint(hint);
  box->SetParent(parent);
  return box;
}

void TfIDE::MakeToolBars() {
  using toolkit::ToolButtonStyle;
  // The button is added before the null check, so a call without an action leaves an unnamed,
  // unlinked button; line relies on this for separators.
  const auto add = [](toolkit::ToolBar& bar, toolkit::Action* action, const String& name,
                      ToolButtonStyle style = ToolButtonStyle::Button, toolkit::PopupMenu* menu = nullptr) {
    toolkit::ToolButton* button = bar.AddButton(style);
    if (!action) return;
    button->SetName(name);
    button->SetDropdownMenu(menu);
    toolkit::LinkAction(*button, *action);
  };
  const auto line = [&](toolkit::ToolBar& bar) { add(bar, nullptr, u"", ToolButtonStyle::Separator); };
  add(*tb, aNew, u"bNew");
  add(*tb, aOpen, u"bOpen", ToolButtonStyle::DropDown, pmOpen);
  add(*tb, aSave, u"bSave", ToolButtonStyle::DropDown, pmSave);
  line(*tb);
  add(*tb, aCopy, u"bCopy");
  add(*tb, aCut, u"bCut");
  add(*tb, aPaste, u"bPaste");
  add(*tb, aUndo, u"bUndo");
  add(*tb, aRedo, u"bRedo");
  add(*tb, aFind, u"bFind");
  line(*tb);
  add(*tb, aWordWrap, u"bWordWrap", ToolButtonStyle::Check);
  add(*tb, aSpecChar, u"bSpecChar", ToolButtonStyle::Check);
  add(*tb, aOptions, u"bOptions");
  line(*tb);
  add(*tb, aRun, u"btnRun", ToolButtonStyle::DropDown, pmRun);
  add(*tb, aPause, u"btnPause");
  add(*tb, aStop, u"btnStop");
  add(*tb, aStepInto, u"btnStepInto");
  add(*tb, aStepOver, u"btnStepOver");
  add(*tb, aStepMore, u"btnStepMore");
  add(*tb, aStepOut, u"btnStepOut");
  add(*tb, aBreakPoint, u"btnBreakPoint");
  line(*tb);
  add(*tb, aHelp, u"btnHelp");
  add(*tb, aAbout, u"btnAbout");

  // Whole words and regular expressions are independent options: as a group
  // of buttons one would show up while its option is on.
  add(*tlb1, aFindNext, u"btnFindNext");
  add(*tlb1, aFindAll, u"btnFindAll");
  line(*tlb1);
  add(*tlb1, aReplace, u"btnReplace");
  add(*tlb1, aReplaceAll, u"btnReplaceAll");
  line(*tlb1);
  add(*tlb1, aFindMatchCase, u"btnFindMatchCase", ToolButtonStyle::Check);
  add(*tlb1, aFindWholeWord, u"btnFindWholeWord", ToolButtonStyle::Check);
  add(*tlb1, aFindRegex, u"btnFindRegex", ToolButtonStyle::Check);
  line(*tlb1);
  add(*tlb1, aFindSelected, u"btnFindSelected", ToolButtonStyle::Check);
  add(*tlb1, aFindPrev, u"btnFindPrev", ToolButtonStyle::Check);

  add(*tlb2, aExpand, u"btnExpand");
  add(*tlb2, aCollapse, u"btnCollapse");
  line(*tlb2);
  add(*tlb2, aClear, u"btnClear");
  add(*tlb2, aClearAll, u"btnClearAll");
  add(*tlb2, aClearBookmarks, u"btnClearBookmarks");
  add(*tlb2, aClearBreakpoints, u"btnClearBreakpoints");
}

// Makes the popup menus, each owned by the form, with the shared image list and one item per
// action in the given order, then the dialogs.
void TfIDE::MakeMenus() {
  const auto menu = [&](const String& name, std::initializer_list<toolkit::Action*> actions) {
    auto* popup = Named(new toolkit::PopupMenu(this), name);
    popup->SetImages(il1);
    for (toolkit::Action* action : actions) {
      auto* item = new toolkit::MenuItem(popup);
      toolkit::LinkAction(*item, *action);
      popup->Items().Add(item);
    }
    return popup;
  };
  pmOpen = menu(u"pmOpen", {});
  pmSave = menu(u"pmSave", {aSaveAs});
  pmTab = menu(u"pmTab", {aClose, aCloseAll, aCloseOthers});
  pmEdit = menu(u"pmEdit", {aCopy, aCut, aPaste, aUndo, aRedo});
  pmRun = menu(u"pmRun", {aRunOut, aRunUni, aRunUniCN});

  dlgOpen = Named(new toolkit::OpenDialog(this), u"dlgOpen");
  dlgOpen->Filter = u"Qel Source Code (*.qel)|*.qel|All Files (*.*)|*.*";
  // Open lets several existing files be chosen at once; save adds .qel when no extension is typed
  // and asks before overwriting.
  dlgOpen->Options = toolkit::of::HideReadOnly | toolkit::of::AllowMultiSelect | toolkit::of::FileMustExist;
  dlgSave = Named(new toolkit::SaveDialog(this), u"dlgSave");
  dlgSave->DefaultExt = u"qel";
  dlgSave->Filter = u"Qel Source Code (*.qel)|*.qel";
  dlgSave->Options = toolkit::of::HideReadOnly | toolkit::of::OverwritePrompt | toolkit::of::PathMustExist;
}

void TfIDE::FormShow(toolkit::Object*) {
  SetAcceptsFiles(true);
  UpdateRecent();
  try {
    // Settings load before any tab opens, because new tabs take the editor keys from them; a read
    // error is reported and the IDE goes on with defaults.
    settings_.Load();
  } catch (const std::exception&) {
    toolkit::TheApplication().HandleException(this);
  }
  // Only the first argument is used, and only when it names an existing file, which opens by its
  // full path; if there is none, or it fails to open, an empty tab is made instead.
  const String argument = start_.arguments.empty() ? String() : start_.arguments.front();
  bool opened = false;
  if (!argument.empty() && platform::FileExists(argument)) {
    try {
      OpenFile(platform::FullPath(argument));
      opened = true;
    } catch (const std::exception&) {
      toolkit::TheApplication().HandleException(this);
    }
  }
  if (!opened) NewTab();
  mmoFind->GetFont().SetSize(10);
  mmoFind->SetRightEdge(70);
  if (!statusTimer) {
    statusTimer = Named(new toolkit::Timer(this), u"statusTimer");
    statusTimer->SetInterval(kStatusInterval);
    statusTimer->SetOnTimer({this, &TfIDE::StatusTimer});
  }
  UpdateStatus();
}

// A run holds the form's handlers on the stack: it is stopped, and the form
// closes once the run has ended.
void TfIDE::FormCloseQuery(toolkit::Object*, bool& canClose) {
  if (debugger_.Running()) {
    closeAfterRun_ = true;
    debugger_.Stop();
    canClose = false;
    return;
  }
  // Otherwise all tabs are closed through the Close All action; if any stays open, the form stays
  // open too.
  aCloseAllExecute(this);
  canClose = tabs->PageCount() == 0;
}

void TfIDE::SetVisible(bool visible) {
  Form::SetVisible(visible);
  TfEdit* edit = ActiveEditor();
  if (visible && edit && edit->CanFocus()) edit->SetFocus();
}

void TfIDE::FilesDropped(const toolkit::DroppedFiles& files) { OpenFiles(files.names); }

// The application's current hint goes to the last status panel, the one added with empty text.
void TfIDE::appeHint(toolkit::Object*) { stats->Panels(4).SetText(toolkit::TheApplication().Hint()); }

// Besides the timer, each idle pass refreshes the status, so it follows typing and mouse moves
// without waiting for the next tick.
void TfIDE::appeIdle(toolkit::Object*, bool& done) {
  UpdateStatus();
  done = true;
}

void TfIDE::StatusTimer(toolkit::Object*) { UpdateStatus(); }

}  // namespace ide
