/*
 * Offers the base's one loadable field, the name, to the reflection table.
 */
#include "engine/reflect/Resource.hpp"

#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

void Resource::reflect(TypeBuilder<Resource>& t) { t.field("name", &Resource::name); }

}  // namespace engine
