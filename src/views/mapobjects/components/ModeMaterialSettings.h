#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/addressables/AssetReference.h"
#include "views/mapobjects/components/MaterialMode.h"

namespace fd {

// How a view looks in one material mode: its material and whether switching to or from the mode
// fades the colour, over how many seconds.
struct MaterialModeSetting {
    bool NeedAnimating = false;
    float TimeAnimation = 0.0f;
    addressables::AssetReference ReferenceMaterial;
};

// The material of each mode (a settings asset). A mode without an entry is asked of the fallback
// settings, whose own fallbacks follow (the stored form nests each fallback in its user, so a chain
// ends).
class ModeMaterialSettings {
public:
    // The setting of `mode`, from this map or its fallbacks; null when none has one.
    const MaterialModeSetting* GetSetting(MaterialMode mode) const {
        for (const ModeMaterialSettings* settings = this; settings != nullptr;
             settings = settings->_fallbackSettings.get()) {
            if (const auto found = settings->_materialSetting.find(mode);
                found != settings->_materialSetting.end()) {
                return &found->second;
            }
        }
        return nullptr;
    }

    std::map<MaterialMode, MaterialModeSetting> _materialSetting;
    std::shared_ptr<const ModeMaterialSettings> _fallbackSettings;
};

// The priority order of the material modes (a settings asset): a mode's priority is its index, so
// later entries win; a mode that is not listed loses against every listed one.
class MaterialModeOrder {
public:
    // The index of `mode` in `modes`, or -1 when it is not listed.
    int GetIndexOf(MaterialMode mode) const {
        for (std::size_t i = 0; i < modes.size(); ++i) {
            if (modes[i] == mode) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Whether some mode is missing from the order.
    bool ShouldShowError() const {
        for (const MaterialMode mode : kAllMaterialModes) {
            if (GetIndexOf(mode) < 0) {
                return true;
            }
        }
        return false;
    }
    // Appends every missing mode, in enum order (an editing aid).
    void AddFromDefaults() {
        for (const MaterialMode mode : kAllMaterialModes) {
            if (GetIndexOf(mode) < 0) {
                modes.push_back(mode);
            }
        }
    }

    std::vector<MaterialMode> modes;
};

}  // namespace fd
