/*
 * Builds one reward tile and drives what it shows. Create assembles the object tree with the rect,
 * the animator and a count label, and adds the component last; Setup then fills that tree with an
 * award and an icon, and PlayShow and PlayHide move the animator between its states. Parts are
 * looked up by name or type at each use and skipped when absent, so a tile with no animator or
 * label still works.
 */
#include "player/levelup/LevelUpRewardItem.h"

#include <string>
#include <utility>

#include "contracts/quests/awards/IAwardAction.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"

namespace fd {

// The returned reference is to a component owned by the new child object, so it is not for the
// caller to delete.
LevelUpRewardItem& LevelUpRewardItem::Create(engine::GameObject& parent) {
    engine::GameObject& object = parent.CreateChild("LevelUpRewardItem");
    object.AddComponent<ui::RectTransform>().SetSizeDelta({160.0f, 160.0f});
    object.AddComponent<engine::Animator>();
    engine::GameObject& count = object.CreateChild(std::string(kCountText));
    count.AddComponent<ui::RectTransform>().SetSizeDelta({160.0f, 40.0f});
    count.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return object.AddComponent<LevelUpRewardItem>();
}

void LevelUpRewardItem::Setup(std::shared_ptr<IAwardAction> award, const engine::GameObject* icon) {
    m_award = std::move(award);
    m_shown = false;
    // The label is found by the same name that Create gave it, so both must keep using kCountText.
    // An award with a count of 25 gives the text "25"; a null award gives an empty text.
    if (engine::GameObject* count = ui::FindDescendant(GetGameObject(), kCountText)) {
        if (auto* label = count->GetComponent<ui::Label>()) {
            label->SetText(m_award != nullptr ? std::to_string(m_award->AwardCount()) : std::string());
        }
    }
    engine::Engine* engine = GetEngine();
    if (icon != nullptr && engine != nullptr) {
        if (engine::GameObject* copy = engine->Instantiate(*icon, &GetGameObject())) {
            copy->SetName(std::string(kIcon));
        }
    }
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->Play(kHiddenState);
    }
}

void LevelUpRewardItem::PlayShow() {
    m_shown = true;
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(kShowTrigger);
        animator->Play(kIdleState);
    }
}

void LevelUpRewardItem::PlayHide() {
    if (auto* animator = GetGameObject().GetComponent<engine::Animator>()) {
        animator->SetTrigger(kHideTrigger);
        animator->Play(kHiddenState);
    }
}

}  // namespace fd
