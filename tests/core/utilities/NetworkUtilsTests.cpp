/*
 * Runs the offer picture downloads of NetworkUtils against a fake HTTP client, so no network is
 * touched and the test decides when and how a request ends. A download adds an entry to the fake
 * client's list; Complete then runs the stored completion, which leads to the callbacks given to
 * DownloadOfferSprite. Record supplies a callback that stores its result in received, where null
 * means no picture. A request has to be made before it can be completed, and its index follows the
 * order of asking.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "core/utilities/NetworkUtils.h"
#include "platform/engine/Log.h"
#include "platform/http/IHttpClient.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace network_utils_tests {

// Keeps the requests; the test completes them.
class FakeHttpClient final : public http::IHttpClient {
public:
    void Get(const std::string& url, http::HttpCompletion completion) override {
        requests.push_back({url, std::move(completion)});
    }
    // Runs the completion before returning, so a test can check the callbacks' results on the next
    // line. An index without a request makes at() throw.
    void Complete(std::size_t index, long status, std::vector<std::uint8_t> body, std::string error = {}) {
        http::HttpResponse response;
        response.statusCode = status;
        response.body.assign(body.begin(), body.end());
        response.error = std::move(error);
        requests.at(index).completion(std::move(response));
    }

    struct Request {
        std::string url;
        http::HttpCompletion completion;
    };
    // Completed requests stay in the list, so its size counts the requests made so far and earlier
    // indexes keep their meaning.
    std::vector<Request> requests;
};

// Builds just the start of a PNG: the 8-byte signature, then an IHDR chunk with its length of 13,
// its name and its data. That makes 29 bytes with no checksum and no pixels, which is enough
// because the tests expect a sprite from the header alone.
std::vector<std::uint8_t> Png(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (const std::uint32_t value : {width, height}) {
        // PNG stores numbers with the highest byte first, so a width of 256 becomes the bytes 0,
        // 0, 1, 0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    return bytes;
}

class NetworkUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests read the captured log, so the channels must be on before a download
        // starts. TearDown turns them off again because the setting is not held by the fixture.
        Logging::ActiveChannels(LoggingChannel::All);
        utils->jHttpClient = &client;
        utils->SetOffersEndpoint("https://bucket.test/");
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    NetworkUtils::SpriteCallback Record() {
        return [this](std::shared_ptr<const WebSprite> sprite) { received.push_back(std::move(sprite)); };
    }

    engine::ScopedLogCapture log;
    // Declared before utils, which holds a pointer to it: members are destroyed in reverse order,
    // so utils goes first.
    FakeHttpClient client;
    std::unique_ptr<NetworkUtils> utils = std::make_unique<NetworkUtils>();
    std::vector<std::shared_ptr<const WebSprite>> received;
};

TEST_F(NetworkUtilsTest, OfferAddressIsBaseIdAndPng) {
    EXPECT_EQ(utils->OffersBaseAddress(), "https://bucket.test/Offers/");
    EXPECT_EQ(utils->OfferAddress(42), "https://bucket.test/Offers/42.png");
}

// Without an endpoint of its own the pictures are on the chosen game server's storage; with no
// server chosen there is no address, and a download asks nothing and delivers none.
TEST_F(NetworkUtilsTest, WithoutAnEndpointThePicturesAreOnTheChosenServersStorage) {
    struct Row {
        const char* name;
        const char* server;  // the chosen server's address; null for no server entry
        const char* address;
    };
    const Row rows[] = {
        {"loopback server", "http://127.0.0.1:4000", "http://127.0.0.1:4000/storage/Offers/7.png"},
        {"final slash", "https://game.example/", "https://game.example/storage/Offers/7.png"},
        {"no address", "", ""},
        {"no server", nullptr, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NetworkSettings settings;
        if (row.server != nullptr) {
            ServerSettings server;
            server.GameServerUrl = row.server;
            settings.ServerSettings(server);
        }
        // A separate instance, since the fixture's utils already has an endpoint set and would not
        // fall back to the server settings.
        NetworkUtils own;
        own.jHttpClient = &client;
        own.jNetworkSettings = &settings;
        EXPECT_EQ(own.OfferAddress(7), row.address);
        // The client is shared by the rows and keeps earlier requests, so the check compares
        // against the count before this download.
        const std::size_t before = client.requests.size();
        received.clear();
        own.DownloadOfferSprite(7, Record());
        // Without an address the callback runs inside DownloadOfferSprite itself with null, so
        // received is filled although no request was completed.
        if (std::string(row.address).empty()) {
            EXPECT_EQ(client.requests.size(), before);
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0], nullptr);
            EXPECT_NE(log.Messages().back().find("Offer picture 7 is not fetched"), std::string::npos);
        } else {
            ASSERT_EQ(client.requests.size(), before + 1);
            EXPECT_EQ(client.requests.back().url, row.address);
        }
    }
    EXPECT_EQ(NetworkUtils().OffersBaseAddress(), "") << "nothing set, nothing injected: no address";
}

TEST_F(NetworkUtilsTest, SecondDownloadAfterTheFirstUsesTheCache) {
    utils->DownloadOfferSprite(7, Record());
    ASSERT_EQ(client.requests.size(), 1u);
    EXPECT_EQ(client.requests[0].url, "https://bucket.test/Offers/7.png");
    // The callback must wait for the response; nothing is delivered while the request is open.
    EXPECT_TRUE(received.empty());
    client.Complete(0, 200, Png(256, 128));
    ASSERT_EQ(received.size(), 1u);
    ASSERT_NE(received[0], nullptr);
    EXPECT_EQ(received[0]->width, 256);
    EXPECT_EQ(received[0]->height, 128);
    EXPECT_EQ(received[0]->rectSize, Vector2F(256.0f, 128.0f));
    EXPECT_EQ(received[0]->pivot, Vector2F(0.0f, 0.0f));
    EXPECT_EQ(log.Messages().back(),
              "<color=#000000><b>[Network]</b></color> Sprite from URI "
              "https://bucket.test/Offers/7.png loaded successfully");

    utils->DownloadOfferSprite(7, Record());  // answered at once, from the cache
    EXPECT_EQ(client.requests.size(), 1u);
    ASSERT_EQ(received.size(), 2u);
    // Compares the pointers, not the pictures: the cache hands out the same sprite object.
    EXPECT_EQ(received[1], received[0]);
}

TEST_F(NetworkUtilsTest, DownloadsOfOneAddressInFlightShareOneRequest) {
    // Each callback pushes its own number, positive for a picture and negative for null, so one
    // vector shows both the calling order and the outcome.
    std::vector<int> order;
    utils->DownloadOfferSprite(3, [&](auto sprite) { order.push_back(sprite ? 1 : -1); });
    utils->DownloadOfferSprite(3, [&](auto sprite) { order.push_back(sprite ? 2 : -2); });
    utils->DownloadOfferSprite(4, Record());
    // Three downloads make two requests: the two for picture 3 share index 0, and picture 4 has
    // index 1, which stays open.
    ASSERT_EQ(client.requests.size(), 2u);
    client.Complete(0, 200, Png(1, 1));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

struct FailureRow {
    const char* name;
    // Status, body and error are passed to Complete as they stand. An empty error means the
    // transfer itself went through.
    long status;
    bool pngBody;
    const char* error;
    const char* reason;  // expected in the logged error
};

class NetworkUtilsFailureTest : public NetworkUtilsTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(NetworkUtilsFailureTest, FailedDownloadGivesNoPictureAndIsRetried) {
    utils->DownloadOfferSprite(9, Record());
    // The second call joins the open request, so the single Complete below has to answer both
    // callbacks with null.
    utils->DownloadOfferSprite(9, Record());
    client.Complete(0, GetParam().status,
                    GetParam().pngBody ? Png(4, 4) : std::vector<std::uint8_t>{'<', 'h'}, GetParam().error);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], nullptr);
    EXPECT_EQ(received[1], nullptr);
    const std::string logged = log.Messages().back();
    EXPECT_NE(logged.find("Image https://bucket.test/Offers/9.png not found, Error : "), std::string::npos);
    EXPECT_NE(logged.find(GetParam().reason), std::string::npos) << logged;
    EXPECT_EQ(utils->Cached(utils->OfferAddress(9)), nullptr);

    // A failure must not be remembered. The first two calls shared one request, so a count of 2
    // means this call made a new one.
    utils->DownloadOfferSprite(9, Record());
    EXPECT_EQ(client.requests.size(), 2u);
}

// NotFound carries a valid PNG body, which shows that the status alone is enough to refuse it;
// NotAnImage has status 200 and fails on its bytes. The names become test names, so they contain
// no spaces.
INSTANTIATE_TEST_SUITE_P(Rows, NetworkUtilsFailureTest,
                         ::testing::Values(FailureRow{"TransferError", 0, false, "could not connect",
                                                      "could not connect"},
                                           FailureRow{"NotFound", 404, true, "", "HTTP 404"},
                                           FailureRow{"NotAnImage", 200, false, "", "not a PNG image"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(NetworkUtilsTest, DownloadEndingAfterTheServiceIsGoneDoesNothing) {
    utils->DownloadOfferSprite(5, Record());
    // The completion is still held by the client after the service is destroyed, and running it
    // must not reach the callback.
    utils.reset();
    client.Complete(0, 200, Png(2, 2));
    EXPECT_TRUE(received.empty());
}

TEST_F(NetworkUtilsTest, CallbackMayAskForTheSameAddressAgain) {
    utils->DownloadOfferSprite(6, [this](auto first) {
        received.push_back(first);
        // Asked from inside the callback of the failed request. By then that request must no
        // longer count as open, or this call would join it and wait for an answer that has already
        // been given.
        utils->DownloadOfferSprite(6, Record());
    });
    client.Complete(0, 0, {}, "timeout");
    ASSERT_EQ(client.requests.size(), 2u);  // the retry asked anew
    client.Complete(1, 200, Png(3, 3));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], nullptr);
    EXPECT_NE(received[1], nullptr);
}

TEST(WebSpriteTest, RefusesUnusableHeaders) {
    // The largest accepted side is 8192, a side of 0 is refused, and 0xFFFFFFFF would turn into -1
    // if it were read as a signed 32-bit number.
    EXPECT_TRUE(WebSprite::FromPng(Png(8192, 1)).Ok());
    EXPECT_FALSE(WebSprite::FromPng(Png(0, 5)).Ok());
    EXPECT_FALSE(WebSprite::FromPng(Png(8193, 5)).Ok());
    EXPECT_FALSE(WebSprite::FromPng(Png(0xFFFFFFFFu, 5)).Ok());
    std::vector<std::uint8_t> shortHeader = Png(4, 4);
    // Cuts the data after the width, which ends at byte 20, so the height is missing.
    shortHeader.resize(20);
    EXPECT_FALSE(WebSprite::FromPng(shortHeader).Ok());
}

}  // namespace network_utils_tests
}  // namespace fd::test
