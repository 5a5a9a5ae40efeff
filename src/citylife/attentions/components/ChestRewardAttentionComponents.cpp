/*
 * Presents a map object's reward either as a chest that opens a popup or as the default reward
 * attention, and changes between them as space on the map allows. The switcher owns both parts and
 * keeps at most one initialised: it asks for a constructable cell, and the asynchronous answer
 * picks the part. A tap repeats the query unless the default part is in use, in which case it
 * tries to claim the reward. The chest part turns model events into an active flag and dispatches
 * each change to its listeners.
 */
#include "citylife/attentions/components/ChestRewardAttentionComponents.h"

#include <string>
#include <utility>

#include "city/map/IContinuousLocationRetriever.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "citylife/attentions/components/RewardAttentionComponent.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/ui/popups/ChestRewardsPopupSettings.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// --- ChestRewardAttentionComponent ----------------------------------------------------------------

ChestRewardAttentionComponent::~ChestRewardAttentionComponent() = default;

void ChestRewardAttentionComponent::Inject(ioc::Injector& in) {
    in(jAttentionService);
    in(jPopupManager);
}

void ChestRewardAttentionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // Cleared up front because the switcher initialises the same object again after a drop, and
    // IsActive refuses changes while this is set.
    m_disposed = false;
    jAttentionService->Add(this);
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    m_rewardAttention = std::dynamic_pointer_cast<IRewardAttention>(model);
    if (m_rewardAttention == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Map object " +
                         (model != nullptr ? std::to_string(model->ObjectTypeID().Value()) + ":" +
                                                 std::to_string(model->Level())
                                           : std::string(":")) +
                         " not implemented IRewardAttention");
        return;
    }
    // While this is set Evaluate can only yield false, so a reward already available does not
    // activate the chest; that takes a later event from the model.
    m_fromInit = true;
    Evaluate();
    m_fromInit = false;
    // A RewardMapObject triggers evaluation by its show request, other models by a change of their
    // rewards.
    if (auto box = std::dynamic_pointer_cast<RewardMapObject>(model)) {
        m_showRequested = box->OnShowRequested().AddListener([this] { Evaluate(); });
    } else {
        m_showRequested = m_rewardAttention->OnRewardsChanged().AddListener([this] { Evaluate(); });
    }
}

void ChestRewardAttentionComponent::DisposeComponent() {
    jAttentionService->Remove(this);
    // Has to run before m_disposed is set: IsActive would otherwise log an error and leave the
    // flag on for the next use.
    IsActive(false);
    m_showRequested.Disconnect();
    m_rewardAttention = nullptr;
    m_disposed = true;
    MapObjectViewComponent::DisposeComponent();
}

void ChestRewardAttentionComponent::Evaluate() {
    if (m_rewardAttention == nullptr) {
        return;
    }
    IsActive(m_rewardAttention->IsRewardAttentionAvailable() && !m_fromInit);
}

void ChestRewardAttentionComponent::IsActive(bool value) {
    // An unchanged value is not dispatched, and a repeated false on a disposed component returns
    // here without logging.
    if (m_isActive == value) {
        return;
    }
    if (m_disposed) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[RewardAttentionComponent] Trying to set IsActive on disposed object");
        return;
    }
    m_isActive = value;
    m_onStateChanged.Dispatch(this);
}

void ChestRewardAttentionComponent::Spawn() {
    const auto box = std::dynamic_pointer_cast<RewardMapObject>(m_rewardAttention);
    // When the box answers true here, the attention just goes inactive and no popup opens. Models
    // of another type go straight to the popup.
    if (box != nullptr && box->SpawningRewards()) {
        IsActive(false);
        return;
    }
    if (jPopupManager == nullptr || m_popupShown) {
        return;
    }
    auto settings = std::make_shared<ChestRewardsPopupSettings>();
    settings->MapObject = std::dynamic_pointer_cast<IMapObject>(m_rewardAttention);
    settings->AttentionComponent = this;
    // Set before Show, so that a close callback running inside Show still has the last word and
    // the flag cannot stay on.
    m_popupShown = true;
    const std::weak_ptr<int> life = m_life;
    jPopupManager->Show(settings, [this, life] {
        if (life.expired()) {
            return;
        }
        // Cleared even after disposal, which does not end the life token, so that a later use can
        // open the popup again. Only the change of state is withheld from a disposed component.
        m_popupShown = false;
        if (!m_disposed) {
            IsActive(false);
        }
    });
}

// Closes by popup kind and leaves m_popupShown to the close callback.
void ChestRewardAttentionComponent::Destroy() {
    if (m_popupShown && jPopupManager != nullptr) {
        jPopupManager->ForceClosePopup(ChestRewardsPopupSettings::kPopupKind);
    }
}

// --- ChestRewardSwitcherAttentionComponent --------------------------------------------------------

ChestRewardSwitcherAttentionComponent::ChestRewardSwitcherAttentionComponent() = default;
ChestRewardSwitcherAttentionComponent::~ChestRewardSwitcherAttentionComponent() = default;

void ChestRewardSwitcherAttentionComponent::Inject(ioc::Injector& in) {
    in(jSignalOnClaimReward);
    in(jContinuousLocationRetriever);
    in(jMapObjectPlacementService);
}

void ChestRewardSwitcherAttentionComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // A new token expires those taken in an earlier use, so an answer still pending from then is
    // ignored.
    m_life = std::make_shared<int>(0);
    m_claimed =
        jSignalOnClaimReward->AddListener([this](const std::shared_ptr<IMapObject>& mapObject, bool all) {
            const MapObjectView* view = Target();
            // The signal can name another object, hence the comparison with this view's model; the
            // null check keeps a missing object from matching a view without a model. A claim of a
            // single reward moves to the default part without a new space query.
            if (!all && view != nullptr && mapObject != nullptr && mapObject == view->MapObjectModel()) {
                DropChest();
                UseDefault();
            }
        });
    // Both parts are made once and kept across disposals. The raw pointers only view what the held
    // ones own, and stay null if the binder makes nothing or another type; the Use and Drop
    // methods allow for that.
    if (ioc::InjectionBinder* binder = target.Binder()) {
        if (m_chestHeld == nullptr) {
            m_chestHeld =
                binder->MakeOwned<IMapObjectViewComponent>(std::string("ChestRewardAttentionComponent"));
            m_chest = dynamic_cast<ChestRewardAttentionComponent*>(m_chestHeld.get());
        }
        if (m_defaultHeld == nullptr) {
            m_defaultHeld =
                binder->MakeOwned<IMapObjectViewComponent>(std::string("RewardAttentionComponent"));
            m_default = dynamic_cast<RewardAttentionComponent*>(m_defaultHeld.get());
        }
    }
    // Comes last because its answer needs both parts in place, even if it arrives at once.
    CheckSpace(false);
}

void ChestRewardSwitcherAttentionComponent::CheckSpace(bool didTap) {
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (model == nullptr || jContinuousLocationRetriever == nullptr ||
        jMapObjectPlacementService == nullptr) {
        return;
    }
    const Vector2F dimensions = model->Dimensions();
    // Fractions are cut off and each side is at least one cell: 2.9 by 0.5 becomes 2 by 1.
    const engine::Vector2Int size(std::max(1, static_cast<int>(dimensions.X)),
                                  std::max(1, static_cast<int>(dimensions.Y)));
    const SearchData search = jMapObjectPlacementService->GetSearchData(
        static_cast<BusinessSectorsTypes>(model->SectorId().Value()), size);
    const std::weak_ptr<int> life = m_life;
    jContinuousLocationRetriever->EnqueueGetConstructablePositionAsync(
        view->GridPosition(), search, false, IContinuousLocationRetriever::SearchType::First,
        [this, life, didTap](std::optional<engine::Vector2Int> cell) {
            // The answer may come after disposal, or after the object is gone, so the token is
            // tested before any member is touched.
            if (life.expired() || Target() == nullptr) {
                return;
            }
            // The part in use is dropped before the other starts, so the two never serve the view
            // together. A repeated answer with the same result leaves the running part alone.
            if (cell.has_value()) {
                DropDefault();
                UseChest();
            } else {
                DropChest();
                UseDefault();
            }
            const auto box = std::dynamic_pointer_cast<RewardMapObject>(Target()->MapObjectModel());
            if (box == nullptr) {
                return;
            }
            box->HandleTapPressed = [this, life] { return !life.expired() && OnTap(); };
            // With space found and no tap, nothing is shown yet and the chest waits. A tap, or the
            // default part being in use, asks the box to show its rewards.
            if (didTap || m_rewardIsDefault) {
                box->ShowRewards();
            }
        });
}

// Returns true when the tap went into a new space query, which also covers the time when neither
// part is in use. With the default part it returns false, whether or not a claim was tried.
bool ChestRewardSwitcherAttentionComponent::OnTap() {
    if (!m_rewardIsDefault) {
        CheckSpace(true);
        return true;
    }
    const MapObjectView* view = Target();
    const auto box =
        view != nullptr ? std::dynamic_pointer_cast<RewardMapObject>(view->MapObjectModel()) : nullptr;
    if (box != nullptr && box->IsRewardAttentionAvailable() && box->RewardAvailable()) {
        box->TryClaimReward();
    }
    return false;
}

// The flags decide, not the pointers, since both parts exist even when idle. The result is null
// until a query's answer or a claim has started one.
IAttentionComponent<IRewardAttention>* ChestRewardSwitcherAttentionComponent::AttentionComponent() const {
    if (m_rewardIsDefault) {
        return m_default;
    }
    return m_rewardIsChest ? m_chest : nullptr;
}

// The flag guards against a second initialisation without a disposal between, and is set only if
// the part really started.
void ChestRewardSwitcherAttentionComponent::UseChest() {
    if (!m_rewardIsChest && m_chest != nullptr && Target() != nullptr) {
        m_chest->InitializeComponent(*Target());
        m_rewardIsChest = true;
    }
}

void ChestRewardSwitcherAttentionComponent::UseDefault() {
    if (!m_rewardIsDefault && m_default != nullptr && Target() != nullptr) {
        m_default->InitializeComponent(*Target());
        m_rewardIsDefault = true;
    }
}

void ChestRewardSwitcherAttentionComponent::DropChest() {
    if (m_rewardIsChest && m_chest != nullptr) {
        m_chest->DisposeComponent();
    }
    m_rewardIsChest = false;
}

void ChestRewardSwitcherAttentionComponent::DropDefault() {
    if (m_rewardIsDefault && m_default != nullptr) {
        m_default->DisposeComponent();
    }
    m_rewardIsDefault = false;
}

void ChestRewardSwitcherAttentionComponent::DisposeComponent() {
    // The handler on the box captures this component, so it is removed while the target can still
    // be read.
    if (const MapObjectView* view = Target()) {
        if (auto box = std::dynamic_pointer_cast<RewardMapObject>(view->MapObjectModel())) {
            box->HandleTapPressed = nullptr;
        }
    }
    // Expires the tokens of running queries, so that a late answer cannot start a part again after
    // the drops below.
    m_life = std::make_shared<int>(0);
    DropChest();
    DropDefault();
    m_claimed.Disconnect();
    MapObjectViewComponent::DisposeComponent();
}

}  // namespace fd
