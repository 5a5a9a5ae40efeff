#pragma once

namespace fd {

// A map object that can be delivered whole to a consumer that requires it (debris, decorations,
// dwellings). The object itself is what is delivered, so the role adds nothing beyond telling it.
class IMapObjectProvider {
public:
    IMapObjectProvider() = default;
    IMapObjectProvider(const IMapObjectProvider&) = delete;
    IMapObjectProvider& operator=(const IMapObjectProvider&) = delete;
    virtual ~IMapObjectProvider() = default;
};

}  // namespace fd
