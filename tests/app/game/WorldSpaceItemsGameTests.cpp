#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/Subsystem.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Renderer.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/DataFolders.h"
#include "platform/ui/Button.h"
#include "player/IPlayerResources.h"
#include "support/MapObjectViewTemplates.h"
#include "support/PlacedBuildingGame.h"
#include "support/QueltAnalyticsStub.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"
#include "ui/framework/effects/ParticleSpecialEffect.h"
#include "ui/framework/widgets/ConstructMapObjectArrow.h"
#include "ui/hud/worldspace/ArrowsComponent.h"
#include "ui/hud/worldspace/CitizenGiftAttentionView.h"
#include "ui/hud/worldspace/CitizenGiftBuildingComponent.h"
#include "ui/hud/worldspace/WorldSpaceCanvas.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectsVFXComponent.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace world_space_items_game_tests {

using fd::testing::LevelledKind;
using fd::testing::PlacedBuildingGame;
using fd::testing::WholeGame;

// The sample Town's house carrying the gifts 4 (10 coins) and 5 (20 coins).
constexpr long long kGiftHouse = 105;
constexpr int kFirstGift = 4;
constexpr int kSecondGift = 5;
// The sample's reed hut (a dwelling view's art) carrying the gift 6 (15 coins).
constexpr long long kReedHut = 211;
constexpr int kReedHutGift = 6;
// The bubbles over the other dwellings (the reed hut's gift 6), which the house's changes leave.
constexpr std::size_t kOtherBubbles = 1;

MapObjectView* ViewOf(CityMapView& map, long long mapId) {
    for (MapObjectView* view : map.Objects()) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (model != nullptr && model->MapID().Value() == mapId) {
            return view;
        }
    }
    return nullptr;
}

// The gift claims the analytics facade heard.
class GiftAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void FoodSupplyGift(int giftId) override { gifts.push_back(giftId); }
    std::vector<int> gifts;
};

// The test templates of the map object view kinds, registered where the process registers the
// game's, so that the city's views are made of them from the start.
Subsystem TestViewTemplates() {
    Subsystem subsystem;
    subsystem.name = "tests/worldspaceitems";
    subsystem.templates = &fd::testing::RegisterMapObjectViewTemplates;
    return subsystem;
}

// The whole start over the shipped data whose houses (art 1) are dwelling views, the analytics
// facade recording.
class GiftBubblesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlacedBuildingGame::WriteLevelledArt(data.Path() / "data", PlacedBuildingGame::kHouse,
                                             LevelledKind::Dwelling);
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.subsystems.push_back(TestViewTemplates());
        options.rebind = [this](FarrowdaleGameContext& context) {
            context.GetInjectionBinder().Bind<IQueltAnalytics>().ToValue(analytics);
        };
        game.emplace(options);
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        prefs::DataFolders::SetReadOnlyDataPath(data.Path() / "data");
        ASSERT_TRUE(game->StartUntilReady());
        canvas = std::dynamic_pointer_cast<WorldSpaceCanvas>(game->Get<IWorldSpaceCanvas>());
        ASSERT_NE(canvas, nullptr);
        CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
        ASSERT_NE(town, nullptr);
        house = dynamic_cast<DwellingMapObjectView*>(ViewOf(*town, kGiftHouse));
        ASSERT_NE(house, nullptr) << "the house is a dwelling view";
        gifts = house->FindComponent<CitizenGiftBuildingComponent>();
        ASSERT_NE(gifts, nullptr) << "the dwelling lists the gift bubbles";
    }
    void TearDown() override {
        game.reset();
        prefs::DataFolders::SetReadOnlyDataPath(FD_SHIPPED_DATA_DIR);
    }

    // Asks the server for the gifts again and runs until the answer has been read.
    void LoadGifts() {
        const std::size_t asked = game->RequestCount("/v1/user/gift");
        game->Get<ICityGiftsService>()->LoadAvailableGifts({});
        ASSERT_TRUE(game->RunUntil([&] { return game->RequestCount("/v1/user/gift") > asked; }));
        game->RunFrames(5);
    }

    fd::testing::TempFolder data;
    std::shared_ptr<GiftAnalytics> analytics = std::make_shared<GiftAnalytics>();
    std::optional<WholeGame> game;
    std::shared_ptr<WorldSpaceCanvas> canvas;
    DwellingMapObjectView* house = nullptr;
    CitizenGiftBuildingComponent* gifts = nullptr;
};

// The start hangs the sample's two gifts on the house, which shows a bubble for each over itself,
// tappable once grown in. A finger's tap where the camera shows the bubble claims the gift once
// with the server, grants its coins once, raises OnGiftClaimed and tells the analytics; a second
// tap on the shrinking bubble does nothing; the bubble shrinks back to the canvas's pool.
TEST_F(GiftBubblesGameTest, ATappedBubbleClaimsItsGiftOnceAndGrantsItsReward) {
    ASSERT_EQ(gifts->GiftViewCount(), 2u) << game->LogText();
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), kOtherBubbles + 2u);
    CitizenGiftAttentionView* bubble = gifts->GetFirstGiftView();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->GiftId(), kFirstGift);
    EXPECT_EQ(bubble->Target(), house);
    EXPECT_TRUE(bubble->GetGameObject().IsChildOf(*canvas->CitizensGiftsAttentionsParent()));
    game->RunFrames(70);
    ASSERT_TRUE(bubble->Interactable()) << "grown in";

    int claimed = 0;
    const signals::ScopedConnection heard = gifts->OnGiftClaimed().AddListener([&claimed] { ++claimed; });
    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    const int coins = wallet.SoftCurrency();
    engine::GameObject& button = bubble->ClaimButton()->GetGameObject();
    ASSERT_TRUE(game->Tap(button)) << "the bubble takes the touch where the camera shows it";
    EXPECT_FALSE(bubble->Interactable());
    game->Tap(button);
    EXPECT_EQ(gifts->GiftViewCount(), 1u) << "out of the list at once";
    ASSERT_TRUE(game->RunUntil([&] { return claimed > 0; })) << game->LogText();
    game->RunFrames(70);
    EXPECT_EQ(game->RequestsTo("PUT", "/v1/user/gift/" + std::to_string(kFirstGift)).size(), 1u);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(wallet.SoftCurrency(), coins + 10) << "granted once";
    EXPECT_EQ(analytics->gifts, std::vector<int>{kFirstGift});
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), kOtherBubbles + 1u) << "shrunk back to the pool";
    ASSERT_NE(gifts->GetFirstGiftView(), nullptr);
    EXPECT_EQ(gifts->GetFirstGiftView()->GiftId(), kSecondGift);

    // Another load of the same list shows nothing twice, and the claimed gift never again.
    LoadGifts();
    EXPECT_EQ(gifts->GiftViewCount(), 1u);
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), kOtherBubbles + 1u);
}

// A gifts update in edit mode shows no bubble; the next one after it shows the waiting gifts.
TEST_F(GiftBubblesGameTest, EditModeShowsNoBubbles) {
    gifts->DisposeAttentions();
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), kOtherBubbles);
    SignalOnEditModeStateChange& editMode = *game->Get<SignalOnEditModeStateChange>();
    editMode.Dispatch(true);
    LoadGifts();
    EXPECT_EQ(gifts->GiftViewCount(), 0u);
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), kOtherBubbles);
    editMode.Dispatch(false);
    LoadGifts();
    EXPECT_EQ(gifts->GiftViewCount(), 2u);
    EXPECT_EQ(canvas->CitizenGiftAttentionCount(), kOtherBubbles + 2u) << "the pool's bubbles are reused";
}

// A bubble tapped, then its view disposed before the server's confirmation: every bubble, the
// shrinking one too, is back in the pool at once; the reward still comes once, and the disposed
// component raises nothing.
TEST_F(GiftBubblesGameTest, AViewDisposedMidClaimGrantsOnceAndRaisesNothing) {
    game->RunFrames(70);
    int claimed = 0;
    const signals::ScopedConnection heard = gifts->OnGiftClaimed().AddListener([&claimed] { ++claimed; });
    IPlayerResources& wallet = *game->Get<IPlayerResources>();
    const int coins = wallet.SoftCurrency();
    gifts->GetFirstGiftView()->ClaimButton()->OnClick().Dispatch();
    gifts->DisposeComponent();
    EXPECT_EQ(gifts->GiftViewCount(), 0u);
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), kOtherBubbles) << "the shrinking bubble is back too";
    ASSERT_TRUE(game->RunUntil([&] { return wallet.SoftCurrency() == coins + 10; })) << game->LogText();
    game->RunFrames(70);
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(canvas->CitizenGiftAttentionsInUse(), kOtherBubbles);
}

// The scene's one arrows holder, bound in the context: set twice on the house it keeps its four
// arrows on it; removed, it is detached and off; destroyed, its binding goes with it.
TEST_F(GiftBubblesGameTest, TheArrowsHolderFollowsOneBuildingAndLeavesItsBindingWhenItGoes) {
    const std::shared_ptr<ArrowsComponent> holder = game->Get<ArrowsComponent>();
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->Arrows().size(), 4u);
    holder->SetArrows(house, 30.0f);
    holder->SetArrows(house, 35.0f);
    for (ConstructMapObjectArrow* arrow : holder->Arrows()) {
        EXPECT_EQ(arrow->Target(), house);
        EXPECT_TRUE(arrow->IsShown());
    }
    EXPECT_TRUE(holder->GetGameObject().ActiveSelf());
    holder->RemoveArrows();
    EXPECT_EQ(holder->GetGameObject().Parent(), nullptr);
    EXPECT_FALSE(holder->GetGameObject().ActiveSelf());
    for (ConstructMapObjectArrow* arrow : holder->Arrows()) {
        EXPECT_FALSE(arrow->IsShown());
    }
    engine::Destroy(&holder->GetGameObject());
    game->RunFrames(1);
    EXPECT_FALSE(game->Context()->GetInjectionBinder().HasBinding<ArrowsComponent>());
}

// The smile an indicator shows: the material on its particles' renderer.
std::string SmileOf(IMapObjectEffect* effect) {
    auto* indicator = dynamic_cast<BuildingSatisfactionChangeEffect*>(effect);
    const engine::ParticleSystem* particles =
        indicator != nullptr ? indicator->DefaultParticleSystem() : nullptr;
    const engine::Renderer* renderer =
        particles != nullptr ? particles->GetGameObject().GetComponent<engine::Renderer>() : nullptr;
    return renderer != nullptr && renderer->SharedMaterial() != nullptr ? renderer->SharedMaterial()->Name()
                                                                        : "";
}

// Another built dwelling view of the Town than `except`.
DwellingMapObjectView* OtherDwelling(CityMapView& map, const MapObjectView* except) {
    for (MapObjectView* view : map.Objects()) {
        auto* dwelling = dynamic_cast<DwellingMapObjectView*>(view);
        if (dwelling != nullptr && dwelling != except && dwelling->MapObjectModel() != nullptr &&
            dwelling->MapObjectModel()->IsConstructed()) {
            return dwelling;
        }
    }
    return nullptr;
}

// The house's mood shows from the happiness level on, with the smile of its state, from the
// canvas's pool and among the replayed moods. A hide hands the indicator back and forgets it: once
// another dwelling has taken it, the house's disposal leaves it playing there.
TEST_F(GiftBubblesGameTest, TheSatisfactionIndicatorShowsFromTheHappinessLevelAndDisposalFreesOnlyItsOwn) {
    auto* effects = house->FindComponent<MapObjectsVFXComponent>();
    ASSERT_NE(effects, nullptr);
    CityMapView* town = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    DwellingMapObjectView* neighbour = OtherDwelling(*town, house);
    ASSERT_NE(neighbour, nullptr);
    auto* neighbourEffects = neighbour->FindComponent<MapObjectsVFXComponent>();
    ASSERT_NE(neighbourEffects, nullptr);
    IPlayerProfile& profile = *game->Get<IPlayerProfile>();
    ASSERT_LT(profile.CurrentLevel(), 3) << "the sample opens happiness at level 3";

    effects->ShowSatisfactionIndicator(SatisfactionState::Sad);
    EXPECT_EQ(effects->BuildingSatisfactionChangeEffect(), nullptr) << "below the happiness level";
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 0u);

    profile.CurrentLevel(3);
    MapObjectView* midBuild = ViewOf(*town, 109);
    ASSERT_NE(midBuild, nullptr);
    auto* unbuilt = midBuild->FindComponent<MapObjectsVFXComponent>();
    ASSERT_NE(unbuilt, nullptr);
    unbuilt->ShowSatisfactionIndicator(SatisfactionState::Sad);
    EXPECT_EQ(unbuilt->BuildingSatisfactionChangeEffect(), nullptr)
        << "a house still being built shows no mood";
    effects->ShowSatisfactionIndicator(SatisfactionState::Sad);
    IMapObjectEffect* sad = effects->BuildingSatisfactionChangeEffect();
    ASSERT_NE(sad, nullptr) << game->LogText();
    EXPECT_EQ(sad->Target(), house);
    EXPECT_TRUE(sad->IsPlaying());
    EXPECT_EQ(SmileOf(sad), "SmileSad");
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 1u);
    ASSERT_NE(canvas->SatisfactionEffectHandler(), nullptr);
    effects->ShowSatisfactionIndicator(SatisfactionState::Happy);
    EXPECT_EQ(SmileOf(effects->BuildingSatisfactionChangeEffect()), "SmileHappy");
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 1u) << "one indicator per building";
    EXPECT_EQ(canvas->SatisfactionEffectHandler()->EffectCount(), 1u) << "each indicator is replayed once";

    effects->HideSatisfactionIndicator();
    EXPECT_EQ(effects->BuildingSatisfactionChangeEffect(), nullptr);
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 0u);
    neighbourEffects->ShowSatisfactionIndicator(SatisfactionState::Unhappy);
    IMapObjectEffect* theirs = neighbourEffects->BuildingSatisfactionChangeEffect();
    ASSERT_NE(theirs, nullptr);
    house->DisposeView();
    EXPECT_EQ(canvas->SatisfactionEffectsInUse(), 1u) << "the neighbour's indicator stays out";
    EXPECT_EQ(theirs->Target(), neighbour);
    EXPECT_TRUE(theirs->IsPlaying());
    EXPECT_EQ(SmileOf(theirs), "SmileUnhappy");
}

// The highlight and fire effects come from the canvas's pools, one of each per building however
// often shown; a hide hands each back, and the view's disposal what is still out.
TEST_F(GiftBubblesGameTest, TheHighlightAndFireEffectsShowOnceAndGoBackOnHideOrDisposal) {
    auto* effects = house->FindComponent<MapObjectsVFXComponent>();
    ASSERT_NE(effects, nullptr);
    effects->ShowHighlightEffect();
    effects->ShowHighlightEffect();
    effects->ShowFireEffect();
    ASSERT_NE(effects->HighlightEffect(), nullptr) << game->LogText();
    ASSERT_NE(effects->FireEffect(), nullptr);
    EXPECT_EQ(effects->HighlightEffect()->Target(), house);
    EXPECT_TRUE(effects->FireEffect()->IsPlaying());
    EXPECT_EQ(canvas->HighlightEffectsInUse(), 1u);
    EXPECT_EQ(canvas->FireEffectsInUse(), 1u);
    game->RunFrames(120);
    EXPECT_EQ(canvas->FireEffectsInUse(), 1u) << "the fire burns until put out";

    effects->HideHighlightEffect();
    EXPECT_EQ(effects->HighlightEffect(), nullptr);
    EXPECT_EQ(canvas->HighlightEffectsInUse(), 0u);
    house->DisposeView();
    EXPECT_EQ(effects->FireEffect(), nullptr);
    EXPECT_EQ(canvas->FireEffectsInUse(), 0u);
}

// The shipped sample as it starts: the reed hut 211 is a dwelling view with its gift's bubble over
// it, and a finger's tap where the camera shows the bubble claims the gift with the server once and
// pays its coins.
TEST(SampleGiftGameTest, TheReedHutShowsItsGiftAndATapClaimsIt) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUntilReady());
    CityMapView* town = game.Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(town, nullptr);
    auto* hut = dynamic_cast<DwellingMapObjectView*>(ViewOf(*town, kReedHut));
    ASSERT_NE(hut, nullptr) << "the reed hut's art is a dwelling view";
    auto* gifts = hut->FindComponent<CitizenGiftBuildingComponent>();
    ASSERT_NE(gifts, nullptr);
    ASSERT_EQ(gifts->GiftViewCount(), 1u) << game.LogText();
    CitizenGiftAttentionView* bubble = gifts->GetFirstGiftView();
    ASSERT_EQ(bubble->GiftId(), kReedHutGift);
    ASSERT_TRUE(game.RunUntil([&] { return bubble->Interactable(); })) << "grown in";

    IPlayerResources& wallet = *game.Get<IPlayerResources>();
    const int coins = wallet.SoftCurrency();
    ASSERT_TRUE(game.Tap(bubble->ClaimButton()->GetGameObject()));
    const std::string claim = "/v1/user/gift/" + std::to_string(kReedHutGift);
    ASSERT_TRUE(game.RunUntil([&] { return wallet.SoftCurrency() == coins + 15; })) << game.LogText();
    game.RunFrames(70);
    EXPECT_EQ(game.RequestsTo("PUT", claim).size(), 1u);
    EXPECT_EQ(gifts->GiftViewCount(), 0u);
    EXPECT_EQ(wallet.SoftCurrency(), coins + 15) << "granted once";
}

}  // namespace world_space_items_game_tests
}  // namespace fd::test
