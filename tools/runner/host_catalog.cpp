#include "catalog.h"
#include "standin_host.h"

namespace runner {

Catalog CatalogOf(const standin::Host& host) {
  std::vector<ClassText> classes;
  for (const standin::Class& c : host.classes()) {
    ClassText text{c.name, {}, {}};
    for (const standin::Method& m : c.methods) {
      text.methods.push_back({m.declaration, m.function});
    }
    for (const standin::Property& p : c.properties) {
      text.properties.push_back({p.name, p.type, p.getter});
    }
    classes.push_back(std::move(text));
  }
  std::vector<RowText> globals;
  for (const standin::Method& m : host.globals()) {
    globals.push_back({m.declaration, m.function});
  }
  return BuildCatalog(classes, globals);
}

}  // namespace runner
