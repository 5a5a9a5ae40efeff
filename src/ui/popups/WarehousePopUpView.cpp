/*
 * Shows the full-warehouse popup either as a yes/no question or as a plain notice. Initialize
 * looks up once whether the warehouse has a next level and stores the answer, which sets the
 * buttons and later decides what a press on the confirm button reports.
 */
#include "ui/popups/WarehousePopUpView.h"

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/UiQueries.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTexts.h"

namespace fd {

void WarehousePopUpView::Inject(ioc::Injector& in) {
    QuestionPopupView::Inject(in);
    in(jMapObjectsData)(jGameManager);
}

// The first warehouse found decides. At level 3, for example, the catalogue is asked for the same
// building type at level 4. A missing service or no warehouse counts as no next level, which gives
// the notice.
bool WarehousePopUpView::NextLevelAvailable() const {
    if (jMapObjectsData == nullptr || jGameManager == nullptr) {
        return false;
    }
    const std::vector<std::shared_ptr<IMapObject>> warehouses =
        jGameManager->FindAllMapObjectsOnMapByType(MapObjectintTypes::Warehouse);
    if (warehouses.empty() || warehouses.front() == nullptr) {
        return false;
    }
    const IMapObject& warehouse = *warehouses.front();
    return jMapObjectsData->IsPresentBuildingIdAndLevel(warehouse.ObjectTypeID().Value(),
                                                        warehouse.Level() + 1);
}

void WarehousePopUpView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const PopupTexts texts = Texts();
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(root, kTitle, texts.Text(kTitleKey));
    popup_parts::SetTextAt(root, kCancelText, texts.Text("SHARED_BTN_NO"));
    popup_parts::SetTextAt(root, kMessage, texts.Term(kMessageTerm));
    // Stored before the label and the cancel button are set, so both match what OnConfirmClick
    // does later.
    _isNextWarehouseLvlAvailable = NextLevelAvailable();
    popup_parts::SetTextAt(root, kConfirmText,
                           texts.Text(_isNextWarehouseLvlAvailable ? "SHARED_BTN_YES" : "SHARED_BTN_OK"));
    if (engine::GameObject* cancel = ui::FindDescendant(root, kCancelButton)) {
        // Set in both directions, so a view initialized again gets its cancel button back.
        cancel->SetActive(_isNextWarehouseLvlAvailable);
    }
}

void WarehousePopUpView::OnShowing() {
    OnPress(kConfirmButton, [this] { OnConfirmClick(); });
    OnPress(kCancelButton, [this] { OnCancelClick(); });
}

// A press is ignored when PlayClose returns false. With a next level, the inherited Ok handling
// finishes the popup.
void WarehousePopUpView::OnConfirmClick() {
    if (!PlayClose()) {
        return;
    }
    if (_isNextWarehouseLvlAvailable) {
        OnOkButtonClick();
        return;
    }
    // Nothing to enlarge: the caller must not open the warehouse panel.
    CurrentPopupResult = PopupResult::Cancel;
    Hide();
}

void WarehousePopUpView::OnCancelClick() {
    if (PlayClose()) {
        // The result is set before Hide, so whatever Hide triggers reads the right one.
        CurrentPopupResult = PopupResult::Cancel;
        Hide();
    }
}

}  // namespace fd
