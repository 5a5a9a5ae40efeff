/*
 * Shows a short text over a map object view for a fixed time, then gives its object back. Init
 * writes the text, points the MapObjectLooker at the view and sets the deadline m_hideAt; Update
 * compares that deadline with the engine's time and calls FreeObject once it is reached. OnPush
 * restores the idle state, in which m_hideAt is negative and Update does nothing, so a reused hint
 * needs a new Init.
 */
#include "ui/hud/worldspace/HintOverObjectUI.h"

#include <string>

#include "core/pools/IObjectsPull.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

MapObjectLooker* HintOverObjectUI::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

double HintOverObjectUI::Now() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

MapObjectView* HintOverObjectUI::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

// The text is kept in m_text even when there is no "Text" child or no label on it. A second Init
// while the hint still shows replaces text and view and restarts the time.
void HintOverObjectUI::Init(MapObjectView* view, std::string_view text) {
    m_text = std::string(text);
    if (engine::GameObject* child = ui::FindDescendant(GetGameObject(), kText)) {
        if (auto* label = child->GetComponent<ui::Label>()) {
            label->SetText(m_text);
        }
    }
    if (MapObjectLooker* looker = Looker()) {
        looker->Pivot(MapObjectLooker::PivotModes::Top);
        looker->SetTarget(view);
    }
    m_hideAt = Now() + kShowSeconds;
}

void HintOverObjectUI::Update() {
    // Init at time 10.0 gives a deadline of 12.0; the tolerance also accepts a frame that lands a
    // hair before it.
    if (m_hideAt >= 0.0 && Now() + engine::kFrameTimeTolerance >= m_hideAt) {
        // Cleared before the hand-back, so one deadline cannot fire twice.
        m_hideAt = -1.0;
        FreeObject();
    }
}

void HintOverObjectUI::OnPush() {
    GameObjectPullable::OnPush();
    m_hideAt = -1.0;
    m_text.clear();
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
    }
}

IPullableObject* HintOverObjectUI::CloneObject() {
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<HintOverObjectUI>() : nullptr;
}

void RegisterHintOverObjectTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(HintOverObjectUI::kTemplateName)) {
        return;
    }
    registry.Register(HintOverObjectUI::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<MapObjectLooker>();
        root.AddComponent<HintOverObjectUI>();
        engine::GameObject& text = root.CreateChild(std::string(HintOverObjectUI::kText));
        text.AddComponent<ui::RectTransform>();
        text.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    });
}

}  // namespace fd
