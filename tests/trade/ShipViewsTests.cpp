#include <string>

#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "trade/seaport/ShipViews.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

class ShipViewsTest : public ::testing::Test {
public:
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }

    engine::Engine engine;
};

// The marker shows exactly one of its icons.
TEST_F(ShipViewsTest, TheMarkerShowsOneIconForItsState) {
    engine::GameObject& marker = engine.CreateGameObject("Marker");
    auto& attention = marker.AddComponent<ShipOrderAttentionView>();
    attention._readyIcon = &engine.CreateGameObject("Ready", &marker);
    attention._notReadyIcon = &engine.CreateGameObject("NotReady", &marker);
    for (const bool ready : {true, false, true}) {
        attention.SetIcon(ready);
        EXPECT_EQ(attention._readyIcon->ActiveSelf(), ready);
        EXPECT_EQ(attention._notReadyIcon->ActiveSelf(), !ready);
    }
}

// A ship hears its marker while enabled: a marker tap and a mesh tap each raise one ship tap, also
// after the ship was disabled and enabled again; a disabled ship does not hear its marker.
TEST_F(ShipViewsTest, AShipRaisesOneTapPerMarkerTapAcrossReenabling) {
    engine::GameObject& shipObject = engine.CreateGameObject("Ship");
    shipObject.SetActive(false);
    auto& marker = engine.CreateGameObject("Marker", &shipObject).AddComponent<ShipOrderAttentionView>();
    auto& ship = shipObject.AddComponent<ShipView>();
    ship._shipAttention = &marker;
    shipObject.SetActive(true);
    int taps = 0;
    auto heard =
        ship.OnShipClicked.AddListener([&taps, &ship](ShipView* tapped) { taps += tapped == &ship; });

    marker.OnClickMesh();
    EXPECT_EQ(taps, 1);
    shipObject.SetActive(false);
    shipObject.SetActive(true);
    marker.OnClickMesh();
    EXPECT_EQ(taps, 2) << "re-enabling does not add a second listener";
    ship.OnClickMesh();
    EXPECT_EQ(taps, 3);
    shipObject.SetActive(false);
    marker.OnClickMesh();
    EXPECT_EQ(taps, 3);
}

// A buoy's skip button raises its skip event once it has started.
TEST_F(ShipViewsTest, ABuoyForwardsItsSkipButton) {
    engine::GameObject& buoyObject = engine.CreateGameObject("Buoy");
    buoyObject.SetActive(false);
    auto& button = engine.CreateGameObject("Skip", &buoyObject).AddComponent<ui::Button>();
    auto& buoy = buoyObject.AddComponent<BuoyView>();
    buoy._skipButton = &button;
    buoyObject.SetActive(true);
    engine.Tick(0.1f);
    int skips = 0;
    auto heard = buoy.OnSkipClicked.AddListener([&skips](BuoyView*) { ++skips; });
    button.OnClick().Dispatch();
    EXPECT_EQ(skips, 1);
}

// The timer label shows the time left, never below 0; a zero-duration timer is logged and still
// shown.
TEST_F(ShipViewsTest, TheBuoyTimerShowsTheTimeLeft) {
    engine::GameObject& object = engine.CreateGameObject("BuoyTimer");
    auto& label = engine.CreateGameObject("Time", &object).AddComponent<ui::RichTextLabel>();
    auto& buoyTimer = object.AddComponent<BuoyTimer>();
    buoyTimer._textTime = &label;
    struct Row {
        const char* name;
        float duration;
        float left;
        bool logged;
    };
    for (const Row& row : {Row{"running", 120.0f, 65.5f, false}, Row{"run out", 30.0f, -4.0f, false},
                           Row{"zero duration", 0.0f, 0.0f, true}}) {
        engine::ScopedLogCapture log;
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(row.duration, 0, {}, {});
        timer->SetTimeLeft(row.left);
        buoyTimer.SetTimer(*timer);
        const int shown = row.left > 0 ? static_cast<int>(row.left) : 0;
        EXPECT_EQ(label.Text(), UiUtilities::GetFormattedTimeFromSecondsShorted(shown)) << row.name;
        EXPECT_EQ(CountLogged(log, "Can not have timer with 0 duration!"), row.logged ? 1 : 0) << row.name;
    }
}

// The label follows the timer's ticks and shows 0 once it has finished; a timer set again leaves
// the first one's ticks unheard.
TEST_F(ShipViewsTest, TheBuoyTimerFollowsTheTicksOfItsLastTimer) {
    engine::GameObject& object = engine.CreateGameObject("BuoyTimer");
    auto& label = engine.CreateGameObject("Time", &object).AddComponent<ui::RichTextLabel>();
    auto& buoyTimer = object.AddComponent<BuoyTimer>();
    buoyTimer._textTime = &label;
    const auto shows = [&label](int seconds) {
        return label.Text() == UiUtilities::GetFormattedTimeFromSecondsShorted(seconds);
    };
    auto first = std::make_shared<SteppedTimer>();
    first->Start(90.0f, 1000, {}, {});
    buoyTimer.SetTimer(*first);
    EXPECT_TRUE(shows(90));
    first->OnServerTick(1001);
    EXPECT_TRUE(shows(89)) << label.Text();
    first->OnServerTick(1030);
    EXPECT_TRUE(shows(60)) << label.Text();

    auto second = std::make_shared<SteppedTimer>();
    second->Start(20.0f, 2000, {}, {});
    buoyTimer.SetTimer(*second);
    first->OnServerTick(1031);
    EXPECT_TRUE(shows(20)) << "the first timer is no longer heard: " << label.Text();
    second->OnServerTick(2005);
    EXPECT_TRUE(shows(15)) << label.Text();
    second->OnServerTick(2020);
    EXPECT_TRUE(shows(0)) << "finished: " << label.Text();
}

}  // namespace
}  // namespace fd::test
