#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/kinds/ILockedSectorSprites.h"

namespace fd {

namespace ui {
class SpriteRenderer;
}

class LockedSectorLayersView;

// One stacked state of a multi-level area: its name and its sprites.
struct LockedSectorSpriteState {
    std::string name;
    std::vector<engine::ObjectRef<ui::SpriteRenderer>> spriteList;
};

// The sprites of a locked area's art: the flat list, or stacked states of which the front one
// (the first of stateList) shows. It records the sprites' colours when it wakes, swaps materials
// for highlight and focus (remembering the material to go back to), drops front states and gives
// each sprite a tap collider on the "LockedSubSector" layer at its first frame.
//
// States are addressed from the back: index i is stateList[count - 1 - i], so count - 1 is the
// front. With fewer than two states the flat list stands for the one state. Main thread only.
class LockedSectorSprite final : public engine::CloneableComponent<LockedSectorSprite>,
                                 public ILockedSectorSprites {
public:
    LockedSectorSprite() = default;
    // A clone copies the serialized fields (remapped into its tree when cloned).
    LockedSectorSprite(const LockedSectorSprite& other);

    // --- Serialized fields ---
    std::string artName;
    std::vector<engine::ObjectRef<ui::SpriteRenderer>> spriteList;
    std::vector<LockedSectorSpriteState> stateList;

    // Dispatched with the number of states left after they changed.
    signals::Signal<int> StateIndexChanged;

    int GetStatesNumber() const override { return static_cast<int>(stateList.size()); }
    // The sprites of a state by its index from the back; with one state left of a stack, that
    // state's own sprites; without a stack, the flat list.
    std::vector<ui::SpriteRenderer*> GetStateSprites(int stateIdx) const override;
    // The first sprite of that state; null outside the states (always null without states).
    ui::SpriteRenderer* GetSpriteRenderer(int idx) const;
    ui::SpriteRenderer* GetSpriteRendererForCurrentState() const override;
    // The material the area shows first (see the .cpp for the order of the search); null when none.
    engine::MaterialPtr FirstMaterial() const;
    // Every sprite of every state (or of the flat list) gets the material.
    void SetMaterialForCurrentState(const engine::MaterialPtr& material);
    void SetHighlightingForState(const engine::MaterialPtr& material, int stateIdx);
    void SetHighlightingForCurrentState(const engine::MaterialPtr& material) override;
    // Gives every sprite the recorded default material, then forgets it.
    void RevertMaterialToDefault() override;
    void SetIdleMaterial(engine::MaterialPtr material) override { m_defaultMaterial = std::move(material); }
    signals::Signal<int>& OnStateIndexChanged() override { return StateIndexChanged; }
    engine::MaterialPtr KnownDefaultMaterial() const { return m_defaultMaterial.value_or(nullptr); }
    void SetColor(const engine::Color& color);
    void SetDefaultColors();

    bool DecreaseState();
    void DecreaseStateCount(int count);

    LockedSectorLayersView* LayersView() const { return m_layersView.Get(); }
    const std::string& ArtName() const { return artName; }

protected:
    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    // Every sprite of the flat list (fewer than two states) or of every state, in order.
    std::vector<ui::SpriteRenderer*> AllSprites() const;
    void ShowOnlyFrontState();

    std::vector<engine::Color> m_spriteColors;
    engine::ObjectRef<LockedSectorLayersView> m_layersView;
    // The material to go back to, once recorded (sprites without a material record none: null).
    std::optional<engine::MaterialPtr> m_defaultMaterial;
};

}  // namespace fd
