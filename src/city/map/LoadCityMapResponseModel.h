#pragma once

#include <functional>
#include <memory>

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"

namespace fd {

class ICityMap;
class IPlayerProfile;
class IUserCity;

// One sector map load: what to ask for and whom to hand the map to. The callback gets the city
// id, the map read, the player id and the sector; it must be set before the load is sent.
struct LoadCityMapResponseModel {
    using Callback = std::function<void(Id<IUserCity> userCityId, std::shared_ptr<ICityMap> map,
                                        Id<IPlayerProfile> userId, BusinessSectorsTypes sector)>;

    Id<IUserCity> UserCityId;
    Id<IPlayerProfile> UserId;
    BusinessSectorsTypes BusinessSectorId = BusinessSectorsTypes::Town;
    Callback SuccessCallback;
};

}  // namespace fd
