#pragma once

namespace fd {

// The dark focus mode: the city dims but for the views it focuses. Main thread only.
class IDarkModeService {
public:
    IDarkModeService() = default;
    IDarkModeService(const IDarkModeService&) = delete;
    IDarkModeService& operator=(const IDarkModeService&) = delete;
    virtual ~IDarkModeService() = default;

    // Whether the dark focus mode is on.
    virtual bool IsDarkMode() const = 0;
};

}  // namespace fd
