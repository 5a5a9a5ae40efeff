#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"

namespace fd::ioc {
class Injector;
}

namespace fd {

class AssetBundleManager;
class IResourcesAnalytics;
class LocalizationHolder;
class SignalOnShownPanel;
class SignalReloadApplication;
class UIPanelView;

// The popup that asks before downloading the high-quality bundles, showing their size on its OK
// button. The popup manager opens it with DownloadPopupSettings: Show fetches the manifest bundle
// (the one the quality change left in the bundle table is taken from there, then removed), sums
// the remote sizes of its bundles one after the other, and only then makes OK clickable with the
// total in megabytes; until then the label shows 0.00. OK reports Ok, cancel reports Cancel. A
// city hall taxes panel that opens while the popup is shown is closed at once.
//
// A failed manifest or size fetch shows the network error popup "Asset Bundles Error"; a failed
// size is left out of the total and the sum goes on. Its reload action closes this popup with
// Cancel and sends SignalReloadApplication.
//
// The layout's buttons call OnOkButtonClick and OnCancelButtonClick; clicks count only while the
// view is active and OK only once it is clickable. The view's object must be in a loaded scene
// (its routines run there). Main thread only.
class DownloadPopupView final : public engine::Component {
public:
    static constexpr const char* kLabelKey = "DOWNLOAD_BUTTON";
    static constexpr const char* kErrorTitle = "Asset Bundles Error";

    using TextSource = std::function<std::string(std::string_view key)>;

    void Inject(ioc::Injector& in);

    SignalReloadApplication* jSignalReloadApplication = nullptr;
    SignalOnShownPanel* jUiPanelOpenedSignal = nullptr;
    IPopupManager* jPopupManager = nullptr;
    AssetBundleManager* jAssetBundles = nullptr;
    IResourcesAnalytics* jQueltAnalytics = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;

    // Bytes as megabytes (divided by 1024 twice), in single precision.
    static float ConvertToMegaBytes(std::uint64_t bytes);
    // The megabytes with two decimals: 1 572 864 bytes give "1.50".
    static std::string SizeText(std::uint64_t bytes);

    // Where the OK label's text comes from; the localization's text of the key by default.
    void UseTextSource(TextSource source) { m_textSource = std::move(source); }

    // Opens the popup; `onResult` gets the player's choice when it closes (may be empty).
    void Show(IPopupManager::PopupResultCallback onResult);
    // Closes the popup with the current result (Cancel unless OK was clicked).
    void Hide();

    void OnOkButtonClick();
    void OnCancelButtonClick();

    bool IsShown() const { return m_shown; }
    bool IsOkClickable() const { return m_okClickable; }
    const std::string& ButtonLabel() const { return m_buttonLabel; }
    std::uint64_t TotalBytes() const { return m_totalBytes; }

protected:
    void OnEnable() override { m_buttonsActive = true; }
    void OnDisable() override { m_buttonsActive = false; }

private:
    engine::Routine FetchManifest();
    engine::Routine SumSizes(std::vector<std::string> bundleNames);
    void OnManifestBundle(const bundles::BundlePtr& bundle);
    void OnShownPanel(UIPanelView* panel);
    void ShowErrorPopup(const std::string& message);
    void SetLabel(std::uint64_t bytes);

    TextSource m_textSource;
    IPopupManager::PopupResultCallback m_onResult;
    PopupResult m_result = PopupResult::Cancel;
    signals::ScopedConnection m_panelConnection;
    std::string m_buttonLabel;
    std::uint64_t m_totalBytes = 0;
    bool m_shown = false;
    bool m_okClickable = false;
    bool m_buttonsActive = false;
    // Each opening counts up, so that fetches of an earlier opening leave the popup alone.
    int m_opening = 0;
};

}  // namespace fd
