/*
 * Keeps the offered formats as entries in a vector, in the order they were offered. An entry
 * either holds bytes given by SetData or, when only offered, is asked of Render each time it is
 * read. Lookup is a linear search by format, and setting data for an offered format turns that
 * entry into a stored one in place.
 */
#include "toolkit/controls/data_object.h"

#include <algorithm>

namespace toolkit {

// Returns a pointer into entries_, and push_back may move entries, so the pointer must not be kept
// across SetData or Offer.
DataObject::Entry* DataObject::Find(ClipboardFormat format) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [format](const Entry& e) { return e.format == format; });
  return it == entries_.end() ? nullptr : &*it;
}

// Shares the non-const search; the const_cast is used only for the lookup and nothing is written.
const DataObject::Entry* DataObject::Find(ClipboardFormat format) const {
  return const_cast<DataObject*>(this)->Find(format);
}

std::vector<ClipboardFormat> DataObject::Formats() const {
  std::vector<ClipboardFormat> formats;
  formats.reserve(entries_.size());
  for (const Entry& entry : entries_) formats.push_back(entry.format);
  return formats;
}

bool DataObject::HasFormat(ClipboardFormat format) const { return Find(format) != nullptr; }

bool DataObject::GetData(ClipboardFormat format, std::vector<std::uint8_t>& data) {
  const Entry* entry = Find(format);
  if (!entry) return false;
  // Offered formats are rendered on every read. The base Render fails, so a subclass that offers
  // formats must override it.
  if (!entry->stored) return Render(format, data);
  data = entry->bytes;
  return true;
}

bool DataObject::GetMedium(ClipboardFormat format, DataMedium& medium) {
  // By default the medium carries bytes, and any stream left in it from an earlier call is
  // dropped.
  medium.Reader.reset();
  return GetData(format, medium.Bytes);
}

bool DataObject::SetData(ClipboardFormat format, std::vector<std::uint8_t> data) {
  if (format == 0) return false;
  Entry* entry = Find(format);
  if (!entry) {
    entries_.push_back({format, false, {}});
    entry = &entries_.back();
  }
  entry->stored = true;
  entry->bytes = std::move(data);
  return true;
}

void DataObject::Offer(ClipboardFormat format) {
  // Offering a format already present, stored or not, changes nothing, so it keeps its place and
  // its bytes.
  if (format != 0 && !Find(format)) entries_.push_back({format, false, {}});
}

bool DataObject::Render(ClipboardFormat, std::vector<std::uint8_t>&) { return false; }

}  // namespace toolkit
