/*
 * Fills a pooled panel over a building with its gains and, when there is one, its cost. ShowIcon
 * does all the filling in one call: it aims the looker, shows the root, writes the two gains and
 * then decides whether the cost block is shown. The pool hooks switch the looker on and off around
 * each use, so OnPop has to come before ShowIcon for the panel to follow its target.
 */
#include "ui/hud/worldspace/PopulationInfoView.h"

#include <string>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/MapObjectLooker.h"

namespace fd {

namespace {

// A missing child, or one without a text label, is skipped, so a template lacking one label still
// shows the others.
void SetLabel(engine::GameObject& root, const char* name, const std::string& text) {
    if (engine::GameObject* child = ui::FindDescendant(root, name)) {
        if (auto* label = child->GetComponent<ui::TextLabel>()) {
            label->SetText(text);
        }
    }
}

}  // namespace

MapObjectLooker* PopulationInfoView::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

MapObjectView* PopulationInfoView::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

// With 5 population, 20 experience and a cost of 0 the labels read "+5" and "+20" and the cost
// block is off. With a cost of 300 the block is on and reads "-300".
void PopulationInfoView::ShowIcon(MapObjectView* target, int populationCount, int expCount, int payOfResource,
                                  const ui::Sprite* sprite, bool color) {
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(target);
    }
    engine::GameObject& root = GetGameObject();
    root.SetActive(true);
    SetLabel(root, kPopulationCounter, "+" + std::to_string(populationCount));
    SetLabel(root, kExpCounter, "+" + std::to_string(expCount));
    engine::GameObject* pay = ui::FindDescendant(root, kPayOfResourceObject);
    if (pay == nullptr) {
        return;
    }
    // Set both ways because the view is reused: a cost block left on by an earlier building must
    // go when this one costs nothing.
    pay->SetActive(payOfResource > 0);
    // The amount and icon keep their old contents here; they sit inside the block just hidden and
    // are rewritten before it is shown with a cost again.
    if (payOfResource < 1) {
        return;
    }
    if (engine::GameObject* icon = ui::FindDescendant(*pay, kPayOfResourceIcon)) {
        if (auto* image = icon->GetComponent<ui::Image>()) {
            // The tint is set even without a sprite, so the colour matches this call although the
            // picture may be kept. Green is half transparent, red a little denser at 0.7.
            image->SetColor(color ? engine::Color{0.0f, 1.0f, 0.0f, 0.5f}
                                  : engine::Color{1.0f, 0.0f, 0.0f, 0.7f});
            if (sprite != nullptr) {
                image->SetSprite(*sprite);
            }
        }
    }
    SetLabel(*pay, kPayOfResource, "-" + std::to_string(payOfResource));
}

void PopulationInfoView::OnPop() {
    GameObjectPullable::OnPop();
    if (MapObjectLooker* looker = Looker()) {
        looker->SetEnabled(true);
    }
}

// ShowIcon sets a target but no rotation, so a custom rotation not reset here would carry over to
// the next building.
void PopulationInfoView::OnPush() {
    GameObjectPullable::OnPush();
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
        looker->TargetCustomRotation(engine::Vector3{0.0f, 0.0f, 0.0f});
        looker->SetEnabled(false);
    }
}

// Needs a PopulationInfoView on the copied root; null comes back when the copy could not be made.
IPullableObject* PopulationInfoView::CloneObject() {
    engine::GameObject* copy = engine::Instantiate(GetGameObject(), GetGameObject().Parent());
    return copy != nullptr ? copy->GetComponent<PopulationInfoView>() : nullptr;
}

void RegisterPopulationInfoViewTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(PopulationInfoView::kTemplateName)) {
        return;
    }
    registry.Register(PopulationInfoView::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<MapObjectLooker>();
        root.AddComponent<PopulationInfoView>();
        for (const char* name : {PopulationInfoView::kPopulationCounter, PopulationInfoView::kExpCounter}) {
            engine::GameObject& label = root.CreateChild(name);
            label.AddComponent<ui::RectTransform>();
            label.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        }
        // The amount and its icon are children of this object, so switching it alone shows or
        // hides the whole cost.
        engine::GameObject& pay = root.CreateChild(PopulationInfoView::kPayOfResourceObject);
        pay.AddComponent<ui::RectTransform>();
        engine::GameObject& amount = pay.CreateChild(PopulationInfoView::kPayOfResource);
        amount.AddComponent<ui::RectTransform>();
        amount.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        engine::GameObject& icon = pay.CreateChild(PopulationInfoView::kPayOfResourceIcon);
        icon.AddComponent<ui::RectTransform>();
        icon.AddComponent<ui::Image>().SetRaycastTarget(false);
    });
}

}  // namespace fd
