#include <memory>
#include <string_view>
#include <utility>

#include "app/root/FarrowdaleGameContext.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace container_game_tests {

// Shows nothing; only its identity matters.
class SilentPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    void Show(std::shared_ptr<PopupSettings>, ResultCallback) override {}
    void ShowForResult(std::shared_ptr<PopupSettings>, PopupResultCallback) override {}
};

// A double bound under a name beside a service the binding groups bound without one leaves that
// service in place: the game starts with its own popup manager, and the named request gets the
// double.
TEST(ContainerGameTest, ANamedBindingBesideARealServiceLeavesTheServiceBound) {
    SilentPopupManager popups;
    fd::testing::WholeGame::Options options;
    options.rebind = [&popups](FarrowdaleGameContext& context) {
        context.GetInjectionBinder()
            .Bind<IPopupManager>()
            .ToValue(static_cast<IPopupManager&>(popups))
            .ToName("double");
    };
    fd::testing::WholeGame game(std::move(options));
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    std::shared_ptr<IPopupManager> real;
    ASSERT_NO_THROW(real = game.Get<IPopupManager>()) << "the groups' binding is still there";
    ASSERT_NE(real, nullptr);
    EXPECT_NE(real.get(), &popups);
    EXPECT_EQ(game.Get<IPopupManager>("double").get(), &popups);
}

}  // namespace container_game_tests
}  // namespace fd::test
