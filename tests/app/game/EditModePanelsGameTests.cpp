#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/EditModeRecords.h"
#include "city/map/EditModeService.h"
#include "city/map/editmode/EditorPanelView.h"
#include "city/map/editmode/LayoutEditorPanelView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "support/CityGameManager.h"
#include "support/CityLoad.h"
#include "support/MapViewStandIn.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace edit_mode_panels_game_tests {

using fd::testing::WholeGame;

constexpr int kStoredHouse = 105;

WholeGame::Options EditModeOptions() {
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) { fd::testing::CityGameManager::BindInto(context); };
    return options;
}

std::string ShownText(engine::Component& view, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(view.GetGameObject(), path);
    return object != nullptr ? ui::ShownText(*object) : std::string("<missing>");
}

bool Interactable(engine::Component& view, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(view.GetGameObject(), path);
    auto* button = object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
    return button != nullptr && button->Interactable();
}

// The list's items that show: the container keeps the ones it took back, switched off.
std::size_t ShownItems(engine::Component& view, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(view.GetGameObject(), path);
    std::size_t shown = 0;
    for (std::size_t index = 0; object != nullptr && index < object->ChildCount(); ++index) {
        shown += object->GetChild(index).ActiveSelf() ? 1u : 0u;
    }
    return shown;
}

// The chooser of the running game lists the local server's layouts; the stored layout opens in
// the editor, which lists the building the layout keeps in its storage. A tap on it hands it to
// the build mode, whose confirmation takes it out of the storage on the server; saving applies the
// layout, the city is reloaded from the server with the building where it was put, and the
// editor closes.
TEST(EditModePanelsGameTest, AServerLayoutIsOpenedChangedAndSaved) {
    WholeGame game(EditModeOptions());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // The views stand in for the content's templates while the city loads.
    fd::testing::MapViewStandIn views(game.Engine(), game.Context()->GetInjectionBinder());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    // Start-up stops before the game service list runs: the service gets its Init as the list gives it.
    game.Get<EditModeService>()->Init();
    const auto ui = game.Get<IUIManager>();
    const auto editMode = game.Get<IEditModeService>();
    const auto controller = game.Get<IConstructionController>();

    game.Get<ShowWindowSignal>()->Dispatch(typeid(LayoutEditorPanelView), std::any());
    LayoutEditorPanelView* chooser = ui->GetActiveView<LayoutEditorPanelView>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return ShownText(*chooser, "Previews/Preview1/Text") == "2"; }));
    EXPECT_EQ(ShownText(*chooser, "Previews/Preview0/Text"), "1");
    EXPECT_EQ(ShownText(*chooser, "Previews/Preview2/Text"), "");

    // The first layout is the active one: it may be applied; the second may only be edited.
    ASSERT_TRUE(game.Press(chooser->GetGameObject(), "Previews/Preview0"));
    EXPECT_TRUE(Interactable(*chooser, LayoutEditorPanelView::kApplyButton));
    ASSERT_TRUE(game.Press(chooser->GetGameObject(), "Previews/Preview1"));
    EXPECT_EQ(ShownText(*chooser, "Previews/Preview1/Text"), "Active");
    EXPECT_FALSE(Interactable(*chooser, LayoutEditorPanelView::kApplyButton));
    ASSERT_TRUE(game.Press(chooser->GetGameObject(), LayoutEditorPanelView::kEditButton));

    EXPECT_EQ(ui->GetActiveView<LayoutEditorPanelView>(), nullptr);
    EditorPanelView* editor = ui->GetActiveView<EditorPanelView>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsLocked());
    EXPECT_TRUE(editMode->IsEditModeEnable());
    ASSERT_TRUE(game.RunUntil([&] { return !editor->IsLocked(); })) << game.LogText();
    EXPECT_TRUE(game.Received("/v1/user/layout/edit/2"));

    // Layout 2 keeps the town's house 105 in its storage, so the town map does not show it.
    const auto town = maps.at(BusinessSectorsTypes::Town);
    const auto stored = editMode->CachedMapObjectById().at(kStoredHouse);
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kStoredHouse)), nullptr);
    engine::GameObject* content = ui::FindDescendant(editor->GetGameObject(), EditorPanelView::kListContent);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(ShownItems(*editor, EditorPanelView::kListContent), 1u);
    engine::GameObject& item = content->GetChild(0);
    engine::GameObject* title = ui::FindDescendant(item, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ui::ShownText(*title), stored->BalanceName());
    EXPECT_TRUE(Interactable(*editor, EditorPanelView::kTownFilter));
    EXPECT_FALSE(Interactable(*editor, EditorPanelView::kFarmFilter));

    // A tap takes it out: the build mode holds it on a free cell of the town, with its own id.
    ASSERT_TRUE(game.Press(item, "BuyButton"));
    ASSERT_TRUE(game.RunUntil([&] { return controller->SelectedObjectView() != nullptr; })) << game.LogText();
    EXPECT_EQ(controller->SelectedModel(), stored);
    EXPECT_EQ(stored->MapID().Value(), kStoredHouse);
    const engine::Vector2Int cell = controller->SelectedObjectView()->GridPosition();
    ASSERT_TRUE(controller->IsConstructionAvailable());

    controller->ConfirmChangeObject();
    ASSERT_TRUE(game.RunUntil([&] {
        return game.Received("/v1/user/layout/add/2") && Interactable(*editor, EditorPanelView::kSaveButton);
    })) << game.LogText();
    EXPECT_EQ(ShownItems(*editor, EditorPanelView::kListContent), 0u) << "the storage is empty";
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kStoredHouse)), stored);

    // Saving applies the layout with the camera's picture and reloads the city from the server.
    ASSERT_TRUE(game.Press(editor->GetGameObject(), EditorPanelView::kSaveButton));
    EXPECT_TRUE(editor->IsLocked());
    ASSERT_TRUE(game.RunUntil([&] { return ui->GetActiveView<EditorPanelView>() == nullptr; }))
        << game.LogText();
    EXPECT_TRUE(game.Received("/v1/user/layout/apply/2"));
    EXPECT_FALSE(editMode->IsEditModeEnable());
    const auto reloaded = town->GetMapObjectById(Id_IMapObject(kStoredHouse));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->MapPosition(), Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)))
        << "the server applied the layout";
}

}  // namespace edit_mode_panels_game_tests
}  // namespace fd::test
