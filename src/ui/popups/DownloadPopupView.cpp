/*
 * Works out the size of a download in a chain of asynchronous steps and reports the player's
 * answer once. Show starts FetchManifest, whose bundle goes to OnManifestBundle; that starts
 * SumSizes, which at its end stores the total and unlocks OK. Both Show and Hide raise m_opening,
 * and the steps compare it with the number they started with, so late answers are ignored. The
 * button methods set m_result first and then call Hide, which passes it to the callback.
 */
#include "ui/popups/DownloadPopupView.h"

#include <cstdio>
#include <memory>

#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationUtils.h"
#include "data/resources/AssetBundleManager.h"
#include "data/resources/AssetBundleWebRequestOperation.h"
#include "data/resources/AssetBundlesNames.h"
#include "data/resources/IResourcesAnalytics.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/UIPanelView.h"
#include "ui/panels/CityHallTaxesView.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

void DownloadPopupView::Inject(ioc::Injector& in) {
    in(jSignalReloadApplication)(jUiPanelOpenedSignal)(jPopupManager)(jAssetBundles);
    in(jQueltAnalytics)(jLocalizationHolder);
}

float DownloadPopupView::ConvertToMegaBytes(std::uint64_t bytes) {
    return static_cast<float>(bytes) / 1024.0f / 1024.0f;
}

std::string DownloadPopupView::SizeText(std::uint64_t bytes) {
    char text[32];
    // The largest 64-bit size gives 17592186044416.00, which is 17 characters and fits the buffer.
    // Small sizes round down to nothing: 4 000 bytes are about 0.0038 megabytes and give "0.00".
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ConvertToMegaBytes(bytes)));
    return text;
}

void DownloadPopupView::SetLabel(std::uint64_t bytes) {
    std::string format;
    // A text source that was set wins over the localization. With neither at hand the format stays
    // empty.
    if (m_textSource) {
        format = m_textSource(kLabelKey);
    } else if (const LocalizationMLS* localization = jLocalizationHolder->Get()) {
        format = localization->GetText(kLabelKey);
    }
    const FormatArg args[] = {FormatArg(SizeText(bytes))};
    m_buttonLabel = LocalizationUtils::SafeFormat(format, args);
}

void DownloadPopupView::Show(IPopupManager::PopupResultCallback onResult) {
    ++m_opening;
    // Cancel is the starting value, so any close that did not come from OK reports Cancel.
    m_result = PopupResult::Cancel;
    m_onResult = std::move(onResult);
    m_shown = true;
    m_totalBytes = 0;
    GetGameObject().SetActive(true);
    m_okClickable = false;
    StartRoutine(FetchManifest());
    SetLabel(0);
    if (jUiPanelOpenedSignal != nullptr) {
        m_panelConnection =
            jUiPanelOpenedSignal->AddListener([this](UIPanelView* panel) { OnShownPanel(panel); });
    }
}

void DownloadPopupView::Hide() {
    // Makes a second Hide do nothing, so the callback runs at most once for each Show.
    if (!m_shown) {
        return;
    }
    m_shown = false;
    // Cuts off fetches still under way. If Show made the number 1, this makes it 2 and the next
    // Show 3, so an answer that carries 1 matches neither.
    ++m_opening;
    // Callback and result are moved into locals before the call, since the callback may change the
    // members. The member is set to null explicitly because a moved-from std::function has no
    // specified content.
    IPopupManager::PopupResultCallback onResult = std::move(m_onResult);
    m_onResult = nullptr;
    const PopupResult result = m_result;
    if (onResult) {
        onResult(result);
    }
    m_panelConnection.Disconnect();
}

void DownloadPopupView::OnOkButtonClick() {
    if (!m_buttonsActive || !m_shown || !m_okClickable) {
        return;
    }
    m_result = PopupResult::Ok;
    Hide();
}

void DownloadPopupView::OnCancelButtonClick() {
    if (!m_buttonsActive || !m_shown) {
        return;
    }
    m_result = PopupResult::Cancel;
    Hide();
}

engine::Routine DownloadPopupView::FetchManifest() {
    const int opening = m_opening;
    // The operation is held by this coroutine's frame, which keeps it alive while the download is
    // awaited.
    auto operation = std::make_shared<AssetBundleWebRequestOperation<bundles::BundlePtr>>(
        jAssetBundles->Paths(), AssetBundlesNames::ManifestAssetBundleName(jAssetBundles->Paths()),
        bundles::Hash128{},
        [this, opening](const bundles::BundlePtr& bundle) {
            if (opening == m_opening) {
                OnManifestBundle(bundle);
            }
        },
        [this, opening](const std::string& message) {
            if (opening == m_opening) {
                ShowErrorPopup(message);
            }
        });
    engine::Routine download = operation->Download(jAssetBundles->Downloader());
    co_await std::move(download);
}

void DownloadPopupView::OnManifestBundle(const bundles::BundlePtr& bundle) {
    const auto manifest = AssetBundleManager::ManifestOf(bundle);
    // Without a manifest SumSizes never starts, so OK stays unclickable and the player can leave
    // through cancel or the error popup's action.
    if (manifest == nullptr) {
        ShowErrorPopup("The manifest bundle holds no manifest.");
        return;
    }
    // The names go by value into the coroutine's frame, so they do not depend on the manifest
    // after the Unload below.
    StartRoutine(SumSizes(manifest->GetAllAssetBundles()));
    jAssetBundles->Unload(AssetBundlesNames::ManifestAssetBundleName(jAssetBundles->Paths()), false);
}

engine::Routine DownloadPopupView::SumSizes(std::vector<std::string> bundleNames) {
    const int opening = m_opening;
    std::uint64_t total = 0;
    for (const std::string& name : bundleNames) {
        auto operation = std::make_shared<AssetBundleWebRequestOperation<std::uint64_t>>(
            jAssetBundles->Paths(), name, bundles::Hash128{},
            [&total](const std::uint64_t& bytes) { total += bytes; },
            [this, opening](const std::string& message) {
                if (opening == m_opening) {
                    ShowErrorPopup(message);
                }
            });
        // Download is given the function that makes the request. This one asks for the remote size
        // in place of the bundle and needs no hash.
        engine::Routine request =
            operation->Download([this](const std::string& bundleName, const bundles::Hash128& /*hash*/,
                                       AssetBundleWebRequestOperation<std::uint64_t>::Report report) {
                return jAssetBundles->GetRemoteBundleSize(
                    bundleName, [report](std::uint64_t bytes, bundles::WebRequestResult result) {
                        report(bytes, result);
                    });
            });
        co_await std::move(request);
        // The popup may have closed or reopened during the wait. Going on would send needless
        // requests and write an outdated total into the new opening.
        if (opening != m_opening) {
            co_return;
        }
    }
    // Sizes of 1 048 576 and 524 288 bytes give 1 572 864, shown as 1.50. If the first request
    // fails, the total is 524 288, shown as 0.50, and OK is unlocked all the same.
    m_totalBytes = total;
    m_okClickable = true;
    SetLabel(total);
}

void DownloadPopupView::OnShownPanel(UIPanelView* panel) {
    // A null panel fails the cast and is ignored, as is a panel of another type.
    if (m_shown && dynamic_cast<CityHallTaxesView*>(panel) != nullptr) {
        panel->Hide();
    }
}

void DownloadPopupView::ShowErrorPopup(const std::string& message) {
    const int opening = m_opening;
    // The error popup can outlast this view, so its action holds an ObjectRef and checks it, where
    // a plain pointer could dangle.
    engine::ObjectRef<DownloadPopupView> self(this);
    auto settings =
        std::make_shared<NetworkErrorPopupSettings>(kErrorTitle, message, nullptr, [self, opening]() {
            DownloadPopupView* view = self.Get();
            if (view == nullptr || opening != view->m_opening) {
                return;
            }
            // Read before Hide, because Hide runs the caller's callback and the view is not
            // touched after that.
            SignalReloadApplication* reload = view->jSignalReloadApplication;
            view->m_result = PopupResult::Cancel;
            view->Hide();
            if (reload != nullptr) {
                reload->Dispatch();
            }
        });
    jPopupManager->Show(std::move(settings), {});
    jQueltAnalytics->SendRequestError(kErrorTitle, message);
}

}  // namespace fd
