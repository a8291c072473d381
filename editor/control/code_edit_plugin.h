// A painting plug-in of the editor control: it draws over the text after
// each paint, hears the transient paints sent around a change (kind 0
// before it, 1 after it) and the lines inserted and deleted, so that what
// it keeps per line can follow the text. The editor owns its plug-ins.
#pragma once
#include "toolkit/graphics/canvas.h"

namespace editor {

enum class TCodeTransientKind { Before = 0, After = 1 };

class TCodeEditPlugin {
 public:
  virtual ~TCodeEditPlugin() = default;
  virtual void AfterPaint(toolkit::Canvas& canvas, const toolkit::Rect& clip, int firstRow, int lastRow) = 0;
  virtual void TransientPaint(toolkit::Canvas& canvas, TCodeTransientKind kind) = 0;
  // As the marks move: lines from firstLine on moved down by count, or the
  // count lines after firstLine joined it (1-based).
  virtual void LinesInserted(int firstLine, int count) = 0;
  virtual void LinesDeleted(int firstLine, int count) = 0;
};

}  // namespace editor
