#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "contracts/ui/hud/IIconProvider.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "ui/framework/RewardsContainerServiceProvider.h"
#include "ui/hud/IconProviderSettings.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

namespace ioc {
class Injector;
}

namespace addressables {
class IAddressables;
}
namespace ui {
class RectTransform;
}

class IMapObject;
class IMapObjectsGenerator;
class IResourcesManager;
class LoadedRewardsContainer;
class RewardsContainer;

// The one place the UI asks for the icon of a reward, price, product, building, condition, special
// order, reward box, service or shop category. The rewards container is read from the content
// system on the first question once its catalogue is read, and kept with its templates while the
// provider lives (without it every template lookup gives nothing, logged once; asked again, it is
// looked for again). The other sprites come from the provider's settings; building sprites from
// the building art, each loaded once until Dispose. A game service: Init builds the condition
// sprites and reads the rewards container, Dispose releases what was loaded.
class IconProvider final : public IIconProvider, public IGameService {
public:
    IconProvider();
    explicit IconProvider(IconProviderSettings settings);
    ~IconProvider() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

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
    void SetQuestImageIcon(QuestImageIcon& icon, const IQuest* quest) override;

    // The sprite of the building's art at its visual level; nullptr when the art has none.
    const ui::Sprite* GetBuildingSprite(const MapObjectId& id) const override;
    // Town 1, Heavy 3 and Farm 5 have badges; nullptr for the others.
    const ui::Sprite* GetSpecialOrderIcon(int specialOrder) const override;
    const ui::Sprite* GetSectorSpecialOrderIcon(BusinessSectorsTypes sector) const override;
    const ui::Sprite* GetRewardBoxSprite(int giftBoxType) const override;
    const ui::Sprite* GetServiceSprite(MapObjectintTypes kind) const override;
    const ui::Sprite* GetBuildingsCategorySprite(BuildingsCategories category) const override;
    const ui::Sprite* GetCurrencySprite(PriceType type) const override;
    void SetQuestImageIcon(QuestImageIcon& icon, ICondition* condition) override;

    // The sprite of a condition kind (its number), else the default condition sprite.
    const ui::Sprite& GetConditionSprite(int conditionType) const;
    // The sprite standing for a map object kind.
    const ui::Sprite& GetSpriteByType(MapObjectintTypes kind) const;
    const IconProviderSettings& Settings() const { return m_settings; }

    addressables::IAddressables* jAddressables = nullptr;
    IResourcesManager* jResourcesManager = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;

private:
    // The icon's rectangle back at the place it had when first seen, so that an offset never adds
    // to an earlier one.
    void ResetIconOffset(QuestImageIcon& icon);
    void AddIconOffsetByConditionType(int conditionType);
    void SetIconOffsetByBuildingType(MapObjectintTypes kind);
    void ShowBuilding(QuestImageIcon& icon, const std::shared_ptr<IMapObject>& model, int requirementId,
                      int spriteLevel, const ui::Sprite& fallback);

    IconProviderSettings m_settings;
    std::map<int, ui::Sprite> m_conditionIconsByType;
    mutable std::unordered_map<MapObjectId, std::shared_ptr<const ui::Sprite>> m_buildingSprites;
    engine::ObjectRef<ui::RectTransform> m_questImageIconRect;
    std::optional<engine::Vector2> m_defaultIconOffset;
    RewardsContainerServiceProvider m_services;
    mutable std::unique_ptr<LoadedRewardsContainer> m_loaded;
    mutable bool m_missingLogged = false;
};

}  // namespace fd
