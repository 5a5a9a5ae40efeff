#include "data/serialization/TypeRelations.h"

#include <map>
#include <mutex>
#include <utility>

namespace fd {
namespace {

struct CasterRegistry {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::type_index>, TypeRelations::Caster> casters;
};

CasterRegistry& TheCasters() {
    static CasterRegistry registry;
    return registry;
}

}  // namespace

void TypeRelations::Add(std::type_index derived, std::type_index base, Caster caster) {
    CasterRegistry& registry = TheCasters();
    const std::lock_guard lock(registry.mutex);
    registry.casters.insert_or_assign(std::make_pair(derived, base), std::move(caster));
}

bool TypeRelations::IsAssignable(std::type_index declared, std::type_index base) {
    if (declared == base) {
        return true;
    }
    CasterRegistry& registry = TheCasters();
    const std::lock_guard lock(registry.mutex);
    return registry.casters.count(std::make_pair(declared, base)) != 0;
}

TypeRelations::Caster TypeRelations::CasterFor(std::type_index declared, std::type_index base) {
    CasterRegistry& registry = TheCasters();
    const std::lock_guard lock(registry.mutex);
    const auto it = registry.casters.find(std::make_pair(declared, base));
    return it == registry.casters.end() ? Caster() : it->second;
}

void TypeRelations::Clear() {
    CasterRegistry& registry = TheCasters();
    const std::lock_guard lock(registry.mutex);
    registry.casters.clear();
}

}  // namespace fd
