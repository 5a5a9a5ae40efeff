#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

// Explains one tutorial tip: of its children under "Tips", named after the tips ("Keys",
// "HighwaysBricksCars", ...), it shows the one of the settings' key and hides the others. Its
// "CloseButton" closes it (result Cancel). A key without a child of its own shows no tip and is
// logged as a warning on the Ui channel.
class TutorialTipsPopup final : public engine::CloneableComponent<TutorialTipsPopup, BasePopupView> {
public:
    TutorialTipsPopup() = default;
    TutorialTipsPopup(const TutorialTipsPopup& other) : CloneableComponent(other) {}

    static constexpr std::string_view kTips = "Tips";
    static constexpr std::string_view kCloseButton = "CloseButton";

    // The child name of a tip.
    static std::string_view TipName(TutorialTipType key);

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    // The tip shown; none before the first showing.
    std::optional<TutorialTipType> ShownTip() const { return m_shown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<TutorialTipType> m_shown;
    signals::ScopedConnection m_close;
};

}  // namespace fd
