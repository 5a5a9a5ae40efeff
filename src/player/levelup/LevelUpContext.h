#pragma once

#include <memory>
#include <vector>

namespace fd {

namespace engine {
class GameObject;
}
namespace ioc {
class Injector;
}

class IAwardAction;
class IBuildingsUnlockService;
class IGameManager;
class IIconProvider;
class IMapObject;
class IMapObjectsData;
class IPlayerExperience;
class IProductsData;
class ISoundManager;
class IUserLevelsData;
struct UserLevel;

// What the level-up panel reads of the game: the level reached and the one before it, the level
// table's awards, the products and building types the level unlocks and the award icons. One
// instance per context. The icons are optional: without them an award
// shows without its icon.
// Main thread only.
class LevelUpContext {
public:
    void Inject(ioc::Injector& in);

    IPlayerExperience* jPlayerExperience = nullptr;
    IUserLevelsData* jUserLevelsData = nullptr;
    IProductsData* jProductsData = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;
    IIconProvider* jIconProvider = nullptr;
    ISoundManager* jSoundManager = nullptr;

    int CurrentLevel() const;
    int LastLevel() const;
    // The level table's record of the current level; null when the table is empty.
    const UserLevel* GetCurrentLevelObjectUserBalance() const;
    // The awards of the level-up just announced, the skipped levels' folded in (CombineLevelUpAwards).
    std::vector<std::shared_ptr<IAwardAction>> GetLevelUpAwards() const;
    // The ids of the catalogue's products whose unlock level is the current level, in catalogue
    // order.
    std::vector<int> GetUnlockedProducts() const;
    // The building types whose first copy the current level unlocks and that the panel shows: not
    // a crop, known to the catalogue, and not yet in the city.
    std::vector<int> GetUnlockedBuildings() const;
    // The catalogue's object of that type at its lowest level; null when there is none.
    std::shared_ptr<IMapObject> GetMapObject(int typeId) const;
    bool HasAnyBuildingOfType(int typeId) const;
    // The award's icon template; null without icons or for a kind without one.
    const engine::GameObject* GetRewardIcon(const IAwardAction& award) const;
};

}  // namespace fd
