#pragma once

#include <string>

namespace fd::vendor {

// The device's way of opening a web address (or a "mailto:" link) in its browser or mail program.
// The game decides what may be opened; this only opens it. Main thread only.
class IUrlOpener {
public:
    IUrlOpener() = default;
    IUrlOpener(const IUrlOpener&) = delete;
    IUrlOpener& operator=(const IUrlOpener&) = delete;
    virtual ~IUrlOpener() = default;

    virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace fd::vendor
