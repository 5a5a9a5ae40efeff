#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "ui/framework/AViewMediator.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class HudNotificationButton;
class IIconProvider;
class IQuest;
class IQuestsService;
enum class UserQuestStates : int;

// The base of the quest buttons of the three sectors: each shows its gift box while a story quest
// of its sector waits for its reward (achieved, not collected). Subclasses decide when to refresh
// and add their own work to UpdateNotifications. Scene content, found by name below the view: the
// gift boxes kCityGiftBox, kAgroGiftBox and kIndustryGiftBox. Main thread only.
class QuestButtonNotificationView : public AViewMediator {
public:
    static constexpr std::string_view kCityGiftBox = "CityGiftBox";
    static constexpr std::string_view kAgroGiftBox = "AgroGiftBox";
    static constexpr std::string_view kIndustryGiftBox = "IndustryGiftBox";

    void Inject(ioc::Injector& in) override;
    IQuestsService* jQuestsService = nullptr;
    IIconProvider* jIconProvider = nullptr;  // when bound; held for the subclasses

    // Refreshes the three gift boxes.
    virtual void UpdateNotifications();
    // The first story quest, in list order, of the sector in one of the states; null when none.
    std::shared_ptr<IQuest> GetQuest(BusinessSectorsTypes sectorType,
                                     std::initializer_list<UserQuestStates> states) const;

protected:
    void PreRegister() override {}
    void OnRegister() override {}
    void OnRemove() override {}

    // Shows `parentObject` exactly while the sector has an achieved story quest (the badge is the
    // subclasses').
    void UpdateNotification(BusinessSectorsTypes sectorType, HudNotificationButton* notificationButton,
                            engine::GameObject* parentObject) const;
};

}  // namespace fd
