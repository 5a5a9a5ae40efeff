#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/utilities/NetworkUtils.h"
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
    EXPECT_TRUE(game.Logged("Offer pictures 11, 12 are asked for.")) << game.LogText();
    // Fetched from the local server's storage and kept by address.
    const auto pictures = game.Get<NetworkUtils>();
    ASSERT_TRUE(game.RunUntil([&] {
        return pictures->Cached(pictures->OfferAddress(11)) != nullptr &&
               pictures->Cached(pictures->OfferAddress(12)) != nullptr;
    })) << game.LogText();
    EXPECT_EQ(pictures->OfferAddress(11), game.Server().BaseUrl() + "/storage/Offers/11.png");
    EXPECT_EQ(pictures->Cached(pictures->OfferAddress(11))->width, 4);
    // The two downloads run side by side, so the server may hear them in either order.
    std::vector<std::string> asked = game.Server().OfferPictureRequests();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/storage/Offers/11.png", "/storage/Offers/12.png"}));
}

// The whole start fetches the pictures of every special offer, energy lot and worker lot once,
// from the game server on this machine, however often the offers are read again.
TEST(OffersGameTest, TheStartFetchesEveryOffersPictureOnceFromTheGameServer) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.StartUntilReady());
    const std::vector<std::string> expected = {
        "/storage/Offers/11.png", "/storage/Offers/12.png", "/storage/Offers/21.png",
        "/storage/Offers/22.png", "/storage/Offers/31.png", "/storage/Offers/32.png",
        "/storage/Offers/33.png", "/storage/Offers/34.png", "/storage/Offers/35.png"};
    const auto asked = [&] {
        std::vector<std::string> paths = game.Server().OfferPictureRequests();
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    ASSERT_TRUE(game.RunUntil(
        [&] {
            return game.LogCount("DownloadOffersImagesCommand execute.") >= 3 &&
                   asked().size() >= expected.size();
        },
        600))
        << game.LogText();
    game.RunFrames(30);
    EXPECT_EQ(asked(), expected);
    EXPECT_FALSE(game.Logged("not found, Error")) << "every picture was delivered";
}

}  // namespace offers_game_tests
}  // namespace fd::test
