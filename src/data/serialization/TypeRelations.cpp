/*
 * Keeps casters under exact (derived, base) pairs, so relations don't chain: registering C to B
 * and B to A doesn't make C assignable to A.
 */
#include "data/serialization/TypeRelations.h"

#include <utility>

namespace fd {

void TypeRelations::Add(std::type_index derived, std::type_index base, Caster caster) {
    m_casters.insert_or_assign(std::make_pair(derived, base), std::move(caster));
}

bool TypeRelations::IsAssignable(std::type_index declared, std::type_index base) const {
    return declared == base || m_casters.count(std::make_pair(declared, base)) != 0;
}

// Empty also when both types are equal, unless that pair was registered.
TypeRelations::Caster TypeRelations::CasterFor(std::type_index declared, std::type_index base) const {
    const auto it = m_casters.find(std::make_pair(declared, base));
    return it == m_casters.end() ? Caster() : it->second;
}

}  // namespace fd
