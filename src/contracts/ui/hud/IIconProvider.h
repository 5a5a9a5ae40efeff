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
class QuestImageIcon;
class Price;
class RewardsContainer;
struct MapObjectId;
enum class BuildingsCategories : std::int32_t;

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
    // icon, else the default one) or for one condition; the default leaves the widget as it is.
    virtual void SetQuestImageIcon(QuestImageIcon& /*icon*/, const IQuest* /*quest*/) const {}
    virtual void SetQuestImageIcon(QuestImageIcon& /*icon*/, ICondition* /*condition*/) const {}
};

}  // namespace fd
