/*
 * Holds the sprites of a locked area and changes their visibility, colour and material, working on
 * a flat list or on stacked states. Awake records the colours and finds the layers view on the
 * same object, Start adds the tap colliders, and later calls highlight a state, restore the
 * material or peel states off the front. The default material ties the highlight calls together:
 * it is recorded before a swap, and the revert applies and forgets it. Object references are
 * resolved at each use, and null ones are skipped.
 */
#include "views/map/locked/LockedSectorSprite.h"

#include <memory>
#include <optional>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/map/locked/LockedSectorLayersView.h"
#include "views/rendering/MeshUtils.h"

namespace fd {

namespace {

// Keeps the list's order but leaves out references that resolve to null, so positions in the
// result need not match positions in the list.
std::vector<ui::SpriteRenderer*> LiveSprites(const std::vector<engine::ObjectRef<ui::SpriteRenderer>>& refs) {
    std::vector<ui::SpriteRenderer*> sprites;
    sprites.reserve(refs.size());
    for (const auto& ref : refs) {
        if (ui::SpriteRenderer* sprite = ref.Get()) {
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

// Switches the whole game object, which also carries the collider that Start adds, rather than
// just the renderer.
void SetSpritesActive(const LockedSectorSpriteState& state, bool active) {
    for (ui::SpriteRenderer* sprite : LiveSprites(state.spriteList)) {
        sprite->GetGameObject().SetActive(active);
    }
}

}  // namespace

// The recorded colours, layers view, default material and signal are not copied; Awake fills the
// first two for the clone itself.
LockedSectorSprite::LockedSectorSprite(const LockedSectorSprite& other)
    : CloneableComponent(other),
      artName(other.artName),
      spriteList(other.spriteList),
      stateList(other.stateList) {}

// The copied references still point into the source tree. Without the remap, a clone would
// recolour and hide the sprites of the object it was copied from.
void LockedSectorSprite::OnCloned(const engine::CloneMap& clones) {
    for (auto& ref : spriteList) {
        ref = clones.Remap(ref);
    }
    for (LockedSectorSpriteState& state : stateList) {
        for (auto& ref : state.spriteList) {
            ref = clones.Remap(ref);
        }
    }
}

void LockedSectorSprite::Awake() {
    m_layersView =
        engine::ObjectRef<LockedSectorLayersView>(GetGameObject().GetComponent<LockedSectorLayersView>());
    m_spriteColors.clear();
    // A null reference still records a colour (white), so that entry i belongs to spriteList[i];
    // SetDefaultColors depends on this match.
    for (const auto& ref : spriteList) {
        m_spriteColors.push_back(ref.Get() != nullptr ? ref.Get()->GetColor() : engine::Color{1, 1, 1, 1});
    }
}

void LockedSectorSprite::Start() {
    const int layer = input::LayerMask::NameToLayer("LockedSubSector");
    // Walks the flat list only, so a sprite named solely in stateList gets no collider. Sprites
    // without an image or a usable mesh are passed over.
    for (ui::SpriteRenderer* sprite : LiveSprites(spriteList)) {
        if (!sprite->GetSprite().has_value()) {
            continue;
        }
        std::optional<engine::Mesh> mesh = MeshUtils::GenerateMeshFromSprite(&*sprite->GetSprite());
        if (!mesh.has_value()) {
            continue;
        }
        auto& collider = sprite->GetGameObject().AddComponent<input::MeshCollider>();
        collider.sharedMesh = std::make_shared<const engine::Mesh>(std::move(*mesh));
        // A negative number means that the layer name is unknown; the object then stays on its own
        // layer.
        if (layer >= 0) {
            sprite->GetGameObject().SetLayer(layer);
        }
    }
}

std::vector<ui::SpriteRenderer*> LockedSectorSprite::GetStateSprites(int stateIdx) const {
    const int count = GetStatesNumber();
    if (count == 1 && !stateList.front().spriteList.empty()) {
        // The last state of a stack that was peeled: the flat list still holds the dropped
        // states' (hidden) sprites, so only this state's own stand for it.
        return LiveSprites(stateList.front().spriteList);
    }
    // The index is ignored here: without a stack, any value gives the flat list.
    if (count < 2) {
        return LiveSprites(spriteList);
    }
    // Turns the index from the back into a list position. With 5 states, index 4 gives 0 (the
    // front) and index 0 gives 4, while index 5 gives -1 and so no sprites.
    const int at = count - 1 - stateIdx;
    if (at < 0 || at >= count) {
        return {};
    }
    return LiveSprites(stateList[static_cast<std::size_t>(at)].spriteList);
}

ui::SpriteRenderer* LockedSectorSprite::GetSpriteRenderer(int idx) const {
    // The range has to be checked here because GetStateSprites ignores its index below two states.
    // With one state only index 0 passes.
    if (idx < 0 || idx >= GetStatesNumber()) {
        return nullptr;
    }
    const std::vector<ui::SpriteRenderer*> sprites = GetStateSprites(idx);
    return sprites.empty() ? nullptr : sprites.front();
}

ui::SpriteRenderer* LockedSectorSprite::GetSpriteRendererForCurrentState() const {
    // The front state has the highest index, count - 1. Without states GetSpriteRenderer returns
    // null for every index, so the flat list is read directly.
    if (GetStatesNumber() >= 1) {
        return GetSpriteRenderer(GetStatesNumber() - 1);
    }
    const std::vector<ui::SpriteRenderer*> sprites = LiveSprites(spriteList);
    return sprites.empty() ? nullptr : sprites.front();
}

std::vector<ui::SpriteRenderer*> LockedSectorSprite::AllSprites() const {
    if (GetStatesNumber() < 2) {
        return LiveSprites(spriteList);
    }
    std::vector<ui::SpriteRenderer*> sprites;
    for (const LockedSectorSpriteState& state : stateList) {
        for (ui::SpriteRenderer* sprite : LiveSprites(state.spriteList)) {
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

// The flat list's first sprite (one state at most), else the first state with sprites, else the
// first layer part that has a renderer.
engine::MaterialPtr LockedSectorSprite::FirstMaterial() const {
    if (GetStatesNumber() <= 1) {
        // The first live sprite decides, even if its material is null; the search goes on only
        // when the list has no live sprite.
        const std::vector<ui::SpriteRenderer*> sprites = LiveSprites(spriteList);
        if (!sprites.empty()) {
            return sprites.front()->SharedMaterial();
        }
    }
    for (const LockedSectorSpriteState& state : stateList) {
        const std::vector<ui::SpriteRenderer*> sprites = LiveSprites(state.spriteList);
        if (!sprites.empty()) {
            return sprites.front()->SharedMaterial();
        }
    }
    if (const LockedSectorLayersView* layers = LayersView()) {
        for (const LockedSectorLayer& layer : layers->Layers()) {
            for (const auto& part : layer.ActiveParts) {
                if (part.Get() == nullptr) {
                    continue;
                }
                if (const auto* renderer = part.Get()->GetComponent<engine::Renderer>()) {
                    return renderer->SharedMaterial();
                }
            }
        }
    }
    return nullptr;
}

void LockedSectorSprite::SetMaterialForCurrentState(const engine::MaterialPtr& material) {
    for (ui::SpriteRenderer* sprite : AllSprites()) {
        // Recorded once, before the overwrite. A second highlight without a revert finds the value
        // set, so the first highlight's material is not mistaken for the default.
        if (!m_defaultMaterial.has_value()) {
            m_defaultMaterial = sprite->SharedMaterial();
        }
        sprite->SetSharedMaterial(material);
    }
}

void LockedSectorSprite::SetHighlightingForState(const engine::MaterialPtr& material, int stateIdx) {
    if (GetStatesNumber() < 2) {
        SetMaterialForCurrentState(material);
        return;
    }
    if (stateIdx < 0 || stateIdx >= GetStatesNumber()) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[LockedSectorSprite] State " + std::to_string(stateIdx) +
                                                  " of " + artName + " lies past its " +
                                                  std::to_string(GetStatesNumber()) +
                                                  " states: nothing is highlighted.");
    }
    // Takes the highlight off whichever state had it, and forgets the default, which the loop
    // records again from this state's first sprite. For an index past the states this still runs,
    // but the loop has no sprites.
    RevertMaterialToDefault();
    for (ui::SpriteRenderer* sprite : GetStateSprites(stateIdx)) {
        if (!m_defaultMaterial.has_value()) {
            m_defaultMaterial = sprite->SharedMaterial();
        }
        sprite->SetSharedMaterial(material);
    }
}

void LockedSectorSprite::SetHighlightingForCurrentState(const engine::MaterialPtr& material) {
    SetHighlightingForState(material, GetStatesNumber() - 1);
}

void LockedSectorSprite::RevertMaterialToDefault() {
    for (ui::SpriteRenderer* sprite : AllSprites()) {
        // If nothing was recorded, the first material found becomes the default; sprites ahead of
        // it had none and keep none.
        if (!m_defaultMaterial.has_value() && sprite->SharedMaterial() != nullptr) {
            m_defaultMaterial = sprite->SharedMaterial();
        }
        sprite->SetSharedMaterial(m_defaultMaterial.value_or(nullptr));
    }
    // Lets the next highlight record the material that the sprites carry at that time.
    m_defaultMaterial.reset();
}

void LockedSectorSprite::SetColor(const engine::Color& color) {
    for (ui::SpriteRenderer* sprite : LiveSprites(spriteList)) {
        sprite->SetColor(color);
    }
}

void LockedSectorSprite::SetDefaultColors() {
    // The second bound covers a call before Awake, when no colours are recorded, and a list that
    // has grown since.
    for (std::size_t i = 0; i < spriteList.size() && i < m_spriteColors.size(); ++i) {
        if (ui::SpriteRenderer* sprite = spriteList[i].Get()) {
            sprite->SetColor(m_spriteColors[i]);
        }
    }
}

void LockedSectorSprite::ShowOnlyFrontState() {
    for (std::size_t i = 0; i < stateList.size(); ++i) {
        SetSpritesActive(stateList[i], i == 0);
    }
}

bool LockedSectorSprite::DecreaseState() {
    // The last state stays: with one state or none, nothing is hidden and no signal goes out.
    if (GetStatesNumber() < 2) {
        return false;
    }
    // Hide before erasing, since the state's own sprite list goes with it and ShowOnlyFrontState
    // visits only the states that remain.
    SetSpritesActive(stateList.front(), false);
    stateList.erase(stateList.begin());
    ShowOnlyFrontState();
    StateIndexChanged.Dispatch(GetStatesNumber());
    return true;
}

void LockedSectorSprite::DecreaseStateCount(int count) {
    // An impossible count is refused, not clamped, and sends no signal.
    if (count < 0 || GetStatesNumber() < count) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[LockedSectorSprite] " + artName + " has " +
                                                  std::to_string(GetStatesNumber()) + " states, not the " +
                                                  std::to_string(count) + " asked for: it keeps them.");
        return;
    }
    // From 5 states with count 2, the first three go and the former fourth becomes the front. A
    // count equal to the present number drops none but still dispatches; 0 empties the stack.
    while (GetStatesNumber() > count) {
        SetSpritesActive(stateList.front(), false);
        stateList.erase(stateList.begin());
    }
    ShowOnlyFrontState();
    StateIndexChanged.Dispatch(count);
}

}  // namespace fd
