#pragma once

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class HidingMapElement;
class ILockedSector;

// What the locked sector views, the hiding scene elements and the conditions ask of the clouds
// over the city's locked sectors. The clouds service (city/map/CloudsService.h) implements it.
// Main thread only.
class ICloudsService {
public:
    ICloudsService() = default;
    ICloudsService(const ICloudsService&) = delete;
    ICloudsService& operator=(const ICloudsService&) = delete;
    virtual ~ICloudsService() = default;

    // True from the end of the service's Init until its Dispose.
    virtual bool IsInited() const = 0;
    // Whether the cloud of that id still covers its sectors.
    virtual bool HasCloud(int cloudId) const = 0;
    // Whether that covering cloud lies next to revealed ground; false for no such cloud.
    virtual bool IsNearRevealedArea(int cloudId) const = 0;
    // True, with the covering cloud's id, when a covering cloud lists the sector (the first one
    // that does); false, with -1, otherwise.
    virtual bool ContainsLockedSector(Id<ILockedSector> sectorId, int& cloudId) const = 0;
    // Whether the locked sector borders ground that no cloud covers.
    virtual bool IsVailCandidate(int lockedSectorId) const = 0;
    // A locked sector that no cloud covers (or whose cloud went) makes its locked neighbours veil
    // candidates; a covered one stops being a candidate itself.
    virtual void UpdateVeilCandidates(const ILockedSector& sector, BusinessSectorsTypes type) = 0;
    // A scene element standing on a covered sector, shown and hidden with its cloud.
    virtual void AddToHidingMapElementList(HidingMapElement& element) = 0;
};

}  // namespace fd
