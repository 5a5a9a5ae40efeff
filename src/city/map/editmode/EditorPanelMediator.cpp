/*
 * Runs the city editor while its panel is open. Show requests the layout and switches the edit
 * mode on, OnShown connects the buttons and signals, and OnHidden disconnects them and gives the
 * HUD back. The storage list is rebuilt whole by UpdateBuildingsList from the service's layout
 * data and m_chosen, so a handler that changes the choice sets m_chosen first and then calls it.
 * Placing buildings and roads goes through the construction controller, while erasing, clearing
 * and saving go through the edit mode service or its signals.
 */
#include "city/map/editmode/EditorPanelMediator.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "city/map/EditModeRecords.h"
#include "city/map/EditModeSignals.h"
#include "city/map/editmode/EditModeHappinessPanel.h"
#include "city/map/editmode/StorageItem.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "core/input/IInputController.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/localization/TranslationTable.h"
#include "ui/framework/PanelArgument.h"
#include "ui/hud/SignalBalancePanelViewChangeState.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {
namespace {

// Where the camera flies to show a sector's storage.
std::optional<std::pair<float, float>> SectorFocusPoint(BusinessSectorsTypes sector) {
    switch (sector) {
        case BusinessSectorsTypes::Town: return std::pair{6.0f, 15.0f};
        case BusinessSectorsTypes::HeavyIndustry: return std::pair{-17.0f, -19.0f};
        case BusinessSectorsTypes::Farm: return std::pair{-39.0f, 0.0f};
        // Sectors without a focus point give no value, and FlyTo then leaves the camera where it
        // is.
        default: return std::nullopt;
    }
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void EditorPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jEditModeService)(jConstructionController)(jSoundManager)(jTranslationTable);
    in(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal)(jSignalBalancePanelViewChangeState);
    in(jSignalOnEditModeStateChange)(jSignalOnEditModeEraseStateChange)(jRoadConstructSetActiveSignal);
    in(jSignalOnEditModeStorageUpdate)(jSignalOnEditModeRemoveBuild)(jSignalOnEditModeHappinessUpdate);
    in(jSignalReloadApplication)(jSignalOnFinishRestoreCity)(jSignalOnShownPanel)(jSignalOnHidePanel);
    in(jSignalOnSwipeEnd)(jSignalOnCancelConstruct);
    in(jGameManager);
    in(jGameCamera);
    in(jInputController);
    // The icon provider is the one optional dependency: it stays null when nothing is bound and is
    // passed on to the items like that. The others are used without a null check, so they must be
    // bound.
    in.IfBound(jIconProvider);
}

void EditorPanelMediator::Show(const std::any& param) {
    const int* layoutId = PanelArgument<int>(param, typeid(EditorPanelView));
    UIMediator::Show(param);
    EditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Leaving here means that nothing is locked or requested and that neither the HUD nor the edit
    // mode is told of an opening.
    if (layoutId == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[EditorPanel] Opened without a layout id; closing");
        Hide();
        return;
    }
    // The lock must go on before the request. If the service answered at once, OnLayoutLoaded
    // would unlock first, and a lock set afterwards would stay.
    view->SetLockOverlay(true);
    // The answer may come after the mediator is gone. The reference then yields null, where a
    // captured this would dangle.
    const engine::ObjectRef<EditorPanelMediator> self(this);
    jEditModeService->GetLayoutData(*layoutId, [self]() {
        if (EditorPanelMediator* mediator = self.Get()) {
            mediator->OnLayoutLoaded();
        }
    });
    // These four signals have their counterparts in OnHidden; a state added here must be given
    // back there.
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    jSignalBalancePanelViewChangeState->Dispatch(false);
    jSignalOnEditModeStateChange->Dispatch(true);
}

void EditorPanelMediator::OnShown() {
    EditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Drops what an earlier showing connected, so that one click does not run its handler twice.
    m_shown.DisconnectAll();
    m_shown +=
        jSignalOnEditModeStorageUpdate->AddListener([this](bool canSave) { OnStorageUpdate(canSave); });
    m_shown += jSignalOnEditModeRemoveBuild->AddListener([this]() {
        m_chosen = BusinessSectorsTypes::Unsupported;
        UpdateBuildingsList();
    });
    // The view and its widget are looked up on each update instead of being captured, so a view
    // that is gone is simply skipped.
    m_shown += jSignalOnEditModeHappinessUpdate->AddListener([this](int value) {
        if (EditorPanelView* shown = View()) {
            if (EditModeHappinessPanel* happiness = shown->Happiness()) {
                happiness->SetHappiness(value);
            }
        }
    });
    // The edit mode is switched off before the panel starts to close, without waiting for
    // OnHidden.
    m_shown += jSignalReloadApplication->AddOnce([this]() {
        jSignalOnEditModeStateChange->Dispatch(false);
        Hide();
    });
    m_shown += jSignalOnFinishRestoreCity->AddListener([this]() { Hide(); });
    // These two signals report every panel, this one included, so the handlers compare the pointer
    // with their own view.
    m_shown += jSignalOnShownPanel->AddListener([this](UIPanelView* panel) { OnPanelShown(panel); });
    m_shown += jSignalOnHidePanel->AddListener([this](UIPanelView* panel) { OnPanelHidden(panel); });
    m_shown += view->EraseClicked().AddListener([this]() { ToggleErase(); });
    m_shown += view->RemoveAllClicked().AddListener([this]() { Clear(); });
    m_shown += view->SaveClicked().AddListener([this]() { Save(); });
    m_shown += view->CancelClicked().AddListener([this]() { Cancel(); });
    m_shown +=
        view->FilterClicked().AddListener([this](BusinessSectorsTypes sector) { ChooseSector(sector); });
    m_shown += view->BuildRoadClicked().AddListener([this]() { BuildRoad(); });
    m_shown += view->RemoveRoadClicked().AddListener([this]() { RemoveRoad(); });
    m_shown += view->ReturnClicked().AddListener([this]() { ReturnFromRoads(); });
}

void EditorPanelMediator::OnHidden() {
    // Disconnecting comes first, so whatever other listeners dispatch in answer to the signals
    // below no longer reaches the handlers of a closed panel.
    m_shown.DisconnectAll();
    m_items.DisconnectAll();
    m_swipe.Disconnect();
    m_cancelConstruct.Disconnect();
    m_roadOnce.Disconnect();
    jSignalOnEditModeStateChange->Dispatch(false);
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    jSignalBalancePanelViewChangeState->Dispatch(true);
    UIMediator::OnHidden();
}

void EditorPanelMediator::OnLayoutLoaded() {
    EditorPanelView* view = View();
    // The panel may have been closed while the layout was loading; the late answer must not fill
    // the list or start listening to swipes.
    if (view == nullptr || !view->Visible()) {
        return;
    }
    view->SetLockOverlay(false);
    m_chosen = BusinessSectorsTypes::Unsupported;
    UpdateBuildingsList();
    // Connected only now, so that a swipe during loading does not touch the list. The connection
    // is not part of m_shown, which is why OnHidden drops it by itself.
    m_swipe = jSignalOnSwipeEnd->AddListener([this]() { OnSwipeEnd(); });
}

BusinessSectorsTypes EditorPanelMediator::SectorUnderCamera() const {
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr) {
        return BusinessSectorsTypes::Unsupported;
    }
    // Turns the viewport fraction into pixels: with the default 0.5 and a screen of 1920 by 1080
    // the ray starts at 960, 540, the centre.
    const engine::Vector3 screenPoint{_viewportPosition.X * static_cast<float>(camera->pixelWidth),
                                      _viewportPosition.Y * static_cast<float>(camera->pixelHeight), 0.0f};
    input::RaycastHit hit;
    // Only the layer named in Layer counts, so objects on other layers in front of the ground do
    // not stop the ray.
    if (!input::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit, 100000.0f,
                                 input::LayerMask::GetMask({Layer}))) {
        return BusinessSectorsTypes::Unsupported;
    }
    const ICityMap* map = jGameManager->GetMapAt(hit.point);
    // Unsupported stands for no sector here, while in m_chosen it stands for all sectors. Callers
    // that store this result therefore pass it through HasStorage first.
    return map != nullptr ? map->BusinessSector() : BusinessSectorsTypes::Unsupported;
}

bool EditorPanelMediator::HasStorage(BusinessSectorsTypes sector) const {
    const EditModeLayoutData* layout = jEditModeService->LayoutData();
    if (layout == nullptr) {
        return false;
    }
    for (const EditModeStorageBuildingData& storage : layout->StorageBuildingData) {
        // The entry alone decides; a sector whose list of buildings is empty still counts as
        // having storage.
        if (storage.BusinessSectorsType == sector) {
            return true;
        }
    }
    return false;
}

void EditorPanelMediator::UpdateBuildingsList() {
    EditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // The connections go before the items they listen to are cleared. The group holds those of the
    // present list only.
    m_items.DisconnectAll();
    view->ClearItems();
    // All filters go off first, and the loop turns on those of the sectors that the layout has an
    // entry for. Without a layout they all stay off and the list stays empty.
    view->SetFiltersInteractable(false);
    const EditModeLayoutData* layout = jEditModeService->LayoutData();
    if (layout != nullptr) {
        const IEditModeService::MapObjectsById& cached = jEditModeService->CachedMapObjectById();
        for (const EditModeStorageBuildingData& storage : layout->StorageBuildingData) {
            view->SetFilterInteractable(storage.BusinessSectorsType, true);
            // This check comes after the filter was enabled, so the player can still switch
            // sectors. With Farm chosen and entries for Town and Farm, both filters are usable but
            // only the Farm buildings are listed.
            if (m_chosen != BusinessSectorsTypes::Unsupported && m_chosen != storage.BusinessSectorsType) {
                continue;
            }
            for (const int buildingId : storage.Buildings) {
                const auto found = cached.find(buildingId);
                // An id without a cached object has nothing to show or place, so it gets no item.
                if (found == cached.end() || found->second == nullptr) {
                    continue;
                }
                const std::shared_ptr<IMapObject>& object = found->second;
                if (object->MapObjectType() == MapObjectintTypes::Road) {
                    FD_LOG_ERROR(LoggingChannel::Debug, "simple Road was found on storage, why?! id " +
                                                            std::to_string(buildingId) + " bss " +
                                                            std::to_string(object->SectorId().Value()));
                    continue;
                }
                StorageItem* item = view->AddItem();
                if (item == nullptr) {
                    continue;
                }
                item->UpdateItem(jIconProvider, view->ScrollList(), object);
                m_items += item->SignalOnBuyBuilding().AddListener(
                    [this](StorageItem& bought) { OnBuyBuilding(bought); });
            }
        }
    }
    view->ShowFirstPage();
}

void EditorPanelMediator::ChooseSector(BusinessSectorsTypes sector) {
    // A second press on the same filter lifts it: Farm pressed twice goes from Farm back to all
    // sectors.
    m_chosen = m_chosen == sector ? BusinessSectorsTypes::Unsupported : sector;
    UpdateBuildingsList();
    // Compares with the pressed sector and not with m_chosen, so the press that lifts a filter
    // also moves the camera if it looks elsewhere.
    if (SectorUnderCamera() != sector) {
        FlyTo(sector);
    }
}

void EditorPanelMediator::FlyTo(BusinessSectorsTypes sector) const {
    const auto point = SectorFocusPoint(sector);
    if (!point) {
        return;
    }
    jGameCamera->ZoomTo(Vector2F(point->first, point->second), CameraSwipeMode::Fly, ZoomPercentage,
                        CameraDuration::Speed(ZoomSpeed), true, false);
}

void EditorPanelMediator::OnSwipeEnd() {
    const BusinessSectorsTypes under = SectorUnderCamera();
    // Nothing changed, so the list is not rebuilt and does not jump back to its first page.
    if (under == m_chosen) {
        return;
    }
    // A sector without storage would give an empty list, so the choice falls back to all sectors.
    // The same happens when the camera looks at no map.
    m_chosen = HasStorage(under) ? under : BusinessSectorsTypes::Unsupported;
    UpdateBuildingsList();
}

void EditorPanelMediator::OnStorageUpdate(bool canSave) {
    if (EditorPanelView* view = View()) {
        view->SetSaveInteractable(canSave);
    }
    const BusinessSectorsTypes under = SectorUnderCamera();
    // The list follows the camera here too, but without the early return of OnSwipeEnd: the stored
    // buildings themselves may have changed, so it is rebuilt even for the same sector.
    m_chosen = HasStorage(under) ? under : BusinessSectorsTypes::Unsupported;
    UpdateBuildingsList();
    // Drops the cancel listener of the last placement, so a later cancel no longer changes the
    // list on its account.
    m_cancelConstruct.Disconnect();
}

void EditorPanelMediator::OnBuyBuilding(StorageItem& item) {
    // The copied pointer keeps the object alive even if the list is rebuilt during this call and
    // the item goes away. The item itself is read only before RestoreMapObject.
    const std::shared_ptr<IMapObject> mapObject = item.CurrentMapObject();
    if (mapObject == nullptr) {
        return;
    }
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    // A click has no place on the map to offer and passes the origin; a drag passes the point
    // where the finger is.
    engine::Vector3 position{0.0f, 0.0f, 0.0f};
    if (item.IsDragNow) {
        position = jInputController->CurrentFingerPosition();
    }
    // Connected before the placement starts, so that a cancel raised during RestoreMapObject is
    // heard too. Assigning replaces the connection of an earlier placement, which leaves one
    // listener at most.
    m_cancelConstruct = jSignalOnCancelConstruct->AddListener([this]() { OnCancelConstruct(); });
    jConstructionController->RestoreMapObject(mapObject, position);
    jSoundManager->Play(SfxSoundTypes::ChangeBuildingmenu, SoundChannel::SoundFX);
    // Placing and erasing do not go together. ToggleErase flips the state, so it may be called
    // only while the eraser is on.
    if (jEditModeService->IsEraseEnable()) {
        ToggleErase();
    }
}

void EditorPanelMediator::OnCancelConstruct() {
    m_cancelConstruct.Disconnect();
    if (m_chosen == BusinessSectorsTypes::Unsupported) {
        UpdateBuildingsList();
    } else {
        ChooseSector(m_chosen);
    }
}

void EditorPanelMediator::ToggleErase() {
    // The new state is worked out once, before the dispatch. The text uses this value and so does
    // not depend on when the service takes the signal over.
    const bool erase = !jEditModeService->IsEraseEnable();
    jSignalOnEditModeEraseStateChange->Dispatch(erase);
    if (EditorPanelView* view = View()) {
        view->SetEraseText(
            LocalizationUtils::LocalizeL2(*jTranslationTable, erase ? kEraseOnKey : kEraseOffKey));
    }
}

void EditorPanelMediator::Clear() {
    auto settings = std::make_shared<ConfirmPopupSettings>(
        std::string(), LocalizationUtils::LocalizeL2(*jTranslationTable, kClearMessageKey));
    const engine::ObjectRef<EditorPanelMediator> self(this);
    ShowPopup(std::move(settings), [self](PopupResult result) {
        EditorPanelMediator* mediator = self.Get();
        // Any result other than Ok leaves the map as it is.
        if (mediator == nullptr || result != PopupResult::Ok) {
            return;
        }
        // Clearing may finish later than the popup, so the inner callback checks the reference
        // again. The list then shows all sectors, because the cleared buildings can belong to any
        // of them.
        mediator->jEditModeService->ClearMap([self]() {
            if (EditorPanelMediator* cleared = self.Get()) {
                cleared->m_chosen = BusinessSectorsTypes::Unsupported;
                cleared->UpdateBuildingsList();
            }
        });
    });
}

void EditorPanelMediator::Save() {
    if (EditorPanelView* view = View()) {
        view->SetLockOverlay(true);
    }
    jEditModeService->ApplyLayout(
        [](bool applied) {
            // A layout the server applied is no cause for a warning; one it did not apply is.
            const std::string line = std::string("Apply layout ") + BoolText(applied);
            if (applied) {
                FD_LOG(LoggingChannel::Debug, line);
            } else {
                FD_LOG_WARNING(LoggingChannel::Debug, line);
            }
        },
        -1);
}

void EditorPanelMediator::Cancel() {
    // The lock keeps further presses away while the service works. The panel is not hidden here;
    // the listeners from OnShown do that when the city is restored or the application reloads.
    if (EditorPanelView* view = View()) {
        view->SetLockOverlay(true);
    }
    jEditModeService->CancelEditMode();
}

void EditorPanelMediator::BuildRoad() {
    // Building and removing roads exclude each other, so the other tool goes off first. The
    // building flag then flips: the first press starts a road, the second cancels it.
    m_roadRemoveEnabled = false;
    m_roadContainerEnabled = true;
    m_roadCreationEnabled = !m_roadCreationEnabled;
    DispatchRoadState(m_roadCreationEnabled);
    if (m_roadCreationEnabled) {
        jConstructionController->CreateMapObject(
            Id_IMapObjectType(kRoadTypeId), static_cast<int>(BusinessSectorsTypes::Town),
            engine::Vector3{0.0f, 0.0f, 0.0f}, BuildingSubCategories::Common);
    } else {
        jConstructionController->CancelChangeObject();
    }
    if (EditorPanelView* view = View()) {
        view->SetPhotoMode(true, true);
    }
}

void EditorPanelMediator::RemoveRoad() {
    // A road still being placed must be cancelled before removal starts, or both tools would be
    // active. Removal itself needs no object from the construction controller; the signal alone
    // announces it.
    if (m_roadCreationEnabled) {
        m_roadCreationEnabled = false;
        jConstructionController->CancelChangeObject();
    }
    m_roadContainerEnabled = true;
    m_roadRemoveEnabled = !m_roadRemoveEnabled;
    DispatchRoadState(m_roadRemoveEnabled);
    if (EditorPanelView* view = View()) {
        view->SetPhotoMode(true, true);
    }
}

void EditorPanelMediator::ReturnFromRoads() {
    // Without road work there is nothing to end, so a press must not cancel some other
    // construction.
    if (!m_roadContainerEnabled) {
        return;
    }
    // The flags are cleared before the controller and the signal are called, so whoever asks
    // during those calls already sees the road work as ended.
    m_roadContainerEnabled = false;
    m_roadCreationEnabled = false;
    m_roadRemoveEnabled = false;
    jConstructionController->CancelChangeObject();
    DispatchRoadState(false);
}

void EditorPanelMediator::DispatchRoadState(bool active) {
    jRoadConstructSetActiveSignal->Dispatch(active);
    // The next change of the road state that ends road work clears both road tools.
    m_roadOnce = jRoadConstructSetActiveSignal->AddOnce([this](bool on) {
        if (!on) {
            m_roadCreationEnabled = false;
            m_roadRemoveEnabled = false;
        }
    });
}

void EditorPanelMediator::OnPanelShown(UIPanelView* panel) {
    EditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // For the panel's own appearance only the return button is put away. Any other panel puts the
    // editor into photo mode, and the second argument tells the view whether road work is going
    // on.
    if (panel == view) {
        view->SetReturnButtonVisible(false);
    } else {
        view->SetPhotoMode(true, m_roadContainerEnabled);
    }
}

void EditorPanelMediator::OnPanelHidden(UIPanelView* panel) {
    EditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    if (panel == view) {
        view->SetReturnButtonVisible(true);
    } else {
        // Another panel has closed, so the editor leaves photo mode.
        view->SetPhotoMode(false, false);
    }
}

}  // namespace fd
