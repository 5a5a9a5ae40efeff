#include "tutorial/guide/GuideFixture.h"

#include <utility>

#include "contracts/data/resources/ResourceSignals.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCounts.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "views/map/CityMapView.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

namespace fd::test {

void GuideFixture::BeforeContextStarts(testing::GameContextValues& values) {
    auto settings = std::make_shared<CityMapSettings>();
    settings->_gridCellScale = 2.0f;
    values.cityMapSettings = std::move(settings);
    values.rebind = [this](FarrowdaleGameContext& started) {
        ioc::InjectionBinder& binder = started.GetInjectionBinder();
        binder.Bind<IGeneralTutorial>().ToValue(tutorial);
        binder.Bind<IServerTransport>().ToValue(transport);
        binder.Bind<IGlobalMapObjectViewSettings>().ToValue(std::make_shared<GlobalMapObjectViewSettings>());
        binder.Bind<IGameManager>().ToValue(maps);
        binder.Bind<ManualStep>().To<ManualStep>();
        binder.Bind<ManualAction>().To<ManualAction>();
    };
}

void GuideFixture::SetUp() {
    UiSceneFixture::SetUp();
    MakeManager();
    engine::GameObject& canvasChild = Child(*canvasObject, "TutorialCanvas");
    canvas = &canvasChild.AddComponent<TutorialCanvas>();
    Instance<GameResourcesLoadedSignal>().Dispatch();
    markers = &BuildTutorialMapObjects(engine.CreateGameObject("Scene"));
    context.GetInjectionBinder().Bind<TutorialMapObjects>().ToValue(*markers);
}

std::shared_ptr<ManualStep> GuideFixture::MakeStep() {
    std::shared_ptr<ManualStep> step = Make<ManualStep>();
    step->BaseInit(false);
    return step;
}

CityMapView& GuideFixture::PlaceSectorView(BusinessSectorsTypes sector, engine::Vector3 origin) {
    engine::GameObject& object = engine.CreateGameObject("SectorView");
    object.SetActive(false);
    object.GetTransform().SetPosition(origin);
    CityMapView& view = object.AddComponent<CityMapView>();
    maps.views[sector] = &view;
    return view;
}

void GuideFixture::Run(float seconds, float frame) {
    const int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        engine.Tick(frame);
    }
}

int GuideFixture::Count(std::string_view text) const {
    return CountLogged(log, text);
}

}  // namespace fd::test
