/*
 * Drives the citizen gifts service through a rig whose server requests wait until the test answers
 * them. The fixture puts two buildings on the map, starts the service and counts its update
 * signals; a load sends a request, and calling the recorded callback plays the server's answer.
 * From there the tests follow a gift to its building and through a claim, and check which gifts
 * are refused or skipped. The last test also runs the status effect service of the same rig, whose
 * new lists make the gifts load again.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CityServicesRig.h"
#include "city/production/CityGiftsService.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/Rewards.h"

#include <gtest/gtest.h>

namespace fd::test::city_services {
namespace {

// A building of a map id that keeps its gifts.
class GiftBuilding final : public StubMapBuilding {
public:
    explicit GiftBuilding(int id) : mapId(id) {}
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return Id_IMapObject(mapId); }
    std::vector<std::shared_ptr<CitizenGift>> AvailableGifts() const override { return gifts; }
    void AvailableGifts(std::vector<std::shared_ptr<CitizenGift>> value) override {
        gifts = std::move(value);
        ++changes;
    }
    int mapId = 0;
    std::vector<std::shared_ptr<CitizenGift>> gifts;
    int changes = 0;
};

// Each call makes a new object, so two gifts with equal arguments are still different pointers,
// and a service that compared pointers would hang both.
std::shared_ptr<CitizenGift> Gift(int id, int building, int coins) {
    auto gift = std::make_shared<CitizenGift>();
    gift->Id = id;
    gift->BuildingId = building;
    gift->Reward = std::make_shared<IAwardItem>();
    gift->Reward->Coins = coins;
    return gift;
}

// The gifts service of the rig over the buildings 11 and 12 of the map, initialised.
class Gifts {
public:
    Gifts() {
        rig.buildings.objects = {house, mill};
        service = &dynamic_cast<CityGiftsService&>(rig.Get<ICityGiftsService>());
        service->Init();
        // Added after Init, so updates counts only the signals sent from here on. The listener
        // holds this, and a copied fixture would leave it counting in the old object.
        updatesConnection = service->GiftsUpdates().AddListener([this] { ++updates; });
    }
    ~Gifts() { service->Dispose(); }
    Gifts(const Gifts&) = delete;
    Gifts& operator=(const Gifts&) = delete;

    void Load(const std::vector<std::shared_ptr<CitizenGift>>& gifts) {
        service->LoadAvailableGifts({});
        // A failed ASSERT leaves only Load, not the calling test. The last entry is the request
        // just sent, as the rig keeps them in sending order.
        ASSERT_FALSE(rig.endpoints.giftAsks.empty());
        rig.endpoints.giftAsks.back()(gifts);
    }

    Rig rig;
    std::shared_ptr<GiftBuilding> house = std::make_shared<GiftBuilding>(11);
    std::shared_ptr<GiftBuilding> mill = std::make_shared<GiftBuilding>(12);
    CityGiftsService* service = nullptr;
    int updates = 0;
    signals::ScopedConnection updatesConnection;
};

TEST(CityGiftsServiceTest, ALoadHangsEachNewGiftOnceOnItsBuilding) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<CitizenGift>> first;
        std::vector<std::shared_ptr<CitizenGift>> second;
        std::size_t houseGifts;
        std::size_t hanging;
    };
    // Id and building together mark a gift as known; the reward does not count. Gift 1 on building
    // 11 with 9 coins is therefore taken for the one with 5, while gift 3 on 11 and gift 1 on 12
    // are new. The empty second answer of the last case takes nothing off.
    const Case cases[] = {
        {"the same answer twice", {Gift(1, 11, 5), Gift(2, 12, 7)}, {Gift(1, 11, 5), Gift(2, 12, 7)}, 1, 2},
        {"a known id and building with another reward", {Gift(1, 11, 5)}, {Gift(1, 11, 9)}, 1, 1},
        {"a second gift on the same building", {Gift(1, 11, 5)}, {Gift(3, 11, 5)}, 2, 2},
        {"one id on two buildings", {Gift(1, 11, 5), Gift(1, 12, 5)}, {}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gifts gifts;
        gifts.Load(c.first);
        gifts.Load(c.second);
        // One signal for each answer, even when it brings nothing new.
        EXPECT_EQ(gifts.updates, 2);
        EXPECT_EQ(gifts.house->gifts.size(), c.houseGifts);
        EXPECT_EQ(gifts.service->AvailableGifts().size(), c.hanging);
        EXPECT_TRUE(gifts.service->HasAvailableGifts(11));
        EXPECT_TRUE(gifts.service->IsAnyGiftsAvailable());
        EXPECT_EQ(gifts.service->GetGifts(11).size(), c.houseGifts);
    }
}

TEST(CityGiftsServiceTest, AClaimTakesTheGiftOffAtOnceAndIsConfirmedOnce) {
    Gifts gifts;
    gifts.Load({Gift(1, 11, 5), Gift(1, 12, 5), Gift(2, 12, 8)});
    EXPECT_EQ(gifts.service->GetBuildWithGift(), gifts.mill) << "the building that got gifts last";

    int granted = 0;
    gifts.service->ClaimGift(11, 1, [&granted] { ++granted; });
    ASSERT_EQ(gifts.rig.endpoints.claims.size(), 1u);
    EXPECT_EQ(gifts.rig.endpoints.claims[0].first, 1);
    EXPECT_FALSE(gifts.service->HasAvailableGifts(11)) << "before the server answers";
    EXPECT_TRUE(gifts.house->gifts.empty());
    EXPECT_EQ(granted, 0);
    // Read after the claim, so the check below counts just the signal that comes with the server's
    // confirmation.
    const int updates = gifts.updates;
    gifts.rig.endpoints.claims[0].second();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(gifts.updates, updates + 1);

    engine::ScopedLogCapture log;
    // Gift 1 still hangs on building 12, yet its id was claimed through building 11, so it is
    // refused; gift 2 hangs on 12, not on 11. Both get the same log text and send no request.
    gifts.service->ClaimGift(12, 1, [&granted] { ++granted; });
    gifts.service->ClaimGift(11, 2, {});
    EXPECT_EQ(gifts.rig.endpoints.claims.size(), 1u) << "an id claimed before, and a gift its building lacks";
    EXPECT_EQ(CountLogged(log, "Gift 1 on building 12 is already claimed!"), 1);
    EXPECT_EQ(CountLogged(log, "Gift 2 on building 11 is already claimed!"), 1);

    // A claimed id is not hung again; the other gifts stay.
    gifts.Load({Gift(1, 11, 5)});
    EXPECT_FALSE(gifts.service->HasAvailableGifts(11));
    // Gifts 1 and 2 of the mill: the claim through building 11 took nothing from building 12, and
    // an answer that leaves them out does not remove them.
    EXPECT_EQ(gifts.service->GetGifts(12).size(), 2u);
}

TEST(CityGiftsServiceTest, AGiftOfABuildingOnNoMapIsSkipped) {
    Gifts gifts;
    engine::ScopedLogCapture log;
    // The map holds 11 and 12, so the lookup of 99 gives null. Gift 4 is dropped, gift 5 behind it
    // is still hung, and the answer sends one signal.
    gifts.Load({Gift(4, 99, 5), Gift(5, 12, 5)});
    EXPECT_FALSE(gifts.service->HasAvailableGifts(99));
    EXPECT_EQ(gifts.service->AvailableGifts().size(), 1u);
    EXPECT_EQ(CountLogged(log, "Gift 4 names building 99, which is on no map"), 1);
    EXPECT_EQ(gifts.updates, 1);
}

TEST(CityGiftsServiceTest, WithoutGiftsNoBuildingIsNamed) {
    Gifts gifts;
    EXPECT_EQ(gifts.service->GetBuildWithGift(), nullptr);
    EXPECT_FALSE(gifts.service->IsAnyGiftsAvailable());
    EXPECT_TRUE(gifts.service->GetGifts(11).empty());
}

TEST(CityGiftsServiceTest, TheCallerOfALoadGoesOnBeforeTheRequestAndStatusEffectsReload) {
    Gifts gifts;
    bool called = false;
    gifts.service->LoadAvailableGifts([&] {
        called = true;
        EXPECT_TRUE(gifts.rig.endpoints.giftAsks.empty()) << "before the request is sent";
    });
    EXPECT_TRUE(called);
    ASSERT_EQ(gifts.rig.endpoints.giftAsks.size(), 1u);

    auto& effects = gifts.rig.Get<ICityStatusEffectService>();
    auto& effectsLifecycle = dynamic_cast<IGameService&>(effects);
    effectsLifecycle.Init();
    // The catalogue's answer sends the effects request, and the answer to that makes the gifts
    // service load again. at(0) throws if a request was not sent, where [] would be undefined.
    gifts.rig.endpoints.catalogueAsks.at(0)({});
    gifts.rig.endpoints.effectAsks.at(0)({});
    EXPECT_EQ(gifts.rig.endpoints.giftAsks.size(), 2u) << "a new list of status effects reloads the gifts";

    gifts.rig.endpoints.giftAsks[1]({Gift(1, 11, 5)});
    // The fixture's destructor disposes the service again, so Dispose has to bear a second call.
    gifts.service->Dispose();
    EXPECT_FALSE(gifts.service->IsAnyGiftsAvailable()) << "Dispose empties the service";
    effects.LoadActiveStatusEffects({});
    gifts.rig.endpoints.effectAsks.back()({});
    EXPECT_EQ(gifts.rig.endpoints.giftAsks.size(), 2u) << "and stops listening";
    effectsLifecycle.Dispose();
}

}  // namespace
}  // namespace fd::test::city_services
