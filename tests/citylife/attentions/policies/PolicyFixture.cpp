/*
 * Supplies the fixture's working steps: it keeps the logging channels intact across a test, binds
 * the doubles and builds policies and views for models. Bind fills the same binder that GamePolicy
 * later passes to the policy table, so a test calls Bind first.
 */
#include "citylife/attentions/policies/PolicyFixture.h"

#include <memory>
#include <typeindex>

namespace fd::test {

Warehouse::Warehouse() = default;
Warehouse::~Warehouse() = default;
PolicyProfile::PolicyProfile() = default;
PolicyProfile::~PolicyProfile() = default;
UnlockLevels::UnlockLevels() = default;
UnlockLevels::~UnlockLevels() = default;
Boosters::Boosters() = default;
Boosters::~Boosters() = default;
Dialogs::Dialogs() = default;
Dialogs::~Dialogs() = default;
DragAndDrop::DragAndDrop() = default;
DragAndDrop::~DragAndDrop() = default;
Timers::Timers() = default;
Timers::~Timers() = default;
Seaport::Seaport() = default;
Seaport::~Seaport() = default;
HardTutorial::HardTutorial() = default;
HardTutorial::~HardTutorial() = default;
Taxes::Taxes() = default;
Taxes::~Taxes() = default;
TaxesThreshold::TaxesThreshold() = default;
TaxesThreshold::~TaxesThreshold() = default;
Gifts::Gifts() = default;
Gifts::~Gifts() = default;
Kitchen::Kitchen() = default;
Kitchen::~Kitchen() = default;
ViewsGameManager::ViewsGameManager() = default;
ViewsGameManager::~ViewsGameManager() = default;

PolicyFixture::PolicyFixture() = default;
PolicyFixture::~PolicyFixture() = default;

void PolicyFixture::SetUp() {
    // Saved before the next line overwrites it, so TearDown can put the same value back.
    m_channels = Logging::ActiveChannels();
    Logging::ActiveChannels(LoggingChannel::All);
}

void PolicyFixture::TearDown() {
    // The channel setting is shared by the whole process, so without this the tests that run later
    // would inherit it.
    Logging::ActiveChannels(m_channels);
}

void PolicyFixture::Bind(bool bindOptional) {
    binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));
    // The binder gets the pointers the fixture holds, so a field changed after Bind, such as an
    // entry in the warehouse stock, still changes what the bound service answers.
    binder.Bind<IPlayerProfile>().ToValue(profile);
    binder.Bind<IBuildingsUnlockService>().ToValue(unlock);
    binder.Bind<IGeneratorBoosterService>().ToValue(boosters);
    binder.Bind<IGameConfigData>().ToValue(config);
    binder.Bind<IGameManager>().ToValue(gameManager);
    if (bindOptional) {
        binder.Bind<IDialogService>().ToValue(dialogs);
        binder.Bind<IDragAndDropService>().ToValue(drag);
        binder.Bind<ITimerService>().ToValue(timers);
        binder.Bind<ISeaportService>().ToValue(seaport);
        binder.Bind<IHardTutorial>().ToValue(tutorial);
        binder.Bind<ICityTaxesService>().ToValue(taxes);
        binder.Bind<ICityGiftsService>().ToValue(gifts);
        binder.Bind<IFoodSupplyService>().ToValue(kitchen);
    }
    BindAttentionPolicies(context);
}

std::shared_ptr<BuildingAttentionPolicy> PolicyFixture::GamePolicy(const std::shared_ptr<IMapObject>& model) {
    // typeid on this reference yields the model's run-time class, so the base pointer still picks
    // the row of the concrete kind. The model must not be null.
    const IMapObject& object = *model;
    auto policy = MakeAttentionPolicyTable().Make(std::type_index(typeid(object)), binder);
    policy->Initialize(model);
    return policy;
}

MapObjectView& PolicyFixture::ViewOf(const std::shared_ptr<IMapObject>& model) {
    // The engine's object holds the view, and the caller gets a reference. The view is not entered
    // in gameManager->views, so a test that needs that lookup adds it there itself.
    MapObjectView& view = engine.CreateGameObject("View").AddComponent<MapObjectView>();
    view.MapObjectModel(model);
    return view;
}

}  // namespace fd::test
