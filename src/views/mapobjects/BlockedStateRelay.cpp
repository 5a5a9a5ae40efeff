#include "views/mapobjects/BlockedStateRelay.h"

#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

BlockedStateRelay::BlockedStateRelay() = default;
BlockedStateRelay::~BlockedStateRelay() = default;

void BlockedStateRelay::Inject(ioc::Injector& in) {
    in(jSignalOnMapObjectBlockedStateChange);
}

void BlockedStateRelay::PostConstruct() {
    m_source = jSignalOnMapObjectBlockedStateChange->AddListener(
        [this](const std::shared_ptr<IMapObject>& object, bool blocked) { Relay(object, blocked); });
}

signals::Connection BlockedStateRelay::Listen(const IMapObject& object, Listener listener) {
    std::unique_ptr<ObjectSignal>& signal = m_byObject[&object];
    if (signal == nullptr) {
        signal = std::make_unique<ObjectSignal>();
    }
    return signal->AddListener(std::move(listener));
}

void BlockedStateRelay::Relay(const std::shared_ptr<IMapObject>& object, bool blocked) {
    if (object == nullptr) {
        return;
    }
    const auto found = m_byObject.find(object.get());
    if (found == m_byObject.end()) {
        return;
    }
    if (found->second->ListenerCount() == 0) {
        m_byObject.erase(found);
        return;
    }
    // A listener may end the entry (a nested change of this object after its last listener left):
    // a signal may be destroyed by one of its own listeners.
    found->second->Dispatch(object, blocked);
}

}  // namespace fd
