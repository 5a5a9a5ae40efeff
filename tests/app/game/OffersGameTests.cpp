#include <memory>

#include "player/IEnergyService.h"
#include "store/OffersValidationController.h"
#include "store/StoreSignals.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace offers_game_tests {

using fd::testing::WholeGame;

// In the running game an update of the offers runs the offer pictures command over the energy
// lots the local server sells (the workers service is not bound yet, so it has no items), and
// the offer validity flag is the context's one instance.
TEST(OffersGameTest, AnOffersUpdateAsksForThePicturesOfTheServedEnergyLots) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    const auto flag = game.Get<OffersValidationController>();
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->HasValidOffers);
    EXPECT_EQ(flag, game.Get<OffersValidationController>());

    const auto updated = game.Get<SignalOffersUpdated>();
    updated->Dispatch();
    EXPECT_TRUE(game.Logged("DownloadOffersImagesCommand execute."));
    EXPECT_FALSE(game.Logged("Offer pictures")) << "no energy lot is known before the shop is read";

    bool loaded = false;
    game.Get<IEnergyService>()->UpdateEnergyOffers([&loaded] { loaded = true; });
    ASSERT_TRUE(game.RunUntil([&loaded] { return loaded; }));
    ASSERT_EQ(game.Get<IEnergyService>()->Offers().size(), 2u);
    updated->Dispatch();
    EXPECT_EQ(game.LogCount("DownloadOffersImagesCommand execute."), 2u) << "a new command per update";
    EXPECT_TRUE(game.Logged("Offer pictures 11, 12 are not fetched")) << game.LogText();
}

}  // namespace offers_game_tests
}  // namespace fd::test
