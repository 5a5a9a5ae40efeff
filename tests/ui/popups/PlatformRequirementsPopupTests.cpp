/*
 * Tests two static functions of PlatformRequirementsPopup without showing a popup.
 * SortRequirements gets slot lists built from small id and parent specs, and its result is read
 * back as ids, or as an empty optional plus a logged error when no order exists. Look gets slots,
 * groups of buildings at hand and a locked flag, and its answer is compared field by field with
 * what a row should display. The cases sit in tables inside the tests, and their names are printed
 * when a check fails.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/consumers/PlatformRequirement.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "support/MapObjectStubs.h"
#include "ui/popups/PlatformRequirementsPopup.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

struct SlotSpec {
    int id;
    // Empty means a root; otherwise the id of the slot this one depends on, which need not be in
    // the list.
    std::optional<int> parent;
};

// Keeps the order of the specs, which matters because the sorted order depends on the input order.
PlatformRequirementsPopup::Slots MakeSlots(const std::vector<SlotSpec>& specs) {
    PlatformRequirementsPopup::Slots slots;
    for (const SlotSpec& spec : specs) {
        auto slot = std::make_shared<PlatformRequirement>();
        slot->Id(spec.id);
        slot->ParentRequirementId = spec.parent;
        slots.push_back(slot);
    }
    return slots;
}

// Reduces slots to their ids, so that an order can be compared, and printed on failure, as plain
// numbers.
std::vector<int> Ids(const PlatformRequirementsPopup::Slots& slots) {
    std::vector<int> ids;
    for (const auto& slot : slots) {
        ids.push_back(slot->Id());
    }
    return ids;
}

// Parents come first; roots in reverse input order, a parent's children in reverse listing, each
// followed by its own subtree; a parent that names no slot counts as none.
TEST(PlatformRequirementsOrder, ParentsComeBeforeTheirChildren) {
    struct Case {
        const char* name;
        std::vector<SlotSpec> slots;
        std::vector<int> order;
    };
    // In the first row the roots are 1 and 2; reversed they give 2, 1, and 3 follows its parent 1.
    // In "a parent that is no slot", 2 names 9, which nobody has, so 2 is a root too and comes out
    // before 1.
    const std::vector<Case> cases = {
        {"C child of A", {{1, {}}, {2, {}}, {3, 1}}, {2, 1, 3}},
        {"X and Y children of P", {{1, {}}, {2, 1}, {3, 1}}, {1, 3, 2}},
        {"a child listed before its parent", {{3, 1}, {1, {}}}, {1, 3}},
        {"a chain", {{3, 2}, {2, 1}, {1, {}}}, {1, 2, 3}},
        {"a parent that is no slot", {{1, {}}, {2, 9}}, {2, 1}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        const auto sorted = PlatformRequirementsPopup::SortRequirements(MakeSlots(c.slots));
        // The result is dereferenced next, so an empty optional must end the test here. The "none"
        // row also passes this check: no slots give an empty list, not a failure.
        ASSERT_TRUE(sorted.has_value()) << c.name;
        EXPECT_EQ(Ids(*sorted), c.order) << c.name;
    }
}

// Slots that name each other as parents, or share an id, cannot be ordered: nothing is listed and
// the error is logged.
TEST(PlatformRequirementsOrder, ACycleOrATwiceUsedIdOrdersNothing) {
    struct Case {
        const char* name;
        std::vector<SlotSpec> slots;
        const char* logged;
    };
    // One bad group spoils the whole list: in the third row slot 1 is a proper root, but 2 waits
    // for 4, 4 for 3 and 3 for 2, so not even slot 1 is returned.
    const std::vector<Case> cases = {
        {"A child of B, B child of A", {{1, 2}, {2, 1}}, "Cycle detected in requirements!"},
        {"a slot its own parent", {{1, {}}, {2, 2}}, "Cycle detected in requirements!"},
        {"a longer cycle under a root", {{1, {}}, {2, 4}, {3, 2}, {4, 3}}, "Cycle detected in requirements!"},
        {"one id twice", {{1, {}}, {1, {}}}, "Platform requirement id 1 is used twice"},
    };
    // The active channels outlive this test, so they are saved here and put back after the loop.
    // The loop uses EXPECT, not ASSERT, because an early return would skip the restore.
    const LoggingChannel saved = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::Debug);
    for (const Case& c : cases) {
        // A new capture for each case, so that a cycle message from one row cannot satisfy the
        // next.
        engine::ScopedLogCapture log;
        EXPECT_FALSE(PlatformRequirementsPopup::SortRequirements(MakeSlots(c.slots)).has_value()) << c.name;
        const std::vector<std::string> messages = log.Messages();
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&c](const std::string& message) {
            return message.find(c.logged) != std::string::npos;
        })) << c.name;
    }
    Logging::ActiveChannels(saved);
}

// Makes a slot at level 1 with no parent set here. Building 64 is the one most rows are about;
// passing 61 makes a slot that belongs to another row.
std::shared_ptr<PlatformRequirement> Slot(int id, PlatformRequirementStatus status, int building = 64) {
    auto slot = std::make_shared<PlatformRequirement>();
    slot->Id(id);
    slot->BuildingId(building);
    slot->BuildingLevel(1);
    slot->RequirementStatus = status;
    return slot;
}

// A building on the map of a given catalogue key.
class Building final : public StubMapBuilding {
public:
    Building(int building, int level) : m_building(building), m_level(level) {}
    using StubMapBuilding::Level;
    using StubMapBuilding::ObjectTypeID;
    // Declaring an override hides other base overloads of the same name; the using-declarations
    // above keep them callable.
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_building); }
    int Level() const override { return m_level; }

private:
    int m_building;
    int m_level;
};

// A row counts the slots of its building and level: the complete ones plus the open ones a building
// at hand could fill, over all of them; its add button, notification, check mark, material and
// opacity follow.
TEST(PlatformRequirementsRows, ARowCountsItsBuildingsSlotsAndTheBuildingsAtHand) {
    using Status = PlatformRequirementStatus;
    // Both groups hold building 64, but the slots ask for level 1, so only this first group can
    // fill one.
    const auto hutGroup = std::vector<std::shared_ptr<IMapObject>>{std::make_shared<Building>(64, 1)};
    const auto otherLevel = std::vector<std::shared_ptr<IMapObject>>{std::make_shared<Building>(64, 2)};
    // The initializers are positional. The number shown is the sum of done and usable slots, and
    // total counts the slots of the same building and level.
    struct Case {
        const char* name;
        MapObjectRequirements slots;
        IRequirementsProvider::ProviderGroups providers;
        bool locked;
        int shown;
        int total;
        bool add;
        bool fake;
        bool notification;
        bool check;
        bool defaultMaterial;
        float opacity;
    };
    // Slot 4 is for building 61, so a row for building 64 has a total of 3, not 4. Being a lambda,
    // it gives each case slot objects of its own.
    const auto threeSlots = [&] {
        return MapObjectRequirements{Slot(1, Status::Complete), Slot(2, Status::Available),
                                     Slot(3, Status::Available), Slot(4, Status::Available, 61)};
    };
    // The child comes first because the test asks about the front slot. Its parent 5 is still
    // open, so the child cannot be filled even with a fitting building at hand: 0 of 1.
    const auto waitingForItsParent = [&] {
        auto child = Slot(1, Status::Available);
        child->ParentRequirementId = 5;
        return MapObjectRequirements{child, Slot(5, Status::Available, 61)};
    };
    // With one slot done, two open and one building at hand, the row shows 1 + 1 = 2 of 3.
    // Buildings beyond the open slots do not count: one open slot and two groups show 1 of 1. In
    // "all delivered" the Unavailable slot counts toward the total of 2 but is not open, so the
    // check mark appears at 1 of 2.
    const std::vector<Case> cases = {
        {"the open slot waits for its parent: nothing to add",
         waitingForItsParent(),
         {hutGroup},
         false,
         0,
         1,
         false,
         true,
         true,
         false,
         false,
         1.0f},
        {"one of three done, one at hand",
         threeSlots(),
         {hutGroup},
         false,
         2,
         3,
         true,
         false,
         false,
         false,
         true,
         1.0f},
        {"one of three done, none at hand",
         threeSlots(),
         {},
         false,
         1,
         3,
         false,
         true,
         true,
         false,
         false,
         1.0f},
        {"none at hand, locked", threeSlots(), {}, true, 1, 3, false, true, false, false, false, 0.5f},
        {"another level at hand",
         threeSlots(),
         {otherLevel},
         false,
         1,
         3,
         false,
         true,
         true,
         false,
         false,
         1.0f},
        {"more at hand than open",
         {Slot(1, Status::Available)},
         {hutGroup, hutGroup},
         false,
         1,
         1,
         true,
         false,
         false,
         false,
         true,
         1.0f},
        {"all delivered",
         {Slot(1, Status::Complete), Slot(2, Status::Unavailable)},
         {hutGroup},
         false,
         1,
         2,
         false,
         false,
         false,
         true,
         true,
         0.5f},
    };
    for (const Case& c : cases) {
        // The row is asked for through the first slot, so a case needs at least one. The cast to a
        // reference throws std::bad_cast if that slot is not a PlatformRequirement.
        const auto& slot = dynamic_cast<const PlatformRequirement&>(*c.slots.front());
        const RequirementRowLook look = PlatformRequirementsPopup::Look(slot, c.slots, c.providers, c.locked);
        // Only the sum is compared, so a slot wrongly moved from done to usable would not show up
        // here.
        EXPECT_EQ(look.done + look.usable, c.shown) << c.name;
        EXPECT_EQ(look.total, c.total) << c.name;
        EXPECT_EQ(look.addButton, c.add) << c.name;
        EXPECT_EQ(look.fakeButton, c.fake) << c.name;
        EXPECT_EQ(look.notification, c.notification) << c.name;
        EXPECT_EQ(look.checkMark, c.check) << c.name;
        EXPECT_EQ(look.defaultMaterial, c.defaultMaterial) << c.name;
        EXPECT_FLOAT_EQ(look.opacity, c.opacity) << c.name;
    }
}

}  // namespace
}  // namespace fd::test
