/*
 * Takes one product card through a short sequence of hiding, flying and fading back in. A signal
 * from the view picks the card and stores it in m_item; after that the clip's events call the step
 * methods by name, and each step works on that stored card. The order matters: the hide step makes
 * sure the card has a canvas group, while the show step needs that group and forgets the card.
 */
#include "ui/panels/warehouse/WarehouseTutorialAnimator.h"

#include "city/mapobjects/Product.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/effects/SceneObjectFlyEffect.h"
#include "ui/panels/warehouse/WarehouseView.h"

namespace fd {

SceneObjectFlyEffect* WarehouseAnimatedItem::FlyEffect() const {
    return GetGameObject().GetComponent<SceneObjectFlyEffect>();
}

void WarehouseAnimatedItem::FlyToTarget(engine::GameObject& target) {
    if (SceneObjectFlyEffect* effect = FlyEffect()) {
        effect->Destination(&target);
        effect->Play();
    }
}

WarehouseView* WarehouseTutorialAnimator::View() const {
    return GetGameObject().GetComponent<WarehouseView>();
}

WarehouseAnimatedItem* WarehouseTutorialAnimator::AnimatedItem() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kAnimatedItem);
    return object != nullptr ? object->GetComponent<WarehouseAnimatedItem>() : nullptr;
}

void WarehouseTutorialAnimator::OnEnable() {
    // Clearing first keeps a second enable from connecting the same handlers twice, which would
    // run each step twice per event.
    m_listeners.DisconnectAll();
    if (WarehouseAnimatedItem* item = AnimatedItem()) {
        item->GetGameObject().SetActive(false);
    }
    if (WarehouseView* view = View()) {
        m_listeners += view->OnShowTutorialAnimation.AddListener([this] { OnShowTutorialAnimation(); });
    }
    if (auto* clips = GetGameObject().GetComponent<engine::Animation>()) {
        m_listeners += clips->OnEvent().AddListener([this](const std::string& name) { OnClipEvent(name); });
    }
}

void WarehouseTutorialAnimator::OnDisable() {
    m_listeners.DisconnectAll();
}

void WarehouseTutorialAnimator::OnShowTutorialAnimation() {
    WarehouseView* view = View();
    // Dropping the old card first means a run that finds no match ends with an empty target
    // instead of the previous run's card.
    m_item = engine::ObjectRef<ProductCountCard>();
    if (view != nullptr) {
        for (ProductCountCard* card : view->Cards()) {
            if (card->GetProduct() != nullptr &&
                card->GetProduct()->ProductTypeID.Value() == TargetProductID) {
                m_item = engine::ObjectRef<ProductCountCard>(card);
                break;
            }
        }
    }
    WarehouseAnimatedItem* item = AnimatedItem();
    if (item != nullptr) {
        item->GetGameObject().SetActive(m_item.Get() != nullptr);
    }
    if (m_item.Get() == nullptr) {
        return;
    }
    if (item != nullptr) {
        // An earlier flight may have left the item elsewhere, so it goes back to its local origin
        // before the new run starts.
        item->GetGameObject().GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(ProductAnimationTrigger);
    }
    if (auto* clips = GetGameObject().GetComponent<engine::Animation>()) {
        clips->Play(ProductAnimationTrigger);
    }
}

void WarehouseTutorialAnimator::OnClipEvent(const std::string& name) {
    if (name == "HideTargetItem") {
        HideTargetItem();
    } else if (name == "StarFlying") {
        StarFlying();
    } else if (name == "ShowTargetItem") {
        ShowTargetItem();
    }
}

void WarehouseTutorialAnimator::HideTargetItem() {
    ProductCountCard* card = m_item.Get();
    if (card == nullptr) {
        return;
    }
    auto* group = card->GetGameObject().GetComponent<ui::CanvasGroup>();
    // The group is added once and reused by later runs; ShowTargetItem looks up the same one to
    // bring the card back.
    if (group == nullptr) {
        group = &card->GetGameObject().AddComponent<ui::CanvasGroup>();
    }
    group->SetAlpha(0.0f);
}

void WarehouseTutorialAnimator::StarFlying() {
    ProductCountCard* card = m_item.Get();
    WarehouseAnimatedItem* item = AnimatedItem();
    if (card == nullptr || item == nullptr) {
        return;
    }
    // Without a background the card's own object is the destination, so the flight still has
    // somewhere to end.
    engine::GameObject* background = ui::FindDescendant(card->GetGameObject(), ProductCountCard::kBackground);
    item->FlyToTarget(background != nullptr ? *background : card->GetGameObject());
}

void WarehouseTutorialAnimator::ShowTargetItem() {
    ProductCountCard* card = m_item.Get();
    // Emptied before the checks below, so the target is forgotten on each path and a repeated
    // event does nothing.
    m_item = engine::ObjectRef<ProductCountCard>();
    if (card == nullptr) {
        return;
    }
    auto* group = card->GetGameObject().GetComponent<ui::CanvasGroup>();
    WarehouseView* view = View();
    if (group == nullptr) {
        return;
    }
    // With no tweener the card becomes visible at once; otherwise it would keep the alpha of 0 set
    // by HideTargetItem.
    if (view == nullptr || view->jTweener == nullptr) {
        group->SetAlpha(1.0f);
        return;
    }
    tween::FadeTo(*view->jTweener, *group, 1.0f, kShowTargetSeconds).SetLink(card->GetGameObject());
}

}  // namespace fd
