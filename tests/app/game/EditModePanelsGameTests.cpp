#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "city/map/CityMapSignals.h"
#include "city/map/EditModeRecords.h"
#include "city/map/ICityMap.h"
#include "city/map/IConstructionController.h"
#include "city/map/IUserCity.h"
#include "city/map/editmode/EditorPanelView.h"
#include "city/map/editmode/LayoutEditorPanelView.h"
#include "city/mapobjects/IMapObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "server/IServerCommunicator.h"
#include "support/CityGameManager.h"
#include "support/CityLoad.h"
#include "support/EditModeServiceStub.h"
#include "support/WholeGame.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/UISignals.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

using fd::testing::WholeGame;

// The edit mode as far as the chooser and the editor's opening reach it, over the game's server
// facade: the layouts and a layout come from the server, and switching the edit mode on takes the
// city's objects into the cache. The maps are not rebuilt from the layout.
class ServerLayoutsEditMode final : public fd::testing::EditModeServiceStub {
public:
    static void BindInto(FarrowdaleGameContext& context) {
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        auto service = std::make_shared<ServerLayoutsEditMode>();
        service->m_server = &binder.Get<IServerCommunicator>();
        service->m_city = &binder.Get<IUserCity>();
        service->m_switch = binder.Get<SignalOnEditModeStateChange>().AddListener(
            [raw = service.get()](bool on) { raw->Switch(on); });
        binder.Bind<IEditModeService>().ToValue(std::static_pointer_cast<IEditModeService>(service));
        binder.Bind<ServerLayoutsEditMode>().ToValue(service);
    }

    const MapObjectsById& CachedMapObjectById() const override { return m_cache; }
    const EditModeLayoutData* LayoutData() const override { return m_layout ? &*m_layout : nullptr; }
    bool IsEditModeEnable() const override { return m_on; }
    void GetLayouts(std::function<void(std::vector<EditModeLayout>)> onComplete) override {
        m_server->GetEditModeLayouts(std::move(onComplete));
    }
    void GetLayoutData(int layoutId, std::function<void()> updateStorage) override {
        m_server->GetEditModeLayoutData(
            layoutId, [this, updateStorage = std::move(updateStorage)](EditModeLayoutData data) {
                m_layout = std::move(data);
                if (updateStorage) {
                    updateStorage();
                }
            });
    }

private:
    void Switch(bool on) {
        m_on = on;
        m_cache.clear();
        for (const std::shared_ptr<ICityMap>& map : on ? m_city->CityMaps() : IUserCity::CityMapList{}) {
            for (const std::shared_ptr<IMapObject>& object : map->GetMapObjects()) {
                if (object != nullptr) {
                    m_cache[object->MapID().Value()] = object;
                }
            }
        }
    }

    IServerCommunicator* m_server = nullptr;
    IUserCity* m_city = nullptr;
    signals::ScopedConnection m_switch;
    MapObjectsById m_cache;
    std::optional<EditModeLayoutData> m_layout;
    bool m_on = false;
};

// A build mode that only records what is taken out of the storage.
class TakeOutRecorder final : public IConstructionController {
public:
    std::vector<std::shared_ptr<IMapObject>> restored;

    bool IsRoadBuildingMode() const override { return false; }
    bool IsBuildModeEnabled() const override { return false; }
    bool IsCurrentlySelectObject() const override { return false; }
    MapObjectView* SelectedObjectView() const override { return nullptr; }
    std::shared_ptr<IMapObject> SelectedModel() const override { return nullptr; }
    bool IsCreateRoad() const override { return false; }
    bool IsDeleteRoad() const override { return false; }
    bool AreDrawingTiles() const override { return false; }
    bool AreDrawingWalls() const override { return false; }
    Id_IMapObjectType LastSelectedType() const override { return {}; }
    bool IsConstructionAvailable() override { return false; }
    bool DisableAcceptClick() const override { return false; }
    void DisableAcceptClick(bool) override {}
    bool CreateMapObject(Id_IMapObjectType, int, engine::Vector3, BuildingSubCategories) override {
        return false;
    }
    void CreateMapObject(const BuildingItemData&, engine::Vector3, std::function<void(bool)>) override {}
    bool CreateMapObject(const BuildingItemData&, engine::Vector2Int) override { return false; }
    bool RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3) override {
        restored.push_back(mapObject);
        return true;
    }
    bool StartDeleteMapObject(Id_IMapObjectType, int, engine::Vector3) override { return false; }
    void ActivateBuildingMode(MapObjectView&) override {}
    void PlaceMapObject(engine::Vector2Int) override {}
    void ConfirmChangeObject() override {}
    void CancelChangeObject() override {}
    void SwitchOffBuildingMode() override {}
    void RestartToOriginPos() override {}
};

WholeGame::Options EditModeOptions() {
    WholeGame::Options options;
    options.rebind = [](FarrowdaleGameContext& context) {
        fd::testing::CityGameManager::BindInto(context);
        ServerLayoutsEditMode::BindInto(context);
        context.GetInjectionBinder().Bind<IConstructionController>().ToValue(
            std::static_pointer_cast<IConstructionController>(std::make_shared<TakeOutRecorder>()));
    };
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

// The chooser of the running game lists the local server's layouts; the stored layout opens in
// the editor, which lists the building the layout keeps in its storage, and a tap on it hands it
// to the build mode.
TEST(EditModePanelsGameTest, TheChooserOpensAServerLayoutInTheEditor) {
    WholeGame game(EditModeOptions());
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fd::testing::LoadCatalogue(game));
    fd::testing::SectorMaps maps;
    ASSERT_TRUE(fd::testing::LoadSectors(game, maps));
    const auto ui = game.Get<IUIManager>();

    game.Get<ShowWindowSignal>()->Dispatch(typeid(LayoutEditorPanelView), std::any());
    LayoutEditorPanelView* chooser = ui->GetActiveView<LayoutEditorPanelView>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return ShownText(*chooser, "Previews/Preview1/Text") == "2"; }));
    EXPECT_EQ(ShownText(*chooser, "Previews/Preview0/Text"), "1");
    EXPECT_EQ(ShownText(*chooser, "Previews/Preview2/Text"), "");
    EXPECT_TRUE(game.Received("/v1/user/layout"));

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
    EXPECT_TRUE(game.Get<IEditModeService>()->IsEditModeEnable());
    ASSERT_TRUE(game.RunUntil([&] { return !editor->IsLocked(); }));
    EXPECT_TRUE(game.Received("/v1/user/layout/edit/2"));

    // Layout 2 keeps the town's building 105 in its storage.
    const auto stored = game.Get<IEditModeService>()->CachedMapObjectById().at(105);
    engine::GameObject* content = ui::FindDescendant(editor->GetGameObject(), EditorPanelView::kListContent);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->ChildCount(), 1u);
    engine::GameObject& item = content->GetChild(0);
    engine::GameObject* title = ui::FindDescendant(item, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ui::ShownText(*title), stored->BalanceName());
    EXPECT_TRUE(Interactable(*editor, EditorPanelView::kTownFilter));
    EXPECT_FALSE(Interactable(*editor, EditorPanelView::kFarmFilter));

    ASSERT_TRUE(game.Press(item, "BuyButton"));
    const auto controller = std::dynamic_pointer_cast<TakeOutRecorder>(game.Get<IConstructionController>());
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->restored.size(), 1u);
    EXPECT_EQ(controller->restored[0], stored);
}

}  // namespace
}  // namespace fd::test
