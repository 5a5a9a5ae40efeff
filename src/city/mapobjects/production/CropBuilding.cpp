/*
 * A tap goes from OnBuildingTap to CollectMapBuilding, which applies the whole harvest locally
 * first and tells the server last, through SendHarvest. Two flags cover that span: the claiming
 * flag is raised as soon as the harvest begins and blocks a second one, while m_requestSent is
 * raised only when the request goes out and makes the field non-interactable. The server's answer
 * clears both. Apart from the harvest, building and moving the field both end in
 * DispatchBuildOrMove, and the data methods differ in when they let another field's reward replace
 * this one's.
 */
#include "city/mapobjects/production/CropBuilding.h"

#include <any>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IProductionEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughSpacePopupSettings.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/FlyDestinationType.h"

namespace fd {

namespace {

// "product": {"product_id", "amount"}.
CurrentProducingGood ReadProducingGood(const nlohmann::json& json) {
    // Anything but an object is an error: a product given as the number 5 throws with "number" at
    // the end of the message.
    if (!json.is_object()) {
        throw JsonSerializationError(std::string("a crop's product cannot be read from a JSON ") +
                                     json.type_name());
    }
    CurrentProducingGood good;
    ReadMember(json, "product_id", good.ProductId);
    ReadMember(json, "amount", good.Amount);
    return good;
}

// Text for analytics only: a cell at 3, 7 becomes "(3, 7)".
std::string CellText(Vector2F position) {
    return "(" + std::to_string(position.intX()) + ", " + std::to_string(position.intY()) + ")";
}

}  // namespace

CropBuilding::CropBuilding() = default;
CropBuilding::~CropBuilding() = default;

void CropBuilding::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    Mergeable::ReadJson(json, context);
    // A missing or null product is no error and leaves the reward as it was, so that
    // InitFromPrototype can supply it.
    if (const auto product = json.find("product"); product != json.end() && !product->is_null()) {
        m_reward = ReadProducingGood(*product);
    }
}

bool CropBuilding::IsNextLevelExist() const {
    auto* catalogue = Service<IMapObjectsData>();
    // Without the catalogue the field cannot tell, and is not harvested by a tap.
    return catalogue == nullptr || catalogue->HasNextLevel(*this);
}

std::string CropBuilding::GetNameLocalization() const {
    const auto* table = Service<localization::TranslationTable>();
    // Without the translation table the name is an empty string, not an error.
    return table != nullptr ? LocalizationUtils::GetCropText(*table, ObjectTypeID(), Level()) : std::string();
}

// --- The tap and the harvest ---------------------------------------------------------------------

void CropBuilding::OnBuildingTap() {
    if (!m_reward.has_value()) {
        return;
    }
    if (m_showPickButton) {
        auto* game = Service<IGameManager>();
        auto* signal = Service<ShowPickButtonSignal>();
        MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
        if (signal != nullptr && view != nullptr) {
            signal->Dispatch(view);
        }
        // Returns even when the signal or view was not found, so in this mode a tap does not
        // harvest by itself.
        return;
    }
    if (!IsNextLevelExist()) {
        CollectMapBuilding(Vector3F());
    }
}

void CropBuilding::CollectMapBuilding(Vector3F /*position*/) {
    // Repeats the reward check because this is also a public entry point besides the tap. The
    // claiming test stops a second harvest before the first is answered, which would add the
    // product twice.
    if (!m_reward.has_value() || IsRemovedBuilding() || IsClaiming()) {
        return;
    }
    // A copy, so the later steps all use the same product and amount whatever happens to the
    // member.
    const CurrentProducingGood reward = *m_reward;
    auto* resources = Service<IPlayerResources>();
    auto* game = Service<IGameManager>();
    if (resources == nullptr || game == nullptr) {
        FD_LOG_ERROR(
            LoggingChannel::Buildings,
            "The crop " + GetMapIDString() + " cannot be harvested: the warehouse or the game is missing.");
        return;
    }
    // Asked for the full amount: the reward goes in whole or not at all. It stands before the
    // claiming flag and any other change, so a refused field stays on the map and can be tapped
    // again.
    if (!resources->IsCanPlaceToWarehouse(reward.Amount)) {
        if (auto* popups = Service<IPopupManager>()) {
            auto* show = Service<ShowWindowSignal>();
            popups->ShowWithChoice(
                std::make_shared<NotEnoughSpacePopupSettings>(),
                [show] {
                    if (show != nullptr) {
                        show->Dispatch(std::type_index(typeid(IWarehouseView)), std::any());
                    }
                },
                nullptr);
        }
        return;
    }
    // Raised before the first effect. From here on, each way out has to lead to SendHarvest, which
    // clears the flag itself on failure or lets the answer clear it.
    IsClaiming(true);
    if (auto* sounds = Service<ISoundManager>()) {
        sounds->Play(SfxSoundTypes::PlotHarvesting, SoundChannel::SoundFX);
    }
    // Has to come before the removal below, since the icon starts from the field's view, which is
    // looked up through the game manager.
    FlyReward(reward);
    resources->AddProduct(fd::Id<Product>(reward.ProductId), reward.Amount, true);
    // Holds the field through its own removal: the map may give up its reference, but the steps
    // below still use this object.
    const std::shared_ptr<IMapObject> self = Self();
    // A sector without a map only skips the removal; the reward and the request go ahead.
    if (ICityMap* map = game->GetMap(SectorId())) {
        map->RemoveMapObject(self);
    }
    auto* tutorial = Service<IGeneralTutorial>();
    auto* stepFinished = Service<CurrentTutorialStepFinishSignal>();
    if (tutorial != nullptr && stepFinished != nullptr && tutorial->IsGeneralTutorialActive()) {
        // The request waits for the step's end; the listener keeps the field until then.
        stepFinished
            ->AddOnce([self](int /*stepId*/) {
                if (auto* crop = dynamic_cast<CropBuilding*>(self.get())) {
                    crop->SendHarvest();
                }
            })
            .Forget();
    } else {
        SendHarvest();
    }
    // Runs at once in both cases, so listeners and analytics hear of the harvest even while the
    // request still waits for the tutorial step.
    ReportCollected();
}

void CropBuilding::FlyReward(const CurrentProducingGood& reward) {
    auto* game = Service<IGameManager>();
    auto* signal = Service<AddRewardItemSignal>();
    const MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
    // Only the flying icon is lost here; the product itself is added by the caller.
    if (signal == nullptr || view == nullptr) {
        return;
    }
    const auto* icons = Service<IIconProvider>();
    // May stay null without the icon service; the signal is dispatched all the same.
    const engine::GameObject* icon = icons != nullptr ? icons->GetProductView(reward.ProductId) : nullptr;
    const engine::Vector3 position = view->GetTransform().Position();
    signal->Dispatch(AddItemSettings(FlyDestinationType::Warehouse,
                                     Vector3F(position.x, position.y, position.z), reward.Amount, icon,
                                     nullptr));
}

void CropBuilding::SendHarvest() {
    auto* endpoints = Service<IProductionEndpoints>();
    auto* game = Service<IGameManager>();
    const IUserCity* city = game != nullptr ? game->CurrentUserCity() : nullptr;
    // The player's own city from the profile stands in when the game has no current city.
    if (city == nullptr) {
        if (auto* profile = Service<IPlayerProfile>()) {
            city = profile->UserCity().get();
        }
    }
    if (endpoints == nullptr || city == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "The harvest of crop " + GetMapIDString() +
                         " cannot be sent: the production endpoints or the current city are missing.");
        // No answer will come to clear the claim, so it is cleared here. m_requestSent has not
        // been raised yet on this path.
        IsClaiming(false);
        return;
    }
    // The id as it is now: the field has left the map, so nothing commits another one.
    const std::string mapId = std::to_string(std::abs(MapID().Value()));
    // Raised before the call, so that an answer arriving within the call itself would still be the
    // last to write it.
    m_requestSent = true;
    std::weak_ptr<IMapObject> weak = weak_from_this();
    // The endpoint takes the id as a function, which here returns the text fixed above. The sign
    // is dropped: a map id of -42 is sent as "42".
    endpoints->Harvesting([mapId] { return mapId; }, MapPosition(), city->Id().Value(),
                          [weak](int /*gems*/) {
                              // The answer holds the field weakly, so a field destroyed in the
                              // meantime is passed over. Both flags are cleared together, which
                              // opens the field to interaction and claiming again.
                              if (const auto self = weak.lock()) {
                                  if (auto* crop = dynamic_cast<CropBuilding*>(self.get())) {
                                      crop->m_requestSent = false;
                                      crop->IsClaiming(false);
                                  }
                              }
                          });
}

void CropBuilding::ReportCollected() {
    const std::shared_ptr<IMapObject> self = Self();
    if (auto* collected = Service<CollectMapBuildingSignal>()) {
        // Listeners receive the field after its removal from the map, so they should not expect to
        // find it there.
        collected->Dispatch(self);
    }
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnClaimBuilding(ObjectTypeID().Value(), Name(), MapObjectType(), Level(),
                                   CellText(MapPosition()),
                                   static_cast<BusinessSectorsTypes>(SectorId().Value()));
    }
}

// --- Data ----------------------------------------------------------------------------------------

void CropBuilding::InitFromPrototype(IMapObject* prototype) {
    Mergeable::InitFromPrototype(prototype);
    // The field's own reward wins: with 5 read from JSON and 3 in the prototype it stays 5, and
    // the prototype's counts only when there is none.
    if (const auto* crop = dynamic_cast<const CropBuilding*>(prototype); crop != nullptr && !m_reward) {
        m_reward = crop->m_reward;
    }
    // Outside the cast, so a field set up from whatever prototype starts without a request out.
    m_requestSent = false;
}

void CropBuilding::CopyMembersTo(IMapObject& target) const {
    Mergeable::CopyMembersTo(target);
    if (auto* crop = dynamic_cast<CropBuilding*>(&target)) {
        // Copied even when empty, so the target's reward is erased if this field has none; SetData
        // below keeps the target's in that case.
        crop->m_reward = m_reward;
        crop->m_showPickButton = m_showPickButton;
    }
}

void CropBuilding::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    Mergeable::SetData(building, sectorId);
    if (const auto* crop = dynamic_cast<const CropBuilding*>(&building)) {
        // A source without a reward does not wipe the one already held, while the pick button
        // setting is taken over in either case.
        if (crop->m_reward) {
            m_reward = crop->m_reward;
        }
        m_showPickButton = crop->m_showPickButton;
    }
}

void CropBuilding::SyncServerModel(IMapBuilding* model) {
    Mergeable::SyncServerModel(model);
    if (const auto* crop = dynamic_cast<const CropBuilding*>(model)) {
        // Only the pick button setting is taken from the model here; this override does not touch
        // the reward or m_requestSent.
        m_showPickButton = crop->m_showPickButton;
    }
}

void CropBuilding::FinishBuildingLocal() {
    Mergeable::FinishBuildingLocal();
    // Sent after the base has finished the building, so listeners hear of the field once that work
    // is done.
    DispatchBuildOrMove(MapPosition());
}

void CropBuilding::MoveMapObject(engine::Vector2Int oldPosition, engine::Vector2Int newPosition) {
    Mergeable::MoveMapObject(oldPosition, newPosition);
    // Sends the cell passed in rather than MapPosition(), so the signal does not depend on what
    // the base call has stored.
    DispatchBuildOrMove(Vector2F(static_cast<float>(newPosition.x), static_cast<float>(newPosition.y)));
}

void CropBuilding::DispatchBuildOrMove(Vector2F cell) {
    if (auto* signal = Service<SignalOnBuildOrMoveAgroField>()) {
        signal->Dispatch(cell, Dimensions());
    }
}

std::shared_ptr<IMapObject> CropBuilding::Clone() {
    return CloneAs<ICropBuilding>();
}

}  // namespace fd
