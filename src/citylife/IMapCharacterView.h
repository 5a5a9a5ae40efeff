#pragma once

namespace fd {

// The view of a map character as far as the boosters use it: the boost effect.
class IMapCharacterView {
public:
    IMapCharacterView() = default;
    IMapCharacterView(const IMapCharacterView&) = delete;
    IMapCharacterView& operator=(const IMapCharacterView&) = delete;
    virtual ~IMapCharacterView() = default;

    // Starts (true) or stops (false) the boost effect.
    virtual void PlayFx(bool enable) = 0;
};

}  // namespace fd
