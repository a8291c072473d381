// Properties a component stores beyond its plain ones (what it computes
// from its state, like the changes to a default table), each under a name
// as text. A component defines them in DefineProperties; a writer collects
// those that have data, a reader hands stored ones back while the component
// is loading, and Loaded runs once all are read.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/core/component.h"

namespace toolkit {

// Named texts, in the order they were stored.
using StoredProperties = std::vector<std::pair<String, String>>;

class Filer {
 public:
  virtual ~Filer() = default;
  // A writer stores write()'s text when hasData; a reader calls read with
  // the text stored under the name, when there is one.
  virtual void DefineProperty(StringView name, const std::function<void(const String&)>& read,
                              const std::function<String()>& write, bool hasData) = 0;
};

// The component's defined properties that have data.
StoredProperties WriteDefinedProperties(Component& component);
// Reads stored properties into the component between SetLoading(true) and
// SetLoading(false), so Loaded follows; names it does not define are passed over.
void ReadDefinedProperties(Component& component, const StoredProperties& properties);

}  // namespace toolkit
