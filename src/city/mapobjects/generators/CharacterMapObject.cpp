/*
 * Models a map character that, when it is of the generator kind, grows wishes and hands them over
 * on a tap. SetData drives it: it takes the character's id and sector, joins the generator queue
 * once and passes the wishes to the base class, which keeps the snapshot and the ready flag. A tap
 * goes through CollectAtBuildings to the queue, and the answer's wishes take the same path through
 * StoreWishes, starting the next round.
 */
#include "city/mapobjects/generators/CharacterMapObject.h"

#include <cstdlib>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/logging/Logging.h"
#include "vocabulary/CharacterInfo.h"

namespace fd {

// The sign is dropped: type id -42 gives "42".
std::string CharacterMapObject::GetMapIDString() const {
    return std::to_string(std::abs(ObjectTypeID().Value()));
}

void CharacterMapObject::DestroyObject() {
    MMapObject::DestroyObject();
    if (auto* queue = Service<IGeneratorQueue>()) {
        queue->RemoveGenerator(this);
    }
    // Lets a later SetData register the object with the queue again.
    m_registered = false;
}

std::shared_ptr<IMapObject> CharacterMapObject::Clone() {
    return CloneAs<ICharacterMapObject>();
}

void CharacterMapObject::UpdateCharacterInfo(const CharacterInfo& info) {
    CharacterName = info.Name;
    CharacterId(info.Id);
}

void CharacterMapObject::SetData(std::shared_ptr<MapCharacterData> data) {
    MapBuilding::SetData(data);
    // Dropped first, so that null data or a kind that does not need the listener ends up without
    // one.
    StopListeningToConstruction();
    if (data == nullptr) {
        FinishTimer();
        return;
    }
    // Quest characters get the listener and the id, then stop at the next check; only generators
    // go on to the sector, the queue and the wishes.
    if (data->CharacterType != MapCharacterData::Type::Quest &&
        data->CharacterType != MapCharacterData::Type::Generator) {
        return;
    }
    ListenToConstruction();
    CharacterId(data->ObjectID);
    if (data->CharacterType != MapCharacterData::Type::Generator) {
        return;
    }
    SectorId(fd::Id<IBusinessSector>(data->Sector));
    // SetData can run many times, but the object joins the queue once. The flag is set only when a
    // queue was there, so a call without one is retried by the next.
    if (!m_registered) {
        if (auto* queue = Service<IGeneratorQueue>()) {
            queue->AddGenerator(this);
            m_registered = true;
        }
    }
    // Last, because the ready check inside refreshes the attention of CharacterId, which must
    // already be the new one.
    UpdateWishes(data->Wishes, data->Frequency, data->CoolDown);
}

std::optional<WishesTimerData> CharacterMapObject::UpdateWishes(const std::vector<WishData>& wishes,
                                                                float frequency, std::int64_t cooldown) {
    return StoreWishes(wishes, frequency, cooldown);
}

void CharacterMapObject::CollectAtBuildings(engine::Vector3 /*position*/) {
    auto* queue = Service<IGeneratorQueue>();
    if (queue == nullptr) {
        return;
    }
    const bool accepted = queue->Claim(
        MapOf(SectorId().Value()), CharacterId(),
        WhileAlive(IGeneratorQueue::AnswerHandler([this](const CollectBuildingsResponse& answer) {
            // An answer without wishes keeps the old snapshot and reports no tap.
            if (!answer.Wishes) {
                return;
            }
            const WishesTimerData snapshot =
                StoreWishes(*answer.Wishes, answer.SeedFrequency, answer.SeedCooldown);
            if (auto* shop = Service<IBuildingShopService>()) {
                shop->ClearEnoughSpaceCacheDictionary();
            }
            ReportTap(snapshot, CharacterId());
        })),
        WhileAlive(IGeneratorQueue::ErrorHandler([](GeneratorError error) {
            if (error == GeneratorError::NotEnoughSpace) {
                FD_LOG_WARNING(LoggingChannel::Debug, "No free cell near the character for its wishes.");
            }
        })),
        engine::Vector3{0.0f, 0.0f, 0.0f});
    // Does not wait for the answer: the check runs on whichever snapshot is stored when Claim
    // returns. Before the first StoreWishes there is none, hence the second condition.
    if (accepted && LastWishesTimerData()) {
        CheckReady(*LastWishesTimerData());
    }
}

}  // namespace fd
