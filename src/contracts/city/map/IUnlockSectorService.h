#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

namespace addressables {
class AssetReference;
}
namespace assets {
class TemplateAsset;
}

struct CityLockedSector;
class ILockedSector;
class IMapBuilding;
class IMapObject;

// Opens locked sectors and keeps the buildings hidden under them until their sector opens. The
// members with bodies answer "none" (or do nothing) for the doubles of tests that do not use them;
// the unlock-sector service of the running game answers them all. Main thread only.
class IUnlockSectorService {
public:
    using MapObjectList = std::vector<std::shared_ptr<IMapObject>>;

    IUnlockSectorService() = default;
    IUnlockSectorService(const IUnlockSectorService&) = delete;
    IUnlockSectorService& operator=(const IUnlockSectorService&) = delete;
    virtual ~IUnlockSectorService() = default;

    // Sends an unlock for every locked sector of every city map, then empties each map's list
    // (the debug console's "open everything").
    virtual void UnlockAllSectors() {}
    // Unlocks a paid sector at once; the caller has made sure that the player can pay. A record
    // whose level is 0 is ignored.
    virtual void BuySector(const std::shared_ptr<CityLockedSector>& /*sector*/) {}
    // Requests the unlock of a free sector; the sector leaves the map when the server answers.
    virtual void UnlockFreeSector(const std::shared_ptr<CityLockedSector>& /*sector*/) {}
    // Lowers a multi-level sector by one level and tells the server.
    virtual void DecreaseMultiSector(const std::shared_ptr<CityLockedSector>& /*sector*/) {}
    // Adds a hut sector to the still-locked huts; other kinds are ignored.
    virtual void AddToHutList(const std::shared_ptr<CityLockedSector>& /*sector*/) {}
    // False when the sector is not a hut or not in the set; otherwise removes it (announcing that
    // every hut is open when the set becomes empty) and answers true.
    virtual bool RemovedFromHutList(const std::shared_ptr<CityLockedSector>& /*sector*/) { return false; }
    // The locked sector with that id on any city map; null when none of that id is locked any
    // more. A service that keeps no locked sectors (the stand-ins of tests) answers null.
    virtual std::shared_ptr<CityLockedSector> GetLockedSectorById(int /*id*/) const { return nullptr; }
    // How many hut sectors (SectorType::Hut) are still locked; 0 for a service that keeps none.
    virtual int GetHutsAmount() const { return 0; }

    // Keeps a building that stands in a locked sector until the sector opens.
    virtual void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>& mapObject) = 0;
    // Opens a sector for a tutorial step, without a server call.
    virtual void RemoveLockedSectorFromMapTutorial(const std::shared_ptr<CityLockedSector>& /*sector*/) {}
    // The locked sector that hides the first hidden building of that type and level; null when
    // no hidden building matches or its sector is not locked any more.
    virtual std::shared_ptr<CityLockedSector> GetLockedSectorByHiddenBuildingId(int /*typeId*/,
                                                                                int /*level*/) const {
        return nullptr;
    }
    // A new list of the hidden buildings whose locked sector id is exactly that text.
    virtual MapObjectList GetHiddenBuildingByLockedSector(std::string_view /*lockedSectorId*/) const {
        return {};
    }
    // Reveals one hidden building: the live building loses its locked sector and is told it is
    // unlocked; its record leaves the hidden list. The sector type is not used.
    virtual void UnHideBuilding(const std::shared_ptr<IMapBuilding>& /*record*/,
                                BusinessSectorsTypes /*type*/) {}
    // Opens at once every free sector of the list (the sectors of an unlocked cloud).
    virtual void OpenGroupOfFreeSectors(const std::vector<Id<ILockedSector>>& /*ids*/,
                                        BusinessSectorsTypes /*type*/) {}
    // Removes the first occurrence of the record from the hidden buildings.
    virtual void RemoveToHiddenBuildingList(const std::shared_ptr<IMapObject>& /*mapObject*/) {}
    // A new list of the hidden buildings of that building type.
    virtual MapObjectList GetHiddenBuildingById(int /*typeId*/) const { return {}; }
    // The scene template of a locked sector's art, loaded on the first request and kept until the
    // service is disposed; null when it cannot be loaded (the next request tries again).
    virtual std::shared_ptr<assets::TemplateAsset> GetLockedSectorTemplate(
        const addressables::AssetReference& /*reference*/) {
        return nullptr;
    }
};

}  // namespace fd
