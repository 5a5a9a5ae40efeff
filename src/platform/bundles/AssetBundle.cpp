/*
 * Parses a JSON bundle into a list of keyed assets and serves them by name, path or kind, at once
 * or through asynchronous operations. Read does all the parsing up front, so the later loads only
 * search the list in memory. The asynchronous loads run the same searches on the scheduler's next
 * tick, or earlier if the caller waits for completion. Unload sets a flag that makes later loads
 * fail, while the list itself stays in place.
 */
#include "platform/bundles/AssetBundle.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetJson.h"
#include "platform/bundles/BundlePaths.h"
#include "platform/engine/Log.h"

namespace fd::bundles {

namespace {

constexpr const char* kTag = "[AssetBundles] ";

bool Fits(const assets::AssetPtr& asset, assets::AssetKind kind) {
    return asset != nullptr && (kind == assets::AssetKind::Any || asset->Kind() == kind);
}

std::shared_ptr<AssetBundleManifest> ReadManifest(const std::string& bundleName, std::string name,
                                                  const nlohmann::json& record) {
    const auto bundles = record.find("bundles");
    if (bundles == record.end() || !bundles->is_array()) {
        // Read catches this and fails the whole bundle. Faults inside a single entry are milder:
        // that entry is logged and left out, and the rest of the manifest is kept.
        throw std::runtime_error("a manifest record needs \"bundles\"");
    }
    std::vector<AssetBundleManifest::Entry> entries;
    for (const nlohmann::json& entry : *bundles) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            engine::Log::Error(std::string(kTag) + "Manifest of " + bundleName +
                               ": an entry without a name is left out.");
            continue;
        }
        const std::string entryName = entry["name"].get<std::string>();
        if (!IsSafeBundleName(entryName)) {
            // The name would leave the bundle folder once it becomes a path or a URL.
            engine::Log::Error(
                std::string(kTag) + "Manifest of " + bundleName +
                ": refused bundle name with path separators, escapes or \"..\"; entry left out.");
            continue;
        }
        // Starts with a default hash so that an entry without the "hash" field is kept. Only a
        // field that is present but is not a string, or does not parse, empties the optional and
        // drops the entry.
        std::optional<Hash128> hash = Hash128{};
        if (const auto it = entry.find("hash"); it != entry.end()) {
            hash = it->is_string() ? Hash128::Parse(it->get<std::string>()) : std::nullopt;
        }
        if (!hash) {
            engine::Log::Error(std::string(kTag) + "Manifest of " + bundleName + ": bundle " + entryName +
                               " has a hash that is not 32 hexadecimal digits; entry left out.");
            continue;
        }
        entries.push_back({entryName, *hash});
    }
    return std::make_shared<AssetBundleManifest>(std::move(name), std::move(entries));
}

}  // namespace

AssetBundleManifest::AssetBundleManifest(std::string name, std::vector<Entry> entries)
    : Asset(std::move(name), assets::AssetKind::Manifest), m_entries(std::move(entries)) {}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        names.push_back(entry.name);
    }
    return names;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundleName) const {
    for (const Entry& entry : m_entries) {
        if (entry.name == bundleName) {
            return entry.hash;
        }
    }
    // An unknown bundle gets the same default hash as an entry listed without one, so the result
    // alone cannot tell the two apart.
    return {};
}

std::shared_ptr<AssetBundle> AssetBundle::Read(std::string_view text,
                                               const assets::TemplateRegistry& templates,
                                               std::shared_ptr<assets::OperationScheduler> scheduler,
                                               std::string& error) {
    // Reading is all or nothing: the first bad asset sets the error text and gives null. The catch
    // at the end also turns exceptions from the JSON library and ReadManifest into an error text.
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        if (!root.is_object() || !root.contains("bundle") || !root["bundle"].is_string() ||
            root["bundle"].get<std::string>().empty()) {
            error = "not a bundle file: \"bundle\" (its name) is missing";
            return nullptr;
        }
        const std::string bundleName = root["bundle"].get<std::string>();
        const auto entries = root.find("assets");
        if (entries == root.end() || !entries->is_array()) {
            error = "bundle " + bundleName + " has no \"assets\" list";
            return nullptr;
        }
        std::vector<std::pair<std::string, assets::AssetPtr>> loaded;
        for (const nlohmann::json& entry : *entries) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                !entry.contains("kind") || !entry["kind"].is_string()) {
                error = "bundle " + bundleName + ": an asset needs \"name\" and \"kind\"";
                return nullptr;
            }
            std::string name = entry["name"].get<std::string>();
            const std::optional<assets::AssetKind> kind =
                assets::ParseAssetKind(entry["kind"].get<std::string>());
            if (!kind) {
                error = "bundle " + bundleName + ": asset " + name + " has an unknown kind";
                return nullptr;
            }
            // The key is the path when there is one, otherwise the name. An asset named "Tree"
            // with the path "props/tree" is listed as "props/tree", yet lookups find it under
            // both, because they compare the key and the asset's own name. Duplicates are not
            // refused; the list keeps file order.
            std::string key = name;
            if (const auto path = entry.find("path"); path != entry.end()) {
                if (!path->is_string()) {
                    error = "bundle " + bundleName + ": asset " + name + " has a path that is not a text";
                    return nullptr;
                }
                key = path->get<std::string>();
            }
            assets::AssetPtr asset;
            if (*kind == assets::AssetKind::Manifest) {
                asset = ReadManifest(bundleName, name, entry);
            } else {
                std::string recordError;
                asset = assets::ReadAssetRecord(*kind, name, entry, templates, recordError);
                if (asset == nullptr) {
                    error = "bundle " + bundleName + ": asset " + name + ": " + recordError;
                    return nullptr;
                }
            }
            // The guid is optional, and one that is not a string is ignored rather than failing
            // the bundle.
            if (const auto guid = entry.find("guid"); guid != entry.end() && guid->is_string()) {
                asset->SetGuid(guid->get<std::string>());
            }
            loaded.emplace_back(std::move(key), std::move(asset));
        }
        return std::make_shared<AssetBundle>(bundleName, std::move(loaded), std::move(scheduler));
    } catch (const std::exception& failure) {
        error = std::string("not a bundle file: ") + failure.what();
        return nullptr;
    }
}

AssetBundle::AssetBundle(std::string name, std::vector<std::pair<std::string, assets::AssetPtr>> assets,
                         std::shared_ptr<assets::OperationScheduler> scheduler)
    : m_name(std::move(name)), m_assets(std::move(assets)), m_scheduler(std::move(scheduler)) {}

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_assets.size());
    for (const auto& [key, asset] : m_assets) {
        names.push_back(key);
    }
    return names;
}

// Looks at neither the kind nor the unloaded flag, so a true result does not promise that
// LoadAsset will return something.
bool AssetBundle::Contains(std::string_view nameOrPath) const {
    for (const auto& [key, asset] : m_assets) {
        if (key == nameOrPath || asset->Name() == nameOrPath) {
            return true;
        }
    }
    return false;
}

assets::AssetPtr AssetBundle::LoadAsset(std::string_view nameOrPath, assets::AssetKind kind) const {
    if (m_unloaded) {
        engine::Log::Error(std::string(kTag) + "Bundle " + m_name + " is unloaded; cannot load " +
                           std::string(nameOrPath) + ".");
        return nullptr;
    }
    for (const auto& [key, asset] : m_assets) {
        // The kind is part of the match, so when two assets share a name, asking for the second
        // one's kind passes over the first. Among several that fit, the earliest in the file wins.
        // A miss returns null without a log entry.
        if ((key == nameOrPath || asset->Name() == nameOrPath) && Fits(asset, kind)) {
            return asset;
        }
    }
    return nullptr;
}

assets::AssetList AssetBundle::LoadAllAssets(assets::AssetKind kind) const {
    assets::AssetList found;
    if (m_unloaded) {
        engine::Log::Error(std::string(kTag) + "Bundle " + m_name + " is unloaded; cannot load its assets.");
        return found;
    }
    for (const auto& [key, asset] : m_assets) {
        if (Fits(asset, kind)) {
            found.push_back(asset);
        }
    }
    return found;
}

namespace {

// Runs `run` on the operation at the next tick (holding the operation until then, so a caller that
// keeps only a completion callback still gets it), or at once through WaitForCompletion.
template <typename T, typename Run>
void Schedule(const assets::AsyncOperation<T>& operation, assets::OperationScheduler* scheduler, Run run) {
    // This closure is stored inside the operation's own state, so it holds that state weakly; a
    // strong handle would be a cycle that keeps the operation alive forever.
    operation.Core()->runNow = [weak = operation.WeakState(), run] {
        const auto op = assets::AsyncOperation<T>::FromWeak(weak);
        if (op.IsValid() && !op.IsDone()) {
            run(op);
        }
    };
    // Both routes test IsDone first, so whichever comes first does the work and the other does
    // nothing. Without a scheduler nothing is posted, and the operation finishes only when runNow
    // is called.
    if (scheduler != nullptr) {
        scheduler->Post([operation, run] {
            if (!operation.IsDone()) {
                run(operation);
            }
        });
    }
}

}  // namespace

assets::AsyncOperation<assets::AssetPtr> AssetBundle::LoadAssetAsync(std::string nameOrPath,
                                                                     assets::AssetKind kind) const {
    auto operation = assets::AsyncOperation<assets::AssetPtr>::Create();
    // The locked scheduler is a temporary that lives until this statement ends, which covers the
    // raw pointer's use inside Schedule. The bundle is captured weakly, so a pending load does not
    // keep it alive. The bundle must be owned by a shared_ptr, as Read arranges; otherwise the
    // weak pointer is empty and the load fails as if the bundle were gone.
    Schedule(operation, m_scheduler.lock().get(),
             [weakBundle = weak_from_this(), name = std::move(nameOrPath),
              kind](const assets::AsyncOperation<assets::AssetPtr>& op) {
                 const std::shared_ptr<const AssetBundle> bundle = weakBundle.lock();
                 if (bundle == nullptr) {
                     op.Fail("the bundle is gone");
                     return;
                 }
                 // Checked when the operation runs, not when it was requested, so an Unload in
                 // between fails the load. Testing here also gives the caller the reason and
                 // avoids the error that LoadAsset would log.
                 if (bundle->IsUnloaded()) {
                     op.Fail("bundle " + bundle->Name() + " is unloaded");
                     return;
                 }
                 assets::AssetPtr asset = bundle->LoadAsset(name, kind);
                 if (asset == nullptr) {
                     op.Fail("bundle " + bundle->Name() + " has no asset " + name + " of kind " +
                             std::string(assets::ToString(kind)));
                     return;
                 }
                 op.Succeed(std::move(asset));
             });
    return operation;
}

assets::AsyncOperation<assets::AssetList> AssetBundle::LoadAllAssetsAsync(assets::AssetKind kind) const {
    auto operation = assets::AsyncOperation<assets::AssetList>::Create();
    Schedule(operation, m_scheduler.lock().get(),
             [weakBundle = weak_from_this(), kind](const assets::AsyncOperation<assets::AssetList>& op) {
                 const std::shared_ptr<const AssetBundle> bundle = weakBundle.lock();
                 if (bundle == nullptr) {
                     op.Fail("the bundle is gone");
                     return;
                 }
                 if (bundle->IsUnloaded()) {
                     op.Fail("bundle " + bundle->Name() + " is unloaded");
                     return;
                 }
                 // Finding no asset of the kind is a success with an empty list, unlike the single
                 // load, which fails when nothing matches.
                 op.Succeed(bundle->LoadAllAssets(kind));
             });
    return operation;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // The first call decides: after Unload(false), a later Unload(true) returns here and marks no
    // asset.
    if (m_unloaded) {
        return;
    }
    m_unloaded = true;
    if (unloadAllLoadedObjects) {
        // The assets are marked, not freed: the list and other holders keep their shared pointers,
        // so those pointers stay valid.
        for (const auto& [key, asset] : m_assets) {
            asset->MarkUnloaded();
        }
    }
}

}  // namespace fd::bundles
