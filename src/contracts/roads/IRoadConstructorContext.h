#pragma once

namespace fd {

// The state the road constructor shares with its parts and the city map views. Declared as far as
// the map views read it. Main thread only.
class IRoadConstructorContext {
public:
    IRoadConstructorContext() = default;
    IRoadConstructorContext(const IRoadConstructorContext&) = delete;
    IRoadConstructorContext& operator=(const IRoadConstructorContext&) = delete;
    virtual ~IRoadConstructorContext() = default;

    // The constructor draws paving tiles rather than roads.
    virtual bool AreWeDrawingTiles() const = 0;
    // A road removal request is on its way to the server.
    virtual bool IsWaitingServer() const = 0;
};

}  // namespace fd
