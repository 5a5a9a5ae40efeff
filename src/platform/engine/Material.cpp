/*
 * Reads and clears the three property maps, which are independent: one name may hold a float, a
 * colour and a vector at once.
 */
#include "platform/engine/Material.h"

#include "platform/engine/internal/MapLookup.h"

namespace fd::engine {
using internal::Lookup;

float MaterialProperties::GetFloat(std::string_view property) const {
    return Lookup(m_floats, property, 0.0f);
}

Color MaterialProperties::GetColor(std::string_view property) const {
    return Lookup(m_colors, property, Color{});
}

Vector4 MaterialProperties::GetVector(std::string_view property) const {
    return Lookup(m_vectors, property, Vector4{});
}

// Tells a property set to 0 from one never set, which the getters cannot. The maps' transparent
// comparison lets find take the view without building a string.
bool MaterialProperties::HasProperty(std::string_view property) const {
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_vectors.find(property) != m_vectors.end();
}

void MaterialProperties::ClearProperties() {
    m_floats.clear();
    m_colors.clear();
    m_vectors.clear();
}

}  // namespace fd::engine
