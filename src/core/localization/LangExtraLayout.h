#pragma once

#include "core/localization/ExtraLayoutStorage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ui {
class RichTextLabel;
}

class LocalizationMLS;

// Switches a rich-text label between its default layout and its right-to-left layout from an
// ExtraLayoutStorage (not owned; it must outlive this component). Whoever creates or shows it
// hands it the context's language object (SetLocalization) before it starts; from Start it listens
// to that object's OnChangedLanguage and applies at once when that is initialised. In a
// right-to-left language a label whose key the storage lacks keeps its default layout.
class LangExtraLayout : public engine::CloneableComponent<LangExtraLayout> {
public:
    LangExtraLayout() = default;
    // A copy keeps the settings, key and storage; it finds its own label and listens anew.
    LangExtraLayout(const LangExtraLayout& other)
        : CloneableComponent(other),
          _defaultSettings(other._defaultSettings),
          _persistentId(other._persistentId),
          _extraLayoutStorage(other._extraLayoutStorage),
          m_localization(other.m_localization) {}

    // The language object this layout follows; without one it keeps its layout.
    void SetLocalization(LocalizationMLS* localization);

    void SetLayoutStorageLink(const ExtraLayoutStorage* storage) { _extraLayoutStorage = storage; }
    void SetPersistentID(LayoutKey key) { _persistentId = std::move(key); }
    const LayoutKey& PersistentID() const { return _persistentId; }
    // The label's current font size, wrapping and auto-sizing become the default layout.
    void SaveDefaultSettings(const ui::RichTextLabel& label) {
        _defaultSettings = ExtraLayoutSettings(label);
    }
    void SetDefaultLayout();
    // The cached label, fetched from the same object when missing.
    ui::RichTextLabel* DefaultLabel();
    void DefaultLabel(ui::RichTextLabel* label) { _defaultLabel = label; }

    void OnChangedLanguage();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ExtraLayoutSettings _defaultSettings;
    LayoutKey _persistentId;
    const ExtraLayoutStorage* _extraLayoutStorage = nullptr;
    ui::RichTextLabel* _defaultLabel = nullptr;
    engine::ObjectRef<LocalizationMLS> m_localization;
    signals::ScopedConnection m_languageChanged;
};

}  // namespace fd
