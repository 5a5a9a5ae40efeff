#pragma once

#include <map>
#include <string>
#include <string_view>

#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}

// One hint of a floating text, in one style: what it says. It rises by kRise over kShowSeconds of
// game time from where its label placed it.
class WorldSpaceHint final : public engine::CloneableComponent<WorldSpaceHint> {
public:
    static constexpr double kShowSeconds = 1.5;
    static constexpr float kRise = 1.0f;

    std::string Text;
    TypeHintText Type = TypeHintText::Default;
};

// A floating text over the map, pooled by the world-space canvas ("HintsContainer"). Show moves it
// to the world point and shows the message in the style's hint: the not-enough-workers style for
// Worker, the default one otherwise, each made under "Root" at its first use and kept for the next
// shows of that style, each with its TooltipSettings, which starts it and tells of the end of its
// animation. The label rises with its hint and goes back to its pool when the rise ends;
// back in the pool it is switched off with every style's hint. Template "FloatingTextObject": the
// label on the root and its child "Root". Main thread only.
class FloatingTextObject final : public engine::CloneableComponent<FloatingTextObject, GameObjectPullable> {
public:
    static constexpr const char* kTemplateName = "FloatingTextObject";
    static constexpr const char* kRoot = "Root";
    static constexpr const char* kDefaultHint = "DefaultHint";
    static constexpr const char* kWorkerHint = "WorkerHint";

    FloatingTextObject() = default;
    // A copy makes its own style hints.
    FloatingTextObject(const FloatingTextObject& other) : CloneableComponent(other) {}

    void Show(Vector3F worldPoint, std::string_view message, TypeHintText type);
    // The hint of the style shown last, or of `type`; null before its first show.
    WorldSpaceHint* Hint(TypeHintText type) const;
    bool IsShowing() const { return m_showing; }

    void OnPush() override;
    IPullableObject* CloneObject() override;

protected:
    void Update() override;

private:
    engine::GameObject* RootObject() const;
    double Now() const;
    void EndAnimation(WorldSpaceHint* hint);

    std::map<TypeHintText, engine::ObjectRef<WorldSpaceHint>> m_hintStyleObjects;
    signals::ConnectionGroup m_animationEnds;
    engine::ObjectRef<WorldSpaceHint> m_shown;
    bool m_showing = false;
    double m_shownAt = 0.0;
};

// A floating text with a picture over the map, pooled by the world-space canvas
// ("HintsTextSpriteContainer"). Show moves it to the world point; the first show makes its hint
// under "Root" with a copy of the picture beside the text (kImageOffset), later shows keep that
// hint and its first picture. The text sinks by kRise over kShowSeconds, then the label goes back to
// its pool (switched off). Template "FloatingTextAndSpriteObject": the label on the root and its
// child "Root". Main thread only.
class FloatingTextAndSpriteObject final
    : public engine::CloneableComponent<FloatingTextAndSpriteObject, GameObjectPullable> {
public:
    static constexpr const char* kTemplateName = "FloatingTextAndSpriteObject";
    static constexpr const char* kRoot = "Root";
    static constexpr const char* kHintName = "Hint";
    static constexpr float kImageOffsetX = 125.0f;
    static constexpr float kImageOffsetY = 10.0f;

    FloatingTextAndSpriteObject() = default;
    // A copy makes its own hint.
    FloatingTextAndSpriteObject(const FloatingTextAndSpriteObject& other) : CloneableComponent(other) {}

    void Show(Vector3F worldPoint, std::string_view text, const engine::GameObject& image);
    // The hint, null before the first show; its picture is the hint's child beside the text.
    WorldSpaceHint* Hint() const { return m_hint.Get(); }
    bool IsShowing() const { return m_showing; }

    void OnPush() override;
    IPullableObject* CloneObject() override;

protected:
    void Update() override;

private:
    engine::GameObject* RootObject() const;
    double Now() const;
    void EndAnimation(WorldSpaceHint* hint);

    engine::ObjectRef<WorldSpaceHint> m_hint;
    signals::ConnectionGroup m_animationEnds;
    bool m_showing = false;
    double m_shownAt = 0.0;
};

// Registers the label's template "FloatingTextObject" (see the label); a name already taken is left
// as it is.
void RegisterFloatingTextObjectTemplate(assets::TemplateRegistry& registry);
// Registers the label's template "FloatingTextAndSpriteObject" (see the label); a name already
// taken is left as it is.
void RegisterFloatingTextAndSpriteObjectTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
