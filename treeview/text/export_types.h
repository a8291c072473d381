// What the text tree's content export takes and tells its owner.
#pragma once
#include <string>

#include "toolkit/core/method.h"
#include "treeview/model/node.h"

namespace treeview {

class TBaseLazyTree;

// Which nodes an export takes, in tree order.
enum TLTTextSourceType { tstAll, tstInitialized, tstSelected, tstCutCopySet, tstVisible, tstChecked };

// The rendering an export event belongs to.
enum TLTExportType { etRTF, etHTML, etText, etExcel, etWord, etCustom };

// A whole number as the HTML and RTF texts write it.
inline std::string ExportNumber(long long value) { return std::to_string(value); }

using TLTTreeExportEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTExportType type)>;
using TLTColumnExportEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTExportType type, int column)>;
using TLTNodeExportEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTExportType type, TLTNode* node)>;
// The owner may leave a node out of the export.
using TLTBeforeNodeExportEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTExportType type, TLTNode* node, bool& exported)>;

}  // namespace treeview
