#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundlePath.h"
#include "data/resources/AtlasManager.h"
#include "data/resources/ResourceManagers.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/http/IHttpClient.h"
#include "platform/prefs/DataFolders.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {

// Runs routines for a test.
class RoutineRunner final : public engine::Component {};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A content folder of the addressable system, written by the test: add assets, then Write.
class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_root; }

    void Add(const std::string& address, const std::string& kind, const nlohmann::json& record,
             std::vector<std::string> labels = {});
    void Write() const;
    std::string GuidOf(const std::string& address) const { return m_guids.at(address); }

private:
    std::filesystem::path m_root;
    nlohmann::json m_assets = nlohmann::json::array();
    std::map<std::string, std::string> m_guids;
};

// Records of the asset files.
inline nlohmann::json SpriteRecord(const std::string& name, int width = 128, int height = 96) {
    return {{"name", name}, {"width", width}, {"height", height}, {"pivot", {width / 2, 0}}};
}
inline nlohmann::json AtlasRecord(const std::vector<std::string>& spriteNames) {
    nlohmann::json sprites = nlohmann::json::array();
    for (const std::string& name : spriteNames) {
        sprites.push_back(SpriteRecord(name, 32, 32));
    }
    return {{"sprites", sprites}};
}
inline nlohmann::json TemplateRecord(const std::string& builder) {
    return {{"template", builder}};
}
inline nlohmann::json SettingsRecord(const std::string& className, nlohmann::json data) {
    return {{"class", className}, {"data", std::move(data)}};
}

// The building every policy test serves: art id 205, level 1 and level 2 with their own view and
// sprite.
struct SampleBuilding {
    static constexpr int kArtId = 205;
    static inline const std::string kConfig = "Assets/ScriptableObjects/BuildingConfigs/House.asset";
    static inline const std::string kStorage =
        "Assets/ScriptableObjects/BuildingConfigs/BuildingConfigsStorage.asset";
    static std::string View(int level) {
        return "Assets/Art/Prefabs/Buildings/House_" + std::to_string(level) + ".prefab";
    }
    static std::string Sprite(int level) {
        return "Assets/Art/Textures/Buildings/House_" + std::to_string(level) + ".png";
    }
    static std::string Builder(int level) { return "House_" + std::to_string(level); }

    static nlohmann::json Config() {
        nlohmann::json levels = nlohmann::json::array();
        for (int level = 1; level <= 2; ++level) {
            levels.push_back({{"Level", level}, {"View", View(level)}, {"Sprite", Sprite(level)}});
        }
        return {{"BuildingId", kArtId}, {"Levels", levels}};
    }
    static void Register(assets::TemplateRegistry& templates) {
        for (int level = 1; level <= 2; ++level) {
            templates.Register(Builder(level), [level](engine::GameObject& root) {
                root.AddComponent<MapObjectView>();
                root.CreateChild("Roof_" + std::to_string(level));
            });
        }
    }
    // The building's assets as content entries.
    static void AddTo(ContentFolder& content) {
        content.Add(kConfig, "settings", SettingsRecord("BuildingConfig", Config()), {"buildings_resources"});
        content.Add(kStorage, "settings",
                    SettingsRecord("BuildingConfigsStorage",
                                   {{"Configs", {{{"BuildingId", kArtId}, {"Path", kConfig}}}}}));
        for (int level = 1; level <= 2; ++level) {
            content.Add(View(level), "template", TemplateRecord(Builder(level)));
            content.Add(Sprite(level), "sprite", SpriteRecord("House_" + std::to_string(level)));
        }
    }
    // The building's assets as the records of one bundle file.
    static nlohmann::json BundleAssets() {
        nlohmann::json assets = nlohmann::json::array();
        nlohmann::json config = SettingsRecord("BuildingConfig", Config());
        config["name"] = "House";
        config["path"] = kConfig;
        config["kind"] = "settings";
        assets.push_back(config);
        for (int level = 1; level <= 2; ++level) {
            nlohmann::json view = TemplateRecord(Builder(level));
            view["name"] = Builder(level);
            view["path"] = View(level);
            view["kind"] = "template";
            assets.push_back(view);
            nlohmann::json sprite = SpriteRecord("House_" + std::to_string(level));
            sprite["path"] = Sprite(level);
            sprite["kind"] = "sprite";
            assets.push_back(sprite);
        }
        return assets;
    }
};

inline std::string BundleText(const std::string& name, const nlohmann::json& assets) {
    return nlohmann::json{{"bundle", name}, {"assets", assets}}.dump(2);
}

// A settings-asset store over `folder`, for a test's ResourceManagers.
inline std::shared_ptr<assets::SettingsAssetStore> SettingsIn(const std::filesystem::path& folder) {
    return std::make_shared<assets::SettingsAssetStore>(folder);
}

// Process-wide state the resource services keep, back to that of a new process, with the
// settings assets of `managers` (the test's own, made over SettingsIn(folder)) holding a path
// table and build settings of `bundleVersion`, which its bundle paths read.
inline void ResetResourcesState(ResourceManagers& managers, int bundleVersion = 57) {
    const std::filesystem::path settingsFolder = managers.ScriptableObjects().Store().Folder();
    testing_support::ResetProcessState();
    WriteFile(settingsFolder / "ScriptableObjectsPathHandler.json",
              R"({"_paths": [{"name": "BuildSettings", "path": "BuildSettings"}]})");
    WriteFile(settingsFolder / "BuildSettings.json",
              nlohmann::json{{"_bundleVersion", bundleVersion}}.dump());
}

inline void ClearResourcesState() {
    prefs::DataFolders::Reset();
}

// Ticks `engine` until `done` holds, at most `limit` frames.
inline ::testing::AssertionResult TickUntil(engine::Engine& engine, const std::function<bool()>& done,
                                            const std::string& what, int limit = 200, float delta = 0.1f) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) {
            return ::testing::AssertionSuccess();
        }
        engine.Tick(delta);
    }
    return done()
               ? ::testing::AssertionSuccess()
               : ::testing::AssertionFailure() << "gave up after " << limit << " frames waiting for " << what;
}

// An HTTP client that answers at the Deferred phase of a later frame, from a table of answers by
// URL (GET and HEAD alike, HEAD without the body); a URL without an answer gets 404. Queued
// failures of a method and URL are used first, one per request.
class ScriptedHttp final : public http::IHttpClient {
public:
    explicit ScriptedHttp(engine::IFrameHooks& frames);
    ~ScriptedHttp() override;

    void Get(const std::string& url, http::HttpCompletion completion) override;
    void Send(const http::HttpRequest& request, http::HttpCompletion completion) override;

    void Serve(const std::string& url, const std::string& body) { m_files[url] = body; }
    // The next `method` request of `url` gets `response`.
    void FailNext(const std::string& url, http::HttpResponse response,
                  http::HttpMethod method = http::HttpMethod::Get);
    static http::HttpResponse NoAnswer();
    static http::HttpResponse Status(long status);
    // Answers of `method` requests of `url` wait `frames` frames more than the others.
    void Delay(const std::string& url, int frames, http::HttpMethod method = http::HttpMethod::Get);
    // Requests of a method and URL so far.
    int CountOf(http::HttpMethod method, const std::string& url) const;

    std::vector<http::HttpRequest> requests;

private:
    struct Pending {
        http::HttpRequest request;
        http::HttpCompletion completion;
        std::int64_t frame = 0;
    };

    void Answer(std::int64_t frame);

    engine::IFrameHooks& m_frames;
    signals::ScopedConnection m_connection;
    std::vector<Pending> m_pending;
    std::map<std::string, std::string> m_files;
    std::map<std::pair<http::HttpMethod, std::string>, std::vector<http::HttpResponse>> m_failures;
    std::map<std::pair<http::HttpMethod, std::string>, int> m_delays;
};

}  // namespace fd::test
