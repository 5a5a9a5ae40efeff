/*
 * Models a plant that grows seeds and gives them up on a tap. It joins the generator queue when
 * placed on the map and leaves it when destroyed; SetData then feeds it wishes, which the base
 * class turns into a snapshot, a wait and a ready flag. CollectAtBuildings claims through the
 * queue, and the answer's wishes start the next round. Two ids run side by side: CharacterId,
 * taken from the character data, is used for the claim, while m_floraBuildingId, read from JSON or
 * copied between objects, is used for the tap report.
 */
#include "city/mapobjects/generators/FloraBuilding.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

void FloraBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "character_id", m_floraBuildingId);
}

void FloraBuilding::OnInitOnMap(IMapObject& prototype) {
    MMapObject::OnInitOnMap(prototype);
    // Registration happens on placement and does not depend on character data, so the plant can be
    // in the queue before SetData has given it wishes. DestroyObject is the counterpart.
    if (auto* queue = Service<IGeneratorQueue>()) {
        queue->AddGenerator(this);
    }
}

void FloraBuilding::DestroyObject() {
    MMapObject::DestroyObject();
    if (auto* queue = Service<IGeneratorQueue>()) {
        queue->RemoveGenerator(this);
    }
}

std::shared_ptr<IMapObject> FloraBuilding::Clone() {
    return CloneAs<IFloraBuilding>();
}

void FloraBuilding::InitFromPrototype(IMapObject* prototype) {
    MapBuilding::InitFromPrototype(prototype);
    // A prototype of another kind leaves the plant's own id unchanged.
    if (const auto* flora = dynamic_cast<const FloraBuilding*>(prototype)) {
        m_floraBuildingId = flora->m_floraBuildingId;
    }
}

// The target must be a FloraBuilding. The base members are copied before that is checked, so a
// target of another kind has already received them when the exception is thrown.
void FloraBuilding::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    auto* flora = dynamic_cast<FloraBuilding*>(&target);
    if (flora == nullptr) {
        throw std::logic_error("A flora building copies its members into a flora building only");
    }
    flora->m_floraBuildingId = m_floraBuildingId;
}

void FloraBuilding::SetData(std::shared_ptr<MapCharacterData> data) {
    MapBuilding::SetData(data);
    // Ended before the null check, so a plant that loses its character no longer reacts to the
    // construction panel; with data, a new listener is attached below.
    StopListeningToConstruction();
    if (data == nullptr) {
        FinishTimer();
        return;
    }
    ListenToConstruction();
    // Id and sector are set before the wishes: CollectAtBuildings later reads both to address its
    // claim.
    CharacterId(data->ObjectID);
    SectorId(fd::Id<IBusinessSector>(data->Sector));
    UpdateWishes(data->Wishes, data->Frequency, data->CoolDown);
}

std::optional<WishesTimerData> FloraBuilding::UpdateWishes(const std::vector<WishData>& wishes,
                                                           float frequency, std::int64_t cooldown) {
    return StoreWishes(wishes, frequency, cooldown);
}

// The tap position is not used; the queue gets a zero vector. Without a queue the tap does
// nothing.
void FloraBuilding::CollectAtBuildings(engine::Vector3 /*position*/) {
    auto* queue = Service<IGeneratorQueue>();
    if (queue == nullptr) {
        return;
    }
    const bool accepted = queue->Claim(
        MapOf(SectorId().Value()), CharacterId(),
        WhileAlive(IGeneratorQueue::AnswerHandler([this](const CollectBuildingsResponse& answer) {
            if (!answer.Wishes) {
                return;
            }
            const WishesTimerData snapshot =
                StoreWishes(*answer.Wishes, answer.SeedFrequency, answer.SeedCooldown);
            // Sent after StoreWishes, so a listener that looks the plant up by its map id finds
            // the new snapshot.
            if (auto* full = Service<SignalReceiveFullSeedCapacityTime>()) {
                full->Dispatch(answer.SeedCooldown, MapID().Value());
            }
            if (auto* shop = Service<IBuildingShopService>()) {
                shop->ClearEnoughSpaceCacheDictionary();
            }
            ReportTap(snapshot, m_floraBuildingId);
        })),
        WhileAlive(IGeneratorQueue::ErrorHandler([](GeneratorError error) {
            if (error == GeneratorError::NotEnoughSpace) {
                FD_LOG_WARNING(LoggingChannel::Debug, "No free cell near the plant for its seeds.");
            }
        })),
        engine::Vector3{0.0f, 0.0f, 0.0f});
    // Repeats the ready check at once on the stored snapshot, which may still be the one from
    // before the answer.
    if (accepted && LastWishesTimerData()) {
        CheckReady(*LastWishesTimerData());
    }
}

}  // namespace fd
