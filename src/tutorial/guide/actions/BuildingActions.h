#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/map/ICitySectorService.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "vocabulary/Id.h"

namespace fd {

namespace ui {
class Button;
}

class BasePopupView;
class BuildingConstructor;
class HideWindowSignal;
class IBusinessSector;
class ConstructConfirmPanelModel;
class IConstructionController;
class IMapBuilding;
class IMapObjectType;
class IMapObjectView;
class IUIManager;
class MapObjectAddedSignal;
class PopupOpenedSignal;
class SignalMoveMapObjectView;
class SignalOnBuildStartedVerified;
class SignalOnBuildingRepaired;
class SignalOnConfirmConstructSucceed;
class SignalOnFastFinishButtonActivated;
class SignalOnMapObjectBuildFinished;
class SignalOnMapObjectChangeSelect;
class SignalOnMapObjectChangedSelect;
class SignalOnMapObjectViewMoved;
class SignalOnMapObjectViewTap;
class SignalOnReleaseTouch;
class SignalOnShownPanel;
class TutorialMapObjects;
class UIPanelView;

// The building kinds: placing a bought building on a cell, moving one, repairing one, and following
// a construction from its placement to its end. Cells are compared as 2D vectors (equal within
// 1e-5); the zero cell stands for "any cell".

// Whether two cells are the same (squared distance below 1e-10).
bool SameCell(Vector2F a, Vector2F b);
bool IsNoCell(Vector2F cell);

// Makes the player drag the bought building of `_buildingTypeId` to `_position` in `_sectorType`'s
// sector; completes during the drag, once the building stands there and may be built there. The
// drag is held inside `DragLimits` meanwhile and the build confirm panel knows a tutorial runs. A
// building already selected on its cell makes the action done before activation.
class PlaceAndConstructBuildingTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    PlaceAndConstructBuildingTutorialAction& Set(BusinessSectorsTypes sectorType, int buildingTypeId,
                                                 Vector2F mapPosition);
    void IsCancelButtonEnabled(bool value) { _isCancelButtonEnabled = value; }
    bool NeedCheckBuildingPosition() const { return !IsNoCell(_position); }
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "PlaceAndConstructBuildingTutorialAction"; }

    void OnMapObjectMove(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                         const std::function<void()>& done);
    bool CheckValidPosition(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model);
    void OnReleaseTouch();

    std::optional<DragAreaLimits> DragLimits;

    ICitySectorService* jCitySectorService = nullptr;
    IConstructionController* jConstructionController = nullptr;
    SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;
    BuildingConstructor* jBuildingConstructor = nullptr;
    SignalOnMapObjectChangeSelect* jSignalOnMapObjectChangeSelect = nullptr;

private:
    Id<IBusinessSector> _sectorType;
    int _buildingTypeId = 0;
    Vector2F _position;
    bool _isValidPosition = false;
    bool _isCancelButtonEnabled = true;
    signals::ScopedConnection m_move;
};

// Makes the player lift building `_buildingId` with a long tap, move it to `_replacePosition` and
// confirm the move with the accept button of the construct confirm panel, which the action shows
// (taken from the UI manager) once the building is released on its cell, and hides again.
class ReplaceBuildingTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Initialize(Id<IMapObject> buildingId, Vector2F replacePosition, BusinessSectorsTypes sector,
                    std::optional<DragAreaLimits> dragLimits);
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "ReplaceBuildingTutorialAction"; }

    void OnMapObjectSelected(fd::MapObjectView* view, bool isSelected);
    void OnMapObjectMoved(fd::MapObjectView* view);
    void OnReleaseTouch();
    void OnConstructConfirmed();

    bool IsSelectedValidBuilding() const { return _isSelectedValidBuilding; }
    bool IsValidPosition() const { return _isValidPosition; }

    ICitySectorService* jCitySectorService = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IUIManager* jUIManager = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;
    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelect = nullptr;
    SignalOnMapObjectViewMoved* jSignalOnMapObjectViewMoved = nullptr;
    SignalOnConfirmConstructSucceed* jSignalOnConfirmConstructSucceed = nullptr;
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;
    TutorialMapObjects* jTutorialMapObjects = nullptr;  // when bound
    ConstructConfirmPanelModel* jConstructConfirmPanelModel = nullptr;

private:
    void CloseConstructConfirmPanel();

    Id<IMapObject> _buildingId;
    engine::ObjectRef<fd::MapObjectView> m_selectedView;
    bool m_shownConstructPanel = false;
    Vector2F _replacePosition;
    std::optional<DragAreaLimits> _dragLimits;
    bool _isSelectedValidBuilding = false;
    bool _isValidPosition = false;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_release;
};

// Waits until a building of `MapObjectTypeToRepair` is repaired; done while one is unlocked.
class RepairBuildingTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "RepairBuildingTutorialAction"; }
    void OnRepairBuilding(Id<IMapObjectType> type, Id<IMapObject> mapId);

    Id<IMapObjectType> MapObjectTypeToRepair;
    SignalOnBuildingRepaired* jSignalOnBuildingRepaired = nullptr;

private:
    signals::ScopedConnection m_repaired;
};

// Waits until the building being placed stands where it may be built.
class TutorialActionPlaceBuilding final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionPlaceBuilding"; }
    void OnMapObjectMove(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                         const std::function<void()>& done);

    IConstructionController* jConstructionController = nullptr;
    SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;

private:
    signals::ScopedConnection m_move;
};

// Waits until the player drags a building of the type in the sector (onto the cell, when set).
// Any drag hides the pointer; drags before the activation do not count.
class TutorialActionStartPlaceBuilding final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    TutorialActionStartPlaceBuilding& Set(int sectorType, int buildingTypeId, Vector2F mapPosition);
    bool NeedCheckBuildingPosition() const { return !IsNoCell(_position); }
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionStartPlaceBuilding"; }
    void OnMapObjectMove(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                         const std::function<void()>& done);
    void OnTouchReleased() {}

    SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;

private:
    Id<IBusinessSector> _sectorType;
    int _buildingTypeId = 0;
    Vector2F _position;
    signals::ConnectionGroup m_listeners;
};

// Waits until the server confirmed the start of a construction of one of the types; done while a
// building of one of them exists.
class TutorialActionStartBuildBuilding final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    void DoCompleteAction(bool isCancel) override;
    std::string ClassName() const override { return "TutorialActionStartBuildBuilding"; }
    void OnBuildStarted(const std::shared_ptr<IMapObject>& mapObject);

    std::vector<Id<IMapObjectType>> MapObjectTypesNeedToBuild;
    SignalOnBuildStartedVerified* jSignalOnBuildStartedVerified = nullptr;

private:
    signals::ScopedConnection m_started;
};

// Waits until a building of the type in the sector (at the cell, when set) is built and confirmed
// by the server. Only the first building of the type found is tested before activation. A building
// reported finished while the server has still to confirm its finish is watched, frame by frame,
// until it is confirmed.
class WaitFinishConstructionTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    WaitFinishConstructionTutorialAction& InitConstructionData(int sectorType, int buildingTypeId,
                                                               Vector2F constructionPosition);
    bool IsMapObjectConstructed(const std::shared_ptr<IMapObject>& mapObject) const;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "WaitFinishConstructionTutorialAction"; }
    void OnMapObjectBuildFinished(const std::shared_ptr<IMapObject>& mapObject);
    void OnMapObjectAddedFinished(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& mapObject,
                                  const std::function<void()>& done);

    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;

private:
    void Check(const std::shared_ptr<IMapObject>& mapObject);
    bool Matches(const IMapObject& mapObject) const;
    void OnPendingFrame(const engine::FrameTime& time);

    std::weak_ptr<IMapObject> m_pending;
    signals::ScopedConnection m_pendingPoll;
    BusinessSectorsTypes _sectorType = BusinessSectorsTypes::Town;
    int _buildingTypeId = 0;
    Vector2F _position;
    signals::ConnectionGroup m_listeners;
};

// Leads the player to speed up the construction of `_buildingTypeId`: tap the building, press its
// bar's speed-up button; the premium purchase popup is confirmed for the player; completes when
// the construction has ended. While it runs, every premium purchase popup shown is confirmed,
// whatever opened it.
class TutorialActionSkipConstructionTime final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Init(int buildingTypeId, bool needArrow);
    using TutorialAction::Init;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionSkipConstructionTime"; }

    void OnMapObjectViewTap(fd::MapObjectView* view);
    void OnFastFinishButtonActivated(IMapObjectView* view);
    void OnPopupOpened(UIPanelView* panel);
    void OnMapObjectBuildFinished(const std::shared_ptr<IMapObject>& mapObject);

    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnFastFinishButtonActivated* jSignalOnFastFinishButtonActivated = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;
    PopupOpenedSignal* jPopupOpenedSignal = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;

private:
    int _buildingTypeId = 0;
    bool _needArrow = false;
    fd::VeilParams _veilParams;
    std::shared_ptr<IMapBuilding> _model;
    engine::ObjectRef<fd::MapObjectView> _mapObjectView;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_popupOpened;
};

}  // namespace fd
