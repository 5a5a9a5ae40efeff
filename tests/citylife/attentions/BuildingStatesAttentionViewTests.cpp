/*
 * Tests a single attention bubble: which of its kinds it shows, which signals a tap sends, and how
 * it hides, locks and returns to the pool. Listeners on the tap signals append names to one list,
 * so a test sees both which signals were sent and in what order. Targets carry a recorder in place
 * of a real attention component, which shows when the bubble frees itself through its target.
 * Fades advance only when a test ticks the engine.
 */
#include <any>
#include <string>
#include <typeindex>
#include <vector>

#include "AttentionsFixture.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"

namespace fd::testing {
namespace building_states_attention_view_tests {

constexpr auto kPowerPlant = static_cast<MapObjectintTypes>(12);
constexpr auto kCharacter = static_cast<MapObjectintTypes>(36);

class BuildingStatesAttentionViewTest : public AttentionsFixture {
protected:
    // The base set-up comes first because the listeners need the signals it binds. The resources
    // are loaded here too, since Bubble() dereferences what the controller returns and that is
    // null before the load.
    void SetUp() override {
        AttentionsFixture::SetUp();
        LoadResources();
        Listen<SignalOnBuildingAttentionTap>("building");
        Listen<SignalOnTaxesAttentionTap>("taxes");
        Listen<SignalOnFoodSupplyAttentionTap>("food supply");
        Listen<SignalOnDwellingHouseCoinAttentionTap>("dwelling coin");
        Listen<SignalOnBuildingUpgradeAttentionTap>("upgrade");
        Listen<SignalOnCharacterAttentionTap>("character");
        Listen<SignalOnCharacterQuestAttentionTap>("character quest");
        Listen<SignalOnDwellingHouseAttentionTap>("dwelling order");
        Listen<SignalOnDialogBuildingAttentionTap>("dialog");
        connections += Signal<ShowWindowSignal>().AddListener([this](std::type_index type, const std::any&) {
            // The window signal carries the type of the requested view, so the entry tells the
            // upgrade panel from a wrong one.
            taps.push_back(type == typeid(IUpgradePanelView) ? "upgrade panel" : "other panel");
        });
        connections += Signal<SignalRefreshWishNumber>().AddListener(
            [this](int mapId) { taps.push_back("wish number " + std::to_string(mapId)); });
    }

    template <typename S>
    void Listen(const std::string& name) {
        // The generic parameters accept whatever a signal carries, so one helper serves signals
        // with different arguments. The name is captured by copy because the listener outlives
        // this call.
        connections += Signal<S>().AddListener([this, name](auto&&...) { taps.push_back(name); });
    }

    // Uses map id 1 each time, so it gives the same bubble until that id is removed.
    BuildingStatesAttentionView& Bubble() { return *Controller().AddAttentionView(1); }

    // Declared before the connections and so destroyed after them, as their listeners append to
    // it.
    std::vector<std::string> taps;
    signals::ConnectionGroup connections;
};

// One tap case: the kinds set on the bubble, the state of the target's model, and the signals
// expected in order of dispatch. An empty list means that the tap sends nothing.
struct TapRow {
    const char* name;
    AttentionsTypes kinds;
    MapObjectintTypes kind;
    bool verified;
    bool blocked;
    bool canUpgrade;
    bool locked;
    std::vector<std::string> expected;
};

TEST_F(BuildingStatesAttentionViewTest, TapsDispatchTheSignalOfTheShownKindAndTarget) {
    using K = AttentionsTypes;
    using T = MapObjectintTypes;
    // Some taps send two signals: Dialog with Road gives "dialog" and then "building". A locked
    // power plant differs by kind: ReadyForUpgrade falls back to "building", while
    // NotEnoughProducts sends nothing.
    const TapRow rows[] = {
        {"coin over the city hall", K::Coin, T::CityHall, true, false, false, false, {"taxes"}},
        {"coin with a lower kind set too",
         K::Coin | K::ReadyForUpgrade,
         T::CityHall,
         true,
         false,
         false,
         false,
         {"taxes"}},
        {"coin over food supply", K::Coin, T::FoodSupply, true, false, false, false, {"food supply"}},
        {"coin over a dwelling", K::Coin, T::DwellingHouse, true, false, false, false, {"dwelling coin"}},
        {"coin over another kind", K::Coin, T::Factory, true, false, false, false, {}},
        {"unverified target", K::Coin, T::CityHall, false, false, false, false, {}},
        {"blocked target", K::Coin, T::CityHall, true, true, false, false, {}},
        {"electricity", K::Electricity, T::Factory, true, false, false, false, {"building"}},
        {"upgrade over a factory", K::ReadyForUpgrade, T::Factory, true, false, false, false, {"upgrade"}},
        {"upgrade over an open power plant",
         K::ReadyForUpgrade,
         kPowerPlant,
         true,
         false,
         true,
         false,
         {"upgrade panel"}},
        {"upgrade over a locked power plant",
         K::ReadyForUpgrade,
         kPowerPlant,
         true,
         false,
         true,
         true,
         {"building"}},
        {"missing products over a locked power plant",
         K::NotEnoughProducts,
         kPowerPlant,
         true,
         false,
         true,
         true,
         {}},
        {"missing products over a factory",
         K::NotEnoughProducts,
         T::Factory,
         true,
         false,
         false,
         false,
         {"upgrade"}},
        {"road", K::Road, T::Factory, true, false, false, false, {"building"}},
        {"dialog wins over road",
         K::Dialog | K::Road,
         T::Factory,
         true,
         false,
         false,
         false,
         {"dialog", "building"}},
        {"available quest over a character",
         K::QuestsAvailable,
         kCharacter,
         true,
         false,
         false,
         false,
         {"character quest", "building"}},
        {"available quest over a building",
         K::QuestsAvailable,
         T::Factory,
         true,
         false,
         false,
         false,
         {"building"}},
        {"character reward over a dwelling",
         K::CharacterReward,
         T::DwellingHouse,
         true,
         false,
         false,
         false,
         {"dwelling order", "building"}},
        {"achieved quest over a character",
         K::QuestsAchieved,
         kCharacter,
         true,
         false,
         false,
         false,
         {"character", "building"}},
        {"booster without its panel: the character's menu, nothing else",
         K::Booster,
         kCharacter,
         true,
         false,
         false,
         false,
         {}},
    };
    for (const TapRow& row : rows) {
        auto model = std::make_shared<TapModel>();
        model->kind = row.kind;
        model->verified = row.verified;
        model->blocked = row.blocked;
        model->canUpgrade = row.canUpgrade;
        model->locked = row.locked;
        BuildingStatesAttentionView& bubble = Bubble();
        bubble.UpdateState(AttentionData(row.kinds), &Target(1.0f, model));
        // Cleared after the update, not before it: showing a Booster already asks for a wish
        // number, and that entry would spoil the row that expects no signal from the tap.
        taps.clear();
        bubble.OnShowFullPopupButtonClick();
        EXPECT_EQ(taps, row.expected) << row.name;
        // Without this removal the next row could test the wrong target. Two rows in a row use
        // plain Coin, and equal data keeps the stored target, so the dwelling row would still tap
        // the food supply.
        Controller().RemoveBuildingStatesAttentionView(1);
    }
}

TEST_F(BuildingStatesAttentionViewTest, DataWithAnIgnoredKindDoesNothingAndEqualDataOnlyRefreshes) {
    BuildingStatesAttentionView& bubble = Bubble();
    TargetView& first = Target(1.0f);
    // Three kinds are set and Road is the one shown, so it ranks above Coin and Timer.
    bubble.UpdateState(AttentionData(AttentionsTypes::Road | AttentionsTypes::Coin | AttentionsTypes::Timer),
                       &first);
    EXPECT_EQ(bubble.CurrentAttentionsType(), AttentionsTypes::Road);
    EXPECT_EQ(bubble.CurrentTarget(), &first);

    for (const AttentionsTypes ignored :
         {AttentionsTypes::Crystals, AttentionsTypes::Achievement, AttentionsTypes::CustomProductToLoad,
          AttentionsTypes::TradeProductBought}) {
        // Coin alone would be applied. One ignored kind beside it is enough to drop the whole
        // update, its new target included.
        bubble.UpdateState(AttentionData(ignored | AttentionsTypes::Coin), &Target(2.0f));
        EXPECT_EQ(bubble.CurrentAttentionsType(), AttentionsTypes::Road) << static_cast<int>(ignored);
    }
    EXPECT_EQ(bubble.AppliedUpdates(), 1);

    // Same kinds with an added data entry: the entry does not make the data count as different, so
    // a change in it alone does not reach the bubble.
    AttentionData same(AttentionsTypes::Road | AttentionsTypes::Coin | AttentionsTypes::Timer);
    same.SetData("quest", 1);
    bubble.UpdateState(same, &Target(3.0f));
    EXPECT_EQ(bubble.AppliedUpdates(), 1) << "equal data is not applied again";
    EXPECT_EQ(bubble.CurrentTarget(), &first) << "and keeps the stored target";

    // The kinds differ now, so the update is applied and the count goes from 1 to 2.
    bubble.UpdateState(AttentionData(AttentionsTypes::Take | AttentionsTypes::DwellingDeposit), &first);
    EXPECT_EQ(bubble.CurrentAttentionsType(), AttentionsTypes::Take);
    EXPECT_EQ(bubble.AppliedUpdates(), 2);
}

TEST_F(BuildingStatesAttentionViewTest, GeneratorAndBoosterAskForTheWishNumberOfTheirTarget) {
    auto model = std::make_shared<TapModel>();
    // Any id other than the default 1 would do; it shows that the number comes from the target's
    // model and not from the bubble's own id, which is 1.
    model->mapId = 77;
    BuildingStatesAttentionView& bubble = Bubble();
    bubble.UpdateState(AttentionData(AttentionsTypes::Generator), &Target(1.0f, model));
    bubble.UpdateState(AttentionData(AttentionsTypes::Booster), &Target(1.0f, model));
    EXPECT_EQ(taps, (std::vector<std::string>{"wish number 77", "wish number 77"}));
}

TEST_F(BuildingStatesAttentionViewTest, LockKeepsVisibilityAndBuildModeTurnsTheRaycastOff) {
    BuildingStatesAttentionView& bubble = Bubble();
    bubble.UpdateState(AttentionData(AttentionsTypes::Coin), &Target(1.0f));
    bubble.Lock(true);
    // The call is dropped, not kept for later: after the unlock the bubble has to be told again
    // before it hides.
    bubble.SetVisible(false);
    EXPECT_TRUE(bubble.IsVisible()) << "a locked bubble ignores SetVisible";
    bubble.Lock(false);
    bubble.SetVisible(false);
    EXPECT_FALSE(bubble.IsVisible());
    bubble.SetVisible(true);

    BuildingStatesAttentionView& consumer = *Controller().AddAttentionView(2);
    // The second bubble shows that leaving build mode does not simply turn all raycasts on; the
    // shown kind has its say as well.
    consumer.UpdateState(AttentionData(AttentionsTypes::HasConsumer), &Target(1.0f));
    Signal<SignalOnConstructControllerChangeState>().Dispatch(true);
    EXPECT_FALSE(bubble.IsButtonRaycastTarget());
    EXPECT_FALSE(consumer.IsButtonRaycastTarget());
    Signal<SignalOnConstructControllerChangeState>().Dispatch(false);
    EXPECT_TRUE(bubble.IsButtonRaycastTarget());
    EXPECT_FALSE(consumer.IsButtonRaycastTarget()) << "a has-consumer bubble keeps its raycast off";
}

TEST_F(BuildingStatesAttentionViewTest, HidingTheRequirementsFadesThenFreesAndUpdatesThroughTheTarget) {
    BuildingStatesAttentionView& bubble = Bubble();
    TargetView& target = Target(1.0f);
    bubble.UpdateState(AttentionData(AttentionsTypes::Requirements), &target);
    EXPECT_TRUE(bubble.IsRequirementsPanelActive());

    bubble.HideRequirements();
    bubble.HideRequirements();  // a second call while hiding changes nothing
    EXPECT_TRUE(bubble.IsRequirementsHiding());
    // Two frames of 0.05 make 0.1 seconds, within the fade; the ten below bring it to 0.6, past
    // its end. A longer fade would need more frames here.
    Frames(2);
    EXPECT_TRUE(target.attention.calls.empty()) << "nothing freed while the list fades";
    EXPECT_LT(bubble.RequirementsAlpha(), 1.0f);
    Frames(10);
    EXPECT_FALSE(bubble.IsRequirementsHiding());
    EXPECT_FALSE(bubble.IsRequirementsPanelActive());
    // The free comes before the update, and it is the unforced one; a forced free would be logged
    // as "free forced".
    EXPECT_EQ(target.attention.calls, (std::vector<std::string>{"free", "update"}));
}

// The object removed from the map while its requirements fade frees the bubble at once; another
// object's removal changes nothing.
TEST_F(BuildingStatesAttentionViewTest, RemovingTheObjectWhileTheRequirementsFadeFreesTheBubbleAtOnce) {
    // Bound before the bubble is taken, so the signal is there whenever the bubble looks for it.
    context.GetCommandBinder().BindSignal<SignalOnMapObjectRemoved>();
    BuildingStatesAttentionView& bubble = Bubble();
    TargetView& target = Target(1.0f);
    // Target() appends its model to the list, so the last entry belongs to the target just made.
    // Read it before making another one.
    const std::shared_ptr<TapModel> model = models.back();
    bubble.UpdateState(AttentionData(AttentionsTypes::Requirements), &target);
    bubble.HideRequirements();
    Frames(2);
    auto& removed = Signal<SignalOnMapObjectRemoved>();
    // This model has the same default map id 1 as the target's, so the bubble must tell the two
    // apart by object and not by id.
    removed.Dispatch(std::make_shared<TapModel>());
    EXPECT_TRUE(bubble.IsRequirementsHiding()) << "another object's removal";
    EXPECT_TRUE(target.attention.calls.empty());
    removed.Dispatch(model);
    EXPECT_FALSE(bubble.IsRequirementsHiding());
    EXPECT_EQ(target.attention.calls, (std::vector<std::string>{"free", "update"}));
    // Runs past the point where the fade would have ended, to catch a second free from a fade left
    // running.
    Frames(12);
    EXPECT_EQ(target.attention.calls, (std::vector<std::string>{"free", "update"})) << "freed once";
}

TEST_F(BuildingStatesAttentionViewTest, ReturningTheBubbleToThePoolStopsTheHidingAndForgetsItsTarget) {
    BuildingStatesAttentionView& bubble = Bubble();
    TargetView& target = Target(1.0f);
    bubble.UpdateState(AttentionData(AttentionsTypes::Requirements), &target);
    bubble.HideRequirements();
    // The bubble goes back in the middle of its fade, so the frames below would reveal a fade that
    // still calls the old target.
    Controller().RemoveBuildingStatesAttentionView(1);
    Frames(12);
    EXPECT_TRUE(target.attention.calls.empty());
    EXPECT_EQ(bubble.CurrentTarget(), nullptr);
    EXPECT_EQ(bubble.CurrentAttentionsType(), AttentionsTypes::None);
    EXPECT_FALSE(bubble.IsVisible());

    BuildingStatesAttentionView& again = Bubble();
    EXPECT_EQ(&again, &bubble) << "the pool hands the same bubble out again";
    again.UpdateState(AttentionData(AttentionsTypes::Coin), &target);
    // The count survives the pool: one update for Requirements before the return and one for Coin
    // after it.
    EXPECT_EQ(again.AppliedUpdates(), 2) << "a reused bubble applies new data whatever it showed before";
}

}  // namespace building_states_attention_view_tests
}  // namespace fd::testing
