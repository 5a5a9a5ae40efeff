#pragma once

namespace fd {

// The orbs that float over the city, as far as the generators ask about them. Main thread only.
class IOrbService {
public:
    IOrbService() = default;
    IOrbService(const IOrbService&) = delete;
    IOrbService& operator=(const IOrbService&) = delete;
    virtual ~IOrbService() = default;

    // Whether an orb is being caught and claimed right now.
    virtual bool IsProcessingOrb() const = 0;
};

}  // namespace fd
