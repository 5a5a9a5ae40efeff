/*
 * Picks the visible tip by comparing the name of the settings' key with the names of the child
 * objects. Initialize makes that choice anew each time it runs, while the close button is
 * connected on enable and released on disable.
 */
#include "ui/popups/TutorialTipsPopup.h"

#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"

namespace fd {

std::string_view TutorialTipsPopup::TipName(TutorialTipType key) {
    switch (key) {
        case TutorialTipType::Deco: return "Deco";
        case TutorialTipType::Cars: return "Cars";
        case TutorialTipType::Houses: return "Houses";
        case TutorialTipType::Rock: return "Rock";
        case TutorialTipType::Platform: return "Platform";
        case TutorialTipType::Keys: return "Keys";
        case TutorialTipType::HighwaysBricksCars: return "HighwaysBricksCars";
        case TutorialTipType::PlatformsDeco: return "PlatformsDeco";
    }
    // Reached only by a value outside the listed ones; the empty name then matches no child.
    return {};
}

void TutorialTipsPopup::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const auto* tips = dynamic_cast<const TutorialTipsPopupSettings*>(settings.get());
    // Settings of another type leave no tip, which hides all the children and logs the warning.
    m_shown = tips != nullptr ? std::optional<TutorialTipType>(tips->Key) : std::nullopt;
    const std::string_view wanted = m_shown.has_value() ? TipName(*m_shown) : std::string_view();
    bool found = false;
    if (engine::GameObject* list = ui::FindDescendant(GetGameObject(), kTips)) {
        for (std::size_t index = 0; index < list->ChildCount(); ++index) {
            engine::GameObject& tip = list->GetChild(index);
            // Every child is switched, on or off, so going from Keys to Cars also hides Keys. The
            // test for an empty name keeps an unnamed child from matching when there is no tip.
            const bool shown = !wanted.empty() && tip.Name() == wanted;
            tip.SetActive(shown);
            found = found || shown;
        }
    }
    if (!found) {
        FD_LOG_WARNING(LoggingChannel::Ui, "The tutorial tips popup has no tip " + std::string(wanted));
    }
}

void TutorialTipsPopup::OnEnable() {
    BasePopupView::OnEnable();
    // Enabling can happen repeatedly; the old connection goes first, so one click cancels once.
    m_close.Disconnect();
    if (engine::GameObject* close = ui::FindDescendant(GetGameObject(), kCloseButton)) {
        if (auto* button = close->GetComponent<ui::Button>()) {
            m_close = button->OnClick().AddListener([this]() { OnCancelButtonClick(); });
        }
    }
}

void TutorialTipsPopup::OnDisable() {
    m_close.Disconnect();
    BasePopupView::OnDisable();
}

}  // namespace fd
