/*
 * Follows the language object's change signal and gives the label either its stored right-to-left
 * settings or its defaults. Start subscribes and then applies at once if the language is already
 * initialised, because no signal may come for a change that has already happened.
 */
#include "core/localization/LangExtraLayout.h"

#include "core/localization/LocalizationMLS.h"
#include "platform/ui/Label.h"

namespace fd {

ui::RichTextLabel* LangExtraLayout::DefaultLabel() {
    if (_defaultLabel == nullptr) {
        _defaultLabel = GetComponent<ui::RichTextLabel>();
    }
    return _defaultLabel;
}

void LangExtraLayout::SetLocalization(LocalizationMLS* localization) {
    m_localization = localization;
}

void LangExtraLayout::SetDefaultLayout() {
    if (ui::RichTextLabel* label = DefaultLabel()) {
        _defaultSettings.ApplyTo(*label);
    }
}

void LangExtraLayout::OnChangedLanguage() {
    const LocalizationMLS* mls = m_localization.Get();
    if (mls == nullptr || mls->IsQuitting()) {
        return;
    }
    ui::RichTextLabel* label = DefaultLabel();
    if (label == nullptr) {
        return;
    }
    const ExtraLayoutItem* item = nullptr;
    if (mls->IsRtlLanguage() && _extraLayoutStorage != nullptr) {
        // GetItem returns nullptr for an unknown key, which leads to the default settings below.
        item = _extraLayoutStorage->GetItem(_persistentId.PersistentParentType, _persistentId.PersistentName);
    }
    (item != nullptr ? item->ArabicSettings : _defaultSettings).ApplyTo(*label);
}

void LangExtraLayout::Start() {
    DefaultLabel();
    if (LocalizationMLS* mls = m_localization.Get()) {
        // The callback captures this, so the connection is kept in a member and dropped in
        // OnDestroy.
        m_languageChanged = mls->OnChangedLanguage.AddListener([this] { OnChangedLanguage(); });
        if (mls->IsInited()) {
            OnChangedLanguage();
        }
    }
}

void LangExtraLayout::OnDestroy() {
    if (m_localization.Get() != nullptr && !m_localization.Get()->IsQuitting()) {
        m_languageChanged.Disconnect();
    }
}

}  // namespace fd
