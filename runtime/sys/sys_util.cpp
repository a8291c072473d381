/*
 * Wraps platform file, folder, library and code page calls for the runtime, turning each text
 * argument into UTF-16 (or system bytes for export names) and platform error text back into Text
 * for raised errors. FindFiles splits a path with a mask into a folder and a mask and hands them
 * to Walk, which reports each match through the callback and descends into subfolders when asked.
 * ReplaceText collects every match position with CTextFinder before building anything, so the
 * final length is known first. With QEL_ANSI, Text holds system code page bytes; otherwise it
 * holds UTF-16 units.
 */
#include "runtime/sys/sys_util.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/error.h"
#include "runtime/text_limit.h"
#include "runtime/sys/text_search.h"
#include "platform/codepage.h"
#include "platform/dirs.h"
#include "platform/errors.h"
#include "platform/filesystem.h"

namespace runtime {

void CSysUtil::CopyFile(TextView source, TextView destination, bool overwrite) {
  platform::FileCopy(Utf16FromText(source), Utf16FromText(destination), overwrite);
}

// Without a destination the source goes, whether it is a file or an empty folder.
void CSysUtil::MoveFile(TextView source, TextView destination) {
  const std::u16string from = Utf16FromText(source);
  if (!destination.empty()) {
    platform::FileMove(from, Utf16FromText(destination));
    return;
  }
  platform::FileDelete(from);
  platform::FolderRemove(from);
}

double CSysUtil::FileInfo(TextView fileName, int kind) {
  platform::FileInfo info;
  // A file that cannot be queried gives 0 for every kind.
  if (!platform::QueryFileInfo(Utf16FromText(fileName), info)) return 0;
  switch (kind) {
    case 0: return info.created;
    case 1: return info.written;
    // Any kind other than 0 and 1 gives the size, kept to its low 32 bits.
    default: return static_cast<std::uint32_t>(info.size);
  }
}

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

struct Search {
  std::u16string mask;
  bool folders;
  bool subfolders;
  bool withSize;
  const CSysUtil::FoundFile& found;
};

// A folder that cannot be listed simply has no entries.
std::vector<platform::DirEntry> Entries(const std::u16string& folder, std::u16string_view mask) {
  std::vector<platform::DirEntry> entries;
  platform::ListFolder(folder, mask, entries);
  return entries;
}

void Walk(const Search& search, const std::u16string& folder) {
  for (const platform::DirEntry& entry : Entries(folder, search.mask)) {
    // A mask ending in a separator reports folders, any other reports files; the size is -1 unless
    // it was asked for.
    if (entry.folder == search.folders) search.found(TextFromUtf16(folder + entry.name), search.withSize ? entry.size : -1);
  }
  if (!search.subfolders) return;
  // Linked folders are not entered: a link to an ancestor would never end.
  for (const platform::DirEntry& entry : Entries(folder, u"*.*")) {
    if (entry.folder && !entry.link) Walk(search, folder + entry.name + u'\\');
  }
}

}  // namespace

void CSysUtil::FindFiles(TextView pathWithMask, bool includeSubfolders, const FoundFile& found, bool withSize) {
  std::u16string path = Utf16FromText(pathWithMask);
  // The trailing separator only selects folders. For example, "C:\\data\\*.txt" gives folder
  // "C:\\data\\" and mask "*.txt", while "C:\\data\\*\\" gives the same folder and mask "*". A
  // path with no separator searches the folder "", relative to the current one.
  const bool folders = !path.empty() && IsSeparator(path.back());
  if (folders) path.pop_back();
  std::size_t cut = path.size();
  while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
  const Search search{path.substr(cut), folders, includeSubfolders, withSize, found};
  Walk(search, path.substr(0, cut));
}

namespace {

Text LastErrorMessage() { return TextFromUtf16(platform::LastErrorText()); }

}  // namespace

platform::LibraryHandle LoadLibraryChecked(TextView name) {
  platform::LibraryHandle library = platform::OpenLibrary(Utf16FromText(name));
  if (!library) RaiseError(QT("LoadLibrary(") + Text(name) + QT("): ") + LastErrorMessage());
  return library;
}

void* GetProcAddressChecked(platform::LibraryHandle library, TextView name) {
  const std::string exportName = SystemBytesFromText(name);
  if (void* address = platform::LibrarySymbol(library, exportName)) return address;
  // When the plain export name is missing, the name with "W" appended is tried next.
  if (void* address = platform::LibrarySymbol(library, exportName + "W")) return address;
  // The reason is read before the library is closed, so the close cannot replace the error text;
  // the caller's handle is closed on this failure.
  const Text reason = LastErrorMessage();
  CSysUtil::FreeLibrary(library);
  RaiseError(QT("GetProcAddress(") + Text(name) + QT("): ") + reason);
}

void CSysUtil::FreeLibrary(platform::LibraryHandle library) {
  if (library) platform::CloseLibrary(library);
}

void CheckOSResult(std::int64_t result, TextView message) {
  if (result < 0) RaiseLastOSError(message);
}

void RaiseLastOSError(TextView message) { RaiseError(Text(message) + TextFromUtf16(platform::LastErrorText())); }

// Unmapped characters become "?" or U+FFFD; only an unknown system code page
// (a bad QEL_CODEPAGE) fails, and then UTF-8 stands in for it.
namespace {

std::string EncodeSystem(std::u16string_view text) {
  std::string bytes;
  // Code page 0 is the system code page.
  if (!platform::EncodeCodePage(0, text, bytes)) platform::EncodeCodePage(platform::kCodePageUtf8, text, bytes);
  return bytes;
}

}  // namespace

#ifdef QEL_ANSI

std::u16string Utf16FromText(TextView text) {
  std::u16string wide;
  if (!platform::DecodeCodePage(0, text, wide)) platform::DecodeCodePage(platform::kCodePageUtf8, text, wide);
  return wide;
}

Text TextFromUtf16(std::u16string_view text) { return EncodeSystem(text); }
std::string SystemBytesFromText(TextView text) { return std::string(text); }

#else

std::u16string Utf16FromText(TextView text) { return std::u16string(text); }
Text TextFromUtf16(std::u16string_view text) { return Text(text); }
std::string SystemBytesFromText(TextView text) { return EncodeSystem(text); }

#endif

// One search finds every occurrence; the result is counted before it is
// built, so that one past the text limit fails first.
Text ReplaceText(TextView source, TextView find, TextView replacement, int flags) {
  // An empty find leaves the source as it is, which also keeps CTextFinder's non-empty
  // precondition.
  if (find.empty()) return Text(source);
  const CTextFinder finder(find, flags & kReplaceIgnoreCase);
  std::vector<std::size_t> found;
  // Each search resumes past the previous match, so matches never overlap: "aa" in "aaa" is found
  // once, at 0.
  for (std::size_t at = finder.Find(source, 0); at != TextView::npos; at = finder.Find(source, at + find.size())) {
    found.push_back(at);
    if (!(flags & kReplaceAll)) break;
  }
  if (found.empty()) return Text(source);
  const uint64_t count = found.size();
  // Each match is inside the source, so count * find.size() never exceeds source.size() and the
  // length cannot go below zero. For example, a 10-unit source with 2 matches of 3 units replaced
  // by 5 units gives 10 + 10 - 6 = 14.
  const uint64_t length = source.size() + count * replacement.size() - count * find.size();
  CheckTextLength(length);
  Text result;
  result.reserve(static_cast<std::size_t>(length));
  std::size_t copied = 0;
  for (const std::size_t at : found) {
    // Copies the stretch between the previous match's end and this match, then the replacement, so
    // the result grows in source order.
    result.append(source.substr(copied, at - copied));
    result.append(replacement);
    copied = at + find.size();
  }
  result.append(source.substr(copied));
  return result;
}

}  // namespace runtime
