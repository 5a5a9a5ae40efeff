/*
 * Runs the whole game against a local server and checks how its requests, its log and its error
 * popup behave when answers are good, refused, unreadable, unsuccessful or missing. The fixtures
 * build the game with its options, store a device id and leave the start to each test, so that a
 * test can first arrange the fault on the server. Most failure tests then follow one path: wait
 * for the error popup, check the log and the request counts, press reload or continue, and see the
 * start-up go on. HangingUpFront sits between game and server for the one fault that the server
 * itself does not produce here.
 */
#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/loader/NetworkErrorHandlerCommand.h"
#include "app/root/ApplicationVersion.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/ITimerEndpoints.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "data/prefs/GamePrefs.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/UiQueries.h"
#include "support/WholeGame.h"
#include "ui/popups/NetworkErrorPopup.h"
#include "ui/popups/PopupTexts.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace server_game_tests {

using fd::testing::WholeGame;

// The log test searches every line for this text, so it has to be something that no other log line
// would contain by chance.
constexpr std::string_view kStoredDeviceId = "stored-device-4711";

// Gives a marker instead of failing, so that a missing or non-text parameter can be part of an
// expected value, as in "before_request/<absent>" below.
std::string TextParameter(const analytics::FirebaseEvent& event, std::string_view name) {
    for (const analytics::FirebaseParameter& parameter : event.parameters) {
        if (parameter.name == name) {
            if (const auto* text = std::get_if<std::string>(&parameter.value)) {
                return *text;
            }
            return "<not text>";
        }
    }
    return "<absent>";
}

// The network error popup on screen, or null.
NetworkErrorPopup* ShownErrorPopup(const WholeGame& game) {
    return game.Find<NetworkErrorPopup>();
}

// A missing label yields a text that names the part, so the comparison fails with a readable
// message and no null is dereferenced.
std::string PopupLabel(NetworkErrorPopup& popup, std::string_view part) {
    engine::GameObject* label = ui::FindDescendant(popup.GetGameObject(), part);
    return label != nullptr ? ui::ShownText(*label) : "<no " + std::string(part) + ">";
}

// The game on a device that logged in before (its account's id stored).
class ServerGameTest : public ::testing::Test {
protected:
    ServerGameTest() : ServerGameTest(WholeGame::Options{}) {}
    explicit ServerGameTest(WholeGame::Options options) { game.emplace(std::move(options)); }

    // The id must be stored before the start-up, because the login reads it from there. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(game->ServerStarted()) << game->Server().LastError();
        GamePrefs().DeviceId(std::string(kStoredDeviceId));
    }

    // Presses the popup's reload and runs until the new start-up has reached the chain's end.
    ::testing::AssertionResult ReloadAndReachTheChainsEnd() {
        NetworkErrorPopup* popup = ShownErrorPopup(*game);
        if (popup == nullptr) {
            return ::testing::AssertionFailure() << "no error popup to reload from";
        }
        if (!game->Press(popup->GetGameObject(), NetworkErrorPopup::kReloadButton)) {
            return ::testing::AssertionFailure() << "the reload button was not hit";
        }
        // The wait ends as soon as the count is above zero, so it marks the new start-up only if
        // the count was zero before. The test whose first start-up did reach the end clears the
        // log before it calls this.
        return game->RunUntil([this] { return game->StartUpEnds() > 0; });
    }

    std::optional<WholeGame> game;
};

// Server discovery with one list source, the local server's own list.
class ServerDiscoveryGameTest : public ServerGameTest {
protected:
    ServerDiscoveryGameTest() : ServerGameTest(DiscoveryOptions()) {}

    WholeGame::Options DiscoveryOptions() {
        WholeGame::Options options;
        options.rebind = [this](FarrowdaleGameContext& context) {
            NetworkSettings& network = *context.GetInjectionBinder().GetInstance<NetworkSettings>();
            network.ChooseServerDependOnPing(true);
            // The list is asked from the local server itself, so the request is among those the
            // server has recorded and the tests can look for it.
            network._pingSettings = {{game->Server().BaseUrl(), "/v1/servers"}};
        };
        return options;
    }
};

TEST_F(ServerDiscoveryGameTest, DiscoveryStepsAndTimerStartsReachFirebase) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    ASSERT_TRUE(game->Received("/v1/servers"));

    // Other loading steps report under the same event name, so the events are filtered by step.
    // What is left must be exactly one request and one answer, in that order.
    std::vector<std::string> stages;
    for (const analytics::FirebaseEvent& event : game->FirebaseEvents("loading")) {
        if (TextParameter(event, "step") == "get_available_servers") {
            stages.push_back(TextParameter(event, "stage") + "/" + TextParameter(event, "status"));
        }
    }
    EXPECT_EQ(stages, (std::vector<std::string>{"before_request/<absent>", "response/success"}));

    game->Get<IServerCommunicator>()->Endpoints<ITimerEndpoints>().StartTimer(3, "{}");
    // The timer's id travels in the path. The event is looked at only after the server has the
    // request, and carries the same id as the text "3".
    ASSERT_TRUE(game->RunUntil([this] { return game->Received("/v1/user/timers/start/3"); }));
    const auto timerStarts = game->FirebaseEvents("timer_start");
    ASSERT_EQ(timerStarts.size(), 1u);
    EXPECT_EQ(TextParameter(timerStarts.front(), "id"), "3");
}

TEST_F(ServerGameTest, EveryRequestNamesTheApplicationVersionAndThePlatform) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    const auto requests = game->Requests();
    // Without a minimum the loop below would pass on an empty list and prove nothing.
    ASSERT_GE(requests.size(), 3u);
    for (const localserver::RecordedRequest& request : requests) {
        EXPECT_EQ(localserver::FindHeader(request.headers, "client-version"), kApplicationVersion)
            << request.path;
        EXPECT_EQ(localserver::FindHeader(request.headers, "device-type"), "ANDROID") << request.path;
    }
}

TEST_F(ServerDiscoveryGameTest, TheLogNeverShowsTheDeviceIdOrTheToken) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    const std::string token = game->Server().TokenOf(std::string(kStoredDeviceId));
    // An empty token would be found at position 0 of every line, and the search below would then
    // fail for the wrong reason.
    ASSERT_FALSE(token.empty());

    // The device id travels in the server list's query, the login's parameters and the login's
    // answer; each is logged with it masked.
    EXPECT_TRUE(game->Logged("/v1/servers?device_id=***")) << game->LogText();
    EXPECT_TRUE(game->Logged("/v1/auth/login?device_id=***&type=android")) << game->LogText();
    EXPECT_TRUE(game->Logged("\"device_id\":\"***\"")) << game->LogText();
    for (const std::string& line : game->LogLines()) {
        EXPECT_EQ(line.find(kStoredDeviceId), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

// A login answer the game must not take: the members put over the server's own answer, and what
// the log must then name.
struct RefusedLogin {
    // Becomes the last part of the test's name, so it has to be unique among the rows and made of
    // letters and digits.
    const char* name;
    const char* members;
    const char* logged;
    // When empty, the search is skipped, since an empty text is found in every line.
    const char* neverLogged;  // a piece of the refused value that must not reach the log
};

// GoogleTest finds this overload through the namespace of the row's type. Without it a failing row
// would be printed as the raw bytes of its pointers.
void PrintTo(const RefusedLogin& row, std::ostream* out) {
    *out << row.name;
}

// The row keeps only a pointer to the characters, so the string is static and stays alive until
// the tests run, long after the rows are made.
const char* LongDeviceIdMembers() {
    static const std::string members = R"({"device_id":")" + std::string(5000, '7') + R"("})";
    return members.c_str();
}

class RefusedLoginGameTest : public ServerGameTest, public ::testing::WithParamInterface<RefusedLogin> {};

TEST_P(RefusedLoginGameTest, FailsThroughTheErrorPopupKeepsTheAccountAndARetryGetsIn) {
    const RefusedLogin& row = GetParam();
    // Only the next login is changed. The retry gets the server's own answer, which is why it can
    // get in.
    game->Server().OverrideNextLogin(row.members);
    ASSERT_TRUE(game->StartUntil([this] { return ShownErrorPopup(*game) != nullptr; }));

    EXPECT_TRUE(game->Logged(row.logged)) << game->LogText();
    // The code is 200 because the request itself succeeded; it is the content of the answer that
    // the game refuses.
    EXPECT_TRUE(game->Logged("Request error Url:/v1/auth/login ErrorCode:200")) << game->LogText();
    EXPECT_FALSE(game->Logged("lacks")) << game->LogText();
    EXPECT_FALSE(game->Logged("AuthorizeCommand released.")) << game->LogText();
    // A fresh GamePrefs reads the stored value, so this shows that the refused answer did not
    // overwrite the account's id.
    EXPECT_EQ(GamePrefs().DeviceId(), kStoredDeviceId);
    if (*row.neverLogged != '\0') {
        for (const std::string& line : game->LogLines()) {
            EXPECT_EQ(line.find(row.neverLogged), std::string::npos) << line;
        }
    }

    ASSERT_TRUE(ReloadAndReachTheChainsEnd()) << game->LogText();
    // One login was refused and one came from the reload, so nothing sent the login again silently
    // in between.
    EXPECT_EQ(game->RequestCount("/v1/auth/login"), 2u);
    EXPECT_EQ(GamePrefs().DeviceId(), kStoredDeviceId);
    EXPECT_FALSE(game->Logged("invalid request header")) << game->LogText();
}

// The escapes in the raw strings are left for the JSON parser, which turns \r\n into a real line
// break inside the id. Both out-of-range times are valid JSON but too big for 64 bits: 1e30 and
// about 1e20, where the largest unsigned value is about 1.8e19.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedLoginGameTest,
    ::testing::Values(
        RefusedLogin{"DeviceIdNumber", R"({"device_id":987654321})", "\"device_id\"", "987654321"},
        RefusedLogin{"DeviceIdWithLineBreak", R"({"device_id":"acct-77\r\nX-Injected: 1"})", "\"device_id\"",
                     "acct-77"},
        RefusedLogin{"DeviceIdEmpty", R"({"device_id":""})", "\"device_id\"", ""},
        RefusedLogin{"TimeNumberOutOfRange", R"({"time":1e30})", "\"time\"", ""},
        RefusedLogin{"TimeTextOutOfRange", R"({"time":"99999999999999999999"})", "\"time\"", ""},
        RefusedLogin{"IdNotWhole", R"({"id":2.5})", "\"id\"", ""},
        // Stored, it would go in a header of every later request, each refused as too large.
        RefusedLogin{"DeviceIdThousandsOfCharacters", LongDeviceIdMembers(), "visible characters",
                     "7777777777"}),
    [](const ::testing::TestParamInfo<RefusedLogin>& row) { return std::string(row.param.name); });

// An answer the game reads on a worker, made unreadable.
struct UnreadableAnswer {
    const char* name;
    const char* path;
    const char* body;
    const char* loginMembers;  // put over the login's answer first, when set
};

void PrintTo(const UnreadableAnswer& row, std::ostream* out) {
    *out << row.name;
}

class UnreadableAnswerGameTest : public ServerGameTest,
                                 public ::testing::WithParamInterface<UnreadableAnswer> {};

TEST_P(UnreadableAnswerGameTest, EndsInTheErrorPopupWhoseReloadStartsAgain) {
    const UnreadableAnswer& row = GetParam();
    // This has to come before the start, because the login's answer decides whether the second
    // request is made at all.
    if (*row.loginMembers != '\0') {
        game->Server().OverrideNextLogin(row.loginMembers);
    }
    // The status is 200, so the failure can come only from reading the body, not from the handling
    // of HTTP errors.
    game->Server().FailNext(200, row.body, row.path);
    ASSERT_TRUE(game->StartUntil([this] { return ShownErrorPopup(*game) != nullptr; })) << game->LogText();

    EXPECT_EQ(game->RequestCount(row.path), 1u);
    EXPECT_TRUE(game->Logged("Request error Url:" + std::string(row.path) + " ErrorCode:200"))
        << game->LogText();
    ASSERT_TRUE(ReloadAndReachTheChainsEnd()) << game->LogText();
}

// One body is not JSON at all, the other breaks off inside an array. The second row also needs the
// login to report a migration, or its path would not be requested.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnreadableAnswerGameTest,
    ::testing::Values(UnreadableAnswer{"WebLinks", "/v1/auth/web-urls", "<html>busy</html>", ""},
                      // The login waits for the migration rewards it asked for.
                      UnreadableAnswer{"MigrationRewards", "/v1/user/migration/reward",
                                       R"({"reset_reward":[)", R"({"need_migration":"true"})"}),
    [](const ::testing::TestParamInfo<UnreadableAnswer>& row) { return std::string(row.param.name); });

TEST_F(ServerGameTest, ACompletionThatThrowsShowsTheRestartPopupWhoseReloadStartsAgain) {
    ASSERT_TRUE(game->StartUpToTheChainsEnd());
    // With no popup on screen beforehand, the one found later must come from the exception.
    ASSERT_EQ(ShownErrorPopup(*game), nullptr);
    int delivered = 0;
    // The text "7" is a valid int, so the reading succeeds and the failure starts in the callback.
    // The count then shows that the answer is not delivered a second time after the throw.
    game->Get<IStringSerializer>()->DeserializeAsync<int>("7", [&delivered](int) {
        ++delivered;
        throw std::runtime_error("the caller could not use the answer");
    });
    ASSERT_TRUE(game->RunUntil([this] { return ShownErrorPopup(*game) != nullptr; }));
    EXPECT_EQ(delivered, 1);

    NetworkErrorPopup& popup = *ShownErrorPopup(*game);
    // The texts may be null, and the title is then expected to be empty. Taking the expected texts
    // from the game's own tables keeps the test independent of the language.
    const LocalizationMLS* texts = game->Get<LocalizationHolder>()->Get();
    EXPECT_EQ(PopupLabel(popup, NetworkErrorPopup::kTitle),
              texts != nullptr ? texts->GetText("ERRORRESTARTPOPUP_LABEL_ERROR") : std::string());
    EXPECT_EQ(PopupLabel(popup, NetworkErrorPopup::kMessage),
              PopupTexts(&game->Platform().Translations(), texts)
                  .MessageFor("Localization/SERVERERROR_TEXT_POPUP"));
    EXPECT_TRUE(game->Logged("JsonStringSerializer Exception:")) << game->LogText();

    // The lines of the first start-up must go, so that what is found afterwards belongs to the
    // reload.
    game->ClearLog();
    ASSERT_TRUE(ReloadAndReachTheChainsEnd()) << game->LogText();
    EXPECT_TRUE(game->Logged("ReloadApplicationCommand execute.")) << game->LogText();
}

// An answer whose status is no success, given `failures` times in a row to the first request of
// `path` in a whole start.
struct UnsuccessfulStatus {
    const char* name;
    const char* path;
    int status;
    // The count of requests expected in the end is one more than this, for the one that succeeds.
    int failures;
    bool popup;  // the error popup shows (else the error handling resends silently)
};

void PrintTo(const UnsuccessfulStatus& row, std::ostream* out) {
    *out << row.name;
}

class UnsuccessfulStatusGameTest : public ServerGameTest,
                                   public ::testing::WithParamInterface<UnsuccessfulStatus> {
protected:
    UnsuccessfulStatusGameTest() : ServerGameTest(WholeStart()) {}
    // Static, so it can run while the base class is still to be built. The start is not stopped at
    // its usual point, because the requests under test have to be followed until the game is
    // ready.
    static WholeGame::Options WholeStart() {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        return options;
    }
    bool Ready() const { return game->Logged(WholeGame::kGameReadyLine); }
};

// The status fails that request: the error handling resends it (silently for a GET's 302, from its
// popup otherwise) and the start goes on; no other request is sent again in its place.
TEST_P(UnsuccessfulStatusGameTest, FailsItsOwnRequestWhichTheErrorHandlingResends) {
    const UnsuccessfulStatus& row = GetParam();
    for (int i = 0; i < row.failures; ++i) {
        game->Server().FailNext(row.status, "", row.path);
    }
    // Waits for either outcome. If a popup came up in a row that expects none, the later wait for
    // readiness would fail, as nobody presses its button.
    ASSERT_TRUE(game->StartUntil([this] { return Ready() || ShownErrorPopup(*game) != nullptr; }))
        << game->LogText();
    EXPECT_TRUE(game->Logged("Request error Url:" + std::string(row.path) +
                             " ErrorCode:" + std::to_string(row.status)))
        << game->LogText();
    if (row.popup) {
        NetworkErrorPopup* popup = ShownErrorPopup(*game);
        ASSERT_NE(popup, nullptr) << game->LogText();
        EXPECT_FALSE(Ready());
        // Continue resends only the failed request, while reload would begin the start-up again
        // and send a second login.
        popup->OnTryContinueClicked();
    }
    ASSERT_TRUE(game->RunUntil([this] { return Ready(); })) << game->LogText();
    EXPECT_EQ(ShownErrorPopup(*game), nullptr);
    // With one failure the path is asked for twice. The single login below shows that the request
    // was repeated on its own, not by a new start.
    EXPECT_EQ(game->RequestCount(row.path), static_cast<std::size_t>(row.failures) + 1);
    EXPECT_EQ(game->RequestCount("/v1/auth/login"), 1u) << "the login went out again";
}

// The third row fails once more than the silent resends allow: each allowed resend is used up, the
// next failure brings the popup, and the request sent from there succeeds. The statuses 307 and
// 304 bring the popup at the first failure.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnsuccessfulStatusGameTest,
    ::testing::Values(UnsuccessfulStatus{"WebLinksRedirected", "/v1/auth/web-urls", 302, 1, false},
                      UnsuccessfulStatus{"ProfileRedirected", "/v1/user", 302, 1, false},
                      UnsuccessfulStatus{"ProfileRedirectedPastTheSilentResends", "/v1/user", 302,
                                         NetworkErrorHandlerCommand::kMaxSilentResends + 1, true},
                      UnsuccessfulStatus{"ProfileTemporarilyRedirected", "/v1/user", 307, 1, true},
                      UnsuccessfulStatus{"ProfileNotModified", "/v1/user", 304, 1, true}),
    [](const ::testing::TestParamInfo<UnsuccessfulStatus>& row) { return std::string(row.param.name); });

// A loopback port where nothing listens: bound once, then let go.
int ClosedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system choose a free one; getsockname then tells which
    // it was. As the socket never listens and is closed before the return, a connection to that
    // port is refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

TEST_F(ServerGameTest, AServerWhereNothingListensEndsInTheErrorPopupWhoseReloadTriesAgain) {
    game->StartAgainst("http://127.0.0.1:" + std::to_string(ClosedPort()));
    ASSERT_TRUE(game->RunUntil([this] { return ShownErrorPopup(*game) != nullptr; })) << game->LogText();
    // Code 0 stands where an HTTP status would be, since no answer came.
    EXPECT_TRUE(game->Logged("Request error Url:/v1/auth/web-urls ErrorCode:0")) << game->LogText();

    // The first attempt logged the same line, so without clearing the log the wait below would be
    // satisfied at once.
    game->ClearLog();
    ASSERT_TRUE(game->Press(ShownErrorPopup(*game)->GetGameObject(), NetworkErrorPopup::kReloadButton));
    ASSERT_TRUE(game->RunUntil([this] { return game->Logged("Request error Url:/v1/auth/web-urls"); }))
        << "the reload did not try again: " << game->LogText();
}

// A stand-in in front of the local server on a kept connection: it passes every request on and
// its answer back, except the first request to `hangUpPath`, which it passes on and then hangs up
// on without a byte of the answer: the server acted on it, the game heard nothing.
class HangingUpFront {
public:
    // The socket is bound and listening before the constructor returns, so BaseUrl() is valid
    // straight away and early connections wait in the queue. The thread starts last because
    // Accept() uses m_socket.
    HangingUpFront(int serverPort, std::string hangUpPath)
        : m_serverPort(serverPort), m_hangUpPath(std::move(hangUpPath)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_socket, 16);
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }
    HangingUpFront(const HangingUpFront&) = delete;
    HangingUpFront& operator=(const HangingUpFront&) = delete;
    // The order matters. Shutting down the listening socket ends accept, and once that thread is
    // joined, no connection or thread can be added. Shutting down the connections then wakes the
    // threads waiting in recv. Descriptors are closed only after all threads have ended, so none
    // of them can use a number that has been given out again.
    ~HangingUpFront() {
        ::shutdown(m_socket, SHUT_RDWR);
        m_acceptor.join();
        {
            const std::lock_guard lock(m_mutex);
            for (const int connection : m_connections) {
                ::shutdown(connection, SHUT_RDWR);
            }
        }
        for (std::thread& thread : m_threads) {
            thread.join();
        }
        for (const int connection : m_connections) {
            ::close(connection);
        }
        ::close(m_socket);
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Asked from the test's thread while the serving threads may be writing, hence the atomic.
    bool HungUp() const { return m_hungUp.load(); }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        return address;
    }

    void Accept() {
        for (;;) {
            const int connection = ::accept(m_socket, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            // Both lists are changed under one lock, which the destructor also takes to walk the
            // connections. The new thread gets its descriptor by value, as the local ends with
            // this round.
            const std::lock_guard lock(m_mutex);
            m_connections.push_back(connection);
            m_threads.emplace_back([this, connection] { Serve(connection); });
        }
    }

    // One request from `connection`, whole (headers and a body of its Content-Length); empty when
    // the connection ended.
    static std::string ReadRequest(int connection, std::string& pending) {
        char buffer[8192];
        // The text is searched before anything is received, because the previous read may have
        // brought in the start of this request; waiting for more bytes could then block.
        std::size_t headersEnd = pending.find("\r\n\r\n");
        while (headersEnd == std::string::npos) {
            const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                return {};
            }
            pending.append(buffer, static_cast<std::size_t>(count));
            headersEnd = pending.find("\r\n\r\n");
        }
        std::size_t bodyLength = 0;
        for (const char* name : {"Content-Length: ", "content-length: "}) {
            const std::size_t at = pending.find(name);
            if (at != std::string::npos && at < headersEnd) {
                // Both spellings are 16 characters long including the space, so one offset reaches
                // the number, and stoul stops at the line's end. A match beyond the headers
                // belongs to the body and is ignored.
                bodyLength = std::stoul(pending.substr(at + 16));
            }
        }
        // The 4 is the blank line's "\r\n\r\n". With headers ending at 120 and a body of 2, the
        // request is 126 bytes long, and anything after that stays in `pending` for the next call.
        while (pending.size() < headersEnd + 4 + bodyLength) {
            const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
            if (count <= 0) {
                return {};
            }
            pending.append(buffer, static_cast<std::size_t>(count));
        }
        std::string request = pending.substr(0, headersEnd + 4 + bodyLength);
        pending.erase(0, request.size());
        return request;
    }

    // The server's answer to `request`, read to the end of its connection, with its
    // "Connection: close" left out so that the game keeps its own connection.
    std::string PassOn(const std::string& request) const {
        // Each request gets a connection of its own, and the answer counts as complete when the
        // server closes it. If the connection fails, the answer stays empty.
        const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(m_serverPort);
        std::string answer;
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            ::send(upstream, request.data(), request.size(), MSG_NOSIGNAL);
            char buffer[8192];
            for (ssize_t count = 0; (count = ::recv(upstream, buffer, sizeof(buffer), 0)) > 0;) {
                answer.append(buffer, static_cast<std::size_t>(count));
            }
        }
        ::close(upstream);
        // Only a match inside the headers is cut out. It begins with the line break before the
        // header, so the break after it remains and the next line stays intact.
        const std::size_t close = answer.find("\r\nConnection: close");
        if (close != std::string::npos && close < answer.find("\r\n\r\n")) {
            answer.erase(close, std::string_view("\r\nConnection: close").size());
        }
        return answer;
    }

    void Serve(int connection) {
        std::string pending;
        for (;;) {
            const std::string request = ReadRequest(connection, pending);
            if (request.empty()) {
                return;
            }
            // The request is passed on before the decision to hang up, so the server has already
            // acted on it by then.
            const std::string answer = PassOn(request);
            const std::size_t space = request.find(' ');
            // The path begins after the first space of the request line. The space added to it
            // makes the match exact: "/start/3" does not match "/start/30". The exchange runs only
            // for a matching path and returns the old value, so just one request is ever cut off,
            // even with several threads.
            const bool hangUp =
                request.compare(space + 1, m_hangUpPath.size() + 1, m_hangUpPath + " ") == 0 &&
                !m_hungUp.exchange(true);
            // Only shut down here: the descriptor is still in m_connections, and the destructor
            // closes it.
            if (hangUp) {
                ::shutdown(connection, SHUT_RDWR);
                return;
            }
            ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
    }

    int m_serverPort = 0;
    std::string m_hangUpPath;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_hungUp{false};
    // Guards m_connections and m_threads, which the accepting thread fills.
    std::mutex m_mutex;
    std::vector<int> m_connections;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

// A request that changes something is sent once: a connection that dies after the server took it
// fails it into the error handling, and the server saw it once, not twice.
TEST_F(ServerGameTest, ARequestWhoseConnectionDiesAfterTheServerTookItIsSentOnce) {
    HangingUpFront front(game->Server().Port(), "/v1/user/timers/start/3");
    game->StartAgainst(front.BaseUrl());
    // The start-up runs through the front undisturbed, as none of its requests has the path that
    // is cut off. The popup awaited later can therefore come only from the timer request.
    ASSERT_TRUE(game->RunUntil([this] { return game->StartUpEnds() > 0; })) << game->LogText();
    ASSERT_EQ(ShownErrorPopup(*game), nullptr);

    game->Get<IServerCommunicator>()->Endpoints<ITimerEndpoints>().StartTimer(3, "{}");
    ASSERT_TRUE(game->RunUntil([this] { return ShownErrorPopup(*game) != nullptr; })) << game->LogText();
    EXPECT_TRUE(front.HungUp());
    // Counted at the real server, behind the front, so a silent resend by the game would show up
    // here as 2.
    EXPECT_EQ(game->RequestCount("/v1/user/timers/start/3"), 1u) << "the timer was started twice";
    EXPECT_TRUE(game->Logged("Request error Url:/v1/user/timers/start/3 ErrorCode:0")) << game->LogText();
}

}  // namespace server_game_tests
}  // namespace fd::test
