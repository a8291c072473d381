// A form laid out like the IDE: a tool strip, an editor area and a status
// strip on the left, a side panel split in two on the right. Drag the
// splitters, click their grips to fold a panel away, press F5 to count.
#include "toolkit/controls/action_list.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/splitter.h"

using namespace toolkit;

namespace {

Panel* AddPanel(Form& form, WinControl* parent, Align align, int size, const String& caption, Color color) {
  auto* panel = new Panel(&form);
  panel->SetBounds(0, 0, size, size);
  panel->SetAlign(align);
  panel->SetCaption(caption);
  panel->SetColor(color);
  panel->SetParent(parent);
  return panel;
}

void AddSplitter(Form& form, WinControl* parent, Align align) {
  auto* splitter = new Splitter(&form);
  splitter->SetBounds(0, 0, 5, 5);
  splitter->SetAlign(align);
  splitter->SetMinSize(1);
  splitter->SetCollapsible(true);
  splitter->SetParent(parent);
}

struct Counter : Object {
  Panel* status = nullptr;
  int runs = 0;
  void Run(Object*) {
    String text = u"F5 pressed ";
    text += IntToString(++runs);
    text += u" times";
    status->SetCaption(text);
  }
};

}  // namespace

int main() {
  Form form(nullptr);
  form.SetCaption(u"Aligned panels");
  form.SetBounds(40, 40, 720, 480);
  form.GetFont().SetName(u"Tahoma");
  Panel* right = AddPanel(form, &form, Align::Right, 240, u"", clBtnFace);
  AddSplitter(form, &form, Align::Right);
  Panel* left = AddPanel(form, &form, Align::Client, 0, u"", clBtnFace);
  AddPanel(form, left, Align::Top, 30, u"tool strip", Rgb(200, 214, 236));
  Panel* status = AddPanel(form, left, Align::Bottom, 24, u"status strip", Rgb(214, 214, 214));
  AddPanel(form, left, Align::Client, 0, u"editor area", clWindow);
  AddPanel(form, right, Align::Top, 200, u"side tree", Rgb(236, 244, 228));
  AddSplitter(form, right, Align::Top);
  AddPanel(form, right, Align::Client, 0, u"find and output", Rgb(250, 240, 220));

  Counter counter;
  counter.status = status;
  auto* actions = new ActionList(&form);
  auto* run = new Action(&form);
  run->SetActionList(actions);
  run->SetShortCut(TextToShortCut(u"F5"));
  run->OnExecute = NotifyEvent(&counter, &Counter::Run);

  form.Show();
  TheApplication().Run();
  return 0;
}
