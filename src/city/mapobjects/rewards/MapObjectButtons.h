#pragma once

#include <functional>

#include "contracts/views/map/IMapObjectWorldButton.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class ServiceFinder;
}

class IWorldSpaceCanvas;
class SignalDragObject;
class SignalOnCameraSwiped;
class SignalOnConstructControllerChangeState;
class SignalOnGroundTap;
class SignalOnMapObjectViewTap;
class SignalOnUiTap;
class WindowOpenedSignal;

// The open button and the info button a map object shows beside itself, taken from the world-space
// canvas's pools. While one is shown, any of the closers closes both: a tap on the ground, a camera
// swipe, a drag of an object, a tap on a map object, an opened panel, a change of the build mode
// or a tap on the UI. A button or canvas gone before its holder (at the end of the game) is
// forgotten, not touched. Main thread only.
class MapObjectButtons {
public:
    // The signals that close the buttons; a missing one (not bound) closes nothing.
    struct Closers {
        SignalOnGroundTap* GroundTap = nullptr;
        SignalOnCameraSwiped* CameraSwiped = nullptr;
        SignalDragObject* DragObject = nullptr;
        SignalOnMapObjectViewTap* MapObjectTap = nullptr;
        WindowOpenedSignal* WindowOpened = nullptr;
        SignalOnConstructControllerChangeState* BuildMode = nullptr;
        SignalOnUiTap* UiTap = nullptr;

        // The seven signals as the game binds them; none without a finder.
        static Closers Find(const ioc::ServiceFinder* services);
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

    // Hides the button and gives it back, as far as it and the canvas are still there.
    void GiveBack(IMapObjectWorldButton*& button, std::function<bool()>& alive, bool open);

    IWorldSpaceCanvas* m_canvas = nullptr;
    std::function<bool()> m_canvasAlive;
    IMapObjectWorldButton* m_open = nullptr;
    std::function<bool()> m_openAlive;
    IMapObjectWorldButton* m_info = nullptr;
    std::function<bool()> m_infoAlive;
    signals::ConnectionGroup m_closers;
};

}  // namespace fd
