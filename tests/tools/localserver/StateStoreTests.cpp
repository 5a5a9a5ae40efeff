/*
 * Runs a local server on a temporary state folder, changes the city over HTTP and checks what a
 * new server on the same folder makes of the state file. A restart stops the old server, starts
 * the next one and logs in, since requests carry the token of that login. The stored texts of the
 * server are gathered into one string, so that two moments can be compared as a whole. Lines the
 * server reports are collected in a list, which the tests of unusable or unwritable state check
 * for their number and wording.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/LocalServer.h"
#include "localserver/StateStore.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/http/Encoding.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace state_store_tests {

using Json = nlohmann::json;

// Every server here is set to this same moment, so timers stored by two servers can be compared as
// text. The request headers and their hash use it too.
constexpr std::int64_t kServerTime = 1700000000;

// A local server that keeps its changes in a state folder of the test's, started and stopped as a
// player's server would be between two runs of the game, with requests sent as the game sends them.
class StateStoreTest : public ::testing::Test {
protected:
    // Stops the server while the state folder and the report list its callback appends to still
    // exist.
    void TearDown() override { server.reset(); }

    // Starts a new server on the state folder (stopping the one before); false with its error.
    ::testing::AssertionResult Restart(bool reset = false, int cityScale = 1) {
        // The old server has to be gone first, so that two servers do not work on one state folder
        // at the same time.
        server.reset();
        LocalServer::Options options;
        options.stateDir = state.Path().string();
        options.resetState = reset;
        options.cityScale = cityScale;
        options.report = [this](const std::string& line) { reports.push_back(line); };
        server = std::make_unique<LocalServer>(std::move(options));
        // Set before the start, so no request is answered at another time.
        server->SetServerTime(kServerTime);
        if (!server->Start()) {
            return ::testing::AssertionFailure() << server->LastError();
        }
        // Comes after the start because the login is itself a request to this server.
        token = Login();
        return ::testing::AssertionSuccess();
    }

    // Everything the server keeps of the player, in one text: profile, every map, the locked
    // sectors, the buildings built through it and the running timers.
    std::string Everything() const {
        // Parsing and dumping again evens out white space and member order, so the texts differ
        // only where values do. The indent puts each member on a line of its own, which makes a
        // failed comparison readable.
        Json all = {{"profile", Json::parse(server->StoredProfile())},
                    {"locked", Json::parse(server->StoredLockedSectors())},
                    {"constructions", Json::parse(server->StoredConstructions())},
                    {"timers", Json::parse(server->StoredTimers())}};
        for (const int sector : {0, 1, 3, 5}) {
            all["map " + std::to_string(sector)] = Json::parse(server->StoredMap(sector));
        }
        return all.dump(1);
    }

    // What a server of the sample data alone keeps.
    std::string SampleEverything() {
        // Everything() reads from the `server` member, so the running server is set aside,
        // replaced by one with default options for the length of this call, and put back. The
        // check on the start is not a fatal one: a fatal one needs a function returning void, and
        // would skip putting the kept server back.
        std::unique_ptr<LocalServer> kept = std::move(server);
        server = std::make_unique<LocalServer>();
        server->SetServerTime(kServerTime);
        EXPECT_TRUE(server->Start()) << server->LastError();
        std::string text = Everything();
        server = std::move(kept);
        return text;
    }

    // Sends one request and waits for its response. The parameters go into the URL for GET and
    // into the body for the other methods.
    http::HttpResponse Send(const std::string& method, const std::string& path,
                            const Parameters& parameters) {
        std::string query;
        for (const auto& [key, value] : parameters) {
            // Pairs are joined as in a=1&b=2. Only the value is encoded; the key is sent as given.
            query += (query.empty() ? "" : "&") + key + "=" + http::FormUrlEncode(value);
        }
        http::HttpRequest request;
        request.url = server->BaseUrl() + path;
        if (method == "GET") {
            request.method = http::HttpMethod::Get;
            request.contentType = "text/plain";
            request.url += query.empty() ? "" : "?" + query;
        } else if (method == "POST") {
            request.method = http::HttpMethod::Post;
            request.contentType = "application/x-www-form-urlencoded";
            request.body = query;
        } else {
            request.method = method == "PUT" ? http::HttpMethod::Put : http::HttpMethod::Delete;
            // Without parameters the body is a single space, so a PUT or DELETE does not go out
            // with an empty one.
            request.body = query.empty() ? " " : query;
        }
        const std::string time = std::to_string(kServerTime);
        // The login itself is sent without this header, because Login() clears the token first.
        if (!token.empty()) {
            request.headers.push_back({"access-token", token});
        }
        // The hash is MD5 applied twice, to the token followed by the time, so both must be the
        // values sent in the headers of this request. Before the login the token part is empty.
        // The milliseconds are the seconds with three digits appended: 1700000000123.
        request.headers.insert(request.headers.end(), {{"request-id", http::NewUuid()},
                                                       {"client-version", "1.0.0"},
                                                       {"device_id", "device-1"},
                                                       {"time", time},
                                                       {"bundle-version", "3"},
                                                       {"build-source", "local"},
                                                       {"device-model", "headless"},
                                                       {"device-type", "ANDROID"},
                                                       {"client-exp", "0"},
                                                       {"gold", "0"},
                                                       {"hard", "10"},
                                                       {"soft", "500"},
                                                       {"level", "1"},
                                                       {"firebase-analytic-id", "Not Initialized"},
                                                       {"millis", time + "123"},
                                                       {"time-offset", "0"},
                                                       {"hash", http::Md5Hex(http::Md5Hex(token + time))},
                                                       {"city-id", "1"}});
        std::vector<http::HttpResponse> responses;
        // The callback writes to a local list by reference, so the request must be finished and
        // its callback run before this method returns. That takes both steps in this order: wait
        // for the client, then drain the dispatcher, which runs the callback on this thread.
        client.Send(request,
                    [&responses](const http::HttpResponse& response) { responses.push_back(response); });
        client.WaitIdle();
        dispatcher.Drain();
        return responses.empty() ? http::HttpResponse{} : responses.front();
    }

    std::string Login() {
        // Drops the token of the server before, which would otherwise enter the headers and the
        // hash of this request.
        token.clear();
        const http::HttpResponse answer = Send("POST", "/v1/auth/login",
                                               {{"device_id", "device-1"},
                                                {"type", "android"},
                                                {"with_reward", "False"},
                                                {"Play-Games-Platform-Id", ""}});
        EXPECT_EQ(answer.statusCode, 200) << answer.BodyText();
        return Json::parse(answer.BodyText(), nullptr, false).value("access_token", std::string());
    }

    // A house built, the two sample statues merged (which charges the wallet), a road laid and a
    // timer started: changes of four answer families.
    void PlayAFewChanges() {
        struct Change {
            const char* method;
            std::string path;
            Parameters parameters;
        };
        // The order matters. The timer names building 1001, the id the house gets in the first
        // request, and a later test damages entries of the state file by position, with the merge
        // as the second.
        const Change changes[] = {
            {"POST",
             "/v1/user/building",
             {{"building_id", "1"},
              {"business_sector_id", "1"},
              {"x", "2"},
              {"y", "3"},
              {"level", "0"},
              {"is_free", "0"}}},
            {"PUT",
             "/v1/user/building/112",
             {{"action", "merge"}, {"source_building_id", "111"}, {"bss_id", "1"}}},
            {"POST",
             "/v1/user/road",
             {{"city_id", "1"},
              {"business_sector_id", "1"},
              {"coordinates", R"([{ "x": 12, "y": 30},{ "x": 13, "y": 30}])"},
              {"building_id", "6"}}},
            {"POST",
             "/v1/user/timers/start/1",
             {{"action_data", R"({"building_id": 1, "building_action_data": {"building_id": 1001}})"}}},
        };
        // A failed change does not stop the loop, so the output shows the answers to the later
        // ones as well.
        for (const Change& change : changes) {
            const http::HttpResponse answer = Send(change.method, change.path, change.parameters);
            EXPECT_EQ(answer.statusCode, 200)
                << change.method << " " << change.path << ": " << answer.BodyText();
        }
    }

    // The raw text of the state file; empty when there is none.
    std::string StateFileText() const {
        std::ifstream file(state.Path() / std::string(StateStore::kFileName));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Declared first and so destroyed last, after the server that keeps its files in it.
    fd::testing::TempFolder state;
    std::vector<std::string> reports;
    rx::MainThreadDispatcher dispatcher;  // before the client, which it must outlive
    http::BeastHttpClient client{dispatcher};
    // Held by pointer so that a restart can replace it and SampleEverything() can swap it out for
    // a while.
    std::unique_ptr<LocalServer> server;
    std::string token;
};

TEST_F(StateStoreTest, EveryChangeSurvivesARestartAndAResetGivesTheSampleAgain) {
    ASSERT_TRUE(Restart());
    // An empty folder has nothing to restore.
    EXPECT_EQ(server->RestoredChanges(), 0);
    const std::string sample = Everything();
    PlayAFewChanges();
    const std::string played = Everything();
    // Without this, the comparison after the restart would also pass if the changes had done
    // nothing.
    ASSERT_NE(played, sample);

    ASSERT_TRUE(Restart());
    EXPECT_EQ(Everything(), played) << "the city, wallet and timers as the first server left them";
    // At least one for each of the four changes played; the bound leaves room for other requests
    // being kept too.
    EXPECT_GE(server->RestoredChanges(), 4);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("restored the city from"), std::string::npos) << reports.back();

    // The next map id follows on from the kept ones: a second house does not take the first's.
    const http::HttpResponse second = Send("POST", "/v1/user/building",
                                           {{"building_id", "1"},
                                            {"business_sector_id", "1"},
                                            {"x", "4"},
                                            {"y", "3"},
                                            {"level", "0"},
                                            {"is_free", "0"}});
    ASSERT_EQ(second.statusCode, 200) << second.BodyText();
    EXPECT_GT(Json::parse(second.BodyText()).value("id", 0), 1001);
    // One house restored from the file and one just built, so new changes are added to the kept
    // ones.
    EXPECT_EQ(Json::parse(server->StoredConstructions()).size(), 2u);

    // The reset has to drop the second house as well as the four changes, because the comparison
    // is with the text taken before any of them.
    ASSERT_TRUE(Restart(/*reset=*/true));
    EXPECT_EQ(Everything(), sample);
    EXPECT_EQ(server->RestoredChanges(), 0);
}

// A state that cannot be read, or that no longer answers as it was answered, is reported, set
// aside for a look and the sample served; the next change starts a new state.
TEST_F(StateStoreTest, AStateThatCannotBeUsedIsReportedAndTheSampleServed) {
    ASSERT_TRUE(Restart());
    PlayAFewChanges();
    // Each damaged state starts from a copy of this good one and differs in one place, so the
    // reason reported can only come from that place.
    Json kept = Json::parse(StateFileText());
    Json changedAnswer = kept;
    // Index 1 is the merge, which the report calls change 2 because it counts from 1. The stored
    // hash no longer fits the answer that the request gets when replayed.
    changedAnswer["changes"][1]["answer_md5"] = "0123";
    Json brokenEntry = kept;
    brokenEntry["changes"][0].erase("path");
    Json otherVersion = kept;
    otherVersion["version"] = 99;
    const std::string text = kept.dump();
    struct Row {
        const char* name;
        std::string file;
        const char* why;
    };
    const Row rows[] = {
        {"no JSON", "not json at all", "no state file of this server"},
        {"cut short", text.substr(0, text.size() / 2), "no state file of this server"},
        {"a list", "[]", "no state file of this server"},
        {"of another version", otherVersion.dump(), "of version 99"},
        {"a change without its path", brokenEntry.dump(), "change 1 cannot be read"},
        {"a change answered otherwise now", changedAnswer.dump(), "change 2 (PUT /v1/user/building/112)"},
    };
    // Taken once for all rows, from a server that does not use the state folder.
    const std::string sample = SampleEverything();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stopped before the files are touched, so the running server cannot write over the row's
        // state.
        server.reset();
        // Clears what the row before left, so the file checked below comes from this row. Removing
        // a file that is not there is no error.
        std::filesystem::remove(state.Path() / "city-state.json.unreadable");
        state.Write(std::string(StateStore::kFileName), row.file);
        // Cleared so that exactly one report can be asked for: a damaged state must not give a
        // line for each change in it.
        reports.clear();
        ASSERT_TRUE(Restart());
        EXPECT_EQ(Everything(), sample);
        EXPECT_EQ(server->RestoredChanges(), 0);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("cannot be used"), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find(row.why), std::string::npos) << reports[0];
        EXPECT_NE(reports[0].find("serving the sample city"), std::string::npos) << reports[0];
        std::ifstream aside(state.Path() / "city-state.json.unreadable");
        std::stringstream asideText;
        asideText << aside.rdbuf();
        EXPECT_EQ(asideText.str(), row.file) << "the unreadable state is kept as it was";
        // The file was moved and not copied. Its absence also shows that starting and logging in
        // do not write a state; only a change does.
        EXPECT_FALSE(std::filesystem::exists(state.Path() / std::string(StateStore::kFileName)));
    }

    // A state kept for the city grown twice is not replayed onto the sample city.
    server.reset();
    // This is the undamaged state, kept at scale 1. The server below is started at scale 2, so the
    // scale is the only thing that keeps it from being used, and the report names the scale of the
    // file.
    state.Write(std::string(StateStore::kFileName), text);
    ASSERT_TRUE(Restart(false, 2));
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("grown 1 times"), std::string::npos) << reports.back();

    // The next change after a set-aside starts a fresh state that a restart reads.
    ASSERT_TRUE(Restart());
    // Played on the sample again: the first house is once more building 1001, as the timer request
    // expects.
    PlayAFewChanges();
    const std::string played = Everything();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Everything(), played);
}

// A state folder that cannot be written is reported once; the server answers on and keeps the
// changes in memory.
TEST_F(StateStoreTest, AStateFolderThatCannotBeWrittenIsReportedOnce) {
    // A regular file stands where a parent folder is needed, so the folder cannot be created
    // whatever rights the user running the test has.
    state.Write("blocker", "a file where the folder would be");
    server.reset();
    // Restart() always uses the state folder itself, so the options for the blocked path are put
    // together here.
    LocalServer::Options options;
    options.stateDir = (state.Path() / "blocker" / "state").string();
    options.report = [this](const std::string& line) { reports.push_back(line); };
    server = std::make_unique<LocalServer>(std::move(options));
    server->SetServerTime(kServerTime);
    // The start succeeds all the same; a folder that cannot be written costs only the keeping of
    // changes.
    ASSERT_TRUE(server->Start()) << server->LastError();
    token = Login();
    PlayAFewChanges();
    // Four changes were made but one line reported, so the failure is not repeated for each
    // change.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("cannot keep the city's changes"), std::string::npos) << reports[0];
    EXPECT_EQ(Json::parse(server->StoredConstructions()).size(), 1u);
}

}  // namespace state_store_tests
}  // namespace fd::localserver::test
