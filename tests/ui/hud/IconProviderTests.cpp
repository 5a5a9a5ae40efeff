/*
 * Checks which sprite the icon provider picks for quest conditions, reward boxes and special
 * orders, and where it places the icon. Conditions go in with a kind, a requirement id and levels,
 * and the result is read from the image of one real icon in a small engine scene. The generator
 * double never has a model, so lookups that ask for one end in their fallback sprite. The sprites
 * come from placeholder settings and are told apart by name.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/MapObjectStubs.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/hud/IconProvider.h"

#include <gtest/gtest.h>

namespace fd::test::icon_provider_tests {

// A condition of a kind, a requirement id and levels; the rest does nothing.
class IconCondition final : public ICondition {
public:
    // Takes the kind as a plain number and casts it, so a test can also pass kinds the settings
    // have no entry for.
    IconCondition(int type, int requirement, int level, int viewLevel)
        : m_type(static_cast<ConditionTypes>(type)),
          m_requirement(requirement),
          m_level(level),
          m_viewLevel(viewLevel) {}
    int ConditionId() const override { return 1; }
    void ConditionId(int) override {}
    ConditionTypes ConditionType() const override { return m_type; }
    void ConditionType(ConditionTypes value) override { m_type = value; }
    int Level() const override { return m_level; }
    void Level(int value) override { m_level = value; }
    int ViewLevel() const override { return m_viewLevel; }
    // Really stores the value, because the provider writes the level back into a condition that
    // has no view level.
    void ViewLevel(int value) override { m_viewLevel = value; }
    MapObjectintTypes BuildingType() const override { return MapObjectintTypes{}; }
    void BuildingType(MapObjectintTypes) override {}
    BusinessSectorsTypes SectorsType() const override { return BusinessSectorsTypes::Town; }
    void SectorsType(BusinessSectorsTypes) override {}
    ConditionAchievedSignal& SignalOnAchieved() override { return m_achieved; }
    bool IsAchived() const override { return false; }
    void IsAchived(bool) override {}
    std::string Description() const override { return {}; }
    void InitServerBalanceData() override {}
    void InitServerStatesData() override {}
    void InitAchievedStateData() override {}
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition&) override {}
    void StartEvaluateCondition() override {}
    // The id given to the constructor is what tells apart conditions of the same kind, such as a
    // merge of fields from other merges.
    Requirement GetConditionRequirement() const override { return Requirement(m_requirement, 1, 0); }
    std::shared_ptr<ICondition> Clone() const override { return nullptr; }
    void Dispose() override {}

private:
    ConditionTypes m_type;
    int m_requirement;
    int m_level;
    int m_viewLevel;
    ConditionAchievedSignal m_achieved;
};

// Records which model the provider asks for; has none.
class RecordingGenerator final : public StubMapObjectsGenerator {
public:
    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) override {
        // Keeps the id and level of each request in order, so a test can check both that a model
        // was asked for and with what.
        asked.emplace_back(id.Value(), level);
        return nullptr;
    }
    std::vector<std::pair<int, int>> asked;
};

class IconProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The generator is set before Init, the order the offset test follows too for its own
        // provider.
        provider.jMapObjectsGenerator = &generator;
        provider.Init();
        engine::GameObject& object = engine.CreateGameObject("QuestIcon");
        // A place away from zero, so that an offset added to it differs from one that replaces it.
        object.AddComponent<ui::RectTransform>().SetAnchoredPosition({10.0f, 20.0f});
        auto& image = object.AddComponent<ui::Image>();
        icon = &object.AddComponent<QuestImageIcon>();
        icon->_image = engine::ObjectRef<ui::Image>(&image);
    }
    std::string Shown() const {
        const auto& sprite = icon->_image->GetSprite();
        // An image without a sprite gives an empty name, so a missing sprite fails as a plain
        // mismatch and not as a crash.
        return sprite ? sprite->name : std::string();
    }

    // Declared first and so destroyed last: the icon lives in this engine, and the provider goes
    // before the generator it points to.
    engine::Engine engine;
    RecordingGenerator generator;
    IconProvider provider;
    QuestImageIcon* icon = nullptr;
};

// The kinds whose icon is a sprite of its own: merges of the field or of anything else, purchases
// by map object kind.
TEST_F(IconProviderTest, ConditionKindsShowTheirSprites) {
    // Name is used only in failure messages; type and requirement go into the condition, and shown
    // is the sprite name expected.
    struct Row {
        const char* name;
        int type;
        int requirement;
        const char* shown;
    };
    const std::vector<Row> rows = {
        {"merge of fields", 75, 6, "CropsMerge"},
        {"merge of anything else", 75, 5, "Merge"},
        {"houses bought", 99, 1, "Residential"},
        {"tiles bought", 99, 38, "Decoration"},
        {"debris bought", 99, 40, "ConditionPickDebris"},
        {"another kind bought", 99, 12, "ConditionDefault"},
        {"seeds", 85, 0, "Seed"},
        {"a kind the settings leave out", 80, 0, "ConditionDefault"},
    };
    // All rows share one icon, so each call also has to replace the sprite left by the row before.
    // Kind 99 shows the two steps of a choice: requirement 1 gives Residential, while 12 has no
    // sprite of its own and falls back to ConditionDefault.
    for (const Row& row : rows) {
        IconCondition condition(row.type, row.requirement, 1, 1);
        provider.SetQuestImageIcon(*icon, &condition);
        EXPECT_EQ(Shown(), row.shown) << row.name;
    }
    provider.SetQuestImageIcon(*icon, static_cast<ICondition*>(nullptr));
    EXPECT_EQ(Shown(), "ConditionDefault") << "no condition";
}

TEST_F(IconProviderTest, AConditionWithoutViewLevelUsesAndKeepsItsLevel) {
    // The view level is 0 and the level 4, so 4 is used and stored in the condition. The generator
    // is then asked once, for id 31 at level 4, and as it returns null the merge-by-id sprite is
    // shown.
    IconCondition condition(100, 31, 4, 0);
    provider.SetQuestImageIcon(*icon, &condition);
    EXPECT_EQ(condition.ViewLevel(), 4);
    ASSERT_EQ(generator.asked.size(), 1u);
    EXPECT_EQ(generator.asked.front(), (std::pair<int, int>{31, 4}));
    EXPECT_EQ(Shown(), "ConditionMergeById") << "no model: the merge-by-id sprite";
}

TEST_F(IconProviderTest, RewardBoxesAreClampedAndNoneWithoutBoxes) {
    // Four boxes make 0 to 3 the valid range, so -3 becomes 0 and 99 becomes 3.
    ASSERT_EQ(provider.Settings().rewardBoxSprites.size(), 4u);
    EXPECT_EQ(provider.GetRewardBoxSprite(-3)->name, "RewardBox0");
    EXPECT_EQ(provider.GetRewardBoxSprite(99)->name, "RewardBox3");
    IconProviderSettings empty = IconProviderSettings::Placeholders();
    // With no boxes there is no index left to clamp to, so the result is null even for 0.
    empty.rewardBoxSprites.clear();
    // Neither Init nor a generator is needed here, since the box sprites are read from the
    // settings alone.
    const IconProvider without(std::move(empty));
    EXPECT_EQ(without.GetRewardBoxSprite(0), nullptr);
}

TEST_F(IconProviderTest, SpecialOrdersHaveBadgesForTheirThreeSectorsOnly) {
    EXPECT_EQ(provider.GetSpecialOrderIcon(1)->name, "SpecialOrderTown");
    EXPECT_EQ(provider.GetSpecialOrderIcon(3)->name, "SpecialOrderHeavy");
    EXPECT_EQ(provider.GetSpecialOrderIcon(5)->name, "SpecialOrderFarm");
    // A number without a badge gives null and no default sprite, so callers have to check the
    // result.
    EXPECT_EQ(provider.GetSpecialOrderIcon(0), nullptr);
    // The sector overload finds the same badge as number 5 does above.
    EXPECT_EQ(provider.GetSectorSpecialOrderIcon(BusinessSectorsTypes::Farm)->name, "SpecialOrderFarm");
    EXPECT_EQ(provider.GetSectorSpecialOrderIcon(BusinessSectorsTypes::Global), nullptr);
}

// Offsets start from the icon's first place each time, so a reused icon never drifts.
TEST_F(IconProviderTest, OffsetsStartFromTheIconsFirstPlaceEachTime) {
    IconProviderSettings settings = IconProviderSettings::Placeholders();
    // One offset, for one map object type; it is added to the place the icon had when it was first
    // used.
    settings.iconOffsetsByMapType = {{{MapObjectintTypes::DwellingHouse}, {5.0f, -3.0f}}};
    IconProvider offsetting(std::move(settings));
    offsetting.jMapObjectsGenerator = &generator;
    offsetting.Init();
    // Kind 99 with requirement 1, the houses row of the sprite table, which is matched to the
    // DwellingHouse offset.
    IconCondition houses(99, 1, 1, 1);
    // The icon starts at 10, 20, so the offset 5, -3 puts it at 15, 17 both times. Adding to the
    // current place would give 20, 14 in the second round.
    for (int time = 0; time < 2; ++time) {
        offsetting.SetQuestImageIcon(*icon, &houses);
        const engine::Vector2 at =
            icon->GetGameObject().GetComponent<ui::RectTransform>()->AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, 15.0f) << "time " << time;
        EXPECT_FLOAT_EQ(at.y, 17.0f) << "time " << time;
    }
}

}  // namespace fd::test::icon_provider_tests
