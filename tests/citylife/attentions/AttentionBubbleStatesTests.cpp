/*
 * Checks what an attention bubble shows and does for each kind of attention: its icon, its
 * signals, its place over the target, its taps and its seed counter. A test takes a bubble from
 * the controller, passes it flags and a target through UpdateState, and reads the bubble's parts
 * back. RemoveAllStatesAttentionView hands the bubbles back, which ends a table row and is also
 * how the clean-up of a pooled bubble is tested. Time in the seed test comes from a variable that
 * the test moves itself.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AttentionsFixture.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/trade/seaport/SeaportSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ui/Image.h"
#include "player/RewardSignals.h"
#include "trade/seaport/ShipViews.h"
#include "ui/framework/widgets/MapObjectLooker.h"

namespace fd::testing {
namespace attention_bubble_states_tests {

constexpr auto kLockedArea = static_cast<MapObjectintTypes>(18);

// A building that is repaired through its own bubble.
class RepairableModel final : public test::StubMapBuilding, public IRepairableBuilding {
public:
    using StubMapBuilding::IsVerificated;
    // Verified but never repaired: together with the repairable interface this is the state in
    // which an upgrade bubble must let taps through.
    bool IsVerificated() const override { return true; }
    bool IsRepaired() const override { return false; }
};

class AttentionBubbleStatesTest : public AttentionsFixture {
protected:
    // The base set-up comes first, because the context and its command binder are used right after
    // it.
    void SetUp() override {
        AttentionsFixture::SetUp();
        context.GetCommandBinder().BindSignal<OnShipNotificationClickedSignal>();
        LoadResources();
    }

    BuildingStatesAttentionView& Bubble() { return *Controller().AddAttentionView(1); }
    // The kinds are flags and may be combined; the bubble picks the one to show.
    static AttentionData Data(AttentionsTypes kinds) {
        AttentionData data;
        data.AttentionType = kinds;
        return data;
    }
};

// The bubble shows one kind, Dialog first, else the lowest flag, with that kind's icon as the part
// that stands for it.
TEST_F(AttentionBubbleStatesTest, TheShownKindAndItsIcon) {
    using K = AttentionsTypes;
    struct Row {
        const char* name;
        AttentionsTypes kinds;
        AttentionsTypes shown;
        const char* icon;
    };
    // The dialog row names the road image as its icon although Dialog is the kind shown. The
    // checks below treat that row apart, because the image stands for the kind there without being
    // visible.
    const Row rows[] = {
        {"dialog before a lower flag", K::Dialog | K::Road, K::Dialog,
         BuildingStatesAttentionView::kRoadImage},
        {"the lowest flag", K::Road | K::Coin | K::Timer, K::Road, BuildingStatesAttentionView::kRoadImage},
        {"coin", K::Coin, K::Coin, BuildingStatesAttentionView::kCoinImage},
        {"cinema advert", K::CinemaAd, K::CinemaAd, BuildingStatesAttentionView::kAdImage},
        {"order desk", K::OrderDesk, K::OrderDesk, BuildingStatesAttentionView::kOrderDeskImage},
        {"booster", K::Booster, K::Booster, BuildingStatesAttentionView::kBoosterCoffee},
        {"generator cost", K::Generator, K::Generator, BuildingStatesAttentionView::kKarmaItem},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BuildingStatesAttentionView& bubble = Bubble();
        bubble.UpdateState(Data(row.kinds), &Target(1.0f));
        EXPECT_EQ(bubble.CurrentAttentionsType(), row.shown);
        ASSERT_NE(bubble.AttentionIcon(), nullptr);
        EXPECT_EQ(bubble.AttentionIcon(), bubble.Part(row.icon));
        // For Dialog the icon exists but stays hidden, so the test for a visible icon is skipped,
        // and the loop below expects all three images to be off.
        if (row.shown != K::Dialog) {
            EXPECT_TRUE(bubble.AttentionIcon()->ActiveSelf()) << "the icon shows";
        }
        for (const char* other :
             {BuildingStatesAttentionView::kRoadImage, BuildingStatesAttentionView::kCoinImage,
              BuildingStatesAttentionView::kAdImage}) {
            if (other != row.icon || row.shown == K::Dialog) {
                EXPECT_FALSE(bubble.IsPartShown(other)) << other << " is reset";
            }
        }
        // Hands the bubble back before the next row. An icon still showing from this row would
        // fail the reset check there.
        Controller().RemoveAllStatesAttentionView();
    }
}

// The clear state tells whoever waits on the clear button (the merge lessons) each time it is shown
// or refreshed; no other state does.
TEST_F(AttentionBubbleStatesTest, TheClearStateSaysItsButtonIsUpWhenShownOrRefreshed) {
    using K = AttentionsTypes;
    // Bound before the listener is added, and only in this test, as the shared set-up does not
    // bind this signal.
    context.GetCommandBinder().BindSignal<SignalAttentionButtonClearActive>();
    // Declared before the connection, so it is destroyed after it and the listener never holds a
    // dead reference.
    int heard = 0;
    signals::ScopedConnection listening =
        Signal<SignalAttentionButtonClearActive>().AddListener([&heard] { ++heard; });
    // The last number is what one UpdateState must raise. Timer with Clear expects 0, since the
    // lower flag is the one shown and Clear stays unseen.
    const struct {
        const char* name;
        AttentionsTypes kinds;
        int heard;
    } rows[] = {
        {"clear", K::Clear, 1},
        {"clear under a lower flag", K::Timer | K::Clear, 0},
        {"timer", K::Timer, 0},
        {"take", K::Take, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        heard = 0;
        BuildingStatesAttentionView& bubble = Bubble();
        // The target is kept for both calls, so the second update refreshes the same bubble over
        // the same target.
        TargetView& target = Target(1.0f);
        bubble.UpdateState(Data(row.kinds), &target);
        EXPECT_EQ(heard, row.heard) << "shown";
        bubble.UpdateState(Data(row.kinds), &target);
        // The count is not reset between the calls: 1 becomes 2 for the clear state, and 0 stays 0
        // for the others.
        EXPECT_EQ(heard, 2 * row.heard) << "refreshed";
        Controller().RemoveAllStatesAttentionView();
    }
}

// The looker keeps the bubble over its target: turned (30, 45, 0) over a locked area, straight over
// anything else; a pooled bubble's looker is reset.
TEST_F(AttentionBubbleStatesTest, ALockedAreaTurnsTheBubble) {
    auto area = std::make_shared<TapModel>();
    area->kind = kLockedArea;
    TargetView& locked = Target(1.0f, area);
    BuildingStatesAttentionView& bubble = Bubble();
    bubble.UpdateState(Data(AttentionsTypes::Coin), &locked);
    auto* looker = bubble.GetGameObject().GetComponent<MapObjectLooker>();
    ASSERT_NE(looker, nullptr);
    EXPECT_EQ(looker->Target(), &locked);
    EXPECT_EQ(looker->TargetCustomRotation(), (engine::Vector3{30.0f, 45.0f, 0.0f}));

    // The same bubble moves on to an ordinary target, so the turn it took over the locked area has
    // to go back to zero.
    TargetView& house = Target(2.0f);
    bubble.UpdateState(Data(AttentionsTypes::Road), &house);
    EXPECT_EQ(looker->Target(), &house);
    EXPECT_EQ(looker->TargetCustomRotation(), (engine::Vector3{}));

    // Only the kind changes here, not the target, so the new height comes from the kind alone.
    bubble.UpdateState(Data(AttentionsTypes::CharacterReward), &house);
    EXPECT_FLOAT_EQ(looker->TargetCustomOffset().y, 0.77f) << "a character reward stands higher";
    Controller().RemoveAllStatesAttentionView();
    // The looker still exists after the bubble is handed back, but it has let go of its target and
    // its offset, so the next user starts clean.
    EXPECT_EQ(looker->Target(), nullptr);
    EXPECT_EQ(looker->TargetCustomOffset(), (engine::Vector3{}));
}

// ReadyForUpgrade over a repairable building catches no taps; over another building it does.
TEST_F(AttentionBubbleStatesTest, AnUpgradeBubbleOverARepairableBuildingCatchesNoTaps) {
    engine::GameObject& object = engine.CreateGameObject("Repairable");
    // The object is made inactive before the view is added and stays so for the whole test.
    object.SetActive(false);
    auto& repairable = object.AddComponent<TargetView>();
    // The view holds its model without owning it.
    const auto model = std::make_shared<RepairableModel>();
    // The local pointer above has to stay in scope for as long as the view is used.
    repairable.MapObjectModel(model);
    BuildingStatesAttentionView& bubble = Bubble();
    bubble.UpdateState(Data(AttentionsTypes::ReadyForUpgrade), &repairable);
    EXPECT_FALSE(bubble.IsButtonRaycastTarget());
    // The same bubble is taken through another kind and then back to ReadyForUpgrade over a plain
    // building. The tap setting has to be worked out again for each target and must not stick from
    // the repairable one.
    bubble.UpdateState(Data(AttentionsTypes::Coin), &Target(1.0f));
    bubble.UpdateState(Data(AttentionsTypes::ReadyForUpgrade), &Target(2.0f));
    EXPECT_TRUE(bubble.IsButtonRaycastTarget());
}

// The ship marker shows for a ready ship order, and its tap is the HUD ship button's click.
TEST_F(AttentionBubbleStatesTest, TheShipMarkersTapIsTheShipNotificationClick) {
    int clicks = 0;
    signals::ScopedConnection heard =
        Signal<OnShipNotificationClickedSignal>().AddListener([&clicks] { ++clicks; });
    BuildingStatesAttentionView& bubble = Bubble();
    bubble.UpdateState(Data(AttentionsTypes::ReadyOrderShip), &Target(1.0f));
    engine::GameObject* marker = bubble.Part(BuildingStatesAttentionView::kShipMarker);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    // The handler is called directly, without a pointer or a raycast. The second call below
    // therefore reaches a hidden marker too, and the count staying at 1 shows that the bubble no
    // longer listens to it.
    marker->GetComponent<ShipOrderAttentionView>()->OnClickMesh();
    EXPECT_EQ(clicks, 1);
    bubble.UpdateState(Data(AttentionsTypes::Coin), &Target(2.0f));
    EXPECT_FALSE(marker->ActiveSelf()) << "another kind hides the marker";
    marker->GetComponent<ShipOrderAttentionView>()->OnClickMesh();
    EXPECT_EQ(clicks, 1) << "and stops hearing it";
}

// The seed counter on the test clock: the booster's factor lengthens each wait and tints the fill,
// a done wish counts at once, the fill ends at 0.86, a new timer restarts it, and a bubble given
// back to its pool writes nothing more.
TEST_F(AttentionBubbleStatesTest, TheSeedFillCountsTheWishesOnTheClock) {
    // The clock lambda reads this variable by reference, so assigning to it moves time for every
    // timer made here. It is declared first because the timers must not outlive it.
    std::int64_t now = 1000;
    const auto timer = [&now](std::int64_t firstDoneAt, std::int64_t secondDoneAt) {
        WishesTimerData data({WishData{1, firstDoneAt, {}}, WishData{2, secondDoneAt, {}}}, 10.0f, 0, 1);
        data.Clock = [&now] { return now; };
        return data;
    };
    // Wait is the base of 10 s times the booster factor: 10 s without a booster and 20 s with a
    // factor of 2.
    struct Row {
        const char* name;
        float frequency;
        double wait;
        engine::Color tint;
    };
    const Row rows[] = {
        {"no booster", 0.0f, 10.0, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"a booster of 2", 2.0f, 20.0, {0.0f, 1.0f, 0.0f, 1.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        now = 1000;
        BuildingStatesAttentionView& bubble = Bubble();
        bubble.UpdateState(Data(AttentionsTypes::Booster), &Target(1.0f));
        bubble.UpdateBoosterFrequency(row.frequency);
        // A frequency of 0 means no booster and is read back as the neutral factor 1.
        EXPECT_FLOAT_EQ(bubble.BoosterFrequency(), row.frequency > 0.0f ? row.frequency : 1.0f);
        const auto* fill =
            bubble.Part(BuildingStatesAttentionView::kFillSeedImage)->GetComponent<ui::Image>();
        EXPECT_EQ(fill->GetColor(), row.tint);
        // At 1000 the wish done at 999 is already past and the one due at 1005 is still open, so
        // the text starts at 1 and the fill runs for the second.
        bubble.LaunchLoadingSeedTimer(timer(999, 1005));
        ASSERT_TRUE(bubble.IsSeedFillRunning());
        EXPECT_EQ(bubble.SeedText(), "1") << "the done wish counts at once";
        EXPECT_DOUBLE_EQ(bubble.SeedWaitSeconds(), row.wait);
        // Sets the clock to half a wait before the second wish is done: 1005 - 5 = 1000 without a
        // booster, 1005 - 10 = 995 with one. Either way the fill must stand near half of its
        // maximum, about 0.43.
        now = 1000 + 5 - static_cast<std::int64_t>(row.wait / 2);
        Frames(1);
        EXPECT_NEAR(bubble.SeedFillAmount(), BuildingStatesAttentionView::MaxFill * 0.5f, 0.05f);
        // One second past the last wish: both are counted, and the fill stops at its maximum of
        // 0.86.
        now = 1006;
        Frames(2);
        EXPECT_FALSE(bubble.IsSeedFillRunning());
        EXPECT_EQ(bubble.SeedText(), "2");
        EXPECT_FLOAT_EQ(bubble.SeedFillAmount(), BuildingStatesAttentionView::MaxFill) << "never full";

        // Both new times lie ahead of 1006, so the counter goes back to 0.
        bubble.LaunchLoadingSeedTimer(timer(1100, 1200));
        EXPECT_TRUE(bubble.IsSeedFillRunning()) << "a new timer restarts the fill";
        EXPECT_EQ(bubble.SeedText(), "0");
        Controller().RemoveAllStatesAttentionView();
        EXPECT_FALSE(bubble.IsSeedFillRunning()) << "a pooled bubble stops its fill";
        // Past both 1100 and 1200. A fill that was still running would count the two wishes, so
        // the text staying at 0 shows that the pooled bubble has really stopped.
        now = 1300;
        Frames(2);
        EXPECT_EQ(bubble.SeedText(), "0") << "and writes nothing more";
    }
}

}  // namespace attention_bubble_states_tests
}  // namespace fd::testing
