/*
 * Shows the level at which the farm opens, as a translated text that pops in, stays and fades
 * away. Awake keeps the resting scale, subscribes to language changes and fills the label;
 * SetUnlockLevel and each language change fill it again through UpdateText. AnimationIn chains two
 * tweens, the second created when the first completes.
 */
#include "ui/hud/panels/HudViewTooltip.h"

#include <optional>
#include <utility>

#include "contracts/ui/popups/LanguageSignals.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"

namespace fd {
namespace {

// Replaces each "{0}" and resumes behind the inserted level, so a level that itself held "{0}"
// could not loop forever. "Level {0}" with "12" becomes "Level 12", and the search goes on from
// index 8.
std::string FormatUnlockLevel(std::string text, const std::string& level) {
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + level.size())) {
        text.replace(at, 3, level);
    }
    return text;
}

}  // namespace

HudViewTooltip::~HudViewTooltip() = default;

void HudViewTooltip::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTweener);
    in.IfBound(jTranslationTable).IfBound(jSignalOnUpdateLanguage);
}

void HudViewTooltip::Awake() {
    ioc::View::Awake();
    // The scale is read once, as AnimationIn later sets it to zero and a second reading could take
    // a half-grown size for the resting one.
    if (!m_restScaleKept) {
        m_restScale = GetGameObject().GetTransform().LocalScale();
        m_restScaleKept = true;
    }
    if (jSignalOnUpdateLanguage != nullptr) {
        m_language = jSignalOnUpdateLanguage->AddListener([this] { UpdateText(); });
    }
    UpdateText();
}

void HudViewTooltip::OnDestroy() {
    // Both tweens end here because the pop-in's completion callback captures this object.
    m_tweener.Kill();
    m_secondaryTweener.Kill();
    m_language.Disconnect();
    ioc::View::OnDestroy();
}

void HudViewTooltip::SetUnlockLevel(std::string unlockLevel) {
    m_unlockLevel = std::move(unlockLevel);
    UpdateText();
}

std::string HudViewTooltip::Text() const {
    engine::GameObject* child = GetGameObject().FindChild(kText);
    const auto* label = child != nullptr ? child->GetComponent<ui::TextLabel>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

void HudViewTooltip::UpdateText() {
    std::string text(kTerm);
    if (jTranslationTable != nullptr) {
        if (std::optional<std::string> found = jTranslationTable->GetTranslation(kTerm)) {
            text = *found;
        }
    }
    engine::GameObject* child = GetGameObject().FindChild(kText);
    if (auto* label = child != nullptr ? child->GetComponent<ui::TextLabel>() : nullptr) {
        label->SetText(FormatUnlockLevel(std::move(text), m_unlockLevel));
    }
}

void HudViewTooltip::AnimationIn() {
    if (IsAnimating() || jTweener == nullptr) {
        return;
    }
    auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    if (group != nullptr) {
        // The previous fade left the alpha at 0.
        group->SetAlpha(1.0f);
    }
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    m_tweener = tween::ScaleTo(*jTweener, transform, m_restScale, kPopInSeconds);
    m_tweener.SetLink(GetGameObject()).OnComplete([this, group] {
        if (group == nullptr) {
            return;
        }
        m_secondaryTweener = tween::FadeTo(*jTweener, *group, 0.0f, kFadeSeconds);
        // Uninterrupted, a showing lasts 0.16 + 1.0 + 0.1 = 1.26 seconds.
        m_secondaryTweener.SetDelay(kStaySeconds).SetLink(GetGameObject());
    });
}

}  // namespace fd
