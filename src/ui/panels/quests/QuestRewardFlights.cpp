/*
 * Turns lists of rewards into AddItemSettings signals, one for each non-null entry, with the
 * middle of the camera's view as the shared starting point. Both functions map the reward's type
 * to a fly destination, send its amount as text and attach an icon when the provider yields one.
 * No state is kept between calls.
 */
#include "ui/panels/quests/QuestRewardFlights.h"

#include <string>

#include "contracts/camera/IGameCamera.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/WorthData.h"

namespace fd {
namespace {

// Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the middle at any resolution. Without a
// camera the same numbers serve as the point itself.
Vector3F ScreenCentre(const IGameCamera* camera) {
    const engine::Vector3 point = camera != nullptr ? camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f})
                                                    : engine::Vector3{0.5f, 0.5f, 0.0f};
    return {point.x, point.y, point.z};
}

}  // namespace

void FlyAwardsFromScreenCentre(AddRewardItemSignal& signal, const IGameCamera* camera,
                               const IIconProvider* icons,
                               const std::vector<std::shared_ptr<IAwardAction>>& awards,
                               ui::RectTransform* weeklyPointsTarget) {
    const Vector3F origin = ScreenCentre(camera);
    for (const std::shared_ptr<IAwardAction>& award : awards) {
        if (award == nullptr) {
            continue;
        }
        const engine::GameObject* icon = icons != nullptr ? icons->GetRewardView(*award) : nullptr;
        // Other award types pass a null destination, so the mapped type alone says where they fly.
        ui::RectTransform* destination =
            award->AwardType() == AwardActionTypes::WeeklyPoints ? weeklyPointsTarget : nullptr;
        signal.Dispatch(AddItemSettings(FlyTargetExtensions::ToFlyDestinationType(award->AwardType()), origin,
                                        std::to_string(award->AwardCount()), icon, destination));
    }
}

void FlyWorthsFromScreenCentre(AddRewardItemSignal& signal, const IGameCamera* camera,
                               const IIconProvider* icons,
                               const std::vector<std::shared_ptr<WorthData>>& worths) {
    const Vector3F origin = ScreenCentre(camera);
    // Looked up once for the whole list; without a container each worth still flies, with a null
    // icon.
    const RewardsContainer* container = icons != nullptr ? icons->Rewards() : nullptr;
    for (const std::shared_ptr<WorthData>& worth : worths) {
        if (worth == nullptr) {
            continue;
        }
        signal.Dispatch(AddItemSettings(
            FlyTargetExtensions::ToFlyDestinationType(worth->Type), origin, std::to_string(worth->Amount),
            container != nullptr ? container->GetView(*worth) : nullptr, nullptr));
    }
}

}  // namespace fd
