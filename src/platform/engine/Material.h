#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Vector4.h"

namespace fd::engine {

class Texture;

// Named float, colour and vector properties, as materials and property blocks hold them. A property
// never set reads as 0, Color{} (opaque black) or a zero vector.
class MaterialProperties {
public:
    void SetFloat(std::string_view property, float value) { m_floats[std::string(property)] = value; }
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value) { m_colors[std::string(property)] = value; }
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value) {
        m_vectors[std::string(property)] = value;
    }
    Vector4 GetVector(std::string_view property) const;
    // Whether a float, colour or vector property of that name was set.
    bool HasProperty(std::string_view property) const;

protected:
    bool NoPropertySet() const { return m_floats.empty() && m_colors.empty() && m_vectors.empty(); }
    void ClearProperties();

private:
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, Vector4, std::less<>> m_vectors;
};

// How a renderer draws, headless: a named material of a named shader with named float, colour and
// vector properties. Nothing is drawn; the game sets and reads properties by name. Materials are
// shared by reference (std::shared_ptr): every renderer that holds one sees its changes, and two
// materials are the same one only when they are the same object. A property never set reads as
// 0, Color{} (opaque black) or a zero vector. Main thread only.
class Material : public MaterialProperties {
public:
    Material(std::string name, std::string shaderName)
        : m_name(std::move(name)), m_shaderName(std::move(shaderName)) {}
    // A copy with every property; its name is the original's (see Renderer::GetMaterial for the
    // renderer's own copies).
    Material(const Material&) = default;
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& ShaderName() const { return m_shaderName; }
    void SetShaderName(std::string shaderName) { m_shaderName = std::move(shaderName); }

    // The texture the material shows (not owned; whoever sets it keeps it alive while it is set).
    const Texture* mainTexture = nullptr;

private:
    std::string m_name;
    std::string m_shaderName;
};

using MaterialPtr = std::shared_ptr<Material>;

// A temporary copy of `original` with every property and its name, for animating a material's
// values without touching the shared one; it is gone when its last holder drops it.
inline MaterialPtr MakeTemporaryCopy(const Material& original) {
    return std::make_shared<Material>(original);
}

// Property values a renderer draws with over those of its material, without a material of its own
// (many renderers keep sharing one material). Main thread only.
class MaterialPropertyBlock : public MaterialProperties {
public:
    bool IsEmpty() const { return NoPropertySet(); }
    void Clear() { ClearProperties(); }
};

}  // namespace fd::engine
