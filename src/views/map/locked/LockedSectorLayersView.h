#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "views/mapobjects/kinds/LockedSectorState.h"

namespace fd {

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine
namespace ui {
class SpriteRenderer;
}

class LockedSectorSprite;

// The scene parts shown in one state of a locked area; a part may belong to several layers.
struct LockedSectorLayer {
    LockedSectorState State = LockedSectorState::None;
    std::vector<engine::ObjectRef<engine::GameObject>> ActiveParts;
    bool OverrideColor = false;
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
};

// How the art goes from one state to another: a clip of the layers' clip player (its name,
// length and the floats it animates in the parts; none when the name is empty) and an effect
// template spawned under the effect root (may be null).
struct LockedSectorAnimationTransition {
    LockedSectorState FromState = LockedSectorState::None;
    LockedSectorState ToState = LockedSectorState::None;
    std::string Animation;
    float AnimationLength = 0.0f;
    const engine::GameObject* Effect = nullptr;  // not owned
    std::vector<engine::AnimationFloatCurve> Curves{};
};

// A part's component that turns the transition's animated value into sprite colours.
class ILockedAreaAnimation {
public:
    ILockedAreaAnimation() = default;
    ILockedAreaAnimation(const ILockedAreaAnimation&) = default;
    ILockedAreaAnimation& operator=(const ILockedAreaAnimation&) = default;
    virtual ~ILockedAreaAnimation() = default;
    virtual void Init(const LockedSectorLayer* fromLayer, const LockedSectorLayer* toLayer) = 0;
    // Writes the animated value into the sprites (after the clip player's frame).
    virtual void ApplyAll() = 0;
};

// The sprites of its object and children that it colours; filled when it is validated (the
// template's builder calls Collect). The transition's clip animates its value; once the clip
// player has written it in a frame, every sprite takes it.
class LockedAreaSpritesAnimation : public engine::Component,
                                   public ILockedAreaAnimation,
                                   public engine::IAnimatedFloats {
public:
    void Init(const LockedSectorLayer* fromLayer, const LockedSectorLayer* toLayer) override {
        FromLayer = fromLayer;
        ToLayer = toLayer;
    }
    void ApplyAll() override;
    void OnAnimatedFloatsWritten() override { ApplyAll(); }
    // The active sprite renderers of its object and children.
    void Collect();
    virtual void Apply(ui::SpriteRenderer& renderer) const = 0;

    const LockedSectorLayer* FromLayer = nullptr;
    const LockedSectorLayer* ToLayer = nullptr;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

    std::vector<engine::ObjectRef<ui::SpriteRenderer>> _renderers;
};

// Keeps the sprites' colour and sets their alpha to the animated value.
class LockedAreaAlphaAnimation final
    : public engine::CloneableComponent<LockedAreaAlphaAnimation, LockedAreaSpritesAnimation> {
public:
    float _alpha = 1.0f;
    void Apply(ui::SpriteRenderer& renderer) const override;
    // "_alpha".
    bool SetAnimatedFloat(std::string_view property, float value) override;
};

// Blends red, green and blue from the previous layer's colour to the new one's by the animated
// value (clamped to 0..1), keeping the alpha.
class LockedAreaColorWithoutAlphaAnimation final
    : public engine::CloneableComponent<LockedAreaColorWithoutAlphaAnimation, LockedAreaSpritesAnimation> {
public:
    float _lerpValue = 0.0f;
    void Apply(ui::SpriteRenderer& renderer) const override;
    // "_lerpValue".
    bool SetAnimatedFloat(std::string_view property, float value) override;
};

// The layers of a locked area's art, one per state, and the switch between them. On waking it
// hides every part, so nothing shows until the first SetActiveLayer. A switch with a transition
// whose clip is known plays it (its curves drive the parts' animations) and hides the previous
// layer when it ends; without a clip the previous layer goes at once. Parts of the new layer stay shown. Main
// thread only.
class LockedSectorLayersView final : public engine::CloneableComponent<LockedSectorLayersView>,
                                     public ILockedSectorArt {
public:
    // Its LateUpdate is called only while a transition plays.
    LockedSectorLayersView() { SetLateUpdateCalls(false); }
    LockedSectorLayersView(const LockedSectorLayersView& other);

    // --- Serialized fields ---
    engine::ObjectRef<LockedSectorSprite> _lockedSectorSprite;
    engine::ObjectRef<engine::Animation> _animation;
    engine::ObjectRef<engine::GameObject> _effectSpawnRoot;
    std::vector<LockedSectorAnimationTransition> _animationTransitions;
    std::vector<LockedSectorLayer> _layers;

    // ILockedSectorArt.
    void SetActiveLayer(LockedSectorState state) override;
    bool DecreaseState() override;
    void DecreaseStateCount(int count) override;
    int GetStatesNumber() const override;
    std::vector<engine::GameObject*> PartsOfStates(std::span<const LockedSectorState> states) const override;
    ILockedSectorSprites* Sprites() const override;

    const LockedSectorLayer* ActiveLayer() const { return Layer(m_activeLayer); }
    const std::vector<LockedSectorLayer>& Layers() const { return _layers; }
    bool IsTransitionPlaying() const { return m_playing; }
    // The effects spawned by transitions (kept by the scene, not removed here).
    std::size_t SpawnedEffects() const { return m_spawnedEffects; }

    // Editor actions: show a state without a transition, or play one.
    void SetCloudState();
    void SetVeilState();
    void TransitionCloudVeil();
    void TransitionCloudAvailable();
    void TransitionVeilAvailable();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    const LockedSectorLayer* Layer(int index) const;
    void HideLayer(int index);
    void StopTransition();
    void FinishTransition();
    std::vector<ILockedAreaAnimation*> TransitionAnimations() const;

    int m_prevLayer = -1;
    int m_activeLayer = -1;
    bool m_playing = false;
    std::string m_playingClip;
    std::size_t m_spawnedEffects = 0;
};

}  // namespace fd
