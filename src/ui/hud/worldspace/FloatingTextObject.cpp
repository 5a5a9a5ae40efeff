/*
 * Shows short texts at a point in the world that drift for WorldSpaceHint::kShowSeconds and then
 * hand their label back. One class lets the text rise, the other lets it sink with a picture
 * attached. Show places the label, makes its hint child on first use and notes the start time;
 * Update moves the hint and calls EndAnimation when the time is up. The end normally travels
 * through the hint's TooltipSettings, whose listener clears m_showing and calls FreeObject. Hints
 * outlive a use and serve again after OnPush.
 */
#include "ui/hud/worldspace/FloatingTextObject.h"

#include <algorithm>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/hud/tooltips/TooltipSettings.h"

namespace fd {

engine::GameObject* FloatingTextObject::RootObject() const {
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kRoot);
    // Without a "root" descendant the label's own object serves, so a hint can rely on having a
    // parent.
    return root != nullptr ? root : &GetGameObject();
}

double FloatingTextObject::Now() const {
    const engine::Engine* engine = GetEngine();
    // Without an engine the clock stands at 0.
    return engine != nullptr ? engine->Time().time : 0.0;
}

namespace {

// The end of a hint's animation, told through its settings (whose listener frees the label); a
// hint without them frees the label through `free`.
template <typename Label>
void EndHintAnimation(Label& owner, WorldSpaceHint* hint, bool& showing) {
    if (auto* settings = hint != nullptr ? hint->GetGameObject().GetComponent<TooltipSettings>() : nullptr) {
        // Here the listener added in Show clears the flag and frees the label, so this path must
        // not free it as well.
        settings->Destroy();
        return;
    }
    // Cleared before the label is freed, so that Update cannot end the same animation twice.
    showing = false;
    owner.FreeObject();
}

}  // namespace

void FloatingTextObject::EndAnimation(WorldSpaceHint* hint) {
    EndHintAnimation(*this, hint, m_showing);
}

void FloatingTextAndSpriteObject::EndAnimation(WorldSpaceHint* hint) {
    EndHintAnimation(*this, hint, m_showing);
}

WorldSpaceHint* FloatingTextObject::Hint(TypeHintText type) const {
    const auto found = m_hintStyleObjects.find(type);
    // An entry may yield null as well; Show treats that like a missing one and makes the hint
    // anew.
    return found != m_hintStyleObjects.end() ? found->second.Get() : nullptr;
}

void FloatingTextObject::Show(Vector3F worldPoint, std::string_view message, TypeHintText type) {
    GetGameObject().GetTransform().SetPosition(engine::Vector3{worldPoint.X, worldPoint.Y, worldPoint.Z});
    // Any style other than Worker shows in the default style.
    const TypeHintText style = type == TypeHintText::Worker ? TypeHintText::Worker : TypeHintText::Default;
    // A label holds one hint per style, so two at most, and each is made when its style is first
    // asked for.
    WorldSpaceHint* hint = Hint(style);
    if (hint == nullptr) {
        engine::GameObject& made =
            RootObject()->CreateChild(style == TypeHintText::Worker ? kWorkerHint : kDefaultHint);
        made.AddComponent<ui::RectTransform>();
        made.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        hint = &made.AddComponent<WorldSpaceHint>();
        m_hintStyleObjects[style] = hint;
        // The end of its animation gives the label back to its pool.
        m_animationEnds += made.AddComponent<TooltipSettings>().OnAnimationEndSignal().AddListener([this] {
            m_showing = false;
            FreeObject();
        });
    }
    // A reused hint was switched off by OnPush and has to come back on.
    hint->GetGameObject().SetActive(true);
    hint->Text = std::string(message);
    // Keeps the type that was asked for, even where the default style stands in for it.
    hint->Type = type;
    if (auto* settings = hint->GetGameObject().GetComponent<TooltipSettings>()) {
        settings->Init(hint->Text);
    }
    m_shown = hint;
    m_showing = true;
    // A Show during a running animation starts the time over.
    m_shownAt = Now();
}

void FloatingTextObject::Update() {
    if (!m_showing) {
        return;
    }
    const double elapsed = Now() - m_shownAt;
    // The position follows from the time elapsed and is not added up frame by frame, so the frame
    // rate does not change the path: halfway through, progress is 0.5 and the hint stands at half
    // of kRise.
    const float progress = static_cast<float>(std::clamp(elapsed / WorldSpaceHint::kShowSeconds, 0.0, 1.0));
    if (WorldSpaceHint* hint = m_shown.Get()) {
        hint->GetGameObject().GetTransform().SetLocalPosition(
            engine::Vector3{0.0f, WorldSpaceHint::kRise * progress, 0.0f});
    }
    // The tolerance lets a frame that falls a hair short of the duration end the animation,
    // instead of showing the hint for one frame more.
    if (elapsed + engine::kFrameTimeTolerance >= WorldSpaceHint::kShowSeconds) {
        EndAnimation(m_shown.Get());
    }
}

// Hints are switched off but kept in the map, ready for the next Show.
void FloatingTextObject::OnPush() {
    GameObjectPullable::OnPush();
    m_showing = false;
    m_shown.Reset();
    for (auto& [style, hint] : m_hintStyleObjects) {
        if (WorldSpaceHint* shown = hint.Get()) {
            shown->GetGameObject().SetActive(false);
        }
    }
}

// Copies the whole game object, children included, under the same parent; null when no copy could
// be made.
IPullableObject* FloatingTextObject::CloneObject() {
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<FloatingTextObject>() : nullptr;
}

engine::GameObject* FloatingTextAndSpriteObject::RootObject() const {
    engine::GameObject* root = ui::FindDescendant(GetGameObject(), kRoot);
    return root != nullptr ? root : &GetGameObject();
}

double FloatingTextAndSpriteObject::Now() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

void FloatingTextAndSpriteObject::Show(Vector3F worldPoint, std::string_view text,
                                       const engine::GameObject& image) {
    GetGameObject().GetTransform().SetPosition(engine::Vector3{worldPoint.X, worldPoint.Y, worldPoint.Z});
    WorldSpaceHint* hint = m_hint.Get();
    if (hint == nullptr) {
        engine::GameObject& made = RootObject()->CreateChild(kHintName);
        made.AddComponent<ui::RectTransform>();
        made.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        hint = &made.AddComponent<WorldSpaceHint>();
        m_hint = hint;
        m_animationEnds += made.AddComponent<TooltipSettings>().OnAnimationEndSignal().AddListener([this] {
            m_showing = false;
            FreeObject();
        });
        if (engine::GameObject* picture = engine::Instantiate(image, &made)) {
            // The offset is added to the position the picture brings along. As a child of the
            // hint, the picture moves with the text.
            picture->GetTransform().SetLocalPosition(picture->GetTransform().LocalPosition() +
                                                     engine::Vector3{kImageOffsetX, kImageOffsetY, 0.0f});
        }
    }
    hint->GetGameObject().SetActive(true);
    hint->Text = std::string(text);
    hint->Type = TypeHintText::Default;
    if (auto* settings = hint->GetGameObject().GetComponent<TooltipSettings>()) {
        // The downward hint; its text is shown as given.
        settings->InitDirectionDown(hint->Text);
    }
    m_showing = true;
    m_shownAt = Now();
}

void FloatingTextAndSpriteObject::Update() {
    if (!m_showing) {
        return;
    }
    const double elapsed = Now() - m_shownAt;
    const float progress = static_cast<float>(std::clamp(elapsed / WorldSpaceHint::kShowSeconds, 0.0, 1.0));
    if (WorldSpaceHint* hint = m_hint.Get()) {
        // The minus sign makes this hint sink where the plain text rises; timing and end are the
        // same.
        hint->GetGameObject().GetTransform().SetLocalPosition(
            engine::Vector3{0.0f, -WorldSpaceHint::kRise * progress, 0.0f});
    }
    if (elapsed + engine::kFrameTimeTolerance >= WorldSpaceHint::kShowSeconds) {
        EndAnimation(m_hint.Get());
    }
}

// Only the animation stops here; m_hint is kept, so the next Show reuses the hint and its picture.
void FloatingTextAndSpriteObject::OnPush() {
    GameObjectPullable::OnPush();
    m_showing = false;
}

IPullableObject* FloatingTextAndSpriteObject::CloneObject() {
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<FloatingTextAndSpriteObject>() : nullptr;
}

void RegisterFloatingTextObjectTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(FloatingTextObject::kTemplateName)) {
        return;
    }
    // Only the label and its root child are set up here; the hints are left to the first Show.
    registry.Register(FloatingTextObject::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<FloatingTextObject>();
        root.CreateChild(FloatingTextObject::kRoot);
    });
}

void RegisterFloatingTextAndSpriteObjectTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(FloatingTextAndSpriteObject::kTemplateName)) {
        return;
    }
    registry.Register(FloatingTextAndSpriteObject::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<FloatingTextAndSpriteObject>();
        // RootObject finds this child by the same constant and hangs the hint below it.
        root.CreateChild(FloatingTextAndSpriteObject::kRoot);
    });
}

}  // namespace fd
