/*
 * Loads assets and downloads content by key, using a catalogue that maps keys to files, and counts
 * the holds on each asset. An asynchronous call creates an operation, schedules its work and
 * returns the handle; the work then resolves the key, fetches missing files if the content root is
 * remote, and builds assets from JSON. InitializeAsync has to succeed first, because the other
 * operations fail without a catalogue. The shared state sits in Impl: `records` ties a handle to
 * the GUIDs it holds, `loaded` counts the holds per asset, and Release or ReleaseAsset takes them
 * back.
 */
#include "platform/addressables/Addressables.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <utility>

#include "platform/assets/AssetJson.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/http/Encoding.h"
#include "platform/http/IHttpClient.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolders.h"
#include "platform/serialization/JsonParse.h"

namespace fd::addressables {

namespace {

constexpr const char* kTag = "[Addressables] ";
constexpr const char* kCatalogueFile = "catalogue.json";

using assets::AssetKind;
using assets::AssetList;
using assets::AssetPtr;
using assets::AsyncOperation;

bool StartsWith(const std::string& text, std::string_view prefix) {
    // Starting rfind at position 0 tests the beginning of the text and nothing further along.
    return text.rfind(prefix, 0) == 0;
}

std::string JoinUrl(const std::string& root, const std::string& file) {
    // One slash separates the two: `root/` and `a.json` give `root/a.json`, and so does `root`.
    // The empty test comes first because back() on an empty string is undefined.
    return !root.empty() && root.back() == '/' ? root + file : root + "/" + file;
}

bool Fits(const ResourceLocation& location, AssetKind kind) {
    // `Any` in the request accepts every location; another kind has to match exactly.
    return kind == AssetKind::Any || location.kind == kind;
}

void LogError(const std::string& message) {
    engine::Log::Error(std::string(kTag) + message);
}

}  // namespace

// The state that scheduled work and network callbacks use. The template registry and the HTTP
// client are not owned, so both must outlive this object; the client may be null, and then remote
// reads and downloads fail with a message.
struct Addressables::Impl {
    Impl(AddressablesOptions systemOptions, engine::IFrameHooks& frames,
         const assets::TemplateRegistry& registry, http::IHttpClient* client)
        : options(std::move(systemOptions)), templates(registry), http(client), scheduler(frames) {}

    // A load or download that must be released.
    struct Record {
        // Weak, so that a record does not keep an operation alive after its handles are gone.
        std::weak_ptr<assets::detail::OperationCore> core;
        std::vector<std::string> guids;  // the assets it holds once it has finished
        bool finished = false;
        // Set by Release while the load is still running; Finished then gives the assets back as
        // soon as they arrive.
        bool releaseRequested = false;
    };
    struct Loaded {
        AssetPtr asset;
        // Goes up by one for each successful Build, so an asset reached by two loads stands at 2
        // and leaves the map after two releases.
        int count = 0;
    };

    AddressablesOptions options;
    const assets::TemplateRegistry& templates;
    http::IHttpClient* http;
    assets::OperationScheduler scheduler;
    std::optional<ContentCatalogue> catalogue;
    std::string catalogueText;  // the text `catalogue` was read from
    // Kept so that calls made while initialisation is running share one operation.
    AsyncOperation<Done> initialising;
    std::map<std::string, Loaded> loaded;  // by GUID
    std::map<std::int64_t, Record> records;
    // Callbacks keep a weak pointer to this and test it before they touch the Impl, which may be
    // gone when a response arrives. As the last member it is destroyed first, before the state
    // those callbacks would use.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    bool Remote() const {
        return StartsWith(options.contentRoot, "http://") || StartsWith(options.contentRoot, "https://");
    }

    std::filesystem::path LocalPath(const std::string& file) const {
        return std::filesystem::path(options.contentRoot) / file;
    }

    std::filesystem::path CachePath(const ResourceLocation& location) const {
        // The hash is part of the name, so changed content gets a new path and counts as not
        // cached: GUID `a1` with hash `ff` is `a1_ff`. Without a hash the name is `a1_nohash`, and
        // an existing file keeps being used whatever its content.
        return options.cacheFolder /
               (location.guid + "_" + (location.hash.empty() ? "nohash" : location.hash));
    }

    bool IsCached(const ResourceLocation& location) const {
        // Local content is read straight from the content root, so nothing of it is ever missing
        // and no download starts. For remote content an error while looking, such as an absent
        // folder, counts as not cached instead of throwing.
        if (!Remote()) {
            return true;
        }
        std::error_code error;
        return std::filesystem::is_regular_file(CachePath(location), error);
    }

    // Runs `run` at the next tick (holding the operation until then) or inside WaitForCompletion
    // when `local` says the work needs no network now.
    template <typename T, typename Run, typename Local>
    void Schedule(const AsyncOperation<T>& operation, Run run, Local local) {
        // Release compares this with its own Impl to refuse handles of another system.
        operation.Core()->owner = this;
        // The hook lives in the operation, which may outlive the system: it checks that first.
        operation.Core()->runNow = [weak = operation.WeakState(), weakAlive = std::weak_ptr<bool>(alive), run,
                                    local] {
            const auto op = AsyncOperation<T>::FromWeak(weak);
            if (!weakAlive.expired() && op.IsValid() && !op.IsDone() && local()) {
                run(op);
            }
        };
        // This task does hold the operation, so the work goes ahead even if the caller drops the
        // handle. The done test keeps it from running work again that the hook has already
        // finished.
        scheduler.Post([operation, run] {
            if (!operation.IsDone()) {
                run(operation);
            }
        });
    }

    template <typename T>
    bool FailIfNotReady(const AsyncOperation<T>& op) {
        // A true result means `op` has already failed and the caller must return without
        // completing it again. The test is made when the work runs, not when the public method is
        // called.
        if (!catalogue) {
            LogError("not initialised");
            op.Fail("not initialised");
            return true;
        }
        return false;
    }

    std::vector<ResourceLocation> Resolve(const std::string& key, AssetKind kind) const {
        std::vector<ResourceLocation> found;
        // An empty result instead of an error matters here, because the tests for running at once
        // call this before anyone has checked that a catalogue exists.
        if (!catalogue) {
            return found;
        }
        // The order of the catalogue is kept; LoadAssetAsync takes the first match.
        for (ResourceLocation& location : catalogue->Resolve(key)) {
            if (Fits(location, kind)) {
                found.push_back(std::move(location));
            }
        }
        return found;
    }

    void Track(const assets::OperationHandle& handle) {
        // Called before the work is scheduled, so a Release that comes before the load ends finds
        // a record to mark.
        Record record;
        record.core = handle.Core();
        records.emplace(handle.Id(), std::move(record));
    }

    void GiveBack(const std::vector<std::string>& guids) {
        for (const std::string& guid : guids) {
            const auto it = loaded.find(guid);
            // Takes back one hold per listed GUID, so a GUID listed twice loses two. With a count
            // of 2, the first call leaves 1 and the second erases the entry; a GUID that is not
            // loaded is skipped.
            if (it != loaded.end() && --it->second.count <= 0) {
                loaded.erase(it);
            }
        }
    }

    // A load has finished holding `guids`: keep the record, or give them back at once when the
    // handle was released meanwhile.
    void Finished(std::int64_t id, std::vector<std::string> guids) {
        const auto it = records.find(id);
        // Downloads that release themselves are never tracked and end up here with an empty list.
        if (it == records.end()) {
            GiveBack(guids);
            return;
        }
        if (guids.empty()) {
            // Nothing held (a failed load, a download): nothing to give back later.
            records.erase(it);
            return;
        }
        it->second.finished = true;
        it->second.guids = std::move(guids);
        // Release has already marked the handle and left the holds to this point, since the GUIDs
        // were not known earlier.
        if (it->second.releaseRequested) {
            GiveBack(it->second.guids);
            records.erase(it);
        }
    }

    // The asset of `location` from a local or cached file; null with `error` set on failure.
    AssetPtr Build(const ResourceLocation& location, std::string& error) {
        // A loaded asset is shared by GUID and no file is read. This also holds after a catalogue
        // update: while anyone holds the old asset, new loads of that GUID get it, even if the
        // hash has changed.
        if (const auto it = loaded.find(location.guid); it != loaded.end()) {
            ++it->second.count;
            return it->second.asset;
        }
        const std::filesystem::path path = Remote() ? CachePath(location) : LocalPath(location.internalId);
        const std::optional<std::string> text = prefs::AtomicFile::Read(path);
        if (!text) {
            error = "cannot read " + path.string() + " of " + location.primaryKey;
            return nullptr;
        }
        AssetPtr asset;
        try {
            const nlohmann::json record = serialization::ParseJson(*text);
            std::string recordError;
            asset =
                assets::ReadAssetRecord(location.kind, location.primaryKey, record, templates, recordError);
            if (asset == nullptr) {
                error = location.primaryKey + ": " + recordError;
                return nullptr;
            }
        } catch (const std::exception& failure) {
            error = location.primaryKey + ": not JSON: " + failure.what();
            return nullptr;
        }
        // ReleaseAsset finds the record and the count through the asset's own GUID, so it must be
        // set before the asset is handed out.
        asset->SetGuid(location.guid);
        // The entry is made only after every step has succeeded, so a failed build leaves no count
        // to undo.
        loaded[location.guid] = Loaded{asset, 1};
        return asset;
    }

    // Downloads the files of `missing` one after the other into the cache, counting their
    // catalogue sizes into the progress of `progress`; then calls `done` with the failure (empty
    // on success).
    void Fetch(std::vector<ResourceLocation> missing, std::shared_ptr<assets::detail::OperationCore> progress,
               std::function<void(const std::string& error)> done) {
        // Ends the chain of downloads, and also covers the case where everything was cached:
        // `done` then runs before Fetch returns.
        if (missing.empty()) {
            done({});
            return;
        }
        if (http == nullptr) {
            done("no HTTP client for remote content");
            return;
        }
        // Copied because the element is erased from the list on the next line, while the response
        // callback still needs it.
        const ResourceLocation location = missing.front();
        missing.erase(missing.begin());
        http::HttpRequest request;
        request.url = JoinUrl(options.contentRoot, location.internalId);
        request.timeout = options.timeout;
        std::weak_ptr<bool> weakAlive = alive;
        // The callback takes the rest of the list along and calls Fetch again, so one request runs
        // at a time. The first failure ends the chain; files stored before it stay in the cache,
        // and a later attempt asks only for the others.
        http->Send(request,
                   [this, weakAlive, location, missing = std::move(missing), progress, done = std::move(done),
                    url = request.url](const http::HttpResponse& response) mutable {
                       // Must come before any use of `this`, which dangles once the system is
                       // destroyed. `done` is not called in that case.
                       if (weakAlive.expired()) {
                           return;
                       }
                       if (!response.Succeeded()) {
                           done("download of " + url + " failed: " + response.ErrorText());
                           return;
                       }
                       const std::string text = response.BodyText();
                       // Checked before writing, because IsCached later looks only at whether the
                       // file exists. The comparison is of text, and an empty catalogue hash skips
                       // it.
                       if (!location.hash.empty() && http::Md5Hex(text) != location.hash) {
                           done("download of " + url + " does not match its content hash");
                           return;
                       }
                       // A returned value is the error text; an empty optional means the file was
                       // written.
                       if (const std::optional<std::string> writeError =
                               prefs::AtomicFile::Write(CachePath(location), text)) {
                           done("cannot cache " + url + ": " + *writeError);
                           return;
                       }
                       if (progress != nullptr) {
                           // The catalogue size is added, not the length of the text, so the sum
                           // matches a total made from the same sizes. For files of 300 and 100
                           // the counter goes to 300, then 400.
                           progress->download.downloadedBytes += location.size;
                           progress->percent = progress->download.Percent();
                       }
                       Fetch(std::move(missing), std::move(progress), std::move(done));
                   });
    }

    // Whether the file of `location` is not in the download cache; with `skipLoaded` a location
    // whose asset is loaded anyway is not missing (a load needs no file for it).
    bool IsMissing(const ResourceLocation& location, bool skipLoaded = false) const {
        return !IsCached(location) && !(skipLoaded && loaded.contains(location.guid));
    }

    // The locations whose files are not in the download cache, each once; with `skipLoaded` those
    // whose assets are loaded anyway are left out (a load needs no file for them).
    std::vector<ResourceLocation> Missing(const std::vector<ResourceLocation>& locations,
                                          bool skipLoaded = false) const {
        std::vector<ResourceLocation> missing;
        std::set<std::string> seen;
        for (const ResourceLocation& location : locations) {
            // The set drops repeats, so a file reached through two keys is downloaded and counted
            // once. If keys give A, B and A again, with sizes 100 and 50, the total is 150 and not
            // 250.
            if (IsMissing(location, skipLoaded) && seen.insert(location.guid).second) {
                missing.push_back(location);
            }
        }
        return missing;
    }

    // Reads the catalogue source, then calls `done` with it or with the failure.
    // Reads the catalogue again and answers with the catalogue ids that `compare` names from the
    // fresh one; a catalogue that cannot be read fails the operation.
    using Compare = std::function<std::vector<std::string>(Impl&, const std::optional<ContentCatalogue>&,
                                                           const std::string& freshText)>;
    AsyncOperation<std::vector<std::string>> CompareWithFreshCatalogue(Compare compare);

    // `done` gets the catalogue and the text it was read from. The text of the catalogue in use
    // reads as that catalogue again, so the check for updates at every start parses nothing.
    using ReadDone = std::function<void(std::optional<ContentCatalogue>, const std::string& error,
                                        const std::string& text)>;
    void ReadCatalogue(ReadDone done) {
        // Shared by the local and the remote path; `source` serves only the error message.
        const auto parse = [this, done](const std::string& text, const std::string& source) {
            // Compares the whole text, so `catalogue` and `catalogueText` must be replaced
            // together. `done` receives a copy and the catalogue in use stays in place.
            if (catalogue && text == catalogueText) {
                done(catalogue, {}, text);
                return;
            }
            std::string error;
            std::optional<ContentCatalogue> parsed = ContentCatalogue::Parse(text, error);
            if (!parsed) {
                done(std::nullopt, "bad catalogue " + source + ": " + error, {});
                return;
            }
            done(std::move(parsed), {}, text);
        };
        if (!Remote()) {
            const std::filesystem::path path = LocalPath(kCatalogueFile);
            const std::optional<std::string> text = prefs::AtomicFile::Read(path);
            if (!text) {
                done(std::nullopt, "no catalogue at " + path.string(), {});
                return;
            }
            parse(*text, path.string());
            return;
        }
        if (http == nullptr) {
            done(std::nullopt, "no HTTP client for remote content", {});
            return;
        }
        http::HttpRequest request;
        request.url = JoinUrl(options.contentRoot, kCatalogueFile);
        request.timeout = options.timeout;
        std::weak_ptr<bool> weakAlive = alive;
        http->Send(request, [weakAlive, parse, done, url = request.url](const http::HttpResponse& response) {
            // `parse` uses the Impl, so nothing may run here after the system has been destroyed.
            if (weakAlive.expired()) {
                return;
            }
            if (!response.Succeeded()) {
                done(std::nullopt, "cannot read the catalogue " + url + ": " + response.ErrorText(), {});
                return;
            }
            parse(response.BodyText(), url);
        });
    }

    // Finishes `op` with the outcome of work that went through the network (its completion already
    // runs at a frame tick) or that ended on the spot.
    template <typename T>
    static void Deliver(const AsyncOperation<T>& op,
                        const std::function<void(const AsyncOperation<T>&)>& finish) {
        // An operation can be finished while its own download is still under way: if another load
        // stores the file meanwhile, WaitForCompletion can complete it at once. The late response
        // must then neither complete it again nor count a second hold.
        if (!op.IsDone()) {
            finish(op);
        }
    }
};

Addressables::Addressables(AddressablesOptions options, engine::IFrameHooks& frames,
                           const assets::TemplateRegistry& templates, http::IHttpClient* http)
    : m_options(std::move(options)) {
    // Empty options are filled in before Impl is made, because Impl works on its own copy and
    // would not see later changes to `m_options`.
    if (m_options.contentRoot.empty()) {
        m_options.contentRoot = (prefs::DataFolders::ReadOnlyDataPath() / "content").string();
    }
    if (m_options.cacheFolder.empty()) {
        m_options.cacheFolder = prefs::DataFolders::PersistentDataPath() / "ContentCache";
    }
    m_impl = std::make_unique<Impl>(m_options, frames, templates, http);
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
Addressables::~Addressables() = default;

bool Addressables::IsRemote() const {
    return m_impl->Remote();
}

const ContentCatalogue* Addressables::Catalogue() const {
    // The pointer leads into the Impl's own catalogue, so it ends with the system, and
    // UpdateCatalogsAsync may change what it points to.
    return m_impl->catalogue ? &*m_impl->catalogue : nullptr;
}

bool Addressables::IsInitialized() const {
    return m_impl->catalogue.has_value();
}

std::vector<std::string> Addressables::Keys() const {
    return m_impl->catalogue ? m_impl->catalogue->Keys() : std::vector<std::string>{};
}

bool Addressables::IsCached(const ResourceLocation& location) const {
    return m_impl->IsCached(location);
}

AsyncOperation<Done> Addressables::InitializeAsync() {
    // The lambdas below capture `impl` by reference and run after this function has returned. That
    // works because the capture refers to the Impl itself, not to this local name.
    Impl& impl = *m_impl;
    // A finished operation does not count, so after a failure the next call reads the catalogue
    // again.
    if (impl.initialising.IsValid() && !impl.initialising.IsDone()) {
        return impl.initialising;
    }
    auto operation = AsyncOperation<Done>::Create();
    // Already initialised: the new operation succeeds without reading anything, but still goes
    // through the scheduler like the others.
    if (impl.catalogue) {
        impl.Schedule(
            operation, [](const AsyncOperation<Done>& op) { op.Succeed({}); }, [] { return true; });
        return operation;
    }
    impl.initialising = operation;
    impl.Schedule(
        operation,
        [&impl](const AsyncOperation<Done>& op) {
            impl.ReadCatalogue([&impl, op](std::optional<ContentCatalogue> catalogue,
                                           const std::string& error, const std::string& text) {
                if (!catalogue) {
                    LogError(error);
                    op.Fail(error);
                    return;
                }
                // Text and catalogue are stored together, before the operation succeeds, so
                // whoever continues from the completion finds the system initialised.
                impl.catalogue = std::move(catalogue);
                impl.catalogueText = text;
                op.Succeed({});
            });
        },
        [&impl] { return !impl.Remote(); });
    return operation;
}

AsyncOperation<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(const std::string& key,
                                                                                       AssetKind kind) {
    Impl& impl = *m_impl;
    auto operation = AsyncOperation<std::vector<ResourceLocation>>::Create();
    impl.Schedule(
        operation,
        [&impl, key, kind](const AsyncOperation<std::vector<ResourceLocation>>& op) {
            if (!impl.FailIfNotReady(op)) {
                // A key without a match gives an empty list and success, not a failure.
                op.Succeed(impl.Resolve(key, kind));
            }
        },
        [] { return true; });
    return operation;
}

AsyncOperation<std::int64_t> Addressables::GetDownloadSizeAsync(const std::vector<std::string>& keys) {
    Impl& impl = *m_impl;
    auto operation = AsyncOperation<std::int64_t>::Create();
    impl.Schedule(
        operation,
        [&impl, keys](const AsyncOperation<std::int64_t>& op) {
            if (impl.FailIfNotReady(op)) {
                return;
            }
            // Locations of all keys are gathered before Missing runs, so that a file shared
            // between keys is counted once. Unknown keys add nothing, and local content always
            // gives 0.
            std::vector<ResourceLocation> all;
            for (const std::string& key : keys) {
                for (ResourceLocation& location : impl.Resolve(key, AssetKind::Any)) {
                    all.push_back(std::move(location));
                }
            }
            std::int64_t size = 0;
            for (const ResourceLocation& location : impl.Missing(all)) {
                size += location.size;
            }
            op.Succeed(size);
        },
        [] { return true; });
    return operation;
}

AsyncOperation<Done> Addressables::DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) {
    Impl& impl = *m_impl;
    auto operation = AsyncOperation<Done>::Create();
    // With automatic release the handle is marked as released on completion and no record is made;
    // a Release by the caller after that is reported as an error. Otherwise the caller is expected
    // to release the handle.
    if (autoReleaseHandle) {
        operation.OnCompleted([](const AsyncOperation<Done>& op) { op.Core()->released = true; });
    } else {
        impl.Track(operation);
    }
    impl.Schedule(
        operation,
        [&impl, key](const AsyncOperation<Done>& op) {
            if (impl.FailIfNotReady(op)) {
                return;
            }
            const std::vector<ResourceLocation> locations = impl.Resolve(key, AssetKind::Any);
            // An unknown key is an error here, unlike in GetDownloadSizeAsync, where it just adds
            // nothing.
            if (locations.empty()) {
                const std::string error = "no location for key " + key;
                LogError(error);
                op.Fail(error);
                return;
            }
            std::vector<ResourceLocation> missing = impl.Missing(locations);
            std::int64_t total = 0;
            for (const ResourceLocation& location : missing) {
                total += location.size;
            }
            // Set before Fetch starts, because each finished file recalculates the percentage from
            // the download counters.
            op.Core()->download.totalBytes = total;
            impl.Fetch(std::move(missing), op.Core(), [&impl, op](const std::string& error) {
                impl.Deliver<Done>(op, [error, &impl](const AsyncOperation<Done>& done) {
                    // A download holds no assets, so the list is empty and the record goes away at
                    // once. Releasing the handle later finds no record and just marks it.
                    impl.Finished(done.Id(), {});
                    if (!error.empty()) {
                        LogError(error);
                        done.Fail(error);
                    } else {
                        done.Succeed({});
                    }
                });
            });
        },
        [&impl] { return !impl.Remote(); });
    return operation;
}

AsyncOperation<bool> Addressables::ClearDependencyCacheAsync(const std::string& key) {
    Impl& impl = *m_impl;
    auto operation = AsyncOperation<bool>::Create();
    impl.Schedule(
        operation,
        [&impl, key](const AsyncOperation<bool>& op) {
            if (impl.FailIfNotReady(op)) {
                return;
            }
            const std::vector<ResourceLocation> locations = impl.Resolve(key, AssetKind::Any);
            // For local content the files are the source itself and must not be deleted. For
            // remote content the paths come from the hashes of the catalogue in use, and assets
            // already loaded stay loaded.
            if (impl.Remote()) {
                for (const ResourceLocation& location : locations) {
                    std::error_code error;
                    // The error is ignored, so a file that was never downloaded does not fail the
                    // operation.
                    std::filesystem::remove(impl.CachePath(location), error);
                }
            }
            // Tells whether the key is known, not whether a file was removed.
            op.Succeed(!locations.empty());
        },
        [] { return true; });
    return operation;
}

AsyncOperation<AssetPtr> Addressables::LoadAssetAsync(const std::string& key, AssetKind kind) {
    Impl& impl = *m_impl;
    auto operation = AsyncOperation<AssetPtr>::Create();
    impl.Track(operation);
    // The last step of both paths, with or without a download. The record is closed through
    // Finished before the operation completes, so that ReleaseAsset can already find it then.
    const auto load = [&impl](const AsyncOperation<AssetPtr>& op, const ResourceLocation& location) {
        std::string error;
        AssetPtr asset = impl.Build(location, error);
        if (asset == nullptr) {
            LogError(error);
            impl.Finished(op.Id(), {});
            op.Fail(error);
            return;
        }
        impl.Finished(op.Id(), {location.guid});
        op.Succeed(std::move(asset));
    };
    // Returns nothing only after failing the operation and dropping its record, so the caller
    // simply stops.
    const auto locate = [&impl, key,
                         kind](const AsyncOperation<AssetPtr>& op) -> std::optional<ResourceLocation> {
        if (impl.FailIfNotReady(op)) {
            impl.Finished(op.Id(), {});
            return std::nullopt;
        }
        std::vector<ResourceLocation> locations = impl.Resolve(key, kind);
        if (locations.empty()) {
            const std::string error =
                "no location for key " + key + " of kind " + std::string(assets::ToString(kind));
            LogError(error);
            impl.Finished(op.Id(), {});
            op.Fail(error);
            return std::nullopt;
        }
        // When several locations match, just the first one is loaded; LoadAssetsAsync takes them
        // all.
        return std::move(locations.front());
    };
    impl.Schedule(
        operation,
        [&impl, load, locate](const AsyncOperation<AssetPtr>& op) {
            const std::optional<ResourceLocation> location = locate(op);
            if (!location) {
                return;
            }
            // An asset that is already loaded needs no file, so it is shared even if its cached
            // copy has been cleared.
            if (!impl.IsMissing(*location, true)) {
                load(op, *location);
                return;
            }
            impl.Fetch({*location}, op.Core(),
                       [&impl, op, load, location = *location](const std::string& error) {
                           impl.Deliver<AssetPtr>(
                               op, [&impl, error, load, location](const AsyncOperation<AssetPtr>& done) {
                                   if (!error.empty()) {
                                       LogError(error);
                                       impl.Finished(done.Id(), {});
                                       done.Fail(error);
                                       return;
                                   }
                                   load(done, location);
                               });
                       });
        },
        [&impl, key, kind] {
            // At once only when the asset's file is at hand (or nothing is to be found at all).
            const std::vector<ResourceLocation> locations = impl.Resolve(key, kind);
            return !impl.catalogue || locations.empty() || !impl.IsMissing(locations.front(), true);
        });
    return operation;
}

AsyncOperation<AssetList> Addressables::LoadAssetsAsync(const std::string& key, PerAssetCallback perAsset,
                                                        AssetKind kind, bool failOnAnyError) {
    Impl& impl = *m_impl;
    auto operation = AsyncOperation<AssetList>::Create();
    impl.Track(operation);
    const auto loadAll = [&impl, perAsset, failOnAnyError](const AsyncOperation<AssetList>& op,
                                                           const std::vector<ResourceLocation>& locations) {
        AssetList assetsLoaded;
        std::vector<std::string> guids;
        for (const ResourceLocation& location : locations) {
            std::string error;
            AssetPtr asset = impl.Build(location, error);
            if (asset == nullptr) {
                LogError(error);
                // Take three locations of which the second cannot be built. With the flag, the
                // first is given back and the operation fails; without it, the error is logged and
                // the result holds the first and the third.
                if (failOnAnyError) {
                    impl.GiveBack(guids);
                    impl.Finished(op.Id(), {});
                    op.Fail(error);
                    return;
                }
                continue;
            }
            guids.push_back(location.guid);
            assetsLoaded.push_back(std::move(asset));
        }
        // Comes before the callbacks, so that one of them may call ReleaseAsset, which looks only
        // at finished records. If the handle was released during the load, the holds are given
        // back here, while the local list still supplies the callbacks and the result.
        impl.Finished(op.Id(), std::move(guids));
        if (perAsset) {
            for (const AssetPtr& asset : assetsLoaded) {
                // An exception from one callback is logged, so the remaining assets are still
                // reported and the operation still completes.
                try {
                    perAsset(asset);
                } catch (...) {
                    engine::Log::Exception(std::current_exception());
                }
            }
        }
        op.Succeed(std::move(assetsLoaded));
    };
    impl.Schedule(
        operation,
        [&impl, key, kind, loadAll](const AsyncOperation<AssetList>& op) {
            if (impl.FailIfNotReady(op)) {
                impl.Finished(op.Id(), {});
                return;
            }
            std::vector<ResourceLocation> locations = impl.Resolve(key, kind);
            std::vector<ResourceLocation> missing = impl.Missing(locations, true);
            // Also true when the key matches nothing: loadAll then succeeds with an empty list,
            // where LoadAssetAsync would fail.
            if (missing.empty()) {
                loadAll(op, locations);
                return;
            }
            std::int64_t total = 0;
            for (const ResourceLocation& location : missing) {
                total += location.size;
            }
            op.Core()->download.totalBytes = total;
            impl.Fetch(std::move(missing), op.Core(),
                       [&impl, op, loadAll, locations = std::move(locations)](const std::string& error) {
                           impl.Deliver<AssetList>(
                               op, [&impl, error, loadAll, locations](const AsyncOperation<AssetList>& done) {
                                   // A failed download fails the whole load whatever
                                   // `failOnAnyError` says; that flag covers only the building of
                                   // assets.
                                   if (!error.empty()) {
                                       LogError(error);
                                       impl.Finished(done.Id(), {});
                                       done.Fail(error);
                                       return;
                                   }
                                   loadAll(done, locations);
                               });
                       });
        },
        [&impl, key, kind] {
            // Every matching file must be at hand, while LoadAssetAsync asks about the first match
            // alone.
            return !impl.catalogue || impl.Missing(impl.Resolve(key, kind), true).empty();
        });
    return operation;
}

void Addressables::Release(const assets::OperationHandle& handle) {
    Impl& impl = *m_impl;
    // The order of the checks matters: an invalid handle is turned away before its core is used,
    // and a second release before it could lower a count again.
    if (!handle.IsValid()) {
        LogError("Release of an invalid handle is ignored.");
        return;
    }
    if (handle.IsReleased()) {
        LogError("Operation " + std::to_string(handle.Id()) + " was already released.");
        return;
    }
    if (handle.Core()->owner != m_impl.get()) {
        LogError("Release of an operation of another system is ignored.");
        return;
    }
    const auto it = impl.records.find(handle.Id());
    if (it == impl.records.end() || it->second.core.lock() != handle.Core()) {
        // Handles that hold nothing (locations, sizes, catalogue checks) are simply marked.
        handle.Core()->released = true;
        return;
    }
    handle.Core()->released = true;
    // The load goes on and its operation still completes; only the holds are dropped, in Finished.
    if (!it->second.finished) {
        it->second.releaseRequested = true;
        return;
    }
    impl.GiveBack(it->second.guids);
    impl.records.erase(it);
}

void Addressables::ReleaseAsset(const AssetPtr& asset) {
    Impl& impl = *m_impl;
    if (asset != nullptr) {
        // Records are visited by ascending operation id, and the first finished one that holds the
        // asset is released as a whole. If LoadAssetsAsync produced it, the holds on its other
        // assets go too.
        for (auto& [id, record] : impl.records) {
            if (record.finished &&
                std::find(record.guids.begin(), record.guids.end(), asset->Guid()) != record.guids.end()) {
                const auto loaded = impl.loaded.find(asset->Guid());
                // The same GUID may have been dropped and loaded again since; an asset object from
                // the earlier load must not release the newer one.
                if (loaded == impl.loaded.end() || loaded->second.asset != asset) {
                    continue;
                }
                if (const std::shared_ptr<assets::detail::OperationCore> core = record.core.lock()) {
                    // Marks the handle of that load as well, so a later Release of it is reported
                    // and does not take the holds back twice. No core is left when all handles are
                    // gone.
                    core->released = true;
                }
                impl.GiveBack(record.guids);
                impl.records.erase(id);
                // Returning at once is required: the loop's current element has just been erased.
                return;
            }
        }
    }
    LogError("ReleaseAsset: no load holds " +
             (asset != nullptr ? asset->Name() : std::string("a null asset")) + ".");
}

int Addressables::LoadCount(const std::string& guid) const {
    const auto it = m_impl->loaded.find(guid);
    return it != m_impl->loaded.end() ? it->second.count : 0;
}

AsyncOperation<std::vector<std::string>> Addressables::Impl::CompareWithFreshCatalogue(Compare compare) {
    Impl& impl = *this;
    auto operation = AsyncOperation<std::vector<std::string>>::Create();
    impl.Schedule(
        operation,
        [&impl, compare](const AsyncOperation<std::vector<std::string>>& op) {
            // `compare` reads the catalogue in use without testing it. This check makes sure that
            // there is one, and nothing here clears it afterwards.
            if (impl.FailIfNotReady(op)) {
                return;
            }
            impl.ReadCatalogue([&impl, op, compare](std::optional<ContentCatalogue> fresh,
                                                    const std::string& error, const std::string& text) {
                impl.Deliver<std::vector<std::string>>(
                    op, [&impl, fresh = std::move(fresh), error, text, compare](const auto& done) {
                        if (!fresh) {
                            LogError(error);
                            done.Fail(error);
                            return;
                        }
                        // `fresh` is known to hold a catalogue at this point, so the comparison
                        // functions may dereference it.
                        done.Succeed(compare(impl, fresh, text));
                    });
            });
        },
        [&impl] { return !impl.Remote(); });
    return operation;
}

AsyncOperation<std::vector<std::string>> Addressables::CheckForCatalogUpdatesAsync() {
    return m_impl->CompareWithFreshCatalogue(
        [](Impl& impl, const std::optional<ContentCatalogue>& fresh, const std::string& /*freshText*/) {
            std::vector<std::string> changed;
            // Only the version decides, and the id reported is that of the catalogue in use.
            // Nothing is replaced; that is left to UpdateCatalogsAsync.
            if (fresh->Version() != impl.catalogue->Version()) {
                changed.push_back(impl.catalogue->Id());
            }
            return changed;
        });
}

AsyncOperation<std::vector<std::string>> Addressables::UpdateCatalogsAsync() {
    return m_impl->CompareWithFreshCatalogue(
        [](Impl& impl, const std::optional<ContentCatalogue>& fresh, const std::string& freshText) {
            std::vector<std::string> updated;
            // With equal versions the current catalogue stays, even if the text differs. Otherwise
            // catalogue and text change together, and the result names the id of the new one;
            // loaded assets and their counts are not touched.
            if (fresh->Version() != impl.catalogue->Version()) {
                updated.push_back(fresh->Id());
                impl.catalogue = fresh;
                impl.catalogueText = freshText;
            }
            return updated;
        });
}

}  // namespace fd::addressables
