// The clipboard formats trees render: one registry per process naming which
// tree class offers which format with which preference, and the list of
// those a single tree offers (its ClipboardFormats).
#pragma once
#include <cstdint>
#include <vector>

#include "toolkit/core/clipboard_format.h"
#include "toolkit/core/text.h"

namespace treeview {

class TBaseLazyTree;

// A tree class as the registry keeps it: a name and a test whether a tree is
// of that class or descends from it.
struct TLTTreeClass {
  const char16_t* Name = nullptr;
  bool (*Includes)(const TBaseLazyTree* tree) = nullptr;
  bool operator==(const TLTTreeClass& other) const { return Includes == other.Includes; }
};

template <class Tree>
TLTTreeClass TreeClassOf(const char16_t* name) {
  return {name, [](const TBaseLazyTree* tree) { return dynamic_cast<const Tree*>(tree) != nullptr; }};
}

// Storage medium kinds and the aspect of a format's description.
inline constexpr std::uint32_t kTymedHGlobal = 1;
inline constexpr std::uint32_t kTymedIStream = 4;
inline constexpr std::uint32_t kAspectContent = 1;

// The platform's description of a format (no target device: trees never
// render for one).
struct TLTFormatEtc {
  toolkit::ClipboardFormat Format = 0;
  std::uint32_t Aspect = kAspectContent;
  std::int32_t Index = -1;
  std::uint32_t Tymed = kTymedHGlobal;
  bool operator==(const TLTFormatEtc&) const = default;
};

struct TClipboardFormatEntry {
  toolkit::String Description;
  TLTTreeClass TreeClass;
  std::int32_t Priority = 0;
  TLTFormatEtc FormatEtc;
};

// Entries stay sorted by ascending priority, so the most wanted comes first.
class TClipboardFormatList {
 public:
  // Registers the description with the system as a format name; answers its id.
  static toolkit::ClipboardFormat RegisterTreeFormat(const toolkit::String& description, TLTTreeClass treeClass,
                                                     std::int32_t priority, std::int32_t index = -1,
                                                     std::uint32_t aspect = kAspectContent,
                                                     std::uint32_t tymed = kTymedHGlobal);
  // A predefined format (1-16) under its usual description, a registered
  // one under the name the system gives it; a format without a description
  // or a name enters nothing.
  static void RegisterPredefinedFormat(toolkit::ClipboardFormat format, TLTTreeClass treeClass, std::int32_t priority);
  // The last entry of that description (any case); false when none. The
  // entry's own description goes to registered when one is given.
  static bool LookupFormat(const toolkit::String& description, TLTTreeClass& treeClass,
                           toolkit::ClipboardFormat& format, toolkit::String* registered = nullptr);
  // The formats of every entry the tree's class includes, in registry order,
  // limited to the allowed descriptions when a list is given.
  static std::vector<TLTFormatEtc> ListFormatsFor(const TBaseLazyTree& tree,
                                                  const std::vector<toolkit::String>* allowed = nullptr);
  static const std::vector<TClipboardFormatEntry>& Entries();
  static void Clear();
};

// The formats the trees offer from the start, and "Lazy Tree Reference",
// which is only ever asked for by name.
void RegisterStandardTreeFormats();
toolkit::ClipboardFormat TreeDataFormat();
toolkit::ClipboardFormat TreeReferenceFormat();

// A tree's ClipboardFormats: sorted descriptions without duplicates, each
// registered for the tree's class.
class TClipboardFormats {
 public:
  explicit TClipboardFormats(const TBaseLazyTree& owner) : owner_(owner) {}
  // The position of the description, -1 when it is not registered for the
  // owner's class (the list is then unchanged).
  int Add(const toolkit::String& description);
  void Assign(const std::vector<toolkit::String>& descriptions);
  void Clear() { descriptions_.clear(); }
  int Count() const { return static_cast<int>(descriptions_.size()); }
  const std::vector<toolkit::String>& Descriptions() const { return descriptions_; }

 private:
  const TBaseLazyTree& owner_;
  std::vector<toolkit::String> descriptions_;
};

}  // namespace treeview
