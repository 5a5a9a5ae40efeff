#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "ui/popups/ConfirmPopupView.h"

namespace fd {

class IGameManager;
class IMapObjectsData;

// The full-warehouse popup (NotEnoughSpacePopupSettings): the warehouse is full; when the
// warehouse has a next level it asks whether to enlarge it (Ok, and the caller opens the warehouse
// panel), otherwise it only tells, with a single OK button that reports Cancel.
//
// Its parts, found by name: the labels "Title" and "Message", the buttons "ConfirmButton" and
// "CancelButton" with their labels "Text". Main thread only.
class WarehousePopUpView final : public engine::CloneableComponent<WarehousePopUpView, QuestionPopupView> {
public:
    static constexpr std::string_view kPopupKind = "NotEnoughSpacePopupView";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";
    static constexpr std::string_view kConfirmText = "ConfirmButton/Text";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kCancelText = "CancelButton/Text";
    static constexpr std::string_view kTitleKey = "FULLWHPOPUP_LABEL_FULL_WAREHOUSE";
    static constexpr std::string_view kMessageTerm =
        "Localization/FULLWHPOPUP_MSG_ASK_INCREASE_WAREHOUSE_CAPACITY";

    WarehousePopUpView() = default;
    WarehousePopUpView(const WarehousePopUpView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    // When bound: the catalogue and the maps, for the warehouse's next level.
    IMapObjectsData* jMapObjectsData = nullptr;
    IGameManager* jGameManager = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    void OnConfirmClick();
    void OnCancelClick();
    bool IsNextWarehouseLvlAvailable() const { return _isNextWarehouseLvlAvailable; }

protected:
    void OnShowing() override;

private:
    bool NextLevelAvailable() const;

    bool _isNextWarehouseLvlAvailable = false;
};

}  // namespace fd
