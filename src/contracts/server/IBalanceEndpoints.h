#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/data/shop/BuildingSlotData.h"
#include "contracts/player/BalanceRecords.h"
#include "platform/engine/RuntimePlatform.h"

namespace fd {

class IGameConfigData;
class IMapObjectsData;
class IProductsData;
class IUserLevelsData;

// The game's balance data and its ETag cache: "/v1/game/cache", "/v1/game/building", "/v1/game/level",
// "/v1/game/product", "/v1/game/cliffs", "/v1/game/orders", "/v1/game/swap",
// "/v1/game/asset-bundles", "/v1/game/config", "/v1/game/factory-slots". Main thread only.
class IBalanceEndpoints {
public:
    using EtagsCallback = std::function<void(const std::map<std::string, std::string>& etags)>;

    virtual ~IBalanceEndpoints() = default;

    // GET "/v1/game/cache" with "etags" = the JSON of key -> cached ETag; the callback gets the
    // announced key -> ETag map.
    virtual void LoadGameBalanceHashes(const std::map<std::string, std::string>& clientEtags,
                                       EtagsCallback callback) = 0;
    // True when a cached balance request for the path will go to the network.
    virtual bool HashWillChange(std::string_view url) const = 0;
    // GET "/v1/game/level", cached by ETag, read on a worker into a new level table;
    // `userLevelsData` is not used.
    virtual void LoadUserLevels(std::shared_ptr<IUserLevelsData> userLevelsData,
                                std::function<void(std::shared_ptr<IUserLevelsData>)> callback) = 0;
    // GET "/v1/game/product", cached by ETag, read on a worker into the context's products
    // catalogue (its converter fills the bound instance); `productsData` is not used.
    virtual void LoadProducts(std::shared_ptr<IProductsData> productsData,
                              std::function<void(std::shared_ptr<IProductsData>)> callback) = 0;
    // GET "/v1/game/building", cached by ETag, read on a worker into the context's building
    // catalogue (its converter fills the bound instance, which must exist); its DataWasUpdated is
    // whether the cached answer was to change when the request was made (HashWillChange).
    virtual void LoadMapObjects(std::function<void(std::shared_ptr<IMapObjectsData>)> callback) = 0;
    // GET "/v1/game/config", cached by ETag, read on a worker into the context's game
    // configuration (its converter fills the bound instance in place); `data` is not used. An
    // answer that cannot be read fails the request through the common error handling.
    virtual void LoadGameConfigData(std::shared_ptr<IGameConfigData> data,
                                    std::function<void(std::shared_ptr<IGameConfigData>)> onSuccess) = 0;
    // GET "/v1/game/factory-slots": the slot prices of each production building type, read on a
    // worker; an entry that cannot be read fails the request.
    virtual void LoadBuildingSlotsData(std::function<void(std::vector<BuildingSlotData>)> callback) = 0;
    // GET "/v1/game/cliffs", cached by ETag: the list of cliff sectors, read on a worker.
    virtual void GetCliffsData(std::function<void(std::vector<CliffSectorData>)> callback) = 0;
    // GET "/v1/game/orders", cached by ETag: the list of order desk slots, read at once
    // (a slot that cannot be read is logged and left out).
    virtual void GetOrders(std::function<void(std::vector<OrderDeskSlotData>)> orders) = 0;
    // GET "/v1/game/swap", cached by ETag: the list of building swaps, read on a worker.
    virtual void GetSwapBuildingsData(std::function<void(std::vector<SwapGameBuildingsData>)> callback) = 0;
    // GET "/v1/game/asset-bundles": platform -> bundle hash, read on a worker. Platforms this
    // build does not know are left out.
    virtual void LoadAssetBundleHashes(
        std::function<void(std::map<engine::RuntimePlatform, std::uint32_t>)> onSuccess) = 0;
};

}  // namespace fd
