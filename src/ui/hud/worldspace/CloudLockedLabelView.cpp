/*
 * Fills the rows of a cloud's label from the condition list last given to SetTriggers. The list is
 * kept, so UpdateText can rebuild the rows from it again when the language changes, without the
 * caller's help. Rows are looked up by name at each use through Row, and the readers treat a
 * missing child as empty text, not shown or not checked. Injection has to come before the first
 * SetTriggers, because UpdateText dereferences the translation table directly.
 */
#include "ui/hud/worldspace/CloudLockedLabelView.h"

#include "contracts/ui/popups/LanguageSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {
namespace {

// Each number is both the value of a condition's type and the suffix of its row's name: type 103
// is looked up as "Row103".
constexpr int kUserLevel = 1;
constexpr int kDiscoverBuildingByIdLevel = 92;
constexpr int kFindCharacter = 103;

}  // namespace

void CloudLockedLabelView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTranslationTable);
    in(jSignalOnUpdateLanguage);
    if (jSignalOnUpdateLanguage != nullptr) {
        m_languageChanged = jSignalOnUpdateLanguage->AddListener([this] {
            if (IsActiveAndEnabled()) {
                UpdateText();
            }
        });
    }
}

engine::GameObject* CloudLockedLabelView::Row(int conditionType) const {
    return GetGameObject().FindChild(RowName(conditionType));
}

void CloudLockedLabelView::SetTriggers(std::vector<CloudConditionRow> rows) {
    m_rows = std::move(rows);
    UpdateText();
}

void CloudLockedLabelView::UpdateText() {
    engine::GameObject& root = GetGameObject();
    // All rows go dark first, so a kind that is absent from the new list, or skipped by a
    // `continue` below, does not stay on from an earlier fill. Children whose names do not start
    // with "Row" keep their state.
    for (std::size_t index = 0; index < root.ChildCount(); ++index) {
        engine::GameObject& row = root.GetChild(index);
        if (row.Name().starts_with("Row")) {
            row.SetActive(false);
        }
    }
    const localization::TranslationTable& table = *jTranslationTable;
    for (const CloudConditionRow& condition : m_rows) {
        const int type = static_cast<int>(condition.Type);
        engine::GameObject* row = Row(type);
        if (row == nullptr) {
            continue;
        }
        engine::GameObject* textObject = row->FindChild(kConditionText);
        ui::Label* text = textObject != nullptr ? textObject->GetComponent<ui::Label>() : nullptr;
        // The row's present text is the starting value, so a kind without a branch below gets its
        // own text written back.
        std::string filled = text != nullptr ? text->Text() : std::string();
        if (type == kUserLevel) {
            if (condition.Value1 < 1) {
                continue;
            }
            // A Value1 of 4 is shown as level 5; 0 was turned away above, so the row stays hidden
            // and never reads 1.
            const FormatArg args[] = {condition.Value1 + 1};
            filled = LocalizationUtils::SafeFormat(
                LocalizationUtils::Localize(table, "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL"), args);
        } else if (type == kReachPopulation) {
            if (condition.Value1 < 1) {
                continue;
            }
            filled = std::to_string(condition.Value1);
        } else if (type == kFindCharacter) {
            const FormatArg args[] = {LocalizationUtils::GetCharacterName(table, condition.Value1)};
            filled = LocalizationUtils::SafeFormat(
                LocalizationUtils::LocalizeUI(table, "FIND_CHARACTER_CLOUD"), args);
        } else if (type == kDiscoverBuildingByIdLevel) {
            const FormatArg args[] = {
                LocalizationUtils::GetBuildingText(table, Id_IMapObjectType(condition.Value1))};
            filled = LocalizationUtils::SafeFormat(
                LocalizationUtils::LocalizeL2(table, "UICommon/DISCOVERY_BUILDING_KEY"), args);
        }
        if (text != nullptr) {
            text->SetText(filled);
        }
        // Reached without a text label too: such a row still shows, with its mark.
        if (engine::GameObject* mark = row->FindChild(kCheckmark)) {
            mark->SetActive(condition.Met);
        }
        row->SetActive(true);
    }
}

void CloudLockedLabelView::SetVisible(bool visible) {
    // Only the alpha changes and the object stays active, so a hidden label still refills when the
    // language changes.
    if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
    }
}

bool CloudLockedLabelView::Visible() const {
    const auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    // Without a canvas group SetVisible has no effect, so the label counts as visible.
    return group == nullptr || group->Alpha() > 0.0f;
}

void CloudLockedLabelView::Place(Vector3F position) {
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetPosition(engine::Vector3{position.X, position.Y, position.Z});
    transform.SetRotation(engine::Quaternion::Euler(30.0f, 45.0f, 0.0f));
}

engine::GameObject* CloudLockedLabelView::PopulationRoot() const {
    return Row(kReachPopulation);
}

// Takes the whole game object with its rows, not this component alone.
void CloudLockedLabelView::Destroy() {
    engine::Destroy(&GetGameObject());
}

// Reads the label whether or not the row is shown; a hidden row can still hold the text of an
// earlier fill.
std::string CloudLockedLabelView::RowText(int conditionType) const {
    const engine::GameObject* row = Row(conditionType);
    const engine::GameObject* text = row != nullptr ? row->FindChild(kConditionText) : nullptr;
    const auto* label = text != nullptr ? text->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

bool CloudLockedLabelView::RowShown(int conditionType) const {
    const engine::GameObject* row = Row(conditionType);
    // The row's own switch, which SetVisible does not touch.
    return row != nullptr && row->ActiveSelf();
}

bool CloudLockedLabelView::RowChecked(int conditionType) const {
    const engine::GameObject* row = Row(conditionType);
    const engine::GameObject* mark = row != nullptr ? row->FindChild(kCheckmark) : nullptr;
    return mark != nullptr && mark->ActiveSelf();
}

}  // namespace fd
