/*
 * Lends a map object two buttons from the canvas's pools and takes them back. ShowOpen and
 * ShowInfo pop a button, keep a liveness check for it and for the canvas, show it and then
 * subscribe to the closers. Each of those signals ends in Close, as does the destructor, and Close
 * returns both buttons through GiveBack. Both buttons share one set of connections and one
 * remembered canvas.
 */
#include "city/mapobjects/rewards/MapObjectButtons.h"

#include <typeindex>

#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/ServiceFinder.h"
// Complete, so that the tap signal's view argument is typed alike in every library.
#include "views/mapobjects/MapObjectView.h"

namespace fd {

MapObjectButtons::Closers MapObjectButtons::Closers::Find(const ioc::ServiceFinder* services) {
    if (services == nullptr) {
        return {};
    }
    return {services->Find<SignalOnGroundTap>(),  services->Find<SignalOnCameraSwiped>(),
            services->Find<SignalDragObject>(),   services->Find<SignalOnMapObjectViewTap>(),
            services->Find<WindowOpenedSignal>(), services->Find<SignalOnConstructControllerChangeState>(),
            services->Find<SignalOnUiTap>()};
}

MapObjectButtons::~MapObjectButtons() {
    Close();
}

bool MapObjectButtons::ShowOpen(IWorldSpaceCanvas& canvas, const MapObjectWorldButtonData& data,
                                const Closers& closers) {
    // An open button already held is shown again with the new data; no second one is popped.
    if (m_open == nullptr) {
        m_open = canvas.PopRewardBoxButton();
        m_openAlive = m_open != nullptr ? m_open->AliveCheck() : nullptr;
    }
    if (m_open == nullptr) {
        return false;
    }
    m_canvas = &canvas;
    m_canvasAlive = canvas.AliveCheck();
    m_open->Show(data);
    Listen(closers);
    return true;
}

bool MapObjectButtons::ShowInfo(IWorldSpaceCanvas& canvas, const MapObjectWorldButtonData& data,
                                const Closers& closers) {
    // Unlike the open button, a held info button goes back first and a new one is popped. An open
    // button stays as it is, so the listeners are not dropped here.
    if (m_info != nullptr) {
        GiveBack(m_info, m_infoAlive, false);
    }
    m_info = canvas.PopMergeableWorldButton();
    m_infoAlive = m_info != nullptr ? m_info->AliveCheck() : nullptr;
    if (m_info == nullptr) {
        return false;
    }
    m_canvas = &canvas;
    m_canvasAlive = canvas.AliveCheck();
    m_info->Show(data);
    Listen(closers);
    return true;
}

void MapObjectButtons::Listen(const Closers& closers) {
    // Showing both buttons in turn calls this twice; dropping the old connections first leaves at
    // most seven of them, not fourteen.
    m_closers.DisconnectAll();
    if (closers.GroundTap != nullptr) {
        m_closers += closers.GroundTap->AddListener([this] { Close(); });
    }
    if (closers.CameraSwiped != nullptr) {
        m_closers += closers.CameraSwiped->AddListener([this](Vector3F /*swipe*/) { Close(); });
    }
    if (closers.DragObject != nullptr) {
        m_closers += closers.DragObject->AddListener([this](engine::Vector3 /*ground*/) { Close(); });
    }
    if (closers.MapObjectTap != nullptr) {
        m_closers += closers.MapObjectTap->AddListener([this](MapObjectView* /*view*/) { Close(); });
    }
    if (closers.WindowOpened != nullptr) {
        m_closers += closers.WindowOpened->AddListener([this](std::type_index /*panel*/) { Close(); });
    }
    if (closers.BuildMode != nullptr) {
        m_closers += closers.BuildMode->AddListener([this](bool /*state*/) { Close(); });
    }
    if (closers.UiTap != nullptr) {
        m_closers += closers.UiTap->AddListener([this](engine::GameObject* /*selected*/) { Close(); });
    }
}

void MapObjectButtons::Close() {
    // Listening stops first, so a signal raised while the buttons hide cannot enter Close again.
    // With nothing shown the rest does nothing, so repeated calls are harmless.
    m_closers.DisconnectAll();
    GiveBack(m_open, m_openAlive, true);
    GiveBack(m_info, m_infoAlive, false);
}

void MapObjectButtons::GiveBack(IMapObjectWorldButton*& button, std::function<bool()>& alive, bool open) {
    IMapObjectWorldButton* held = button;
    // An empty check counts as alive; only a check that returns false marks the button as gone.
    const bool there = held != nullptr && (!alive || alive());
    // The caller's members are cleared before Hide and the push, so code called from there finds
    // no button held and it is returned once.
    button = nullptr;
    alive = nullptr;
    if (!there) {
        return;
    }
    held->Hide();
    // The canvas the button came from, the one it was last shown through.
    IWorldSpaceCanvas* canvas = m_canvasAlive && !m_canvasAlive() ? nullptr : m_canvas;
    if (canvas == nullptr) {
        return;
    }
    // The two kinds live in separate pools, so `open` must match the pool the button was popped
    // from.
    if (open) {
        canvas->PushRewardBoxButton(held);
    } else {
        canvas->PushMergeableWorldButton(held);
    }
}

}  // namespace fd
