#include <memory>
#include <string>

#include "contracts/quests/QuestTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/QuestDoubles.h"
#include "ui/hud/panels/QuestButtonNotificationView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace quest_button_notification_view_tests {

// A sector tab as the quest panels will make it: the base's refresh and a count of its own.
class SectorTabs final : public engine::CloneableComponent<SectorTabs, QuestButtonNotificationView> {
public:
    void UpdateNotifications() override {
        QuestButtonNotificationView::UpdateNotifications();
        ++refreshes;
    }
    int refreshes = 0;
};

// Only the gift box of the sector whose story quest waits for its reward shows; once collected it
// goes at the next refresh.
TEST(QuestButtonNotificationViewTest, OnlyTheSectorWithAnAchievedStoryQuestShowsItsGiftBox) {
    engine::Engine engine;
    QuestsServiceStub quests;
    engine::GameObject& root = engine.CreateGameObject("QuestTabs");
    engine::GameObject* boxes[] = {
        &engine.CreateGameObject(std::string(QuestButtonNotificationView::kCityGiftBox), &root),
        &engine.CreateGameObject(std::string(QuestButtonNotificationView::kAgroGiftBox), &root),
        &engine.CreateGameObject(std::string(QuestButtonNotificationView::kIndustryGiftBox), &root)};
    auto& tabs = root.AddComponent<SectorTabs>();
    tabs.jQuestsService = &quests;
    quests.Add(1, QuestType::Story, UserQuestStates::InProgress)->sector = BusinessSectorsTypes::Town;
    const auto farm = quests.Add(2, QuestType::Story, UserQuestStates::Achived);
    farm->sector = BusinessSectorsTypes::Farm;
    quests.Add(3, QuestType::Story, UserQuestStates::Completed)->sector = BusinessSectorsTypes::HeavyIndustry;

    tabs.UpdateNotifications();
    EXPECT_FALSE(boxes[0]->ActiveSelf()) << "a quest in progress";
    EXPECT_TRUE(boxes[1]->ActiveSelf());
    EXPECT_FALSE(boxes[2]->ActiveSelf()) << "a reward already collected";
    EXPECT_EQ(tabs.GetQuest(BusinessSectorsTypes::Farm, {UserQuestStates::Achived}), farm);
    EXPECT_EQ(tabs.refreshes, 1);

    farm->QuestState(UserQuestStates::Completed);
    tabs.UpdateNotifications();
    EXPECT_FALSE(boxes[1]->ActiveSelf());
    EXPECT_EQ(tabs.GetQuest(BusinessSectorsTypes::Farm, {UserQuestStates::Achived}), nullptr);
}

}  // namespace quest_button_notification_view_tests
}  // namespace fd::test
