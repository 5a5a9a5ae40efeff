#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "localserver/BundleStore.h"
#include "localserver/Routes.h"
#include "localserver/WireRules.h"

namespace fd::localserver {

// One request as the server saw it.
struct RecordedRequest {
    std::string method;
    std::string path;       // without the query
    std::string target;     // as sent: path and query
    Parameters parameters;  // query (GET) or body (POST, PUT, DELETE), in sending order
    std::string body;
    Headers headers;                    // in name order (the order on the wire is not observable here)
    int status = 0;                     // the status answered
    std::vector<std::string> problems;  // wire-rule violations found (empty when none)
};

// The local stand-in for the game server, on cpp-httplib, bound to a loopback address only.
//
// It answers login and logout, the server list ("/v1/servers") and ping ("/v1/ping/1"), the ETag
// list ("/v1/game/cache"), the cached balance paths ("/v1/game/building", ..., "/v1/game/level")
// with "ETag" and "If-None-Match"/304, the profile ("/v1/user"), the server time ("/v1/user/0"),
// the timer paths, the migration rewards and states (scripted: see SetMigrationRewards and
// QueueMigrationStates), the energy configuration and offers ("/v1/user/energy",
// "/v1/purchase/offer/energy"), the workers shop and balance ("/v1/purchase/offer/workers",
// "/v1/game/workers"), the boosters ("/v1/user/booster") with their use
// ("/v1/character/boost") and purchase ("/v1/user/booster/buy"), which refuse a "booster_id" or
// "character_id" that is not a number or names no booster with 400 and the reason, the building
// paths and purchase confirmations (see BuildingAnswers), the city paths from the sample city (see
// CityAnswers), the paths of every answer family registered in the options (see Routes), and as
// the master server "/master/<bundle version>" (a plain GET outside the wire
// rules, answering this server's entry). Balance
// answers come from the JSON files of the data folder (one file per path, "building.json" for
// "/v1/game/building"); the ETag of each is the MD5 of its text.
//
// Every request is checked against the client's wire rules (common headers, request hash, body
// form) and recorded. A request that breaks them is answered 400 with the problems in the body
// (turn that off with `SetStrict(false)`; problems are recorded either way). Paths other than
// login, server list and ping need the access token handed out by the login (else 401).
//
// An answer goes out in one write, status line, headers and body together (as a real server sends
// a small answer), while it is at most `WholeAnswerWriter::kMaxHeld` bytes.
//
// Threading: the server runs on a thread of its own with a small pool of handler threads. `Start`
// and `Stop` belong to the owner's thread; every other method is thread-safe. `Stop` (also run by
// the destructor) releases held requests, stops serving and joins every thread it started. A
// server starts once: after `Stop`, make a new one.
class LocalServer {
public:
    // The sample data shipped with the server (the source tree's "tools/localserver/data").
    static std::string DefaultDataDir();

    struct Options {
        std::string dataDir = DefaultDataDir();
        std::string host = "127.0.0.1";  // must be a loopback address
        int port = 0;                    // 0 picks a free port
        // Static bundle files under "/bundles" (see BundleStore) when set; the caller may keep it to
        // read its requests.
        std::shared_ptr<BundleStore> bundleStore;
        // Serves further requests on an open connection (HTTP keep-alive) instead of closing it
        // after one answer. Off, nothing waits in a keep-alive read when the server stops; on, a
        // connection waits for its next request at most `keepAliveSeconds`, and `Stop` ends the
        // waiting ones at once (one whose request is being read or answered ends after it).
        // Further answer families, each registering its handlers (see Routes) after the server's
        // own: a family that is not part of the game's sample server (one of a test, for example).
        std::vector<std::function<void(Routes&)>> families;
        bool keepAlive = false;
        int keepAliveSeconds = 1;
        // How long a new connection may wait for its request before the server closes it, in
        // seconds (with `keepAlive`, also how long a kept one waits for its next request, in place
        // of `keepAliveSeconds`); 0 keeps the defaults. A client run under a tracing tool can spend
        // seconds in one frame between its connect and its request.
        int requestWaitSeconds = 0;
        // Serves the sample city grown this many times (1..ScaledCity::kMaxFactor; see ScaledCity):
        // every sector map holds the sample's objects and `cityScale - 1` copies of them.
        int cityScale = 1;
        // Where the server keeps every change it answers (see StateStore), read back at the next
        // start, so that a city lives as long as this folder; empty keeps nothing past the server's
        // life. A kept state that cannot be read or no longer replays as it was answered is
        // reported, set aside as "<file>.unreadable" and the sample served.
        std::string stateDir;
        // Deletes the kept changes at the start: the sample city again.
        bool resetState = false;
        // Serves the live event of "event.json" (see EventAnswers) instead of none.
        bool event = false;
        // Where the lines about the kept state go (restored, set aside, cannot write): standard
        // error when unset. Called on the server's threads, under its lock.
        std::function<void(const std::string& line)> report;
    };

    LocalServer();
    explicit LocalServer(Options options);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Loads the data folder, binds and starts serving; returns once requests are accepted. False
    // (with `LastError`) when the data cannot be read, the host is not loopback or binding fails.
    bool Start();
    void Stop();
    bool IsRunning() const;
    std::string LastError() const;

    int Port() const;
    // "http://127.0.0.1:<port>".
    std::string BaseUrl() const;

    // Every request since the start or the last `ClearRequests`, in arrival order.
    std::vector<RecordedRequest> Requests() const;
    // The paths of the offer pictures asked of the object storage ("/storage/Offers/<n>.png"), in
    // order; they are not among Requests (a picture carries none of the game's headers).
    std::vector<std::string> OfferPictureRequests() const;
    void ClearRequests();

    // Failure injection. Each applies to the next request whose path starts with `pathPrefix`
    // (every path when empty), once per call, in the order the calls were made.
    // Answers `status` with `body` instead of the normal answer.
    void FailNext(int status, std::string body = {}, std::string pathPrefix = {});
    // Answers the next request of `method` ("GET") to exactly `path` (without its query) with
    // `status` and `body` instead of the normal answer; the failure injections above and this one
    // are taken in the order the calls were made.
    void AnswerNext(std::string method, std::string path, int status, std::string body);
    // The next purchase confirmation ("/v1/purchase/offer/buy/<id>", "/v1/event/buy") answers
    // {"status": "failure", "message": message} instead of {"status": "success"}.
    void RefuseNextPurchase(std::string message);
    // The next purchase confirmation is credited, but answered 502 (its answer lost on the way).
    void DropNextPurchaseAnswer();
    // Replaces the special offers of "offers-special.json" ({"offers": [...]}).
    void SetSpecialOffers(std::string json);
    // The store purchases confirmed so far: order id -> the product id it was confirmed for.
    std::map<std::string, int> CreditedOrders() const;
    // The next split ("action" "split") is refused with 500 and `message`, and changes nothing.
    void RefuseNextSplit(std::string message);
    // Answers 700 with a maintenance notice whose "action" is `action` ("server_switch" asks for a
    // forced server switch).
    void MaintenanceNext(std::string action = {}, std::string pathPrefix = {});
    // Keeps the next request waiting, unanswered, until `ReleaseHeld` (or `Stop`). A client with a
    // time-out then sees its time-out.
    void HoldNext(std::string pathPrefix = {});
    void ReleaseHeld();
    // Number of requests currently held.
    int HeldCount() const;
    // Whether an answer may now be kept back: a request is held, a hold waits for its request, or
    // every answer is delayed.
    bool MayHoldAnswers() const;
    // Waits wall-clock time before every answer (for trying the game by hand; tests hold instead).
    void SetDelay(std::chrono::milliseconds delay);

    // Sends every 2xx JSON answer as Base64 text of gzip data in double quotes, with the header
    // "Compress-Enable: 1".
    void SetCompressAnswers(bool compress);
    void SetStrict(bool strict);
    // The player's level in the answers of "/v1/user" ("level"), once `afterProfileAnswers` more of
    // them have gone out with the level of "profile.json" (a server that catches up late). Without
    // a call the file's level stands: a server that never confirms a level-up.
    void SetPlayerLevel(int level, int afterProfileAnswers = 0);
    // The server time in seconds; the system clock when never set.
    void SetServerTime(std::int64_t seconds);
    // Replaces the answer of a balance path ("/v1/game/level"), which changes its ETag.
    void SetBalance(const std::string& path, std::string json);
    // Replaces the text of "marketplace.json" ("null": the server has no catalogue).
    void SetMarketplaceCatalogue(std::string json);
    // The uses of a marketplace offer the server has counted.
    int MarketplaceUsedCount(int itemId) const;
    // Replaces the bazaar's state, the text of "souk.json" ("null": the server has no offers).
    void SetSouk(std::string json);
    // How many times the bazaar drew new offers (shuffles, skips and ended offers).
    int SoukShuffles() const;
    // The ids of the locked sectors' chests taken away so far.
    std::set<int> RemovedChests() const;
    // Replaces the prompts that GET "/v1/user/prompt" answers (a JSON array; "prompt.json" until set).
    void SetPrompts(std::string json);
    // The prompts as the server holds them now (a PUT of one makes it inactive).
    std::string Prompts() const;
    // Replaces the general tutorial that GET "/v1/tutorial/player-hints" answers ("tutorial.json"
    // until set).
    void SetTutorial(std::string json);
    // The tutorial steps reported completed so far, in the order they came.
    std::vector<int> CompletedTutorialSteps() const;
    // The answer of GET "/v1/user/energy", the energy configuration; "energy.json" until set.
    void SetEnergyConfig(std::string json);
    // The profile's temporary workers ("workers_data" of "/v1/user"), a JSON list of {"created_at",
    // "duration", "type"}, in place of those of "profile.json"; call it once the server has
    // started. False, changing nothing, for a text that is no JSON list.
    bool SetWorkersData(const std::string& json);
    // The answer of GET "/v1/event", the live event; "[]" (no event) until set, or the event of
    // "event.json" with the option `event`.
    void SetEventData(std::string json);
    // How many times GET "/v1/event/finalise" was asked.
    int EventFinalisations() const;
    // The answer of GET "/v1/game/car", the cars of the city's roads; "car.json" of the data folder
    // until set.
    void SetCars(std::string json);
    // The answer of GET "/v1/user/migration/reward" (JSON with "reset_reward", "migrate_reward" and
    // "general_reward"); three empty lists until set.
    void SetMigrationRewards(std::string json);
    // The "state" of the next answers of POST "/v1/user/migration/apply" (None 0, InProgress 1,
    // Done 2, Error 3), one per request in this order; once they are used up every answer is Done.
    // A login that asks for the migration: `OverrideNextLogin(R"({"need_migration": "true"})")`.
    void QueueMigrationStates(std::vector<int> states);
    // The next login is answered as usual (a real token for the device), but with the members of
    // `members`, a JSON object text, put over the answer's own; a member set to null is left out.
    // Once per call, in the order the calls were made. A text that is no JSON object answers 500.
    void OverrideNextLogin(std::string members);
    // The ETag currently announced for a balance path, without quotes; empty for an unknown path.
    std::string BalanceEtag(const std::string& path) const;
    // What the server keeps now, for tests: the profile "/v1/user" answers (the level override
    // aside) and the map of `sector` as "/v1/user/map" answers it (empty for an unknown sector).
    std::string StoredProfile() const;
    std::string StoredMap(int sector) const;
    // The city's locked sectors as "/v1/user/locked-sector/1" answers them.
    std::string StoredLockedSectors() const;
    // The buildings constructed through the server since it started and still standing (a JSON
    // list; see BuildingAnswers::ConstructedText), which the maps above do not list.
    std::string StoredConstructions() const;
    // Adds a running timer of the configuration `timerId` for `mapObjectId`, ending at the server
    // time `endTime`, as a start before this run would have left it.
    void AddActiveTimer(int timerId, std::int64_t mapObjectId, std::int64_t endTime);
    // The player's running timers: a JSON list of {"timer_id", "map_object_id", "time"}.
    std::string StoredTimers() const;
    // How many kept changes the start replayed (0 without a state folder or after a reset).
    int RestoredChanges() const;
    // The access token the login handed to `deviceId` (empty when none).
    std::string TokenOf(const std::string& deviceId) const;

private:
    // Replays the changes kept in the state folder, or reports why they cannot be and serves the
    // sample; false (with `LastError`) only when the server cannot start at all.
    bool RestoreKeptState();

    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace fd::localserver
