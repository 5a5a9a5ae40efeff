#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "city/mapobjects/DecorationMapObject.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectViewTemplates.h"
#include "support/PlacedBuildingGame.h"
#include "ui/popups/InfoPopupSettings.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace building_kind_views_game_tests {

using fd::testing::LevelledKind;
using fd::testing::PlacedBuildingGame;

struct OpenedPanel {
    std::type_index type;
    std::any argument;
};

// The game's panel requests, recorded.
class PanelRecorder {
public:
    explicit PanelRecorder(ShowWindowSignal& signal)
        : m_connection(signal.AddListener([this](std::type_index type, const std::any& argument) {
              opened.push_back({type, argument});
          })) {}
    std::vector<OpenedPanel> opened;

private:
    signals::ScopedConnection m_connection;
};

// A house placed by the map view is shown by a dwelling view; its tap opens the house upgrade panel
// with the house, but not while a popup is shown (the game's own gate, popup and UI managers). The
// catalogue of the local server has no house of level 0, so the factory makes no view for one;
// the dwelling view the factory made, handed back and given a house made at level 0 as a pooled
// view is, shows that house at level 1.
TEST(BuildingKindViewsGameTest, ADwellingTapOpensTheUpgradePanelAndAHouseMadeAtLevelZeroIsShownAtLevelOne) {
    PlacedBuildingGame placed;
    ASSERT_TRUE(placed.Start(LevelledKind::Dwelling));
    PanelRecorder panels(*placed.game->Get<ShowWindowSignal>());
    const std::shared_ptr<IMapObject> house = placed.House(1);
    ASSERT_NE(house, nullptr);

    auto* view = placed.Place<DwellingMapObjectView>(house, {4, 6});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Appear);

    const std::shared_ptr<IPopupManager> popups = placed.game->Get<IPopupManager>();
    popups->Show(std::make_shared<InfoPopupSettings>("Houses", "A house is waiting."), {});
    ASSERT_TRUE(placed.game->RunUntil([&] { return !popups->HasNoActivePopup(); }));
    view->OnMapObjectViewTap();
    EXPECT_TRUE(panels.opened.empty()) << "the gate holds while a popup is shown";

    popups->ForceCloseAllActivePopups();
    ASSERT_TRUE(placed.game->RunUntil([&] { return popups->HasNoActivePopup(); }));
    view->OnMapObjectViewTap();
    ASSERT_EQ(panels.opened.size(), 1u) << placed.game->LogText();
    EXPECT_EQ(panels.opened[0].type, std::type_index(typeid(IHouseUpgradePanelView)));
    const auto* argument = std::any_cast<std::shared_ptr<IMapBuilding>>(&panels.opened[0].argument);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<IMapObject>(*argument), house);

    view->DisposeView();
    const std::shared_ptr<IMapObject> unbuilt = placed.House(1);
    ASSERT_NE(unbuilt, nullptr);
    unbuilt->Level(0);
    placed.models.push_back(unbuilt);
    view->InitializeView(unbuilt);
    EXPECT_EQ(unbuilt->Level(), 1);
    EXPECT_FALSE(view->KeepConstructAnimation());
}

// A building model that is a decoration facing the test's direction.
class TurnedDecoration final : public MapBuilding, public IDecorationMapObject {
public:
    int Direction() const override { return direction; }
    int PreviewDirection() const override { return direction; }
    void UpdateUiPiece() override {}
    void Rotate() override {}
    void SyncRotation() override {}
    void Remove(std::function<void()> /*onSuccess*/) override {}
    void InitRewardsAfterMerge() override {}
    void ShowRewards() override {}
    int direction = 0;
};

// A decoration turned to direction 3 is shown by the decoration view with its back sprite,
// mirrored; turned back to 0 it shows its front unmirrored.
TEST(BuildingKindViewsGameTest, ATurnedDecorationShowsTheMirroredBackSprite) {
    PlacedBuildingGame placed;
    ASSERT_TRUE(placed.Start(LevelledKind::Decoration));
    const std::shared_ptr<IMapObject> prototype = placed.House(1);
    ASSERT_NE(prototype, nullptr);
    auto decoration = std::make_shared<TurnedDecoration>();
    prototype->CopyMembersTo(*decoration);
    decoration->direction = 3;

    auto* view = placed.Place<DecorationMapObjectView>(decoration, {8, 3});
    ASSERT_NE(view, nullptr);
    ui::SpriteRenderer* sprite = view->SpriteRenderer();
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->GetSprite().has_value());
    EXPECT_EQ(sprite->GetSprite()->name, fd::testing::LevelBackSprite(1).name);
    EXPECT_TRUE(sprite->FlipX());

    decoration->direction = 0;
    view->SetRotation(decoration->Direction());
    EXPECT_EQ(sprite->GetSprite()->name, fd::testing::LevelSprite(LevelledKind::Decoration, 1).name);
    EXPECT_FALSE(sprite->FlipX());
}

// A decoration model of the game turned through its view on the Town map: a 1 x 2 one lies 2 x 1
// on the odd directions, its view taking the footprint and the mirrored sprite, the back sprite on
// 2 and 3; one drawn with a single sprite turns between 0 and 1 only.
TEST(BuildingKindViewsGameTest, ADecorationTurnsItsViewAndASingleSpriteOneAlternatesTwoDirections) {
    PlacedBuildingGame placed;
    ASSERT_TRUE(placed.Start(LevelledKind::Decoration));
    // The turns take the decoration off the Town's grid and put it back: the Town map is loaded.
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(*placed.game, maps));
    const auto make = [&placed] {
        const std::shared_ptr<IMapObject> prototype = placed.House(1);
        auto decoration = std::dynamic_pointer_cast<DecorationMapObject>(
            std::dynamic_pointer_cast<IMapObject>(placed.game->Get<IDecorationMapObject>()));
        if (prototype == nullptr || decoration == nullptr) {
            return std::shared_ptr<DecorationMapObject>();
        }
        prototype->CopyMembersTo(*decoration);
        decoration->Dimensions(Vector2F(1, 2));
        return decoration;
    };
    const auto bench = make();
    ASSERT_NE(bench, nullptr);
    auto* view = placed.Place<DecorationMapObjectView>(bench, {8, 3});
    ASSERT_NE(view, nullptr);
    ui::SpriteRenderer* sprite = view->SpriteRenderer();
    ASSERT_NE(sprite, nullptr);
    ASSERT_FALSE(view->SingleSprite());

    struct Turn {
        int direction;
        engine::Vector2Int footprint;
        bool back;
    };
    for (const Turn& turn :
         {Turn{1, {2, 1}, false}, Turn{2, {1, 2}, true}, Turn{3, {2, 1}, true}, Turn{0, {1, 2}, false}}) {
        bench->Rotate();
        EXPECT_EQ(bench->CurrentDirection(), turn.direction) << placed.game->LogText();
        EXPECT_EQ(view->GridDimensions(), turn.footprint) << "direction " << turn.direction;
        EXPECT_EQ(sprite->FlipX(), turn.direction % 2 == 1) << "direction " << turn.direction;
        EXPECT_EQ(sprite->GetSprite()->name, turn.back
                                                 ? fd::testing::LevelBackSprite(1).name
                                                 : fd::testing::LevelSprite(LevelledKind::Decoration, 1).name)
            << "direction " << turn.direction;
    }

    const auto single = make();
    ASSERT_NE(single, nullptr);
    auto* singleView = placed.Place<DecorationMapObjectView>(single, {12, 3});
    ASSERT_NE(singleView, nullptr);
    singleView->_second.reset();
    ASSERT_TRUE(singleView->SingleSprite());
    std::vector<int> directions;
    for (int turn = 0; turn < 3; ++turn) {
        single->Rotate();
        directions.push_back(single->CurrentDirection());
    }
    EXPECT_EQ(directions, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(singleView->GridDimensions(), engine::Vector2Int(2, 1));
}

}  // namespace building_kind_views_game_tests
}  // namespace fd::test
