#pragma once

#include <memory>
#include <string>

#include "data/resources/ResourcesPolicy.h"
#include "platform/assets/Asset.h"

namespace fd {

// An asset described by its path (address) and bundle name, resolved through the resources policy
// its holder passes in. T is an asset class (assets::TemplateAsset, SpriteAsset, ...). An asset assigned
// directly (`_asset`) wins when it is a T. The resolved asset is kept until Dispose.
template <typename T>
class AssetReference {
public:
    // The asset: the one assigned directly when it is a T, else the one resolved (and kept) through
    // `policy` by path and bundle name; nothing without a policy.
    std::shared_ptr<const T> GetSource(ResourcesPolicy* policy) {
        if (_asset != nullptr) {
            _object = std::dynamic_pointer_cast<const T>(_asset);
        }
        if (_object == nullptr) {
            if (policy != nullptr) {
                _object = policy->GetAsset<T>(_bundlePath, _bundleName);
            }
        }
        return _object;
    }
    // Forgets the resolved asset.
    void Dispose() { _object.reset(); }

    // Editing-tool hooks; nothing at run time.
    void AddSource(const std::string& /*source*/) {}
    void UpdateBundles() {}
    void UpdateSource() {}

    std::string _name;
    std::string _bundleName;
    std::string _bundlePath;
    std::string _source;
    assets::AssetPtr _asset;

private:
    std::shared_ptr<const T> _object;
};

// The form fixed to template objects.
class PrefabReference final : public AssetReference<assets::TemplateAsset> {};

// Editing-tool markers of the fields of an asset reference; no effect at run time.
struct AssetBundleAttribute {
    explicit AssetBundleAttribute(std::string propertyGuid) : PropertyGuid(std::move(propertyGuid)) {}
    std::string PropertyGuid;
};

struct AssetPathAttribute {
    assets::AssetKind AssetType = assets::AssetKind::Any;
    std::string PathProperty;
    std::string BundleProperty;
    std::string NameProperty;
    bool FullPath = false;
    std::string AssetPath;
    std::string BundleName;
    std::string AssetName;
    std::string AssetObject;
};

}  // namespace fd
