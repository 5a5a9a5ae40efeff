#include "ui/hud/IconProvider.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "contracts/quests/conditions/ICondition.h"
#include "core/logging/Logging.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IQuest.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/framework/widgets/RewardsContainerAsset.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace fd {

IconProvider::IconProvider() = default;
IconProvider::~IconProvider() = default;

void IconProvider::Inject(ioc::Injector& in) {
    in(jAddressables);
    m_services.Inject(in);
}

const RewardsContainer* IconProvider::Rewards() const {
    if (m_loaded == nullptr && jAddressables != nullptr && jAddressables->IsInitialized()) {
        addressables::IAddressables& content = *jAddressables;
        const auto load = [&content](const std::string& address, assets::AssetKind kind) {
            const assets::AsyncOperation<assets::AssetPtr> loading = content.LoadAssetAsync(address, kind);
            loading.WaitForCompletion();
            assets::AssetPtr asset = loading.Succeeded() ? loading.Result() : nullptr;
            // The container keeps what it reads; the content system may forget it.
            content.Release(loading);
            return asset;
        };
        m_loaded =
            LoadedRewardsContainer::Load(load, std::string(kRewardsContainerAddress), &m_services, false);
        if (m_loaded == nullptr && !m_missingLogged) {
            m_missingLogged = true;
            FD_LOG_ERROR(LoggingChannel::Ui, "[RewardsContainer] No rewards container at " +
                                                 std::string(kRewardsContainerAddress) +
                                                 ": rewards show no icons");
        }
    }
    return m_loaded != nullptr ? &m_loaded->Container() : nullptr;
}

bool IconProvider::HasRewardsContainer() const {
    return Rewards() != nullptr;
}

const engine::GameObject* IconProvider::GetRewardView(const IAwardAction& award) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetView(award) : nullptr;
}

const engine::GameObject* IconProvider::GetProductView(int productId) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetViewOfProduct(productId) : nullptr;
}

const engine::GameObject* IconProvider::GetPriceView(const Price& price) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetView(price) : nullptr;
}

const engine::GameObject* IconProvider::GetBuildingView(int buildingId, int level) const {
    const RewardsContainer* rewards = Rewards();
    return rewards != nullptr ? rewards->GetView(buildingId, level) : nullptr;
}

void IconProvider::SetQuestImageIcon(QuestImageIcon& icon, const IQuest* quest) const {
    if (quest != nullptr && quest->QuestCustomIcon() != QuestCustomIcon::None) {
        if (icon.QuestIcons() == nullptr) {
            engine::Log::Warning("Can not set quest icon");
        }
        return;
    }
    if (quest != nullptr && !quest->AchiveConditions().empty()) {
        SetQuestImageIcon(icon, quest->AchiveConditions().front().get());
        return;
    }
    icon.Set(std::nullopt);
}

void IconProvider::SetQuestImageIcon(QuestImageIcon& icon, ICondition* condition) const {
    if (condition == nullptr) {
        icon.Set(std::nullopt);
        return;
    }
    if (condition->ViewLevel() == 0) {
        condition->ViewLevel(condition->Level());
    }
    const int type = static_cast<int>(condition->ConditionType());
    const int id = condition->GetConditionRequirement().Id;
    const auto among = [type](std::initializer_list<int> kinds) {
        return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
    };
    const engine::GameObject* shown = nullptr;
    if (among({2, 3, 5, 33, 41, 54, 55, 74, 76, 92, 100})) {
        shown = GetBuildingView(id, condition->ViewLevel());
    } else if (among({4, 23, 68, 69, 78, 79, 89})) {
        shown = GetProductView(id);
    } else if (among({60, 61})) {
        const RewardsContainer* container =
            icon.GetRewardsContainer() != nullptr ? icon.GetRewardsContainer() : Rewards();
        shown = container != nullptr ? container->GetViewOfPriceType(id) : nullptr;
    }
    if (shown != nullptr) {
        icon.SetIconTemplate(*shown);
    } else {
        icon.Set(std::nullopt);
    }
}

}  // namespace fd
