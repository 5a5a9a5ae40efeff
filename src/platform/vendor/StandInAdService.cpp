/*
 * Records the metadata, the debug flag and the Load and Show requests, and passes simulated
 * network events to the current listener. Load and Show cause no callback; events start only in
 * the Fire methods. One mutex guards all the state, so recording, reading and firing may happen on
 * different threads.
 */
#include "platform/vendor/StandInAdService.h"

namespace fd::vendor {

void StandInAdService::SetMetaData(const std::string& category, const std::string& key,
                                   const std::string& value) {
    const std::lock_guard lock(m_mutex);
    // Setting the same pair again replaces the value: "gdpr" and "consent" share the one entry
    // "gdpr.consent".
    m_metaData[category + "." + key] = value;
}

void StandInAdService::SetDebugMode(bool debug) {
    const std::lock_guard lock(m_mutex);
    m_debug = debug;
}

void StandInAdService::Load(const std::string& placementId) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back("Load " + placementId);
}

void StandInAdService::Show(const std::string& placementId) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back("Show " + placementId);
}

void StandInAdService::SetListener(std::weak_ptr<IAdServiceListener> listener) {
    const std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

std::shared_ptr<IAdServiceListener> StandInAdService::Listener() const {
    const std::lock_guard lock(m_mutex);
    // The shared pointer keeps the listener alive through the callback.
    return m_listener.lock();
}

void StandInAdService::FireReady(const std::string& placementId) {
    // The mutex is free again here, so the listener may call Load or Show from its callback
    // without a deadlock.
    if (const auto listener = Listener()) {
        listener->OnAdsReady(placementId);
    }
}

void StandInAdService::FireError(const std::string& message) {
    if (const auto listener = Listener()) {
        listener->OnAdsDidError(message);
    }
}

void StandInAdService::FireStart(const std::string& placementId) {
    if (const auto listener = Listener()) {
        listener->OnAdsDidStart(placementId);
    }
}

void StandInAdService::FireFinish(const std::string& placementId, AdShowResult result) {
    if (const auto listener = Listener()) {
        listener->OnAdsDidFinish(placementId, result);
    }
}

std::map<std::string, std::string> StandInAdService::MetaData() const {
    const std::lock_guard lock(m_mutex);
    return m_metaData;
}

bool StandInAdService::DebugMode() const {
    const std::lock_guard lock(m_mutex);
    return m_debug;
}

std::vector<std::string> StandInAdService::Calls() const {
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

}  // namespace fd::vendor
