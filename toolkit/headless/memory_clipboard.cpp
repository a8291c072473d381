/*
 * MemoryClipboard holds either raw bytes per format, written between Open and Close, or one shared
 * DataObject set while the clipboard is closed. Reads look in the bytes first and fall back to the
 * object, so a format can come from either. Flush turns the object's formats into bytes and drops
 * the object. RegisterFormat hands out numbers from 0xC000 upward in order of first registration,
 * keyed on the upper-cased name.
 */
#include "toolkit/headless/memory_clipboard.h"

#include "toolkit/controls/data_object.h"

namespace toolkit::headless {

bool MemoryClipboard::Open() {
  // Open only succeeds when the clipboard is closed, so every successful Open has to be matched by
  // Close before the next one.
  if (open_) return false;
  open_ = true;
  return true;
}

bool MemoryClipboard::Empty() {
  if (!open_) return false;
  // Both stores are dropped, so after Empty neither HasFormat nor GetData finds anything until new
  // data is set.
  data_.clear();
  object_.reset();
  return true;
}

bool MemoryClipboard::HasFormat(ClipboardFormat format) {
  // Unlike GetData, this works whether or not the clipboard is open.
  return data_.count(format) != 0 || (object_ && object_->HasFormat(format));
}

bool MemoryClipboard::GetData(ClipboardFormat format, std::vector<std::uint8_t>& data) {
  if (!open_) return false;
  const auto it = data_.find(format);
  if (it != data_.end()) {
    data = it->second;
    return true;
  }
  return object_ && object_->GetData(format, data);
}

bool MemoryClipboard::SetData(ClipboardFormat format, const void* data, std::size_t size) {
  // Format 0 is refused because RegisterFormat uses 0 to mean "no format". Any bytes already
  // stored for the format are replaced; size 0 stores an empty entry, which still counts for
  // HasFormat.
  if (!open_ || format == 0) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  data_[format].assign(bytes, bytes + size);
  return true;
}

ClipboardFormat MemoryClipboard::RegisterFormat(StringView name) {
  if (name.empty()) return 0;
  // Names are matched without regard to case, as the system does.
  const String key = UpperCase(name);
  const auto it = names_.find(key);
  if (it != names_.end()) return it->second;
  // The number follows the count of distinct names: the first name gets 0xC000 and the second
  // 0xC001. "Html" and "HTML" share one number because the key is upper-cased, while givenNames_
  // keeps the first spelling.
  const auto format = static_cast<ClipboardFormat>(0xC000 + names_.size());
  names_[key] = format;
  givenNames_[format] = String(name);
  return format;
}

String MemoryClipboard::FormatName(ClipboardFormat format) {
  const auto it = givenNames_.find(format);
  return it == givenNames_.end() ? String() : it->second;
}

bool MemoryClipboard::SetObject(std::shared_ptr<DataObject> object) {
  // Setting an object throws away any loose bytes, so the object becomes the clipboard's only
  // content.
  if (open_) return false;
  data_.clear();
  // The old object goes only after the new one is in place, as its
  // destructor may look at the clipboard.
  std::shared_ptr<DataObject> old = std::move(object_);
  object_ = std::move(object);
  return true;
}

std::shared_ptr<DataObject> MemoryClipboard::Object() {
  // With no object, the caller gets a new object filled from the bytes. Changing that copy does
  // not change what the clipboard holds.
  if (object_) return object_;
  auto copy = std::make_shared<DataObject>();
  for (const auto& [format, bytes] : data_) copy->SetData(format, bytes);
  return copy;
}

void MemoryClipboard::Flush() {
  if (!object_) return;
  // The object is moved out first, so object_ is already empty while the formats are read. The
  // object is released when the function returns. A format whose GetData fails is skipped and
  // leaves no bytes behind.
  std::shared_ptr<DataObject> object = std::move(object_);
  for (ClipboardFormat format : object->Formats()) {
    std::vector<std::uint8_t> bytes;
    if (object->GetData(format, bytes)) data_[format] = std::move(bytes);
  }
}

}  // namespace toolkit::headless
