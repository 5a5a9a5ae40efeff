#pragma once

#include <cstdint>

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
struct Sprite;
}

namespace fd {

class IAwardAction;
class ICondition;
class IQuest;
class Price;
class QuestImageIcon;
class RewardsContainer;
struct MapObjectId;
enum class BuildingsCategories : std::int32_t;
enum class BusinessSectorsTypes : std::int32_t;
enum class MapObjectintTypes : std::int32_t;
enum class PriceType : std::int32_t;

// The icons of the game's rewards, shop items and quests, as far as the popups use them.
class IIconProvider {
public:
    IIconProvider() = default;
    IIconProvider(const IIconProvider&) = delete;
    IIconProvider& operator=(const IIconProvider&) = delete;
    virtual ~IIconProvider() = default;

    // Whether the rewards container (the icon templates of awards) is loaded.
    virtual bool HasRewardsContainer() const = 0;
    // The rewards container's icon template of an award; nullptr when the award kind has none.
    virtual const engine::GameObject* GetRewardView(const IAwardAction& award) const = 0;
    // The rewards container itself, for widgets that look up several kinds of key; nullptr when
    // there is none.
    virtual const RewardsContainer* Rewards() const { return nullptr; }
    // The rewards container's icon template of a product or currency (by its product id); nullptr
    // when it has none.
    virtual const engine::GameObject* GetProductView(int /*productId*/) const { return nullptr; }
    // The shop sprite of a building (by its catalogue key); nullptr when it has none.
    virtual const ui::Sprite* GetBuildingSprite(const MapObjectId& /*id*/) const { return nullptr; }
    // The rewards container's icon template of a price (its first product, else its currency);
    // nullptr when it has none.
    virtual const engine::GameObject* GetPriceView(const Price& /*price*/) const { return nullptr; }
    // The rewards container's icon template of a building at a level; nullptr when it has none.
    virtual const engine::GameObject* GetBuildingView(int /*buildingId*/, int /*level*/) const {
        return nullptr;
    }
    // The badge of a product's special order (its SpecialOrderType as a number); nullptr when the
    // kind has none.
    virtual const ui::Sprite* GetSpecialOrderIcon(int /*specialOrder*/) const { return nullptr; }
    // The shop's sprite of a building category; nullptr when it has none.
    virtual const ui::Sprite* GetBuildingsCategorySprite(BuildingsCategories /*category*/) const {
        return nullptr;
    }
    // Fills a quest icon widget for a quest (its custom icon, else its first achieve condition's
    // icon, else the default one); the default leaves the widget as it is.
    virtual void SetQuestImageIcon(QuestImageIcon& /*icon*/, const IQuest* /*quest*/) {}
    // The special orders' award badge of a business sector (Town, HeavyIndustry, Farm); nullptr
    // for any other sector.
    virtual const ui::Sprite* GetSectorSpecialOrderIcon(BusinessSectorsTypes /*sector*/) const {
        return nullptr;
    }
    // The sprite of a reward box type (clamped into the known boxes); nullptr when none is known.
    virtual const ui::Sprite* GetRewardBoxSprite(int /*giftBoxType*/) const { return nullptr; }
    // The sprite of a service building kind, else the default service sprite.
    virtual const ui::Sprite* GetServiceSprite(MapObjectintTypes /*kind*/) const { return nullptr; }
    // The sprite of a currency: the first image of the rewards container's template of the price
    // type; nullptr without one.
    virtual const ui::Sprite* GetCurrencySprite(PriceType /*type*/) const { return nullptr; }
    // Fills a quest icon widget for one condition (none: the default condition sprite). A
    // condition whose ViewLevel is 0 takes its Level as ViewLevel (the condition is changed).
    virtual void SetQuestImageIcon(QuestImageIcon& /*icon*/, ICondition* /*condition*/) {}
};

}  // namespace fd
