// TLTDataObject: what a tree hands to the clipboard or to a drag. It offers
// the tree's formats and renders each when asked, through the tree while the
// tree lives; once the tree is gone it renders nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/controls/data_object.h"
#include "treeview/transfer/clipboard_formats.h"

namespace treeview {

class TBaseLazyTree;

class TLTDataObject : public toolkit::DataObject, public std::enable_shared_from_this<TLTDataObject> {
 public:
  TLTDataObject(TBaseLazyTree* owner, bool forClipboard);
  ~TLTDataObject() override;
  TLTDataObject(const TLTDataObject&) = delete;
  TLTDataObject& operator=(const TLTDataObject&) = delete;

  // Nil once the tree is destroyed.
  TBaseLazyTree* Owner() const;
  bool ForClipboard() const { return forClipboard_; }
  // The offered formats with their media, in the order they are offered.
  const std::vector<TLTFormatEtc>& FormatEtcs() const { return formatEtcs_; }
  void AddFormatEtc(const TLTFormatEtc& format);

  // Also answers "Lazy Tree Reference", which is never offered.
  bool GetData(toolkit::ClipboardFormat format, std::vector<std::uint8_t>& data) override;
  bool SetData(toolkit::ClipboardFormat format, std::vector<std::uint8_t> data) override;
  // Its IDataObject on Windows: the one alive while a client holds it, so
  // what a client placed there (the shell's drag picture) stays; else a new one.
  void* PlatformObject() override;
  // The IDataObject alive, nullptr when there is none.
  void* OleFace() const { return oleFace_; }
  void SetOleFace(void* face) { oleFace_ = face; }

 protected:
  bool Render(toolkit::ClipboardFormat format, std::vector<std::uint8_t>& data) override;

 private:
  std::uint32_t ownerId_;
  bool forClipboard_;
  std::vector<TLTFormatEtc> formatEtcs_;
  void* oleFace_ = nullptr;
};

// The "Lazy Tree Reference" block: the process and the tree's live number.
struct TLTTreeReference {
  std::uint32_t ProcessId = 0;
  std::uint32_t TreeId = 0;
};
inline constexpr std::size_t kTreeReferenceSize = 8;
std::vector<std::uint8_t> WriteTreeReference(const TLTTreeReference& reference);
// False for a block of another size.
bool ReadTreeReference(const std::vector<std::uint8_t>& block, TLTTreeReference& reference);

#ifdef _WIN32
// The data object's IDataObject (with a reference for the caller): the
// one alive, else a new one.
void* OleDataObjectOf(std::shared_ptr<TLTDataObject> data);
#endif

}  // namespace treeview
