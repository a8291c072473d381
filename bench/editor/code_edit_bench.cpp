// Times the editor control on the headless backend: typing at the end of a
// long buffer, one command per character with undo recording (a line break
// every 60 characters), then paging from the top to the bottom of the same
// buffer word-wrapped at 80 columns. Per-keystroke and per-page times that
// stay the same from 100,000 to 1,000,000 lines show that neither depends
// on the buffer's length. Last, replace all of 10,000 matches on one line,
// with the benchmark's highlighter linked and without one: the line is
// scanned once when the replace ends, so the two stay close. Rates use
// processor time.
//   code_edit_bench [LINES...]   (BENCH_KEYS sets how many keys are typed)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench_highlighter.h"
#include "editor/control/code_edit.h"
#include "editor/control/plain_search.h"
#include "toolkit/controls/form.h"
#include "toolkit/headless/headless_backend.h"

namespace {

const int kTyped = std::getenv("BENCH_KEYS") ? std::atoi(std::getenv("BENCH_KEYS")) : 100000;

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Lines of about 100 characters, so that wrapping at 80 gives two rows each.
toolkit::String MakeText(int lines) {
  toolkit::String text;
  text.reserve(static_cast<std::size_t>(lines) * 102);
  for (int i = 1; i <= lines; ++i) {
    const std::string line = "  value" + std::to_string(i) + " = compute(alpha, beta, gamma) + list.map((x) { x * " +
                             std::to_string(i % 97) + "; }).join(\", \"); // end";
    text.append(line.begin(), line.end());
    if (i < lines) text += u"\r\n";
  }
  return text;
}

// An editor in a form on the headless backend.
struct HeadlessEditor {
  HeadlessEditor() {
    form.SetBounds(0, 0, 1200, 900);
    edit.SetParent(&form);
    edit.HandleNeeded();
  }
  bool installed = (toolkit::headless::Install(), true);
  toolkit::Form form{nullptr};
  editor::TCustomCodeEdit edit{nullptr};
};

void Run(int lines) {
  HeadlessEditor headless;
  editor::TCustomCodeEdit& edit = headless.edit;
  const toolkit::Rect client = edit.ClientRect();
  edit.SetBounds(0, 0, edit.Gutter().Width() + 2 + 80 * edit.CharWidth() + edit.Width() - client.Width(),
                 40 * edit.LineHeight() + edit.Height() - client.Height());
  edit.SetText(MakeText(lines));

  edit.RunCommand(editor::ecEditorBottom);
  // The first line break grows the line array once (by a quarter, room for
  // every later break); it is timed apart from the keys.
  double start = CpuSeconds();
  edit.RunCommand(editor::ecLineBreak);
  const double growth = CpuSeconds() - start;
  start = CpuSeconds();
  for (int i = 0; i < kTyped; ++i) {
    if (i % 60 == 59)
      edit.RunCommand(editor::ecLineBreak);
    else
      edit.RunCommand(editor::ecChar, static_cast<char16_t>(u'a' + i % 26), nullptr);
  }
  const double typing = CpuSeconds() - start;
  const int undoItems = edit.UndoList().ChangeCount();

  start = CpuSeconds();
  edit.SetWordWrap(true);
  const double wrapping = CpuSeconds() - start;
  edit.RunCommand(editor::ecEditorTop);
  int pages = 0;
  start = CpuSeconds();
  const int lastLine = edit.Lines().Count();
  while (edit.CaretY() < lastLine) {
    edit.RunCommand(editor::ecPageDown);
    ++pages;
  }
  const double paging = CpuSeconds() - start;

  std::printf("%9d lines  first break %6.1f ms  type %d: %6.3f s cpu %5.2f us/key (%d undo items)  "
              "wrap all %6.3f s  page down %d pages (%d rows): %6.3f s cpu %5.2f us/page\n",
              lines, growth * 1e3, kTyped, typing, typing * 1e6 / kTyped, undoItems, wrapping, pages, edit.RowCount(),
              paging, paging * 1e6 / std::max(pages, 1));
}

// Replace all on one line of matches; answers the processor seconds.
double ReplaceAllOnOneLine(int matches, bool highlighted) {
  HeadlessEditor headless;
  editor::TCustomCodeEdit& edit = headless.edit;
  editor_bench::BenchHighlighter highlighter(nullptr);
  editor::TCodeEditPlainSearch engine(nullptr);
  edit.SetSearchEngine(&engine);
  if (highlighted) edit.SetHighlighter(&highlighter);
  // Words and symbols: a token every few characters.
  toolkit::String line = u"x = ";
  for (int i = 0; i < matches; ++i) line += u"ab + ";
  edit.SetText(u"before\r\n" + line + u"1; /* a comment\r\nafter */");
  const double start = CpuSeconds();
  const int replaced = edit.FindReplace(u"ab", u"xyz", editor::ssoReplaceAll | editor::ssoEntireScope);
  const double seconds = CpuSeconds() - start;
  edit.SetHighlighter(nullptr);
  edit.SetSearchEngine(nullptr);
  if (replaced != matches) std::fprintf(stderr, "code_edit_bench: replaced %d of %d\n", replaced, matches);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100000, 1000000};
  for (int lines : sizes) {
    if (lines < 1) {
      std::fprintf(stderr, "code_edit_bench: a line count must be positive\n");
      return 1;
    }
    Run(lines);
  }
  const int matches = 10000;
  const double highlighted = ReplaceAllOnOneLine(matches, true);
  const double plain = ReplaceAllOnOneLine(matches, false);
  std::printf("replace all, %d matches on one line: highlighted %6.3f s cpu  plain %6.3f s cpu  ratio %4.2f\n",
              matches, highlighted, plain, highlighted / std::max(plain, 1e-6));
  return 0;
}
