/*
 * Runs generator houses, map characters and plants with their real bindings against doubles of the
 * services they reach. SetData gives a model its cooldown and wishes, CollectAtBuildings turns a
 * tap into a claim on the recording queue, and the test plays the server by calling the stored
 * answer handler itself. Time has two sources that move apart: the clock stays at kNow, while
 * waits run on engine frames stepped by RunSeconds. Outcomes are read from the vectors in the
 * doubles and the fixture, which tests clear before the step they measure.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/CommonBindings.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/generators/CharacterMapObject.h"
#include "city/mapobjects/generators/FloraBuilding.h"
#include "city/mapobjects/generators/GeneratorHouseMapObject.h"
#include "city/mapobjects/generators/GeneratorsBindings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/IOrbService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ModelFactory.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/BuildingShopServiceStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "support/StubTimerManager.h"
#include "vocabulary/CharacterInfo.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Price.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace generator_models_tests {

using Type = MapCharacterData::Type;
// Base of the absolute times here. The clock is set to it and not moved afterwards, so the time
// left is simply the cooldown minus kNow.
constexpr std::int64_t kNow = 1'000'000;
// Differs from the type id 48 and the map id 130 that Placed gives, so a model that reports the
// wrong id fails the comparison.
constexpr int kCharacter = 7;

// The queue as the models see it: it records the claims and accepts or refuses as told.
class RecordingQueue final : public IGeneratorQueue {
public:
    // Holds both handlers so the test decides when an answer arrives. One stored handler can be
    // called several times, as the house answer test does with three different answers.
    struct ClaimCall {
        ICityMap* map = nullptr;
        int characterId = 0;
        AnswerHandler onAnswer;
        ErrorHandler onError;
        engine::Vector3 spawn;
    };
    bool Claim(ICityMap* map, int characterId, AnswerHandler onAnswer, ErrorHandler onError,
               engine::Vector3 spawnPosition) override {
        // The call is recorded before the verdict is returned, so claims counts attempts, refused
        // ones included. Neither handler runs here.
        claims.push_back({map, characterId, std::move(onAnswer), std::move(onError), spawnPosition});
        return accept;
    }
    // No claim is ever reported as under way, so a second tap is not held back on that ground.
    bool IsClaiming(int) const override { return false; }
    void AddGenerator(IGenerator* generator) override {
        // The list keeps one entry per generator while adds counts the repeated calls too. A model
        // that registers twice would be hidden by the list but shows in adds.
        if (std::find(generators.begin(), generators.end(), generator) == generators.end()) {
            generators.push_back(generator);
        }
        ++adds;
    }
    // Removing a generator that is not in the list does nothing. The pointers are not owned, so a
    // model has to leave the queue before it is destroyed.
    void RemoveGenerator(IGenerator* generator) override { std::erase(generators, generator); }

    bool accept = true;
    int adds = 0;
    std::vector<ClaimCall> claims;
    std::vector<IGenerator*> generators;
};

class Characters final : public IMapCharacterService {
public:
    std::optional<CharacterActiveBooster> GetActiveBooster() const override { return std::nullopt; }
    IMapCharacterView* GetObjectView(int) override { return nullptr; }
    void UpdateCharacterAttention(int characterId) override { attention.push_back(characterId); }
    void UpdateCharacterData(std::function<void()>) override { ++dataUpdates; }
    void InitCharacters() override {}
    bool IsVisibilityCharacter(int) const override { return false; }
    Type GetCharacterTypeById(int) const override { return Type::None; }
    std::vector<int> attention;
    int dataUpdates = 0;
};

class Orbs final : public IOrbService {
public:
    bool IsProcessingOrb() const override { return processing; }
    bool processing = false;
};

// A wallet that counts the energy it hands out.
class EnergyWallet final : public FakePlayerResources {
public:
    // Takes the amount without looking at the balance and reports success, so refusing a tap for
    // lack of energy is left entirely to the model under test.
    bool RemoveEnergyCurrency(int amount) override {
        removed.push_back(amount);
        energy -= amount;
        return true;
    }
    std::vector<int> removed;
};

// A popup manager that keeps what it shows as active.
class ShowingPopups final : public IPopupManager {
public:
    // Nothing closes a popup here: it counts as active until the test clears the list. That is
    // what lets a second tap find the first tap's popup still open.
    bool IsPopupActive(std::string_view kind) const override {
        return std::any_of(shown.begin(), shown.end(),
                           [kind](const auto& s) { return s->PopupKind() == kind; });
    }
    bool HasNoActivePopup() const override { return shown.empty(); }
    // The result callback is dropped, so no popup gets an answer from the player.
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        shown.push_back(std::move(settings));
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
};

class TapAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    struct Tap {
        std::int64_t timer;
        int amount;
        int character;
    };
    void OnGeneratorTapped(std::int64_t timer, int amount, int character) override {
        taps.push_back({timer, amount, character});
    }
    std::vector<Tap> taps;
};

// Catalogue entries, read by their kind.
struct Catalogue {
    std::vector<std::shared_ptr<IMapObject>> buildings;
};

void Read(const nlohmann::json& json, Catalogue& catalogue, ConversionContext& context) {
    ReadMember(json, "buildings", catalogue.buildings, context);
}

// The hints the canvas is asked to show.
class HintCanvas final : public IWorldSpaceCanvas {
public:
    using IWorldSpaceCanvas::ShowHint;
    // Keeps just the height of the point, which is enough to tell the tapped point (1, 2, 3) by
    // its 2. This overload records hints without an image.
    void ShowHint(Vector3F position, std::string_view text, TypeHintText) override {
        hints.emplace_back(position.Y, std::string(text));
    }
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView*) override {}
    // Joins the text and the image's name with a space, so a cost of 5 beside the icon is stored
    // as "-5 EnergyIcon".
    void ShowHint(Vector3F position, std::string_view text, const engine::GameObject& image) override {
        imageHints.emplace_back(position.Y, std::string(text) + " " + image.Name());
    }
    std::vector<std::pair<float, std::string>> hints;
    std::vector<std::pair<float, std::string>> imageHints;
};

// The icon of the energy, when the test gives one.
class EnergyIcons final : public IIconProvider {
public:
    bool HasRewardsContainer() const override { return energy != nullptr; }
    const engine::GameObject* GetRewardView(const IAwardAction&) const override { return nullptr; }
    // Null for prices in anything but energy, and for energy too until a test sets the icon. With
    // null the claim's hint falls back to the text alone.
    const engine::GameObject* GetPriceView(const Price& price) const override {
        return price.PriceType == PriceType::Energy ? energy : nullptr;
    }
    const engine::GameObject* energy = nullptr;
};

// The last member is the same for all wishes, so they differ just by id and by the time they are
// done.
WishData Wish(int id, std::int64_t doneAt) {
    return WishData{id, doneAt, {21, 1}};
}

// The claim amount of 2 comes back in the tap reports, and the default energy cost of 5 in the
// wallet and the hints. The cost is set for all character kinds, so a model that shows 0 has
// chosen to ignore it.
std::shared_ptr<MapCharacterData> Data(Type type, std::int64_t coolDown, std::vector<WishData> wishes = {},
                                       int energyCost = 5) {
    auto data = std::make_shared<MapCharacterData>();
    data->ObjectID = kCharacter;
    data->Status = MapCharacterData::CharacterState::Available;
    data->CharacterType = type;
    data->CoolDown = coolDown;
    data->Wishes = std::move(wishes);
    data->ClaimAmount = 2;
    data->Frequency = 1.5f;
    data->Sector = static_cast<int>(BusinessSectorsTypes::Town);
    data->EnergyCost = energyCost;
    return data;
}

// The building system's and the generators' real bindings, with doubles of the services the
// generators reach: a game clock at kNow, frames stepped by the test.
class GeneratorModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The channels are set on the class and not on an object, so the setting would outlast
        // this fixture; TearDown turns them off again. They must be on for Logged to find warnings
        // and errors.
        Logging::ActiveChannels(LoggingChannel::All);
        BuildingsBinds(context);
        CommonBinds(context);
        GeneratorsBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        clock->now = kNow;
        binder.Bind<ITimerManager>().ToValue(clock);
        // The engine stands in as the frame source, so a model's wait advances when the test calls
        // Tick and not with real time.
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        binder.Bind<IGeneratorQueue>().ToValue(queue);
        binder.Bind<IMapCharacterService>().ToValue(characters);
        binder.Bind<IPlayerResources>().ToValue(wallet);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<IOrbService>().ToValue(orbs);
        binder.Bind<IWorldSpaceCanvas>().ToValue(canvas);
        binder.Bind<IIconProvider>().ToValue(icons);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.Bind<IGameManager>().ToValue(std::make_shared<fd::testing::GameManagerStub>());
        binder.Bind<IBuildingShopService>().ToValue(std::make_shared<fd::testing::BuildingShopServiceStub>());
        context.GetCommandBinder().BindSignal<SignalOnConstructControllerChangeState>();
        context.GetCommandBinder().BindSignal<SignalOnSeedWishesTimerChange>();
        context.GetCommandBinder().BindSignal<ShowWindowSignal>();
        // Each write of the ready flag is appended, including writes that repeat the value, so
        // tests look at the last entry or clear the list first.
        binder.Get<SignalGeneratorReadyToCollect>()
            .AddListener([this](bool ready, int typeId) { readyWrites.emplace_back(ready, typeId); })
            .Forget();
        binder.Get<SignalReceiveFullSeedCapacityTime>()
            .AddListener([this](std::int64_t doneAt, int id) { fullCapacity.emplace_back(doneAt, id); })
            .Forget();
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Looks for the text anywhere inside a captured line, so prefixes added by the logger do not
    // matter.
    bool Logged(const std::string& text) const {
        const auto messages = log.PlainMessages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    template <typename T>
    std::shared_ptr<T> Make() {
        return context.GetInjectionBinder().GetInstance<T>();
    }
    // Asks the binder for the model's interface, so the real binding is exercised, then casts to
    // the concrete class. It sets the ids but does not call OnInitOnMap, so a house made this way
    // has not joined the queue.
    template <typename T>
    std::shared_ptr<T> Placed(int mapId = 130) {
        auto model = std::dynamic_pointer_cast<T>(Make<typename Iface<T>::type>());
        model->ObjectTypeID(48);
        model->Level(1);
        model->MapID(mapId);
        model->SectorId(static_cast<int>(BusinessSectorsTypes::Town));
        return model;
    }
    // Maps a model class to the interface it is bound under. The general template has no
    // definition, so Placed with a class that lacks a specialization below does not compile.
    template <typename T>
    struct Iface;
    void RunSeconds(double seconds) {
        // Frames last a tenth of a second and one more is added, so the run goes slightly past the
        // time asked: 0.5 gives 6 frames and 1.0 gives 11. The extra frame makes up for rounding.
        // The clock's now is not touched.
        for (int frame = 0; frame < static_cast<int>(seconds * 10) + 1; ++frame) {
            engine.Tick(0.1f);
        }
    }
    template <typename S>
    S& Signal() {
        return context.GetInjectionBinder().Get<S>();
    }
    // A claim answer with the character's next wishes.
    static CollectBuildingsResponse Answer(std::optional<std::vector<WishData>> wishes,
                                           std::int64_t coolDown) {
        CollectBuildingsResponse answer;
        answer.Wishes = std::move(wishes);
        answer.SeedCooldown = coolDown;
        // Differs from the 1.5 that Data sets, so the two sources can be told apart.
        answer.SeedFrequency = 2.0f;
        // The list is set but empty, so the answer carries wishes, cooldown and frequency and no
        // map objects.
        answer.MapObjectDatas = std::vector<MapObjectData>{};
        return answer;
    }

    engine::ScopedLogCapture log;
    // Declared before the context, which holds a reference to it, so the engine is destroyed after
    // the context.
    engine::Engine engine;
    ioc::Context context;
    std::shared_ptr<StubTimerManager> clock = std::make_shared<StubTimerManager>();
    std::shared_ptr<RecordingQueue> queue = std::make_shared<RecordingQueue>();
    std::shared_ptr<Characters> characters = std::make_shared<Characters>();
    std::shared_ptr<EnergyWallet> wallet = std::make_shared<EnergyWallet>();
    std::shared_ptr<ShowingPopups> popups = std::make_shared<ShowingPopups>();
    std::shared_ptr<Orbs> orbs = std::make_shared<Orbs>();
    std::shared_ptr<HintCanvas> canvas = std::make_shared<HintCanvas>();
    std::shared_ptr<EnergyIcons> icons = std::make_shared<EnergyIcons>();
    std::shared_ptr<TapAnalytics> analytics = std::make_shared<TapAnalytics>();
    std::vector<std::pair<bool, int>> readyWrites;
    std::vector<std::pair<std::int64_t, int>> fullCapacity;
};

template <>
struct GeneratorModelsTest::Iface<GeneratorHouseMapObject> {
    using type = IGeneratorHouseMapObject;
};
template <>
struct GeneratorModelsTest::Iface<CharacterMapObject> {
    using type = ICharacterMapObject;
};
template <>
struct GeneratorModelsTest::Iface<FloraBuilding> {
    using type = IFloraBuilding;
};

// --- Generator houses -------------------------------------------------------------------------

// What each kind of character data sets up in a house: the build-mode listener, the wishes, the
// cost and the ready state.
TEST_F(GeneratorModelsTest, HouseTakesWhatItsCharactersKindBrings) {
    struct Case {
        Type type;
        bool listens;
        bool snapshot;
        int energyCost;
    };
    // The data is the same in all three rows except for the kind. A quest giver's house listens
    // for build mode but keeps no wishes, and just the generator takes over the cost of 5.
    for (const Case& c : {Case{Type::Seaport, false, false, 0}, Case{Type::Quest, true, false, 0},
                          Case{Type::Generator, true, true, 5}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto house = Placed<GeneratorHouseMapObject>();
        house->GeneratorCharacterId(kCharacter);
        characters->attention.clear();
        house->SetData(Data(c.type, kNow, {Wish(1, kNow)}));
        // Holds for the seaport row too, unlike a map character, whose id stays 0 for that kind.
        EXPECT_EQ(house->CharacterId(), kCharacter);
        EXPECT_EQ(house->LastWishesTimerData().has_value(), c.snapshot);
        EXPECT_EQ(house->EnergyCost(), c.energyCost);
        // Drops whatever SetData itself recorded, so the count below comes from the dispatch
        // alone. The generator row expects 1, which also shows that the quest row's house no
        // longer listens.
        characters->attention.clear();
        Signal<SignalOnConstructControllerChangeState>().Dispatch(false);
        EXPECT_EQ(characters->attention.size(), c.listens ? 1u : 0u);
    }
}

// A house is ready at once when less than one second is left, else only once its wait of game time
// has run; every write of the flag is announced with the house's type.
TEST_F(GeneratorModelsTest, HouseIsReadyWhenItsCooldownEnds) {
    struct Case {
        std::int64_t coolDown;
        bool readyAtOnce;
    };
    for (const Case& c :
         {Case{kNow, true}, Case{kNow - 30, true}, Case{kNow + 1, false}, Case{kNow + 5, false}}) {
        SCOPED_TRACE(c.coolDown - kNow);
        auto house = Placed<GeneratorHouseMapObject>();
        readyWrites.clear();
        house->SetData(Data(Type::Generator, c.coolDown, {Wish(1, kNow)}));
        EXPECT_EQ(house->CollectReady(), c.readyAtOnce);
        ASSERT_FALSE(readyWrites.empty());
        EXPECT_EQ(readyWrites.back(), std::make_pair(c.readyAtOnce, 48));
        if (!c.readyAtOnce) {
            EXPECT_TRUE(house->IsWaiting());
            // Stops short of the end. With 5 seconds to wait, 4.5 asked runs 46 frames, about 4.6
            // seconds, and the house is still not ready; the next 11 frames bring it to about 5.7.
            RunSeconds(static_cast<double>(c.coolDown - kNow) - 0.5);
            EXPECT_FALSE(house->CollectReady());
            RunSeconds(1.0);
            EXPECT_TRUE(house->CollectReady());
            EXPECT_EQ(readyWrites.back(), std::make_pair(true, 48));
        }
    }
}

// Energy equal to the cost is enough and is taken only once the queue accepts, with a hint of the
// cost at the tapped point; one less shows the energy shortage popup, once however often the
// player taps; a refused claim takes nothing, and nothing happens while an orb is being caught.
TEST_F(GeneratorModelsTest, HouseChargesItsEnergyOnlyForAnAcceptedClaim) {
    struct Case {
        const char* name;
        int energy;
        bool accept;
        bool orb;
        std::size_t claims;
        std::vector<int> removed;
        std::size_t popups;
    };
    for (const Case& c :
         {Case{"equal", 5, true, false, 2, {5, 5}, 0}, Case{"one short", 4, true, false, 0, {}, 1},
          Case{"refused", 50, false, false, 2, {}, 0}, Case{"orb", 50, true, true, 0, {}, 0}}) {
        SCOPED_TRACE(c.name);
        auto house = Placed<GeneratorHouseMapObject>();
        house->GeneratorCharacterId(kCharacter);
        house->SetData(Data(Type::Generator, kNow, {Wish(1, kNow)}));
        // The equal row starts with 10 so that both taps can be paid: the first leaves 5, and the
        // second is then made with exactly the cost in the wallet.
        wallet->energy = c.energy == 5 ? 10 : c.energy;
        wallet->removed.clear();
        queue->claims.clear();
        queue->accept = c.accept;
        orbs->processing = c.orb;
        popups->shown.clear();
        canvas->hints.clear();
        house->CollectAtBuildings({1.0f, 2.0f, 3.0f});
        // The second tap separates the cases. When paid it claims and charges again, when refused
        // it claims again without a charge, and when short of energy it finds the popup already
        // open and adds none.
        house->CollectAtBuildings({1.0f, 2.0f, 3.0f});
        EXPECT_EQ(queue->claims.size(), c.claims);
        EXPECT_EQ(wallet->removed, c.removed);
        // One hint per charge, so a refused claim shows none. No icon is set in this test, so they
        // arrive through the overload without an image.
        EXPECT_EQ(canvas->hints.size(), c.removed.size());
        if (!canvas->hints.empty()) {
            EXPECT_EQ(canvas->hints[0], std::make_pair(2.0f, std::string("-5")));
        }
        ASSERT_EQ(popups->shown.size(), c.popups);
        if (c.popups == 1) {
            EXPECT_EQ(popups->shown[0]->PopupKind(), NotEnoughMoneyPopupSettings::kEnergyPopupKind);
        }
        if (!queue->claims.empty()) {
            EXPECT_EQ(queue->claims[0].characterId, kCharacter);
            EXPECT_FLOAT_EQ(queue->claims[0].spawn.y, 2.0f);
        }
    }
    orbs->processing = false;
}

// With an energy icon, the accepted claim's hint shows the cost beside it; without one, the cost
// alone.
TEST_F(GeneratorModelsTest, TheClaimsHintShowsTheCostBesideTheEnergyIcon) {
    auto house = Placed<GeneratorHouseMapObject>();
    house->GeneratorCharacterId(kCharacter);
    house->SetData(Data(Type::Generator, kNow, {Wish(1, kNow)}));
    wallet->energy = 10;
    queue->accept = true;
    // The engine creates the object and hands back a reference, so the icon double merely points
    // at it.
    engine::GameObject& icon = engine.CreateGameObject("EnergyIcon");
    icons->energy = &icon;
    house->CollectAtBuildings({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(canvas->imageHints, (std::vector<std::pair<float, std::string>>{{2.0f, "-5 EnergyIcon"}}));
    EXPECT_TRUE(canvas->hints.empty());
}

// The answer brings the next wishes and a tap report: the seconds until the first wish still to
// come, in the snapshot's order, or 0 when all are done; an answer without wishes leaves the
// snapshot and reports nothing. The full-capacity time is the last wish's in the server's order.
TEST_F(GeneratorModelsTest, HouseAnswerUpdatesWishesAndReportsTheTap) {
    auto house = Placed<GeneratorHouseMapObject>();
    house->GeneratorCharacterId(kCharacter);
    house->SetData(Data(Type::Generator, kNow, {Wish(1, kNow + 50), Wish(2, kNow + 20)}));
    ASSERT_FALSE(fullCapacity.empty());
    // The list gives 50 and then 20. The reported time is 20, the last entry and not the latest
    // one, under the character's id.
    EXPECT_EQ(fullCapacity.back(), std::make_pair(kNow + 20, kCharacter));
    // The snapshot is ordered by the time done, so wish 2 at 20 comes before wish 1 at 50.
    EXPECT_EQ(house->LastWishesTimerData()->Wishes.front().Id, 2);
    wallet->energy = 10;
    house->CollectAtBuildings({});
    ASSERT_EQ(queue->claims.size(), 1u);

    struct Case {
        const char* name;
        std::optional<std::vector<WishData>> wishes;
        // Empty means that no tap report is expected, which differs from a report of 0.
        std::optional<std::int64_t> timer;
    };
    for (const Case& c :
         {Case{"all done", std::vector<WishData>{Wish(3, kNow - 5), Wish(4, kNow)}, 0},
          Case{"one to come", std::vector<WishData>{Wish(5, kNow + 90), Wish(6, kNow + 30)}, 30},
          Case{"no wishes", std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        analytics->taps.clear();
        const int before = house->LastWishesTimerData()->Wishes.front().Id;
        // The same claim is answered in all rows, so state carries over: the last row must still
        // find wish 6, left in front by the row before it.
        queue->claims[0].onAnswer(Answer(c.wishes, kNow + 600));
        if (!c.timer) {
            EXPECT_TRUE(analytics->taps.empty());
            EXPECT_EQ(house->LastWishesTimerData()->Wishes.front().Id, before);
            continue;
        }
        ASSERT_EQ(analytics->taps.size(), 1u);
        EXPECT_EQ(analytics->taps[0].timer, *c.timer);
        // This is the claim amount from the character data, not the energy cost of 5.
        EXPECT_EQ(analytics->taps[0].amount, 2);
        EXPECT_EQ(analytics->taps[0].character, kCharacter);
        // The answer's cooldown is 600 seconds ahead, so the house that was ready for the tap goes
        // back to waiting.
        EXPECT_FALSE(house->CollectReady());
        EXPECT_EQ(house->CharacterOrderData()->Wishes.size(), 2u);
    }
}

// Wishes without character data are an error and without entries a warning: no snapshot either way.
TEST_F(GeneratorModelsTest, HouseRefusesWishesItCannotKeep) {
    auto house = Placed<GeneratorHouseMapObject>();
    // Must come before SetData, since the case is a house that has no character data yet. The
    // empty result tells the caller that no snapshot was made.
    EXPECT_FALSE(house->UpdateWishes({Wish(1, kNow)}, 1.0f, kNow).has_value());
    EXPECT_TRUE(Logged("Trying to update wishes but the character order data is null!"));
    // The empty list reaches the wish update through SetData itself, which logs the warning and
    // leaves the house without a snapshot.
    house->SetData(Data(Type::Generator, kNow, {}));
    EXPECT_FALSE(house->LastWishesTimerData().has_value());
    EXPECT_TRUE(Logged("There are no wishes to update!"));
}

// "character_id" of the catalogue names the house's character; prototypes and clones carry it, and
// a house joins the queue when it is placed and leaves it when destroyed.
TEST_F(GeneratorModelsTest, HouseCarriesItsCharacterAndRegistersWhileOnTheMap) {
    ModelFactory factory(context.GetInjectionBinder());
    ConversionContext conversion(&factory, true);
    Result<Catalogue> read = DeserializeObject<Catalogue>(
        R"({"buildings": [{"building_id": 48, "building_level": 1, "building_logic_type": 42, "character_id": 7}]})",
        conversion);
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(read.Value().buildings.size(), 1u);
    auto entry = std::dynamic_pointer_cast<GeneratorHouseMapObject>(read.Value().buildings[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GeneratorCharacterId(), kCharacter);
    // The catalogue id and the current character are separate: the second stays 0 until character
    // data is set.
    EXPECT_EQ(entry->CharacterId(), 0);
    auto clone = std::dynamic_pointer_cast<GeneratorHouseMapObject>(entry->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GeneratorCharacterId(), kCharacter);

    auto placed = Placed<GeneratorHouseMapObject>();
    // Copies the character from the catalogue entry and joins the queue in one step.
    placed->OnInitOnMap(*entry);
    EXPECT_EQ(placed->GeneratorCharacterId(), kCharacter);
    ASSERT_EQ(queue->generators.size(), 1u);
    // The queue sees the catalogue's character although SetData has not been called on this house.
    EXPECT_EQ(queue->generators[0]->CharacterID(), kCharacter);
    placed->DestroyObject();
    EXPECT_TRUE(queue->generators.empty());
}

// --- Map characters ---------------------------------------------------------------------------

// A seaport sets neither its id nor a listener; a quest giver both but no wishes; a generator also
// its sector and wishes, and registers with the queue once however often its data comes.
TEST_F(GeneratorModelsTest, CharacterTakesWhatItsKindBrings) {
    struct Case {
        Type type;
        int characterId;
        bool listens;
        bool snapshot;
        int registrations;
    };
    for (const Case& c :
         {Case{Type::Seaport, 0, false, false, 0}, Case{Type::Quest, kCharacter, true, false, 0},
          Case{Type::Generator, kCharacter, true, true, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto character = Placed<CharacterMapObject>();
        queue->adds = 0;
        character->SetData(Data(c.type, kNow, {Wish(1, kNow)}));
        // The same data comes twice, yet a generator registers once and, as the attention count
        // below shows, one dispatch refreshes it once.
        character->SetData(Data(c.type, kNow, {Wish(1, kNow)}));
        EXPECT_EQ(character->CharacterId(), c.characterId);
        EXPECT_EQ(character->LastWishesTimerData().has_value(), c.snapshot);
        EXPECT_EQ(queue->adds, c.registrations);
        characters->attention.clear();
        Signal<SignalOnConstructControllerChangeState>().Dispatch(false);
        EXPECT_EQ(characters->attention.size(), c.listens ? 1u : 0u);
        // Takes the generator out of the queue before the character is destroyed, since the queue
        // keeps a plain pointer to it.
        character->DestroyObject();
    }
}

// Its map id text is the decimal type id, not the map id; its info names it.
TEST_F(GeneratorModelsTest, CharacterIsNamedByItsInfoAndItsType) {
    auto character = Placed<CharacterMapObject>(555);
    // The sign is dropped, so -31 reads as "31"; had the map id been used, the text would be
    // "555".
    character->ObjectTypeID(-31);
    EXPECT_EQ(character->GetMapIDString(), "31");
    character->UpdateCharacterInfo(CharacterInfo{9, "Baker"});
    EXPECT_EQ(character->CharacterId(), 9);
    EXPECT_EQ(character->CharacterName, "Baker");
    // The info fills CharacterName and leaves the building's own name empty.
    EXPECT_EQ(character->Name(), "");
}

// A ready character claims without any energy and with no fly-in point; the answer updates its
// wishes and reports the tap.
TEST_F(GeneratorModelsTest, CharacterClaimsWithoutEnergy) {
    auto character = Placed<CharacterMapObject>();
    character->SetData(Data(Type::Generator, kNow, {Wish(1, kNow)}));
    ASSERT_TRUE(character->CollectReady());
    // The data still carries a cost of 5, so an empty wallet shows that the character does not
    // check it.
    wallet->energy = 0;
    character->CollectAtBuildings({4.0f, 5.0f, 6.0f});
    ASSERT_EQ(queue->claims.size(), 1u);
    // The dot product of a vector with itself is its squared length, which is 0 just when all
    // parts are 0. The tapped point (4, 5, 6) is therefore not passed on.
    EXPECT_FLOAT_EQ(engine::Vector3::Dot(queue->claims[0].spawn, queue->claims[0].spawn), 0.0f);
    EXPECT_TRUE(wallet->removed.empty());
    queue->claims[0].onAnswer(Answer(std::vector<WishData>{Wish(2, kNow + 60)}, kNow + 60));
    EXPECT_FALSE(character->CollectReady());
    ASSERT_EQ(analytics->taps.size(), 1u);
    // The one wish is done at kNow + 60 and the clock stands at kNow, so 60 seconds are reported.
    EXPECT_EQ(analytics->taps[0].timer, 60);
}

// --- Flora ------------------------------------------------------------------------------------

// A plant ripens at once under a second left, else after its wait; no data removes the build-mode
// listener; leaving build mode refreshes its attention, entering it does not.
TEST_F(GeneratorModelsTest, FloraRipensAndFollowsBuildMode) {
    auto flora = Placed<FloraBuilding>();
    flora->SetData(Data(Type::SeedWishes, kNow, {Wish(1, kNow)}));
    EXPECT_TRUE(flora->CollectReady());
    EXPECT_FALSE(flora->IsWaiting());

    characters->attention.clear();
    Signal<SignalOnConstructControllerChangeState>().Dispatch(true);
    EXPECT_TRUE(characters->attention.empty());
    Signal<SignalOnConstructControllerChangeState>().Dispatch(false);
    // The plant is refreshed under its map id, the 130 that Placed gives, and not under its
    // character's id.
    EXPECT_EQ(characters->attention, std::vector<int>{130});

    flora->SetData(Data(Type::SeedWishes, kNow + 3, {Wish(1, kNow + 3)}));
    EXPECT_FALSE(flora->CollectReady());
    EXPECT_TRUE(flora->IsWaiting());
    // Time left is measured against the clock, which stays at kNow. The ripening below comes from
    // the 36 frames that RunSeconds steps, about 3.6 seconds for a wait of 3.
    EXPECT_EQ(flora->LastWishesTimerData()->TimeLeft(), 3);
    RunSeconds(3.5);
    EXPECT_FALSE(flora->IsWaiting());
    EXPECT_TRUE(flora->CollectReady());

    // Null is accepted and takes the plant out of build mode's listeners, so the dispatch below
    // records nothing.
    flora->SetData(nullptr);
    characters->attention.clear();
    Signal<SignalOnConstructControllerChangeState>().Dispatch(false);
    EXPECT_TRUE(characters->attention.empty());
}

// A plant's tap report with every wish done sends 0, and names the plant's character; the answer's
// cooldown is the full-capacity time of the plant's map id.
TEST_F(GeneratorModelsTest, FloraReportsItsTap) {
    auto flora = Placed<FloraBuilding>();
    flora->FloraBuildingId(kCharacter);
    flora->SetData(Data(Type::SeedWishes, kNow, {Wish(1, kNow)}));
    flora->CollectAtBuildings({});
    ASSERT_EQ(queue->claims.size(), 1u);
    queue->claims[0].onAnswer(Answer(std::vector<WishData>{Wish(2, kNow - 1)}, kNow + 40));
    ASSERT_EQ(analytics->taps.size(), 1u);
    EXPECT_EQ(analytics->taps[0].timer, 0);
    EXPECT_EQ(analytics->taps[0].character, kCharacter);
    // The time comes from the answer's cooldown, 40 seconds ahead, and not from the wish done at
    // kNow - 1. A house instead reports its last wish's time under the character id.
    EXPECT_EQ(fullCapacity.back(), std::make_pair(kNow + 40, 130));
}

// Clones keep the plant's character; copying into another kind is a programming error.
TEST_F(GeneratorModelsTest, FloraCopiesOnlyIntoFlora) {
    auto flora = Placed<FloraBuilding>();
    flora->FloraBuildingId(kCharacter);
    auto clone = std::dynamic_pointer_cast<FloraBuilding>(flora->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->FloraBuildingId(), kCharacter);
    // Both getters give the same character, the second being the one the queue's interface uses.
    EXPECT_EQ(clone->CharacterID(), kCharacter);
    auto house = Placed<GeneratorHouseMapObject>();
    // The target is a valid building of another kind, so the copy is refused with an exception and
    // does not quietly leave out the plant's own members.
    EXPECT_THROW(flora->CopyMembersTo(*house), std::logic_error);
}

}  // namespace generator_models_tests
}  // namespace fd::test
