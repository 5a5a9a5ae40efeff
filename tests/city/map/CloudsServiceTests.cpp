#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "city/map/CitySectors.h"
#include "city/map/CloudMediator.h"
#include "city/map/CloudsService.h"
#include "city/map/LockedAreaSignals.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "contracts/views/map/CloudWorldParts.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "server/IServerTransport.h"
#include "server/ServerEndpointStubs.h"
#include "support/CityMapStubs.h"
#include "support/GameContext.h"
#include "support/GameManagerStub.h"
#include "support/PlayerFakes.h"
#include "views/map/HidingMapElement.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace clouds_service_tests {

constexpr int kLevel = 1;
constexpr int kPopulation = 9;
constexpr int kCharacter = 103;

// Nothing here talks to the server: a request sent stays unanswered.
class SilentTransport final : public IServerTransport {
public:
    void Send(TransportRequest /*request*/, Completion /*completion*/) override {}
};

// A trigger the test fires by hand; one made `holding` fires when activated.
class HandTrigger final : public IConditionTrigger, public std::enable_shared_from_this<HandTrigger> {
public:
    HandTrigger(fd::ConditionData data, ConditionTriggeredSignal& fired, bool holding)
        : m_data(std::move(data)), m_fired(fired), m_holding(holding) {}
    void Activate() override {
        m_active = true;
        if (m_holding) {
            Fire();
        }
    }
    void Deactivate() override { m_active = false; }
    void IsCompleteOnActivatePub() override {}
    bool IsCompleted() override { return m_holding; }
    bool IsActivated() const override { return m_active; }
    fd::ConditionData& ConditionData() override { return m_data; }
    const fd::ConditionData& ConditionData() const override { return m_data; }
    std::string_view ClassName() const override { return "HandTrigger"; }
    void Fire() { m_fired.Dispatch(shared_from_this()); }

private:
    fd::ConditionData m_data;
    ConditionTriggeredSignal& m_fired;
    bool m_holding = false;
    bool m_active = false;
};

class HandTriggers final : public ITriggersService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    std::shared_ptr<IConditionTrigger> CreateConditionTrigger(fd::ConditionData& data,
                                                              ConditionSource source) override {
        data.ConditionSource = source;
        auto trigger = std::make_shared<HandTrigger>(data, *fired, holding.contains(data.ConditionId));
        made.push_back(trigger);
        return trigger;
    }
    std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource, int, int) override { return nullptr; }
    TriggerList* GetConditionsList(ConditionSource) override { return nullptr; }
    void ActivateHintTriggers(ConditionSource) override {}
    void DeactivateHintTriggers(ConditionSource) override {}

    ConditionTriggeredSignal* fired = nullptr;
    std::set<int> holding;  // condition ids whose triggers hold at activation
    std::vector<std::shared_ptr<HandTrigger>> made;
};

class FakeLabel final : public ICloudLockedLabel {
public:
    void SetTriggers(std::vector<CloudConditionRow> value) override { rows = std::move(value); }
    void UpdateText() override {}
    void SetVisible(bool value) override { visible = value; }
    void Place(Vector3F value) override { position = value; }
    engine::GameObject* PopulationRoot() const override { return nullptr; }
    void Destroy() override { destroyed = true; }
    std::vector<CloudConditionRow> rows;
    bool visible = false;
    bool destroyed = false;
    Vector3F position;
};

class FakeButton final : public ICloudWorldButton {
public:
    void Show(CloudButtonOffer value) override {
        offer = std::move(value);
        shown = true;
    }
    void Hide() override { shown = false; }
    void SetVisible(bool) override {}
    CloudButtonOffer offer;
    bool shown = false;
};

class FakeCanvas final : public IWorldSpaceCanvas {
public:
    using IWorldSpaceCanvas::ShowHint;
    void ShowHint(Vector3F, std::string_view text, TypeHintText) override { hints.emplace_back(text); }
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView*) override {}
    ICloudLockedLabel* CreateCloudLockedLabel() override { return &labels.emplace_back(); }
    ICloudWorldButton* PopCloudWorldButton() override { return &buttons.emplace_back(); }
    void PushCloudWorldButton(ICloudWorldButton*) override { ++pushed; }
    std::vector<std::string> hints;
    std::deque<FakeLabel> labels;
    std::deque<FakeButton> buttons;
    int pushed = 0;
};

class RecordingEndpoints final : public CityMapEndpointsStub<> {
public:
    void CloudOpen(int id) override { opened.push_back(id); }
    std::vector<int> opened;
};

class RecordingUnlock final : public IUnlockSectorService {
public:
    void AddToHiddenBuildingList(const std::shared_ptr<IMapObject>&) override {}
    void OpenGroupOfFreeSectors(const std::vector<Id<ILockedSector>>& ids, BusinessSectorsTypes) override {
        std::vector<int> group;
        for (const auto& id : ids) {
            group.push_back(id.Value());
        }
        groups.push_back(group);
    }
    std::vector<std::vector<int>> groups;
};

// Answers every popup with `answer` at once and keeps what it was shown.
class AnsweringPopups final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        settings->Result = answer;
        shown.push_back(settings);
        if (beforeAnswer) {
            beforeAnswer();
        }
        if (onResult) {
            onResult();
        }
    }
    PopupResult answer = PopupResult::Ok;
    std::function<void()> beforeAnswer;
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

// A wallet of coins and hard currency that takes and grants single-kind prices.
class Wallet final : public FakePlayerResources {
public:
    using FakePlayerResources::AddCurrencyOrProduct;
    using FakePlayerResources::IsEnoughForBuy;
    using FakePlayerResources::RemoveCurrencyOrProduct;
    bool RemoveCurrencyOrProduct(const WorthData* worth) override {
        int& purse = worth->Type == WorthType::Hard ? hard : soft;
        if (purse < worth->Amount) {
            return false;
        }
        purse -= worth->Amount;
        return true;
    }
    void AddCurrencyOrProduct(const std::vector<WorthData>& rewards, AwardSourcePlace) override {
        for (const WorthData& reward : rewards) {
            (reward.Type == WorthType::Hard ? hard : soft) += reward.Amount;
        }
    }
    bool IsEnoughForBuy(const WorthData* worth, bool, PopupCallback) override {
        return (worth->Type == WorthType::Hard ? hard : soft) >= worth->Amount;
    }
};

class MapsManager final : public testing::GameManagerStub {
public:
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        const auto found = maps.find(sector);
        return found != maps.end() ? found->second.get() : nullptr;
    }
    std::map<BusinessSectorsTypes, std::shared_ptr<StubCityMap>> maps;
};

// The process's platform services, which the context's services need (on an engine of their
// own, whose frames no test ticks), made before the context and gone after it.
struct CloudsPlatform {
    engine::Engine platformEngine;
    PlatformServices platform{platformEngine};
};

// The clouds service of a started game context over one Town map of 40 x 40 cells, with doubles
// for the triggers, the canvas, the popups, the endpoints and the unlock-sector service.
class CloudsServiceTest : public CloudsPlatform, public ::testing::Test {
protected:
    void SetUp() override {
        auto map = std::make_shared<StubCityMap>();
        map->size = {40, 40};
        map->subLockedMap = std::make_shared<CitySubLockedMap>();
        manager.maps[BusinessSectorsTypes::Town] = map;
        values.popupManager = &popups;
        values.platform = &platform;
        values.rebind = [this](FarrowdaleGameContext& started) {
            ioc::InjectionBinder& binder = started.GetInjectionBinder();
            binder.Bind<IServerTransport>().ToValue(transport);
            binder.Bind<IPlayerResources>().ToValue(wallet);
            binder.Bind<IGameManager>().ToValue(manager);
            binder.Bind<ITriggersService>().ToValue(triggers);
            binder.Bind<IWorldSpaceCanvas>().ToValue(canvas);
            binder.Bind<ICityMapEndpoints>().ToValue(endpoints);
            binder.Bind<IUnlockSectorService>().ToValue(unlock);
        };
        testing::StartGameContext(context, std::move(values));
        triggers.fired = &Get<ConditionTriggeredSignal>();
        wallet.soft = 500;
        wallet.hard = 10;
        Logging::ActiveChannels(LoggingChannel::All);
        Get<localization::TranslationTable>().SetCurrentLanguage("en");
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    template <typename T>
    T& Get() {
        return context.GetInjectionBinder().Get<T>();
    }
    CloudsService& Clouds() { return Get<CloudsService>(); }
    StubCityMap& Town() { return *manager.maps[BusinessSectorsTypes::Town]; }

    // A locked sector of the Town map; `unlockable` as the city sector service would set it.
    std::shared_ptr<CityLockedSector> AddSector(int id, int x, int y, int width, int height,
                                                bool unlockable = false) {
        auto sector = std::make_shared<CityLockedSector>();
        sector->LockedSector = std::make_shared<LockedSector>();
        sector->LockedSector->Id = Id<ILockedSector>(id);
        sector->LockedSector->X = x;
        sector->LockedSector->Y = y;
        sector->LockedSector->Width = width;
        sector->LockedSector->Height = height;
        sector->LockedSector->Init();
        sector->LockedSector->UnlockableValue = unlockable;
        Town().subLockedMap->LockedSectors.push_back(sector);
        return sector;
    }
    static CloudData Cloud(int id, std::vector<int> sectors, std::vector<ConditionGroup> groups = {}) {
        CloudData data;
        data.Id = id;
        for (const int sector : sectors) {
            data.LockedSectorsIds.emplace_back(sector);
        }
        data.ConditionGroup = std::move(groups);
        return data;
    }
    static fd::ConditionData Condition(int conditionId, int type, int value) {
        fd::ConditionData data;
        data.ConditionId = conditionId;
        data.ConditionType = static_cast<ConditionTypes>(type);
        data.ServerParams.push_back({"value_1", std::to_string(value)});
        return data;
    }
    static ConditionGroup Group(int id, std::vector<fd::ConditionData> conditions) {
        ConditionGroup group;
        group.Id = id;
        group.ConditionData = std::move(conditions);
        return group;
    }
    void Start(std::vector<CloudData> clouds) {
        Clouds().SetClouds(std::move(clouds));
        Clouds().Init();
        Clouds().PostInit();
    }
    std::size_t Logged(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& entry : log->Entries()) {
            count += entry.message.find(text) != std::string::npos;
        }
        return count;
    }

    engine::Engine engine;
    std::unique_ptr<engine::ScopedLogCapture> log = std::make_unique<engine::ScopedLogCapture>();
    FarrowdaleGameContext context;
    testing::GameContextValues values;
    SilentTransport transport;
    Wallet wallet;
    MapsManager manager;
    HandTriggers triggers;
    FakeCanvas canvas;
    RecordingEndpoints endpoints;
    RecordingUnlock unlock;
    AnsweringPopups popups;
};

// Records with missing sectors: logged once per missing id; a record left without sectors gets
// no mediator, one with some left keeps those.
TEST_F(CloudsServiceTest, RecordsWithMissingSectorsAreTrimmedOrSkipped) {
    struct Row {
        const char* name;
        std::vector<int> ids;
        std::size_t emptyLines;
        std::size_t missingLines;
        bool kept;
        std::vector<int> left;
    };
    const Row rows[] = {
        {"no sectors", {}, 1, 0, false, {}},
        {"every sector missing", {7, 8}, 0, 2, false, {}},
        {"one sector missing", {2, 7}, 0, 1, true, {2}},
    };
    AddSector(2, 20, 0, 20, 20, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clouds().Dispose();
        log->Clear();
        Start({Cloud(1, row.ids)});
        EXPECT_EQ(Logged("Cloud id: 1, locked sectors null or empty"), row.emptyLines);
        EXPECT_EQ(Logged("is not exist on Map"), row.missingLines);
        ASSERT_EQ(Clouds().GetCloud(1) != nullptr, row.kept);
        if (row.kept) {
            std::vector<int> left;
            for (const auto& id : Clouds().GetCloud(1)->Data().LockedSectorsIds) {
                left.push_back(id.Value());
            }
            EXPECT_EQ(left, row.left);
        }
    }
}

// The veil: an uncovered locked sector makes its locked neighbours candidates, but never one in
// column 0 or row 0, and a sector of height 1 looks at no left or right neighbour.
TEST_F(CloudsServiceTest, VeilCandidatesFollowTheNeighboursOfUncoveredSectors) {
    struct Row {
        const char* name;
        int x, y, width, height;  // the uncovered sector
        int nx, ny, nw, nh;       // its locked neighbour
        bool candidate;
    };
    const Row rows[] = {
        {"right neighbour", 10, 10, 5, 5, 15, 10, 5, 5, true},
        {"left neighbour", 10, 10, 5, 5, 5, 10, 5, 5, true},
        {"top neighbour", 10, 10, 5, 5, 10, 15, 5, 5, true},
        {"a sector in column 1 never looks at column 0", 1, 10, 5, 5, 0, 10, 1, 5, false},
        {"height 1 looks at no right neighbour", 10, 10, 5, 1, 15, 10, 5, 5, false},
    };
    int id = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Town().subLockedMap->LockedSectors.clear();
        const auto uncovered = AddSector(++id, row.x, row.y, row.width, row.height);
        const auto neighbour = AddSector(++id, row.nx, row.ny, row.nw, row.nh);
        Clouds().UpdateVeilCandidates(*uncovered->LockedSector, BusinessSectorsTypes::Town);
        EXPECT_EQ(Clouds().IsVailCandidate(neighbour->LockedSector->Id.Value()), row.candidate);
    }
}

// A cloud over a sector bordering an uncovered locked sector is near; one whose neighbours are
// all covered stays far until its sector becomes unlockable, which the next sub-sector update
// picks up; a near cloud is not looked at again.
TEST_F(CloudsServiceTest, ACloudBecomesNearByTheVeilOrAnUnlockableSectorAndStaysNear) {
    AddSector(1, 0, 0, 10, 10);                     // uncovered
    AddSector(2, 10, 0, 10, 10);                    // cloud 1, beside sector 1
    const auto far = AddSector(3, 20, 20, 10, 10);  // cloud 2, beside nothing uncovered
    Start({Cloud(1, {2}), Cloud(2, {3})});
    EXPECT_TRUE(Clouds().IsNearRevealedArea(1));
    EXPECT_FALSE(Clouds().IsNearRevealedArea(2));
    EXPECT_EQ(canvas.buttons.size(), 1u);

    far->LockedSector->UnlockableValue = true;
    Get<SignalOnSubSectorsUpdated>().Dispatch();
    EXPECT_TRUE(Clouds().IsNearRevealedArea(2));
    EXPECT_EQ(canvas.buttons.size(), 2u);
    Get<SignalOnSubSectorsUpdated>().Dispatch();
    EXPECT_EQ(canvas.buttons.size(), 2u);
}

// The state of a sector's view: Available under no cloud, Cloud under one that is far from
// revealed ground or still has conditions, Veil once it is near with every condition met, and
// Available again once its cloud has been opened.
TEST_F(CloudsServiceTest, ASectorViewIsUnderItsCloudOrVeilUntilTheCloudOpens) {
    const auto open = AddSector(1, 0, 0, 10, 10);    // uncovered
    const auto near = AddSector(2, 10, 0, 10, 10);   // cloud 1, beside sector 1, no conditions
    const auto far = AddSector(3, 20, 20, 10, 10);   // cloud 2, beside nothing uncovered
    const auto waits = AddSector(4, 0, 10, 10, 10);  // cloud 3, beside sector 1, a level to reach
    Start({Cloud(1, {2}), Cloud(2, {3}), Cloud(3, {4}, {Group(1, {Condition(1, kLevel, 3)})})});
    const auto stateOf = [this](const std::shared_ptr<CityLockedSector>& sector) {
        const LockedSectorView view(sector, nullptr);
        return Clouds().SectorState(view);
    };
    struct Row {
        const char* name;
        std::shared_ptr<CityLockedSector> sector;
        LockedSectorState state;
    };
    const Row rows[] = {
        {"under no cloud", open, LockedSectorState::Available},
        {"near, nothing to meet", near, LockedSectorState::Veil},
        {"far", far, LockedSectorState::Cloud},
        {"near, a condition left", waits, LockedSectorState::Cloud},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(stateOf(row.sector), row.state);
    }

    ASSERT_EQ(triggers.made.size(), 1u);
    triggers.made[0]->Fire();
    EXPECT_EQ(stateOf(waits), LockedSectorState::Veil);

    Clouds().GetCloud(1)->UnlockCloud();
    EXPECT_EQ(stateOf(near), LockedSectorState::Available);
    EXPECT_EQ(stateOf(far), LockedSectorState::Cloud);
}

// Conditions: all groups empty is met from the start, one empty and one not is not; the cloud
// waits for every condition of every group; a trigger of another cloud is ignored.
TEST_F(CloudsServiceTest, AllConditionsOfEveryGroupMustFireBeforeTheButtonShows) {
    AddSector(2, 20, 0, 20, 20, true);
    AddSector(3, 0, 20, 20, 20, true);
    AddSector(4, 20, 20, 20, 20, true);
    Start({Cloud(1, {2}, {Group(1, {}), Group(2, {})}),
           Cloud(2, {3}, {Group(1, {}), Group(2, {Condition(1, kLevel, 3)})}),
           Cloud(3, {4}, {Group(1, {Condition(2, kLevel, 3)}), Group(2, {Condition(3, kPopulation, 50)})})});
    EXPECT_TRUE(Clouds().GetCloud(1)->AvailableToUnlock());
    EXPECT_FALSE(Clouds().GetCloud(2)->Triggered());
    ASSERT_NE(Clouds().GetCloud(2)->LockedLabel(), nullptr);
    ASSERT_EQ(triggers.made.size(), 3u);

    triggers.made[1]->Fire();  // cloud 3's level
    EXPECT_FALSE(Clouds().GetCloud(3)->Triggered());
    EXPECT_FALSE(Clouds().GetCloud(2)->Triggered());
    const auto* label = dynamic_cast<FakeLabel*>(Clouds().GetCloud(3)->LockedLabel());
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->rows.size(), 2u);
    EXPECT_TRUE(label->rows[0].Met);
    EXPECT_FALSE(label->rows[1].Met);

    triggers.made[2]->Fire();  // cloud 3's population
    EXPECT_TRUE(Clouds().GetCloud(3)->AvailableToUnlock());
    EXPECT_TRUE(label->destroyed);
}

// The message of a tap on a covered sector: the phrases in order, joined, padded to seven.
TEST_F(CloudsServiceTest, TheTapMessageNamesTheConditionsInOrder) {
    Get<localization::TranslationTable>().AddLanguage("test", {"English", "en"},
                                                      {{"UICommon/REACH_LEVEL_KEY", "level {0}"},
                                                       {"UICommon/REACH_POPULATION_KEY", "population {0}"},
                                                       {"UICommon/REACH_CHARACTER_KEY", "character {0}"},
                                                       {"UICommon/AND_LOCALIZATION", "and"}});
    struct Row {
        const char* name;
        std::vector<fd::ConditionData> conditions;
        std::vector<std::string> phrases;
    };
    const Row rows[] = {
        {"population only", {Condition(1, kPopulation, 40)}, {"population 40", "", "", "", "", "", ""}},
        {"level and character",
         {Condition(1, kLevel, 5), Condition(2, kCharacter, 7)},
         {"level 6", "and", "character ", "", "", "", ""}},
    };
    AddSector(2, 20, 0, 20, 20, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clouds().Dispose();
        Start({Cloud(1, {2}, {Group(1, row.conditions)})});
        EXPECT_EQ(Clouds().GetCloud(1)->ConditionPhrases(), row.phrases);
    }
    // A tap on the covered sector shows it as a hint.
    Get<SignalOnLockedSubSectorTap>().Dispatch(Town().subLockedMap->LockedSectors[0]);
    EXPECT_EQ(canvas.hints.size(), 1u);
}

// A free cloud (no price, or an amount of 0) opens on a press without a popup: the request, the
// removal, its sectors opened as one group, its reward granted.
TEST_F(CloudsServiceTest, AFreeCloudOpensOnAPressWithoutAPopup) {
    AddSector(2, 20, 0, 20, 20, true);
    CloudData data = Cloud(1, {2});
    data.CloudPrice.emplace_back(WorthType::Soft, 0, 0);
    data.Reward.emplace_back(WorthType::Hard, 0, 5);
    int removed = 0;
    signals::ScopedConnection removal = Get<SignalCloudRemoved>().AddListener([&](int id) { removed = id; });
    Start({data});
    ASSERT_EQ(canvas.buttons.size(), 1u);
    EXPECT_EQ(canvas.buttons[0].offer.Title, "0");
    EXPECT_TRUE(Clouds().GetCloud(1)->IsFreeCloud());

    canvas.buttons[0].offer.OnClick();
    EXPECT_TRUE(popups.shown.empty());
    EXPECT_EQ(endpoints.opened, std::vector<int>{1});
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(unlock.groups, (std::vector<std::vector<int>>{{2}}));
    EXPECT_EQ(wallet.hard, 15);
    EXPECT_EQ(Clouds().GetCloud(1), nullptr);
    EXPECT_EQ(canvas.pushed, 1);
}

// A priced cloud asks by the pay-with-premium popup: Ok takes the price once and opens it; Cancel
// does nothing; an Ok whose price can no longer be taken keeps the cloud.
TEST_F(CloudsServiceTest, APricedCloudOpensOnlyWhenThePriceWasTaken) {
    struct Row {
        const char* name;
        PopupResult answer;
        int spentMeanwhile;  // coins spent elsewhere while the popup is open
        int coinsAfter;
        bool opened;
    };
    const Row rows[] = {
        {"Ok", PopupResult::Ok, 0, 300, true},
        {"Cancel", PopupResult::Cancel, 0, 500, false},
        {"Ok once the coins are gone", PopupResult::Ok, 450, 50, false},
    };
    AddSector(2, 20, 0, 20, 20, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clouds().Dispose();
        endpoints.opened.clear();
        popups.shown.clear();
        wallet.soft = 500;
        CloudData data = Cloud(1, {2});
        data.CloudPrice.emplace_back(WorthType::Soft, 0, 200);
        Start({data});
        popups.answer = row.answer;
        popups.beforeAnswer = [&] { wallet.soft -= row.spentMeanwhile; };
        ASSERT_FALSE(canvas.buttons.empty());
        canvas.buttons.back().offer.OnClick();
        ASSERT_EQ(popups.shown.size(), 1u);
        const auto* asked = dynamic_cast<PurchaseByPremiumPopupSettings*>(popups.shown[0].get());
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->Price.Value(), 200);
        EXPECT_EQ(asked->PriceType, WorthType::Soft);
        EXPECT_EQ(wallet.soft, row.coinsAfter);
        EXPECT_EQ(endpoints.opened.size(), row.opened ? 1u : 0u);
        EXPECT_EQ(Clouds().GetCloud(1) == nullptr, row.opened);
    }
}

// A hiding element registers only when it first becomes active before the service starts; the
// registered one is hidden while its sector is covered.
TEST_F(CloudsServiceTest, AHidingElementRegistersOnlyWhenActiveBeforeTheStart) {
    AddSector(2, 20, 0, 20, 20);
    engine::GameObject& early = engine.CreateGameObject("Early");
    auto& earlyElement = early.AddComponent<HidingMapElement>();
    earlyElement.SetCell(20, 0);
    context.GetInjectionBinder().InjectInto(earlyElement);
    early.SetActive(false);
    early.SetActive(true);
    Start({Cloud(1, {2})});
    engine::GameObject& late = engine.CreateGameObject("Late");
    auto& lateElement = late.AddComponent<HidingMapElement>();
    lateElement.SetCell(20, 0);
    context.GetInjectionBinder().InjectInto(lateElement);
    late.SetActive(false);
    late.SetActive(true);
    EXPECT_TRUE(earlyElement.Registered());
    EXPECT_FALSE(early.ActiveSelf());
    EXPECT_FALSE(lateElement.Registered());
    EXPECT_TRUE(late.ActiveSelf());
}

}  // namespace clouds_service_tests
}  // namespace fd::test
