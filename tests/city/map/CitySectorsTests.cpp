/*
 * Exercises locked sectors and sector areas in two ways: built by hand and queried for geometry,
 * or read from JSON and checked field by field. The fixture turns on all log channels and captures
 * the log, so a test can also count the lines written about rejected entries. Geometry cases start
 * from a helper that fills in a rectangle and initialises it, while the JSON cases go through
 * ReadJson with a default conversion context. Most checks are tables whose row name is printed
 * when a row fails.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace city_sectors_tests {

using engine::Vector2Int;

class CitySectorsTest : public ::testing::Test {
protected:
    // The active channels are process-wide, so they are saved here before being widened and put
    // back in TearDown. Without the widening, a filtered channel could make a log count come out
    // too low.
    void SetUp() override {
        m_channels = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
    }
    void TearDown() override { Logging::ActiveChannels(m_channels); }

    // Counts matching lines, not occurrences: a line holding the text twice adds 1.
    int CountLogged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.PlainMessages()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Built with the fixture, before SetUp runs. GoogleTest makes a new fixture for each test, so
    // counts don't carry over from one test to the next.
    engine::ScopedLogCapture log;

private:
    LoggingChannel m_channels = LoggingChannel::None;
};

// Init comes last because the geometry is asked for only after the four fields are in place.
std::shared_ptr<LockedSector> Sector(int x, int y, int width, int height) {
    auto sector = std::make_shared<LockedSector>();
    sector->X = x;
    sector->Y = y;
    sector->Width = width;
    sector->Height = height;
    sector->Init();
    return sector;
}

TEST_F(CitySectorsTest, TheRectangleContainsAndOverlapsItsOwnCellsOnly) {
    // A 3 x 2 sector at (4, 1) covers x 4..6 and y 1..2.
    const std::shared_ptr<LockedSector> sector = Sector(4, 1, 3, 2);
    struct Case {
        const char* name;
        Vector2Int leftBottom;
        Vector2Int dimension;  // (0, 0): a Contains test of leftBottom
        bool expected;
    };
    // Upper bounds are exclusive: x 4 plus width 3 makes 7 the first column outside. The 2 x 2
    // square at (3, 0) covers x 3..4 and y 0..1, so it shares just cell (4, 1). The 3 x 2
    // rectangle at (1, 1) ends at x 3, one column short.
    const std::vector<Case> cases = {
        {"contains the far inner corner", {6, 2}, {0, 0}, true},
        {"contains the near corner", {4, 1}, {0, 0}, true},
        {"not the column past the right edge", {7, 2}, {0, 0}, false},
        {"not the row above the top", {4, 3}, {0, 0}, false},
        {"not the column left of it", {3, 1}, {0, 0}, false},
        {"a square reaching its corner cell overlaps", {3, 0}, {2, 2}, true},
        {"a rectangle of zero width never overlaps", {0, 0}, {0, 5}, false},
        {"a negative height never overlaps", {4, 2}, {1, -1}, false},
        {"a rectangle ending just before it does not", {1, 1}, {3, 2}, false},
        {"a rectangle around it overlaps", {0, 0}, {20, 20}, true},
    };
    for (const Case& c : cases) {
        // Both dimensions must be 0 to choose Contains, so the rows with (0, 5) and (1, -1) still
        // reach Overlaps and test its handling of degenerate sizes.
        const bool answer = c.dimension.x == 0 && c.dimension.y == 0
                                ? sector->Contains(c.leftBottom)
                                : sector->Overlaps(c.leftBottom, c.dimension);
        EXPECT_EQ(answer, c.expected) << c.name;
    }
    EXPECT_EQ(sector->GetAllPositions().size(), 6U);
    EXPECT_EQ(sector->GetAllPositions().count({6, 2}), 1U);
}

TEST_F(CitySectorsTest, AnAreaWithoutBuildingsIsDisabledAndAllowsNone) {
    struct Case {
        const char* name;
        const char* json;
        bool disabled;
        bool allowsType7;
    };
    // A missing, null or empty list must give the same answer. The [3, 4] row separates the two
    // checks: the area is enabled yet still refuses type 7.
    const std::vector<Case> cases = {
        {"no list", R"({"id": 1, "x": 0, "y": 0, "width": 2, "height": 2})", true, false},
        {"a null list", R"({"id": 1, "buildings_id": null})", true, false},
        {"an empty list", R"({"id": 1, "buildings_id": []})", true, false},
        {"a list without the type", R"({"id": 1, "buildings_id": [3, 4]})", false, false},
        {"a list with the type", R"({"id": 1, "buildings_id": [3, 7]})", false, true},
    };
    for (const Case& c : cases) {
        // A new area for each row keeps ids read by one row from leaking into the next.
        SectorArea area;
        ConversionContext plain;
        area.ReadJson(nlohmann::json::parse(c.json), plain);
        EXPECT_EQ(area.IsDisabled(), c.disabled) << c.name;
        EXPECT_EQ(area.ContainsBuildingTypeId(Id_IMapObjectType(7)), c.allowsType7) << c.name;
    }
}

TEST_F(CitySectorsTest, ALockedSectorIsReadWithItsPriceRewardsAndGeometry) {
    CityLockedSector entry;
    ConversionContext plain;
    entry.ReadJson(nlohmann::json::parse(R"({
        "city_id": 5, "bss_id": 2, "level": 1, "deposit_actual_amount": 4,
        "map_sub_sector": {"id": 31, "bss_id": 2, "x": 4, "y": 1, "width": 3, "height": 2,
                           "art_key": "rocks", "type": 1, "count_levels": 2,
                           "cost": {"cost_soft": 150, "cost_type": 1}, "population": 12,
                           "reward": [{"type": 1, "amount": 40}], "deposit_total_amount": 9}})"),
                   plain);
    EXPECT_EQ(entry.CityId.Value(), 5);
    EXPECT_EQ(entry.BusinessSectorId.Value(), 2);
    EXPECT_EQ(entry.CurrentLevel, 1);
    EXPECT_EQ(entry.DepositActualAmount, 4);
    // ASSERT rather than EXPECT, since the next line dereferences the pointer; the checks on the
    // price and the reward count guard their accesses in the same way.
    ASSERT_NE(entry.LockedSector, nullptr);
    const LockedSector& sector = *entry.LockedSector;
    EXPECT_EQ(sector.SectorId().Value(), 31);
    EXPECT_EQ(sector.ArtName, "rocks");
    EXPECT_EQ(sector.Type, SectorType::Hut);
    EXPECT_EQ(sector.CountDecrease, 2);
    EXPECT_EQ(sector.Population, 12);
    EXPECT_EQ(sector.DepositTotalAmount, 9);
    ASSERT_TRUE(sector.Price.has_value());
    EXPECT_EQ(sector.Price->SoftPrice, 150);
    ASSERT_EQ(sector.Reward.size(), 1U);
    EXPECT_EQ(sector.Reward[0].Amount, 40);
    // Read sectors are initialised: the geometry answers without a further Init.
    EXPECT_EQ(sector.LeftBottomGridPos(), Vector2Int(4, 1));
    EXPECT_EQ(sector.GridDimensions(), Vector2Int(3, 2));
}

TEST_F(CitySectorsTest, ABadLockedSectorIsLoggedAndTheOthersStillLoad) {
    CitySubLockedMap map;
    ConversionContext plain;
    // Of five entries, the first and last are good. Between them sit a null, an object without its
    // sector, and a sector whose x is text, each taking a different rejection path.
    map.ReadJson(nlohmann::json::parse(R"({"locked_sectors": [
        {"map_sub_sector": {"id": 1, "x": 0, "y": 0, "width": 2, "height": 2}},
        null,
        {"level": 3},
        {"map_sub_sector": {"id": 3, "x": "far", "width": 2, "height": 2}},
        {"map_sub_sector": {"id": 4, "x": 10, "y": 10, "width": 2, "height": 2}}]})"),
                 plain);
    // Rejected entries leave no gap: id 4, fifth in the input, ends up at index 1.
    ASSERT_EQ(map.LockedSectors.size(), 2U);
    EXPECT_EQ(map.LockedSectors[0]->LockedSector->SectorId().Value(), 1);
    EXPECT_EQ(map.LockedSectors[1]->LockedSector->SectorId().Value(), 4);
    EXPECT_EQ(CountLogged("is null and is left out."), 1);
    EXPECT_EQ(CountLogged("has no \"map_sub_sector\" and is left out."), 1);
    EXPECT_EQ(CountLogged("cannot be read and is left out"), 1);

    // Sector 4 covers 10..11 on both axes, so (11, 11) is its far corner. The 3 x 3 square at (5,
    // 5) covers 5..7, between that and sector 1's 0..1. A map never read holds no sectors and
    // answers false.
    EXPECT_TRUE(map.ContainsLockedSectors({11, 11}, {1, 1}));
    EXPECT_FALSE(map.ContainsLockedSectors({5, 5}, {3, 3}));
    EXPECT_FALSE(CitySubLockedMap{}.ContainsLockedSectors({0, 0}, {5, 5}));
}

}  // namespace city_sectors_tests
}  // namespace fd
