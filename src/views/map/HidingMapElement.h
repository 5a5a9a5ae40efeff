#pragma once

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class ICloudsService;
class SignalOnInitHidingMapElement;

// A scene element standing on one grid cell, hidden while a cloud covers the locked sector whose
// bottom-left cell it is on. When it first becomes active before the clouds service has started,
// it waits for the service's start (SignalOnInitHidingMapElement, once) and registers with it; one
// that first becomes active later never registers and is never switched. The clouds service
// shows and hides it. Main thread only.
class HidingMapElement final : public engine::CloneableComponent<HidingMapElement, ioc::View> {
public:
    HidingMapElement() = default;
    HidingMapElement(const HidingMapElement& other)
        : CloneableComponent(other), m_x(other.m_x), m_y(other.m_y) {}

    void Inject(ioc::Injector& in) override;
    // When bound: the clouds come with the city map's services; without them nothing registers.
    ICloudsService* jCloudsService = nullptr;
    // When bound: as the clouds service.
    SignalOnInitHidingMapElement* jSignalOnInitHidingMapElement = nullptr;

    int X() const { return m_x; }
    int Y() const { return m_y; }
    // The cell, set with the scene.
    void SetCell(int x, int y) {
        m_x = x;
        m_y = y;
    }
    // Whether it has registered with the clouds service.
    bool Registered() const { return m_registeredWithClouds; }

protected:
    void OnEnable() override;

private:
    int m_x = 0;
    int m_y = 0;
    bool m_activated = false;
    bool m_registeredWithClouds = false;
    signals::ScopedConnection m_waiting;
};

}  // namespace fd
