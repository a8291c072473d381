/*
 * Runs the two Filer passes over a component's DefineProperties. Writing collects the name and
 * write() text of each property that has data. Reading hands each defined name its stored text
 * while a LoadingScope keeps the component in the loading state.
 */
#include "toolkit/core/filer.h"

namespace toolkit {

namespace {

class PropertyWriter : public Filer {
 public:
  void DefineProperty(StringView name, const std::function<void(const String&)>&,
                      const std::function<String()>& write, bool hasData) override {
    // A property is kept only when it has both data and a write function.
    if (hasData && write) stored.emplace_back(String(name), write());
  }
  StoredProperties stored;
};

class PropertyReader : public Filer {
 public:
  explicit PropertyReader(const StoredProperties& stored) : stored_(stored) {}
  void DefineProperty(StringView name, const std::function<void(const String&)>& read,
                      const std::function<String()>&, bool) override {
    if (!read) return;
    // Every stored entry with a matching name is read in stored order, so a duplicate name calls
    // read more than once.
    for (const auto& [storedName, text] : stored_)
      if (storedName == name) read(text);
  }

 private:
  const StoredProperties& stored_;
};

// Clears the loading state also when a read fails, without running Loaded.
class LoadingScope {
 public:
  explicit LoadingScope(Component& component) : component_(component) { component_.SetLoading(true); }
  ~LoadingScope() {
    if (!done_) component_.ClearLoadingState();
  }
  void Done() {
    done_ = true;
    component_.SetLoading(false);
  }

 private:
  Component& component_;
  bool done_ = false;
};

}  // namespace

StoredProperties WriteDefinedProperties(Component& component) {
  PropertyWriter writer;
  component.DefineProperties(writer);
  return writer.stored;
}

void ReadDefinedProperties(Component& component, const StoredProperties& properties) {
  PropertyReader reader(properties);
  LoadingScope loading(component);
  component.DefineProperties(reader);
  // Reached only when every read succeeded. SetLoading(false) then runs Loaded; a throw skips this
  // line and the scope's destructor ends loading instead.
  loading.Done();
}

}  // namespace toolkit
