/*
 * Checks that PlatformsService holds one platform per map id and drops or moves the entry when its
 * building is removed, released or given a new id. A registration comes either as a bare map id or
 * with the building itself, and the second form is the one used to follow a change of id. Two
 * events drive the service from outside: the fixture's removed signal and the commit event that
 * Building::Commit fires.
 */
#include <memory>
#include <string>
#include <vector>

#include "city/map/PlatformsService.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "support/MapObjectStubs.h"

#include <gtest/gtest.h>

namespace fd {
namespace platforms_service_tests {

// A building whose map id the test sets and commits.
class Building final : public test::StubMapBuilding {
public:
    explicit Building(int mapId) : m_mapId(mapId) {}
    using StubMapBuilding::MapID;
    Id_IMapObject MapID() const override { return m_mapId; }
    void Commit(int mapId) {
        // The old id is kept for the event, which goes out after the new one is in place: a
        // listener gets the former id as argument and reads the new one from the building.
        const Id_IMapObject previous = m_mapId;
        m_mapId = mapId;
        EventOnCommitBuilding().Dispatch(previous, *this);
    }

private:
    Id_IMapObject m_mapId;
};

// The table cases act through a reference to the fixture, so its members are public.
class PlatformsServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        // The pointer is set before PostConstruct, so that the service has the signal when it
        // starts up.
        service.jSignalOnMapObjectRemoved = &removed;
        service.PostConstruct();
    }

    // Declared before the service, so it is destroyed after it and is still there when the service
    // lets go.
    SignalOnMapObjectRemoved removed;
    PlatformsService service;
    std::shared_ptr<Building> platform = std::make_shared<Building>(500);
    std::shared_ptr<Building> otherPlatform = std::make_shared<Building>(501);
};

TEST_F(PlatformsServiceTest, ARegistrationReplacesTheFormerPlatform) {
    EXPECT_FALSE(service.IsPartOfPlatform(7));
    service.SetIsPartOfPlatform(7, platform);
    service.SetIsPartOfPlatform(7, otherPlatform);
    EXPECT_TRUE(service.IsPartOfPlatform(7));
    EXPECT_EQ(service.PlatformOf(7), otherPlatform);
    EXPECT_FALSE(service.IsPartOfPlatform(8));
}

TEST_F(PlatformsServiceTest, AnEntryGoesWhenItsBuildingLeavesTheMapOrItsSlot) {
    struct Case {
        const char* name;
        void (*leave)(PlatformsServiceTest&, const std::shared_ptr<Building>&);
    };
    const std::vector<Case> cases = {
        {"removed from the map",
         [](PlatformsServiceTest& t, const std::shared_ptr<Building>& b) { t.removed.Dispatch(b); }},
        {"released from its slot",
         [](PlatformsServiceTest& t, const std::shared_ptr<Building>& b) {
             t.service.ReleaseFromPlatform(b->MapID().Value());
         }},
    };
    for (const Case& c : cases) {
        for (const bool followed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (followed ? ", registered with the building" : ", by map id"));
            // In the pass by map id the service has not met this object before, so a removal has
            // to find the entry through the id 7 it carries.
            auto building = std::make_shared<Building>(7);
            auto neighbour = std::make_shared<Building>(8);
            if (followed) {
                service.SetIsPartOfPlatform(building, platform);
                service.SetIsPartOfPlatform(neighbour, platform);
            } else {
                service.SetIsPartOfPlatform(7, platform);
                service.SetIsPartOfPlatform(8, platform);
            }
            c.leave(*this, building);
            EXPECT_FALSE(service.IsPartOfPlatform(7));
            EXPECT_TRUE(service.IsPartOfPlatform(8));
            // Entry 7 is already gone; dropping 8 as well lets the next pass start with neither
            // registered.
            service.ReleaseFromPlatform(8);
        }
    }
    // A removed object that was never registered, or none at all, changes nothing.
    service.SetIsPartOfPlatform(9, platform);
    removed.Dispatch(std::make_shared<Building>(10));
    removed.Dispatch(nullptr);
    EXPECT_TRUE(service.IsPartOfPlatform(9));
}

TEST_F(PlatformsServiceTest, AnEntryFollowsItsBuildingThroughTheCommitOfItsMapId) {
    auto building = std::make_shared<Building>(-3);
    service.SetIsPartOfPlatform(building, platform);
    EXPECT_TRUE(service.IsPartOfPlatform(-3));
    building->Commit(812);
    EXPECT_FALSE(service.IsPartOfPlatform(-3));
    EXPECT_TRUE(service.IsPartOfPlatform(812));
    EXPECT_EQ(service.PlatformOf(812), platform);
    // Still followed under the new id: removal drops it.
    removed.Dispatch(building);
    EXPECT_FALSE(service.IsPartOfPlatform(812));
    // Once released, a later commit brings nothing back.
    building->Commit(813);
    // The building is alive and still fires its event, so this would fail if the removal had
    // dropped the entry but kept following the building.
    EXPECT_FALSE(service.IsPartOfPlatform(813));
}

TEST_F(PlatformsServiceTest, AServiceThatIsGoneHearsNoMore) {
    auto building = std::make_shared<Building>(-4);
    {
        // The inner scope destroys the service while the building and the signal live on, so the
        // two dispatches after it would reach any listener left connected.
        PlatformsService shortLived;
        shortLived.jSignalOnMapObjectRemoved = &removed;
        shortLived.PostConstruct();
        shortLived.SetIsPartOfPlatform(building, platform);
    }
    building->Commit(900);
    removed.Dispatch(building);
    SUCCEED();  // no use after free under the sanitizers
}

}  // namespace platforms_service_tests
}  // namespace fd
