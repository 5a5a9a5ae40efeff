#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/quests/awards/IAwardActionKinds.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "player/IRewardService.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/levelup/LevelUpAwards.h"
#include "player/levelup/LevelUpPanelBindings.h"
#include "player/levelup/LevelUpPanelMediator.h"
#include "player/levelup/LevelUpPanelView.h"
#include "server/ServerCommunicatorStub.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/MapServiceFakes.h"
#include "support/PlayerFakes.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPanelView.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

// The scene of the level-up panel tests: a UI scene with the panel, a reward service that grants
// and records, and awards of products and currencies.
namespace fd::test::level_up_panel_fixture {

constexpr int kWood = 101;
constexpr int kStone = 102;

// An award of any kind that records its grants; as the game's counting kinds do, its count
// includes what skipped levels carried over. A product award names its product.
class TestAward final : public IGiveProductAward {
public:
    TestAward(AwardActionTypes kind, int amount, std::optional<int> productId = std::nullopt)
        : type(kind), count(amount) {
        if (productId) {
            product = Id<fd::Product>(*productId);
        }
    }

    int AwardId() const override { return 0; }
    AwardActionTypes AwardType() const override { return type; }
    int AwardCount() const override { return count + previous; }
    int PreviousAwardCount() const override { return previous; }
    void PreviousAwardCount(int value) override { previous = value; }
    std::optional<std::pair<AwardActionTypes, std::string>> GetAwardProduct() override {
        return std::nullopt;
    }
    void InitServerData() override {}
    void CanExecute(std::function<void(bool)> onResult) override { onResult(true); }
    void Execute(AwardSourcePlace source) override { granted.emplace_back(source, AwardCount()); }
    void Execute(AwardSourcePlace source, SpawnedCallback) override { Execute(source); }
    std::string GetAwardDescriptionText(IAwardActionDescription&) override { return {}; }
    const engine::GameObject* ProductTemplate() const override { return nullptr; }
    void ProductTemplate(const engine::GameObject*) override {}
    std::optional<Id<fd::Product>> Product() const override { return product; }
    void Product(std::optional<Id<fd::Product>> value) override { product = value; }
    int Amount() const override { return count; }
    void Amount(int value) override { count = value; }

    AwardActionTypes type;
    int count = 0;
    int previous = 0;
    std::optional<Id<fd::Product>> product;
    // Each grant: its source and the count granted.
    std::vector<std::pair<AwardSourcePlace, int>> granted;
};

inline std::shared_ptr<TestAward> Products(int productId, int amount) {
    return std::make_shared<TestAward>(AwardActionTypes::Resources, amount, productId);
}
inline std::shared_ptr<TestAward> Coins(int amount) {
    return std::make_shared<TestAward>(AwardActionTypes::SoftCurrency, amount);
}
inline std::shared_ptr<TestAward> Premium(int amount) {
    return std::make_shared<TestAward>(AwardActionTypes::PremiumCurrency, amount);
}

// Grants what it is given, at once, and records the order of the grants.
class GrantingRewardService final : public FakeRewardService {
public:
    void AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                  PlacedCallback) override {
        order.push_back(award.get());
        award->Execute(source);
    }
    std::vector<const IAwardAction*> order;
};

// Another panel that waits in the panel queue, as the level-up panel does.
class QueuedPanelView final : public engine::CloneableComponent<QueuedPanelView, UIPanelView>,
                              public IEnqueueablePanelView {
public:
    QueuedPanelView() = default;
    QueuedPanelView(const QueuedPanelView& other) : CloneableComponent(other), IEnqueueablePanelView(other) {}
};
class QueuedPanelMediator final : public UIMediator<QueuedPanelView> {};

// The UI scene with the game's bindings (the level-up panel's among them), the panel's template
// registered as the game registers it, a level table of ten levels whose awards the test sets,
// and a reward service that grants at once. Levels are raised through the context's experience
// model, whose announcement opens the panel.
class LevelUpPanelTest : public testing::UiSceneFixture {
protected:
    void SetUp() override;

    // Where a derived fixture binds more doubles, before anything is made.
    virtual void BindDoubles(ioc::InjectionBinder& /*binder*/) {}

    void SetAwards(int level, std::vector<std::shared_ptr<IAwardAction>> awards) {
        std::vector<UserLevel> records = levels->Levels();
        records[static_cast<std::size_t>(level)].awards = std::move(awards);
        *levels = MUserLevelsBalanceData(std::move(records), 0);
    }

    // The announcement of a rise from `from` by `count` levels (as a level-up award announces).
    void RaiseLevel(int from, int count) {
        experience->CurrentLevel(from);
        experience->LevelUp(count);
    }

    LevelUpPanelView* Panel() {
        auto* view = dynamic_cast<LevelUpPanelView*>(manager->GetActiveView(typeid(LevelUpPanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }

    void TapRewardBox() {
        LevelUpPanelView* panel = Panel();
        ASSERT_NE(panel, nullptr);
        PressAt(panel->GetGameObject(), LevelUpPanelView::kRewardBoxButton);
    }

    void Run(double seconds) {
        for (double passed = 0.0; passed < seconds - 1e-6; passed += 0.1) {
            engine.Tick(0.1f);
        }
    }

    static int Grants(const TestAward& award) { return static_cast<int>(award.granted.size()); }

    std::shared_ptr<MUserLevelsBalanceData> levels;
    std::shared_ptr<GrantingRewardService> rewards = std::make_shared<GrantingRewardService>();
    UIMediatorContainer* container = nullptr;
    LevelUpPanelMediator* mediator = nullptr;
    IPlayerExperience* experience = nullptr;
    std::vector<AddItemSettings> flights;
    std::vector<bool> hudBottom;
    int closes = 0;
    signals::ConnectionGroup listeners;
};

}  // namespace fd::test::level_up_panel_fixture
