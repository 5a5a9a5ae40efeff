#pragma once

#include <string>
#include <vector>

#include "core/localization/MLSTextUtility.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ui {
class RichTextLabel;
class TextLabel;
}  // namespace ui

class LocalizationMLS;

// A rich-text label that carries its localization key (under "Localization/") and shows its
// translation, refreshed on every language change. Put it on the scene object of a
// ui::RichTextLabel; whoever creates or shows it hands it the context's language object
// (SetLocalization) before it starts. From Start it listens to that object's OnChangedLanguage
// (when there is one) and refreshes at once when that is initialised; the listener goes with the
// component.
class UITextMLS : public engine::CloneableComponent<UITextMLS> {
public:
    UITextMLS() = default;
    // A copy keeps the key and the properties; it finds its own label and listens anew.
    UITextMLS(const UITextMLS& other)
        : CloneableComponent(other),
          LocalizedKey(other.LocalizedKey),
          IsRichText(other.IsRichText),
          TextProperties(other.TextProperties),
          KeySetted(other.KeySetted),
          m_localization(other.m_localization) {}

    std::string LocalizedKey;
    bool IsRichText = true;
    std::vector<MultiLanguageSystem::ETextProperty> TextProperties;
    bool KeySetted = false;

    // Shows the key's translation with the text properties applied. Nothing while the
    // application quits or without a language object; an empty key is warned about
    // ("No key assigned for <parent>/<name>") and still looked up.
    void Refresh();

    ui::RichTextLabel* Label() const { return m_text; }
    // The language object the label reads; a copy keeps it.
    void SetLocalization(LocalizationMLS* localization);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ui::RichTextLabel* m_text = nullptr;
    engine::ObjectRef<LocalizationMLS> m_localization;
    signals::ScopedConnection m_languageChanged;
};

// The same for the engine's plain text label; in a right-to-left language the text is shown
// reversed, since a plain label cannot lay text out from the right.
class UIRegularTextMLS : public engine::CloneableComponent<UIRegularTextMLS> {
public:
    UIRegularTextMLS() = default;
    UIRegularTextMLS(const UIRegularTextMLS& other)
        : CloneableComponent(other),
          LocalizedKey(other.LocalizedKey),
          IsRichText(other.IsRichText),
          m_localization(other.m_localization) {}

    std::string LocalizedKey;
    bool IsRichText = true;

    void Refresh();

    ui::TextLabel* Label() const { return m_text; }
    void SetLocalization(LocalizationMLS* localization);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ui::TextLabel* m_text = nullptr;
    engine::ObjectRef<LocalizationMLS> m_localization;
    signals::ScopedConnection m_languageChanged;
};

}  // namespace fd
