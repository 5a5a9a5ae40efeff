/*
 * Runs a loopback HTTP server that plays the game server from a folder of sample JSON files. Start
 * loads the data, replays the changes kept from an earlier run, binds the port and serves on a
 * thread of its own. Each request passes through State::Handle, which checks, records and may
 * inject or hold, and then through State::Answer, which serves the fixed endpoints and asks the
 * registered answer families for the rest. Both, and the LocalServer methods a test calls
 * meanwhile, share one State behind one mutex. Answers that change the city are kept with their
 * time, so that a replay gives the same answers again.
 */
#include "localserver/LocalServer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "localserver/AnswerHelpers.h"
#include "localserver/BuildingAnswers.h"
#include "localserver/CarAnswers.h"
#include "localserver/CharacterAnswers.h"
#include "localserver/CityAnswers.h"
#include "localserver/CityServicesAnswers.h"
#include "localserver/DailyBonusAnswers.h"
#include "localserver/DepositAnswers.h"
#include "localserver/DropAnswers.h"
#include "localserver/DropletAnswers.h"
#include "localserver/EventAnswers.h"
#include "localserver/FarmAnswers.h"
#include "localserver/FoodSupplyAnswers.h"
#include "localserver/MapContentAnswers.h"
#include "localserver/MarketplaceAnswers.h"
#include "localserver/MineAnswers.h"
#include "localserver/Numbers.h"
#include "localserver/OrbAnswers.h"
#include "localserver/OrderAnswers.h"
#include "localserver/ProductionAnswers.h"
#include "localserver/PromptAnswers.h"
#include "localserver/QuestAnswers.h"
#include "localserver/RepairAnswers.h"
#include "localserver/RewardAnswers.h"
#include "localserver/ShipAnswers.h"
#include "localserver/ShopAnswers.h"
#include "localserver/SoukAnswers.h"
#include "localserver/SplitAnswers.h"
#include "localserver/StateStore.h"
#include "localserver/StoreAnswers.h"
#include "localserver/TutorialAnswers.h"
#include "localserver/UpgradePrice.h"
#include "localserver/UpgradeProductAnswers.h"
#include "localserver/WholeAnswerServer.h"
#include "platform/http/Decoding.h"
#include "platform/http/Encoding.h"

namespace fd::localserver {

namespace {

// The value of the first parameter `name` (empty when there is none).
std::string FindParameter(const Parameters& parameters, std::string_view name) {
    // The first match wins when a name is repeated. A missing parameter and one sent without a
    // value both come back empty, so callers cannot tell them apart.
    for (const auto& [key, value] : parameters) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

using Json = nlohmann::json;

// The balance paths the client caches by ETag, and the file each is served from.
const std::vector<std::string>& BalancePaths() {
    // Built on the first call and shared afterwards. LoadData needs a readable JSON file for each
    // path here, so adding a path without adding its file makes Start fail.
    static const std::vector<std::string> kPaths = {
        "/v1/game/building", "/v1/game/achieve", "/v1/game/coin-package", "/v1/game/daily-bonus",
        "/v1/game/config",   "/v1/game/area",    "/v1/game/product",      "/v1/game/swap",
        "/v1/game/cliffs",   "/v1/game/orders",  "/v1/game/level"};
    return kPaths;
}

// Takes what follows the last slash: "/v1/game/coin-package" is read from "coin-package.json".
std::string FileOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1) + ".json";
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host.starts_with("127.");
}

// ETags travel in double quotes while the MD5 they are compared with has none. Dropping the quotes
// lets a client send the tag back in either form.
std::string StripQuotes(std::string text) {
    std::erase(text, '"');
    return text;
}

// What an injection does to the request that takes it: Status answers with a given status and
// body, Maintenance with a notice of status 700, and Hold only delays the normal answer until a
// release or a stop.
enum class InjectionKind { Status, Maintenance, Hold };

// One queued intervention, used up by the first request it applies to.
struct Injection {
    InjectionKind kind = InjectionKind::Status;
    // A prefix of the request path, so "/v1/user" also takes "/v1/user/timers"; with `exactMethod`
    // set it is compared as the whole path instead.
    std::string pathPrefix;
    // Read for the Status kind only; a Maintenance answer is sent with 700 whatever stands here.
    int status = 0;
    // The answer's text for Status. For Maintenance it is the notice's "action" value, and Hold
    // leaves it unused.
    std::string body;
    // When set, the injection applies only to requests of this method to exactly `pathPrefix`.
    std::string exactMethod;
};

// The headers of a request that an answer family reads, kept with a change for its replay.
const std::vector<std::string_view>& KeptHeaderNames() {
    // A family that reads a header not listed here would see it on the live request but not on the
    // replay, and its different answer would make the kept city unusable. A new header that
    // influences an answer belongs in this list.
    static const std::vector<std::string_view> kNames = {"city-id"};
    return kNames;
}

// The timer kind of the merges that open through a timer.
constexpr int kMergeTimerAction = 2;

// A timer a client started, as opposed to its configuration in "timers.json". Requests find it by
// the pair of `timerId` and `mapObjectId`, not by `id`.
struct ActiveTimer {
    // The number of this one run, from `nextTimerId`; starting the same timer again gives a new
    // one.
    int id = 0;
    // The "id" of the timer's entry in the configuration.
    int timerId = 0;
    int action = 0;  // the timer kind's number
    // What the timer runs for, for example a building's map id; a start request stores it without
    // its sign.
    std::int64_t mapObjectId = 0;
    // The moment the timer ends, in seconds on the clock of Now(), not the time left.
    std::int64_t time = 0;
};

// Reads in binary mode so that the text keeps the file's exact bytes, which the ETags and the
// picture depend on. When the file does not open, `text` is left as it was.
bool ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// The profile's experience kept as the server keeps it, towards the next level: while it reaches
// the level's threshold of the level table (and the level is not one of the table's last two),
// the threshold is taken off and the level raised. A profile that needs no change comes back as
// it was.
std::string SettleExperience(const std::string& profileText, const std::string& levelsText) {
    // A level table that does not parse or has no "levels" list leaves the profile alone. The
    // profile itself is parsed below without that tolerance, so a profile that is no JSON throws.
    const Json levels = Json::parse(levelsText, nullptr, false);
    if (!levels.is_object() || !levels.contains("levels") || !levels["levels"].is_array()) {
        return profileText;
    }
    const Json& table = levels["levels"];
    Json profile = Json::parse(profileText);
    const int storedLevel = profile.value("level", 0);
    const int storedExperience = profile.value("experience", 0);
    int level = storedLevel;
    int experience = storedExperience;
    const int count = static_cast<int>(table.size());
    // With thresholds 10, 20, 30, 40 and 50, a profile at level 0 with 35 experience pays 10 and
    // then 20 and ends at level 2 with 5. The level rises on every pass and the last two entries
    // are out of reach, so the loop ends even when a threshold is 0 or absent.
    while (level >= 0 && level < count - 2 && experience >= table[level].value("experience", 0)) {
        experience -= table[level].value("experience", 0);
        ++level;
    }
    if (level >= 0 && level < count) {
        // Matters where the loop cannot raise the level any more: with the same five thresholds,
        // level 3 with 90 experience is cut to 40. An entry without a threshold falls back to the
        // experience itself and so cuts nothing.
        experience = std::min(experience, table[level].value("experience", experience));
    }
    // Returning the original text keeps its exact formatting, since a parse and dump could reorder
    // members and change an answer's MD5.
    if (level == storedLevel && experience == storedExperience) {
        return profileText;
    }
    profile["level"] = level;
    profile["experience"] = experience;
    return profile.dump();
}

}  // namespace

// Holds everything the request threads and the LocalServer methods share. The callbacks registered
// with the answer families capture `this`, so a State must never be copied or moved; it lives
// behind a pointer, and a fresh start replaces the whole object.
struct LocalServer::State {
    Options options;
    // Each answer leaves in one write (see WholeAnswerServer).
    std::unique_ptr<httplib::Server> ownedServer = MakeWholeAnswerServer();
    // Bound to the object above, so `ownedServer` has to stay declared before it: members are
    // initialised in the order of their declaration.
    httplib::Server& server = *ownedServer;
    std::thread thread;
    // Set by Start when it binds; -1 after a bind that failed.
    int port = 0;
    bool running = false;
    bool started = false;  // an httplib server serves once; a stopped one is not restarted

    // Guards the members below it. It is not recursive, so code that holds it must not call
    // SendJson or Answer, which lock it themselves.
    mutable std::mutex mutex;
    // Wakes held requests; signalled by ReleaseHeld and by Stop.
    std::condition_variable released;
    bool stopping = false;
    // How many requests are waiting right now, not how many Hold injections are still queued.
    int held = 0;
    // Raised by each release. A held request remembers the value it started with and waits for
    // another one, so a release frees those already waiting but not one that is held later.
    std::uint64_t releaseGeneration = 0;
    std::string lastError;
    // In order of arrival, each added before it is answered; its status is filled in afterwards.
    std::vector<RecordedRequest> requests;
    // The "request-id" of every request in `requests`, so that a repeat is found without a scan.
    std::unordered_set<std::string> requestIds;
    std::deque<Injection> injections;
    // Slept before a request is answered, injected answers and refusals included.
    std::chrono::milliseconds delay{0};
    bool compress = false;
    // Whether a request with wire problems is refused with 400. The problems are recorded with the
    // request either way.
    bool strict = true;
    // A fixed time in seconds for tests; a negative value means the system clock.
    std::int64_t serverTime = -1;
    // The texts are served byte for byte, and their MD5 is the ETag. The families' callbacks look
    // a text up here each time they are asked, so a replaced balance reaches them as well.
    std::map<std::string, std::string> balances;  // path -> answer text
    // Each login adds a token and only a logout removes one, so several tokens may name the same
    // device.
    std::map<std::string, std::string> tokens;    // token -> device id
    // The player's stored profile as JSON text, which also holds the wallet and the experience.
    // Code that changes it parses it, edits the copy and writes the whole text back, so two such
    // edits must not be nested.
    std::string profile;
    // The player's level in the answers of "/v1/user" once `levelDelay` more of them have gone
    // out with the file's own; none keeps the file's.
    std::optional<int> playerLevel;
    int levelDelay = 0;
    std::string timers;
    std::string energyConfig;
    std::string factorySlots;
    std::string energyOffers;
    std::string workerOffers;
    std::string workerKinds;
    // The offer picture of "storage/offer.png" (empty without one), which the object storage's
    // "/storage/Offers/<number>.png" answers for every offer number, and the paths asked for.
    std::string offerPicture;
    std::vector<std::string> offerPictureRequests;
    Json boosters = Json::array();
    std::deque<std::string> loginOverrides;  // JSON object texts put over the next logins' answers
    // The answer of "/v1/user/migration/reward"; three empty lists unless a test sets one.
    std::string migrationRewards = Json{
        {"reset_reward", Json::array()},
        {"migrate_reward", Json::array()},
        {"general_reward",
         Json::array()}}.dump();
    std::deque<int> migrationStates;  // the states of the next migration polls; then Done (2)
    // A timer whose time has passed stays here until a skip or a finish request ends it; nothing
    // removes it by the clock.
    std::vector<ActiveTimer> activeTimers;
    BuildingAnswers buildingAnswers;
    CityAnswers cityAnswers;
    ShopAnswers shopAnswers;
    QuestAnswers questAnswers;
    CharacterAnswers characterAnswers;
    FarmAnswers farmAnswers;
    ProductionAnswers productionAnswers;
    RewardAnswers rewardAnswers;
    CarAnswers carAnswers;
    RepairAnswers repairAnswers;
    DepositAnswers depositAnswers;
    MineAnswers mineAnswers;
    SplitAnswers splitAnswers;
    OrderAnswers orderAnswers;
    MarketplaceAnswers marketplaceAnswers;
    PromptAnswers promptAnswers;
    TutorialAnswers tutorialAnswers;
    OrbAnswers orbAnswers;
    DropletAnswers dropletAnswers;
    FoodSupplyAnswers foodSupplyAnswers;
    CityServicesAnswers cityServicesAnswers;
    ShipAnswers shipAnswers;
    SoukAnswers soukAnswers;
    StoreAnswers storeAnswers;
    EventAnswers eventAnswers;
    DailyBonusAnswers dailyBonusAnswers;
    MapContentAnswers mapContentAnswers;
    // Filled by RegisterRoutes with callbacks into the families above, which belong to the same
    // State.
    Routes routes;
    int nextTimerId = 1;
    int nextDeviceNumber = 1;

    // The changes answered (and replayed) since the sample data was loaded, and where they are
    // kept; none without a state folder.
    std::optional<StateStore> store;
    // Written to the store as a whole on each change, because a replay needs the complete sequence
    // from the sample city on.
    std::vector<KeptChange> kept;
    // Remembers that the last save failed, so that a run of failures is reported once and its end
    // once.
    bool saveFailing = false;
    // How many kept changes the last start took over; 0 when it began from the sample.
    int restoredChanges = 0;
    // While a request's answer is made, the server time stands still at the time it began (a
    // replayed change's at the time it was answered), so that one answer reads one time.
    std::optional<std::int64_t> pinnedTime;
    // Set while kept changes are replayed at the start: the time of the one being replayed, and
    // what it answered now.
    bool replaying = false;
    std::int64_t replayTime = 0;
    std::optional<std::pair<int, std::string>> replayed;

    void Report(const std::string& line) const {
        if (options.report) {
            options.report(line);
        } else {
            std::cerr << "localserver: " << line << std::endl;
        }
    }

    // Keeps the change `record` made, answered `status` with `text`. Caller holds the lock.
    void KeepChange(const RecordedRequest& record, int status, const std::string& text) {
        // A replayed change is already in the kept list. Only its outcome is noted here, for
        // Replay to compare.
        if (replaying) {
            replayed = std::pair{status, http::Md5Hex(text)};
            return;
        }
        if (!store) {
            return;
        }
        // Now() is the pinned time of the request, the very time its answer was made with, and the
        // replay pins the same one again. The empty braces are the headers, filled in below.
        KeptChange change{Now(), record.method, record.path,       record.parameters,
                          {},    status,        http::Md5Hex(text)};
        for (const std::string_view name : KeptHeaderNames()) {
            // A header that is absent or empty is left out, which looks the same to a later
            // FindHeader call as long as that gives an empty text for a missing one.
            if (const std::string value = FindHeader(record.headers, name); !value.empty()) {
                change.headers.emplace_back(std::string(name), value);
            }
        }
        kept.push_back(std::move(change));
        std::string error;
        // The whole list is passed each time, so the first save that works also writes the changes
        // of the saves that failed before it.
        if (!store->Save(kept, error)) {
            if (!saveFailing) {
                Report("cannot keep the city's changes: " + error +
                       "; they are kept in memory and written with the next change that can be");
            }
            saveFailing = true;
        } else if (saveFailing) {
            saveFailing = false;
            Report("the city's changes are kept in " + store->File().string() + " again");
        }
    }

    // Answers the kept `changes` again, in order, each at the time it was answered; false with
    // `why` at the first whose answer differs from the one it had (the data changed since, for
    // example), after which this state holds a part of them only.
    bool Replay(const std::vector<KeptChange>& changes, std::string& why) {
        // Makes Answer skip the token check, use `replayTime` and report through `replayed`. The
        // caller must not hold the lock, because Answer takes it for each change.
        replaying = true;
        bool same = true;
        for (std::size_t index = 0; index < changes.size() && same; ++index) {
            const KeptChange& change = changes[index];
            // Rebuilt from the kept fields alone: there is no body and no access token, so an
            // answer that depends on either would not come out the same.
            RecordedRequest record;
            record.method = change.method;
            record.path = change.path;
            record.target = change.path;
            record.parameters = change.parameters;
            record.headers = change.headers;
            replayTime = change.time;
            // Emptied before each change, so that an answer that keeps nothing leaves it empty and
            // is told apart from one that matches.
            replayed.reset();
            httplib::Response response;
            std::string failure;
            try {
                Answer(record, response);
            } catch (const std::exception& exception) {
                // An exception ends the replay like a differing answer does, with its message as
                // the reason, instead of ending the start.
                failure = exception.what();
            }
            const std::string where =
                "change " + std::to_string(index + 1) + " (" + change.method + " " + change.path + ")";
            // The three checks go from no answer at all, to an answer that keeps no change, to one
            // that differs. The MD5 stands for the whole text, so a difference of one character is
            // enough.
            if (!failure.empty()) {
                why = where + " failed: " + failure;
                same = false;
            } else if (!replayed) {
                why = where + " is no change this server answers";
                same = false;
            } else if (replayed->first != change.status || replayed->second != change.answerMd5) {
                // Names both statuses. When they are equal the texts differ, as in "change 3 (...)
                // was answered 200 and now 200 with another answer".
                why = where + " was answered " + std::to_string(change.status) + " and now " +
                      std::to_string(replayed->first) +
                      (replayed->first == change.status ? " with another answer" : "");
                same = false;
            }
        }
        // From here on requests need a token again and their changes are kept.
        replaying = false;
        replayed.reset();
        return same;
    }

    std::int64_t Now() const {
        // The order matters: the pin comes before a time set by a test, which comes before the
        // system clock. While a request is answered or replayed, neither of the others is asked.
        if (pinnedTime) {
            return *pinnedTime;
        }
        if (serverTime >= 0) {
            return serverTime;
        }
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Meaningful once Start has bound the port, because with the option's port 0 the system picks
    // the number.
    std::string BaseUrl() const { return "http://" + options.host + ":" + std::to_string(port); }

    // Loads one data file or family after another and stops at the first that fails, with
    // `lastError` saying why. The caller holds the lock. It also registers the routes, since their
    // callbacks read what is loaded here.
    bool LoadData() {
        const std::filesystem::path dir(options.dataDir);
        for (const std::string& path : BalancePaths()) {
            std::string text;
            if (!ReadFile(dir / FileOf(path), text)) {
                lastError = "cannot read " + (dir / FileOf(path)).string();
                return false;
            }
            // The text is only checked and then stored as read, so that the ETag is that of the
            // file's own bytes.
            if (!Json::accept(text)) {
                lastError = (dir / FileOf(path)).string() + " is not JSON";
                return false;
            }
            balances[path] = text;
        }
        std::string boosterList;
        // Pairs each further file with the member it fills; the boosters go to a local text first,
        // because they are kept parsed.
        for (auto [name, target] :
             {std::pair{"profile.json", &profile}, std::pair{"timers.json", &timers},
              std::pair{"energy.json", &energyConfig}, std::pair{"energy-offers.json", &energyOffers},
              std::pair{"booster.json", &boosterList}, std::pair{"factory-slots.json", &factorySlots},
              std::pair{"worker-offers.json", &workerOffers}, std::pair{"workers.json", &workerKinds}}) {
            if (!ReadFile(dir / name, *target) || !Json::accept(*target)) {
                lastError = "cannot read " + (dir / name).string() + " as JSON";
                return false;
            }
        }
        // The picture is optional: without the file the offer pictures answer 404, and the load
        // goes on.
        if (!ReadFile(dir / "storage" / "offer.png", offerPicture)) {
            offerPicture.clear();
        }
        if (!marketplaceAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!storeAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!promptAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!eventAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        // After the family's own Load, so that what was loaded is there when the event is switched
        // on.
        if (options.event) {
            eventAnswers.Enable();
        }
        if (!tutorialAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!dropletAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!orbAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!cityAnswers.Load((dir / "city").string(), lastError)) {
            return false;
        }
        // A scale of 1 leaves the sample city as loaded. Any other needs the city loaded just
        // above and the building catalogue from the first loop, so this cannot move up.
        if (options.cityScale != 1 &&
            !cityAnswers.Scale(options.cityScale, balances["/v1/game/building"], lastError)) {
            return false;
        }
        if (!shopAnswers.Load((dir / "city").string(), lastError)) {
            return false;
        }
        if (!questAnswers.Load((dir / "quests").string(), lastError)) {
            return false;
        }
        if (!characterAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!rewardAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!carAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!foodSupplyAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!cityServicesAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!shipAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!soukAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        if (!mapContentAnswers.Load(dir.string(), lastError)) {
            return false;
        }
        // The city draws the map ids it needs from the building answers, so both hand out numbers
        // from one source.
        cityAnswers.TakeMapIdsFrom([this] { return buildingAnswers.TakeMapId(); });
        // A callback rather than a copy, so that a catalogue replaced through SetBalance is the
        // one the city reads next.
        cityAnswers.TakeCatalogueFrom([this] { return balances["/v1/game/building"]; });
        cityAnswers.ChargeSectorsTo(profile);
        RegisterRoutes();
        // The text passed the JSON check when it was read, so this parse does not throw; only its
        // shape is still open.
        boosters = Json::parse(boosterList);
        if (!boosters.is_array()) {
            lastError = (dir / "booster.json").string() + " is no JSON array";
            return false;
        }
        return true;
    }

    // Takes the first injection that applies to `method` and `path`, if any. Caller holds the lock.
    bool TakeInjection(const std::string& method, const std::string& path, Injection& out) {
        // Searches from the oldest on, so an injection for another path does not block the ones
        // queued behind it, and two that fit the same request are used in the order they were
        // added.
        const auto found =
            std::find_if(injections.begin(), injections.end(), [&method, &path](const Injection& injection) {
                return injection.exactMethod.empty()
                           ? path.starts_with(injection.pathPrefix)
                           : injection.exactMethod == method && injection.pathPrefix == path;
            });
        if (found == injections.end()) {
            return false;
        }
        out = *found;
        // Removed at once, which makes an injection count for one request only.
        injections.erase(found);
        return true;
    }

    void Handle(const httplib::Request& request, httplib::Response& response);
    void Answer(const RecordedRequest& record, httplib::Response& response);
    // The answer families' handlers, in the order they are asked: the server's own families, the
    // merges of the sample city's buildings and the copy limit (which join several families), then
    // the families of the options.
    void RegisterRoutes() {
        // Before the building answers, which confirm any purchase without crediting it.
        storeAnswers.Register(
            routes, profile, [this] { return balances["/v1/game/coin-package"]; }, [this] { return Now(); });
        // The callback settles the profile after a quest has credited experience, so that the
        // stored value is again counted towards the next level.
        questAnswers.Register(routes, profile, [this] { SettleProfileExperience(); });
        // Ahead of the city's own routes, which know only the sample's buildings: the city map has
        // to gain the constructed ones before it is sent.
        routes.Add([this](const RouteRequest& request) { return MapWithConstructions(request); });
        // Ahead of the city's own routes for the same reason: they open the cloud but leave the
        // wallet to this handler.
        routes.Add([this](const RouteRequest& request) { return CloudOpening(request); });
        cityAnswers.Register(routes);
        shopAnswers.Register(routes);
        foodSupplyAnswers.Register(routes, profile,
                                   {[this] { return Now(); }, [this] { return balances["/v1/game/config"]; },
                                    [this](int mapId) { return cityAnswers.FindBuilding(mapId); }});
        farmAnswers.Register(routes, profile,
                             {[this] { return balances["/v1/game/building"]; },
                              [this] { return balances["/v1/game/product"]; },
                              [this](int mapId) { return cityAnswers.FindBuilding(mapId); },
                              [this](int mapId) { cityAnswers.RemoveBuilding(mapId); }});
        // These three take the buildings of the sample city and pass on what is not theirs by
        // returning none. They have to come before the building answers, which would otherwise
        // take the same paths.
        routes.Add([this](const RouteRequest& request) { return SampleCityMerge(request); });
        routes.Add([this](const RouteRequest& request) { return SampleCityTurnOrRemoval(request); });
        routes.Add([this](const RouteRequest& request) { return BuildingUpgrade(request); });
        RegisterUpgradeProductAnswers(routes, cityAnswers, profile);
        RegisterDropAnswers(routes, profile, buildingAnswers,
                            {[this] { return balances["/v1/game/product"]; },
                             [this] { return balances["/v1/game/building"]; }});
        routes.Add([this](const RouteRequest& request) -> std::optional<RouteAnswer> {
            const auto param = [&request](const std::string& name) {
                return FindParameter(request.parameters, name);
            };
            // The check reads the stored profile and city without changing them. None lets the
            // request go on to the family that builds.
            const std::optional<std::string> refusal =
                PastTheCopyLimit(std::string(request.method), std::string(request.path), param);
            if (!refusal) {
                return std::nullopt;
            }
            // A construction past the copies the player's level opens changes nothing.
            return RouteAnswer{
                409,
                Json{{"code", 409}, {"status", 409}, {"name", "Error"}, {"message", *refusal}, {"type", ""}}
                    .dump()};
        });
        repairAnswers.Register(
            routes, cityAnswers,
            {[this] { return balances["/v1/game/building"]; }, [this] { return rewardAnswers.Pools(); },
             [this] {
                 // A profile that cannot be read counts as level 0.
                 const Json stored = Json::parse(profile, nullptr, false);
                 return stored.is_object() ? stored.value("level", 0) : 0;
             }});
        // The use requests of deliveries, before the building answers too. The used building may
        // be any of the city's: the sample maps' or one built or placed through this server.
        depositAnswers.Register(
            routes,
            {[this] { return balances["/v1/game/building"]; },
             [this](int mapId) {
                 // Looks among the sample city's buildings first and only then among those built
                 // through the server.
                 std::optional<std::string> found = cityAnswers.FindBuilding(mapId);
                 return found ? found : buildingAnswers.FindConstructed(mapId);
             },
             [this](int mapId) { return cityAnswers.RemoveBuilding(mapId) || buildingAnswers.Remove(mapId); },
             [this](int mapId, const std::string& key, const std::string& value) {
                 return cityAnswers.SetBuildingMember(mapId, key, value);
             },
             [this](int mapId) { return cityAnswers.FindDebris(mapId); },
             [this](int mapId) { return cityAnswers.RemoveDebris(mapId); },
             [this](int sectorId, int amount) {
                 return cityAnswers.AddLockedSectorDeposit(sectorId, amount);
             },
             [this](const std::string& worths) { ApplyWorths(Json::parse(worths, nullptr, false), 1); }});
        orderAnswers.Register(
            routes, profile,
            {[this] { return balances["/v1/game/orders"]; },
             [this](int sector, int typeId, int x, int y) {
                 return cityAnswers.FindBuildingAt(sector, typeId, x, y);
             },
             [this](int mapId) {
                 // The building answers are asked only when the city did not hold the building, so
                 // one request removes one building.
                 if (!cityAnswers.RemoveBuilding(mapId)) {
                     buildingAnswers.Remove(mapId);
                 }
             },
             [this](int typeId, int level, int x, int y, int sector) {
                 // The building's kind from the catalogue.
                 int kind = 0;
                 // Finds the kind by type and level together. It stays 0 when the catalogue has no
                 // such entry, and the building is placed all the same.
                 const Json catalogue = Json::parse(balances["/v1/game/building"], nullptr, false);
                 if (catalogue.is_object() && catalogue.contains("buildings") &&
                     catalogue["buildings"].is_array()) {
                     for (const Json& entry : catalogue["buildings"]) {
                         if (entry.value("building_id", -1) == typeId &&
                             entry.value("building_level", -1) == level) {
                             kind = entry.value("building_logic_type", 0);
                         }
                     }
                 }
                 return buildingAnswers.RecordText(buildingAnswers.Place(typeId, kind, level, x, y, sector));
             },
             [this](int action, int slotId) {
                 // Starts the first configured timer of that action whose "building_id" is the
                 // slot, and uses the slot id as the timer's map object too. Without such a timer
                 // nothing starts.
                 const Json definitions = Json::parse(timers, nullptr, false);
                 for (const Json& definition : definitions.is_array() ? definitions : Json::array()) {
                     const Json data = definition.value("action_data", Json::object());
                     if (definition.value("action", -1) == action && data.is_object() &&
                         data.value("building_id", -1) == slotId) {
                         const int timerId = definition.value("id", 0);
                         // Drops a run of the same timer for the same slot, so that the slot never
                         // has two of them to skip or finish.
                         std::erase_if(activeTimers, [timerId, slotId](const ActiveTimer& timer) {
                             return timer.timerId == timerId && timer.mapObjectId == slotId;
                         });
                         activeTimers.push_back({nextTimerId++, timerId, action, slotId,
                                                 Now() + definition.value("value", std::int64_t{0})});
                         // One definition is enough; a second one that matches is not started.
                         return;
                     }
                 }
             }});
        // Before the building answers, which take every other "/v1/user/building/<id>" path.
        splitAnswers.Register(routes, buildingAnswers, profile,
                              {[this] { return balances["/v1/game/building"]; },
                               [this](int mapId) {
                                   // As for the deliveries: the sample city is asked first, then
                                   // the constructed buildings.
                                   std::optional<std::string> found = cityAnswers.FindBuilding(mapId);
                                   return found ? found : buildingAnswers.FindConstructed(mapId);
                               },
                               [this](int mapId) {
                                   if (!cityAnswers.RemoveBuilding(mapId)) {
                                       buildingAnswers.Remove(mapId);
                                   }
                               }});
        mineAnswers.Register(
            routes, buildingAnswers, cityAnswers,
            {[this] { return balances["/v1/game/building"]; }, [this] { return cityAnswers.Partitions(); },
             [this](const std::string& worths) { return PayWorths(Json::parse(worths, nullptr, false)); },
             [this](int typeId, int level) { CreditPlacingExperience(typeId, level); }});
        rewardAnswers.Register(
            routes, buildingAnswers, cityAnswers,
            {[this] { return balances["/v1/game/building"]; },
             [this](const std::string& worths) { ApplyWorths(Json::parse(worths, nullptr, false), 1); },
             [this](int typeId, int level) { CreditPlacingExperience(typeId, level); }});
        carAnswers.Register(routes);
        // Called under the server's lock, as every route is.
        buildingAnswers.UnlockConditionsFrom([this] { return balances["/v1/game/building"]; });
        // Called for a new construction. What it returns is the copy number of the new building.
        buildingAnswers.Register(routes, [this](int typeId, int level, int sector, bool paid) {
            // Paid at the shop's price before the purchase raises it for the next one; the copy
            // number is the one the shop offered, which the client gave its new building.
            if (paid) {
                ChargePrice(Json::parse(shopAnswers.PriceOf(typeId, sector), nullptr, false));
            }
            // A building sold without a construction time stands finished at once: its placing
            // experience is the player's now, as the client counts it when it is placed.
            if (shopAnswers.ConstructionTimeOf(typeId, sector) == 0) {
                CreditPlacingExperience(typeId, level);
            }
            // Read before the purchase is counted, since counting moves the shop on to the next
            // copy; swapping the two lines would give the new building the number of the one after
            // it.
            const int instance = shopAnswers.InstanceIndexOf(typeId, sector);
            shopAnswers.CountPurchase(typeId, sector);
            return instance;
        });
        characterAnswers.Register(
            routes, buildingAnswers, [this] { return balances["/v1/game/building"]; },
            [this] { return Now(); });
        productionAnswers.Register(
            routes, profile,
            {[this] { return Now(); }, [this] { return balances["/v1/game/building"]; },
             [this] { return balances["/v1/game/product"]; }, [this] { return factorySlots; },
             [this](int mapId) { return PlacedBuilding(mapId); }},
            [this] { SettleProfileExperience(); });
        marketplaceAnswers.Register(routes, profile, [this] { return Now(); });
        soukAnswers.Register(
            routes, profile, [this] { return balances["/v1/game/config"]; }, [this] { return Now(); });
        promptAnswers.Register(routes);
        eventAnswers.Register(routes, [this] { return Now(); });
        dailyBonusAnswers.Register(
            routes, profile, [this] { return balances["/v1/game/daily-bonus"]; }, [this] { return Now(); });
        tutorialAnswers.Register(routes);
        // A building an orb or a gift bubble places counts as built: its placing experience, as
        // the player gains it when it lands.
        orbAnswers.Register(
            routes, [this] { return cityAnswers.TypesAndLevels(); },
            [this](int typeId, int level, int x, int y, int sector) {
                std::string placed = PlaceCatalogueBuilding(typeId, level, x, y, sector);
                CreditPlacingExperience(typeId, level);
                return placed;
            });
        dropletAnswers.Register(
            routes,
            [this](int typeId, int level, int x, int y, int sector) {
                // The record is parsed only to hand back the new building's map id; 0 stands for a
                // record that is no object.
                const Json placed =
                    Json::parse(PlaceCatalogueBuilding(typeId, level, x, y, sector), nullptr, false);
                CreditPlacingExperience(typeId, level);
                return placed.is_object() ? placed.value("building_map_id", 0) : 0;
            },
            [this](const Json& price) { ChargePrice(price); });
        cityServicesAnswers.Register(routes, profile,
                                     {[this] { return Now(); },
                                      [this] {
                                          // Passes the production runs on in the form the city
                                          // services expect, built afresh at each call so that
                                          // runs started or ended since are seen.
                                          std::vector<CityServicesAnswers::RunningSlot> slots;
                                          for (const auto& [runId, run] : productionAnswers.Runs()) {
                                              slots.push_back({run.mapId, runId, run.slotId, run.end});
                                          }
                                          return slots;
                                      }});
        shipAnswers.Register(routes, profile,
                             {[this](int sector, int typeId, int x, int y) {
                                  return cityAnswers.FindBuildingAt(sector, typeId, x, y);
                              },
                              [this](int mapId) {
                                  if (!cityAnswers.RemoveBuilding(mapId)) {
                                      buildingAnswers.Remove(mapId);
                                  }
                              },
                              [this](int typeId, int level, int x, int y, int sector) {
                                  // A reward building placed counts as built: its placing
                                  // experience, as the player gains it when it lands.
                                  std::string placed = PlaceCatalogueBuilding(typeId, level, x, y, sector);
                                  CreditPlacingExperience(typeId, level);
                                  return placed;
                              },
                              [this](int action, int shipId) { StartActionTimer(action, shipId); }});
        mapContentAnswers.Register(routes);
        // The option's families come last, so they see only the requests that the server's own
        // families passed on.
        for (const auto& family : options.families) {
            family(routes);
        }
    }

    // A sector's map as the player left it: the sample city's buildings and those built or placed
    // through the server since (a record the building answers keep of a sample building they
    // were only asked about has no type, and is none of them).
    std::optional<RouteAnswer> MapWithConstructions(const RouteRequest& request) {
        // Other methods and paths are left to the routes registered after this one.
        if ((request.method != "GET" && request.method != "HEAD") || request.path != "/v1/user/map") {
            return std::nullopt;
        }
        const auto answer =
            cityAnswers.Handle(request.method, request.path, request.parameters, request.headers);
        if (!answer || answer->status != 200) {
            // An answer other than 200 is handed on unchanged, and none stays none, so a wrong
            // request is refused as the city answers refuse it.
            return answer ? std::optional<RouteAnswer>(RouteAnswer{answer->status, answer->text})
                          : std::nullopt;
        }
        Json map = Json::parse(answer->text, nullptr, false);
        const std::optional<long long> sector = Integer(FindParameter(request.parameters, "type"));
        const auto buildings = map.is_object() ? map.find("map_buildings") : map.end();
        // When there is no building list to add to, or "type" is no number, the city's text goes
        // out as it is.
        if (buildings == map.end() || !buildings->is_array() || !sector) {
            return RouteAnswer{200, answer->text};
        }
        const Json constructed = Json::parse(buildingAnswers.ConstructedText(), nullptr, false);
        // Each record is copied, because the next step removes a member from it.
        for (Json record : constructed.is_array() ? constructed : Json::array()) {
            // A building of sector 3 joins only the map asked for with type 3.
            if (record.is_object() && record.value("business_sector_id", -1LL) == *sector &&
                record.value("building_id", 0) > 0) {
                // The records inside a sector's map do without the sector, which the request has
                // already named.
                record.erase("business_sector_id");
                buildings->push_back(std::move(record));
            }
        }
        return RouteAnswer{200, map.dump()};
    }

    // The opening of a cloud ("/v1/user/cloud/<id>") pays its "cloud_price" and credits its
    // "reward" (coins and hard currency), once: a cloud opened before changes nothing more.
    std::optional<RouteAnswer> CloudOpening(const RouteRequest& request) {
        static constexpr std::string_view kPrefix = "/v1/user/cloud/";
        if (request.method != "PUT" || !request.path.starts_with(kPrefix)) {
            return std::nullopt;
        }
        // A path that does not end in a number gives none here and so matches no cloud below; the
        // city answers then decide what to reply.
        const std::optional<long long> id = Integer(request.path.substr(kPrefix.size()));
        // The clouds are listed before the opening is carried out, because price and reward come
        // from this entry. An id that is not in the list moves no money.
        const auto covering = cityAnswers.Handle("GET", "/v1/user/cloud", {}, request.headers);
        const Json clouds =
            covering && covering->status == 200 ? Json::parse(covering->text, nullptr, false) : Json();
        std::optional<Json> cloud;
        for (const Json& candidate : clouds.is_array() ? clouds : Json::array()) {
            if (id && candidate.value("id", 0LL) == *id) {
                cloud = candidate;
            }
        }
        const auto opened =
            cityAnswers.Handle(request.method, request.path, request.parameters, request.headers);
        if (!opened) {
            return std::nullopt;
        }
        // Both conditions are needed: a refused opening costs nothing, and neither does one whose
        // cloud was not listed beforehand.
        if (opened->status == 200 && cloud) {
            // The price is taken without asking whether the wallet covers it.
            ApplyWorths(cloud->value("cloud_price", Json::array()), -1);
            ApplyWorths(cloud->value("reward", Json::array()), 1);
        }
        return RouteAnswer{opened->status, opened->text};
    }

    // The wallet member of each worth type ({"type", "amount"}): coins 20, hard currency 21, keys
    // 23, bricks 24.
    static constexpr std::pair<int, const char*> kWorthMembers[] = {
        {20, "quelt_coins"}, {21, "premium_coins"}, {23, "gold"}, {24, "bricks"}};

    // Takes the skip price of `secondsLeft` from the wallet: the first band of the configuration's
    // "timer_config" that covers it; nothing when none does.
    void ChargeSkip(std::int64_t secondsLeft) {
        // The configuration is read at each skip, so bands replaced through SetBalance take effect
        // at once.
        const Json config = Json::parse(balances["/v1/game/config"], nullptr, false);
        const auto bands = config.is_object() ? config.find("timer_config") : config.end();
        if (!config.is_object() || bands == config.end() || !bands->is_array()) {
            return;
        }
        for (const Json& band : *bands) {
            // Both ends of a band count. With bands 0 to 300 and 301 to 3600, 300 seconds fall
            // into the first and 301 into the second. A timer already past its end has a negative
            // time left, which a band starting at 0 does not cover.
            if (band.is_object() && band.value("time_from", std::int64_t{0}) <= secondsLeft &&
                secondsLeft <= band.value("time_to", std::int64_t{0})) {
                // "skip_price" is a single worth and ApplyWorths takes a list, hence the array
                // around it.
                ApplyWorths(Json::array({band.value("skip_price", Json::object())}), -1);
                return;
            }
        }
    }

    // Adds (`sign` 1) or takes (-1) a list of worths to or from the profile's wallet.
    void ApplyWorths(const Json& worths, int sign) {
        // A profile that is no object, or worths that are no list, leave the wallet alone.
        Json stored = Json::parse(profile, nullptr, false);
        if (!stored.is_object() || !worths.is_array()) {
            return;
        }
        for (const Json& worth : worths) {
            const int type = worth.is_object() ? worth.value("type", 0) : 0;
            // A type without a wallet member is passed over. With sign -1, {"type": 20, "amount":
            // 150} turns 1000 "quelt_coins" into 850. The balance is not checked here; PayWorths
            // does that before it calls this.
            for (const auto& [worthType, member] : kWorthMembers) {
                if (type == worthType) {
                    stored[member] = stored.value(member, 0) + sign * worth.value("amount", 0);
                }
            }
        }
        profile = stored.dump();
    }

    // Takes a list of worths from the wallet when it holds them all; false, taking nothing, when it
    // holds less of one.
    bool PayWorths(const Json& worths) {
        const Json stored = Json::parse(profile, nullptr, false);
        if (!stored.is_object() || !worths.is_array()) {
            return false;
        }
        // Adds up what is owed for each type before anything is taken, so that two entries of the
        // same type count together: 60 and 60 coins are refused against 100, though each alone
        // would fit.
        for (const auto& [worthType, member] : kWorthMembers) {
            int owed = 0;
            for (const Json& worth : worths) {
                if (worth.is_object() && worth.value("type", 0) == worthType) {
                    owed += worth.value("amount", 0);
                }
            }
            if (owed > stored.value(member, 0)) {
                return false;
            }
        }
        // Reached only when every wallet member covers its sum, which makes the payment all or
        // nothing. Types without a wallet member are neither checked nor charged.
        ApplyWorths(worths, -1);
        return true;
    }

    // Takes a price object ("cost_soft", "cost_hard", "cost_gold", "cost_bricks") from the wallet.
    void ChargePrice(const Json& price) {
        static constexpr std::pair<const char*, const char*> kMembers[] = {{"cost_soft", "quelt_coins"},
                                                                           {"cost_hard", "premium_coins"},
                                                                           {"cost_gold", "gold"},
                                                                           {"cost_bricks", "bricks"}};
        // A price that is no object, such as the result of a text that did not parse, charges
        // nothing.
        Json stored = Json::parse(profile, nullptr, false);
        if (!stored.is_object() || !price.is_object()) {
            return;
        }
        for (const auto& [cost, member] : kMembers) {
            const auto amount = price.find(cost);
            // A cost that is absent or no whole number is skipped, and the others are still taken.
            // Like ApplyWorths, this does not ask whether the wallet holds enough.
            if (amount != price.end() && amount->is_number_integer()) {
                stored[member] = stored.value(member, 0) - amount->get<int>();
            }
        }
        profile = stored.dump();
    }

    // Places a building of the catalogue's kind for that type and level; its map record.
    std::string PlaceCatalogueBuilding(int typeId, int level, int x, int y, int sector) {
        // Stays 0 when the catalogue has no entry for the type and level; the building is placed
        // nevertheless.
        int kind = 0;
        const Json catalogue = Json::parse(balances["/v1/game/building"], nullptr, false);
        if (catalogue.is_object() && catalogue.contains("buildings") && catalogue["buildings"].is_array()) {
            for (const Json& entry : catalogue["buildings"]) {
                if (entry.value("building_id", -1) == typeId && entry.value("building_level", -1) == level) {
                    kind = entry.value("building_logic_type", 0);
                }
            }
        }
        // Place comes first and hands over the new building, whose record text is then the result.
        return buildingAnswers.RecordText(buildingAnswers.Place(typeId, kind, level, x, y, sector));
    }

    // Adds the "Placing" experience (the first entry of source 1) of the catalogue entry of a type at
    // a level to the stored profile, towards the next level.
    void CreditPlacingExperience(int typeId, int level) {
        // Credits nothing, and leaves the profile text as it is, when either text is unreadable or
        // the catalogue has no building list.
        const Json catalogue = Json::parse(balances["/v1/game/building"], nullptr, false);
        Json stored = Json::parse(profile, nullptr, false);
        if (!stored.is_object() || !catalogue.is_object() || !catalogue.contains("buildings") ||
            !catalogue["buildings"].is_array()) {
            return;
        }
        for (const Json& entry : catalogue["buildings"]) {
            // Type and level must both match, since each level of a building has an entry of its
            // own with its own experience.
            if (!entry.is_object() || entry.value("building_id", -1) != typeId ||
                entry.value("building_level", -1) != level) {
                continue;
            }
            const Json experience = entry.value("experience", Json::array());
            // An entry without a source 1 leaves the profile untouched.
            const auto placing = std::find_if(experience.begin(), experience.end(), [](const Json& source) {
                return source.is_object() && source.value("source_id", 0) == 1;
            });
            if (placing != experience.end()) {
                stored["experience"] = stored.value("experience", 0) + placing->value("value", 0);
                // Written back before the settling below, which works on the stored text and would
                // otherwise miss the new points.
                profile = stored.dump();
                SettleProfileExperience();
            }
            // The first matching entry decides, whether it gave experience or not.
            return;
        }
    }

    // Starts the configured timer of that action whose "building_id" is `typeId`, for the map id
    // `typeId` (a running one of that configuration and id is replaced).
    void StartActionTimer(int action, int typeId) {
        // The texts come from the configuration of the "/v1/game/timers" answer, so the timer
        // started here is one the client can look up there.
        const Json definitions = Json::parse(timers, nullptr, false);
        for (const Json& definition : definitions.is_array() ? definitions : Json::array()) {
            const Json data = definition.value("action_data", Json::object());
            if (definition.value("action", -1) == action && data.is_object() &&
                data.value("building_id", -1) == typeId) {
                const int timerId = definition.value("id", 0);
                std::erase_if(activeTimers, [timerId, typeId](const ActiveTimer& timer) {
                    return timer.timerId == timerId && timer.mapObjectId == typeId;
                });
                // The new run gets a number of its own even when it replaces another. It ends
                // "value" seconds after the request's pinned time, so a replay gives it the same
                // end.
                activeTimers.push_back({nextTimerId++, timerId, action, typeId,
                                        Now() + definition.value("value", std::int64_t{0})});
                return;
            }
        }
    }

    // Merges of the sample city's buildings (those built through the server keep the building
    // answers' own merge) change the stored city and the profile's wallet and experience.
    std::optional<RouteAnswer> SampleCityMerge(const RouteRequest& request) {
        static constexpr std::string_view kPrefix = "/v1/user/building/";
        const std::string action = FindParameter(request.parameters, "action");
        // Returning none for other actions leaves turns, moves and the like to the handlers that
        // follow.
        if (request.method != "PUT" || !request.path.starts_with(kPrefix) ||
            (action != "merge" && action != "build_merge" && action != "timer_merge" &&
             action != "timer_build_merge")) {
            return std::nullopt;
        }
        const std::optional<long long> target = Integer(request.path.substr(kPrefix.size()));
        // A building the building answers know was made through this server; its merge is theirs.
        // An id that is no number is left to them as well.
        if (!target || buildingAnswers.Knows(static_cast<int>(*target))) {
            return std::nullopt;
        }
        const int targetId = static_cast<int>(*target);
        // A missing or unreadable "bss_id" counts as sector 0.
        const int sector = static_cast<int>(Integer(FindParameter(request.parameters, "bss_id")).value_or(0));
        const auto catalogue = balances.find("/v1/game/building");
        // The merge gets the price as a callback bound to the request's sector, because the shop's
        // price depends on the sector as well as on the type.
        const CityAnswers::Answer merged = cityAnswers.Merge(
            targetId, action, request.parameters,
            catalogue != balances.end() ? catalogue->second : std::string(),
            [this, sector](int typeId) { return shopAnswers.PriceOf(typeId, sector); }, profile);
        // Runs for a refused merge too, where the profile has not changed and comes back as the
        // same text.
        SettleProfileExperience();
        return RouteAnswer{merged.status, merged.text};
    }
    // A turn ("rotate": "direction") or a removal to storage ("remove") of a building of the
    // sample city (those built through the server keep the building answers' own): the stored city
    // keeps the direction, or loses the building. A turn answers the building's record, a removal
    // "true", or "false" for a building that stands nowhere.
    std::optional<RouteAnswer> SampleCityTurnOrRemoval(const RouteRequest& request) {
        static constexpr std::string_view kPrefix = "/v1/user/building/";
        const std::string action = FindParameter(request.parameters, "action");
        if (request.method != "PUT" || !request.path.starts_with(kPrefix) ||
            (action != "rotate" && action != "remove" && action != "moving")) {
            return std::nullopt;
        }
        const std::optional<long long> mapId = Integer(request.path.substr(kPrefix.size()));
        // As with merges, a building made through the server is passed on to the building answers.
        if (!mapId || buildingAnswers.Knows(static_cast<int>(*mapId))) {
            return std::nullopt;
        }
        const int id = static_cast<int>(*mapId);
        if (action == "remove") {
            // The status is 200 in both cases; the text alone tells whether a building was
            // removed.
            return RouteAnswer{200, cityAnswers.RemoveBuilding(id) ? "true" : "false"};
        }
        if (action == "moving") {
            // A building the city does not hold is the building answers' (answered, not kept).
            return cityAnswers.FindBuilding(id) ? SampleCityMove(id, request.parameters) : std::nullopt;
        }
        const std::optional<long long> direction = Integer(FindParameter(request.parameters, "direction"));
        // The four directions are 0 to 3. A missing value fails the same test as 7 or -1, and the
        // stored city is not touched.
        if (!direction || *direction < 0 || *direction > 3) {
            return RouteAnswer{400, Json{{"code", 400},
                                         {"status", 400},
                                         {"name", "Error"},
                                         {"message", "\"direction\" is no direction"},
                                         {"type", ""}}
                                        .dump()};
        }
        if (!cityAnswers.SetDirection(id, static_cast<int>(*direction))) {
            return RouteAnswer{409, Json{{"code", 409},
                                         {"status", 409},
                                         {"name", "Error"},
                                         {"message", "building " + std::to_string(id) + " stands nowhere"},
                                         {"type", ""}}
                                        .dump()};
        }
        // Read again after the turn, so that the answer shows the new direction.
        const std::optional<std::string> record = cityAnswers.FindBuilding(id);
        return RouteAnswer{200, Json{{"happiness", CityAnswers::kHappiness},
                                     {"model", Json::parse(record.value_or("{}"), nullptr, false)}}
                                    .dump()};
    }
    // A move ("moving": "target_x", "target_y", or a tutorial's "x", "y") of a sample city's
    // building: the stored city keeps the new cell; the answer is the building's record. A
    // building that stands nowhere answers 404.
    std::optional<RouteAnswer> SampleCityMove(int id, const Parameters& parameters) {
        const std::optional<std::string> record = cityAnswers.FindBuilding(id);
        // A building that is not found becomes the text "null", which parses to a value that is no
        // object and so ends in the 404 below.
        const Json building = Json::parse(record.value_or("null"), nullptr, false);
        if (!building.is_object()) {
            return ErrorAnswer(404, "no building " + std::to_string(id) + " stands in the city");
        }
        // The form of the request is judged by "target_x" alone: when it is empty, both
        // coordinates are read from "x" and "y".
        const bool tutorial = FindParameter(parameters, "target_x").empty();
        const std::optional<int> x = Int32(FindParameter(parameters, tutorial ? "x" : "target_x"));
        const std::optional<int> y = Int32(FindParameter(parameters, tutorial ? "y" : "target_y"));
        if (!x || !y) {
            return ErrorAnswer(400, "the move names no cell (\"target_x\", \"target_y\")");
        }
        // A taken cell is answered with 200 and a text that says so, and the building stays where
        // it was.
        if (buildingAnswers.Occupied(id, *x, *y)) {
            return RouteAnswer{200, BuildingAnswers::OccupiedAnswer()};
        }
        // The position is one member holding both coordinates, so they change together.
        cityAnswers.SetBuildingMember(id, "building_position", Json{{"x", *x}, {"y", *y}}.dump());
        // Read back from the city rather than patched by hand, so that the answer is what the city
        // now stores. The sector is dropped, as in the records of a sector's map.
        Json moved = Json::parse(cityAnswers.FindBuilding(id).value_or("{}"), nullptr, false);
        moved.erase("business_sector_id");
        return RouteAnswer{200, Json{{"happiness", CityAnswers::kHappiness}, {"model", moved}}.dump()};
    }
    // An upgrade ("action" "upgrade") of any building of the city, the sample's or one built through
    // the server: pays the price the instance unlocks give its next level (the warehouse's
    // products, for one) from the stored wallet and warehouse and raises its level. A price the
    // player does not hold is refused with 409, changing nothing; a building that stands nowhere
    // changes nothing.
    std::optional<RouteAnswer> BuildingUpgrade(const RouteRequest& request) {
        static constexpr std::string_view kPrefix = "/v1/user/building/";
        if (request.method != "PUT" || !request.path.starts_with(kPrefix) ||
            FindParameter(request.parameters, "action") != "upgrade") {
            return std::nullopt;
        }
        const std::optional<int> mapId = Int32(request.path.substr(kPrefix.size()));
        if (!mapId || *mapId < 0) {
            return std::nullopt;  // the building answers refuse it
        }
        // Decides twice where the building lives: where its record is read from here, and which
        // store has its level raised at the end.
        const bool sample = !buildingAnswers.Knows(*mapId);
        const std::optional<std::string> record =
            sample ? cityAnswers.FindBuilding(*mapId) : buildingAnswers.FindConstructed(*mapId);
        const Json building = Json::parse(record.value_or("null"), nullptr, false);
        if (!building.is_object()) {
            // Answered as before this server kept upgrades, changing nothing: a game's own test
            // building that the server never saw.
            return RouteAnswer{200, "{}"};
        }
        // The unlock list is asked for as a client would ask, with this request's headers, so that
        // a header which changes that answer counts here too.
        const auto unlocks =
            cityAnswers.Handle("GET", "/v1/game/building-instances-unlock", {}, request.headers);
        // Looks up the price of the level after the present one: the first copy of a type at level
        // 2 is priced by that copy's unlock for level 3. A record without a copy number or level
        // counts as 1.
        const std::optional<Json> price =
            unlocks && unlocks->status == 200
                ? UnlockPriceOf(unlocks->text, building.value("building_id", 0),
                                building.value("instance_index", 1), building.value("building_level", 1) + 1)
                : std::nullopt;
        // Without a configured price the level goes up free of charge.
        if (price) {
            Json stored = Json::parse(profile, nullptr, false);
            // The price is taken from a parsed copy. On a shortage the copy is dropped and the
            // stored profile stays whole, even if a part had been taken from it already.
            if (const std::optional<std::string> shortage = PayPrice(stored, *price)) {
                return ErrorAnswer(
                    409, "the upgrade of building " + std::to_string(*mapId) + " is not paid: " + *shortage);
            }
            // Written back before the level is raised; past this point nothing refuses the
            // upgrade.
            profile = stored.dump();
        }
        if (sample) {
            cityAnswers.RaiseLevel(*mapId);
        } else {
            buildingAnswers.RaiseLevel(*mapId);
        }
        return RouteAnswer{200, "{}"};
    }
    // The type and the unlocked slots ("slots_available") of the building `mapId` on the stored
    // maps or among the buildings constructed through the server; none when it stands nowhere.
    std::optional<PlacedProducer> PlacedBuilding(int mapId) {
        // Goes through the sectors' maps one by one until the building turns up; a sector without
        // a map counts as empty. Each map is parsed anew, so the slots and the level are the
        // present ones.
        for (const int sector : {1, 3, 5, 0}) {
            const auto map = cityAnswers.Handle("GET", "/v1/user/map",
                                                {{"type", std::to_string(sector)}, {"player_id", "1"}}, {});
            const Json buildings =
                map && map->status == 200 ? Json::parse(map->text, nullptr, false) : Json();
            for (const Json& building :
                 buildings.is_object() ? buildings.value("map_buildings", Json::array()) : Json::array()) {
                if (building.value("building_map_id", -1) == mapId) {
                    return PlacedProducer{building.value("building_id", 0),
                                          building.value("slots_available", 0),
                                          building.value("building_level", 1)};
                }
            }
        }
        // Only when no map holds the id, the buildings made through the server are searched.
        const Json constructed = Json::parse(buildingAnswers.ConstructedText(), nullptr, false);
        for (const Json& building : constructed.is_array() ? constructed : Json::array()) {
            if (building.value("building_map_id", -1) == mapId) {
                return PlacedProducer{building.value("building_id", 0), building.value("slots_available", 0),
                                      building.value("building_level", 1)};
            }
        }
        return std::nullopt;
    }
    // Keeps the stored experience towards the next level after an answer that credited some.
    void SettleProfileExperience() {
        // With no level table among the balances the profile stays as it is.
        if (const auto levels = balances.find("/v1/game/level"); levels != balances.end()) {
            profile = SettleExperience(profile, levels->second);
        }
    }
    // Why a construction ("/v1/user/building", "/v1/tutorial/building") would go past the copies
    // of its type that the instance unlocks open at the profile's level; none for every other
    // request and for a construction within the limit (or of a type without unlocks, or with
    // no copy open yet, which the client's shop shows as locked).
    template <typename Param>
    std::optional<std::string> PastTheCopyLimit(std::string_view method, std::string_view path,
                                                const Param& param) const {
        // Only the two construction requests are limited. Orbs, gifts and rewards place their
        // buildings by other ways and do not pass here.
        if (method != "POST" || (path != "/v1/user/building" && path != "/v1/tutorial/building")) {
            return std::nullopt;
        }
        const std::optional<long long> typeId = Integer(param("building_id"));
        if (!typeId || *typeId < 0 || *typeId > std::numeric_limits<int>::max()) {
            return std::nullopt;  // the building answers refuse it
        }
        // The stored profile's level counts, not one set through SetPlayerLevel, which changes the
        // answers only.
        const Json stored = Json::parse(profile, nullptr, false);
        const int level = stored.is_object() ? stored.value("level", 0) : 0;
        const int type = static_cast<int>(*typeId);
        const std::optional<int> open = cityAnswers.OpenCopies(type, level);
        // Copies of the sample city and copies made through the server count together towards the
        // limit.
        const int standing = cityAnswers.CountOf(type) + buildingAnswers.CountOf(type);
        // With 3 copies open, 2 standing let the construction through as the third, and 3 standing
        // refuse it.
        if (!open || *open < 1 || standing < *open) {
            return std::nullopt;
        }
        return "building " + std::to_string(type) + " has " + std::to_string(standing) +
               " copies, the limit at level " + std::to_string(level) + " is " + std::to_string(*open);
    }
    // Must be called without the lock, which it takes itself.
    void SendJson(httplib::Response& response, int status, const std::string& text);
};

// Sends a JSON text, packed when the compression setting asks for it. It locks the mutex for a
// moment, so a caller that still holds it would block for good.
void LocalServer::State::SendJson(httplib::Response& response, int status, const std::string& text) {
    response.status = status;
    bool compressNow = false;
    {
        // Only the setting is read under the lock; the packing happens outside, so that a large
        // answer does not stop other requests.
        const std::lock_guard lock(mutex);
        // Refusals, the 700 notice and empty texts go out plain even while compression is on.
        compressNow = compress && status >= 200 && status < 300 && !text.empty();
    }
    if (compressNow) {
        const auto packed =
            http::CompressGzip(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        // The header tells the client that the body is packed: a JSON string whose content is the
        // Base64 form of the gzip data, and not the JSON answer itself.
        response.set_header("Compress-Enable", "1");
        response.set_content("\"" + http::EncodeBase64(packed) + "\"", "application/json");
    } else {
        response.set_content(text, "application/json");
    }
}

// Brings a request into recorded form, notes what is wrong with it, and then chooses its answer:
// an injection first, a refusal for wire problems second, the normal answer last. It runs on
// httplib's threads, so several may be in here at once.
void LocalServer::State::Handle(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    record.target = request.target;
    record.body = request.body;
    for (const auto& [name, value] : request.headers) {
        // httplib adds the peer's address as a header of its own; that is not part of the request.
        if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") {
            record.headers.emplace_back(name, value);
        }
    }
    const std::size_t question = request.target.find('?');
    // GET and HEAD carry their parameters in the query and the other methods in the body. A query
    // on a PUT, say, is not read.
    if (request.method == "GET" || request.method == "HEAD") {
        if (question != std::string::npos) {
            record.parameters = ParseParameters(std::string_view(request.target).substr(question + 1));
            // A target such as "/v1/user?" ends right after the question mark; it works but is
            // noted as a wire problem.
            if (question + 1 == request.target.size()) {
                record.problems.emplace_back("\"?\" without parameters");
            }
        }
    } else {
        record.parameters = ParseParameters(request.body);
    }
    // The master server's GET is a plain request outside the game server's wire rules.
    const bool masterRequest = record.path.rfind("/master/", 0) == 0;
    // A new device sends an empty "device_id" header until its first login has issued one, and the
    // HTTP parser drops empty headers: it is not missing on the login whose own "device_id"
    // parameter is empty too, nor on requests sent before any login (no access token yet).
    const bool newPlayerLogin =
        (record.path == "/v1/auth/login" &&
         std::any_of(record.parameters.begin(), record.parameters.end(),
                     [](const auto& p) { return p.first == "device_id" && p.second.empty(); })) ||
        (record.path != "/v1/auth/login" && FindHeader(record.headers, "access-token").empty());
    for (auto& line : masterRequest ? std::vector<std::string>() : CheckCommonHeaders(record.headers)) {
        // Compares with the exact wording of the message from CheckCommonHeaders. If that text
        // changes, a new player's first requests are refused again.
        if (!(newPlayerLogin && line == "header \"device_id\" missing")) {
            record.problems.push_back(std::move(line));
        }
    }
    // HEAD is checked by the rules for GET, as it is read and answered like one.
    for (auto& line : masterRequest ? std::vector<std::string>()
                                    : CheckBodyForm(request.method == "HEAD" ? "GET" : request.method,
                                                    record.headers, record.body)) {
        record.problems.push_back(std::move(line));
    }

    Injection injection;
    bool injected = false;
    std::chrono::milliseconds wait{0};
    bool strictNow = true;
    std::size_t index = 0;
    {
        // One lock covers the recording, the choice of an injection and the copies of the
        // settings, so two requests at once cannot take the same injection.
        std::unique_lock lock(mutex);
        std::string requestId = FindHeader(record.headers, "request-id");
        // The insert fails when the id is already there, which finds the repeat and stores a new
        // id in one step. A request without an id is not compared here.
        if (!requestId.empty() && !requestIds.insert(std::move(requestId)).second) {
            record.problems.push_back("header \"request-id\" repeats an earlier request's");
        }
        index = requests.size();
        // Recorded before it is answered, so that a test can already see a request that is being
        // held. The problems found so far are part of the copy.
        requests.push_back(record);
        injected = TakeInjection(record.method, record.path, injection);
        wait = delay;
        strictNow = strict;
        // The wait gives up the lock, so other requests and the test's own calls go on meanwhile.
        // It ends when the generation has moved past the one read here, or when the server stops.
        if (injected && injection.kind == InjectionKind::Hold) {
            ++held;
            const std::uint64_t generation = releaseGeneration;
            released.wait(lock, [&] { return stopping || releaseGeneration != generation; });
            --held;
            injected = false;  // a held request then gets its normal answer
        }
    }
    if (wait.count() > 0) {
        // Sleeps without the lock, so delayed requests wait side by side and not one after
        // another.
        std::this_thread::sleep_for(wait);
    }

    if (injected) {
        // The notice's "action" is the text the test queued. Its status of 700 keeps SendJson from
        // packing it.
        if (injection.kind == InjectionKind::Maintenance) {
            const Json notice = {{"id", 1},
                                 {"action", injection.body},
                                 {"title", "Maintenance"},
                                 {"text", "The server is being serviced."},
                                 {"data", Json::array()}};
            SendJson(response, 700, notice.dump());
        } else {
            // An injected answer is sent just as the test gave it, without compression.
            response.status = injection.status;
            response.set_content(injection.body, "application/json");
        }
    } else if (!record.problems.empty() && strictNow) {
        // "message" is a list here, one entry for each problem, unlike the single text of the
        // other error answers.
        Json error = {{"code", 400},
                      {"status", 400},
                      {"name", "Bad Request"},
                      {"type", "wire"},
                      {"message", Json(record.problems)}};
        response.status = 400;
        response.set_content(error.dump(), "application/json");
    } else {
        Answer(record, response);
    }
    const std::lock_guard lock(mutex);
    // ClearRequests may have emptied the list while the answer was made, so the index is checked
    // before the status is written.
    if (index < requests.size()) {
        requests[index].status = response.status;
    }
}

// Answers in three stages: first the endpoints that need no token, then under the lock the token
// check and the fixed endpoints, and last the registered families. Replay calls it too, with a
// record that holds no token. The caller must not hold the lock.
void LocalServer::State::Answer(const RecordedRequest& record, httplib::Response& response) {
    const std::string& method = record.method;
    const std::string& path = record.path;
    const auto param = [&record](const std::string& name) {
        for (const auto& [key, value] : record.parameters) {
            if (key == name) {
                return value;
            }
        }
        return std::string();
    };
    // Writes straight to the response without touching the lock, so unlike SendJson it can be used
    // while the lock is held.
    const auto error = [&response](int status, const std::string& message) {
        const Json body = {
            {"code", status}, {"status", status}, {"name", "Error"}, {"message", message}, {"type", ""}};
        response.status = status;
        response.set_content(body.dump(), "application/json");
    };
    // HEAD is answered like GET throughout.
    const bool isGet = method == "GET" || method == "HEAD";

    // The master server: "/master/<bundle version>" names the server this build talks to.
    if (path.rfind("/master/", 0) == 0 && isGet) {
        // Eight is the length of "/master/". The rest must consist of digits: "/master/123" is
        // answered, "/master/1.2" gets 404.
        const std::string version = path.substr(8);
        if (version.empty() || version.find_first_not_of("0123456789") != std::string::npos) {
            error(404, "no such build");
            return;
        }
        const Json entry = {
            {"name", "Local"}, {"url", BaseUrl()}, {"asset_bundles_url", BaseUrl() + "/bundles"}};
        SendJson(response, 200, entry.dump());
        return;
    }
    if (path == "/v1/ping/1" && isGet) {
        SendJson(response, 200, "1");
        return;
    }
    if (path == "/v1/servers" && isGet) {
        const Json list = Json::array(
            {{{"name", "Local"}, {"url", BaseUrl()}, {"asset_bundles_url", BaseUrl() + "/bundles"}}});
        SendJson(response, 200, list.dump());
        return;
    }
    if (path == "/v1/auth/web-urls" && isGet) {
        const auto pages = [](const std::string& page) {
            const std::string base = "https://farrowdale.example/";
            return Json{{"en", base + "en/" + page},
                        {"ar", base + "ar/" + page},
                        {"pt-BR", base + "pt-br/" + page},
                        {"es", base + "es/" + page}};
        };
        const Json links = {{"contact_email", "support@farrowdale.example"},
                            {"privacy_policy_url", pages("privacy")},
                            {"terms_of_use_url", pages("terms")},
                            {"data_collection", pages("data")},
                            {"apple_app_url", "https://apps.example/farrowdale"},
                            {"google_app_url", "https://play.example/farrowdale"}};
        SendJson(response, 200, links.dump());
        return;
    }
    if (path == "/v1/auth/login" && method == "POST") {
        std::string deviceId = param("device_id");
        Json answer;
        {
            // The lock ends with this block, because SendJson below takes it again.
            const std::lock_guard lock(mutex);
            if (deviceId.empty()) {
                // A device that has no id yet gets the next number, so the first one is
                // "local-device-1". The client is expected to send it back, since the answer
                // carries it as "device_id".
                deviceId = "local-device-" + std::to_string(nextDeviceNumber++);
            }
            const std::string newToken = http::NewUuid();
            // Stored before the override below is applied. An override changes the answer only;
            // the token issued here stays the valid one.
            tokens[newToken] = deviceId;
            answer = {{"access_token", newToken}, {"id", "1"},
                      {"version", "1.0.0"},       {"time", std::to_string(Now())},
                      {"device_id", deviceId},    {"need_migration", "False"}};
            if (!loginOverrides.empty()) {
                const Json members = Json::parse(loginOverrides.front(), nullptr, false);
                // Taken off the queue before it is checked, so a text that is no object fails one
                // login and not the following ones too.
                loginOverrides.pop_front();
                if (!members.is_object()) {
                    throw std::invalid_argument("a login override is no JSON object");
                }
                for (const auto& [key, value] : members.items()) {
                    // A null removes the member and anything else replaces or adds it: {"time":
                    // null, "need_migration": "True"} sends no time and asks for a migration.
                    if (value.is_null()) {
                        answer.erase(key);
                    } else {
                        answer[key] = value;
                    }
                }
            }
        }
        SendJson(response, 200, answer.dump());
        return;
    }

    std::unique_lock lock(mutex);
    const std::string token = FindHeader(record.headers, "access-token");
    // A replayed change has no token, as only the headers in KeptHeaderNames are stored with it;
    // it was checked when it was first made.
    if (!replaying && (token.empty() || !tokens.contains(token))) {
        lock.unlock();
        error(401, "log in first");
        return;
    }
    // One time for the whole answer; the pin goes with the lock (also when an answer throws).
    pinnedTime = replaying ? replayTime : Now();
    // Ties the pinned time to the lock. It is declared after the lock and so destroyed before it,
    // which means that an early return or an exception clears the pin while the lock is still
    // held.
    struct Unpin {
        std::unique_lock<std::mutex>& lock;
        std::optional<std::int64_t>& pin;
        ~Unpin() {
            // After Release another request may already have pinned its own time; without this
            // test the destructor would clear that one.
            if (lock.owns_lock()) {
                pin.reset();
            }
        }
        void Release() {
            // The pin goes first. Once the lock is open, the next request may read Now().
            pin.reset();
            lock.unlock();
        }
    } unpin{lock, pinnedTime};
    // Whether the answer is of a change the server keeps (see KeepChange).
    bool changes = false;
    std::string text;
    int status = 200;
    // Left empty, the refusal at the end uses a general text for its status.
    std::string problem;  // the message of a refused request, when it has its own
    // A form field that must be a whole number; none (and `problem` set) when it is not one.
    const auto integerParam = [&param, &problem](const std::string& name) -> std::optional<long long> {
        const std::string value = param(name);
        std::size_t used = 0;
        try {
            // The whole field has to be a number: "12abc" stops after two characters and is
            // refused, and an empty field makes the conversion throw and is refused too.
            const long long number = std::stoll(value, &used);
            if (used == value.size()) {
                return number;
            }
        } catch (const std::exception&) {
        }
        problem = "\"" + name + "\" is not a number: \"" + value + "\"";
        return std::nullopt;
    };
    // The booster of that id in the player's list; null (and `problem` set) when there is none.
    const auto findBooster = [this, &problem](long long id) -> Json* {
        // Returns a pointer into the stored list, so that a caller changes the player's own
        // booster. It is valid only while the list is not resized and the lock is held.
        for (Json& booster : boosters) {
            if (booster.value("id", -1LL) == id) {
                return &booster;
            }
        }
        problem = "no booster " + std::to_string(id);
        return nullptr;
    };
    if (path == "/v1/auth/logout" && method == "POST") {
        // Ends this token alone; other tokens of the same device stay valid.
        tokens.erase(token);
        text = "{}";
    } else if (path == "/v1/game/cache" && isGet) {
        Json etags = Json::object();
        for (const auto& [balancePath, answer] : balances) {
            // The keys go without their leading slash, "v1/game/building" for example, and the
            // tags are quoted just as in the ETag header of the balance itself.
            etags[balancePath.substr(1)] = "\"" + http::Md5Hex(answer) + "\"";
        }
        text = Json{{"etags", etags}}.dump();
    } else if (const auto balance = balances.find(path); balance != balances.end() && isGet) {
        const std::string etag = http::Md5Hex(balance->second);
        response.set_header("ETag", "\"" + etag + "\"");
        // The client's cached copy is current, so it gets 304 and no body. This return leaves the
        // lock and the pin to their destructors.
        if (StripQuotes(FindHeader(record.headers, "If-None-Match")) == etag) {
            response.status = 304;
            return;
        }
        text = balance->second;
    } else if (path == "/v1/user" && isGet) {
        text = profile;
        if (playerLevel) {
            // With a delay of 2, two answers still show the stored level and the third is the
            // first with the other one. The stored profile never changes.
            if (levelDelay > 0) {
                --levelDelay;
            } else {
                Json answer = Json::parse(profile);
                answer["level"] = *playerLevel;
                text = answer.dump();
            }
        }
    } else if (path == "/v1/user/0" && isGet) {
        // The bare number of seconds as text, not an object.
        text = std::to_string(Now());
    } else if (path == "/v1/user/0" && method == "PUT") {
        text = "{}";
    } else if (path == "/v1/game/factory-slots" && isGet) {
        text = factorySlots;
    } else if (path == "/v1/game/timers" && isGet) {
        text = timers;
    } else if (path == "/v1/user/timers" && isGet) {
        Json list = Json::array();
        for (const ActiveTimer& timer : activeTimers) {
            list.push_back({{"id", timer.id},
                            {"timer_id", timer.timerId},
                            {"action", timer.action},
                            {"map_object_id", timer.mapObjectId},
                            {"time", timer.time}});
        }
        text = list.dump();
    } else if (path.starts_with("/v1/user/timers/") && method == "POST") {
        // The rest of the path is a verb and a configuration id: "start/12" gives "start" and 12.
        const std::string rest = path.substr(std::string("/v1/user/timers/").size());
        const std::size_t slash = rest.find('/');
        const std::string verb = rest.substr(0, slash);
        int timerId = -1;
        try {
            // No slash, no number or a number out of range all end as -1, which is refused with
            // 404 below.
            timerId = slash == std::string::npos ? -1 : std::stoi(rest.substr(slash + 1));
        } catch (const std::exception&) {
            timerId = -1;
        }
        if (timerId < 0 || (verb != "start" && verb != "skip" && verb != "finish")) {
            status = 404;
        } else if (verb == "start") {
            // The timer runs for what its target names: the sector, building, merge, ruin,
            // partition or orb record's id, else the target's type id.
            const Json target = Json::parse(param("action_data"), nullptr, false);
            std::int64_t mapObjectId = 0;
            const auto integerOf = [](const Json& object, const char* key) {
                const auto it = object.find(key);
                return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
            };
            if (target.is_object()) {
                // The target's own "building_id" is the fallback. The first detail object found
                // below replaces it, even with 0 when its key is missing.
                mapObjectId = integerOf(target, "building_id");
                // Ordered by priority: the search stops at the first of these members that the
                // target has.
                for (const auto& [member, key] : {std::pair{"sector_action_data", "sector_id"},
                                                  std::pair{"building_action_data", "building_id"},
                                                  std::pair{"merge_action_data", "building_id"},
                                                  std::pair{"upgrade_action_data", "building_id"},
                                                  std::pair{"partition_action_data", "building_id"},
                                                  std::pair{"orb_action_data", "orb_id"}}) {
                    const auto it = target.find(member);
                    if (it != target.end() && it->is_object()) {
                        mapObjectId = integerOf(*it, key);
                        break;
                    }
                }
            }
            // An unknown configuration runs for no time.
            const Json definitions = Json::parse(timers, nullptr, false);
            int action = 0;
            std::int64_t duration = 0;
            for (const Json& definition : definitions.is_array() ? definitions : Json::array()) {
                if (definition.value("id", -1) == timerId) {
                    action = definition.value("action", 0);
                    // The length of the timer in seconds. An id that is not configured keeps
                    // action 0 and no length, so the timer has ended at the moment it starts.
                    duration = definition.value("value", std::int64_t{0});
                }
            }
            // Drops the sign, so -42 is stored as 42. A skip or a finish refuses negative ids and
            // could not end the timer otherwise.
            const std::int64_t id = mapObjectId < 0 ? -mapObjectId : mapObjectId;
            // A start of a running timer starts it again.
            std::erase_if(activeTimers, [timerId, id](const ActiveTimer& timer) {
                return timer.timerId == timerId && timer.mapObjectId == id;
            });
            // The end is counted from the pinned time, so the replayed start gives the timer the
            // same end as the first one did.
            activeTimers.push_back({nextTimerId++, timerId, action, id, Now() + duration});
            text = "{}";
            changes = true;
        } else {
            std::int64_t mapObjectId = 0;
            try {
                mapObjectId = std::stoll(param("map_object_id"));
            } catch (const std::exception&) {
                // A field that is missing or no number becomes -1 and is refused with 400 like a
                // negative id.
                mapObjectId = -1;
            }
            if (mapObjectId < 0) {
                status = 400;
            } else {
                // A skip or a finish ends the one timer of that configuration and map object; the
                // end of a running merge timer raises the building it ran for.
                bool mergeEnded = false;
                // A paid skip costs the price band of the time left ("timer_config" of the game
                // configuration), taken from the wallet.
                const bool paid = verb == "skip" && param("for_free") != "1";
                // The condition does more than choose: for the timer that ends it also takes the
                // skip price and informs the repairs. Each timer is looked at once, so each effect
                // happens once for it.
                std::erase_if(activeTimers, [&](const ActiveTimer& timer) {
                    const bool ends = timer.timerId == timerId && timer.mapObjectId == mapObjectId;
                    if (ends && paid) {
                        // The price follows the time left: a timer ending at 1300 and skipped at
                        // 1000 costs what the band covering 300 seconds says.
                        ChargeSkip(timer.time - Now());
                    }
                    mergeEnded = mergeEnded || (ends && timer.action == kMergeTimerAction);
                    if (ends) {
                        repairAnswers.OnTimerEnded(timer.action, static_cast<int>(mapObjectId));
                    }
                    return ends;
                });
                // The city is asked first, and the building answers only when it does not hold the
                // building. This waits until the timers have been gone through, so the level rises
                // once even if two matched.
                if (mergeEnded && !cityAnswers.RaiseLevel(static_cast<int>(mapObjectId))) {
                    buildingAnswers.RaiseLevel(static_cast<int>(mapObjectId));
                }
                // The answer is the same when no such timer ran, and such a request is kept as a
                // change too.
                text = "{}";
                changes = true;
            }
        }
    } else if (path == "/v1/user/energy" && isGet) {
        text = energyConfig;
    } else if (path == "/v1/purchase/offer/energy" && isGet) {
        text = energyOffers;
    } else if (path == "/v1/purchase/offer/workers" && isGet) {
        text = workerOffers;
    } else if (path == "/v1/game/workers" && isGet) {
        text = workerKinds;
    } else if (path == "/v1/user/booster" && isGet) {
        text = boosters.dump();
    } else if (path == "/v1/character/boost" && method == "POST") {
        const std::optional<long long> boosterId = integerParam("booster_id");
        // Each step runs only if the one before it succeeded, so `problem` names the first thing
        // that was wrong and is not overwritten by a later check.
        const std::optional<long long> characterId = boosterId ? integerParam("character_id") : std::nullopt;
        Json* booster = characterId ? findBooster(*boosterId) : nullptr;
        if (booster == nullptr) {
            status = 400;
        } else if (booster->value("amount", 0) <= 0) {
            status = 400;
            problem = "booster " + std::to_string(*boosterId) + ": none left";
        } else {
            (*booster)["amount"] = booster->value("amount", 0) - 1;
            // "duration" may carry a fraction in the data; it is cut to whole seconds here.
            const auto duration = static_cast<std::int64_t>(booster->value("duration", 0.0));
            // "cool_down" is the moment at which the boost ends, not its length.
            text = Json{{"cool_down", Now() + duration}}.dump();
            changes = true;
        }
    } else if (path == "/v1/user/booster/buy" && method == "POST") {
        const std::optional<long long> boosterId = integerParam("booster_id");
        Json* booster = boosterId ? findBooster(*boosterId) : nullptr;
        if (booster == nullptr) {
            status = 400;
        } else {
            (*booster)["amount"] = booster->value("amount", 0) + 1;
            // Buying answers the player's whole list with the raised amount. No price is taken
            // from the wallet.
            text = boosters.dump();
            changes = true;
        }
    } else if (path == "/v1/notification/reward" && isGet) {
        text = Json{{"id", 0}, {"action", ""}, {"title", ""}, {"text", ""}, {"data", Json::array()}}.dump();
    } else if (path == "/v1/user/transition" && isGet) {
        text = "{}";
    } else if (path == "/v1/user/migration/reward" && isGet) {
        text = migrationRewards;
    } else if (path == "/v1/user/migration/apply" && method == "POST") {
        int state = 2;
        // Each poll uses up one queued state, so a test can let the client wait through several
        // before it is done.
        if (!migrationStates.empty()) {
            state = migrationStates.front();
            migrationStates.pop_front();
        }
        text = Json{{"state", state}}.dump();
    } else if (path == "/v1/notification" && isGet) {
        text = Json::array({{{"type", 1},
                             {"erasable", false},
                             {"status", true},
                             {"delivery_type", true},
                             {"title", "Localization/NOTIFICATION_WAS_ONLINE_TITLE"},
                             {"text", "Localization/NOTIFICATION_WAS_ONLINE_TEXT"},
                             {"data", {{"duration", 24}}},
                             {"delivery_time", {{"from", "22:00"}, {"to", "08:00"}}}}})
                   .dump();
    } else if (path == "/v1/game/asset-bundles" && isGet) {
        text = Json{{"LinuxPlayer", 1}, {"Android", 1}}.dump();
    } else if (path == "/v1/purchase/offer/restore" && method == "POST") {
        text = "[]";  // nothing was bought here
    } else if (path == "/v1/user/social-networking" && (method == "POST" || method == "DELETE")) {
        if (!param("connection_type").empty()) {
            // Play Games: the answer is the device id the account plays under, as plain text.
            const std::string deviceId = replaying ? std::string() : tokens.at(token);
            unpin.Release();
            response.status = 200;
            response.set_content(deviceId, "text/plain");
            return;
        }
        // Linking an account needs both fields. Neither this answer nor the one for PUT below
        // changes anything stored.
        if (param("social_id").empty() || param("type").empty()) {
            status = 400;
        } else {
            text = Json{{"access_token", token}}.dump();  // a new account: no city to offer
        }
    } else if (path.starts_with("/v1/user/social-networking/") && method == "PUT") {
        text = Json{{"access_token", token}}.dump();
    } else if (std::optional<RouteAnswer> routed =
                   routes.Answer(RouteRequest{method, path, record.parameters, record.headers})) {
        // Every 2xx answer of a family is kept, reads too: some start a count at their first ask.
        if (routed->keep && routed->status >= 200 && routed->status < 300) {
            // Has to happen before the release: it needs the lock for the kept list and the pin
            // for the time it stores.
            KeepChange(record, routed->status, routed->text);
        }
        // SendJson takes the lock again, so it must be open by then.
        unpin.Release();
        SendJson(response, routed->status, routed->text);
        return;
    } else {
        status = 404;
    }
    // Only a fixed endpoint that set `changes` is kept, and only when it succeeded; a refused one
    // altered nothing that a replay would need.
    if (changes && status == 200) {
        KeepChange(record, status, text);
    }
    unpin.Release();
    if (status != 200) {
        // The specific message wins; otherwise a 404 names the method and path, and other refusals
        // say only "bad parameters".
        error(status, !problem.empty() ? problem
                      : status == 404  ? "no such endpoint: " + method + " " + path
                                       : "bad parameters");
        return;
    }
    SendJson(response, 200, text);
}

// The folder is fixed when the program is built, through the macro.
std::string LocalServer::DefaultDataDir() {
    return FD_LOCALSERVER_DATA_DIR;
}

LocalServer::LocalServer() : LocalServer(Options{}) {}

// Only stores the options. No file is read and no port is opened before Start, so a failure can be
// reported through LastError.
LocalServer::LocalServer(Options options) : m_state(std::make_unique<State>()) {
    m_state->options = std::move(options);
}

// The serving thread refers to the State, so it has to be joined before the State is destroyed.
LocalServer::~LocalServer() {
    Stop();
}

// Brings the server up in a fixed order: checks, data, kept changes, routes, port, thread. It
// returns false at the first step that fails, with LastError giving the reason.
bool LocalServer::Start() {
    // Calling it on a running server changes nothing and succeeds.
    if (m_state->running) {
        return true;
    }
    if (m_state->started) {
        m_state->lastError = "a stopped server cannot start again";
        return false;
    }
    if (!IsLoopback(m_state->options.host)) {
        m_state->lastError = "only loopback addresses are served, not " + m_state->options.host;
        return false;
    }
    {
        // LoadData expects the lock. It is given back before the replay, which locks for each
        // change.
        const std::lock_guard lock(m_state->mutex);
        if (!m_state->LoadData()) {
            return false;
        }
    }
    // Done before the port is open, so no client request can arrive while the replay switches off
    // the token check and fixes the time.
    if (!m_state->options.stateDir.empty() && !RestoreKeptState()) {
        return false;
    }
    // Taken only now, because restoring may have replaced the State; a reference from before would
    // point to the destroyed one.
    State& state = *m_state;
    {
        const std::lock_guard lock(state.mutex);
        state.stopping = false;
    }
    // Set before the port is bound, so an object whose bind failed does not start a second time
    // either. The routes below are then added to the httplib server only once.
    state.started = true;
    const auto handler = [&state](const httplib::Request& request, httplib::Response& response) {
        state.Handle(request, response);
    };
    if (state.options.bundleStore) {
        state.options.bundleStore->Mount(state.server);  // before the catch-all routes
    }
    // The object storage of the offer pictures: one sample picture for every offer number.
    state.server.Get(R"(/storage/Offers/\d{1,9}\.png)",
                     [&state](const httplib::Request& request, httplib::Response& response) {
                         // The pictures do not pass through Handle: they need no token, are not
                         // checked against the wire rules, and are listed apart from the other
                         // requests.
                         const std::lock_guard lock(state.mutex);
                         state.offerPictureRequests.push_back(request.path);
                         if (state.offerPicture.empty()) {
                             response.status = 404;
                             response.set_content("not found", "text/plain");
                             return;
                         }
                         response.status = 200;
                         response.set_content(state.offerPicture, "image/png");
                     });
    // httplib gives HEAD requests to the GET handlers, so this covers both. The catch-alls come
    // after the more specific routes because the first pattern that matches is used.
    state.server.Get(".*", handler);
    state.server.Post(".*", handler);
    state.server.Put(".*", handler);
    state.server.Delete(".*", handler);
    if (state.options.keepAlive) {
        // An answer larger than the server holds goes out in more than one write; with Nagle's
        // algorithm the later ones would wait for the client's delayed acknowledgement.
        state.server.set_tcp_nodelay(true);
        // In practice without limit, so that a client's connection is not closed after some number
        // of requests.
        state.server.set_keep_alive_max_count(std::numeric_limits<int>::max());
        // A positive `requestWaitSeconds` takes precedence. Otherwise `keepAliveSeconds` is used,
        // raised to at least 1.
        state.server.set_keep_alive_timeout(state.options.requestWaitSeconds > 0
                                                ? state.options.requestWaitSeconds
                                                : std::max(1, state.options.keepAliveSeconds));
    } else {
        // One request per connection: nothing waits in a keep-alive read when the server stops.
        state.server.set_keep_alive_max_count(1);
        if (state.options.requestWaitSeconds > 0) {
            state.server.set_keep_alive_timeout(state.options.requestWaitSeconds);
        }
    }
    // An exception thrown while answering, such as that for an override that is no object, becomes
    // a 500 with its message in the body, so that a test sees the cause.
    state.server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr exception) {
            std::string message = "internal error";
            try {
                if (exception) {
                    std::rethrow_exception(exception);
                }
            } catch (const std::exception& caught) {
                message = caught.what();
            } catch (...) {
            }
            response.status = 500;
            response.set_content(
                Json{{"code", 500}, {"status", 500}, {"name", "Internal"}, {"message", message}, {"type", ""}}
                    .dump(),
                "application/json");
        });
    // Port 0 lets the system choose a free one, which `port` then holds. Both ways give -1 when
    // the bind fails.
    if (state.options.port == 0) {
        state.port = state.server.bind_to_any_port(state.options.host);
    } else {
        state.port =
            state.server.bind_to_port(state.options.host, state.options.port) ? state.options.port : -1;
    }
    if (state.port <= 0) {
        state.lastError = "cannot listen on " + state.options.host + ":" + std::to_string(state.options.port);
        return false;
    }
    // The port is bound by now, so connections made before the loop runs wait in the system's
    // queue and are not refused.
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // The socket already listens; wait only until the serving loop runs, so that a stop cannot
    // come before it started.
    for (long step = 0; !state.server.is_running(); ++step) {
        // A limit on the number of tries, not on time. When it is reached the thread is stopped
        // and joined before the failure is returned, since destroying a joinable thread would end
        // the program.
        if (step > 100'000'000) {
            state.lastError = "the serving loop did not start";
            state.server.stop();
            state.thread.join();
            return false;
        }
        std::this_thread::yield();
    }
    state.running = true;
    return true;
}

// Rebuilds the city by answering the kept changes again on top of the sample. Kept data that
// cannot be used does not stop the start: it is set aside, and the sample is served. Runs before
// the server listens.
bool LocalServer::RestoreKeptState() {
    StateStore store(m_state->options.stateDir, m_state->options.cityScale);
    std::string error;
    // A reset that cannot delete the old file ends the start, so the old city is not served when a
    // new one was asked for.
    if (m_state->options.resetState) {
        if (!store.Remove(error)) {
            m_state->lastError = error;
            return false;
        }
        m_state->Report("the kept city was deleted: serving the sample city");
    }
    StateStore::Read read = store.Load();
    std::string why = read.error;
    // The replay is tried only when a file was found and could be read. It fills `why` itself when
    // it fails, and the report below uses that.
    if (read.found && why.empty() && !m_state->Replay(read.changes, why)) {
        // A part of the changes went in: start again from the sample alone.
        auto fresh = std::make_unique<State>();
        // Only the options are carried over. LoadData then fills the new State, and its callbacks
        // refer to the new object instead of the old one.
        fresh->options = m_state->options;
        m_state = std::move(fresh);
        const std::lock_guard lock(m_state->mutex);
        if (!m_state->LoadData()) {
            return false;
        }
    }
    State& state = *m_state;
    if (!why.empty()) {
        // The file is moved away rather than overwritten, because the next change would otherwise
        // be saved over it. An empty result means that the move failed, and the report then gives
        // that error.
        const std::filesystem::path aside = store.SetAside(error);
        state.Report("the kept city in " + store.File().string() + " cannot be used: " + why + "; " +
                     (aside.empty() ? error : "it is kept as " + aside.string()) +
                     "; serving the sample city");
        // Without this the unusable changes would be written again, ahead of the new ones.
        read.changes.clear();
    } else if (read.found) {
        state.Report("restored the city from " + store.File().string() + " (" +
                     std::to_string(read.changes.size()) + " changes)");
    }
    state.restoredChanges = static_cast<int>(read.changes.size());
    // New changes are appended to these, so the next save again holds the full sequence from the
    // sample on.
    state.kept = std::move(read.changes);
    // Handed over last, after the messages that still use it. From here on KeepChange writes to
    // the file.
    state.store = std::move(store);
    return true;
}

// Ends the serving and waits for the thread. The order matters: held requests are woken first,
// because the join would otherwise wait for handlers that nobody releases.
void LocalServer::Stop() {
    State& state = *m_state;
    if (!state.running) {
        return;
    }
    {
        // Set under the lock, so that a request just about to wait cannot miss both the flag and
        // the wake-up after it.
        const std::lock_guard lock(state.mutex);
        state.stopping = true;
    }
    state.released.notify_all();
    state.server.stop();
    state.thread.join();
    state.running = false;
}

bool LocalServer::IsRunning() const {
    return m_state->running;
}

std::string LocalServer::LastError() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->lastError;
}

int LocalServer::Port() const {
    return m_state->port;
}

std::string LocalServer::BaseUrl() const {
    return m_state->BaseUrl();
}

// Returns a copy, so the caller can look through it while further requests come in. A request that
// is still held is already in it.
std::vector<RecordedRequest> LocalServer::Requests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

std::vector<std::string> LocalServer::OfferPictureRequests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->offerPictureRequests;
}

// The ids are forgotten along with the requests, so an id used before no longer counts as a
// repeat.
void LocalServer::ClearRequests() {
    const std::lock_guard lock(m_state->mutex);
    m_state->requests.clear();
    m_state->requestIds.clear();
}

// Queues one answer for the next request whose path begins with `pathPrefix`, whatever its method.
// Several calls queue up and are used in turn.
void LocalServer::FailNext(int status, std::string body, std::string pathPrefix) {
    const std::lock_guard lock(m_state->mutex);
    m_state->injections.push_back(
        {InjectionKind::Status, std::move(pathPrefix), status, std::move(body), {}});
}

// Unlike FailNext this asks for the exact path and method, so AnswerNext("GET", "/v1/user", ...)
// leaves "/v1/user/timers" alone.
void LocalServer::AnswerNext(std::string method, std::string path, int status, std::string body) {
    const std::lock_guard lock(m_state->mutex);
    m_state->injections.push_back(
        {InjectionKind::Status, std::move(path), status, std::move(body), std::move(method)});
}

void LocalServer::RefuseNextPurchase(std::string message) {
    const std::lock_guard lock(m_state->mutex);
    m_state->storeAnswers.RefuseNextPurchase(std::move(message));
}

void LocalServer::DropNextPurchaseAnswer() {
    const std::lock_guard lock(m_state->mutex);
    m_state->storeAnswers.DropNextPurchaseAnswer();
}

void LocalServer::SetSpecialOffers(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->storeAnswers.SetSpecialOffers(std::move(json));
}

std::map<std::string, int> LocalServer::CreditedOrders() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->storeAnswers.CreditedOrders();
}

void LocalServer::RefuseNextSplit(std::string message) {
    const std::lock_guard lock(m_state->mutex);
    m_state->splitAnswers.RefuseNextSplit(std::move(message));
}

// The `action` travels in the injection's body and comes out as the "action" of the notice.
void LocalServer::MaintenanceNext(std::string action, std::string pathPrefix) {
    const std::lock_guard lock(m_state->mutex);
    m_state->injections.push_back(
        {InjectionKind::Maintenance, std::move(pathPrefix), 700, std::move(action), {}});
}

// The request is held, not replaced: once released it gets its normal answer, or its refusal when
// it breaks the wire rules.
void LocalServer::HoldNext(std::string pathPrefix) {
    const std::lock_guard lock(m_state->mutex);
    m_state->injections.push_back({InjectionKind::Hold, std::move(pathPrefix), 0, {}, {}});
}

// Frees the requests that are waiting now. Hold injections still in the queue stay there and hold
// the next request that fits, until another release.
void LocalServer::ReleaseHeld() {
    {
        const std::lock_guard lock(m_state->mutex);
        ++m_state->releaseGeneration;
    }
    m_state->released.notify_all();
}

int LocalServer::HeldCount() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->held;
}

// True also while a Hold is only queued, as it could catch the next request. Useful before waiting
// for an answer that might not come by itself.
bool LocalServer::MayHoldAnswers() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->held > 0 || m_state->delay.count() > 0 ||
           std::any_of(m_state->injections.begin(), m_state->injections.end(),
                       [](const auto& injection) { return injection.kind == InjectionKind::Hold; });
}

// Requests copy the delay when they arrive, so a change does not affect one that is already
// waiting.
void LocalServer::SetDelay(std::chrono::milliseconds delay) {
    const std::lock_guard lock(m_state->mutex);
    m_state->delay = delay;
}

void LocalServer::SetCompressAnswers(bool compress) {
    const std::lock_guard lock(m_state->mutex);
    m_state->compress = compress;
}

void LocalServer::SetStrict(bool strict) {
    const std::lock_guard lock(m_state->mutex);
    m_state->strict = strict;
}

// SetPlayerLevel(9, 2) lets two more "/v1/user" answers go out with the stored level and shows 9
// from the third on. The stored profile, and what is decided by it, keeps its own level.
void LocalServer::SetPlayerLevel(int level, int afterProfileAnswers) {
    const std::lock_guard lock(m_state->mutex);
    m_state->playerLevel = level;
    m_state->levelDelay = afterProfileAnswers;
}

// A value of 0 or more stops the clock at that second, and a negative one returns to the system
// clock. A request that is being answered keeps its pinned time.
void LocalServer::SetServerTime(std::int64_t seconds) {
    const std::lock_guard lock(m_state->mutex);
    m_state->serverTime = seconds;
}

void LocalServer::SetMarketplaceCatalogue(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->marketplaceAnswers.SetCatalogue(std::move(json));
}

void LocalServer::SetSouk(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->soukAnswers.SetSouk(std::move(json));
}

std::set<int> LocalServer::RemovedChests() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->mapContentAnswers.RemovedChests();
}

int LocalServer::SoukShuffles() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->soukAnswers.Shuffles();
}

int LocalServer::MarketplaceUsedCount(int itemId) const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->marketplaceAnswers.UsedCount(itemId);
}

void LocalServer::SetPrompts(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->promptAnswers.SetPrompts(std::move(json));
}

void LocalServer::SetTutorial(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->tutorialAnswers.SetTutorial(std::move(json));
}

std::vector<int> LocalServer::CompletedTutorialSteps() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->tutorialAnswers.CompletedSteps();
}

std::string LocalServer::Prompts() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->promptAnswers.Prompts();
}

// The text is served as given, without a check. Start loads the file's own text, so this has to be
// called after it.
void LocalServer::SetEnergyConfig(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->energyConfig = std::move(json);
}

// Both texts have to parse before anything is changed; on false the profile is as it was. The list
// replaces the "workers_data" member as a whole.
bool LocalServer::SetWorkersData(const std::string& json) {
    const std::lock_guard lock(m_state->mutex);
    Json workers = Json::parse(json, nullptr, false);
    Json profile = Json::parse(m_state->profile, nullptr, false);
    if (!workers.is_array() || !profile.is_object()) {
        return false;
    }
    profile["workers_data"] = std::move(workers);
    m_state->profile = profile.dump();
    return true;
}

void LocalServer::SetEventData(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->eventAnswers.SetText(std::move(json));
}

int LocalServer::EventFinalisations() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->eventAnswers.Finalised();
}

void LocalServer::SetCars(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->carAnswers.Cars(std::move(json));
}

void LocalServer::SetMigrationRewards(std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->migrationRewards = std::move(json);
}

// Adds to the states still waiting, so repeated calls make one longer sequence.
void LocalServer::QueueMigrationStates(std::vector<int> states) {
    const std::lock_guard lock(m_state->mutex);
    m_state->migrationStates.insert(m_state->migrationStates.end(), states.begin(), states.end());
}

// The text is parsed only when the login comes, so a wrong one shows up there as a 500 and not
// here.
void LocalServer::OverrideNextLogin(std::string members) {
    const std::lock_guard lock(m_state->mutex);
    m_state->loginOverrides.push_back(std::move(members));
}

// Changes the text and with it the ETag, so a client that sends its old tag gets the new text
// instead of 304. A path that was not among the balances is served and listed in "/v1/game/cache"
// from then on. Start writes the files' texts again, so this belongs after it.
void LocalServer::SetBalance(const std::string& path, std::string json) {
    const std::lock_guard lock(m_state->mutex);
    m_state->balances[path] = std::move(json);
}

// The bare MD5, without the quotes that the header has; empty for a path that is no balance.
std::string LocalServer::BalanceEtag(const std::string& path) const {
    const std::lock_guard lock(m_state->mutex);
    const auto found = m_state->balances.find(path);
    return found == m_state->balances.end() ? std::string() : http::Md5Hex(found->second);
}

// Shows the profile as stored, without the level SetPlayerLevel puts into the answers.
std::string LocalServer::StoredProfile() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->profile;
}

std::string LocalServer::StoredLockedSectors() const {
    const std::lock_guard lock(m_state->mutex);
    const auto answer = m_state->cityAnswers.Handle(
        "GET", "/v1/user/locked-sector/" + std::to_string(CityAnswers::kCityId), {}, {});
    return answer && answer->status == 200 ? answer->text : std::string();
}

// Only the sample city's part of the sector, as the city answers hold it; buildings made through
// the server are in StoredConstructions. Empty when there is no such map.
std::string LocalServer::StoredMap(int sector) const {
    const std::lock_guard lock(m_state->mutex);
    const auto answer = m_state->cityAnswers.Handle(
        "GET", "/v1/user/map", {{"type", std::to_string(sector)}, {"player_id", "1"}}, {});
    return answer && answer->status == 200 ? answer->text : std::string();
}

// Puts a timer in place without a request, with an absolute end time. Unlike a start it does not
// replace a run of the same timer, and it is not kept for a later start of the server.
void LocalServer::AddActiveTimer(int timerId, std::int64_t mapObjectId, std::int64_t endTime) {
    const std::lock_guard lock(m_state->mutex);
    int action = 0;
    const Json definitions = Json::parse(m_state->timers, nullptr, false);
    for (const Json& definition : definitions.is_array() ? definitions : Json::array()) {
        if (definition.value("id", -1) == timerId) {
            // The action comes from the configuration, because it decides what the end of the
            // timer does, a merge for example. It stays 0 for an id that is not configured.
            action = definition.value("action", 0);
        }
    }
    m_state->activeTimers.push_back({m_state->nextTimerId++, timerId, action, mapObjectId, endTime});
}

std::string LocalServer::StoredTimers() const {
    const std::lock_guard lock(m_state->mutex);
    Json list = Json::array();
    for (const ActiveTimer& timer : m_state->activeTimers) {
        // Leaves out the run's own number, so that a timer that was started again compares equal
        // when its end is the same.
        list.push_back(
            {{"timer_id", timer.timerId}, {"map_object_id", timer.mapObjectId}, {"time", timer.time}});
    }
    return list.dump();
}

std::string LocalServer::StoredConstructions() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->buildingAnswers.ConstructedText();
}

int LocalServer::RestoredChanges() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->restoredChanges;
}

// The map is ordered by token, so for a device with several logins this gives the token that sorts
// first, not the latest. Empty when the device has none.
std::string LocalServer::TokenOf(const std::string& deviceId) const {
    const std::lock_guard lock(m_state->mutex);
    for (const auto& [token, device] : m_state->tokens) {
        if (device == deviceId) {
            return token;
        }
    }
    return {};
}

}  // namespace fd::localserver
