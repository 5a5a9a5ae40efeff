#pragma once

namespace fd {

class MapObjectView;

// The dark focus mode: the city dims but for the views it focuses. Main thread only.
class IDarkModeService {
public:
    IDarkModeService() = default;
    IDarkModeService(const IDarkModeService&) = delete;
    IDarkModeService& operator=(const IDarkModeService&) = delete;
    virtual ~IDarkModeService() = default;

    // Whether the dark focus mode is on.
    virtual bool IsDarkMode() const = 0;
    // Whether the view is among the views or attentions the mode keeps lit (DarkModeViewAddedSignal
    // and DarkModeViewRemovedSignal report changes). A service that lights no single view keeps
    // the default.
    virtual bool ContainsView(const MapObjectView& /*view*/) const { return false; }
};

}  // namespace fd
