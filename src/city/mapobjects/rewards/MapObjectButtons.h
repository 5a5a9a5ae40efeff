#pragma once

#include <functional>

#include "contracts/views/map/IMapObjectWorldButton.h"
#include "platform/signals/Signal.h"

namespace fd {

class IWorldSpaceCanvas;
class SignalOnConstructControllerChangeState;
class SignalOnMapObjectViewTap;
class WindowOpenedSignal;

// The open button and the info button a map object shows beside itself, taken from the world-space
// canvas's pools. While one is shown, a tap on a map object, an opened panel or a change of the
// build mode closes both. Main thread only.
class MapObjectButtons {
public:
    struct Closers {
        SignalOnMapObjectViewTap* MapObjectTap = nullptr;
        WindowOpenedSignal* WindowOpened = nullptr;
        SignalOnConstructControllerChangeState* BuildMode = nullptr;
    };

    MapObjectButtons() = default;
    ~MapObjectButtons();
    MapObjectButtons(const MapObjectButtons&) = delete;
    MapObjectButtons& operator=(const MapObjectButtons&) = delete;

    // Shows the open button; false when the canvas has none to give.
    bool ShowOpen(IWorldSpaceCanvas& canvas, const MapObjectWorldButtonData& data, const Closers& closers);
    // Shows the info button (closing a shown one first); false when the canvas has none to give.
    bool ShowInfo(IWorldSpaceCanvas& canvas, const MapObjectWorldButtonData& data, const Closers& closers);
    bool IsOpenShown() const { return m_open != nullptr; }
    bool IsInfoShown() const { return m_info != nullptr; }
    // Hides both, gives them back and stops listening.
    void Close();

private:
    void Listen(const Closers& closers);

    IWorldSpaceCanvas* m_canvas = nullptr;
    IMapObjectWorldButton* m_open = nullptr;
    IMapObjectWorldButton* m_info = nullptr;
    signals::ConnectionGroup m_closers;
};

}  // namespace fd
