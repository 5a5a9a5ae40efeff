#pragma once

namespace fd {

// The player's currencies, as far as the server link reads them (request headers).
class IPlayerResources {
public:
    IPlayerResources() = default;
    IPlayerResources(const IPlayerResources&) = delete;
    IPlayerResources& operator=(const IPlayerResources&) = delete;
    virtual ~IPlayerResources() = default;

    virtual int SoftCurrency() const = 0;
    virtual int HardCurrency() const = 0;
    // Keys.
    virtual int KeyCurrency() const = 0;
};

}  // namespace fd
