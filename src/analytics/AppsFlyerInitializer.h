#pragma once

#include <string>

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/vendor/IAppsFlyer.h"

namespace fd {

class IQueltAnalytics;

// The game scene's start of the attribution service: at the scene's start it sets the service's
// debug mode, initialises it with the developer key and the application id (and itself as the
// receiver of conversion data when `getConversionData` is on), listens to deep links and starts
// it. Conversion data becomes the acquisition campaign and channel that analytics reports: the
// campaign from "af_status" (else "No status data"), replaced by "compaign" when that is present,
// and the channel from "af_channel" (else the campaign). Data that does not parse is logged and
// reports nothing. Deep links are only logged. The root hands it to the context, which binds it as
// a value. Main thread only.
class AppsFlyerInitializer final : public ioc::View, public vendor::IConversionDataReceiver {
public:
    static constexpr const char* kNoStatus = "No status data";

    void Inject(ioc::Injector& in) override;
    // The scene's start: sets the service up and starts it.
    void Start() override;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
    void OnDeepLink(const vendor::DeepLinkEvent& event);

    std::string devKey;
    std::string appID;
    std::string UWPAppID;
    std::string macOSAppID;
    bool isDebug = false;
    bool getConversionData = true;

    IQueltAnalytics* jQueltAnalytics = nullptr;
    vendor::IAppsFlyer* jAppsFlyer = nullptr;

protected:
    void OnDestroy() override;

private:
    signals::ScopedConnection m_deepLinks;
};

}  // namespace fd
