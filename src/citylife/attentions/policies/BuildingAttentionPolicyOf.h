#pragma once

#include <memory>
#include <vector>

#include "citylife/attentions/BuildingAttentionPolicy.h"
#include "contracts/city/map/TimerType.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/Shared.h"
#include "vocabulary/AttentionData.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBuildingsUnlockService;
class IDialogService;
class IDragAndDropService;
class IGeneratorBoosterService;
class IMapBuilding;
class IMapObject;
class IPlayerProfile;
class IPlayerResources;
class IProductsToUnlockItem;
class ITimer;
class ITimerService;

// The rule steps every attention policy is assembled from. Each step looks at the model's current
// state and only adds kinds to the record being built. A policy serves one model: the one it was
// initialised with.
//
// The services the game does not bind yet are taken as absent: without the dialog service no
// model has a dialog, without the drag-and-drop service nothing is being dragged, without the
// timer service no model has a running timer.
class AttentionPolicySteps : public BuildingAttentionPolicy {
public:
    void Inject(ioc::Injector& in);

    // Sets the model; the steps read it as a building (a model that is no building gets no kind).
    void Initialize(std::shared_ptr<IMapObject> buildingModel) override;

    // The player's wallet and warehouse.
    IPlayerResources& PlayerResources() const;

    // Locked-building step, then Road when the building needs a road it is not connected to (not
    // while it is upgrading).
    void AddBasicAttention(AttentionData& data);
    // ReadyForUpgrade when the player's level has reached the type's unlock level and the building
    // can be upgraded or is locked.
    virtual void AddUnlockAttention(AttentionData& data);
    // ReadyForUpgrade when the building opens by a condition that is met now.
    virtual void AddNewUnlockAttention(AttentionData& data);
    // The kinds of the character order waiting at the building.
    virtual void AddOrderAttention(AttentionData& data);
    // For a locked building the player may open now: ReadyForUpgrade when it repairs for free or
    // every product it asks for is in the warehouse, NotEnoughProducts when one is short.
    virtual void AddLockedBuildingAttention(const IMapBuilding& model, AttentionData& data);
    // Whether the warehouse holds every listed product; it stops at the first one short.
    bool HasProductsForLockedBuilding(const std::vector<std::shared_ptr<IProductsToUnlockItem>>& items) const;
    // Dialog while a speech dialog is active over the model.
    void AddDialogAttention(AttentionData& data);
    // HasConsumer when the model can be delivered to a consumer now.
    void AddProviderAttention(AttentionData& data);
    // Take, Clear or Deposit of a deposit consumer.
    void AddDepositAttention(AttentionData& data);
    // DwellingDeposit, or the Take, Clear and Requirements of a dwelling.
    void AddDwellingDepositAttention(AttentionData& data);
    // Clear while a merge into the model runs.
    void AddMergeAttention(AttentionData& data);
    // Take, Clear or Requirements of a consumer of map objects.
    void AddRequirementAttention(AttentionData& data);
    // Timer while the model's timer runs.
    void AddTimerAttention(AttentionData& data);

    // The services every policy of a context shares (a city's views hold a policy each).
    struct Services {
        void Inject(ioc::Injector& in);
        IPlayerProfile* jPlayerProfile = nullptr;                    // not owned
        IBuildingsUnlockService* jBuildingsUnlockService = nullptr;  // not owned
        IGeneratorBoosterService* jGeneratorBoosterService = nullptr;
        IDialogService* jDialogService = nullptr;            // may be null: no dialogs
        IDragAndDropService* jDragAndDropService = nullptr;  // may be null: nothing is dragged
        ITimerService* jTimerService = nullptr;              // may be null: no timers
    };
    ioc::Shared<Services> jServices;

protected:
    // The model as a building; null before Initialize or for a model that is no building.
    IMapBuilding* Building() const { return m_building; }

private:
    // The model's timer kind and key, and its running timer (null when none runs).
    struct ModelTimer {
        TimerType kind = TimerType::Non;
        int mapId = -1;
        std::shared_ptr<ITimer> timer;
        bool HasKind() const { return kind != TimerType::Non; }
        bool Finished() const;
    };
    ModelTimer TimerOfModel() const;
    bool IsRemovedTimer(const ModelTimer& timer) const;
    bool IsDragActive() const;
    int PlayerLevel() const;
    bool IsThisModel(const std::shared_ptr<IMapObject>& other) const;
    template <typename View>
    bool ShowsThisModel(const View& view) const;

    bool PassesAsDepositConsumer(AttentionData& data) const;
    bool PassesAsMapObjectConsumer(AttentionData& data) const;
    bool IsTakeReadyAsConsumer(const ModelTimer& timer) const;
    bool IsClearableAsConsumer(const ModelTimer& timer) const;

    IMapBuilding* m_building = nullptr;
};

// The policy base over the model kind `T` it judges: `BuildingModel()` is the model seen as T.
// It is named apart from `BuildingAttentionPolicy`, the non-template base every policy shares,
// because C++ cannot declare a class template and a class of the same name in one scope.
//
// `CalculateAttention()` starts from None and, when the model is of kind T, runs the policy's
// sequence (`RunSteps`) on that record.
template <typename T>
class BuildingAttentionPolicyOf : public AttentionPolicySteps {
public:
    void Inject(ioc::Injector& in) { AttentionPolicySteps::Inject(in); }

    // A model that is not of kind T is a wiring fault: logged, and the policy then finds nothing.
    void Initialize(std::shared_ptr<IMapObject> buildingModel) override {
        AttentionPolicySteps::Initialize(buildingModel);
        // Kept alive by the base's handle of the same model.
        m_buildingModel = engine::CachedDynamicCast<T>(buildingModel.get());
        if (buildingModel != nullptr && m_buildingModel == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[Attentions] A policy was given a model of another kind.");
        }
    }

    AttentionData CalculateAttention() override {
        AttentionData data(AttentionsTypes::None);
        if (m_buildingModel != nullptr) {
            RunSteps(data);
        }
        return data;
    }

    // The model as T; null before Initialize or for a model of another kind.
    T* BuildingModel() const { return m_buildingModel; }

protected:
    // The policy's sequence of steps, run on one record.
    virtual void RunSteps(AttentionData& data) = 0;

private:
    T* m_buildingModel = nullptr;
};

}  // namespace fd
