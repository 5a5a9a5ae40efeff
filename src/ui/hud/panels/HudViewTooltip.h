#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"

namespace fd {

namespace localization {
class TranslationTable;
}
class SignalOnUpdateLanguage;

// The small tooltip of the HUD's locked farm button: "HINT_UNLOCK_SECTOR_LEVEL" with the level at
// which the farm opens. AnimationIn pops it in (0.16 s from scale 0), keeps it for 1 s and fades
// it out in 0.1 s; a pop-in while either step runs is ignored. Scene content: the label kText
// below it and a canvas group on it. The text follows the language. Main thread only.
class HudViewTooltip final : public engine::CloneableComponent<HudViewTooltip, ioc::View> {
public:
    static constexpr std::string_view kText = "Text";
    static constexpr std::string_view kTerm = "Localization/HINT_UNLOCK_SECTOR_LEVEL";
    static constexpr double kPopInSeconds = 0.16;
    static constexpr double kStaySeconds = 1.0;
    static constexpr double kFadeSeconds = 0.1;

    HudViewTooltip() = default;
    HudViewTooltip(const HudViewTooltip& other)
        : CloneableComponent(other), m_unlockLevel(other.m_unlockLevel), m_restScale(other.m_restScale) {}
    ~HudViewTooltip() override;

    void Inject(ioc::Injector& in) override;
    tween::Tweener* jTweener = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;  // when bound; else the term shows
    SignalOnUpdateLanguage* jSignalOnUpdateLanguage = nullptr;    // when bound

    void SetUnlockLevel(std::string unlockLevel);
    const std::string& UnlockLevel() const { return m_unlockLevel; }
    void AnimationIn();
    // Whether the pop-in or the fade runs.
    bool IsAnimating() const { return m_tweener.IsActive() || m_secondaryTweener.IsActive(); }
    std::string Text() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateText();

    std::string m_unlockLevel;
    engine::Vector3 m_restScale{1.0f, 1.0f, 1.0f};
    bool m_restScaleKept = false;
    tween::Tween m_tweener;
    tween::Tween m_secondaryTweener;
    signals::ScopedConnection m_language;
};

}  // namespace fd
