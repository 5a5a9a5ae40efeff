#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vendor/IAdService.h"

namespace fd::vendor {

// The ad network on a machine that has none: it records what it is told and loads no video. A
// test plays the network's part with the Fire calls, from any thread, which reach the listener on
// that thread, as a real network's callbacks do.
class StandInAdService final : public IAdService {
public:
    static constexpr std::string_view kStandInNotice = "Ads: local stand-in, no video is loaded or shown";

    void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override;
    void SetDebugMode(bool debug) override;
    void Load(const std::string& placementId) override;
    void Show(const std::string& placementId) override;
    void SetListener(std::weak_ptr<IAdServiceListener> listener) override;

    // Any thread.
    void FireReady(const std::string& placementId);
    void FireError(const std::string& message);
    void FireStart(const std::string& placementId);
    void FireFinish(const std::string& placementId, AdShowResult result);

    // "<category>.<key>" -> value, as last set.
    std::map<std::string, std::string> MetaData() const;
    bool DebugMode() const;
    // "Load <placement>" and "Show <placement>", in order.
    std::vector<std::string> Calls() const;

private:
    std::shared_ptr<IAdServiceListener> Listener() const;

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_metaData;
    bool m_debug = false;
    std::vector<std::string> m_calls;
    std::weak_ptr<IAdServiceListener> m_listener;
};

}  // namespace fd::vendor
