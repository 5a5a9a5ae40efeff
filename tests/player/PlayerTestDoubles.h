/*
 * Lets tests choose when and how the server answers: store calls queue their callbacks and return
 * at once, and the test later invokes one with the data it wants. The analytics and map doubles
 * record calls in public fields, and the map double looks up views and the active booster in
 * fields the test fills. Nothing here clears the lists, so they keep a whole test's calls in
 * order.
 */
#pragma once

// The doubles of the energy and booster tests: a store family that keeps every callback for the
// test to answer, a recording analytics facade and map character service.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IMapCharacterView.h"
#include "player/BoosterData.h"
#include "player/EnergyShopData.h"
#include "server/ServerEndpointStubs.h"
#include "support/QueltAnalyticsStub.h"

namespace fd::test {

class RecordingStore final : public StoreEndpointsStub<> {
public:
    struct Use {
        int characterId = 0;
        int boosterId = 0;
        std::function<void(UseSeedBoosterResponse)> onComplete;
    };
    struct Buy {
        int boosterId = 0;
        std::function<void(IStoreEndpoints::BoosterList)> onComplete;
    };

    void GetEnergyConfig(std::function<void(EnergyConfig)> callback) override {
        configs.push_back(std::move(callback));
    }
    void GetEnergyShopOffers(std::function<void(EnergyShopData)> callback) override {
        offers.push_back(std::move(callback));
    }
    void GetBoosters(std::function<void(IStoreEndpoints::BoosterList)> onComplete) override {
        boosterLoads.push_back(std::move(onComplete));
    }
    void UseBooster(int characterId, int boosterId,
                    std::function<void(UseSeedBoosterResponse)> onComplete) override {
        // The braces fill Use in member order, so the two ints must stay in the order character,
        // booster; swapped, they would still compile.
        uses.push_back({characterId, boosterId, std::move(onComplete)});
    }
    void BuyBooster(int boosterId, std::function<void(IStoreEndpoints::BoosterList)> onComplete) override {
        buys.push_back({boosterId, std::move(onComplete)});
    }

    // An answered callback stays in its list: after two calls, index 1 is the newer one, and the
    // test can answer them in either order.
    std::vector<std::function<void(EnergyConfig)>> configs;
    std::vector<std::function<void(EnergyShopData)>> offers;
    std::vector<std::function<void(IStoreEndpoints::BoosterList)>> boosterLoads;
    std::vector<Use> uses;
    std::vector<Buy> buys;
};

class RecordingBoosterAnalytics final : public testing::QueltAnalyticsStub {
public:
    void OnBuyCoffeeBooster(int id, int duration) override { bought.emplace_back(id, duration); }
    void OnActivateCoffeeBooster(int id, int duration) override { activated.emplace_back(id, duration); }

    std::vector<std::pair<int, int>> bought;
    std::vector<std::pair<int, int>> activated;
};

class FakeCharacterView final : public IMapCharacterView {
public:
    void PlayFx(bool enable) override { fx = enable; }
    // Fixed at 0 whatever key the view has in views, so a test has to tell views apart by key.
    int CharacterId() const override { return 0; }
    bool fx = false;
};

class FakeMapCharacterService final : public IMapCharacterService {
public:
    std::optional<CharacterActiveBooster> GetActiveBooster() const override { return active; }
    // Gives a pointer into views, or null for an id the test never added. Map entries keep their
    // address when others are inserted, so the pointer holds until its own entry is erased.
    IMapCharacterView* GetObjectView(int characterId) override {
        const auto found = views.find(characterId);
        return found == views.end() ? nullptr : &found->second;
    }
    void UpdateCharacterAttention(int characterId) override { attentionUpdates.push_back(characterId); }
    void UpdateCharacterData(std::function<void()> onComplete) override {
        ++dataUpdates;
        // The count is already raised when the callback runs, and it runs before this method
        // returns. The check is needed because calling an empty std::function throws.
        if (onComplete) {
            onComplete();
        }
    }
    void InitCharacters() override { ++characterInits; }
    bool IsVisibilityCharacter(int) const override { return false; }
    MapCharacterData::Type GetCharacterTypeById(int) const override { return MapCharacterData::Type::None; }

    std::optional<CharacterActiveBooster> active;
    std::map<int, FakeCharacterView> views;
    std::vector<int> attentionUpdates;
    int dataUpdates = 0;
    int characterInits = 0;
};

}  // namespace fd::test
