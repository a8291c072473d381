/*
 * Keeps the process-wide accessibility factory and its ordered provider list. It builds or reuses
 * the tree and item objects a tree keeps in its accessibility state. ObjectOf answers the kept
 * object or asks the factory, which picks a provider by kind. On Windows each object builds its
 * IAccessible face on first request. Elsewhere a client's request for an object answers 0.
 */
#include <algorithm>

#include "treeview/model/accessibility.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

namespace {
// Null until Instance is called. After FreeInstance the next Instance builds a fresh factory with
// no providers.
std::unique_ptr<TLTAccessibilityFactory> instance;
}  // namespace

void* ILTAccessible::PlatformObject() {
#ifdef _WIN32
  if (!platform_) platform_ = NewOleAccessible(shared_from_this());
#endif
  return platform_.get();
}

TLTAccessibilityFactory& TLTAccessibilityFactory::Instance() {
  if (!instance) instance = std::make_unique<TLTAccessibilityFactory>();
  return *instance;
}

bool TLTAccessibilityFactory::Exists() { return instance != nullptr; }

void TLTAccessibilityFactory::FreeInstance() { instance.reset(); }

void TLTAccessibilityFactory::RegisterProvider(std::shared_ptr<ILTAccessibilityProvider> provider) {
  // Null and duplicate registrations are ignored, so the first registered provider stays the
  // default.
  if (provider && std::find(providers_.begin(), providers_.end(), provider) == providers_.end())
    providers_.push_back(std::move(provider));
}

void TLTAccessibilityFactory::UnregisterProvider(const ILTAccessibilityProvider* provider) {
  std::erase_if(providers_, [&](const auto& entry) { return entry.get() == provider; });
}

std::shared_ptr<ILTAccessible> TLTAccessibilityFactory::CreateAccessible(TBaseLazyTree& tree,
                                                                         TLTAccessibleKind kind) {
  if (kind == akItem && tree.Accessibility().ItemObject) return tree.Accessibility().ItemObject;
  if (providers_.empty()) return nullptr;
  if (kind == akItem) {
    // A provider may leave the list while it is asked.
    const auto providers = providers_;
    // Counts down from the last provider to index 1. The default provider at index 0 is asked
    // last. With a single provider the loop body never runs.
    for (std::size_t i = providers.size() - 1; i >= 1; --i)
      if (auto answer = providers[i]->CreateAccessible(tree, akItem)) return answer;
    return providers.front()->CreateAccessible(tree, akItem);
  }
  const auto provider = providers_.front();
  return provider->CreateAccessible(tree, akTree);
}

std::shared_ptr<ILTAccessible> TLTAccessibilityFactory::ObjectOf(TBaseLazyTree& tree, TLTAccessibleKind kind) {
  TLTAccessibilityState& state = tree.Accessibility();
  std::shared_ptr<ILTAccessible>& kept = kind == akTree ? state.TreeObject : state.ItemObject;
  // The factory is only used when it already exists, so ObjectOf never recreates it after
  // FreeInstance.
  if (!kept && Exists()) kept = Instance().CreateAccessible(tree, kind);
  return kept;
}

#ifndef _WIN32
std::intptr_t AccessibleObjectResult(ILTAccessible&, std::uintptr_t) { return 0; }
#endif

}  // namespace treeview
