#include "data/serialization/TypeRelations.h"

#include <map>
#include <mutex>
#include <utility>

namespace fd {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::type_index>, TypeRelations::Caster> casters;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void TypeRelations::Add(std::type_index derived, std::type_index base, Caster caster) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.casters.insert_or_assign(std::make_pair(derived, base), std::move(caster));
}

bool TypeRelations::IsAssignable(std::type_index declared, std::type_index base) {
    if (declared == base) {
        return true;
    }
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.casters.count(std::make_pair(declared, base)) != 0;
}

TypeRelations::Caster TypeRelations::CasterFor(std::type_index declared, std::type_index base) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto it = registry.casters.find(std::make_pair(declared, base));
    return it == registry.casters.end() ? Caster() : it->second;
}

void TypeRelations::Clear() {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.casters.clear();
}

}  // namespace fd
