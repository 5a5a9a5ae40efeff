#pragma once

#include <string>

namespace fd {

// The table of building configs by art id, as the local resources policy reads it.
class IBuildingConfigsStorage {
public:
    IBuildingConfigsStorage() = default;
    IBuildingConfigsStorage(const IBuildingConfigsStorage&) = delete;
    IBuildingConfigsStorage& operator=(const IBuildingConfigsStorage&) = delete;
    virtual ~IBuildingConfigsStorage() = default;

    // The config path of the first entry with this building (art) id; empty when there is none.
    virtual std::string GetBuildingConfigPath(int artId) const = 0;
};

}  // namespace fd
