/*
 * Data enters through SetData, which gives the house its character, sector, energy cost and first
 * wishes. A tap enters through CollectAtBuildings, which runs its checks from cheapest to final
 * and hands the claim to the generator queue. The answer comes back later in OnClaimAnswered and
 * goes through the same UpdateWishes that SetData uses, so each answered claim can set up the next
 * one. The cost and sector stored by SetData are what a later tap reads, so a tap relies on
 * SetData having run first.
 */
#include "city/mapobjects/generators/GeneratorHouseMapObject.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/citylife/IOrbService.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IPlayerResources.h"
#include "vocabulary/Price.h"

namespace fd {

void GeneratorHouseMapObject::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "character_id", m_generatorCharacterId);
    // The character data names the building's own character; the catalogue names the house's.
    CharacterId(0);
}

void GeneratorHouseMapObject::OnInitOnMap(IMapObject& prototype) {
    MMapObject::OnInitOnMap(prototype);
    if (auto* queue = Service<IGeneratorQueue>()) {
        // The queue receives a bare pointer to this house, so DestroyObject has to take it out
        // again.
        queue->AddGenerator(this);
    }
}

void GeneratorHouseMapObject::DestroyObject() {
    MMapObject::DestroyObject();
    if (auto* queue = Service<IGeneratorQueue>()) {
        queue->RemoveGenerator(this);
    }
}

std::shared_ptr<IMapObject> GeneratorHouseMapObject::Clone() {
    return CloneAs<IGeneratorHouseMapObject>();
}

void GeneratorHouseMapObject::InitFromPrototype(IMapObject* prototype) {
    MapBuilding::InitFromPrototype(prototype);
    // A null prototype or one of another class fails the cast and leaves the id as it was.
    if (const auto* house = dynamic_cast<const GeneratorHouseMapObject*>(prototype)) {
        m_generatorCharacterId = house->m_generatorCharacterId;
    }
}

void GeneratorHouseMapObject::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* house = dynamic_cast<GeneratorHouseMapObject*>(&target)) {
        // Only the character id is copied here; cost, sector and ready flag are left for SetData
        // and CollectReady to fill on the copy.
        house->m_generatorCharacterId = m_generatorCharacterId;
    }
}

void GeneratorHouseMapObject::CollectReady(bool value) {
    // Stored before the dispatch, so a listener that reads CollectReady() already gets the new
    // value.
    m_collectReady = value;
    if (auto* ready = Service<SignalGeneratorReadyToCollect>()) {
        ready->Dispatch(value, ObjectTypeID().Value());
    }
}

void GeneratorHouseMapObject::SetData(std::shared_ptr<MapCharacterData> data) {
    MapBuilding::SetData(data);
    // Runs on every path, null data included, before ListenToConstruction may be called again
    // below.
    StopListeningToConstruction();
    // Null data ends the timer and returns early; the cost, sector and wishes are not touched
    // here.
    if (data == nullptr) {
        FinishTimer();
        return;
    }
    // Set after the base call so that the house's id has the last word over the zero left by
    // ReadJson; Claim sends this id.
    CharacterId(m_generatorCharacterId);
    m_sectorsType = data->Sector;
    // Quest and Generator characters both follow the construction, but only Generator goes on to a
    // cost and wishes. Other types stop with the character id and sector set.
    if (data->CharacterType != MapCharacterData::Type::Quest &&
        data->CharacterType != MapCharacterData::Type::Generator) {
        return;
    }
    ListenToConstruction();
    if (data->CharacterType != MapCharacterData::Type::Generator) {
        return;
    }
    m_energyCost = data->EnergyCost;
    // The returned snapshot is ignored because nothing was tapped; only OnClaimAnswered reports
    // one. A refused update does not hold back the cost signal below.
    UpdateWishes(data->Wishes, data->Frequency, data->CoolDown);
    if (auto* cost = Service<SignalGeneratorUpdateCost>()) {
        cost->Dispatch(m_energyCost);
    }
}

std::optional<WishesTimerData> GeneratorHouseMapObject::UpdateWishes(const std::vector<WishData>& wishes,
                                                                     float frequency, std::int64_t cooldown) {
    if (CharacterOrderData() == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "Trying to update wishes but the character order data is null!");
        return std::nullopt;
    }
    if (wishes.empty()) {
        FD_LOG_WARNING(LoggingChannel::Debug, "There are no wishes to update!");
        return std::nullopt;
    }
    if (auto* full = Service<SignalReceiveFullSeedCapacityTime>()) {
        // back() needs the empty check above. The last element is taken as the latest wish;
        // nothing here sorts the list.
        full->Dispatch(wishes.back().DoneAt, m_generatorCharacterId);
    }
    return StoreWishes(wishes, frequency, cooldown);
}

void GeneratorHouseMapObject::CollectAtBuildings(engine::Vector3 position) {
    // A tap is ignored while an orb is being processed; without the orb service the claim goes on.
    if (const auto* orbs = Service<IOrbService>(); orbs != nullptr && orbs->IsProcessingOrb()) {
        return;
    }
    auto* resources = Service<IPlayerResources>();
    if (resources == nullptr) {
        return;
    }
    // Having exactly the cost is enough: at a cost of 5, 5 energy passes and 4 leads to the popup.
    if (resources->EnergyCurrency() < m_energyCost) {
        auto* popups = Service<IPopupManager>();
        // Repeated taps while the energy popup is open do not stack a second one.
        if (popups != nullptr && !popups->IsPopupActive(NotEnoughMoneyPopupSettings::kEnergyPopupKind)) {
            popups->Show(
                std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(WorthType::Energy, 0, m_energyCost)),
                nullptr);
        }
        return;
    }
    auto* queue = Service<IGeneratorQueue>();
    if (queue == nullptr) {
        return;
    }
    // The return value only says whether the claim was taken on; the wishes arrive later in the
    // answer handler, which captures this and is therefore wrapped in WhileAlive.
    const bool accepted = queue->Claim(
        MapOf(m_sectorsType), CharacterId(),
        WhileAlive(IGeneratorQueue::AnswerHandler(
            [this](const CollectBuildingsResponse& answer) { OnClaimAnswered(answer); })),
        WhileAlive(IGeneratorQueue::ErrorHandler([](GeneratorError error) {
            if (error == GeneratorError::NotEnoughSpace) {
                FD_LOG_WARNING(LoggingChannel::Debug, "No free cell near the generator for its wishes.");
            }
        })),
        position);
    if (!accepted) {
        return;
    }
    if (m_energyCost > 0) {
        resources->RemoveEnergyCurrency(m_energyCost);
    }
    // Readiness is judged again from the stored timer at once, without waiting for the answer.
    if (LastWishesTimerData()) {
        CheckReady(*LastWishesTimerData());
    }
    if (auto* canvas = Service<IWorldSpaceCanvas>()) {
        // The cost beside the energy icon; the text alone where the icons have no energy picture.
        const Vector3F at(position.x, position.y, position.z);
        const std::string text = "-" + std::to_string(m_energyCost);
        Price energy;
        energy.PriceType = PriceType::Energy;
        const auto* icons = Service<IIconProvider>();
        if (const engine::GameObject* icon = icons != nullptr ? icons->GetPriceView(energy) : nullptr) {
            canvas->ShowHint(at, text, *icon);
        } else {
            canvas->ShowHint(at, text, TypeHintText::Default);
        }
    }
}

void GeneratorHouseMapObject::OnClaimAnswered(const CollectBuildingsResponse& answer) {
    // An answer without wishes keeps the stored timer and reports no tap.
    if (!answer.Wishes) {
        return;
    }
    const std::optional<WishesTimerData> snapshot =
        UpdateWishes(*answer.Wishes, answer.SeedFrequency, answer.SeedCooldown);
    // Empty when UpdateWishes refused the list, for example because it had no entries; then there
    // is nothing to report.
    if (!snapshot) {
        return;
    }
    ReportTap(*snapshot, m_generatorCharacterId);
}

bool GeneratorHouseMapObject::CanOfferBooster() const {
    const auto* boosters = Service<IGeneratorBoosterService>();
    return boosters != nullptr && !boosters->BoosterIsActive() &&
           boosters->BoosterAttentionIconCanBeShown(m_generatorCharacterId);
}

}  // namespace fd
