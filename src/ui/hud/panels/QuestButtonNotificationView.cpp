/*
 * Switches each sector's gift box on or off according to whether a matching story quest exists.
 * UpdateNotifications finds the boxes by name and hands each to UpdateNotification, which asks
 * GetQuest for the answer. Nothing is remembered between calls, so the boxes are only as current
 * as the last call to UpdateNotifications.
 */
#include "ui/hud/panels/QuestButtonNotificationView.h"

#include <algorithm>

#include "contracts/quests/QuestTypes.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IQuest.h"
#include "quests/IQuestsService.h"

namespace fd {

void QuestButtonNotificationView::Inject(ioc::Injector& in) {
    AViewMediator::Inject(in);
    in(jQuestsService);
    in.IfBound(jIconProvider);
}

std::shared_ptr<IQuest> QuestButtonNotificationView::GetQuest(
    BusinessSectorsTypes sectorType, std::initializer_list<UserQuestStates> states) const {
    // Without a quests service no quest is found, so the gift boxes are hidden rather than left as
    // they were.
    if (jQuestsService == nullptr) {
        return nullptr;
    }
    for (const std::shared_ptr<IQuest>& quest : jQuestsService->StoryQuests()) {
        if (quest != nullptr && quest->BusinessSector() == sectorType &&
            std::find(states.begin(), states.end(), quest->QuestState()) != states.end()) {
            return quest;
        }
    }
    return nullptr;
}

void QuestButtonNotificationView::UpdateNotification(BusinessSectorsTypes sectorType,
                                                     HudNotificationButton* /*notificationButton*/,
                                                     engine::GameObject* parentObject) const {
    if (parentObject != nullptr) {
        // Sets both directions: once the quest leaves the achieved state, the next call hides the
        // box again, unless another quest of that sector is achieved.
        parentObject->SetActive(GetQuest(sectorType, {UserQuestStates::Achived}) != nullptr);
    }
}

void QuestButtonNotificationView::UpdateNotifications() {
    UpdateNotification(BusinessSectorsTypes::Town, nullptr, GetGameObject().FindInChildren(kCityGiftBox));
    UpdateNotification(BusinessSectorsTypes::Farm, nullptr, GetGameObject().FindInChildren(kAgroGiftBox));
    UpdateNotification(BusinessSectorsTypes::HeavyIndustry, nullptr,
                       GetGameObject().FindInChildren(kIndustryGiftBox));
}

}  // namespace fd
