#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/views/rendering/IMaterialsHelperFactory.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/rx/Disposable.h"

namespace fd {

namespace engine {
class IFrameHooks;
class Renderer;
class Transform;
}  // namespace engine

// Swaps the materials of every renderer under a scene object at once, fades to a material by
// animating the "_Color" of a temporary copy, restores the renderers' own materials, and fades the
// alpha of a colour property through material property blocks.
//
// The renderers are collected once (the constructor and AddTransform): every one whose object is
// active in the hierarchy (or every one, for a helper made to include inactive objects) and not on
// the layer "TransparentFX", with the materials it had then.
// Renderers destroyed later are skipped. At most one material fade runs at a time: a new fade or
// an immediate SetMaterial cancels it, and a cancelled fade first puts its own end state on
// (the target material, or the recorded materials for a reset). Fades step in the Update phase of
// `frames`, which must outlive the helper. Main thread only.
class MaterialsHelper final : public IMaterialsHelper {
public:
    MaterialsHelper(engine::Transform& parent, engine::IFrameHooks& frames, bool includeInactive = false);
    MaterialsHelper(const MaterialsHelper&) = delete;
    MaterialsHelper& operator=(const MaterialsHelper&) = delete;
    // Cancels a running fade (its end state goes on) and ends the alpha fades.
    ~MaterialsHelper() override;

    // Collects the renderers under `parent` as well.
    void AddTransform(engine::Transform& parent);

    // Cancels a fade, drops the property blocks and gives every renderer `value` as its one material.
    void SetMaterial(const engine::MaterialPtr& value) override;
    // Fades to `value` over `time` seconds from `colorFrom` (by default the first material's colour)
    // to value's colour; `value` itself goes on at the end. 0 seconds or less switches at once.
    void SetMaterial(const engine::MaterialPtr& value, float time, std::optional<engine::Color> colorFrom);
    // Gives every renderer the materials it had when collected.
    void ResetMaterial() override;
    // Fades from `fromMaterial`'s colour to `colorTo` (by default opaque white) over `time` seconds
    // on a copy of `fromMaterial`, then gives the renderers their recorded materials.
    void ResetMaterial(const engine::MaterialPtr& fromMaterial, float time,
                       std::optional<engine::Color> colorTo);
    // Gives every renderer `material` as its one material, and nothing else.
    void SetMaterialForAll(const engine::MaterialPtr& material);
    // The first recorded material of the first collected renderer; null without one.
    engine::MaterialPtr GetFirstMaterial() const;

    void CancelAnimations();
    // Removes the property block of every collected renderer and drops the blocks, which ends a
    // running alpha fade.
    void ClearPropertyBlocks();
    // A routine for the caller to run: fades the alpha of the colour `colorName` of every collected
    // renderer's property block to `endAlpha` over `t` seconds (engine frame time). Each step gives
    // every renderer its block and enables it exactly while its alpha is above 0. The first call
    // makes the blocks, with the colour of each renderer's first recorded material; later calls go
    // on from the blocks' current colours.
    engine::Routine AnimateAlphaPropertyBlock(std::string colorName, float endAlpha, float t);

    bool IsAnimating() const { return !m_lastMaterialAnimateHandler.IsDisposed(); }
    std::size_t RendererCount() const { return m_rendererToMaterials.size(); }

private:
    struct Entry {
        engine::ObjectRef<engine::Renderer> renderer;
        std::vector<engine::MaterialPtr> materials;
    };
    struct Block;
    using Blocks = std::vector<Block>;

    void StartFade(engine::MaterialPtr copy, engine::Color from, engine::Color to, float time,
                   std::function<void()> finish);
    static void ApplyAlpha(Blocks& blocks, const std::string& colorName, float endAlpha, float k);

    engine::IFrameHooks* m_frames;
    bool m_includeInactive = false;
    std::vector<Entry> m_rendererToMaterials;
    rx::Disposable m_lastMaterialAnimateHandler;
    std::shared_ptr<Blocks> m_rendererToPropertyBlocks;
};

}  // namespace fd
