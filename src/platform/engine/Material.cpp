#include "platform/engine/Material.h"

#include "platform/engine/internal/MapLookup.h"

namespace fd::engine {
using internal::Lookup;

float Material::GetFloat(std::string_view property) const {
    return Lookup(m_floats, property, 0.0f);
}

Color Material::GetColor(std::string_view property) const {
    return Lookup(m_colors, property, Color{});
}

Vector4 Material::GetVector(std::string_view property) const {
    return Lookup(m_vectors, property, Vector4{});
}

bool Material::HasProperty(std::string_view property) const {
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_vectors.find(property) != m_vectors.end();
}

float MaterialPropertyBlock::GetFloat(std::string_view property) const {
    return Lookup(m_floats, property, 0.0f);
}

Color MaterialPropertyBlock::GetColor(std::string_view property) const {
    return Lookup(m_colors, property, Color{});
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view property) const {
    return Lookup(m_vectors, property, Vector4{});
}

bool MaterialPropertyBlock::HasProperty(std::string_view property) const {
    return m_floats.find(property) != m_floats.end() || m_colors.find(property) != m_colors.end() ||
           m_vectors.find(property) != m_vectors.end();
}

void MaterialPropertyBlock::Clear() {
    m_floats.clear();
    m_colors.clear();
    m_vectors.clear();
}

}  // namespace fd::engine
