#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contracts/views/map/CloudWorldParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class SignalOnUpdateLanguage;

namespace localization {
class TranslationTable;
}

// The world-space label of a cloud whose conditions are not all met. Its template
// ("CloudLockedLabelView") holds one row per condition kind, a child named "Row<kind>" (the kind's
// number) with the label "ConditionText", the parent "IconRoot" and the mark "Checkmark". For each
// condition the first row of its kind is filled and shown, its mark shown exactly when the
// condition has been met:
// - user level: "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL" with the target level + 1 (hidden below 1);
// - population: the target population (hidden below 1);
// - find character: "FIND_CHARACTER_CLOUD" with the character's name;
// - discover building: "UICommon/DISCOVERY_BUILDING_KEY" with the building's name.
// Rows of other kinds keep their text. While enabled, the label refills its rows when the player
// picks another language. Visibility is the canvas group's alpha. Main thread only.
class CloudLockedLabelView final : public engine::CloneableComponent<CloudLockedLabelView, ioc::View>,
                                   public ICloudLockedLabel {
public:
    static constexpr const char* kTemplateName = "CloudLockedLabelView";
    static constexpr std::string_view kConditionText = "ConditionText";
    static constexpr std::string_view kIconRoot = "IconRoot";
    static constexpr std::string_view kCheckmark = "Checkmark";
    static constexpr int kReachPopulation = 9;

    CloudLockedLabelView() = default;
    CloudLockedLabelView(const CloudLockedLabelView& other) : CloneableComponent(other) {}

    // The name of the row of a condition kind.
    static std::string RowName(int conditionType) { return "Row" + std::to_string(conditionType); }

    void Inject(ioc::Injector& in) override;
    localization::TranslationTable* jTranslationTable = nullptr;
    SignalOnUpdateLanguage* jSignalOnUpdateLanguage = nullptr;

    // ICloudLockedLabel.
    void SetTriggers(std::vector<CloudConditionRow> rows) override;
    void UpdateText() override;
    void SetVisible(bool visible) override;
    void Place(Vector3F position) override;
    engine::GameObject* PopulationRoot() const override;
    void Destroy() override;

    // The text of the row of that kind, and whether the row and its mark are shown.
    std::string RowText(int conditionType) const;
    bool RowShown(int conditionType) const;
    bool RowChecked(int conditionType) const;
    bool Visible() const;

private:
    engine::GameObject* Row(int conditionType) const;

    std::vector<CloudConditionRow> m_rows;
    signals::ScopedConnection m_languageChanged;
};

}  // namespace fd
