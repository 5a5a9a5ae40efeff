/*
 * Checks when a rewarded ad button can be pressed and what a press does, against an ads double
 * whose answers the tests set by hand. The fixture binds that double and the popup signal, starts
 * the context and only then lets a test make a button. A test changes the double's fields,
 * dispatches its signals or presses the button, then reads the result from the recorded videos,
 * the popup titles and the button's state.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "store/ads/IAdsService.h"
#include "ui/hud/panels/RewardedAdButtonView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace rewarded_ad_button_tests {

// The ads as a test sets them: a loaded video or not, and the count left of each placement.
class AdsStandIn final : public IAdsService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    AdTypePanel PlayingAdType() const override { return AdTypePanel::None; }
    bool IsVideoLoaded() const override { return loaded; }
    signals::Signal<>& VideoStarted() override { return started; }
    signals::Signal<>& VideoLoaded() override { return loadedSignal; }
    signals::Signal<>& VideoSkipped() override { return skipped; }
    signals::Signal<>& VideoWatched() override { return watched; }
    // The placement is ignored: one count answers for whichever is asked, and the default 0 means
    // that no ad is left.
    bool HasAvailableAdsByPanelType(AdTypePanel) const override { return count > 0; }
    void ShowVideo(AdTypePanel place) override { shown.push_back(place); }
    // Only counts the request. `loaded` stays as it was and no signal fires, so a test plays the
    // arrival of a video itself.
    void LoadVideo() override { ++loads; }
    AdsType CurrentNetwork() const override { return AdsType::Vantor; }

    bool loaded = false;
    int count = 0;
    int loads = 0;
    std::vector<AdTypePanel> shown;
    signals::Signal<> started, loadedSignal, skipped, watched;
};

class RewardedAdButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.GetInjectionBinder().Bind<IAdsService>().ToValue(std::static_pointer_cast<IAdsService>(ads));
        context.GetCommandBinder().BindSignal<ShowInfoPopupSignal>();
        context.Start();
        heard = context.GetInjectionBinder().Get<ShowInfoPopupSignal>().AddListener(
            [this](const InfoPopupRequest& request) { popups.push_back(request.Title); });
    }
    RewardedAdButtonView& MakeButton() {
        engine::GameObject& object = engine.CreateGameObject("AdButton");
        object.AddComponent<ui::Button>();
        // The placement is set before the view is handed to AddComponent, so the component does
        // not start without one.
        RewardedAdButtonView view;
        view.AdType(AdTypePanel::FillFoodSupply);
        return object.AddComponent<RewardedAdButtonView>(view);
    }

    engine::Engine engine;
    std::shared_ptr<AdsStandIn> ads = std::make_shared<AdsStandIn>();
    ioc::Context context;
    std::vector<std::string> popups;
    signals::ScopedConnection heard;
};

TEST_F(RewardedAdButtonTest, APressWithTheCountUsedUpShowsTheLimitPopupAndPlaysNothing) {
    ads->loaded = true;
    RewardedAdButtonView& button = MakeButton();
    // The count is still 0 here: a loaded video is enough to enable the button, and the limit
    // shows only on the press.
    ASSERT_TRUE(button.Button()->IsInteractable());
    button.Button()->OnClick().Dispatch();
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_EQ(popups, std::vector<std::string>{"UICommon/ADS_LIMIT_TITLE"});
    // The same button is pressed again, so the count has to be read at the press and not kept from
    // the button's creation.
    ads->count = 2;
    button.Button()->OnClick().Dispatch();
    EXPECT_EQ(ads->shown, std::vector<AdTypePanel>{AdTypePanel::FillFoodSupply}) << "one press, one video";
}

TEST_F(RewardedAdButtonTest, AVideoLoadedWhileTheButtonIsInactiveWaitsForItsEnabling) {
    RewardedAdButtonView& button = MakeButton();
    EXPECT_FALSE(button.Button()->IsInteractable());
    EXPECT_GE(ads->loads, 1) << "without a video it asks for one";
    button.GetGameObject().SetActive(false);
    ads->loaded = true;
    ads->loadedSignal.Dispatch();
    EXPECT_FALSE(button.Button()->IsInteractable()) << "inactive, it changes nothing";
    button.GetGameObject().SetActive(true);
    EXPECT_TRUE(button.Button()->IsInteractable());
    ads->loaded = false;
    ads->watched.Dispatch();
    EXPECT_FALSE(button.Button()->IsInteractable()) << "shown, it follows the ad events";
}

}  // namespace rewarded_ad_button_tests
}  // namespace fd::test
