/*
 * Keeps an icon over a map object by splitting the work: the looker on the root follows the
 * target, while the child picture is what gets shown or hidden. Visibility and target can
 * therefore change independently of each other. Parts are looked up at each call, and a missing
 * one turns the call into a no-op or an empty answer. The pool hooks reset both halves: leaving
 * the pool shows the picture, going back drops the target.
 */
#include "ui/hud/worldspace/OrderMapObjectIconView.h"

#include <string>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

MapObjectLooker* OrderMapObjectIconView::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

// Bottom is the one value tested for; anything else gives Center.
void OrderMapObjectIconView::SetPivot(OrderIconPivot pivot) {
    if (MapObjectLooker* looker = Looker()) {
        looker->Pivot(pivot == OrderIconPivot::Bottom ? MapObjectLooker::PivotModes::Bottom
                                                      : MapObjectLooker::PivotModes::Center);
    }
}

void OrderMapObjectIconView::SetTarget(MapObjectView* view) {
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(view);
    }
}

MapObjectView* OrderMapObjectIconView::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

void OrderMapObjectIconView::Show() {
    if (engine::GameObject* icon = ui::FindDescendant(GetGameObject(), kIcon)) {
        icon->SetActive(true);
    }
}

// The root is not switched, so a hidden icon keeps its target and pivot until Show.
void OrderMapObjectIconView::Hide() {
    if (engine::GameObject* icon = ui::FindDescendant(GetGameObject(), kIcon)) {
        icon->SetActive(false);
    }
}

bool OrderMapObjectIconView::Shown() const {
    const engine::GameObject* icon = ui::FindDescendant(GetGameObject(), kIcon);
    return icon != nullptr && icon->ActiveSelf();
}

void OrderMapObjectIconView::OnPop() {
    GameObjectPullable::OnPop();
    m_inUse = true;
    // OnPush leaves the picture as it was, so a Hide from the last use is undone here.
    Show();
}

void OrderMapObjectIconView::OnPush() {
    GameObjectPullable::OnPush();
    m_inUse = false;
    SetTarget(nullptr);
}

// The copy constructor passes on only the base, so a copy starts with m_inUse false even when its
// source is in use.
IPullableObject* OrderMapObjectIconView::CloneObject() {
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<OrderMapObjectIconView>() : nullptr;
}

void RegisterOrderMapObjectIconTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(OrderMapObjectIconView::kTemplateName)) {
        return;
    }
    registry.Register(OrderMapObjectIconView::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<MapObjectLooker>();
        root.AddComponent<OrderMapObjectIconView>();
        engine::GameObject& icon = root.CreateChild(std::string(OrderMapObjectIconView::kIcon));
        icon.AddComponent<ui::RectTransform>();
        // The picture takes no raycasts, so it does not catch taps meant for what lies behind it.
        icon.AddComponent<ui::Image>().SetRaycastTarget(false);
    });
}

}  // namespace fd
