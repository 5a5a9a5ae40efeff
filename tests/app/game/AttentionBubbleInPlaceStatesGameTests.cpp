#include <memory>
#include <string>
#include <utility>

#include "app/startup/GameLoadingModel.h"
#include "city/mapobjects/consumers/CastleBuilding.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectRequirement.h"
#include "contracts/city/merge/IRequirementsProvider.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "core/clock/ITimer.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "support/MapObjectStubs.h"
#include "support/WholeGame.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/framework/widgets/ProgressBars.h"
#include "ui/framework/widgets/RequirementPanels.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace attention_bubble_in_place_states_game_tests {

using fd::testing::WholeGame;
using K = AttentionsTypes;

// The Town's villa (a dwelling of type 60 at level 1, whose upgrade timer takes 60 s), its
// warehouse and a statue (a decoration).
constexpr long long kVilla = 150;
constexpr long long kWarehouse = 104;
constexpr long long kStatue = 111;

// A deposit consumer with the amounts the test sets.
class DepositModel final : public StubMapBuilding, public IDepositConsumer {
public:
    float TotalDeposit() const override { return total; }
    float RemainingDeposit() const override { return remaining; }
    void AddDeposit(IDepositProvider* /*provider*/) override {}
    bool IsNeedWorkers() const override { return needWorkers; }
    std::optional<Price> StartTimerPrice() const override { return std::nullopt; }
    void Unlock() override {}
    signals::Signal<>* OnTimerStarted() override { return &signal; }
    signals::Signal<>* OnTimerEnded() override { return &signal; }
    signals::Signal<>* OnUnlocked() override { return &signal; }
    bool ReadyToPickUp() const override { return false; }
    bool IsConstructionInProgress() const override { return false; }
    using StubMapBuilding::StartTimer;
    void StartTimer() override {}
    bool IsNeedAndCanDecreaseWorkers() override { return false; }

    signals::Signal<> signal;

    float total = 0.0f;
    float remaining = 0.0f;
    bool needWorkers = false;
};

// One required building and level, open (0) or delivered (1).
class Requirement final : public IMapObjectRequirement {
public:
    Requirement(int building, int level, int status)
        : m_building(building), m_level(level), m_status(status) {}
    int Id() const override { return 0; }
    int BuildingId() const override { return m_building; }
    int BuildingLevel() const override { return m_level; }
    int Status() const override { return m_status; }
    void Status(int value) override { m_status = value; }
    bool IsLocked(const MapObjectRequirements& /*owner*/) const override { return false; }
    std::shared_ptr<IMapObjectRequirement> Copy() const override {
        return std::make_shared<Requirement>(m_building, m_level, m_status);
    }

private:
    int m_building;
    int m_level;
    int m_status;
};

// A building on the map of a type and level, in no sector.
class Provider final : public StubMapBuilding {
public:
    Provider(int type, int level) : m_type(type), m_level(level) {}
    using StubMapBuilding::Level;
    using StubMapBuilding::ObjectTypeID;
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(m_type); }
    int Level() const override { return m_level; }

private:
    int m_type;
    int m_level;
};

// A consumer of the requirements and providers the test sets; a delivery fills the first open
// requirement of the delivered building's type and level.
class RequiringModel final : public StubMapBuilding, public IRequirementsProvider, public IFulfillable {
public:
    using StubMapBuilding::SectorId;
    bool Requires(const IMapObject& /*mapObject*/) const override { return true; }
    const MapObjectRequirements& Requirements() const override { return requirements; }
    ProviderGroups AvailableProviders() const override { return providers; }
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        delivered.push_back(mapObject);
        for (const auto& requirement : requirements) {
            if (requirement->Status() == 0 &&
                requirement->BuildingId() == mapObject->ObjectTypeID().Value() &&
                requirement->BuildingLevel() == mapObject->Level()) {
                requirement->Status(1);
                break;
            }
        }
        for (auto& group : providers) {
            std::erase(group, mapObject);
        }
        std::erase_if(providers, [](const auto& group) { return group.empty(); });
    }
    bool IsFulfilled() const override {
        return std::none_of(requirements.begin(), requirements.end(),
                            [](const auto& requirement) { return requirement->Status() == 0; });
    }
    fd::Id<IBusinessSector> SectorId() const override { return fd::Id<IBusinessSector>(1); }

    MapObjectRequirements requirements;
    ProviderGroups providers;
    std::vector<std::shared_ptr<IMapObject>> delivered;
};

// The whole game against the local server, ready, on the Town.
class AttentionBubbleInPlaceStatesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUpToTheChainsEnd());
        controller = game->Get<IBuildingAttentionsController>();
        ASSERT_NE(controller, nullptr);
    }

    MapObjectView* ViewOf(long long mapId) const {
        const CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        for (MapObjectView* view : town->Objects()) {
            const std::shared_ptr<IMapObject> model = view->MapObjectModel();
            if (model != nullptr && model->MapID().Value() == mapId) {
                return view;
            }
        }
        return nullptr;
    }
    // A view of a model that stands on no map (never woken, so it asks the game for nothing).
    MapObjectView& LooseView(std::shared_ptr<IMapObject> model) {
        engine::GameObject& object = game->Engine().CreateGameObject("LooseTarget");
        object.SetActive(false);
        auto& view = object.AddComponent<MapObjectView>();
        view.MapObjectModel(std::move(model));
        return view;
    }
    // A fresh bubble over `target` showing `kind`.
    BuildingStatesAttentionView& Show(MapObjectView& target, AttentionsTypes kind) {
        controller->RemoveAllStatesAttentionView();
        BuildingStatesAttentionView* bubble = controller->AddAttentionView(1);
        EXPECT_NE(bubble, nullptr);
        AttentionData data;
        data.AttentionType = kind;
        bubble->UpdateState(data, &target);
        return *bubble;
    }
    std::string Term(const char* key) const {
        return LocalizationUtils::Localize(*game->Get<localization::TranslationTable>(), key);
    }
    static bool Active(const engine::GameObject* part) { return part != nullptr && part->ActiveSelf(); }
    static bool Animated(const ConstructionTimeBar& bar, const char* flag) {
        const engine::Animator* animator = const_cast<ConstructionTimeBar&>(bar).GetParts().animator;
        return animator != nullptr && animator->GetBool(flag);
    }

    std::unique_ptr<WholeGame> game;
    std::shared_ptr<IBuildingAttentionsController> controller;
};

// The clear and take buttons are titled by the target's kind: a dwelling upgrades (and reveals), a
// castle repairs (and claims), a decoration merges, anything else clears (and takes).
TEST_F(AttentionBubbleInPlaceStatesGameTest, TheClearAndTakeTitlesFollowTheTargetsKind) {
    MapObjectView* villa = ViewOf(kVilla);
    MapObjectView* warehouse = ViewOf(kWarehouse);
    MapObjectView* statue = ViewOf(kStatue);
    ASSERT_NE(villa, nullptr);
    ASSERT_NE(warehouse, nullptr);
    ASSERT_NE(statue, nullptr);
    MapObjectView& castle = LooseView(std::make_shared<CastleBuilding>());
    struct Row {
        const char* name;
        MapObjectView* target;
        const char* clear;
        const char* take;
    };
    const Row rows[] = {
        {"dwelling", villa, "Localization/BUTTON_UPGRADE_LABEL", "Localization/BUTTON_REVEAL_LABEL"},
        {"castle", &castle, "Localization/BUTTON_REPAIR_LABEL", "Localization/BUTTON_CLAIM_LABEL"},
        {"decoration", statue, "Localization/BUTTON_MERGE_LABEL", "Localization/BUTTON_TAKE_LABEL"},
        {"other", warehouse, "Localization/BUTTON_CLEAR_LABEL", "Localization/BUTTON_TAKE_LABEL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BuildingStatesAttentionView& clear = Show(*row.target, K::Clear);
        ConstructionTimeBar* bar = clear.FindTimeBar();
        ASSERT_NE(bar, nullptr) << "the clear state shows the time bar";
        ASSERT_NE(bar->GetParts().textClearTitle, nullptr);
        EXPECT_EQ(bar->GetParts().textClearTitle->Text(), Term(row.clear));
        EXPECT_TRUE(Animated(*bar, ConstructionTimeBar::kIsClear));
        EXPECT_FALSE(Animated(*bar, ConstructionTimeBar::kIsTake));
        EXPECT_FALSE(clear.IsButtonRaycastTarget());

        BuildingStatesAttentionView& take = Show(*row.target, K::Take);
        bar = take.FindTimeBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetParts().textTakeTitle->Text(), Term(row.take));
        EXPECT_TRUE(Animated(*bar, ConstructionTimeBar::kIsTake));
        EXPECT_FALSE(Animated(*bar, ConstructionTimeBar::kIsClear));
        EXPECT_FALSE(Active(bar->GetParts().progressGo)) << "take shows no progress";
    }
}

// The clear state shows the full configured time of the target's timer with its skip; a target
// without a configured timer shows neither. Another kind then takes the bar's controls away.
TEST_F(AttentionBubbleInPlaceStatesGameTest, TheClearStateShowsTheConfiguredTime) {
    MapObjectView* villa = ViewOf(kVilla);
    MapObjectView* warehouse = ViewOf(kWarehouse);
    ASSERT_NE(villa, nullptr);
    ASSERT_NE(warehouse, nullptr);

    BuildingStatesAttentionView& bubble = Show(*villa, K::Clear);
    EXPECT_EQ(bubble.GetTimeLeft(), 60) << "the villa's configured upgrade time";
    ConstructionTimeBar* bar = bubble.FindTimeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Active(bar->GetParts().progressGo));
    EXPECT_TRUE(Animated(*bar, ConstructionTimeBar::kIsSkip));
    EXPECT_FLOAT_EQ(bar->GetParts().imageProgress->FillAmount(), 1.0f);
    AttentionData road;
    road.AttentionType = K::Road;
    bubble.UpdateState(road, villa);
    EXPECT_FALSE(Animated(*bar, ConstructionTimeBar::kIsClear)) << "the road kind hides the clear button";
    EXPECT_FALSE(Active(bar->GetParts().progressGo));

    BuildingStatesAttentionView& plain = Show(*warehouse, K::Clear);
    EXPECT_EQ(plain.GetTimeLeft(), 0) << "a warehouse has no timer kind";
    bar = plain.FindTimeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Active(bar->GetParts().progressGo));
    EXPECT_FALSE(Animated(*bar, ConstructionTimeBar::kIsSkip));
}

// The timer state binds the bar to the running timer. While the game is still loading it hides the
// progress and offers the skip for free; once ready the progress shows. Without a running timer
// there is nothing to show.
TEST_F(AttentionBubbleInPlaceStatesGameTest, TheTimerStateWhileLoadingHidesTheProgressAndSkipsForFree) {
    MapObjectView* villa = ViewOf(kVilla);
    ASSERT_NE(villa, nullptr);
    BuildingStatesAttentionView& idle = Show(*villa, K::Timer);
    std::shared_ptr<ITimer> none;
    EXPECT_TRUE(idle.GetTimer(none)) << "a dwelling has a timer kind";
    EXPECT_EQ(none, nullptr) << "but none runs";
    EXPECT_EQ(idle.FindTimeBar(), nullptr) << "no running timer: no bar made";

    const std::shared_ptr<ITimer> timer =
        game->Get<ITimerService>()->GetTimer(TimerType::UpgradeTimer, 60, static_cast<int>(kVilla), 1);
    ASSERT_NE(timer, nullptr) << game->LogText();
    // The game is ready by now and its loading stage never goes back: the bubble reads one that
    // is still loading.
    GameLoadingModel loading;
    BuildingStatesAttentionView& bubble = Show(*villa, K::Road);
    bubble.jGameLoadingModel = &loading;
    AttentionData data;
    data.AttentionType = K::Timer;
    bubble.UpdateState(data, villa);
    std::shared_ptr<ITimer> running;
    ASSERT_TRUE(bubble.GetTimer(running));
    EXPECT_EQ(running, timer);
    ConstructionTimeBar* bar = bubble.FindTimeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Active(bar->GetParts().progressGo)) << "no progress while loading";
    EXPECT_TRUE(Active(bar->GetParts().buttonSkipGo)) << "the skip shows free";
    EXPECT_EQ(bar->GetParts().imageProgress->GetColor(), bar->ColorTimeLeftFree);

    loading.SetLoadingState(GameLoadingState::GameReady);
    bubble.UpdateState(AttentionData(), villa);
    bubble.UpdateState(data, villa);
    BuildingStatesAttentionView& ready = bubble;
    bar = ready.FindTimeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Active(bar->GetParts().progressGo));
    EXPECT_TRUE(Animated(*bar, ConstructionTimeBar::kIsSkip));
}

// The deposit bar shows the part paid and "paid/total", each amount truncated; a consumer that takes
// nothing shows full; a target that is no consumer shows no bar.
TEST_F(AttentionBubbleInPlaceStatesGameTest, TheDepositBarShowsThePartPaid) {
    struct Row {
        const char* name;
        float total;
        float remaining;
        bool workers;
        float ratio;
        const char* text;
    };
    const Row rows[] = {
        {"a quarter paid", 4.0f, 3.0f, false, 0.25f, "1/4"},
        {"amounts truncated apart", 4.6f, 1.7f, true, 1.0f - 1.7f / 4.6f, "3/4"},
        {"nothing to pay", 0.0f, 0.0f, false, 1.0f, "0/0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto model = std::make_shared<DepositModel>();
        model->total = row.total;
        model->remaining = row.remaining;
        model->needWorkers = row.workers;
        BuildingStatesAttentionView& bubble = Show(LooseView(model), K::Deposit);
        ProgressBarWithSecondaryValue* bar = bubble.DepositBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bubble.IsPartShown(BuildingStatesAttentionView::kDepositBar));
        EXPECT_NEAR(bar->_imageMain->FillAmount(), row.ratio, 1e-5f);
        EXPECT_EQ(bar->_textTotal->Text(), row.text);
        EXPECT_EQ(bar->_imageWorkers->IsEnabled(), row.workers);
        EXPECT_FALSE(bubble.IsButtonRaycastTarget());
    }
    MapObjectView* warehouse = ViewOf(kWarehouse);
    ASSERT_NE(warehouse, nullptr);
    BuildingStatesAttentionView& bubble = Show(*warehouse, K::Deposit);
    EXPECT_FALSE(bubble.IsPartShown(BuildingStatesAttentionView::kDepositBar)) << "no consumer, no bar";
}

// Over a building a consumer waits for, the bubble shows the mergeable image and its button takes
// no tap; the next state gives the button back, but not one that was off before.
TEST_F(AttentionBubbleInPlaceStatesGameTest, HasConsumerShowsTheMergeableImageAndTakesNoTap) {
    MapObjectView* statue = ViewOf(kStatue);
    ASSERT_NE(statue, nullptr);
    BuildingStatesAttentionView& bubble = Show(*statue, K::HasConsumer);
    EXPECT_TRUE(bubble.IsPartShown(BuildingStatesAttentionView::kMergeableImage));
    EXPECT_FALSE(bubble.IsButtonInteractable());
    EXPECT_FALSE(bubble.IsButtonRaycastTarget());
    AttentionData road;
    road.AttentionType = K::Road;
    bubble.UpdateState(road, statue);
    EXPECT_TRUE(bubble.IsButtonInteractable());

    bubble.SetButtonInteractability(false);
    AttentionData consumer;
    consumer.AttentionType = K::HasConsumer;
    bubble.UpdateState(consumer, statue);
    bubble.UpdateState(road, statue);
    EXPECT_FALSE(bubble.IsButtonInteractable()) << "switched off by its owner, it stays off";
}

// The statue (type 21, level 1) and the hut (type 64, level 1) of the Town's catalogue.
constexpr int kStatueType = 21;
constexpr int kHutType = 64;

struct RowLook {
    std::string count;
    bool add = false;
    bool inactiveAdd = false;
    bool notification = false;
    bool checkMark = false;
};

RowLook LookOf(const RequirementMapObjectView& row) {
    RowLook look;
    const bool green = row.TextGreenCountGo != nullptr && row.TextGreenCountGo->ActiveSelf();
    const ui::Label* count = green ? row.TextGreenCount : row.TextCount;
    look.count = count != nullptr ? count->Text() : std::string();
    look.add = row.MainButtonGo != nullptr && row.MainButtonGo->ActiveSelf();
    look.inactiveAdd = row.FakeInactiveButton != nullptr && row.FakeInactiveButton->ActiveSelf();
    look.notification = row.Notification != nullptr && row.Notification->ActiveSelf();
    look.checkMark = row.CheckMark != nullptr && row.CheckMark->ActiveSelf();
    return look;
}

// A ruin asking for a statue twice (one delivered) and a hut once lists two rows: the statue with
// its done one and the one usable now out of two, the hut with none out of one and nothing to add;
// with two statues offered for the one open statue, Add delivers exactly one.
TEST_F(AttentionBubbleInPlaceStatesGameTest, TheRequirementRowsCountWhatIsDoneAndWhatIsAtHand) {
    auto ruin = std::make_shared<RequiringModel>();
    ruin->requirements = {std::make_shared<Requirement>(kStatueType, 1, 0),
                          std::make_shared<Requirement>(kStatueType, 1, 1),
                          std::make_shared<Requirement>(kHutType, 1, 0)};
    const auto first = std::make_shared<Provider>(kStatueType, 1);
    ruin->providers = {{first}, {std::make_shared<Provider>(kStatueType, 1)}};
    MapObjectView& view = LooseView(ruin);
    BuildingStatesAttentionView& bubble = Show(view, K::Requirements);
    RequirementsPanel* list = bubble.FindRequirementsList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SpawnedItems().size(), 2u);
    const RowLook statue = LookOf(*list->SpawnedItems()[0]);
    const RowLook hut = LookOf(*list->SpawnedItems()[1]);
    EXPECT_EQ(statue.count, "2/2") << "1 done + 1 usable of 2";
    EXPECT_TRUE(statue.add);
    EXPECT_FALSE(statue.notification);
    EXPECT_EQ(hut.count, "<color=red>0</color>/1") << "0 done + 0 usable of 1";
    EXPECT_FALSE(hut.add);
    EXPECT_TRUE(hut.inactiveAdd);
    EXPECT_TRUE(hut.notification);
    ASSERT_NE(list->SpawnedItems()[0]->MainButtonText, nullptr);
    EXPECT_EQ(list->SpawnedItems()[0]->MainButtonText->Text(), Term(BuildingStatesAttentionView::kAddTerm));

    list->SpawnedItems()[0]->OnMainButtonClick();
    ASSERT_EQ(ruin->delivered.size(), 1u) << "one Add delivers one statue";
    EXPECT_EQ(ruin->delivered.front(), first);
    ASSERT_EQ(list->SpawnedItems().size(), 2u);
    const RowLook after = LookOf(*list->SpawnedItems()[0]);
    EXPECT_EQ(after.count, "2/2");
    EXPECT_FALSE(after.add) << "nothing open is left for statues";
    EXPECT_TRUE(after.checkMark);
}

// A fulfilled consumer shows check marks only; a requirement missing from the catalogue shows no
// picture and is logged, and its icon opens nothing.
TEST_F(AttentionBubbleInPlaceStatesGameTest, AFulfilledConsumerShowsCheckMarksOnly) {
    auto ruin = std::make_shared<RequiringModel>();
    ruin->requirements = {std::make_shared<Requirement>(kStatueType, 1, 1),
                          std::make_shared<Requirement>(kHutType, 1, 1)};
    ruin->providers = {{std::make_shared<Provider>(kStatueType, 1)}};
    BuildingStatesAttentionView& bubble = Show(LooseView(ruin), K::Requirements);
    RequirementsPanel* list = bubble.FindRequirementsList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SpawnedItems().size(), 2u);
    for (const RequirementMapObjectView* row : list->SpawnedItems()) {
        const RowLook look = LookOf(*row);
        EXPECT_TRUE(look.checkMark);
        EXPECT_FALSE(look.add);
        EXPECT_FALSE(look.inactiveAdd);
        EXPECT_FALSE(look.notification);
    }

    auto unknown = std::make_shared<RequiringModel>();
    unknown->requirements = {std::make_shared<Requirement>(9999, 3, 0)};
    game->ClearLog();
    BuildingStatesAttentionView& other = Show(LooseView(unknown), K::Requirements);
    EXPECT_TRUE(game->Logged("Can not find data for building with id: 9999 and level: 3!"))
        << game->LogText();
    list = other.FindRequirementsList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SpawnedItems().size(), 1u);
    ASSERT_NE(list->SpawnedItems()[0]->Image, nullptr);
    EXPECT_FALSE(list->SpawnedItems()[0]->Image->GetSprite().has_value());
    bool opened = false;
    signals::ScopedConnection shown = game->Get<ShowWindowSignal>()->AddListener(
        [&](std::type_index /*type*/, const std::any& /*param*/) { opened = true; });
    other.OnIconClicked(list->SpawnedItems()[0]->Model);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(game->Logged("Can ot get a map object for 9999:3"));
}

// A row's icon opens the info panel on a copy of the catalogue's entry placed in the target's
// sector; the shared entry keeps its own sector.
TEST_F(AttentionBubbleInPlaceStatesGameTest, TheRowsIconOpensTheInfoPanelOnACopy) {
    auto ruin = std::make_shared<RequiringModel>();
    ruin->requirements = {std::make_shared<Requirement>(kStatueType, 1, 0)};
    BuildingStatesAttentionView& bubble = Show(LooseView(ruin), K::Requirements);
    RequirementsPanel* list = bubble.FindRequirementsList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->SpawnedItems().size(), 1u);
    const std::shared_ptr<IMapObject> entry =
        game->Get<IMapObjectsData>()->GetByBuildingIdAndLevel(kStatueType, 1);
    ASSERT_NE(entry, nullptr);
    const auto entrySector = entry->SectorId();
    std::shared_ptr<IMapObject> opened;
    signals::ScopedConnection shown =
        game->Get<ShowWindowSignal>()->AddListener([&](std::type_index type, const std::any& param) {
            if (type == std::type_index(typeid(IInfoMergeableItemView))) {
                opened = std::any_cast<std::shared_ptr<IMapObject>>(param);
            }
        });
    bubble.OnIconClicked(list->SpawnedItems()[0]->Model);
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, entry) << "a copy, not the shared entry";
    EXPECT_EQ(opened->ObjectTypeID().Value(), kStatueType);
    EXPECT_EQ(opened->SectorId().Value(), 1);
    EXPECT_EQ(entry->SectorId(), entrySector) << "the catalogue's entry is not moved";
}

}  // namespace attention_bubble_in_place_states_game_tests
}  // namespace fd::test
