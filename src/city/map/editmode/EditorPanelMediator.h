#pragma once

#include <any>
#include <string>
#include <string_view>

#include "city/map/editmode/EditorPanelView.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector3F.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IConstructionController;
class IEditModeService;
class IGameCamera;
class IGameManager;
class IIconProvider;
class IInputController;
class ISoundManager;
class OnHudBottomPanelIsVisibleSignal;
class OnHudButtonsIsClickableSignal;
class RoadConstructSetActiveSignal;
class SignalBalancePanelViewChangeState;
class SignalOnCancelConstruct;
class SignalOnEditModeEraseStateChange;
class SignalOnEditModeHappinessUpdate;
class SignalOnEditModeRemoveBuild;
class SignalOnEditModeStateChange;
class SignalOnEditModeStorageUpdate;
class SignalOnFinishRestoreCity;
class SignalOnSwipeEnd;
class SignalReloadApplication;
class StorageItem;

// The editor panel's mediator: opened with ShowWindowSignal for EditorPanelView and the layout id
// (an int) as argument, it switches the edit mode on, loads the layout, lists the layout's storage
// by sector, and drives the tools. Closing switches the edit mode off and gives the HUD back.
//
// Without an input controller the finger's position of a drag is the item's last drag position;
// without an icon provider the items show no icon. Main thread only.
class EditorPanelMediator final : public UIMediator<EditorPanelView> {
public:
    static constexpr std::string_view kGroundLayer = "Ground";
    static constexpr std::string_view kEraseOnKey = "UICommon/EDITMODE_ERASE_ON";
    static constexpr std::string_view kEraseOffKey = "UICommon/EDITMODE_ERASE_OFF";
    static constexpr std::string_view kClearMessageKey = "UICommon/EDITMODE_SURE_MSG";
    // The type id of the road tile that road building starts with.
    static constexpr int kRoadTypeId = 31;

    void Inject(ioc::Injector& in) override;

    IEditModeService* jEditModeService = nullptr;
    IConstructionController* jConstructionController = nullptr;
    ISoundManager* jSoundManager = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    IGameManager* jGameManager = nullptr;
    IGameCamera* jGameCamera = nullptr;
    IInputController* jInputController = nullptr;
    IIconProvider* jIconProvider = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalBalancePanelViewChangeState* jSignalBalancePanelViewChangeState = nullptr;
    SignalOnEditModeStateChange* jSignalOnEditModeStateChange = nullptr;
    SignalOnEditModeEraseStateChange* jSignalOnEditModeEraseStateChange = nullptr;
    RoadConstructSetActiveSignal* jRoadConstructSetActiveSignal = nullptr;
    SignalOnEditModeStorageUpdate* jSignalOnEditModeStorageUpdate = nullptr;
    SignalOnEditModeRemoveBuild* jSignalOnEditModeRemoveBuild = nullptr;
    SignalOnEditModeHappinessUpdate* jSignalOnEditModeHappinessUpdate = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    SignalOnFinishRestoreCity* jSignalOnFinishRestoreCity = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    SignalOnHidePanel* jSignalOnHidePanel = nullptr;
    SignalOnSwipeEnd* jSignalOnSwipeEnd = nullptr;
    SignalOnCancelConstruct* jSignalOnCancelConstruct = nullptr;

    std::string Layer{kGroundLayer};
    Vector3F _viewportPosition{0.5f, 0.5f, 0.0f};
    float ZoomSpeed = 4.0f;
    float ZoomPercentage = 8.0f;

    // The sector whose storage is listed; Unsupported (-1) lists every sector.
    BusinessSectorsTypes CurrentChosenBusinessSector() const { return m_chosen; }
    bool IsRoadContainerEnabled() const { return m_roadContainerEnabled; }
    bool IsRoadCreationEnabled() const { return m_roadCreationEnabled; }
    bool IsRoadRemoveEnabled() const { return m_roadRemoveEnabled; }
    // The sector whose map lies under the camera's viewport point; Unsupported when none does.
    BusinessSectorsTypes SectorUnderCamera() const;

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void OnLayoutLoaded();
    void UpdateBuildingsList();
    bool HasStorage(BusinessSectorsTypes sector) const;
    void ChooseSector(BusinessSectorsTypes sector);
    void FlyTo(BusinessSectorsTypes sector) const;
    void OnSwipeEnd();
    void OnStorageUpdate(bool canSave);
    void OnBuyBuilding(StorageItem& item);
    void OnCancelConstruct();
    void ToggleErase();
    void Clear();
    void Save();
    void Cancel();
    void BuildRoad();
    void RemoveRoad();
    void ReturnFromRoads();
    void DispatchRoadState(bool active);
    void OnPanelShown(UIPanelView* panel);
    void OnPanelHidden(UIPanelView* panel);

    BusinessSectorsTypes m_chosen = BusinessSectorsTypes::Town;
    bool m_roadContainerEnabled = false;
    bool m_roadCreationEnabled = false;
    bool m_roadRemoveEnabled = false;
    signals::ConnectionGroup m_shown;
    signals::ConnectionGroup m_items;
    signals::ScopedConnection m_swipe;
    signals::ScopedConnection m_cancelConstruct;
    signals::ScopedConnection m_roadOnce;
};

}  // namespace fd
