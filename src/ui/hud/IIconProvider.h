#pragma once

namespace fd::engine {
class GameObject;
}

namespace fd {

class IAwardAction;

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
};

}  // namespace fd
