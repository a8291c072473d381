// What travels in a drag and drop or through the clipboard as an object: a
// list of formats, each with its bytes stored or rendered when asked for.
// Backends wrap it for the platform (IDataObject on Windows).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/core/clipboard_format.h"
#include "toolkit/core/stream.h"

namespace toolkit {

// What a data object hands over for a format: its bytes, or a stream to
// read them from, from the position it stands at (a stream medium on
// Windows).
struct DataMedium {
  std::vector<std::uint8_t> Bytes;
  std::unique_ptr<Stream> Reader;
};

class DataObject {
 public:
  virtual ~DataObject() = default;

  // The formats offered, in the order they were offered (most wanted first).
  virtual std::vector<ClipboardFormat> Formats() const;
  virtual bool HasFormat(ClipboardFormat format) const;
  // False when the format is not offered or could not be rendered.
  virtual bool GetData(ClipboardFormat format, std::vector<std::uint8_t>& data);
  // The format's data as the object hands it over; by default its bytes.
  virtual bool GetMedium(ClipboardFormat format, DataMedium& medium);
  // Stores the bytes, offering the format when it is new. False for format 0.
  virtual bool SetData(ClipboardFormat format, std::vector<std::uint8_t> data);
  // An object that speaks the platform's own data object interface answers
  // a new reference to it here (IDataObject on Windows); the backend then
  // hands that out instead of wrapping this object.
  virtual void* PlatformObject() { return nullptr; }

 protected:
  // Offers a format whose bytes Render gives on demand.
  void Offer(ClipboardFormat format);
  virtual bool Render(ClipboardFormat format, std::vector<std::uint8_t>& data);

 private:
  struct Entry {
    ClipboardFormat format;
    bool stored;
    std::vector<std::uint8_t> bytes;
  };
  Entry* Find(ClipboardFormat format);
  const Entry* Find(ClipboardFormat format) const;

  std::vector<Entry> entries_;
};

}  // namespace toolkit
