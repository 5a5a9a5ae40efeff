#pragma once

#include <string>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace localization {
class TranslationTable;
}

class NonPlayableBuildingLooker;
class NonPlayableBuildingView;

// The coming-soon hint over a scenery building the player cannot use yet, taken from the
// world-space canvas's container. Init puts the hint over the building (the non-playable building
// looker on its own object) with the text of "NONPLAYABLEBUILD_COMING_SOON" (localized when the
// canvas has a translation table, else the key); the label goes back to its container
// kShowSeconds of game time later. Back in the pool its looker follows nothing and is off.
// Template "NonPlayableBuildUI": the label and the looker on the root, the child "HintHolder" where
// its one hint ("Hint", a text label) is made at the first Init. Main thread only.
class NonPlayableBuildUI final : public engine::CloneableComponent<NonPlayableBuildUI, GameObjectPullable> {
public:
    static constexpr const char* kTemplateName = "NonPlayableBuildUI";
    static constexpr const char* kHintHolder = "HintHolder";
    static constexpr const char* kHint = "Hint";
    static constexpr const char* kComingSoonKey = "NONPLAYABLEBUILD_COMING_SOON";
    static constexpr double kShowSeconds = 2.0;

    NonPlayableBuildUI() = default;
    NonPlayableBuildUI(const NonPlayableBuildUI& other) : CloneableComponent(other), m_table(other.m_table) {}

    void Init(NonPlayableBuildingView* target);
    const std::string& Text() const { return m_text; }
    NonPlayableBuildingView* Target() const;
    // The table the text is localized with; null: the key shows as it is.
    void Translations(const localization::TranslationTable* table) { m_table = table; }

    void OnPop() override;
    void OnPush() override;
    IPullableObject* CloneObject() override;

protected:
    void Update() override;

private:
    NonPlayableBuildingLooker* Looker() const;
    double Now() const;

    const localization::TranslationTable* m_table = nullptr;  // not owned
    std::string m_text;
    double m_hideAt = -1.0;
};

// Registers the label's template "NonPlayableBuildUI" (see the label); a name already taken is left
// as it is.
void RegisterNonPlayableBuildUITemplate(assets::TemplateRegistry& registry);

}  // namespace fd
