// The clipboard's HTML format: a fragment inside a document, after a header
// that gives the byte offsets of both.
#pragma once
#include <string>
#include <string_view>

namespace treeview {

// Wraps UTF-8 HTML in the CF_HTML envelope.
std::string WrapAsCFHtml(std::string_view html);

}  // namespace treeview
