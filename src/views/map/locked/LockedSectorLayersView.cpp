/*
 * Shows a locked sector as one of several layers, each a set of scene objects for one state, and
 * plays the transition between two of them. SetActiveLayer is the centre: it ends a running
 * transition, switches the new parts on and either hides the old layer at once or starts a clip.
 * While a clip plays, both layers stay visible and LateUpdate waits for its end to hide the old
 * one. The part animations receive the two layers through Init, take animated values by property
 * name and write them to the sprite renderers below them.
 */
#include "views/map/locked/LockedSectorLayersView.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Animation.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/map/locked/LockedSectorSprite.h"

namespace fd {

// --- Part animations ---

void LockedAreaSpritesAnimation::Collect() {
    // Cleared first, so that collecting again does not list a renderer twice. Renderers added
    // below this object later are missed until the next call.
    _renderers.clear();
    for (ui::SpriteRenderer* renderer : GetGameObject().GetComponentsInChildren<ui::SpriteRenderer>()) {
        _renderers.emplace_back(renderer);
    }
}

void LockedAreaSpritesAnimation::ApplyAll() {
    for (const auto& ref : _renderers) {
        // The references do not keep renderers alive, so one destroyed since Collect is skipped.
        if (ui::SpriteRenderer* renderer = ref.Get()) {
            Apply(*renderer);
        }
    }
}

// A copied list still refers to the source's renderers; without the remapping a clone would
// recolour the original.
void LockedAreaSpritesAnimation::OnCloned(const engine::CloneMap& clones) {
    for (auto& ref : _renderers) {
        ref = clones.Remap(ref);
    }
}

// Replaces only the alpha, so it can share a renderer with an animation that writes only red,
// green and blue.
void LockedAreaAlphaAnimation::Apply(ui::SpriteRenderer& renderer) const {
    engine::Color color = renderer.GetColor();
    color.a = _alpha;
    renderer.SetColor(color);
}

// Only stores the value; renderers change when Apply runs. False tells the caller that the
// property is not one of this animation's.
bool LockedAreaAlphaAnimation::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "_alpha") {
        return false;
    }
    _alpha = value;
    return true;
}

bool LockedAreaColorWithoutAlphaAnimation::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "_lerpValue") {
        return false;
    }
    _lerpValue = value;
    return true;
}

// Blends red, green and blue and leaves the renderer's alpha as it is. A missing layer counts as
// white. With red 0.2 in FromLayer, 1.0 in ToLayer and a value of 0.25, the result is 0.2 + 0.8 *
// 0.25 = 0.4.
void LockedAreaColorWithoutAlphaAnimation::Apply(ui::SpriteRenderer& renderer) const {
    // Curve values outside 0..1 are cut off, so the colour never overshoots either layer.
    const float t = std::clamp(_lerpValue, 0.0f, 1.0f);
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color& from = FromLayer != nullptr ? FromLayer->Color : white;
    const engine::Color& to = ToLayer != nullptr ? ToLayer->Color : white;
    engine::Color color = renderer.GetColor();
    color.r = from.r + (to.r - from.r) * t;
    color.g = from.g + (to.g - from.g) * t;
    color.b = from.b + (to.b - from.b) * t;
    renderer.SetColor(color);
}

// --- Layers ---

LockedSectorLayersView::LockedSectorLayersView(const LockedSectorLayersView& other)
    : CloneableComponent(other),
      ILockedSectorArt(other),
      _lockedSectorSprite(other._lockedSectorSprite),
      _animation(other._animation),
      _effectSpawnRoot(other._effectSpawnRoot),
      _animationTransitions(other._animationTransitions),
      _layers(other._layers) {
    SetLateUpdateCalls(false);  // a copy plays no transition yet
}

// The copy constructor takes the references as they are, so until this runs the copy points at the
// source's objects. The active and previous layer, the playing flag and the effect count are not
// copied and start from their defaults.
void LockedSectorLayersView::OnCloned(const engine::CloneMap& clones) {
    _lockedSectorSprite = clones.Remap(_lockedSectorSprite);
    _animation = clones.Remap(_animation);
    _effectSpawnRoot = clones.Remap(_effectSpawnRoot);
    for (LockedSectorLayer& layer : _layers) {
        for (auto& part : layer.ActiveParts) {
            part = clones.Remap(part);
        }
    }
}

// Looks for the sprite on its own object when none was assigned, then switches every part off
// without regard to m_activeLayer. A layer therefore has to be set after this has run, or its
// parts go dark again.
void LockedSectorLayersView::Awake() {
    if (_lockedSectorSprite.Get() == nullptr) {
        _lockedSectorSprite =
            engine::ObjectRef<LockedSectorSprite>(GetGameObject().GetComponent<LockedSectorSprite>());
    }
    for (const LockedSectorLayer& layer : _layers) {
        for (const auto& part : layer.ActiveParts) {
            if (part.Get() != nullptr && part.Get()->ActiveSelf()) {
                part.Get()->SetActive(false);
            }
        }
    }
}

// Null for an index out of range, which lets -1 stand for "no layer" in m_activeLayer and
// m_prevLayer. The pointer goes into _layers and is valid only while that vector is unchanged.
const LockedSectorLayer* LockedSectorLayersView::Layer(int index) const {
    return index >= 0 && index < static_cast<int>(_layers.size()) ? &_layers[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

// Switches off the parts of a layer, except those that a different, active layer lists too. With A
// and B in the old layer and B and C in the active one, only A goes off. m_activeLayer has to name
// the new layer before this is called.
void LockedSectorLayersView::HideLayer(int index) {
    const LockedSectorLayer* layer = Layer(index);
    const LockedSectorLayer* active = Layer(m_activeLayer);
    if (layer == nullptr) {
        return;
    }
    for (const auto& part : layer->ActiveParts) {
        engine::GameObject* object = part.Get();
        if (object == nullptr || !object->ActiveSelf()) {
            continue;
        }
        const bool shared = active != nullptr && active != layer &&
                            std::any_of(active->ActiveParts.begin(), active->ActiveParts.end(),
                                        [object](const auto& other) { return other.Get() == object; });
        if (!shared) {
            object->SetActive(false);
        }
    }
}

// Cuts a running transition short; does nothing when none runs. The sprite goes back to its
// default colours because the clip may have stopped halfway through a blend.
void LockedSectorLayersView::StopTransition() {
    if (!m_playing) {
        return;
    }
    m_playing = false;
    SetLateUpdateCalls(false);
    if (engine::Animation* animation = _animation.Get(); animation != nullptr && animation->IsPlaying()) {
        animation->Stop();
    }
    HideLayer(m_prevLayer);
    if (LockedSectorSprite* sprite = _lockedSectorSprite.Get()) {
        sprite->SetDefaultColors();
    }
}

// The normal end of a transition. Unlike StopTransition, it leaves the sprite's colours untouched.
void LockedSectorLayersView::FinishTransition() {
    m_playing = false;
    SetLateUpdateCalls(false);
    HideLayer(m_prevLayer);
}

// Gathers the part animations of the old and the new layer. A part listed in both layers would be
// met twice, so each animation is added once and gets a single Init.
std::vector<ILockedAreaAnimation*> LockedSectorLayersView::TransitionAnimations() const {
    std::vector<ILockedAreaAnimation*> animations;
    for (const LockedSectorLayer* layer : {Layer(m_prevLayer), Layer(m_activeLayer)}) {
        if (layer == nullptr) {
            continue;
        }
        for (const auto& part : layer->ActiveParts) {
            if (part.Get() == nullptr) {
                continue;
            }
            for (ILockedAreaAnimation* animation : part.Get()->GetComponents<ILockedAreaAnimation>()) {
                if (std::find(animations.begin(), animations.end(), animation) == animations.end()) {
                    animations.push_back(animation);
                }
            }
        }
    }
    return animations;
}

void LockedSectorLayersView::SetActiveLayer(LockedSectorState state) {
    // Comes first because it relies on the indices of the old transition, which are overwritten
    // below. It also runs when the requested state has no layer, so such a call still ends a
    // running transition.
    StopTransition();
    const auto found = std::find_if(_layers.begin(), _layers.end(),
                                    [state](const LockedSectorLayer& layer) { return layer.State == state; });
    if (found == _layers.end()) {
        return;
    }
    m_prevLayer = m_activeLayer;
    m_activeLayer = static_cast<int>(found - _layers.begin());
    // The new parts go on before the old layer is hidden, so a part that both layers use is not
    // switched off and on again.
    for (const auto& part : found->ActiveParts) {
        if (part.Get() != nullptr && !part.Get()->ActiveSelf()) {
            part.Get()->SetActive(true);
        }
    }
    const auto showColours = [this, &found] {
        if (LockedSectorSprite* sprite = _lockedSectorSprite.Get()) {
            if (found->OverrideColor) {
                sprite->SetColor(found->Color);
            } else {
                sprite->SetDefaultColors();
            }
        }
    };
    const LockedSectorLayer* previous = Layer(m_prevLayer);
    // The first layer has nothing to change from: it takes its colours at once and plays neither
    // effect nor clip.
    if (previous == nullptr) {
        showColours();
        return;
    }
    const auto transition = std::find_if(
        _animationTransitions.begin(), _animationTransitions.end(), [previous, state](const auto& candidate) {
            return candidate.FromState == previous->State && candidate.ToState == state;
        });
    if (transition == _animationTransitions.end()) {
        // No transition between the two: the new layer shows as a first one does, in its colours.
        HideLayer(m_prevLayer);
        showColours();
        return;
    }
    // Independent of the clip: the effect appears even when the transition has no animation to
    // play. Only effects that were really created are counted.
    if (transition->Effect != nullptr && _effectSpawnRoot.Get() != nullptr) {
        if (engine::Instantiate(*transition->Effect, _effectSpawnRoot.Get()) != nullptr) {
            ++m_spawnedEffects;
        }
    }
    engine::Animation* animation = _animation.Get();
    if (transition->Animation.empty() || animation == nullptr) {
        HideLayer(m_prevLayer);
        return;
    }
    for (ILockedAreaAnimation* part : TransitionAnimations()) {
        // The layers are passed as pointers into _layers, so that vector must not change while an
        // animation uses them.
        part->Init(previous, &*found);
    }
    // Clips are built on first use and looked up by name afterwards. Two transitions with the same
    // animation name would share the clip added first, with its length and curves.
    if (animation->GetClip(transition->Animation) == nullptr) {
        animation->AddClip(engine::AnimationClip{transition->Animation,
                                                 transition->AnimationLength,
                                                 engine::WrapMode::Once,
                                                 {},
                                                 transition->Curves});
    }
    // If the clip does not start, LateUpdate would have no end to wait for, so the old layer is
    // hidden right away.
    if (!animation->Play(transition->Animation)) {
        HideLayer(m_prevLayer);
        return;
    }
    m_playing = true;
    // Late updates are switched on only for the length of a transition, so an idle sector costs no
    // call per frame.
    SetLateUpdateCalls(true);
}

void LockedSectorLayersView::LateUpdate() {
    if (!m_playing) {
        return;
    }
    const engine::Animation* animation = _animation.Get();
    // A destroyed animation counts as finished; otherwise the old layer would stay visible for
    // good.
    if (animation == nullptr || !animation->IsPlaying()) {
        FinishTransition();
    }
}

// The sprite keeps the state count; without a sprite the answer is false, DecreaseStateCount does
// nothing and GetStatesNumber gives 0.
bool LockedSectorLayersView::DecreaseState() {
    LockedSectorSprite* sprite = _lockedSectorSprite.Get();
    return sprite != nullptr && sprite->DecreaseState();
}

void LockedSectorLayersView::DecreaseStateCount(int count) {
    if (LockedSectorSprite* sprite = _lockedSectorSprite.Get()) {
        sprite->DecreaseStateCount(count);
    }
}

int LockedSectorLayersView::GetStatesNumber() const {
    const LockedSectorSprite* sprite = _lockedSectorSprite.Get();
    return sprite != nullptr ? sprite->GetStatesNumber() : 0;
}

// Follows the order of the layers, not of `states`. A part listed by two matching layers appears
// twice, and destroyed parts are left out.
std::vector<engine::GameObject*> LockedSectorLayersView::PartsOfStates(
    std::span<const LockedSectorState> states) const {
    std::vector<engine::GameObject*> parts;
    for (const LockedSectorLayer& layer : _layers) {
        if (std::find(states.begin(), states.end(), layer.State) == states.end()) {
            continue;
        }
        for (const auto& part : layer.ActiveParts) {
            if (engine::GameObject* object = part.Get()) {
                parts.push_back(object);
            }
        }
    }
    return parts;
}

ILockedSectorSprites* LockedSectorLayersView::Sprites() const {
    return _lockedSectorSprite.Get();
}

// Resetting the index to -1 makes SetActiveLayer see no previous layer, so the state appears at
// once in its own colours, with no transition.
void LockedSectorLayersView::SetCloudState() {
    m_activeLayer = -1;
    SetActiveLayer(LockedSectorState::Cloud);
}

void LockedSectorLayersView::SetVeilState() {
    m_activeLayer = -1;
    SetActiveLayer(LockedSectorState::Veil);
}

// The first call sets the starting layer without a transition; the second then finds Cloud as the
// previous layer and plays the Cloud to Veil entry, if there is one. The two methods below work
// the same way.
void LockedSectorLayersView::TransitionCloudVeil() {
    SetCloudState();
    SetActiveLayer(LockedSectorState::Veil);
}

void LockedSectorLayersView::TransitionCloudAvailable() {
    SetCloudState();
    SetActiveLayer(LockedSectorState::Available);
}

void LockedSectorLayersView::TransitionVeilAvailable() {
    SetVeilState();
    SetActiveLayer(LockedSectorState::Available);
}

}  // namespace fd
