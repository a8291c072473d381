// What screen readers and other accessibility clients see of a tree: an
// object for the tree and one for its focused item, made by providers that
// the process-wide factory keeps. The objects are plain here; on Windows each
// hands out an IAccessible face of itself.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/core/geometry.h"
#include "toolkit/core/text.h"

namespace treeview {

class TBaseLazyTree;

enum TLTAccessibleKind { akTree, akItem };

// Roles, states and events with the platform's numbers.
namespace acc_role {
inline constexpr int Outline = 0x23;
inline constexpr int OutlineItem = 0x24;
}  // namespace acc_role
namespace acc_state {
inline constexpr std::uint32_t Selected = 0x2;
inline constexpr std::uint32_t Focused = 0x4;
inline constexpr std::uint32_t Expanded = 0x200;
inline constexpr std::uint32_t Collapsed = 0x400;
inline constexpr std::uint32_t Invisible = 0x8000;
inline constexpr std::uint32_t Focusable = 0x100000;
inline constexpr std::uint32_t Selectable = 0x200000;
}  // namespace acc_state
namespace acc_event {
inline constexpr std::uint32_t Focus = 0x8005;
inline constexpr std::uint32_t Selection = 0x8006;
inline constexpr std::uint32_t StateChange = 0x800A;
inline constexpr std::uint32_t NameChange = 0x800C;
}  // namespace acc_event

class ILTAccessible : public std::enable_shared_from_this<ILTAccessible> {
 public:
  virtual ~ILTAccessible() = default;
  virtual TLTAccessibleKind Kind() const = 0;
  // The tree spoken for; nil once it is gone (a client may hold an object longer).
  virtual TBaseLazyTree* Tree() const = 0;
  virtual toolkit::String Name() = 0;
  virtual int Role() = 0;
  virtual std::uint32_t State() = 0;
  // On the screen; empty when nothing is shown.
  virtual toolkit::Rect Location() = 0;
  virtual int ChildCount() = 0;
  // A child by its 1-based number, nil for none.
  virtual std::shared_ptr<ILTAccessible> Child(int number) = 0;
  virtual std::shared_ptr<ILTAccessible> Parent() = 0;
  virtual toolkit::String Value() = 0;
  virtual toolkit::String Description() = 0;
  // The platform's object for this one (IAccessible on Windows), made on
  // first use and kept while this one lives; nil where there is none.
  void* PlatformObject();

 private:
  std::shared_ptr<void> platform_;
};

// Makes the accessible objects of a tree; nil when it has none of the kind.
class ILTAccessibilityProvider {
 public:
  virtual ~ILTAccessibilityProvider() = default;
  virtual std::shared_ptr<ILTAccessible> CreateAccessible(TBaseLazyTree& tree, TLTAccessibleKind kind) = 0;
};

// The two objects a tree keeps once they are made.
struct TLTAccessibilityState {
  std::shared_ptr<ILTAccessible> TreeObject;
  std::shared_ptr<ILTAccessible> ItemObject;
};

class TLTAccessibilityFactory {
 public:
  // Made on first use, freed by FreeInstance (the tree unit's shut-down).
  static TLTAccessibilityFactory& Instance();
  static bool Exists();
  static void FreeInstance();

  // The first registered is the default provider.
  void RegisterProvider(std::shared_ptr<ILTAccessibilityProvider> provider);
  void UnregisterProvider(const ILTAccessibilityProvider* provider);
  const std::vector<std::shared_ptr<ILTAccessibilityProvider>>& Providers() const { return providers_; }

  // The tree's object always comes from the default provider. The item's
  // is the one the tree keeps, else the first answer of the providers from
  // the last registered down to the second, else the default provider's.
  std::shared_ptr<ILTAccessible> CreateAccessible(TBaseLazyTree& tree, TLTAccessibleKind kind);
  // The object the tree keeps of the kind, made through the factory when it
  // has none yet; nil without a factory or a provider.
  static std::shared_ptr<ILTAccessible> ObjectOf(TBaseLazyTree& tree, TLTAccessibleKind kind);

 private:
  std::vector<std::shared_ptr<ILTAccessibilityProvider>> providers_;
};

// The answer to a client's request for an object (the platform's reference
// to it for the request's wParam); 0 where the platform has none.
std::intptr_t AccessibleObjectResult(ILTAccessible& object, std::uintptr_t wParam);

#ifdef _WIN32
// The IAccessible face of an object; it names the object weakly.
std::shared_ptr<void> NewOleAccessible(const std::shared_ptr<ILTAccessible>& object);
#endif

}  // namespace treeview
