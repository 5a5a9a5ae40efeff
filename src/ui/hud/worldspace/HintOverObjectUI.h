#pragma once

#include <string>
#include <string_view>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}

class MapObjectLooker;
class MapObjectView;

// A short text over a map object view (the full warehouse over a factory), taken from the
// world-space canvas's container. Init shows the text over the view; the hint goes back to its
// container kShowSeconds of frame time later. Template "HintOverObjectUI": the hint and a
// MapObjectLooker on the root, the label "Text". Main thread only.
class HintOverObjectUI final : public engine::CloneableComponent<HintOverObjectUI, GameObjectPullable> {
public:
    static constexpr const char* kTemplateName = "HintOverObjectUI";
    static constexpr std::string_view kText = "Text";
    static constexpr double kShowSeconds = 2.0;

    HintOverObjectUI() = default;
    HintOverObjectUI(const HintOverObjectUI& other) : CloneableComponent(other) {}

    void Init(MapObjectView* view, std::string_view text);
    const std::string& Text() const { return m_text; }
    MapObjectView* Target() const;

    // Pooled: back in the pool it forgets its text and target. A copy is made beside it, under
    // the same parent (the container).
    void OnPush() override;
    IPullableObject* CloneObject() override;

protected:
    void Update() override;

private:
    MapObjectLooker* Looker() const;
    // The engine's game time; 0 without an engine.
    double Now() const;

    std::string m_text;
    double m_hideAt = -1.0;
};

// Registers the hint's template "HintOverObjectUI" (see the hint); a name already taken is left as
// it is.
void RegisterHintOverObjectTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
