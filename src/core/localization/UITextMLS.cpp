/*
 * Keeps two kinds of labels showing the translation of their key. Awake finds the label component,
 * Start subscribes to language changes, and each change then runs Refresh, which gets the text
 * through LookUp and sets it on the label. The classes differ in the last step: the rich-text one
 * applies TextProperties, the plain one reverses the text for right-to-left languages.
 */
#include "core/localization/UITextMLS.h"

#include "core/localization/LocalizationMLS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

// The text to show for `key`, or nullopt when the label must not talk to the system now.
std::optional<std::string> LookUp(const engine::Component& label, const LocalizationMLS* mls,
                                  const std::string& key, bool isRichText) {
    if (mls == nullptr || mls->IsQuitting()) {
        return std::nullopt;
    }
    if (key.empty()) {
        // An object without a parent is named in the warning with nothing before the slash.
        const engine::GameObject* parent = label.GetGameObject().Parent();
        engine::Log::Warning("No key assigned for " + (parent != nullptr ? parent->Name() : std::string()) +
                                 "/" + label.GetGameObject().Name(),
                             &label);
    }
    return mls->GetText(key, isRichText);
}

signals::Connection Listen(LocalizationMLS& mls, std::function<void()> refresh) {
    return mls.OnChangedLanguage.AddListener(std::move(refresh));
}

}  // namespace

void UITextMLS::SetLocalization(LocalizationMLS* localization) {
    m_localization = localization;
}

void UITextMLS::Awake() {
    m_text = GetComponent<ui::RichTextLabel>();
}

void UITextMLS::Start() {
    if (LocalizationMLS* mls = m_localization.Get()) {
        // The callback holds this, so the connection must not outlive the component. If the
        // language object is not initialised yet, the label is not refreshed here and waits for
        // the next language change.
        m_languageChanged = Listen(*mls, [this] { Refresh(); });
        if (mls->IsInited()) {
            Refresh();
        }
    }
}

void UITextMLS::OnDestroy() {
    // The signal belongs to the language object, so this disconnects only while that object exists
    // and the application is not quitting.
    if (m_localization.Get() != nullptr && !m_localization.Get()->IsQuitting()) {
        m_languageChanged.Disconnect();
    }
}

void UITextMLS::Refresh() {
    // Comes before the label check, so a quitting application gives no warning about a missing
    // label.
    const std::optional<std::string> text = LookUp(*this, m_localization.Get(), LocalizedKey, IsRichText);
    if (!text) {
        return;
    }
    if (m_text == nullptr) {
        engine::Log::Warning("[UITextMLS] No rich-text label on " + GetGameObject().Name(), this);
        return;
    }
    m_text->SetText(MultiLanguageSystem::Utility::StringProperty(*text, TextProperties));
}

void UIRegularTextMLS::SetLocalization(LocalizationMLS* localization) {
    m_localization = localization;
}

void UIRegularTextMLS::Awake() {
    m_text = GetComponent<ui::TextLabel>();
}

void UIRegularTextMLS::Start() {
    if (LocalizationMLS* mls = m_localization.Get()) {
        m_languageChanged = Listen(*mls, [this] { Refresh(); });
        if (mls->IsInited()) {
            Refresh();
        }
    }
}

void UIRegularTextMLS::OnDestroy() {
    if (m_localization.Get() != nullptr && !m_localization.Get()->IsQuitting()) {
        m_languageChanged.Disconnect();
    }
}

void UIRegularTextMLS::Refresh() {
    const std::optional<std::string> text = LookUp(*this, m_localization.Get(), LocalizedKey, IsRichText);
    if (!text) {
        return;
    }
    if (m_text == nullptr) {
        engine::Log::Warning("[UIRegularTextMLS] No text label on " + GetGameObject().Name(), this);
        return;
    }
    // Not null here: LookUp gave a text, which it does only with a language object.
    const LocalizationMLS* mls = m_localization.Get();
    m_text->SetText(mls->IsRtlLanguage() ? MultiLanguageSystem::Utility::ReverseText(*text) : *text);
}

}  // namespace fd
