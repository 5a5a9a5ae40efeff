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

    // True when a consumer on the map accepts this object now. Answered by the provider kinds of
    // the running game; the default (none) serves the doubles that do not ask it.
    virtual bool HasAvailableMapObjectConsumers() const { return false; }
    // Hands this object to the first consumer that requires it (the press of the use-deposit
    // button); false when none takes it. The default (none) serves the doubles that do not deliver.
    virtual bool SendToMapObjectConsumer() { return false; }
};

}  // namespace fd
