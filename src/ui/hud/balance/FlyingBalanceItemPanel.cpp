/*
 * Registers a builder that assembles the flying panel's object tree in code, and finds the tree's
 * parts again by name. Builder and lookups share the same name constants, which keeps the two
 * sides in step. A lookup searches the tree on every call, caches nothing, and gives null when the
 * child or its component is absent.
 */
#include "ui/hud/balance/FlyingBalanceItemPanel.h"

#include <string>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"
#include "ui/hud/balance/FlyingObject.h"

namespace fd {

namespace {

// The two children carry the names FlyingObject searches for when it places an icon and writes the
// amount.
void AddItemTemplate(engine::GameObject& root, std::string_view name) {
    engine::GameObject& item = root.CreateChild(std::string(name));
    // x runs straight to the counter over a second and y eases out, so the item rises in an arc.
    auto& flight = item.AddComponent<SceneObjectFlyEffect>();
    flight.CurveX = engine::AnimationCurve::Linear();
    // The keys lie on t * (2 - t): at t = 0.25 that is 0.25 * 1.75 = 0.4375. Halfway through the
    // flight x has covered 0.5 of its way and y already 0.75.
    flight.CurveY = engine::AnimationCurve(
        {{0.0f, 0.0f}, {0.25f, 0.4375f}, {0.5f, 0.75f}, {0.75f, 0.9375f}, {1.0f, 1.0f}});
    item.AddComponent<FlyingObject>();
    item.CreateChild(std::string(FlyingObject::kObjectRoot)).AddComponent<ui::RectTransform>();
    item.CreateChild(std::string(FlyingObject::kAmountText)).AddComponent<ui::TextLabel>();
    // The template stays switched off; FlyingObject::Retain switches an item on when it is taken
    // into use.
    item.SetActive(false);
}

}  // namespace

engine::GameObject* FlyingBalanceItemPanel::Container() const {
    return ui::FindDescendant(GetGameObject(), kContainer);
}

FlyingObject* FlyingBalanceItemPanel::MadeObject() const {
    engine::GameObject* item = ui::FindDescendant(GetGameObject(), kMadeObject);
    return item != nullptr ? item->GetComponent<FlyingObject>() : nullptr;
}

FlyingObject* FlyingBalanceItemPanel::SpentObject() const {
    engine::GameObject* item = ui::FindDescendant(GetGameObject(), kSpentObject);
    return item != nullptr ? item->GetComponent<FlyingObject>() : nullptr;
}

ui::RectTransform* FlyingBalanceItemPanel::SpentObjectDestination() const {
    engine::GameObject* destination = ui::FindDescendant(GetGameObject(), kSpentObjectDestination);
    return destination != nullptr ? destination->GetComponent<ui::RectTransform>() : nullptr;
}

void RegisterFlyingBalanceItemPanel(assets::TemplateRegistry& registry) {
    // A repeated call ends here, so the first registration stays in force.
    if (registry.Has(FlyingBalanceItemPanel::kTemplateName)) {
        return;
    }
    registry.Register(std::string(FlyingBalanceItemPanel::kTemplateName), [](engine::GameObject& root) {
        root.AddComponent<FlyingBalanceItemPanel>();
        root.CreateChild(std::string(FlyingBalanceItemPanel::kContainer));
        AddItemTemplate(root, FlyingBalanceItemPanel::kMadeObject);
        AddItemTemplate(root, FlyingBalanceItemPanel::kSpentObject);
        // Spent products leave the screen downwards, at its centre.
        auto& destination = root.CreateChild(std::string(FlyingBalanceItemPanel::kSpentObjectDestination))
                                .AddComponent<ui::RectTransform>();
        destination.SetSizeDelta({100.0f, 100.0f});
        destination.SetAnchoredPosition({0.0f, -200.0f});
    });
}

}  // namespace fd
