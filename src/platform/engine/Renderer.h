#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/InternedName.h"
#include "platform/engine/Material.h"

namespace fd::engine {

// What draws a scene object, headless: nothing is drawn; the game switches it on and off (the
// component's enabled flag), orders it by sorting layer and order and gives it a material. Kinds of
// renderer (ui::SpriteRenderer) derive from it, so GetComponent<Renderer> finds them too.
//
// Materials: the shared material is held by reference, so renderers given one material share it.
// GetMaterial gives the renderer a material of its own: at its first call, a copy of the shared
// material named "<name> (Instance)" becomes the shared material, and later calls return that copy
// until another shared material is set. SetMaterial sets a material that counts as the renderer's
// own. A clone of the renderer shares the original's shared material and makes its own copy when
// asked.
//
// A renderer may draw with several materials (SharedMaterials, the first is SharedMaterial);
// setting one shared material leaves it with that one. A property block, when given, holds values
// drawn over the materials' (GetPropertyBlock reads a copy; SetPropertyBlock of an empty block
// removes it).
class Renderer : public CloneableComponent<Renderer> {
public:
    static constexpr std::string_view kInstanceSuffix = " (Instance)";

    Renderer() = default;
    Renderer(const Renderer& other)
        : CloneableComponent(other),
          SortingLayerName(other.SortingLayerName),
          SortingOrder(other.SortingOrder),
          m_sharedMaterial(other.m_sharedMaterial),
          m_moreMaterials(other.m_moreMaterials != nullptr
                              ? std::make_unique<std::vector<MaterialPtr>>(*other.m_moreMaterials)
                              : nullptr),
          m_propertyBlock(other.m_propertyBlock != nullptr
                              ? std::make_unique<MaterialPropertyBlock>(*other.m_propertyBlock)
                              : nullptr) {}

    // Held once for the process (a city has tens of thousands of renderers, on a few layers).
    InternedName SortingLayerName;
    int SortingOrder = 0;

    const MaterialPtr& SharedMaterial() const { return m_sharedMaterial; }
    void SetSharedMaterial(MaterialPtr material) {
        m_sharedMaterial = std::move(material);
        m_moreMaterials.reset();
        m_ownsMaterial = false;
    }
    // Every material, the shared one first; empty while there is none.
    std::vector<MaterialPtr> SharedMaterials() const;
    // Draws with `materials` (the first becomes the shared material; empty leaves none).
    void SetSharedMaterials(std::vector<MaterialPtr> materials);

    // Copies the renderer's property block into `block` (an empty block when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const {
        block = m_propertyBlock != nullptr ? *m_propertyBlock : MaterialPropertyBlock{};
    }
    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        if (block.IsEmpty()) {
            m_propertyBlock.reset();
        } else if (m_propertyBlock != nullptr) {
            *m_propertyBlock = block;
        } else {
            m_propertyBlock = std::make_unique<MaterialPropertyBlock>(block);
        }
    }
    bool HasPropertyBlock() const { return m_propertyBlock != nullptr && !m_propertyBlock->IsEmpty(); }
    // The renderer's own material (see above); null while there is no shared material.
    const MaterialPtr& GetMaterial();
    void SetMaterial(MaterialPtr material) {
        m_sharedMaterial = std::move(material);
        m_moreMaterials.reset();
        m_ownsMaterial = m_sharedMaterial != nullptr;
    }
    // Whether the shared material is the renderer's own (made by GetMaterial or set by SetMaterial).
    bool HasOwnMaterial() const { return m_ownsMaterial; }

    // The world-space box around what the renderer draws. The base draws nothing: a box of zero
    // size at the object's world position.
    virtual Bounds WorldBounds() const;

private:
    MaterialPtr m_sharedMaterial;
    // The materials after the shared one; made for the few renderers that draw with several.
    std::unique_ptr<std::vector<MaterialPtr>> m_moreMaterials;
    // Made by the first block set: most renderers never get one, and a block is three maps.
    std::unique_ptr<MaterialPropertyBlock> m_propertyBlock;
    bool m_ownsMaterial = false;
};

}  // namespace fd::engine
