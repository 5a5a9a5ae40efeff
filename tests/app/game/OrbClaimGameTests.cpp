#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "citylife/orbs/OrbBatchPlayer.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbService.h"
#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbView.h"
#include "citylife/orbs/OrbsPlaylistPlayer.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "support/WholeGame.h"
#include "ui/popups/InfoPopupSettings.h"
#include "ui/popups/InfoPopups.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace orb_claim_game_tests {

using fd::testing::WholeGame;

constexpr const char* kClaim = "/v1/user/orb/claim";

// The whole game against the local server's sample orbs: batch 1 flies an orb of list 11 (its
// first reward a statue, type 21 level 1, its second 25 coins) and one of list 12 (first 40
// coins), both in the town.
class OrbClaimGameTest : public ::testing::Test {
protected:
    void Start() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Orbs;
        game = std::make_unique<WholeGame>(std::move(options));
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        ASSERT_TRUE(game->StartUntilReady());
        collected =
            game->Get<OrbCollectedSignal>()->AddListener([this](IOrbView* orb) { caught.push_back(orb); });
        ASSERT_TRUE(game->RunUntil([this] { return Orb(11) != nullptr && Orb(12) != nullptr; }, 3000))
            << "the first batch's two orbs never flew\n"
            << game->LogText();
    }
    OrbBatchPlayer* Player() const {
        OrbsPlaylistPlayer* playlist = game->Get<OrbService>()->Playlist();
        return playlist != nullptr ? playlist->CurrentPlayer() : nullptr;
    }
    // The flying orb of that list, or null.
    OrbView* Orb(int listId) const {
        OrbBatchPlayer* player = Player();
        if (player == nullptr) {
            return nullptr;
        }
        for (const engine::ObjectRef<OrbView>& ref : player->SpawnedOrbViews) {
            OrbView* view = ref.Get();
            if (view != nullptr && view->Data() != nullptr && view->Data()->ListId == listId &&
                view->IsInteractable) {
                return view;
            }
        }
        return nullptr;
    }
    void Tap(OrbView* orb) { game->Get<OrbTappedSignal>()->Dispatch(orb); }
    int Coins() const { return game->Get<IPlayerResources>()->SoftCurrency(); }
    ICityMap& Town() const { return *game->Get<IGameManager>()->GetMap(BusinessSectorsTypes::Town); }
    std::shared_ptr<IMapObject> BuildingAt(int x, int y) const {
        std::shared_ptr<IMapObject> object =
            Town().GetMapObject(Vector2F(static_cast<float>(x), static_cast<float>(y)));
        return object != nullptr && object->ObjectTypeID().Value() == 21 ? object : nullptr;
    }

    std::unique_ptr<WholeGame> game;
    std::vector<IOrbView*> caught;
    signals::ScopedConnection collected;
};

// A statue orb: it flies to a free cell, the statue is built there and claimed with the reward
// id, the batch and the hand-written points; the server's map id replaces the temporary one.
TEST_F(OrbClaimGameTest, ABuildingOrbIsBuiltWhereItLandsAndClaimedOnTheServer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OrbView* orb = Orb(11);
    const std::int64_t local = orb->Data()->LocalID;
    Tap(orb);
    EXPECT_FALSE(orb->IsInteractable) << "a claimed orb takes no second tap";
    EXPECT_TRUE(orb->IsMovingToTarget);
    ASSERT_EQ(caught.size(), 1u) << "the granted claim counts as a caught orb";
    ASSERT_TRUE(game->WaitForRequests("POST", kClaim, 1)) << game->LogText();
    const localserver::RecordedRequest claim = game->RequestsTo("POST", kClaim).front();
    auto param = [&claim](const std::string& name) {
        for (const auto& [key, value] : claim.parameters) {
            if (key == name) {
                return value;
            }
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(param("orb_id"), "1") << "the reward's id";
    EXPECT_EQ(param("batch_id"), "1");
    const nlohmann::json points = nlohmann::json::parse(param("points"), nullptr, false);
    ASSERT_TRUE(points.is_array() && points.size() == 1) << param("points");
    const int x = points[0].value("x", -1);
    const int y = points[0].value("y", -1);
    EXPECT_EQ(param("points"), "[{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
                                   ", \"level\" : 1, \"building_id\" : 21}]");
    const std::shared_ptr<IMapObject> statue = BuildingAt(x, y);
    ASSERT_NE(statue, nullptr) << "no statue at (" << x << ", " << y << ")";
    ASSERT_TRUE(game->RunUntil([&] { return statue->MapID().Value() > 0; }, 600))
        << "the temporary map id " << statue->MapID().Value() << " stayed";
    EXPECT_TRUE(game->Logged("OrbService: Claim Orb " + std::to_string(local) + " 1:1"));
    EXPECT_FALSE(game->Get<OrbService>()->IsProcessingOrb());
    EXPECT_TRUE(
        game->Get<IMapObjectPlacementService>()->IsNotLocked({x, y}, {2, 2}, BusinessSectorsTypes::Town))
        << "the statue's reservation stays after it stands";
}

// Coins only: granted at once, no request, and the orb stays on the map.
TEST_F(OrbClaimGameTest, ACoinsOrbGrantsAtOnceWithoutARequest) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const int before = Coins();
    OrbView* orb = Orb(12);
    Tap(orb);
    EXPECT_EQ(Coins(), before + 40);
    EXPECT_EQ(caught.size(), 1u);
    EXPECT_FALSE(orb->IsMovingToTarget) << "a coins orb has no target";
    game->RunFrames(30);
    EXPECT_TRUE(game->RequestsTo("POST", kClaim).empty());
    EXPECT_FALSE(game->Get<OrbService>()->IsProcessingOrb());
}

// Two taps in one frame: the second orb waits ("Wait" playing) and is claimed after the first.
TEST_F(OrbClaimGameTest, TwoTapsInOneFrameAreClaimedOneAfterTheOther) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OrbView* statue = Orb(11);
    OrbView* coins = Orb(12);
    // Build mode holds the first claim, so the second tap finds it running.
    MapObjectView* house = game->Get<IGameManager>()->FindMapObjectViewOnMapByType(
        BusinessSectorsTypes::Town, MapObjectintTypes::DwellingHouse);
    ASSERT_NE(house, nullptr);
    game->Get<IConstructionController>()->ActivateBuildingMode(*house);
    Tap(statue);
    Tap(coins);
    const auto service = game->Get<OrbService>();
    EXPECT_EQ(service->WaitingOrbsCount(), 1u);
    EXPECT_TRUE(coins->IsWaitingClaim);
    game->RunFrames(10);
    EXPECT_TRUE(caught.empty()) << "the claim waits while build mode is on";
    EXPECT_TRUE(service->IsProcessingOrb());
    game->Get<IConstructionController>()->SwitchOffBuildingMode();
    ASSERT_TRUE(game->RunUntil([&] { return caught.size() == 2; }, 60)) << game->LogText();
    EXPECT_EQ(caught[0], static_cast<IOrbView*>(statue));
    EXPECT_EQ(caught[1], static_cast<IOrbView*>(coins));
    EXPECT_FALSE(service->OrbsWaiting());
    EXPECT_FALSE(service->IsProcessingOrb());
}

// No room for the statue: the no-space popup shows, nothing is caught, and once it is confirmed the
// tapped orb and the orb that waited behind it are tappable again, with no claim left running.
TEST_F(OrbClaimGameTest, NoRoomShowsThePopupAndItsConfirmationFreesTheOrbs) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto placement = game->Get<IMapObjectPlacementService>();
    const engine::Vector2Int whole{512, 512};
    placement->LockLocation({0, 0}, whole, BusinessSectorsTypes::Town);
    OrbView* statue = Orb(11);
    OrbView* coins = Orb(12);
    const int before = Coins();
    Tap(statue);
    Tap(coins);
    ASSERT_TRUE(game->Get<IPopupManager>()->IsPopupActive(InfoPopupSettings::kPopupKind));
    EXPECT_TRUE(game->Logged("No available positions! Reward Id: 1"));
    game->RunFrames(5);
    const auto service = game->Get<OrbService>();
    EXPECT_TRUE(service->OrbsWaiting()) << "the claim holds the queue until the popup is confirmed";
    EXPECT_EQ(Coins(), before) << "the waiting orb is not claimed meanwhile";
    InfoPopup* popup = game->Find<InfoPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game->Press(popup->GetGameObject(), InfoPopup::kConfirmButton));
    ASSERT_TRUE(game->RunUntil([&] { return statue->IsInteractable; }, 600));
    EXPECT_TRUE(coins->IsInteractable);
    EXPECT_FALSE(service->OrbsWaiting());
    EXPECT_FALSE(service->IsProcessingOrb());
    EXPECT_TRUE(caught.empty()) << "an orb without room is not caught";
    EXPECT_TRUE(game->RequestsTo("POST", kClaim).empty());
    placement->UnlockLocation({0, 0}, whole, BusinessSectorsTypes::Town);
    Tap(statue);
    EXPECT_EQ(caught.size(), 1u) << "the reward stayed uncollected and goes to the next tap";
}

// The orb flies to the centre of the building's footprint on the ground of its sector's map view.
TEST_F(OrbClaimGameTest, TheOrbApproachesTheCentreOfTheFootprint) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto service = game->Get<OrbService>();
    const CityMapView* view = game->Get<IGameManager>()->GetMapView(BusinessSectorsTypes::Town);
    ASSERT_NE(view, nullptr);
    struct Case {
        engine::Vector2Int cell;
        engine::Vector2Int size;
        engine::Vector3 local;
    };
    // The sample's cells are one unit wide.
    const Case cases[] = {{{10, 4}, {3, 2}, {11.5f, 0.0f, 5.0f}}, {{0, 0}, {1, 1}, {0.5f, 0.0f, 0.5f}}};
    for (const Case& row : cases) {
        const engine::Vector3 local = view->GetTransform().InverseTransformPoint(
            service->GetWorldPosition(row.cell, row.size, BusinessSectorsTypes::Town));
        EXPECT_NEAR(local.x, row.local.x, 1e-4f) << row.cell.x << ", " << row.cell.y;
        EXPECT_NEAR(local.y, row.local.y, 1e-4f);
        EXPECT_NEAR(local.z, row.local.z, 1e-4f);
    }
}

// A dummy stands in for an orb where it is, under the next free negative id; giving one back frees
// its id for the next dummy.
TEST_F(OrbClaimGameTest, DummyOrbsTakeTheNextFreeNegativeIdWhereTheOrbIs) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto service = game->Get<OrbService>();
    OrbView* orb = Orb(11);
    std::vector<OrbView*> dummies;
    service->SpawnDummyOrb(*orb, [&](OrbView* dummy) { dummies.push_back(dummy); });
    service->SpawnDummyOrb(*orb, [&](OrbView* dummy) { dummies.push_back(dummy); });
    ASSERT_EQ(dummies.size(), 2u) << "a dummy enters at once";
    ASSERT_NE(dummies[0], nullptr);
    ASSERT_NE(dummies[1], nullptr);
    EXPECT_EQ(dummies[0]->Data()->OrbID, -1);
    EXPECT_EQ(dummies[1]->Data()->OrbID, -2);
    EXPECT_EQ(dummies[0]->GetGameObject().Name(), "dummyOrb_-1");
    EXPECT_EQ(dummies[0]->Data()->ArtID, orb->Data()->ArtID);
    EXPECT_EQ(dummies[0]->Data()->BatchId, -1);
    const engine::Vector3 at = orb->GetTransform().LocalPosition();
    EXPECT_NEAR(dummies[0]->GetTransform().LocalPosition().x, at.x, 1e-4f);
    EXPECT_NEAR(dummies[0]->GetTransform().LocalPosition().z, at.z, 1e-4f);
    service->DisableOrb(dummies[1]);
    OrbView* third = nullptr;
    service->SpawnDummyOrb(*orb, [&](OrbView* dummy) { third = dummy; });
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Data()->OrbID, -2) << "the id given back is taken again";
}

// Each tutorial step's end locks or unlocks the orbs by whether the general tutorial runs: without
// one they are tappable.
TEST_F(OrbClaimGameTest, ATutorialStepsEndUnlocksTheOrbsWithoutAGeneralTutorial) {
    ASSERT_NO_FATAL_FAILURE(Start());
    std::vector<bool> sent;
    signals::ScopedConnection heard =
        game->Get<SignalOnLockOrbs>()->AddListener([&sent](bool locked) { sent.push_back(locked); });
    game->Get<TutorialStepCompleteSignal>()->Dispatch(nullptr);
    EXPECT_EQ(sent, std::vector<bool>{false});
}

}  // namespace orb_claim_game_tests
}  // namespace fd::test
