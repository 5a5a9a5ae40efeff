/*
 * Starts the whole game against a local server and checks what it leaves on disk, sends over the
 * wire and writes to the log. State crosses from one start to the next through files in the data
 * folder: a test plants or damages a file, has the game read it, then looks at the requests the
 * server recorded. Waiting is done by running the game until a condition holds, and the result of
 * the wait is itself checked. Where a preferences file is replaced by hand, ReopenPreferences
 * comes before the next start.
 */
#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "contracts/server/IBalanceEndpoints.h"
#include "contracts/server/IServerCommunicator.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "data/localdata/ILocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "localserver/WireRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/prefs/FilePlayerPrefs.h"
#include "player/MUserLevelsBalanceData.h"
#include "server/LocalReuqestDataKeeper.h"
#include "support/FrameClock.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace platform_game_tests {

namespace fs = std::filesystem;
using fd::testing::WholeGame;

constexpr const char* kLocalDataFile = "AppData.bin";
// Has the leading slash that request paths carry; the ETag list names the same route without it.
constexpr const char* kLevels = "/v1/game/level";

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// Replaces the whole content. Missing parent folders are created first because some tests write
// before the game has made its data folder. The temporary stream closes at the end of its
// statement, so the text can be read back at once.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// lstat describes a link itself, not its target. The mask drops the file type bits: 0100600 for a
// regular file becomes 0600.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// Returns copies in the order of the recorded list, so the result stays valid after a later
// ClearRequests.
std::vector<localserver::RecordedRequest> RequestsTo(const WholeGame& game, std::string_view path) {
    std::vector<localserver::RecordedRequest> found;
    for (const localserver::RecordedRequest& request : game.Requests()) {
        if (request.path == path) {
            found.push_back(request);
        }
    }
    return found;
}

// The first match wins. A parameter that is absent gives the same empty string as one sent empty,
// so a check against "" accepts both.
std::string ParameterOf(const localserver::RecordedRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.parameters) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

// What the balance step does with the ETag cache (that step is not part of the start-up yet): the
// ETag list goes out with what the keeper holds, the announced ETags are merged into it, and the
// level table is loaded through the cached route. Null when the game never got its answers.
std::shared_ptr<IUserLevelsData> LoadLevelsThroughTheCache(WholeGame& game, LocalReuqestDataKeeper& keeper) {
    const auto server = game.Get<IServerCommunicator>();
    bool exchanged = false;
    // The list takes the route without its slash: substr(1) turns "/v1/game/level" into
    // "v1/game/level".
    server->Endpoints<IBalanceEndpoints>().LoadGameBalanceHashes(
        keeper.ClientEtags({std::string(kLevels).substr(1)}),
        [&](const std::map<std::string, std::string>& etags) {
            keeper.ApplyAnnouncedEtags(etags);
            exchanged = true;
        });
    // The exchange has to be over before the table is asked for, or the load would run with ETags
    // not yet merged. EXPECT is used because the fatal ASSERT macros need a function that returns
    // void.
    EXPECT_TRUE(game.RunUntil([&] { return exchanged; }));
    std::shared_ptr<IUserLevelsData> levels;
    server->Endpoints<IBalanceEndpoints>().LoadUserLevels(
        nullptr, [&](std::shared_ptr<IUserLevelsData> loaded) { levels = std::move(loaded); });
    EXPECT_TRUE(game.RunUntil([&] { return levels != nullptr; }));
    return levels;
}

// The game's server address answers every request with a redirect to another host (the local
// server), and counts them. Runs on a thread of its own until destroyed.
class RedirectingServer {
public:
    explicit RedirectingServer(std::string target) : m_target(std::move(target)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system choose a free one;
        // getsockname then reads back the port that was chosen. This way parallel runs do not
        // compete for a fixed number.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_socket, 16);
        socklen_t length = sizeof(address);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last: the socket already listens and the port is known, so a client that gets
        // BaseUrl can connect even before the thread reaches accept.
        m_thread = std::thread([this] { Serve(); });
    }
    // The thread holds this object's address and the destructor closes the socket, so a copy would
    // close the same socket a second time.
    RedirectingServer(const RedirectingServer&) = delete;
    RedirectingServer& operator=(const RedirectingServer&) = delete;
    // The order matters. The flag is set before the shutdown so that the loop ends whether the
    // thread is waiting or busy with a connection. The socket is closed after the join, so its
    // number cannot be reused while the thread may still pass it to accept.
    ~RedirectingServer() {
        m_stopping.store(true);
        ::shutdown(m_socket, SHUT_RDWR);  // wakes the accept
        m_thread.join();
        ::close(m_socket);
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int Redirected() const { return m_redirected.load(); }

private:
    // Handles one connection at a time and one request on each. It returns when accept fails,
    // which is also how the shutdown in the destructor ends it.
    void Serve() {
        while (!m_stopping.load()) {
            const int connection = ::accept(m_socket, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            std::string received;
            char buffer[4096];
            // The header block may arrive in several pieces, so reading goes on until the blank
            // line that ends it. A peer that closes early or a failed read ends the loop with what
            // has come so far; a request body is not waited for.
            while (received.find("\r\n\r\n") == std::string::npos) {
                const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
                if (count <= 0) {
                    break;
                }
                received.append(buffer, static_cast<std::size_t>(count));
            }
            // Cuts the target out of the request line. For "GET /v1/user HTTP/1.1" the spaces are
            // at 3 and 12, so substr(4, 8) gives "/v1/user". With no first space, space + 1 wraps
            // to 0, the second search fails too, and the target falls back to "/".
            const std::size_t space = received.find(' ');
            const std::size_t end = received.find(' ', space + 1);
            const std::string target = space == std::string::npos || end == std::string::npos
                                           ? "/"
                                           : received.substr(space + 1, end - space - 1);
            // A 307 asks the client to repeat the same method and body, so a client that followed
            // it would show up at the target with the request intact. The target starts with a
            // slash and is joined straight to the base address.
            const std::string reply = "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + m_target + target +
                                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::shutdown(connection, SHUT_WR);
            ::close(connection);
            // Counted after the reply has been handed to the socket, so a test that sees the count
            // rise knows the answer is already on its way.
            m_redirected.fetch_add(1);
        }
    }

    std::string m_target;
    int m_socket = -1;
    int m_port = 0;
    // Atomic, like the counter below, because the test's thread and the serving thread both use it
    // without a lock.
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_redirected{0};
    std::thread m_thread;
};

// Sets the process's file mode mask for the test and restores it after.
class ScopedUmask {
public:
    // umask returns the mask it replaces, so setting the new one and remembering the old one is a
    // single call. The mask belongs to the process, and without the restore it would carry over
    // into later tests.
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_previous;
};

// Plays two starts of one device with two games. The first ends with its block, so the local data
// file is carried over as text in storedFile.
TEST(PlatformGameTest, TheEtagCacheIsKeptInTheLocalDataFileAndAskedForAgainAtTheNextStart) {
    std::string storedFile;
    std::string firstEtag;
    {
        WholeGame game;
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        const auto local = game.Get<ILocalDataManager>();
        local->Init(game.DataFolder().string(), kLocalDataFile);
        EXPECT_TRUE(local->IsDataNew()) << "a first start has no local data file";
        auto keeper = std::make_shared<LocalReuqestDataKeeper>();
        ASSERT_NO_THROW(local->AddData(keeper)) << "the ETag keeper cannot be stored in the local data file";
        const auto levels = LoadLevelsThroughTheCache(game, *keeper);
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->Levels().size(), 4u);
        // Saved after the load, so that the file holds the level answer and its ETag and not an
        // empty keeper.
        local->SaveData();
        storedFile = ReadFile(game.DataFolder() / kLocalDataFile);
        firstEtag = game.Server().BalanceEtag(kLevels);
        ASSERT_FALSE(firstEtag.empty());
        EXPECT_NE(storedFile.find(firstEtag), std::string::npos) << "the level answer is kept with its ETag";
    }

    // The next start on the same device, after the server's level table changed.
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // Has to be in place before Init below, which decides from the file whether the data is new.
    WriteFile(game.DataFolder() / kLocalDataFile, storedFile);
    // One level instead of the four of the first start: a size of 1 further down shows the fresh
    // table, a size of 4 would show the kept one.
    game.Server().SetBalance(kLevels,
                             R"({"config": 3, "levels": [{"id": 1, "experience": 60, "gift_box_type": 0}]})");
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto local = game.Get<ILocalDataManager>();
    local->Init(game.DataFolder().string(), kLocalDataFile);
    EXPECT_FALSE(local->IsDataNew());
    const auto keeper = local->GetData<LocalReuqestDataKeeper>();
    ASSERT_NE(keeper, nullptr) << "the keeper is read back from the file";
    const auto record = keeper->GetLocalRequestData(kLevels);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Hash, firstEtag);

    // Drops the requests of the start-up, so the counts of 1 below cover just the exchange and the
    // load that follow.
    game.Server().ClearRequests();
    const auto levels = LoadLevelsThroughTheCache(game, *keeper);
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->Levels().size(), 1u) << "the changed table is fetched";
    EXPECT_EQ(levels->Levels()[0].Experience, 60);

    const auto exchanges = RequestsTo(game, "/v1/game/cache");
    ASSERT_EQ(exchanges.size(), 1u);
    // With exceptions turned off, text that is not JSON gives a discarded value; is_object refuses
    // it and the test fails with the text shown instead of throwing.
    const nlohmann::json sent = nlohmann::json::parse(ParameterOf(exchanges[0], "etags"), nullptr, false);
    ASSERT_TRUE(sent.is_object()) << ParameterOf(exchanges[0], "etags");
    EXPECT_EQ(sent.value("v1/game/level", std::string()), firstEtag)
        << "the stored ETag goes out with the list";
    const auto fetches = RequestsTo(game, kLevels);
    ASSERT_EQ(fetches.size(), 1u);
    // The table is asked for conditionally with the old ETag. The server's table has changed
    // since, so the full answer comes back.
    EXPECT_EQ(localserver::FindHeader(fetches[0].headers, "If-None-Match"), firstEtag);
}

TEST(PlatformGameTest, APendingPurchaseSurvivesAnEntryOfANewerBuildInTheLocalDataFile) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto local = game.Get<ILocalDataManager>();
    local->Init(game.DataFolder().string(), kLocalDataFile);
    ASSERT_NO_THROW(local->AddData(
        std::make_shared<PendingPurchase>("gems_pack_1", "GPA.1234-5678", "purchase-token-1")));
    ASSERT_NO_THROW(local->AddData(std::make_shared<LocalReuqestDataKeeper>()));
    local->SaveData();

    // A newer build of the game stored a kind of record this one does not know, ahead of them.
    const fs::path path = game.DataFolder() / kLocalDataFile;
    nlohmann::json file = nlohmann::json::parse(ReadFile(path), nullptr, false);
    ASSERT_TRUE(file.is_object() && file.contains("entries")) << ReadFile(path);
    const nlohmann::json newer = {{"kind", "SeasonPassProgress"}, {"data", {{"stage", 3}}}};
    // Put in front on purpose: a reader that gave up at the first unknown entry would lose both
    // records behind it.
    file["entries"].insert(file["entries"].begin(), newer);
    WriteFile(path, file.dump());
    // The log checks below are then about the second reading of the file alone.
    game.ClearLog();

    local->Init(game.DataFolder().string(), kLocalDataFile);
    const auto purchase = local->GetData<PendingPurchase>();
    ASSERT_NE(purchase, nullptr) << game.LogText();
    EXPECT_EQ(purchase->id, "gems_pack_1");
    EXPECT_EQ(purchase->orderId, "GPA.1234-5678");
    EXPECT_EQ(purchase->token, "purchase-token-1");
    EXPECT_NE(local->GetData<LocalReuqestDataKeeper>(), nullptr);
    // The file now has three entries and the unknown one is dropped. A count of 2 also shows that
    // reading again replaces the records already in memory and does not add to them.
    EXPECT_EQ(local->Entries().size(), 2u);
    EXPECT_TRUE(game.Logged("Local data entry of the unknown kind 'SeasonPassProgress' skipped"))
        << game.LogText();
    // The purchase token and the order id must not reach the log, not even while entries are being
    // skipped.
    for (const std::string& line : game.LogLines()) {
        EXPECT_EQ(line.find("purchase-token-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("GPA.1234-5678"), std::string::npos) << line;
    }
}

TEST(PlatformGameTest, ARedirectOfTheGameServerIsNeverFollowedToTheHostItNames) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // Declared after the game, so it stops first at the end of the test, while the server it
    // points to still exists.
    RedirectingServer front(game.Server().BaseUrl());
    game.StartAgainst(front.BaseUrl());
    ASSERT_TRUE(game.RunUntil([&] { return front.Redirected() >= 1; }));
    // Ends on either outcome. A redirect that was followed then fails at the next check at once,
    // without waiting for a status line that would not come.
    ASSERT_TRUE(game.RunUntil([&] { return game.Logged("Code:307") || !game.Requests().empty(); }));
    // The game was given the front's address alone, so a request recorded here must have come
    // through the redirect. The message is evaluated on failure only, when the list has a first
    // element.
    EXPECT_TRUE(game.Requests().empty())
        << "a request with the game's headers reached the host the redirect named: "
        << game.Requests().front().path;
    EXPECT_TRUE(game.Logged("Code:307")) << "the redirect reaches the queue as its status";
}

TEST(PlatformGameTest, AServerTimeAnswerSlowerThanTheSyncIntervalStillCorrectsTheClock) {
    // Breaks a circle: the clock needs the game's engine, the game needs its options, and the
    // options need the clock. The rebind captures this pointer by reference, so it has to run
    // after the pointer is set below. The owner is declared before the game and therefore outlives
    // the binding.
    fd::testing::FrameClock* clock = nullptr;
    std::unique_ptr<fd::testing::FrameClock> frameClock;
    WholeGame::Options options;
    options.rebind = [&](FarrowdaleGameContext& context) {
        context.GetInjectionBinder().Bind<IClockEnvironment>().ToValue(*clock);
    };
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    frameClock = std::make_unique<fd::testing::FrameClock>(game.Engine());
    clock = frameClock.get();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());

    constexpr std::int64_t kServerTime = 2'000'000'000;
    game.Server().SetServerTime(kServerTime);
    // Every answer takes longer than the interval (10 s): the first two are held.
    game.Server().HoldNext("/v1/user/0");
    game.Server().HoldNext("/v1/user/0");
    const auto timers = game.Get<ITimerManager>();
    // Without this gap the final check could pass with no correction made at all.
    ASSERT_GT(std::abs(timers->CurrentTime() - kServerTime), 1000)
        << "the clock starts far from the server's";
    timers->StartSyncServerTimeTimer();
    ASSERT_TRUE(game.RunUntil([&] { return game.Server().HeldCount() == 1; }));
    // 660 frames are 11 seconds at 60 frames a second, one more than the interval.
    game.RunFrames(11 * 60);  // past the next interval: the clock asks again behind the held request
    EXPECT_TRUE(game.Logged("got no answer yet")) << game.LogText();

    game.Server().ReleaseHeld();
    // The tolerance of 60 leaves room for the clock to run on while the answer was held, yet is
    // far below the gap of more than 1000 checked at the beginning.
    EXPECT_TRUE(game.RunUntil([&] { return std::abs(timers->CurrentTime() - kServerTime) < 60; }, 600))
        << "the late answer was dropped; the clock shows " << timers->CurrentTime();
    game.Server().ReleaseHeld();
}

TEST(PlatformGameTest, APlantedLinkBesideThePreferencesNeverMakesTheGameWriteWhereItPoints) {
    fd::testing::TempFolder elsewhere;
    const fs::path victim = elsewhere.Path() / "victim.txt";
    WriteFile(victim, "precious");
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    fs::create_directories(game.DataFolder());
    // Takes the name of the preferences path with ".tmp" added. A save that opened this name and
    // followed the link would overwrite the victim file.
    fs::create_symlink(victim, game.PrefsPath().string() + ".tmp");

    ASSERT_TRUE(game.StartUpToTheChainsEnd());  // the login stores the device id it was issued
    EXPECT_EQ(ReadFile(victim), "precious");
    // Moving the link itself onto the preferences path would leave the victim untouched for now
    // but send later writes through it, so this is checked separately.
    EXPECT_FALSE(fs::is_symlink(game.PrefsPath()));
    const auto stored = prefs::FilePlayerPrefs::Decode(ReadFile(game.PrefsPath()));
    ASSERT_TRUE(stored.values.contains("device_id"));
    EXPECT_EQ(std::get<std::string>(stored.values.at("device_id")), "local-device-1");
}

// The login answer's device id and the other values its frame saves (each one a save of its own,
// written once for the frame) are on disk as soon as that frame is over: a crash in the next frame
// loses none of them, and the file then holds exactly what the game holds in memory.
TEST(PlatformGameTest, WhatTheLoginFrameSavesIsOnDiskWhenThatFrameEnds) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // Stops once the login's line is in the log. The file is read without running more frames, so
    // a save put off to a later frame would be missing from it.
    ASSERT_TRUE(game.StartUntil([&] { return game.Logged("Request Received: POST /v1/auth/login"); }));

    const auto stored = prefs::FilePlayerPrefs::Decode(ReadFile(game.PrefsPath()));
    ASSERT_TRUE(stored.values.contains("device_id"));
    EXPECT_EQ(std::get<std::string>(stored.values.at("device_id")), "local-device-1");
    // Compares the complete set of values, so one that is in memory but not on disk fails the
    // test, and so does the reverse.
    EXPECT_EQ(stored.values, engine::PlayerPrefs::Snapshot()) << "no saved value is held past its frame";
}

TEST(PlatformGameTest, TheDataFolderTheGameCreatesIsReadableByTheUserOnly) {
    // Under this mask a folder made with default rights gets 0755 and a file 0644. The expected
    // 0700 and 0600 therefore appear only if the game narrows the rights itself.
    const ScopedUmask usual(022);
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // If the folder were there already, its mode would say nothing about how the game creates it.
    ASSERT_FALSE(fs::exists(game.DataFolder()));
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(fs::exists(game.PrefsPath()));
    EXPECT_EQ(ModeOf(game.DataFolder()), 0700u);
    EXPECT_EQ(ModeOf(game.PrefsPath()), 0600u);
}

TEST(PlatformGameTest, OneDamagedPreferenceKeepsTheDeviceIdAndTheAgreement) {
    WholeGame::Options options;
    // With both acceptances off in the options, the flags in the file below are what the start has
    // to rely on.
    options.agreementAccepted = false;
    options.dataCollectionAccepted = false;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    // Three entries are well formed; player_level is declared an int but holds the string "seven".
    // The file as a whole is still valid JSON, so the damage concerns a single value.
    const std::string file = R"({"format":"fd-prefs","version":1,"values":[)"
                             R"({"key":"CollectingDataFlagKey","type":"int","value":1},)"
                             R"({"key":"UserAgreementFlagKey","type":"int","value":1},)"
                             R"({"key":"device_id","type":"string","value":"device-from-earlier"},)"
                             R"({"key":"player_level","type":"int","value":"seven"}]})";
    WriteFile(game.PrefsPath(), file);
    game.ReopenPreferences();

    ASSERT_TRUE(game.StartUpToTheChainsEnd()) << "the agreement was lost";
    const auto logins = RequestsTo(game, "/v1/auth/login");
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(ParameterOf(logins[0], "device_id"), "device-from-earlier") << "the device id was lost";
    EXPECT_TRUE(game.Logged("[Prefs] Preference \"player_level\": the value is not an integer"))
        << game.LogText();
    for (const std::string& line : game.LogLines()) {
        if (line.starts_with("[Prefs]")) {
            EXPECT_EQ(line.find("device-from-earlier"), std::string::npos) << line;
        }
    }
    // Compared byte for byte: the copy is the file as it was found, not a repaired one.
    EXPECT_EQ(ReadFile(game.PrefsPath().string() + ".corrupt"), file) << "the damaged file is kept aside";
}

// A device id longer than a request can carry, kept by an earlier build that took it from a login
// answer, would have every request refused at every start: the start drops it (saying so once,
// without the id), logs in as a device without one and reaches the game with the new account.
TEST(PlatformGameTest, AStoredDeviceIdTooLongForARequestGivesWayToANewAccount) {
    WholeGame::Options options;
    // Lets the start run through to the game-ready line, which is checked below, so a refusal late
    // in the start shows up too.
    options.startUpStopsBefore = WholeGame::kWholeStart;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    const std::string overlong(5000, 'x');
    WriteFile(game.PrefsPath(), R"({"format":"fd-prefs","version":1,"values":[)"
                                R"({"key":"CollectingDataFlagKey","type":"int","value":1},)"
                                R"({"key":"UserAgreementFlagKey","type":"int","value":1},)"
                                R"({"key":"device_id","type":"string","value":")" +
                                    overlong + R"("}]})");
    game.ReopenPreferences();

    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    EXPECT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    const auto logins = RequestsTo(game, "/v1/auth/login");
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(ParameterOf(logins[0], "device_id"), "") << "a login as a device without an id";
    // Covers the complete start and not just the login, since the id could go out with other
    // requests. The printed target is cut to 200 characters to keep a failure readable.
    for (const localserver::RecordedRequest& request : game.Requests()) {
        EXPECT_NE(request.status, 400) << request.target.substr(0, 200);
    }
    EXPECT_EQ(game.LogCount("The stored device id is 5000 characters long"), 1u) << game.LogText();
    for (const std::string& line : game.LogLines()) {
        // Looks for the first 64 characters, so a log line that shows a shortened id is caught as
        // well.
        EXPECT_EQ(line.find(overlong.substr(0, 64)), std::string::npos) << line.substr(0, 200);
    }
    const auto stored = prefs::FilePlayerPrefs::Decode(ReadFile(game.PrefsPath()));
    ASSERT_TRUE(stored.values.contains("device_id"));
    const std::string issued = std::get<std::string>(stored.values.at("device_id"));
    EXPECT_FALSE(issued.empty());
    EXPECT_NE(issued, overlong) << "the new account's device id is kept";
}

// The preferences file is damaged between two starts: the next start begins from the file's last
// good copy with what still reads of the damaged file, so the login keeps the device's account.
TEST(PlatformGameTest, ADamagedPreferenceFileKeepsTheDevicesAccount) {
    // Pairs a name for the failure message with a function that turns the good file's text into
    // the damaged one.
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages{
        {"emptied", [](std::string) { return std::string(); }},
        {"cut in half", [](std::string text) { return text.substr(0, text.size() / 2); }},
        {"scrambled in the middle",
         [](std::string text) {
             // Overwrites up to 16 bytes from the middle on: for 300 bytes these are 150 to 165.
             // The second condition keeps a short text from being written past its end.
             for (std::size_t i = text.size() / 2; i < text.size() / 2 + 16 && i < text.size(); ++i) {
                 text[i] = '\0';
             }
             return text;
         }},
    };
    // A new game for each kind of damage, so no backup or log line is left from the one before. A
    // failed ASSERT leaves the whole test, and the remaining kinds are then not run.
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        WholeGame game;
        ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
        ASSERT_TRUE(game.StartUpToTheChainsEnd());  // the login stores the device id it was issued
        // A later save of the run replaces the file; the file it replaces is kept beside it.
        engine::PlayerPrefs::SetInt("later", 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        const fs::path lastGood = game.PrefsPath().string() + ".last-good";
        // Makes sure the copy can help: it is the file from before the "later" save and already
        // has the device id from the login.
        ASSERT_TRUE(prefs::FilePlayerPrefs::Decode(ReadFile(lastGood)).values.contains("device_id"));

        const std::string damaged = damage(ReadFile(game.PrefsPath()));
        WriteFile(game.PrefsPath(), damaged);
        game.ReopenPreferences();
        // Cleared before the reload, so that logins[0] is the login made after the damage and not
        // the one of the first start.
        game.Server().ClearRequests();
        ASSERT_TRUE(game.Reload());
        const auto logins = RequestsTo(game, "/v1/auth/login");
        ASSERT_FALSE(logins.empty());
        EXPECT_EQ(ParameterOf(logins[0], "device_id"), "local-device-1") << "the device's account was lost";
        EXPECT_EQ(ReadFile(game.PrefsPath().string() + ".corrupt"), damaged)
            << "the damaged file is kept aside";
        for (const std::string& line : game.LogLines()) {
            if (line.starts_with("[Prefs]")) {
                EXPECT_EQ(line.find("local-device-1"), std::string::npos) << line;
            }
        }
    }
}

TEST(PlatformGameTest, ANumberBeyondItsFieldInTheLevelTableIsAConversionError) {
    WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    // 1e100 is valid JSON but does not fit a 32-bit integer. The second level is in order, so the
    // test also shows that the table is refused as a whole and not cut down to its good rows.
    game.Server().SetBalance(kLevels,
                             R"({"config": 3, "levels": [{"id": 1, "experience": 1e100, "gift_box_type": 0},
        {"id": 2, "experience": 150, "gift_box_type": 1}]})");

    std::shared_ptr<IUserLevelsData> levels;
    game.Get<IServerCommunicator>()->Endpoints<IBalanceEndpoints>().LoadUserLevels(
        nullptr, [&](std::shared_ptr<IUserLevelsData> loaded) { levels = std::move(loaded); });
    ASSERT_TRUE(game.RunUntil([&] { return levels != nullptr || game.Logged("DeserializationWorker"); }));
    // Gives a callback that comes after the logged error time to arrive before levels is checked
    // for null.
    game.RunFrames(10);
    EXPECT_EQ(levels, nullptr) << "the table was read with a number beyond its field";
    EXPECT_TRUE(
        game.Logged("JsonStringSerializer.DeserializationWorker : /v1/game/level. Error: a number is "
                    "outside the range of its 32-bit integer field"))
        << game.LogText();
}

}  // namespace platform_game_tests
}  // namespace fd::test
