#include "city/map/DepositServiceFixture.h"

#include <gtest/gtest.h>

namespace fd::deposit_service_tests {

using namespace deposit_service_fixture;

TEST_F(DepositServiceTest, AnObjectIsListedOncePerRoleItHasWhileItIsFree) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Thing>()> make;
        const char* roles;
    };
    const std::vector<Case> cases = {
        {"debris", [] { return std::make_shared<Debris>(); }, "DP--"},
        {"locked sector with a deposit", [] { return std::make_shared<DepositSector>(); }, "--C-"},
        {"locked sector without a deposit",
         [] {
             auto sector = std::make_shared<DepositSector>();
             sector->total = 0;
             sector->remaining = 0;
             return sector;
         },
         "----"},
        {"ruin", [] { return std::make_shared<Ruin>(); }, "---R"},
        {"dwelling", [] { return std::make_shared<Dwelling>(); }, "DPCR"},
        {"dwelling under a locked area",
         [] {
             auto dwelling = std::make_shared<Dwelling>();
             dwelling->locked = "12";
             return dwelling;
         },
         "----"},
        {"blocked dwelling",
         [] {
             auto dwelling = std::make_shared<Dwelling>();
             dwelling->blocked = true;
             return dwelling;
         },
         "----"},
        {"removed dwelling",
         [] {
             auto dwelling = std::make_shared<Dwelling>();
             dwelling->removed = true;
             return dwelling;
         },
         "----"},
        {"plain building", [] { return std::make_shared<Thing>(); }, "----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DepositService fresh;
        const std::shared_ptr<Thing> mapObject = c.make();
        fresh.AddMapObject(mapObject);
        fresh.AddMapObject(mapObject);
        EXPECT_EQ(Roles(fresh, mapObject), c.roles);
        const auto expected = static_cast<std::size_t>(
            std::count_if(c.roles, c.roles + 4, [](char role) { return role != '-'; }));
        EXPECT_EQ(Pairs(fresh), expected);
        fresh.RemoveMapObject(mapObject);
        EXPECT_EQ(Pairs(fresh), 0u);
    }
    // A pair's role is the object itself, and the lists keep the order of registration.
    auto second = std::make_shared<Debris>();
    service.AddMapObject(debris);
    service.AddMapObject(second);
    ASSERT_EQ(service.DepositProviders().size(), 2u);
    EXPECT_EQ(service.DepositProviders()[0].role, static_cast<IDepositProvider*>(debris.get()));
    EXPECT_EQ(service.DepositProviders()[1].mapObject, second);
    // Removing one object leaves the others, and null changes nothing.
    service.RemoveMapObject(debris);
    service.AddMapObject(nullptr);
    service.RemoveMapObject(nullptr);
    EXPECT_EQ(Roles(service, debris), "----");
    EXPECT_EQ(Roles(service, second), "DP--");
}

TEST_F(DepositServiceTest, OnlyAnOpenDepositConsumerThatIsNotRemovedCounts) {
    struct Case {
        const char* name;
        float remaining;
        bool removedLater;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"deposit missing", 2, false, true},
        {"deposit complete", 0, false, false},
        {"removed after it was listed", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DepositService fresh;
        EXPECT_FALSE(fresh.HasAnyUnfulfilledConsumers());
        auto sector = std::make_shared<DepositSector>();
        sector->remaining = c.remaining;
        fresh.AddMapObject(sector);
        sector->removed = c.removedLater;
        EXPECT_EQ(fresh.HasAnyUnfulfilledConsumers(), c.counts);
    }
}

TEST_F(DepositServiceTest,
       AMapObjectConsumerCountsForAProviderItRequiresUnlessItIsDoneOrStandsOnABlockedCell) {
    struct Case {
        const char* name;
        std::function<void(DepositServiceTest&)> arrange;
        bool counts;
    };
    const std::vector<Case> cases = {
        {"requires it, no view", [](DepositServiceTest&) {}, true},
        {"requires it, view on a free cell",
         [](DepositServiceTest& t) {
             t.ViewFor(t.ruin, {3, 4});
         },
         true},
        {"does not require it", [](DepositServiceTest& t) { t.ruin->required.clear(); }, false},
        {"fulfilled", [](DepositServiceTest& t) { t.ruin->fulfilled = true; }, false},
        {"removed after it was listed", [](DepositServiceTest& t) { t.ruin->removed = true; }, false},
        {"its view stands on a blocked cell",
         [](DepositServiceTest& t) {
             t.ViewFor(t.ruin, {3, 4});
             t.blocks.blocked.insert({BusinessSectorsTypes::Town, {3, 4}});
         },
         false},
        {"the cell is blocked in another sector",
         [](DepositServiceTest& t) {
             t.ViewFor(t.ruin, {3, 4});
             t.blocks.blocked.insert({BusinessSectorsTypes::Farm, {3, 4}});
         },
         true},
        {"blocked cell but no view",
         [](DepositServiceTest& t) {
             t.blocks.blocked.insert({BusinessSectorsTypes::Town, {0, 0}});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ruin = std::make_shared<Ruin>();
        ruin->required = {debris.get()};
        blocks.blocked.clear();
        gameManager.views.clear();
        DepositService fresh;
        SetUpService(fresh);
        fresh.AddMapObject(ruin);
        c.arrange(*this);
        EXPECT_EQ(fresh.HasAnyUnfulfilledMapObjectConsumers(debris), c.counts);
        EXPECT_FALSE(fresh.HasAnyUnfulfilledMapObjectConsumers(nullptr));
        // Standing on a blocked cell keeps it listed.
        EXPECT_EQ(Roles(fresh, ruin), "---R");
    }
}

TEST_F(DepositServiceTest, EachSignalUpdatesTheListsAndTheAttentionsAsItShould) {
    struct Case {
        const char* name;
        std::function<void(DepositServiceTest&)> dispatch;
        const char* debrisRoles;  // the debris' lists after the signal
        int providerUpdates;      // attention updates of the registered provider and consumer
        int consumerUpdates;
    };
    const std::vector<Case> cases = {
        {"object removed", [](DepositServiceTest& t) { t.removed.Dispatch(t.debris); }, "----", 0, 1},
        {"object view removed", [](DepositServiceTest& t) { t.viewRemoved.Dispatch(t.debris); }, "----", 0,
         1},
        {"another object removed",
         [](DepositServiceTest& t) { t.removed.Dispatch(std::make_shared<Debris>()); }, "DP--", 1, 1},
        {"building dropped", [](DepositServiceTest& t) { t.dropped.Dispatch(t.ruin); }, "DP--", 0, 1},
        {"dwelling upgraded",
         [](DepositServiceTest& t) { t.dwellingUpgrade.Dispatch(std::make_shared<Dwelling>()); }, "DP--", 1,
         0},
        {"object unblocked",
         [](DepositServiceTest& t) { t.blockedChange.Dispatch(std::make_shared<Debris>(), false); }, "DP--",
         1, 0},
        {"object blocked",
         [](DepositServiceTest& t) { t.blockedChange.Dispatch(std::make_shared<Debris>(), true); }, "DP--", 0,
         0},
        {"locked area changed",
         [](DepositServiceTest& t) { t.lockedAreaChange.Dispatch(std::make_shared<Debris>()); }, "DP--", 1,
         0},
        {"reward claimed", [](DepositServiceTest& t) { t.claimReward.Dispatch(t.ruin, true); }, "DP--", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameManager.views.clear();
        debris = std::make_shared<Debris>();
        ruin = std::make_shared<Ruin>();
        DepositService fresh;
        SetUpService(fresh);
        fresh.Init();
        fresh.AddMapObject(debris);
        fresh.AddMapObject(ruin);
        RecordingAttention& providerAttention = ViewFor(debris);
        RecordingAttention& consumerAttention = ViewFor(ruin);
        c.dispatch(*this);
        EXPECT_EQ(Roles(fresh, debris), c.debrisRoles);
        EXPECT_EQ(Roles(fresh, ruin), "---R");
        EXPECT_EQ(providerAttention.updates, c.providerUpdates);
        EXPECT_EQ(consumerAttention.updates, c.consumerUpdates);
        fresh.Dispose();
    }
}

}  // namespace fd::deposit_service_tests
