#include <memory>
#include <string>
#include <vector>

#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/BubbleSignals.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/ISeaportOrdersPanelView.h"
#include "support/ScriptedTap.h"
#include "support/WholeGame.h"
#include "trade/seaport/SeaportService.h"
#include "ui/panels/seaport/SeaportOrdersPanelView.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "vocabulary/AttentionsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_character_game_tests {

using fd::testing::WholeGame;

// The seaport's captain and the splitter, the characters the game scene stands on the Town.
constexpr int kCaptain = 4;
constexpr int kSplitter = 9;
constexpr int kStatue = 21;

// The whole game, ready, against the local server's sample seaport: ship 1 shows order 14, two
// statues of level 2, which the Town holds, so an order is ready at the start.
class MapCharacterGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        seaport = game->Get<SeaportService>();
        ASSERT_NE(seaport, nullptr);
        ASSERT_TRUE(game->RunUntil([this] { return seaport->Ships().size() == 2; }, 3000));
        game->RunFrames(60);
        bubbles = game->Get<SignalShowBubble>()->AddListener(
            [this](const BubbleServerData& bubble) { hellos.push_back(bubble); });
    }

    MapCharacterView* Character(int id) const {
        return dynamic_cast<MapCharacterView*>(game->Get<IGameManager>()->GetMapCharacterView(id));
    }
    bool OrdersPanelOpen() const {
        return game->Get<IUIManager>()->GetActiveView(typeid(ISeaportOrdersPanelView)) != nullptr;
    }
    AttentionsTypes ShownOver(const MapCharacterView& view) const {
        const auto* attention = dynamic_cast<const BuildingAttentionComponent*>(view.AttentionComponent());
        return attention != nullptr && attention->IsShown() ? attention->CurrentAttentionData().AttentionType
                                                            : AttentionsTypes::None;
    }

    // A finger's tap on the character, as the executable's input script gives it.
    void TapCharacter(int id) { ASSERT_TRUE(fd::testing::ScriptedTapOn(*game, id)); }

    std::unique_ptr<WholeGame> game;
    std::shared_ptr<SeaportService> seaport;
    std::vector<BubbleServerData> hellos;
    signals::ScopedConnection bubbles;
};

// Both characters stand on their cells of the Town as views of their own, each with a model of
// kind Character whose map id is the character's.
TEST_F(MapCharacterGameTest, TheSceneStandsTheCaptainAndTheSplitterOnTheTown) {
    struct Row {
        int id;
        MapCharacterView::CharacterType type;
        engine::Vector2Int cell;
    };
    for (const Row row : {Row{kCaptain, MapCharacterView::CharacterType::Seaport, {24, 19}},
                          Row{kSplitter, MapCharacterView::CharacterType::None, {18, 22}}}) {
        MapCharacterView* view = Character(row.id);
        ASSERT_NE(view, nullptr) << row.id;
        EXPECT_EQ(view->CharType, row.type) << row.id;
        EXPECT_EQ(view->GridPosition(), row.cell) << row.id;
        ASSERT_NE(view->CharacterModel(), nullptr) << row.id;
        EXPECT_EQ(view->CharacterModel()->MapID(), Id_IMapObject(row.id));
        EXPECT_EQ(view->CharacterModel()->MapObjectType(), MapObjectintTypes::Character);
        EXPECT_TRUE(view->IsVisible()) << row.id;
    }
    EXPECT_FALSE(game->Get<IGameManager>()
                     ->GetMap(BusinessSectorsTypes::Town)
                     ->GetMapObjectById(Id_IMapObject(kCaptain)))
        << "the characters are no map objects of the city";
}

// With the statues of order 14 on the Town the captain shows the ready order; a finger's tap on him
// says hello and opens the seaport's orders.
TEST_F(MapCharacterGameTest, ATapOnTheCaptainWithAReadyOrderOpensTheOrdersPanel) {
    MapCharacterView* captain = Character(kCaptain);
    ASSERT_NE(captain, nullptr);
    ASSERT_NE(seaport->AnyOrderReadyToComplete(), nullptr);
    EXPECT_TRUE(HasFlag(ShownOver(*captain), AttentionsTypes::ReadyOrderShip)) << game->LogText();
    ASSERT_FALSE(OrdersPanelOpen());

    ASSERT_NO_FATAL_FAILURE(TapCharacter(kCaptain));
    EXPECT_TRUE(OrdersPanelOpen()) << game->LogText();
    ASSERT_EQ(hellos.size(), 1u);
    ASSERT_EQ(hellos[0].Dialog.Texts.size(), 1u);
    EXPECT_EQ(hellos[0].Dialog.Texts[0].Text, "Hi! How are you?");
    EXPECT_FLOAT_EQ(hellos[0].Dialog.Texts[0].Duration, 3.1f);
    EXPECT_EQ(hellos[0].Dialog.Location.Id, kCaptain);
    EXPECT_EQ(hellos[0].Dialog.Location.Type, MapObjectintTypes::Character);
}

// Without a ready order the captain shows no ready marker, and a tap only says hello.
TEST_F(MapCharacterGameTest, ATapOnTheCaptainWithoutAReadyOrderOnlySaysHello) {
    ICityMap* town = game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town);
    for (const auto& statue : *town->FindAllMapObjects(Id_IMapObjectType(kStatue))) {
        statue->SetBlockedState(BlockReason::UnplayableArea, true);
    }
    seaport->UpdateIcons();
    game->RunFrames(30);
    ASSERT_EQ(seaport->AnyOrderReadyToComplete(), nullptr);
    MapCharacterView* captain = Character(kCaptain);
    ASSERT_NE(captain, nullptr);
    EXPECT_FALSE(HasFlag(ShownOver(*captain), AttentionsTypes::ReadyOrderShip));

    ASSERT_NO_FATAL_FAILURE(TapCharacter(kCaptain));
    EXPECT_FALSE(OrdersPanelOpen());
    EXPECT_EQ(hellos.size(), 1u);
}

// The character-quest trigger kind is made by the game's triggers service; the captain's view hands
// out its building model, but the game binds no map character service yet, so the kind finds no
// character: it says so at activation and fires nothing.
TEST_F(MapCharacterGameTest, TheCharacterQuestTriggerLooksForTheCharacterThroughTheCharacterService) {
    MapCharacterView* captain = Character(kCaptain);
    ASSERT_NE(captain, nullptr);
    ASSERT_NE(captain->CharacterModel(), nullptr);
    EXPECT_EQ(captain->CharacterBuilding(), captain->CharacterModel());

    int fired = 0;
    const signals::ScopedConnection heard = game->Get<ConditionTriggeredSignal>()->AddListener(
        [&fired](const std::shared_ptr<IConditionTrigger>&) { ++fired; });
    ConditionData data;
    data.ConditionId = 1;
    data.ConditionType = static_cast<ConditionTypes>(105);
    data.ServerParams.push_back({"value_1", std::to_string(kCaptain)});
    const auto trigger =
        game->Get<ITriggersService>()->CreateConditionTrigger(data, ConditionSource::Tutorial);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->ClassName(), "AnyQuestAchievedTrigger");
    trigger->Activate();
    EXPECT_TRUE(game->Logged("Can not find target for trigger"));
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(trigger->IsCompleted());
    trigger->Deactivate();
}

}  // namespace map_character_game_tests
}  // namespace fd::test
