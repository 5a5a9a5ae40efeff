#pragma once

#include <memory>

#include "contracts/ui/hud/IIconProvider.h"
#include "ui/framework/RewardsContainerServiceProvider.h"

namespace fd {

namespace ioc {
class Injector;
}

namespace addressables {
class IAddressables;
}

class LoadedRewardsContainer;
class RewardsContainer;

// The one place the UI asks for the icon of a reward, price, product or building: the shipped
// rewards container, read from the content system on the first question once its catalogue is
// read, and kept with its templates while the provider lives. Without the container every lookup
// gives nothing (logged once; asked again, the container is looked for again).
class IconProvider final : public IIconProvider {
public:
    IconProvider();
    ~IconProvider() override;

    void Inject(ioc::Injector& in);

    bool HasRewardsContainer() const override;
    const engine::GameObject* GetRewardView(const IAwardAction& award) const override;
    const engine::GameObject* GetProductView(int productId) const override;
    const engine::GameObject* GetPriceView(const Price& price) const override;
    const engine::GameObject* GetBuildingView(int buildingId, int level) const override;

    // The container itself; null when it did not load.
    const RewardsContainer* Rewards() const override;
    // A quest's custom icon is left to its table (logged without one); otherwise its first achieve
    // condition's icon, else the default sprite. A condition shows its building's, product's or
    // currency's template from the rewards container; any other kind the default sprite.
    void SetQuestImageIcon(QuestImageIcon& icon, const IQuest* quest) const override;
    void SetQuestImageIcon(QuestImageIcon& icon, ICondition* condition) const override;

    addressables::IAddressables* jAddressables = nullptr;

private:
    RewardsContainerServiceProvider m_services;
    mutable std::unique_ptr<LoadedRewardsContainer> m_loaded;
    mutable bool m_missingLogged = false;
};

}  // namespace fd
