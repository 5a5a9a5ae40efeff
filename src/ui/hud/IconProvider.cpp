#include "ui/hud/IconProvider.h"

#include <string>

#include "core/logging/Logging.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/widgets/RewardsContainerAsset.h"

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

}  // namespace fd
