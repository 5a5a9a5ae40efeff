/*
 * Adds a second use to a collectable object: debris can be handed to a consumer as a deposit
 * instead of being collected. A tap first looks for a consumer on the map that requires this
 * debris, and falls back to the shared pick, collect or info steps when there is none. Delivery
 * has two paths, one for general deposit consumers and one for consumers that require this very
 * object. The deposit amount follows the catalogue entry for the type and level, and is refreshed
 * whenever building data or a server model is applied.
 */
#include "city/mapobjects/rewards/DebrisBuilding.h"

#include <nlohmann/json.hpp>
#include <typeinfo>

#include "city/mapobjects/MapObjectDelivery.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/localization/TranslationTable.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Lies below the 1 that HasAvailableConsumers asks for, so debris without a deposit is not offered
// to deposit consumers.
constexpr int kNoDeposit = -1000;

}  // namespace

DebrisBuilding::DebrisBuilding() = default;
DebrisBuilding::~DebrisBuilding() = default;

void DebrisBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    Collectable::ReadJson(json, context);
    // This value stands until SetData or SyncServerModel replaces it with the catalogue's.
    ReadMember(json, "deposit_value", m_depositAmount);
}

std::string DebrisBuilding::GetNameLocalization() const {
    const auto* table = Service<localization::TranslationTable>();
    return table != nullptr ? LocalizationUtils::GetDebrisText(*table, ObjectTypeID(), Level())
                            : std::string();
}

// --- Deposits ------------------------------------------------------------------------------------

void DebrisBuilding::UpdateDepositValue(const IMapObject& from) {
    auto* catalogue = Service<IMapObjectsData>();
    // The amount comes from the catalogue entry for the type and level of `from`, not from a
    // deposit stored in `from` itself. A level 3 model therefore yields the level 3 entry's
    // deposit, whatever the old amount was.
    const IMapObjectsData::Entry entry =
        catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(from.ObjectTypeID().Value(), from.Level())
                             : nullptr;
    const auto* provider = dynamic_cast<const IDepositProvider*>(entry.get());
    m_depositAmount = provider != nullptr ? provider->DepositAmount() : kNoDeposit;
}

bool DebrisBuilding::HasAvailableConsumers() const {
    const auto* deposits = Service<IDepositService>();
    // An amount of 1 passes the first test; 0 and -1000 fail it, and the service is then not
    // asked.
    return m_depositAmount >= 1 && deposits != nullptr && deposits->HasAnyUnfulfilledConsumers();
}

bool DebrisBuilding::HasAvailableMapObjectConsumers() const {
    const auto* deposits = Service<IDepositService>();
    // In a const method shared_from_this gives a pointer to const, while the service takes a
    // non-const one, hence the cast below. The deposit amount plays no part in this check.
    const std::shared_ptr<const IMapObject> self = shared_from_this();
    return deposits != nullptr &&
           deposits->HasAnyUnfulfilledMapObjectConsumers(std::const_pointer_cast<IMapObject>(self));
}

void DebrisBuilding::SendToConsumer() {
    auto* deposits = Service<IDepositService>();
    if (deposits == nullptr) {
        return;
    }
    for (const DepositRolePair<IDepositConsumer>& pair : deposits->DepositConsumers()) {
        const auto* fulfillable = dynamic_cast<const IFulfillable*>(pair.role);
        // A consumer that does not implement IFulfillable counts as still waiting, so it can take
        // the debris.
        const bool fulfilled = fulfillable != nullptr && fulfillable->IsFulfilled();
        if (pair.role == nullptr || fulfilled || pair.mapObject == nullptr ||
            pair.mapObject->IsRemovedBuilding()) {
            continue;
        }
        pair.role->AddDeposit(this);
        // The debris leaves its map at every delivery, so it is never delivered twice; only the
        // attention and the camera need the consumer's view.
        if (auto* game = Service<IGameManager>()) {
            if (ICityMap* map = game->GetMap(SectorId())) {
                map->RemoveMapObject(Self());
            }
            if (MapObjectView* view = FindConsumerView(game, *pair.mapObject)) {
                ShowDeliveryOn(*view, Service<IGameCamera>());
            }
        }
        // One debris serves one consumer: the loop ends at the first match, and later consumers in
        // the list get nothing from it.
        return;
    }
    // Reached when the list is empty or each consumer was skipped. The debris then stays on the
    // map, and the caller gets no result back, just this warning.
    FD_LOG_WARNING(LoggingChannel::Debug, "Couldn't find a consumer for provider: " + Id().ToString());
}

// Unlike SendToConsumer, this reports whether the debris was taken. Without a game manager the map
// is passed on as null.
bool DebrisBuilding::SendToMapObjectConsumer() {
    auto* game = Service<IGameManager>();
    return DeliverToRequiringConsumer(
        Self(), game != nullptr ? game->GetMap(SectorId()) : nullptr,
        {Service<IDepositService>(), Service<SignalOnMapObjectViewRemoved>(), game, Service<IGameCamera>()});
}

// --- The tap -------------------------------------------------------------------------------------

void DebrisBuilding::OnBuildingTap(Vector3F position) {
    // While the confirm panel is active the tap ends here, before a button is shown or a collect
    // started.
    if (const auto* ui = Service<IUIManager>();
        ui != nullptr && ui->GetActiveView(typeid(IBuildConfirmPanelView)) != nullptr) {
        return;
    }
    // The consumer check comes before the shared tap steps, because a collect could use up debris
    // that a consumer requires. This tap just shows the use-deposit button; the handover itself is
    // done by SendToMapObjectConsumer.
    if (HasAvailableMapObjectConsumers()) {
        if (auto* skipFocus = Service<SignalSkipFocusMapObj>()) {
            skipFocus->Dispatch();
        }
        if (auto* useDeposit = Service<ShowUseDepositButtonSignal>()) {
            DispatchWithView(*useDeposit);
        }
        return;
    }
    TapPickCollectOrInfo(position);
}

// --- Levels --------------------------------------------------------------------------------------

void DebrisBuilding::UpgradeMapObject() {
    // The building's upgrade, not the merge's: it starts only towards a next level of the catalogue.
    MapBuilding::UpgradeMapObject();  // NOLINT(bugprone-parent-virtual-call)
    // The qualified call above bypasses overrides in the classes between, so the experience is
    // added here as a step of its own.
    AddRewardAfterCreatedBuilding(GetExperienceType());
}

// --- Data ----------------------------------------------------------------------------------------

void DebrisBuilding::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    Collectable::SetData(building, sectorId);
    // A building of another class leaves the two flags as they are, but the reward button and the
    // deposit are still updated below.
    TakeCollectableFields(building, "building data");
    ShouldShowRewardButton(true);
    UpdateDepositValue(building);
}

void DebrisBuilding::SyncServerModel(IMapBuilding* model) {
    Collectable::SyncServerModel(model);
    // The base class gets the model even when it is null; the debris fields need a real one and
    // keep their values without it.
    if (model == nullptr) {
        return;
    }
    TakeCollectableFields(*model, "server model");
    ShouldShowRewardButton(true);
    UpdateDepositValue(*model);
}

// m_useDepositButton is left out, so the target keeps its own button pointer and does not share
// this object's.
void DebrisBuilding::CopyMembersTo(IMapObject& target) const {
    Collectable::CopyMembersTo(target);
    if (auto* debris = dynamic_cast<DebrisBuilding*>(&target)) {
        debris->m_depositAmount = m_depositAmount;
    }
}

std::shared_ptr<IMapObject> DebrisBuilding::Clone() {
    return CloneAs<IDebrisBuilding>();
}

}  // namespace fd
