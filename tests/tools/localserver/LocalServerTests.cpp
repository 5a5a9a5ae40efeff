#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "localserver/LocalServer.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/http/Decoding.h"
#include "platform/http/Encoding.h"
#include "platform/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace local_server_tests {

using Json = nlohmann::json;

// Builds requests the way the game client must (verb and body form, common headers in order, the
// hash), sends them over loopback and delivers the answer.
class LocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.SetServerTime(1700000000);
        ASSERT_TRUE(server.Start()) << server.LastError();
    }

    struct Call {
        std::string method = "GET";
        std::string path;
        Parameters parameters;
        std::string token;
        std::string time = "1700000000";
        std::vector<http::HttpHeader> extraHeaders;
        std::chrono::milliseconds timeout{0};
    };

    static std::string ParameterString(const Parameters& parameters) {
        std::string text;
        for (const auto& [key, value] : parameters) {
            text += key + "=" + http::FormUrlEncode(value) + "&";
        }
        if (text.empty()) {
            return " ";
        }
        text.pop_back();
        return text;
    }

    http::HttpResponse Send(const Call& call) {
        http::HttpRequest request;
        request.url = server.BaseUrl() + call.path;
        request.timeout = call.timeout;
        const std::string parameterString = ParameterString(call.parameters);
        if (call.method == "GET") {
            request.method = http::HttpMethod::Get;
            request.contentType = "text/plain";
            if (!call.parameters.empty()) {
                request.url += "?" + parameterString;
            }
        } else if (call.method == "POST") {
            request.method = http::HttpMethod::Post;
            request.contentType = "application/x-www-form-urlencoded";
            request.body = call.parameters.empty() ? "" : parameterString;
        } else {
            request.method = call.method == "PUT" ? http::HttpMethod::Put : http::HttpMethod::Delete;
            request.body = parameterString;
        }
        if (!call.token.empty()) {
            request.headers.push_back({"access-token", call.token});
        }
        request.headers.insert(request.headers.end(),
                               {{"request-id", http::NewUuid()},
                                {"client-version", "1.0.0"},
                                {"device_id", "device-1"},
                                {"time", call.time},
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
                                {"millis", "1700000000123"},
                                {"time-offset", "0"},
                                {"hash", http::Md5Hex(http::Md5Hex(call.token + call.time))}});
        // An extra header replaces a common one of the same name, as the client does.
        for (const auto& header : call.extraHeaders) {
            const auto same =
                std::find_if(request.headers.begin(), request.headers.end(),
                             [&header](const http::HttpHeader& h) { return h.name == header.name; });
            if (same != request.headers.end()) {
                same->value = header.value;
            } else {
                request.headers.push_back(header);
            }
        }
        std::vector<http::HttpResponse> responses;
        client.Send(request,
                    [&responses](const http::HttpResponse& response) { responses.push_back(response); });
        client.WaitIdle();
        dispatcher.Drain();
        EXPECT_EQ(responses.size(), 1u) << "one completion per request";
        return responses.empty() ? http::HttpResponse{} : responses.front();
    }

    std::string Login(const std::string& deviceId = "device-1") {
        Call call;
        call.method = "POST";
        call.path = "/v1/auth/login";
        call.parameters = {{"device_id", deviceId},
                           {"type", "android"},
                           {"with_reward", "False"},
                           {"Play-Games-Platform-Id", ""}};
        const http::HttpResponse response = Send(call);
        EXPECT_EQ(response.statusCode, 200) << response.BodyText();
        const Json answer = Json::parse(response.BodyText(), nullptr, false);
        return answer.is_object() ? answer.value("access_token", std::string()) : std::string();
    }

    http::HttpResponse Get(const std::string& path, const std::string& token, Parameters parameters = {},
                           std::vector<http::HttpHeader> extra = {}) {
        Call call;
        call.path = path;
        call.token = token;
        call.parameters = std::move(parameters);
        call.extraHeaders = std::move(extra);
        return Send(call);
    }

    rx::MainThreadDispatcher dispatcher;  // before the client, which it must outlive
    http::BeastHttpClient client{dispatcher};
    LocalServer server;
};

TEST_F(LocalServerTest, LoginHandsOutATokenThatLaterRequestsNeed) {
    EXPECT_EQ(Get("/v1/user", "").statusCode, 401);
    const std::string token = Login();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(server.TokenOf("device-1"), token);

    const http::HttpResponse profile = Get("/v1/user", token);
    EXPECT_EQ(profile.statusCode, 200);
    EXPECT_TRUE(Json::parse(profile.BodyText()).contains("level"));
    EXPECT_EQ(Get("/v1/user", "forged-token").statusCode, 401);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].parameters, (Parameters{{"device_id", "device-1"},
                                                  {"type", "android"},
                                                  {"with_reward", "False"},
                                                  {"Play-Games-Platform-Id", ""}}));
    for (const RecordedRequest& request : requests) {
        EXPECT_TRUE(request.problems.empty()) << request.path << ": " << request.problems.front();
    }
}

TEST_F(LocalServerTest, AFirstLoginWithoutDeviceIdGetsOne) {
    Call call;
    call.method = "POST";
    call.path = "/v1/auth/login";
    call.parameters = {
        {"device_id", ""}, {"type", "android"}, {"with_reward", "True"}, {"Play-Games-Platform-Id", ""}};
    const Json answer = Json::parse(Send(call).BodyText());
    for (const char* key : {"access_token", "version", "id", "time", "device_id", "need_migration"}) {
        ASSERT_TRUE(answer.contains(key)) << key;
        EXPECT_TRUE(answer[key].is_string()) << key;
    }
    EXPECT_FALSE(answer["device_id"].get<std::string>().empty());
    EXPECT_EQ(answer["time"], "1700000000");
}

TEST_F(LocalServerTest, AnOverriddenLoginKeepsItsRealTokenForOneLogin) {
    server.OverrideNextLogin(R"({"device_id":12345,"time":"99999999999999999999","need_migration":null})");
    Call call;
    call.method = "POST";
    call.path = "/v1/auth/login";
    call.parameters = {{"device_id", "device-1"},
                       {"type", "android"},
                       {"with_reward", "False"},
                       {"Play-Games-Platform-Id", ""}};
    const Json overridden = Json::parse(Send(call).BodyText());
    EXPECT_EQ(overridden["device_id"], 12345);
    EXPECT_EQ(overridden["time"], "99999999999999999999");
    EXPECT_FALSE(overridden.contains("need_migration"));
    EXPECT_EQ(overridden["version"], "1.0.0") << "members not named stay as the server answers them";
    // The token is the device's real one: later requests are served.
    EXPECT_EQ(Get("/v1/user", overridden["access_token"].get<std::string>()).statusCode, 200);

    const Json next = Json::parse(Send(call).BodyText());
    EXPECT_EQ(next["device_id"], "device-1") << "an override is used once";

    server.OverrideNextLogin("[1]");
    EXPECT_EQ(Send(call).statusCode, 500);
}

TEST_F(LocalServerTest, RefusesAWrongHashAndRecordsWhy) {
    const std::string token = Login();
    server.ClearRequests();
    Call call;
    call.path = "/v1/user";
    call.token = token;
    call.time = "1700000001";
    const http::HttpResponse good = Send(call);
    EXPECT_EQ(good.statusCode, 200) << "any time is accepted when the hash matches it";

    // A hash that ignores the token.
    Call forged = call;
    forged.token = "";
    forged.extraHeaders = {{"access-token", token}};
    const http::HttpResponse refused = Send(forged);
    EXPECT_EQ(refused.statusCode, 400);
    EXPECT_NE(refused.BodyText().find("hash"), std::string::npos) << refused.BodyText();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].problems.empty());
    EXPECT_FALSE(requests[1].problems.empty());
    EXPECT_EQ(requests[1].status, 400);

    server.SetStrict(false);
    EXPECT_EQ(Send(forged).statusCode, 200) << "lenient mode answers but still records";
    EXPECT_FALSE(server.Requests().back().problems.empty());
}

TEST_F(LocalServerTest, RecordsParametersAndBodiesAsSent) {
    const std::string token = Login();
    server.ClearRequests();
    Call put;
    put.method = "PUT";
    put.path = "/v1/user/0";
    put.token = token;
    put.parameters = {{"token", "push token/1"}};
    EXPECT_EQ(Send(put).statusCode, 200);
    Call emptyPut = put;
    emptyPut.parameters = {};
    EXPECT_EQ(Send(emptyPut).statusCode, 200);
    Call del;
    del.method = "DELETE";
    del.path = "/v1/user/0";
    del.token = token;
    EXPECT_EQ(Send(del).statusCode, 404) << "no DELETE endpoint, but the request is well-formed";

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "token=push+token%2F1");
    EXPECT_EQ(requests[0].parameters, (Parameters{{"token", "push token/1"}}));
    EXPECT_EQ(requests[1].body, " ");
    EXPECT_TRUE(requests[1].parameters.empty());
    EXPECT_EQ(requests[2].method, "DELETE");
    EXPECT_EQ(requests[2].body, " ");
    for (const RecordedRequest& request : requests) {
        EXPECT_TRUE(request.problems.empty()) << request.method << ": " << request.problems.front();
    }
}

TEST_F(LocalServerTest, FlagsAQuestionMarkWithoutParametersAndARepeatedRequestId) {
    const std::string token = Login();
    server.ClearRequests();
    Call call;
    call.path = "/v1/user?";
    call.token = token;
    EXPECT_EQ(Send(call).statusCode, 400);
    EXPECT_EQ(server.Requests().back().problems.front(), "\"?\" without parameters");

    // The same request-id twice: the second one is flagged.
    Call first;
    first.path = "/v1/user";
    first.token = token;
    const http::HttpResponse one = Send(first);
    EXPECT_EQ(one.statusCode, 200);
    const std::string usedId = FindHeader(server.Requests().back().headers, "request-id");
    Call again = first;
    again.extraHeaders = {{"request-id", usedId}};  // replaces the fresh one
    server.SetStrict(false);
    Send(again);
    const auto problems = server.Requests().back().problems;
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("repeats"), std::string::npos) << problems.back();
}

// A request id is checked against every request of the record, however far back, and the record's
// end by ClearRequests forgets the ids with it.
TEST_F(LocalServerTest, ARepeatedRequestIdIsFoundAnywhereInTheRecordUntilItIsCleared) {
    const std::string token = Login();
    server.SetStrict(false);
    const auto sendWithId = [&](const std::string& id) {
        Call call;
        call.path = "/v1/user";
        call.token = token;
        if (!id.empty()) {
            call.extraHeaders = {{"request-id", id}};
        }
        Send(call);
        return server.Requests().back().problems;
    };
    const std::string first = "3f2b8c1e-6a4d-4e9b-8c7a-1d2e3f4a5b6c";
    EXPECT_TRUE(sendWithId(first).empty());
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(sendWithId("").empty());  // fresh ids in between
    }
    const auto repeated = sendWithId(first);
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_EQ(repeated[0], "header \"request-id\" repeats an earlier request's");

    server.ClearRequests();
    EXPECT_TRUE(sendWithId(first).empty()) << "the cleared record still held the id";
    EXPECT_EQ(sendWithId(first).size(), 1u);
}

TEST_F(LocalServerTest, ExchangesEtagsAndAnswersNotModified) {
    const std::string token = Login();
    const http::HttpResponse cache = Get("/v1/game/cache", token, {{"etags", "{\"v1/game/level\": \"\"}"}});
    ASSERT_EQ(cache.statusCode, 200) << cache.BodyText();
    const Json etags = Json::parse(cache.BodyText()).at("etags");
    ASSERT_TRUE(etags.contains("v1/game/level"));
    EXPECT_TRUE(etags.contains("v1/game/building"));
    const std::string etag = server.BalanceEtag("/v1/game/level");
    EXPECT_EQ(etags["v1/game/level"], "\"" + etag + "\"") << "announced quoted";

    const http::HttpResponse fresh = Get("/v1/game/level", token);
    EXPECT_EQ(fresh.statusCode, 200);
    EXPECT_EQ(fresh.Header("ETag"), "\"" + etag + "\"");
    const Json levels = Json::parse(fresh.BodyText());
    EXPECT_TRUE(levels.at("levels").is_array());

    const http::HttpResponse same = Get("/v1/game/level", token, {}, {{"If-None-Match", etag}});
    EXPECT_EQ(same.statusCode, 304);
    EXPECT_TRUE(same.body.empty());

    server.SetBalance("/v1/game/level", R"({"config": 2, "levels": []})");
    EXPECT_NE(server.BalanceEtag("/v1/game/level"), etag);
    const http::HttpResponse changed = Get("/v1/game/level", token, {}, {{"If-None-Match", etag}});
    EXPECT_EQ(changed.statusCode, 200);
    EXPECT_EQ(Json::parse(changed.BodyText())["config"], 2);
}

TEST_F(LocalServerTest, CompressedAnswersDecodeToThePlainOnes) {
    const std::string token = Login();
    const std::string plain = Get("/v1/game/building", token).BodyText();
    server.SetCompressAnswers(true);
    const http::HttpResponse packed = Get("/v1/game/building", token);
    ASSERT_EQ(packed.statusCode, 200);
    EXPECT_EQ(packed.Header("Compress-Enable"), "1");
    std::string text = packed.BodyText();
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), '"');
    EXPECT_EQ(text.back(), '"');
    std::erase(text, '"');
    const http::DecodeResult bytes = http::DecodeBase64(text);
    ASSERT_TRUE(bytes.Ok()) << bytes.error;
    const http::DecodeResult unpacked = http::DecompressGzip(bytes.bytes, 1u << 20);
    ASSERT_TRUE(unpacked.Ok()) << unpacked.error;
    EXPECT_EQ(std::string(unpacked.bytes.begin(), unpacked.bytes.end()), plain);
}

struct InjectionRow {
    const char* name;
    int status;          // injected with FailNext; 700 uses MaintenanceNext
    const char* action;  // maintenance action
    const char* prefix;  // path prefix of the injection
    bool hitsProfile;    // whether the GET of "/v1/user" takes it
};

class LocalServerInjectionTest : public LocalServerTest,
                                 public ::testing::WithParamInterface<InjectionRow> {};

TEST_P(LocalServerInjectionTest, AnswersTheInjectedStatusOnce) {
    const InjectionRow& row = GetParam();
    const std::string token = Login();
    if (row.status == 700) {
        server.MaintenanceNext(row.action, row.prefix);
    } else {
        server.FailNext(row.status, "{\"code\":" + std::to_string(row.status) + "}", row.prefix);
    }
    const http::HttpResponse first = Get("/v1/user", token);
    if (!row.hitsProfile) {
        EXPECT_EQ(first.statusCode, 200);
        EXPECT_EQ(Get("/v1/game/level", token).statusCode, row.status);
        return;
    }
    EXPECT_EQ(first.statusCode, row.status);
    if (row.status == 700) {
        const Json notice = Json::parse(first.BodyText());
        EXPECT_EQ(notice["action"], row.action);
        for (const char* key : {"id", "title", "text", "data"}) {
            EXPECT_TRUE(notice.contains(key)) << key;
        }
    }
    EXPECT_EQ(Get("/v1/user", token).statusCode, 200) << "the injection applies once";
}

INSTANTIATE_TEST_SUITE_P(Rows, LocalServerInjectionTest,
                         ::testing::Values(InjectionRow{"NotFound", 404, "", "", true},
                                           InjectionRow{"Conflict", 409, "", "/v1/user", true},
                                           InjectionRow{"Warehouse", 609, "", "", true},
                                           InjectionRow{"ServerError", 500, "", "", true},
                                           InjectionRow{"Maintenance", 700, "", "", true},
                                           InjectionRow{"ServerSwitch", 700, "server_switch", "", true},
                                           InjectionRow{"OtherPathOnly", 404, "", "/v1/game/", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LocalServerTest, AHeldRequestTimesOutAtTheClientAndIsReleased) {
    const std::string token = Login();
    server.HoldNext("/v1/user");
    Call call;
    call.path = "/v1/user";
    call.token = token;
    call.timeout = std::chrono::milliseconds(150);
    const http::HttpResponse late = Send(call);
    EXPECT_EQ(late.statusCode, 0);
    EXPECT_FALSE(late.error.empty());
    EXPECT_EQ(server.HeldCount(), 1);
    server.ReleaseHeld();
    EXPECT_EQ(Get("/v1/user", token).statusCode, 200) << "held requests never block the next one";
}

TEST_F(LocalServerTest, StopReleasesHeldRequests) {
    const std::string token = Login();
    server.HoldNext();
    Call call;
    call.path = "/v1/user";
    call.token = token;
    call.timeout = std::chrono::milliseconds(150);
    EXPECT_EQ(Send(call).statusCode, 0);
    server.Stop();  // returns although a handler still waits
    EXPECT_FALSE(server.IsRunning());
    EXPECT_EQ(Get("/v1/ping/1", "").statusCode, 0) << "nothing listens after the stop";
}

TEST_F(LocalServerTest, AnswersServerListPingTimeAndTimers) {
    const http::HttpResponse list =
        Get("/v1/servers", "", {{"device_id", "device-1"}}, {{"CloudFront-Is-Android-Viewer", "true"}});
    ASSERT_EQ(list.statusCode, 200);
    const Json servers = Json::parse(list.BodyText());
    ASSERT_TRUE(servers.is_array());
    ASSERT_FALSE(servers.empty());
    EXPECT_EQ(servers[0]["url"], server.BaseUrl());
    EXPECT_TRUE(servers[0].contains("name"));
    EXPECT_TRUE(servers[0].contains("asset_bundles_url"));
    EXPECT_EQ(Get("/v1/ping/1", "").statusCode, 200);

    const std::string token = Login();
    EXPECT_EQ(Get("/v1/user/0", token).BodyText(), "1700000000");

    const Json definitions = Json::parse(Get("/v1/game/timers", token).BodyText());
    ASSERT_TRUE(definitions.is_array());
    ASSERT_FALSE(definitions.empty());
    const int timerId = definitions[0]["id"];
    const std::int64_t duration = definitions[0]["value"];
    EXPECT_EQ(Json::parse(Get("/v1/user/timers", token).BodyText()), Json::array());

    Call start;
    start.method = "POST";
    start.path = "/v1/user/timers/start/" + std::to_string(timerId);
    start.token = token;
    // The map object comes from the target record (its building, sector, merge, ... id), else
    // from the target's type id.
    start.parameters = {
        {"action_data", R"({"building_id": 1, "building_action_data": {"building_id": 17}})"}};
    EXPECT_EQ(Send(start).statusCode, 200);
    start.parameters = {{"action_data", R"({"building_id": 1, "sector_action_data": {"sector_id": 18}})"}};
    EXPECT_EQ(Send(start).statusCode, 200);
    start.parameters = {{"action_data", "{\"building_id\": 1}"}};
    EXPECT_EQ(Send(start).statusCode, 200);
    const Json running = Json::parse(Get("/v1/user/timers", token).BodyText());
    ASSERT_EQ(running.size(), 3u);
    EXPECT_EQ(running[0]["timer_id"], timerId);
    EXPECT_EQ(running[0]["time"], 1700000000 + duration);
    for (const char* key : {"id", "action", "map_object_id"}) {
        EXPECT_TRUE(running[0].contains(key)) << key;
    }
    EXPECT_EQ(running[0]["map_object_id"], 17);
    EXPECT_EQ(running[1]["map_object_id"], 18);
    EXPECT_EQ(running[2]["map_object_id"], 1);

    // A finish ends the timer of its map object only.
    Call finish;
    finish.method = "POST";
    finish.path = "/v1/user/timers/finish/" + std::to_string(timerId);
    finish.token = token;
    finish.parameters = {{"map_object_id", "17"}};
    EXPECT_EQ(Send(finish).statusCode, 200);
    Json left = Json::parse(Get("/v1/user/timers", token).BodyText());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]["map_object_id"], 18);
    Call skip = finish;
    skip.path = "/v1/user/timers/skip/" + std::to_string(timerId);
    skip.parameters = {{"map_object_id", "18"}, {"for_free", "0"}};
    EXPECT_EQ(Send(skip).statusCode, 200);
    finish.parameters = {{"map_object_id", "1"}};
    EXPECT_EQ(Send(finish).statusCode, 200);
    EXPECT_EQ(Json::parse(Get("/v1/user/timers", token).BodyText()), Json::array());
    finish.parameters = {{"map_object_id", "-17"}};
    EXPECT_EQ(Send(finish).statusCode, 400) << "map object ids travel as absolute values";
}

// The sample city's decorations: a turn is kept in the stored city (a direction out of 0-3, or a
// building that stands nowhere, is refused and changes nothing); the end of a running merge timer
// raises its building once, and a finish without a running timer raises nothing; a removal to
// storage takes the building off the stored city and answers "true", and "false" once it is gone.
TEST_F(LocalServerTest, KeepsTheTurnsRemovalsAndTimedMergesOfTheSampleCitysDecorations) {
    const std::string token = Login();
    const auto bench = [this](int mapId) -> Json {
        const Json town = Json::parse(server.StoredMap(1));
        for (const Json& building : town["map_buildings"]) {
            if (building["building_map_id"] == mapId) {
                return building;
            }
        }
        return nullptr;
    };
    const auto put = [&](int mapId, Parameters parameters) {
        Call call;
        call.method = "PUT";
        call.path = "/v1/user/building/" + std::to_string(mapId);
        call.token = token;
        call.parameters = std::move(parameters);
        return Send(call);
    };
    const http::HttpResponse turned = put(115, {{"action", "rotate"}, {"direction", "1"}, {"bss_id", "1"}});
    ASSERT_EQ(turned.statusCode, 200) << turned.BodyText();
    EXPECT_EQ(Json::parse(turned.BodyText())["model"]["direction"], 1);
    EXPECT_EQ(bench(115)["direction"], 1);
    EXPECT_EQ(put(115, {{"action", "rotate"}, {"direction", "4"}}).statusCode, 400);
    EXPECT_EQ(put(999, {{"action", "rotate"}, {"direction", "1"}}).statusCode, 409);
    EXPECT_EQ(bench(115)["direction"], 1);

    constexpr int kBenchMergeTimer = 10;
    Call start;
    start.method = "POST";
    start.path = "/v1/user/timers/start/" + std::to_string(kBenchMergeTimer);
    start.token = token;
    start.parameters = {{"action_data", R"({"building_id": 26, "merge_action_data": {"building_id": 115}})"}};
    ASSERT_EQ(Send(start).statusCode, 200);
    Call finish;
    finish.method = "POST";
    finish.path = "/v1/user/timers/finish/" + std::to_string(kBenchMergeTimer);
    finish.token = token;
    finish.parameters = {{"map_object_id", "115"}};
    EXPECT_EQ(Send(finish).statusCode, 200);
    EXPECT_EQ(bench(115)["building_level"], 3);
    EXPECT_EQ(Send(finish).statusCode, 200);
    EXPECT_EQ(bench(115)["building_level"], 3) << "no timer ran any more";

    const http::HttpResponse removed = put(116, {{"action", "remove"}});
    ASSERT_EQ(removed.statusCode, 200);
    EXPECT_EQ(removed.BodyText(), "true");
    EXPECT_TRUE(bench(116).is_null());
    EXPECT_EQ(put(116, {{"action", "remove"}}).BodyText(), "false");
}

// The workers shop and balance come from their files; the sample player has no limited worker, a
// claim of the free worker lot gives it one of the extra kind's duration from the server's time (a
// free energy lot none); the profile's temporary workers can be replaced by a test, and a text
// that is no JSON list changes nothing.
TEST_F(LocalServerTest, AnswersTheWorkersShopAndBalanceAndTakesTheProfilesWorkers) {
    const std::string token = Login();
    const Json shop = Json::parse(Get("/v1/purchase/offer/workers", token).BodyText());
    ASSERT_TRUE(shop["offers"].is_array());
    ASSERT_EQ(shop["offers"].size(), 2u);
    EXPECT_EQ(shop["offers"][0]["product_id"], "-");
    EXPECT_EQ(shop["offers"][0]["price"], "0");
    const Json kinds = Json::parse(Get("/v1/game/workers", token).BodyText());
    ASSERT_TRUE(kinds.is_array());
    bool extraKind = false;
    for (const Json& kind : kinds) {
        extraKind =
            extraKind || (!kind["add_from_start"].get<bool>() && kind["duration"].get<std::int64_t>() > 0);
    }
    EXPECT_TRUE(extraKind) << "a free or bought worker lot has a timer to start";

    const Json sample = Json::parse(Get("/v1/user", token).BodyText());
    ASSERT_FALSE(sample["workers_data"].empty());
    for (const Json& worker : sample["workers_data"]) {
        EXPECT_NE(worker["type"], 1) << "the sample player has no limited worker";
    }
    server.SetServerTime(1800000000);
    struct Claim {
        const char* lot;
        std::size_t workers;  // the profile's "workers_data" after the claim
    };
    for (const Claim& claim :
         {Claim{"11", sample["workers_data"].size()}, Claim{"1", sample["workers_data"].size() + 1}}) {
        SCOPED_TRACE(std::string("free lot ") + claim.lot);
        Call free;
        free.method = "POST";
        free.path = std::string("/v1/purchase/offer/buy/") + claim.lot;
        free.token = token;
        free.parameters = {{"token", "-"}, {"orderId", "-"}, {"debug", "0"}};
        const http::HttpResponse answer = Send(free);
        ASSERT_EQ(answer.statusCode, 200);
        EXPECT_EQ(Json::parse(answer.BodyText()).value("status", ""), "success");
        const Json workers = Json::parse(Get("/v1/user", token).BodyText())["workers_data"];
        ASSERT_EQ(workers.size(), claim.workers);
        EXPECT_EQ(Json::parse(server.StoredProfile())["workers_data"], workers) << "kept for the next start";
    }
    EXPECT_EQ(Json::parse(Get("/v1/user", token).BodyText())["workers_data"].back(),
              Json::parse(R"({"created_at": 1800000000, "duration": 86400, "type": 1})"));
    EXPECT_TRUE(server.SetWorkersData(R"([{"created_at": 1000, "duration": 3600, "type": 1}])"));
    EXPECT_FALSE(server.SetWorkersData(R"({"created_at": 1000})"));
    EXPECT_FALSE(server.SetWorkersData("not json"));
    const Json profile = Json::parse(Get("/v1/user", token).BodyText());
    EXPECT_EQ(profile["workers_data"], Json::parse(R"([{"created_at": 1000, "duration": 3600, "type": 1}])"));
    EXPECT_EQ(profile["workers"], sample["workers"]);
}

// A collected quest's currency awards reach the profile that "/v1/user" answers; a refused collect
// leaves it as it was.
TEST_F(LocalServerTest, ACollectedQuestCreditsTheStoredProfile) {
    const std::string token = Login();
    const auto coins = [&] {
        return Json::parse(Get("/v1/user", token).BodyText()).value("quelt_coins", -1);
    };
    const int before = coins();
    Call collect;
    collect.method = "PUT";
    collect.path = "/v1/quest/player-award/4001";
    collect.parameters = {{"id", "4001"}};
    collect.token = token;
    collect.extraHeaders = {{"city-id", "1"}};
    const http::HttpResponse collected = Send(collect);
    ASSERT_EQ(collected.statusCode, 200) << collected.BodyText();
    EXPECT_EQ(coins(), before + 250);
    EXPECT_EQ(Send(collect).statusCode, 400);
    EXPECT_EQ(coins(), before + 250);
}

// A sent ship order's reward buildings count as built: each adds its placing experience (a level-1
// bench: 2) to the stored profile, beside the order's coins.
TEST_F(LocalServerTest, AShipOrdersRewardBuildingsCreditTheirPlacingExperience) {
    const std::string token = Login();
    const auto stored = [this] { return Json::parse(server.StoredProfile()); };
    const Json before = stored();
    Call sent;
    sent.method = "POST";
    sent.path = "/v1/user/ship/send";
    sent.token = token;
    sent.parameters = {{"ship_order_id", "14"},
                       {"item_collection",
                        R"({"buildings":[{"x":21,"y":22,"bss_id":1,"building_id":21,"building_level":2},)"
                        R"({"x":25,"y":22,"bss_id":1,"building_id":21,"building_level":2}],"products":[]})"},
                       {"reward", R"([{"building_id":26,"building_level":1,"x":3,"y":4,"bss_id":1},)"
                                  R"({"building_id":26,"building_level":1,"x":5,"y":4,"bss_id":1}])"}};
    const http::HttpResponse answer = Send(sent);
    ASSERT_EQ(answer.statusCode, 200) << answer.BodyText();
    const Json after = stored();
    EXPECT_EQ(after.value("experience", -1), before.value("experience", 0) + 4);
    EXPECT_EQ(after.value("level", -1), before.value("level", 0));
    EXPECT_EQ(after.value("quelt_coins", -1), before.value("quelt_coins", 0) + 50);
}

// A building the shop sells without a construction time stands finished once it is bought: its
// placing experience is credited with the purchase (the lantern, bought at level 0, stands at
// level 1: 2). One with a construction time credits nothing yet (the house: 30 s).
TEST_F(LocalServerTest, AConstructionWithoutAConstructionTimeCreditsItsPlacingExperience) {
    struct Row {
        const char* what;
        int typeId;
        int experience;
    };
    const std::string token = Login();
    const Row rows[] = {{"the lantern, no construction time", 25, 2}, {"the house, 30 s to build", 1, 0}};
    int cell = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int before = Json::parse(server.StoredProfile()).value("experience", -1);
        Call call;
        call.method = "POST";
        call.path = "/v1/user/building";
        call.token = token;
        call.parameters = {{"business_sector_id", "1"},
                           {"building_id", std::to_string(row.typeId)},
                           {"x", std::to_string(20 + cell)},
                           {"y", "30"},
                           {"level", "0"},
                           {"is_free", "0"}};
        cell += 3;
        const http::HttpResponse built = Send(call);
        ASSERT_EQ(built.statusCode, 200) << built.BodyText();
        EXPECT_EQ(Json::parse(server.StoredProfile()).value("experience", -1), before + row.experience);
    }
}

// A construction past the copies of its type that the instance unlocks open at the profile's level
// is refused and builds nothing: the sample city's one farm is all a level-0 player may have, the
// houses go up to the eight open copies, and a type the unlocks do not list has no limit.
TEST_F(LocalServerTest, AConstructionPastTheCopiesTheLevelOpensIsRefused) {
    const std::string token = Login();
    int cell = 0;
    const auto construct = [&](int typeId) {
        Call call;
        call.method = "POST";
        call.path = "/v1/user/building";
        call.token = token;
        call.parameters = {{"business_sector_id", "1"},
                           {"building_id", std::to_string(typeId)},
                           {"x", std::to_string(20 + cell)},
                           {"y", "30"},
                           {"level", "0"},
                           {"is_free", "0"}};
        cell += 3;
        return Send(call);
    };
    const http::HttpResponse farm = construct(2);
    EXPECT_EQ(farm.statusCode, 409) << farm.BodyText();
    const Json refusal = Json::parse(farm.BodyText(), nullptr, false);
    ASSERT_TRUE(refusal.is_object()) << farm.BodyText();
    EXPECT_EQ(refusal.value("status", 0), 409);
    EXPECT_NE(refusal.value("message", std::string()).find("building 2"), std::string::npos);

    // Five houses stand in the sample Town; eight copies are open at level 0.
    std::vector<int> houses;
    for (int i = 0; i < 4; ++i) {
        houses.push_back(construct(1).statusCode);
    }
    EXPECT_EQ(houses, (std::vector<int>{200, 200, 200, 409}));
    EXPECT_EQ(construct(3).statusCode, 200) << "the mill has no copy limit";

    std::size_t accepted = 0;
    for (const RecordedRequest& request : server.Requests()) {
        accepted += request.path == "/v1/user/building" && request.status == 200 ? 1 : 0;
    }
    EXPECT_EQ(accepted, 4u);
}

// A delivery may use any building of the city: one built through the server is found and taken
// off as the sample city's are; a target that cannot keep the delivery refuses it and keeps the
// used building. A ruin's last repair puts the building its pool draws on its cell, under its map
// id, where the maps show it; a ruin whose pool draws nothing leaves.
TEST_F(LocalServerTest, DeliveriesUseAnyBuildingOfTheCityAndARuinsDrawStaysOnTheMap) {
    const std::string token = Login();
    const auto stored = [this](int sector, int mapId) -> Json {
        const Json map = Json::parse(server.StoredMap(sector));
        for (const Json& building : map["map_buildings"]) {
            if (building["building_map_id"] == mapId) {
                return building;
            }
        }
        return nullptr;
    };
    const auto constructed = [this](int mapId) {
        const Json list = Json::parse(server.StoredConstructions());
        return std::any_of(list.begin(), list.end(),
                           [mapId](const Json& building) { return building["building_map_id"] == mapId; });
    };
    const auto send = [&](const std::string& method, const std::string& path, Parameters parameters) {
        Call call;
        call.method = method;
        call.path = path;
        call.token = token;
        call.parameters = std::move(parameters);
        return Send(call);
    };
    const auto build = [&](int typeId, int x) {
        const http::HttpResponse built = send("POST", "/v1/user/building",
                                              {{"business_sector_id", "1"},
                                               {"building_id", std::to_string(typeId)},
                                               {"x", std::to_string(x)},
                                               {"y", "30"},
                                               {"level", "1"},
                                               {"is_free", "1"}});
        EXPECT_EQ(built.statusCode, 200) << built.BodyText();
        return Json::parse(built.BodyText(), nullptr, false).value("id", 0);
    };
    const auto use = [&](int used, int target) {
        return send("PUT", "/v1/user/building/" + std::to_string(used),
                    {{"source_x", "20"},
                     {"source_y", "30"},
                     {"bss_id", "1"},
                     {"action", "use"},
                     {"target_type", "2"},
                     {"target_id", std::to_string(target)}});
    };
    constexpr int kCastle = 10;        // requires blocks (75) of levels 1 and 2
    constexpr int kRuin = 170;         // requires a block of level 1
    constexpr int kSampleBlock = 173;  // a block of level 1 in the HeavyIndustry
    constexpr int kBlockType = 75;     // two copies open

    // The sample block goes to the castle, which frees a copy for a block built through the server.
    ASSERT_EQ(use(kSampleBlock, kCastle).statusCode, 200);
    EXPECT_TRUE(stored(3, kSampleBlock).is_null());
    const int block = build(kBlockType, 20);
    ASSERT_GT(block, 0);
    ASSERT_TRUE(constructed(block));
    EXPECT_EQ(use(kRuin, block).statusCode, 409) << "a building built through the server keeps no deliveries";
    EXPECT_TRUE(stored(3, kRuin).is_object()) << "the refused use keeps what it would have used";
    const http::HttpResponse used = use(block, kRuin);
    EXPECT_EQ(used.statusCode, 200) << used.BodyText();
    EXPECT_FALSE(constructed(block)) << "taken off the city";
    EXPECT_EQ(stored(3, kRuin)["requirements"][0]["status"], 1);

    constexpr int kWellRuin = 171;  // type 73 at its last level; its pool holds one statue (21, level 1)
    constexpr int kWallRuin = 172;  // type 74 at its last level; no pool
    const Json ruin = stored(3, kWellRuin);
    ASSERT_TRUE(ruin.is_object());
    ASSERT_EQ(send("POST", "/v1/user/building-repair", {{"id", std::to_string(kWellRuin)}}).statusCode, 200);
    const Json drawn = stored(3, kWellRuin);
    ASSERT_TRUE(drawn.is_object()) << server.StoredMap(3);
    EXPECT_EQ(drawn["building_id"], 21);
    EXPECT_EQ(drawn["building_level"], 1);
    EXPECT_EQ(drawn["building_logic_type"], 20) << "the statue's kind, no ruin's";
    EXPECT_EQ(drawn["building_position"], ruin["building_position"]);
    ASSERT_EQ(send("POST", "/v1/user/building-repair", {{"id", std::to_string(kWallRuin)}}).statusCode, 200);
    EXPECT_TRUE(stored(3, kWallRuin).is_null());
}

TEST_F(LocalServerTest, AnswersTheScriptedMigrationRewardsAndStatesThenDone) {
    const std::string token = Login();
    const Json none = Json::parse(Get("/v1/user/migration/reward", token).BodyText());
    EXPECT_EQ(none, (Json{{"reset_reward", Json::array()},
                          {"migrate_reward", Json::array()},
                          {"general_reward", Json::array()}}));
    const std::string rewards = R"({"general_reward":[{"type":20,"id":568,"amount":500}]})";
    server.SetMigrationRewards(rewards);
    EXPECT_EQ(Json::parse(Get("/v1/user/migration/reward", token).BodyText()), Json::parse(rewards));

    server.QueueMigrationStates({1, 0});
    server.QueueMigrationStates({3});
    Call apply;
    apply.method = "POST";
    apply.path = "/v1/user/migration/apply";
    apply.token = token;
    std::vector<int> states;
    for (int poll = 0; poll < 5; ++poll) {
        const http::HttpResponse answer = Send(apply);
        ASSERT_EQ(answer.statusCode, 200) << answer.BodyText();
        states.push_back(Json::parse(answer.BodyText())["state"].get<int>());
    }
    EXPECT_EQ(states, (std::vector<int>{1, 0, 3, 2, 2}));
}

TEST(LocalServerStartTest, RefusesOtherAddressesAndMissingData) {
    LocalServer::Options open;
    open.host = "0.0.0.0";
    LocalServer wide(open);
    EXPECT_FALSE(wide.Start());
    EXPECT_NE(wide.LastError().find("loopback"), std::string::npos) << wide.LastError();

    LocalServer::Options missing;
    missing.dataDir = (std::filesystem::temp_directory_path() / "no-such-localserver-data").string();
    LocalServer empty(missing);
    EXPECT_FALSE(empty.Start());
    EXPECT_NE(empty.LastError().find("cannot read"), std::string::npos) << empty.LastError();
}

TEST(LocalServerStartTest, ShipsConsistentSampleData) {
    LocalServer server;
    ASSERT_TRUE(server.Start()) << server.LastError();
    // Every product that a building makes or an order asks for exists.
    const auto read = [](const char* name) {
        std::ifstream in(std::filesystem::path(LocalServer::DefaultDataDir()) / name);
        return Json::parse(in);
    };
    std::set<int> products;
    std::set<int> buildings;
    std::set<std::pair<int, int>> buildingLevels;
    const Json catalogue = read("product.json");
    for (const Json& product : catalogue["products"]) {
        products.insert(product["id"].get<int>());
    }
    const Json buildingCatalogue = read("building.json");
    for (const Json& building : buildingCatalogue["buildings"]) {
        const int id = building["building_id"].get<int>();
        buildings.insert(id);
        // One entry per type id and level.
        EXPECT_TRUE(buildingLevels.emplace(id, building["building_level"].get<int>()).second)
            << building["building_name"];
    }
    for (const Json& product : catalogue["products"]) {
        if (!product.contains("building")) {
            continue;  // the coins, which no building makes
        }
        const Json& maker = product["building"];
        EXPECT_TRUE(buildingLevels.contains({maker["building_id"].get<int>(), maker["level"].get<int>()}))
            << product["name"];
    }
    // A partition timer (action 3) names its rock's type and, as its level, one of the type's
    // partitions.
    std::set<std::pair<int, int>> partitions;
    for (const Json& partition : read("city/partitions.json")) {
        partitions.emplace(partition["building_id"].get<int>(), partition["id"].get<int>());
    }
    for (const Json& timer : read("timers.json")) {
        if (timer["action"].get<int>() == 11) {
            // An orb timer names the batch it plays, no building.
            EXPECT_TRUE(timer["action_data"].contains("batch_id")) << timer.dump();
            continue;
        }
        const Json& building = timer["action_data"];
        const std::pair<int, int> target{building["building_id"].get<int>(),
                                         building["building_level"].get<int>()};
        EXPECT_TRUE(timer["action"].get<int>() == 3
                        ? partitions.contains(target) && buildings.contains(target.first)
                        : buildingLevels.contains(target))
            << timer.dump();
    }
    const Json profile = read("profile.json");
    for (const auto& [id, amount] : profile["user_products"].items()) {
        EXPECT_TRUE(products.contains(std::stoi(id))) << "the stock holds an unknown product " << id;
    }
    for (const Json& swap : read("swap.json")) {
        EXPECT_TRUE(buildings.contains(swap["source_building_id"].get<int>()));
        EXPECT_TRUE(buildings.contains(swap["target_building_id"].get<int>()));
    }
    const Json levels = read("level.json");
    int expectedId = 1;
    for (const Json& level : levels["levels"]) {
        EXPECT_EQ(level["id"], expectedId++);
    }
}

// The sample game and slot configurations name only products and buildings of the sample
// catalogues, and the configuration's ranges join without gaps.
TEST(LocalServerStartTest, ShipsConfigurationsConsistentWithTheCatalogues) {
    const auto read = [](const char* name) {
        std::ifstream in(std::filesystem::path(LocalServer::DefaultDataDir()) / name);
        return Json::parse(in);
    };
    const Json productCatalogue = read("product.json");
    const Json buildingCatalogue = read("building.json");
    std::set<int> products;
    for (const Json& product : productCatalogue["products"]) {
        products.insert(product["id"].get<int>());
    }
    std::map<std::pair<int, int>, int> kindOf;  // (building id, level) -> kind
    std::set<int> kinds;
    for (const Json& building : buildingCatalogue["buildings"]) {
        const int kind = building["building_logic_type"].get<int>();
        kindOf[{building["building_id"].get<int>(), building["building_level"].get<int>()}] = kind;
        kinds.insert(kind);
    }
    const Json config = read("config.json");
    for (const auto& [kind, limit] : config["service_cap_limit"].items()) {
        EXPECT_TRUE(kinds.contains(std::stoi(kind))) << "a cap for a kind no building has: " << kind;
        EXPECT_GE(limit.get<int>(), 1);
    }
    for (const Json& meal : config["food_supply"]["products"]) {
        EXPECT_TRUE(products.contains(meal["id"].get<int>())) << meal;
    }
    for (const Json& offer : config["souk"]["available_reward_products"]) {
        EXPECT_TRUE(products.contains(offer["product_id"].get<int>())) << offer;
    }
    const Json& tutorial = config["tutorial"];
    for (const char* list : {"step_action", "hint_step_action"}) {
        for (const Json& step : tutorial[list]) {
            for (const Json& action : step["action"]) {
                for (const Json& building : action.value("building", Json::array())) {
                    const auto found = kindOf.find({building["id"].get<int>(), building["level"].get<int>()});
                    ASSERT_NE(found, kindOf.end()) << building;
                    EXPECT_EQ(found->second, building["building_type"].get<int>()) << building;
                }
                for (const Json& product : action.value("product", Json::array())) {
                    EXPECT_TRUE(products.contains(product["id"].get<int>())) << product;
                }
            }
        }
    }
    double skipFrom = 0;
    for (const Json& row : config["timer_config"]) {
        EXPECT_EQ(row["time_from"].get<double>(), skipFrom) << row;
        skipFrom = row["time_to"].get<double>();
    }
    const Json& bounds = config["happiness_boost_levels"];
    int happinessFrom = 0;
    for (const Json& range : config["production_boost"]) {
        EXPECT_EQ(range["value_from"].get<int>(), happinessFrom) << range;
        happinessFrom = range["value_to"].get<int>() + 1;
    }
    EXPECT_EQ(happinessFrom - 1, bounds["max"].get<int>()) << "the last range ends at the happiness bound";

    // Slots are priced for production buildings only, numbered from 1 in order.
    for (const Json& building : read("factory-slots.json")) {
        const auto found = kindOf.find({building["building_id"].get<int>(), 1});
        ASSERT_NE(found, kindOf.end()) << building;
        EXPECT_TRUE(found->second == 2 || found->second == 14 || found->second == 41)
            << "a production building (factory, mine or animal building): " << building;
        int slot = 1;
        for (const Json& price : building["slots"]) {
            EXPECT_EQ(price["slot"].get<int>(), slot++) << building;
        }
    }
}

// Reads one answer (head and a body of its "Content-Length") from `socket`; empty when the
// connection closed first.
std::string ReadAnswer(int socket) {
    std::string answer;
    char buffer[4096];
    std::size_t expected = std::string::npos;
    while (expected == std::string::npos || answer.size() < expected) {
        const ssize_t count = ::recv(socket, buffer, sizeof(buffer), 0);
        if (count <= 0) {
            return {};
        }
        answer.append(buffer, static_cast<std::size_t>(count));
        const std::size_t end = answer.find("\r\n\r\n");
        if (end != std::string::npos && expected == std::string::npos) {
            const std::size_t at = answer.find("Content-Length: ");
            expected = end + 4 + (at < end ? std::stoul(answer.substr(at + 16)) : 0);
        }
    }
    return answer;
}

// With keep-alive the server answers a second request on the connection of the first; without it
// the connection ends after one answer.
TEST(LocalServerKeepAliveTest, ServesFurtherRequestsOnAConnectionOnlyWhenAsked) {
    for (const bool keepAlive : {false, true}) {
        LocalServer::Options options;
        options.keepAlive = keepAlive;
        LocalServer server(options);
        ASSERT_TRUE(server.Start()) << server.LastError();
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        const std::string request = "GET /v1/ping/1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        int answered = 0;
        for (int i = 0; i < 2; ++i) {
            ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
            if (ReadAnswer(socket).starts_with("HTTP/1.1 ")) {
                ++answered;
            }
        }
        ::close(socket);
        EXPECT_EQ(answered, keepAlive ? 2 : 1) << (keepAlive ? "with" : "without") << " keep-alive";
        EXPECT_EQ(server.Requests().size(), keepAlive ? 2u : 1u);
    }
}

// Connects a raw socket to the server's port (-1 when that fails).
int ConnectTo(const LocalServer& server) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

// What one read takes once the socket has something (empty when nothing came within 5 s).
std::string ReadOnce(int socket) {
    pollfd watched{socket, POLLIN, 0};
    if (::poll(&watched, 1, 5000) <= 0) {
        return {};
    }
    char buffer[65536];
    const ssize_t count = ::recv(socket, buffer, sizeof(buffer), 0);
    return count > 0 ? std::string(buffer, static_cast<std::size_t>(count)) : std::string();
}

// A client that asks for "100 Continue" gets it before it sends its body (nothing the server
// wrote waits behind a read), then the answer.
TEST(LocalServerAnswerWriteTest, AContinueGoesOutBeforeTheServerReadsTheBody) {
    LocalServer::Options options;
    options.keepAlive = true;
    LocalServer server(options);
    ASSERT_TRUE(server.Start()) << server.LastError();
    const int socket = ConnectTo(server);
    ASSERT_GE(socket, 0);
    const std::string head =
        "POST /v1/ping/1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: 3\r\nExpect: 100-continue\r\n\r\n";
    ASSERT_EQ(::send(socket, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    EXPECT_TRUE(ReadOnce(socket).starts_with("HTTP/1.1 100 Continue\r\n\r\n"));
    ASSERT_EQ(::send(socket, "a=1", 3, MSG_NOSIGNAL), 3);
    const std::string answer = ReadAnswer(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 ")) << answer;
    EXPECT_FALSE(answer.starts_with("HTTP/1.1 100")) << answer;
    ::close(socket);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, "a=1");
}

// An upgrade pays what the instance unlocks ask for the next level from the stored wallet and
// warehouse and raises the stored level: the sample warehouse's level 2 costs 3 wheat and 1 flour
// (held 5 and 1), the highway's level 2 nothing. A building that stands
// nowhere changes nothing. A sync or a move of a sample building keeps no record of its own.
TEST_F(LocalServerTest, AnUpgradePaysTheNextLevelsPriceAndASampleBuildingKeepsNoRecordOfItsOwn) {
    const std::string token = Login();
    const auto send = [&](const std::string& method, const std::string& path, Parameters parameters) {
        Call call;
        call.method = method;
        call.path = path;
        call.token = token;
        call.parameters = std::move(parameters);
        return Send(call);
    };
    const auto stored = [this](int mapId) -> Json {
        const Json map = Json::parse(server.StoredMap(1));
        for (const Json& building : map["map_buildings"]) {
            if (building["building_map_id"] == mapId) {
                return building;
            }
        }
        return nullptr;
    };
    const auto wallet = [this] {
        const Json profile = Json::parse(server.StoredProfile());
        return std::pair{profile.value("quelt_coins", -1), profile.value("user_products", Json())};
    };
    const auto [coins, products] = wallet();
    ASSERT_EQ(products, (Json{{"1", 5}, {"2", 1}, {"4", 2}}));

    struct Row {
        int mapId;
        int status;
        int level;  // the stored level after
        int coinsTaken;
        Json products;  // the stock after
    };
    const Row rows[] = {
        {104, 200, 2, 0, Json{{"1", 2}, {"4", 2}}},    // the warehouse: 3 wheat and 1 flour
        {193, 200, 2, 0, Json{{"1", 2}, {"4", 2}}},    // the highway's free level 2
        {9999, 200, -1, 0, Json{{"1", 2}, {"4", 2}}},  // stands nowhere
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mapId);
        const http::HttpResponse answer =
            send("PUT", "/v1/user/building/" + std::to_string(row.mapId), {{"action", "upgrade"}});
        EXPECT_EQ(answer.statusCode, row.status) << answer.BodyText();
        if (row.level > 0) {
            EXPECT_EQ(stored(row.mapId).value("building_level", 0), row.level);
        }
        EXPECT_EQ(wallet().first, coins - row.coinsTaken);
        EXPECT_EQ(wallet().second, row.products);
    }

    // The syncs of the warehouse and of an id that stands nowhere, and the warehouse's move,
    // change the stored city only, never the list of buildings built through the server; the
    // unknown id stays unknown.
    for (const std::string mapId : {"104", "9999"}) {
        const http::HttpResponse synced = send("GET", "/v1/user/building/" + mapId, {{"level", "2"}});
        EXPECT_EQ(synced.statusCode, 200) << synced.BodyText();
    }
    const http::HttpResponse moved =
        send("PUT", "/v1/user/building/104", {{"action", "moving"}, {"target_x", "11"}, {"target_y", "12"}});
    ASSERT_EQ(moved.statusCode, 200) << moved.BodyText();
    const Json model = Json::parse(moved.BodyText())["model"];
    EXPECT_EQ(model.value("building_id", 0), 5);
    EXPECT_EQ(model["building_position"], (Json{{"x", 11}, {"y", 12}}));
    EXPECT_EQ(stored(104)["building_position"], (Json{{"x", 11}, {"y", 12}}));
    EXPECT_EQ(Json::parse(server.StoredConstructions()), Json::array());
    EXPECT_EQ(send("PUT", "/v1/user/building/9999", {{"action", "rotate"}, {"direction", "1"}}).statusCode,
              409);
}

}  // namespace local_server_tests
}  // namespace fd::localserver::test
