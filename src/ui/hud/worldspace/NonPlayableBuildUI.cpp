/*
 * Shows a "coming soon" text over a non-playable building for a limited time and then frees
 * itself. Init aims the looker, finds or makes the hint label, writes the text and sets the
 * deadline m_hideAt, which Update checks against the engine's time. OnPush clears the deadline,
 * text and target but leaves the hint child in place, so the next Init only rewrites its text.
 */
#include "ui/hud/worldspace/NonPlayableBuildUI.h"

#include "core/localization/LocalizationUtils.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/NonPlayableBuildingLooker.h"

namespace fd {

NonPlayableBuildingLooker* NonPlayableBuildUI::Looker() const {
    return GetGameObject().GetComponent<NonPlayableBuildingLooker>();
}

double NonPlayableBuildUI::Now() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

NonPlayableBuildingView* NonPlayableBuildUI::Target() const {
    const NonPlayableBuildingLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

// Can be called again while the label shows: target and text are replaced and the time starts
// over. It enables the looker itself, so following the building does not depend on OnPop having
// run.
void NonPlayableBuildUI::Init(NonPlayableBuildingView* target) {
    if (NonPlayableBuildingLooker* looker = Looker()) {
        looker->Target(target);
        looker->SetEnabled(true);
    }
    // Without a translation table the key itself becomes the text.
    m_text = m_table != nullptr ? LocalizationUtils::Localize(*m_table, kComingSoonKey)
                                : std::string(kComingSoonKey);
    engine::GameObject* holder = ui::FindDescendant(GetGameObject(), kHintHolder);
    // With no holder the hint goes directly under the root, so the text still has a place to show.
    if (holder == nullptr) {
        holder = &GetGameObject();
    }
    // One hint per label, made at its first show and reused by the next ones.
    engine::GameObject* hint = ui::FindDescendant(*holder, kHint);
    if (hint == nullptr) {
        hint = &holder->CreateChild(kHint);
        hint->AddComponent<ui::RectTransform>();
        // The text takes no raycasts, so it cannot catch taps meant for what lies behind it.
        hint->AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    }
    if (auto* label = hint->GetComponent<ui::TextLabel>()) {
        label->SetText(m_text);
    }
    m_hideAt = Now() + kShowSeconds;
}

void NonPlayableBuildUI::Update() {
    // A negative deadline means that nothing is being shown. The tolerance lets a frame that falls
    // just short of the deadline count as having reached it.
    if (m_hideAt >= 0.0 && Now() + engine::kFrameTimeTolerance >= m_hideAt) {
        // Reset before FreeObject, so the label is handed back once per Init.
        m_hideAt = -1.0;
        FreeObject();
    }
}

void NonPlayableBuildUI::OnPop() {
    GameObjectPullable::OnPop();
    if (NonPlayableBuildingLooker* looker = Looker()) {
        looker->SetEnabled(true);
    }
}

void NonPlayableBuildUI::OnPush() {
    GameObjectPullable::OnPush();
    m_hideAt = -1.0;
    m_text.clear();
    // A pooled label must not keep pointing at a building, so the target is cleared as well as the
    // looker disabled.
    if (NonPlayableBuildingLooker* looker = Looker()) {
        looker->Target(nullptr);
        looker->SetEnabled(false);
    }
}

// Returns the copy's own component, or null when the instantiation fails.
IPullableObject* NonPlayableBuildUI::CloneObject() {
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<NonPlayableBuildUI>() : nullptr;
}

void RegisterNonPlayableBuildUITemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(NonPlayableBuildUI::kTemplateName)) {
        return;
    }
    registry.Register(NonPlayableBuildUI::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<NonPlayableBuildingLooker>();
        root.AddComponent<NonPlayableBuildUI>();
        // Only the holder is built here; the hint under it is left to the first Init.
        root.CreateChild(NonPlayableBuildUI::kHintHolder).AddComponent<ui::RectTransform>();
    });
}

}  // namespace fd
