/*
 * Checks the pieces of the building panels against in-memory fakes: the header's texts and price
 * block, the gain lines of an upgrade, the stars of a booster tooltip, and the reward timer with
 * its skip. Both UI fixtures follow one order: bind the fakes, build a piece from its registered
 * template, instantiate it under the canvas and tick the engine. A test then changes a fake, calls
 * the piece, and reads the outcome from labels and active flags or from what the fakes recorded.
 * The gain and star tests need no scene, because they call free functions with plain values.
 */
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/data/conditions/ConditionData.h"
#include "core/clock/ISkipTimerHelper.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "ui/UiSceneFixture.h"
#include "ui/panels/BoosterTooltipView.h"
#include "ui/panels/BuildingPanelView.h"
#include "ui/panels/HeaderUIPiece.h"
#include "ui/panels/RewardTimerUIPiece.h"
#include "ui/panels/RotationButtonUIPiece.h"
#include "ui/panels/UpgradePanelView.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

namespace fd::building_pieces_tests {

using testing::UiSceneFixture;

// A building of type 7 at a level, with the next level's conditions, price and discovery.
class Building final : public test::StubMapBuilding {
public:
    // Only the level is fixed here. Conditions, price and the discoverable flag are public fields
    // that a test fills in before or after the building goes into the catalogue.
    explicit Building(int atLevel) : level(atLevel) {}
    using StubMapBuilding::CostPrice;
    using StubMapBuilding::Discoverable;
    using StubMapBuilding::Level;
    using StubMapBuilding::ObjectTypeID;
    // The using lines above keep any other base overloads of these names visible; an override
    // declared here would hide them.
    int Level() const override { return level; }
    // Type 7 is also the first half of the catalogue key: the tests file the next level under {7,
    // level + 1}, so both numbers must change together.
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(7); }
    std::string Name() const override { return "Bakery"; }
    // The element type needs its namespace because the method of the same name hides the type
    // inside this class. The reference is to the public field, so a caller reads exactly what the
    // test stored.
    std::vector<fd::ConditionGroup>& ConditionGroup() override { return conditions; }
    const Price& CostPrice() const override { return cost; }
    bool Discoverable() const override { return discoverable; }
    // TheNextLevelsStatus searches the log for this text followed by "holds no number", so a new
    // value here has to be copied there.
    std::string GetMapIDString() const override { return "bakery 17"; }

    int level;
    std::vector<fd::ConditionGroup> conditions;
    Price cost;
    bool discoverable = false;
};

// Builds a group with a single condition of type 1. The parameter stays a string, which lets a row
// pass "nine" as well as "9" and reach the branch for unreadable numbers.
ConditionGroup PlayerLevel(const std::string& parameter) {
    ConditionGroup group;
    group.ConditionData.push_back(ConditionData(1, static_cast<ConditionTypes>(1), ConditionSource{},
                                                {SerializebleKeyValuePair{"value_1", parameter}}));
    return group;
}

class HeaderUIPieceTest : public UiSceneFixture {
protected:
    // Bindings and texts are in place before the piece is instantiated and ticked, so that
    // whatever it looks up while starting is already there.
    void SetUp() override {
        UiSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The fake is handed over as a reference to the bound interface. The fixture keeps the
        // object, so later edits to the catalogue reach the header.
        binder.Bind<IMapObjectsData>().ToValue(static_cast<IMapObjectsData&>(catalogue));
        binder.Bind<IPlayerResources>().ToValue(static_cast<IPlayerResources&>(wallet));
        auto& table = Instance<localization::TranslationTable>();
        // Each {0} is the place where the header puts a level. The seventh key holds a space and
        // two Cyrillic capitals written as escapes; retyped with Latin letters it would be a
        // different key, and the row with two groups would no longer find its text.
        table.AddLanguage("game", {"English", "en"},
                          {{"UICommon/UI_LEVEL_MAX", "Level {0}, the last"},
                           {"UICommon/UI_LEVEL_STATUS_COMPLETE", "Complete"},
                           {"UICommon/UI_LEVEL", "Level {0}"},
                           {"UICommon/UI_LEVEL_STATUS_MERGE", "Merge it"},
                           {"UICommon/UI_CURRENT_LEVEL_MAX_BY_PLAYER_LEVEL", "Level {0} for now"},
                           {"UICommon/UI_CURRENT_LEVEL_MAX_BY_PLAYER_LEVEL_DESCRIPTION", "Reach level {0}"},
                           {"UICommon/UI_CURRENT_LEVEL _\u041C\u0410X", "Level {0}, upgrade it"},
                           {"UICommon/UI_CURRENT_LEVEL_MAX_DESCRIPTION", "Upgrade"}});
        table.SetCurrentLanguage("en");
        RegisterUIPieceTemplates(registry);
        // The built object is the template and stays with the fixture. The tests work on the copy
        // instantiated under the canvas, and header is a plain pointer into that copy.
        built = registry.Build("HeaderUIPiece");
        header = engine::Instantiate(*built, canvasObject)->GetComponent<HeaderUIPiece>();
        engine.Tick(0.1f);
    }
    // A missing part or label gives "<missing>" instead of a null access, so a wrong path shows up
    // as a readable mismatch in the failing expectation.
    std::string Text(std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(header->GetGameObject(), path);
        auto* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<missing>";
    }
    // Reads the part's own flag, not that of its parents. A part that isn't found also counts as
    // inactive, so an expectation of false only means something next to one of true for the same
    // path.
    bool Active(std::string_view path) const {
        engine::GameObject* part = ui::FindDescendant(header->GetGameObject(), path);
        return part != nullptr && part->ActiveSelf();
    }

    test::StubMapObjectsData catalogue;
    test::FakePlayerResources wallet;
    std::unique_ptr<engine::GameObject> built;
    HeaderUIPiece* header = nullptr;
    // Captures log entries for the whole life of the fixture; a test that checks several rows has
    // to clear it between them.
    engine::ScopedLogCapture log;
};

// What the header tells of a building's next level, by the kind of that level.
TEST_F(HeaderUIPieceTest, TheNextLevelsStatus) {
    // One row gives the current level, what the catalogue holds one level up, and the texts
    // expected from that.
    struct Case {
        const char* name;
        int level;
        std::optional<std::vector<ConditionGroup>> next;  // none: no next level
        bool discoverable;
        std::string subtitle;
        std::string description;
        bool logged;  // the condition's parameter logged as no number
    };
    // The description names the condition's number plus one: "9" asks for level 10. The text
    // "nine" counts as 0, so it asks for level 1 and leaves a log entry. Two groups, even of the
    // same kind, get the general upgrade texts instead of the player-level ones.
    const std::vector<Case> cases = {
        {"no next level", 3, std::nullopt, false, "Level 3, the last", "Complete", false},
        {"a discoverable next level, level 0 shown as 1", 0, std::vector<ConditionGroup>{}, true, "Level 1",
         "Merge it", false},
        {"one player-level condition of 9", 2, std::vector<ConditionGroup>{PlayerLevel("9")}, false,
         "Level 2 for now", "Reach level 10", false},
        {"a player-level condition that is no number", 2, std::vector<ConditionGroup>{PlayerLevel("nine")},
         false, "Level 2 for now", "Reach level 1", true},
        {"two groups: the key as written", 2, std::vector<ConditionGroup>{PlayerLevel("9"), PlayerLevel("4")},
         false, "Level 2, upgrade it", "Upgrade", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Log and catalogue are shared by all rows. Without clearing, the entry logged for "nine"
        // would still be there in the next row, which expects none.
        log.Clear();
        catalogue.entries.clear();
        // For the row without a next level the catalogue stays empty: at level 3 there is nothing
        // under {7, 4}, and the header must report the last level.
        if (c.next.has_value()) {
            auto next = std::make_shared<Building>(c.level + 1);
            next->conditions = *c.next;
            next->discoverable = c.discoverable;
            catalogue.entries[{7, c.level + 1}] = next;
        }
        auto building = std::make_shared<Building>(c.level);
        header->UpdateLocalization(building);
        EXPECT_EQ(Text(HeaderUIPiece::kTitle), "Bakery");
        // The level label prints the level unchanged, unlike the subtitle: the row at level 0
        // expects "0" here and "Level 1" there.
        EXPECT_EQ(Text(HeaderUIPiece::kLevel), std::to_string(c.level));
        EXPECT_EQ(Text(HeaderUIPiece::kSubtitle), c.subtitle);
        EXPECT_EQ(Text(HeaderUIPiece::kDescription), c.description);
        bool logged = false;
        // Any entry containing the text is enough, so other messages and the rest of the wording
        // don't affect the row.
        for (const engine::LogEntry& entry : log.Entries()) {
            logged = logged || entry.message.find("bakery 17 holds no number") != std::string::npos;
        }
        EXPECT_EQ(logged, c.logged);
    }
}

// The building is at level 1 and its next level costs 250 soft currency. The wallet fake is left
// as constructed, so the amount reads owned before needed, "0/250".
TEST_F(HeaderUIPieceTest, ThePriceBlockShowsWhatThePlayerHasOfTheNextLevelsPrice) {
    auto next = std::make_shared<Building>(2);
    next->cost.SoftPrice = 250;
    next->cost.PriceType = PriceType::Soft;
    catalogue.entries[{7, 2}] = next;
    header->UpdateLocalization(std::make_shared<Building>(1));
    EXPECT_TRUE(Active(HeaderUIPiece::kRequiredProducts));
    EXPECT_EQ(Text(HeaderUIPiece::kAmount), "0/250");
    // The catalogue shares this object, so resetting its price is enough to change what the next
    // update finds. The same header is reused, which shows that the block is hidden again and not
    // merely left unshown.
    next->cost = Price();
    header->UpdateLocalization(std::make_shared<Building>(1));
    EXPECT_FALSE(Active(HeaderUIPiece::kRequiredProducts)) << "a next level without a price";
}

// A production building whose first good takes `seconds`, with `slots` slots.
class Factory final : public test::StubMapBuilding, public IProductionBuilding {
public:
    // Puts exactly one good in the list, so its producing time is the only one a comparison
    // between two factories can use.
    Factory(float seconds, int slotCount) : slots(slotCount) {
        auto good = std::make_shared<ProducingItemData>();
        good->ProducingTime(seconds);
        goods.push_back(good);
    }
    // Maximal and available slots are the same number, so a row can't tell which of the two the
    // gain line is based on.
    int MaximalSlotsCount() const override { return slots; }
    int AvailableSlotsCount() const override { return slots; }
    const std::vector<std::shared_ptr<IProducingItemData>>& AvailableProducingGoods() const override {
        return goods;
    }
    const std::vector<std::shared_ptr<IProduceSlot>>& CurrentProduceSlots() const override {
        return produceSlots;
    }
    void CurrentProduceSlots(std::vector<std::shared_ptr<IProduceSlot>>) override {}
    // All four events are one signal: a listener on any of them would hear a dispatch meant for
    // another. The upgrade rows only compare values and dispatch nothing.
    SlotEvent& StartedProduction() override { return events; }
    SlotEvent& OnFinishProduction() override { return events; }
    SlotEvent& OnConfirmFinishProduction() override { return events; }
    SlotEvent& OnSlotShipped() override { return events; }
    bool HasEmptySlot() const override { return false; }
    int CalculateSlotUnlockPrice() const override { return -1; }
    bool IsProductionEmpty() const override { return false; }
    bool HasProductsToCollect() const override { return false; }
    bool IsProduced() const override { return true; }
    void StartProduceGood(const std::shared_ptr<IProducingItemData>&, const std::shared_ptr<IProduceSlot>&,
                          std::function<void(int)>) override {}
    void SkipSlot(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void ShipProduct(const std::shared_ptr<IProduceSlot>&, SlotCallback) override {}
    void UnlockSlot(const std::shared_ptr<IProduceSlot>&) override {}

    int slots;
    std::vector<std::shared_ptr<IProducingItemData>> goods;
    std::vector<std::shared_ptr<IProduceSlot>> produceSlots;
    SlotEvent events;
};

// Carries both the city hall object type and the population interface, so it qualifies whichever
// of the two a caller asks for.
class CityHall final : public test::StubMapBuilding, public IPopulationProvider {
public:
    explicit CityHall(int populationLimit) : limit(populationLimit) {}
    using StubMapBuilding::MapObjectType;
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::CityHall; }
    int MaxPopulation() const override { return limit; }
    // Zero at both levels, so the population gains in the city hall row can only come from the
    // limits.
    int CustomPopulation() const override { return 0; }
    int limit;
};

TEST(UpgradeGainsTest, TheGainLinesOfAnUpgrade) {
    struct Case {
        const char* name;
        std::shared_ptr<IMapObject> current;
        std::shared_ptr<IMapObject> next;
        int experience;
        UpgradeGains expected;
    };
    // Lets a row list the gains in one line. The values go into UpgradeGains by position, so the
    // order here must follow the order of its fields; swapping two of the optional strings would
    // still compile.
    const auto gains = [](bool layout, std::optional<std::string> speed, std::optional<std::string> slots,
                          std::optional<std::string> xp, std::optional<std::string> storage,
                          std::optional<std::string> houses) {
        return UpgradeGains{layout,        std::move(speed),   std::move(slots),
                            std::move(xp), std::move(storage), std::move(houses)};
    };
    // Speed is the time saved relative to the old time: (60 - 45) / 60 is 25%, and (80 - 70) / 80
    // is 12.5%, which rounds to the even 12. The city hall gains 121 - 100 = 21 houses, while its
    // storage line is +10% and not the 21% by which the limit grows. Lines that don't apply stay
    // empty rather than showing zero.
    const std::vector<Case> cases = {
        {"60 s to 45 s", std::make_shared<Factory>(60.0f, 2), std::make_shared<Factory>(45.0f, 2), 0,
         gains(true, "25%", std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
        {"equal times, one slot more", std::make_shared<Factory>(60.0f, 2),
         std::make_shared<Factory>(60.0f, 3), 0,
         gains(true, std::nullopt, "new slots: 1", std::nullopt, std::nullopt, std::nullopt)},
        {"a cut of 12.5 goes to the even 12", std::make_shared<Factory>(80.0f, 2),
         std::make_shared<Factory>(70.0f, 2), 0,
         gains(true, "12%", std::nullopt, std::nullopt, std::nullopt, std::nullopt)},
        {"city hall 100 to 121", std::make_shared<CityHall>(100), std::make_shared<CityHall>(121), 0,
         gains(true, std::nullopt, std::nullopt, std::nullopt, "+10%", "+21")},
        {"experience alone keeps the block hidden", std::make_shared<test::StubMapBuilding>(),
         std::make_shared<test::StubMapBuilding>(), 15,
         gains(false, std::nullopt, std::nullopt, "15", std::nullopt, std::nullopt)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The next level goes in as a raw pointer that the row keeps alive. The last argument is
        // the text for the slots line: going from 2 to 3 slots turns it into "new slots: 1".
        const UpgradeGains got =
            ComputeUpgradeGains(*c.current, c.next.get(), c.experience, "new slots: {0}");
        // Comparing field by field makes a failure name the gain that differs. An empty optional
        // equals only another empty one, so an unexpected "0%" would fail too.
        EXPECT_EQ(got.layout, c.expected.layout);
        EXPECT_EQ(got.speed, c.expected.speed);
        EXPECT_EQ(got.slots, c.expected.slots);
        EXPECT_EQ(got.experience, c.expected.experience);
        EXPECT_EQ(got.storage, c.expected.storage);
        EXPECT_EQ(got.dwellingHousesWithUpgrades, c.expected.dwellingHousesWithUpgrades);
    }
}

// A star is lit when its range value is at least the frequency: 2.5 leaves the star of 1 dark and
// lights those of 3 and 5, and a frequency of exactly 3 still lights the star of 3. With two
// ranges for three stars, the third has nothing to compare with and stays dark.
TEST(BoosterTooltipTest, TheStarsAFrequencyLights) {
    struct Case {
        const char* name;
        float frequency;
        std::vector<float> ranges;
        std::size_t stars;
        std::vector<bool> lit;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"2.5 with 1, 3, 5", 2.5f, {1.0f, 3.0f, 5.0f}, 3, {false, true, true}, false},
        {"on a range's edge", 3.0f, {1.0f, 3.0f, 5.0f}, 3, {false, true, true}, false},
        {"fewer ranges than stars: only those covered", 0.5f, {1.0f, 3.0f}, 3, {true, true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as false for each row because the call reports through this variable; a value
        // kept from an earlier row would hide a missing report.
        bool logged = false;
        EXPECT_EQ(LitPowerStars(c.frequency, c.ranges, c.stars, "tooltip", logged), c.lit);
        EXPECT_EQ(logged, c.logged) << "the short ranges are logged";
    }
}

}  // namespace fd::building_pieces_tests

namespace fd::reward_timer_piece_tests {

using testing::UiSceneFixture;

// A building with timed rewards whose timer the test holds; it answers the reward question
// through its reward-icon event at once, rewards waiting or not.
class RewardHouse final : public test::StubMapBuilding, public ITimedRewards {
public:
    using StubMapBuilding::HasUnclaimedRewards;
    using StubMapBuilding::MapID;
    // AFreeSkipFillsTheRewardsAndReportsTheSkip expects this number as the map id passed to the
    // timer service.
    Id_IMapObject MapID() const override { return Id_IMapObject(42); }
    bool HasUnclaimedRewards() const override { return waiting; }
    void InitTimerForReward() override {}
    bool HasTimedReward() override { return true; }
    bool AutoCollectRewards() override {
        m_clicked.Dispatch();
        return false;
    }
    // Hands out the same timer every time, so the time that Lend sets is the time the piece sees.
    std::shared_ptr<ITimer> RewardTimer() const override { return timer; }
    // Counts calls instead of setting a flag, so a test can tell one finish from two.
    void OnRewardTimerFinished() override { ++finished; }
    signals::Signal<>& RewardIconClicked() override { return m_clicked; }
    signals::Signal<>& TimerIsReady() override { return m_ready; }

    bool waiting = false;
    std::shared_ptr<test::SteppedTimer> timer = std::make_shared<test::SteppedTimer>();
    int finished = 0;

private:
    signals::Signal<> m_clicked;
    signals::Signal<> m_ready;
};

// A bare panel that only adds the interface which RewardTimerUIPiece::Show accepts; everything
// else comes from BuildingPanelView.
class TimerPanel final : public engine::CloneableComponent<TimerPanel, BuildingPanelView<>>,
                         public IUsesRewardTimerUIPiece {
public:
    TimerPanel() = default;
    // Passes the source on to the cloning base. Declaring this constructor removes the implicit
    // default one, which is why that is spelled out above.
    TimerPanel(const TimerPanel& other) : CloneableComponent(other) {}
};

// Skip prices: free from 30 s down.
class Prices final : public ISkipTimerHelper {
public:
    std::shared_ptr<WorthData> GetWorthDataForTime(int seconds) const override {
        // The limit itself is free: 30 s costs 0 and 31 s costs 5.
        return std::make_shared<WorthData>(WorthType::Hard, 0, seconds > 30 ? 5 : 0);
    }
    std::shared_ptr<WorthData> GetWorthDataForTime(float seconds) const override {
        // The cast drops the fraction before the limit is applied, so 30.9 s becomes 30 and is
        // free.
        return GetWorthDataForTime(static_cast<int>(seconds));
    }
};

// Records each skip with its type and map id and otherwise knows no timers: the lookups return
// null, and confirming does nothing.
class Skips final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    std::shared_ptr<ITimer> GetActiveTimer(TimerType, int) override { return nullptr; }
    void ConfirmTimer(TimerType, int) override {}
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType, const TargetData&) override { return nullptr; }
    const TimersData* GetTimersData(TimerType, int, int) const override { return nullptr; }
    void SkipTimer(TimerType type, int mapId) override { skips.emplace_back(type, mapId); }
    std::vector<std::pair<TimerType, int>> skips;
};

// Holds one piece and one panel that are joined only in Lend, so each test picks the time left
// before the piece first sees the house.
class RewardTimerUIPieceTest : public UiSceneFixture {
protected:
    void SetUp() override {
        UiSceneFixture::SetUp();
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<ISkipTimerHelper>().ToValue(static_cast<ISkipTimerHelper&>(prices));
        binder.Bind<ITimerService>().ToValue(static_cast<ITimerService&>(skips));
        RegisterUIPieceTemplates(registry);
        built = registry.Build("RewardTimerUIPiece");
        piece = engine::Instantiate(*built, canvasObject)->GetComponent<RewardTimerUIPiece>();
        // The panel is put together by hand rather than from a template. Its game object owns the
        // component, and the fixture keeps only a plain pointer.
        engine::GameObject& object = canvasObject->CreateChild("Panel");
        object.AddComponent<ui::RectTransform>();
        panel = &object.AddComponent<TimerPanel>();
        engine.Tick(0.1f);
    }
    // Sets a 100 s timer to the wanted time left by ticking it to the matching moment: 20 s left
    // means a tick at 80, and 0 means a tick at 100. The timer comes first because the piece reads
    // it once shown, and the panel must know its building before the piece is attached.
    void Lend(float secondsLeft) {
        house->timer->Start(100.0f, 0, {}, {});
        house->timer->OnServerTick(static_cast<std::int64_t>(100.0f - secondsLeft));
        // std::any gives its value back only under the exact type stored. The house is therefore
        // cast to a pointer to IMapBuilding first; stored as RewardHouse, it would not match a
        // request for the interface.
        panel->Initialize(std::any(std::static_pointer_cast<IMapBuilding>(house)));
        panel->Show();
        piece->Show(panel);
    }
    std::string SkipText() const {
        engine::GameObject* part = ui::FindDescendant(piece->GetGameObject(), RewardTimerUIPiece::kSkipText);
        auto* label = part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : "<missing>";
    }

    Prices prices;
    Skips skips;
    std::shared_ptr<RewardHouse> house = std::make_shared<RewardHouse>();
    std::unique_ptr<engine::GameObject> built;
    RewardTimerUIPiece* piece = nullptr;
    TimerPanel* panel = nullptr;
};

// The tick at 100 uses up the whole timer. The free-skip test takes the same steps with 20 s left
// and finds the panel visible, so it is the spent timer that hides it here.
TEST_F(RewardTimerUIPieceTest, ATimerAlreadyRunOutHidesThePanel) {
    Lend(0.0f);
    EXPECT_FALSE(panel->Visible());
}

// A free time left shows the free label, and the skip ends the timer without a popup, reported to
// the timer service once.
TEST_F(RewardTimerUIPieceTest, AFreeSkipFillsTheRewardsAndReportsTheSkip) {
    // With 20 s left the price is 0, which selects the free label.
    Lend(20.0f);
    ASSERT_TRUE(panel->Visible());
    // This fixture loads no translations, so the expected text has the form of a key.
    EXPECT_EQ(SkipText(), "Localization/FREE_LABEL");
    piece->OnSkipClick();
    EXPECT_EQ(house->finished, 1);
    // Comparing the whole list checks the type, the map id and the count together; a second report
    // would fail.
    EXPECT_EQ(skips.skips, (std::vector<std::pair<TimerType, int>>{{TimerType::BuildingRewardTimer, 42}}));
    EXPECT_FALSE(panel->Visible());
}

}  // namespace fd::reward_timer_piece_tests
