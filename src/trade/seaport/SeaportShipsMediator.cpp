/*
 * Reconciles the objects standing in SeaportShipsView's two maps with the seaport service's list
 * of ships and timers. PlaceShips does the main work: for each entry it picks a ship or a buoy by
 * the timer, removes what the list no longer shows and ends with UpdateIcons. The view's Ships and
 * Buoys, m_buoyTimers and m_placedEvents are all keyed by ship id and have to change together.
 * ShowShip and ShowBuoy leave a fitting object alone, so a repeated pass does not rebuild it.
 * OnRegister builds the templates first, because Make clones them.
 */
#include "trade/seaport/SeaportShipsMediator.h"

#include <string>
#include <utility>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "trade/seaport/SeaportShipsView.h"
#include "trade/seaport/ShipRecords.h"
#include "trade/seaport/ShipViews.h"
#include "views/map/GlobalCityMapView.h"

namespace fd {

namespace {

// A ship is shown once no condition group holds it back.
bool IsUnlocked(const ShipData& ship) {
    // A missing group list and an empty one both count as nothing to meet. With one group or more,
    // ShipTriggered alone decides; the groups are not evaluated here.
    return !ship.ConditionGroups || ship.ConditionGroups->empty() || ship.ShipTriggered;
}

// Does nothing for an id without an entry, so callers need not check first. An entry whose object
// is already gone is still erased.
void DestroyPlaced(std::map<int, engine::ObjectRef<engine::GameObject>>& placed, int shipId) {
    const auto found = placed.find(shipId);
    if (found == placed.end()) {
        return;
    }
    if (engine::GameObject* object = found->second.Get()) {
        engine::Destroy(object);
    }
    placed.erase(found);
}

}  // namespace

// Has to run before OnRegister, which uses jTemplates and jSeaportService without a null check.
void SeaportShipsMediator::Inject(ioc::Injector& in) {
    in(jSeaportService)(jGameManager)(jConstructionController)(jEditModeService)(jTemplates);
}

void SeaportShipsMediator::OnRegister() {
    ioc::Mediator::OnRegister();
    m_shipTemplate = jTemplates->Build(SeaportShipsView::kShipTemplate);
    m_buoyTemplate = jTemplates->Build(SeaportShipsView::kBuoyTemplate);
    // The listeners capture this, so m_connections must be disconnected before the mediator goes
    // away.
    m_connections += jSeaportService->OnShipViewListChanged().AddListener([this] { PlaceShips(); });
    m_connections += jSeaportService->AnyShipWithActiveTimerChanged().AddListener([this] { PlaceShips(); });
    m_connections += jSeaportService->OnShipIconsUpdated().AddListener([this] { UpdateIcons(); });
    // The signals report only later changes, so the ships already in the list need this first
    // layout.
    PlaceShips();
}

void SeaportShipsMediator::OnRemove() {
    // Disconnecting comes first so that no service signal can place ships again after Clear. Clear
    // reaches the view through GetView and so runs ahead of the base class's OnRemove.
    m_connections.DisconnectAll();
    Clear();
    ioc::Mediator::OnRemove();
}

// Null when there is no view or it is of another type; PlaceShips, UpdateIcons and Clear check for
// that.
SeaportShipsView* SeaportShipsMediator::ShipsView() const {
    return dynamic_cast<SeaportShipsView*>(GetView());
}

const ShipObjectInitData* SeaportShipsMediator::BerthOf(const ShipData& ship) {
    const GlobalCityMapView* map = jGameManager->GlobalCityMapView();
    if (map == nullptr) {
        return nullptr;
    }
    for (const ShipObjectInitData& berth : map->ShipPositions()) {
        // A berth without a scene object is passed over, so callers may dereference worldPosition.
        // If two usable berths share an index, the first one wins.
        if (berth.indexPosition == ship.Position && berth.worldPosition.Get() != nullptr) {
            return &berth;
        }
    }
    // insert reports true only for a new id, so repeated passes log a ship once. The set is not
    // emptied by Clear, so registering again does not repeat the message either.
    if (m_reportedWithoutBerth.insert(ship.Id).second) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[SeaportShips] Ship " + std::to_string(ship.Id) +
                                                " stands at berth " + std::to_string(ship.Position) +
                                                ", which the global map has not: it is not shown");
    }
    return nullptr;
}

void SeaportShipsMediator::PlaceShips() {
    SeaportShipsView* view = ShipsView();
    // Without the map no berth can be found. Leaving here keeps what stands and avoids logging
    // every ship as berthless.
    if (view == nullptr || jGameManager->GlobalCityMapView() == nullptr) {
        return;
    }
    std::set<int> shown;
    for (const auto& [ship, timer] : jSeaportService->ShipTimersNew()) {
        if (ship == nullptr || !IsUnlocked(*ship)) {
            continue;
        }
        const ShipObjectInitData* berth = BerthOf(*ship);
        if (berth == nullptr) {
            continue;
        }
        // Marked only after the berth is found, so a ship that loses its berth is also cleaned up
        // below.
        shown.insert(ship->Id);
        // A finished timer counts as no timer: the ship is back even if the service still lists
        // the timer.
        if (timer != nullptr && !timer->IsFinished()) {
            ShowBuoy(*view, *ship, timer, *berth->worldPosition.Get());
        } else {
            ShowShip(*view, *ship, *berth->worldPosition.Get());
        }
    }
    // A ship gone from the list (or locked again) takes its berth's objects with it.
    std::vector<int> gone;
    // Ids are collected first because erasing from a map inside its own range loop would
    // invalidate the iterator. An id found in both maps is listed twice, which is harmless since
    // the second removal finds nothing.
    for (const auto& [shipId, object] : view->Ships) {
        if (!shown.contains(shipId)) {
            gone.push_back(shipId);
        }
    }
    for (const auto& [shipId, object] : view->Buoys) {
        if (!shown.contains(shipId)) {
            gone.push_back(shipId);
        }
    }
    for (const int shipId : gone) {
        DestroyPlaced(view->Ships, shipId);
        DestroyPlaced(view->Buoys, shipId);
        m_buoyTimers.erase(shipId);
        m_placedEvents.erase(shipId);
    }
    // A ship made in this pass still has its template's marker state until this call sets it.
    UpdateIcons();
}

engine::GameObject* SeaportShipsMediator::Make(std::string_view name, const engine::GameObject& berth) {
    // Any name other than kShipTemplate selects the buoy template.
    const std::unique_ptr<engine::GameObject>& original =
        name == SeaportShipsView::kShipTemplate ? m_shipTemplate : m_buoyTemplate;
    if (original == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[SeaportShips] No template \"" + std::string(name) + "\": the berth stays empty");
        return nullptr;
    }
    // The clone becomes a child of the view's object, then takes its position from the berth and
    // its rotation from the map's shared GlobalObjectsRotation, not from the berth.
    engine::GameObject* made = engine::Instantiate(*original, &GetView()->GetGameObject());
    made->GetTransform().SetPosition(berth.GetTransform().Position());
    if (const GlobalCityMapView* map = jGameManager->GlobalCityMapView()) {
        made->GetTransform().SetRotation(map->GlobalObjectsRotation);
    }
    return made;
}

void SeaportShipsMediator::ShowShip(SeaportShipsView& view, const ShipData& ship,
                                    const engine::GameObject& berth) {
    // Coming back from a cooldown: the buoy goes together with its timer and skip connection
    // before the ship is made.
    if (view.Buoys.contains(ship.Id)) {
        DestroyPlaced(view.Buoys, ship.Id);
        m_buoyTimers.erase(ship.Id);
        m_placedEvents.erase(ship.Id);
        FD_LOG(LoggingChannel::Debug, "[SeaportShips] Ship " + std::to_string(ship.Id) + " back at berth " +
                                          std::to_string(ship.Position));
    }
    // A ship already standing is kept as it is, so a changed ArtId or Position does not reach it
    // here.
    if (view.ShipViewOf(ship.Id) != nullptr) {
        return;
    }
    engine::GameObject* made = Make(SeaportShipsView::kShipTemplate, berth);
    if (made == nullptr) {
        return;
    }
    made->SetName("Ship " + std::to_string(ship.Id));
    if (auto* sprite = made->GetComponent<ui::SpriteRenderer>()) {
        // The template's renderer has no sprite, because the art differs from ship to ship.
        sprite->SetSprite(ui::Sprite{ship.ArtId, 300.0f, 200.0f, {150.0f, 0.0f}});
    }
    view.Ships[ship.Id] = engine::ObjectRef<engine::GameObject>(made);
    if (auto* shipView = made->GetComponent<ShipView>()) {
        m_placedEvents[ship.Id] =
            shipView->OnShipClicked.AddListener([this](ShipView* clicked) { OnShipClicked(clicked); });
    }
}

void SeaportShipsMediator::ShowBuoy(SeaportShipsView& view, const ShipData& ship,
                                    const std::shared_ptr<ITimer>& timer, const engine::GameObject& berth) {
    DestroyPlaced(view.Ships, ship.Id);
    const auto followed = m_buoyTimers.find(ship.Id);
    // The buoy is kept only if it still follows this very timer. A new cooldown brings another
    // timer object, and an expired one locks to null, which never equals the non-null timer passed
    // in; both cases rebuild the buoy.
    if (view.BuoyOf(ship.Id) != nullptr && followed != m_buoyTimers.end() &&
        followed->second.lock() == timer) {
        return;
    }
    DestroyPlaced(view.Buoys, ship.Id);
    engine::GameObject* made = Make(SeaportShipsView::kBuoyTemplate, berth);
    if (made == nullptr) {
        return;
    }
    made->SetName("Buoy " + std::to_string(ship.Id));
    view.Buoys[ship.Id] = engine::ObjectRef<engine::GameObject>(made);
    // Held weakly, so this map does not keep a timer alive.
    m_buoyTimers[ship.Id] = timer;
    if (auto* buoyTimer = made->GetComponent<BuoyTimer>()) {
        buoyTimer->SetTimer(*timer);
    }
    if (auto* buoy = made->GetComponent<BuoyView>()) {
        // The id is copied because the listener runs after this call, when the ship reference may
        // no longer be valid.
        const int shipId = ship.Id;
        // There is one entry per ship id, so this takes the place of the click connection the ship
        // had before it left.
        m_placedEvents[ship.Id] =
            buoy->OnSkipClicked.AddListener([this, shipId](BuoyView*) { OnSkipClicked(shipId); });
    }
    FD_LOG(LoggingChannel::Debug, "[SeaportShips] Ship " + std::to_string(ship.Id) + " away: buoy at berth " +
                                      std::to_string(ship.Position));
}

void SeaportShipsMediator::UpdateIcons() {
    SeaportShipsView* view = ShipsView();
    if (view == nullptr) {
        return;
    }
    for (const auto& [ship, timer] : jSeaportService->ShipTimersNew()) {
        if (ship == nullptr) {
            continue;
        }
        // Ships that are away, locked or without a berth have no ShipView and are passed over.
        if (ShipView* shipView = view->ShipViewOf(ship->Id)) {
            shipView->SetIcon(ship->ReadyToSend);
        }
    }
}

// The clicked ship is not used: every ship opens the same orders panel.
void SeaportShipsMediator::OnShipClicked(ShipView* /*ship*/) {
    // As on the global buildings: no ship opens anything while the player builds or edits.
    if (jConstructionController->IsBuildModeEnabled() || jEditModeService->IsEditModeEnable()) {
        return;
    }
    jSeaportService->OpenOrdersPanel();
}

void SeaportShipsMediator::OnSkipClicked(int shipId) {
    const auto followed = m_buoyTimers.find(shipId);
    // The timer is looked up at the moment of the click; if it is gone, no popup is shown.
    std::shared_ptr<ITimer> timer = followed != m_buoyTimers.end() ? followed->second.lock() : nullptr;
    if (timer == nullptr) {
        return;
    }
    jSeaportService->ShowSkipPopup(std::move(timer));
}

void SeaportShipsMediator::Clear() {
    // The listeners end first; the ships and buoys are children of the view's object and go with it.
    m_placedEvents.clear();
    m_buoyTimers.clear();
    if (SeaportShipsView* view = ShipsView()) {
        // Only the references are dropped here; nothing is destroyed by this call.
        view->Ships.clear();
        view->Buoys.clear();
    }
}

}  // namespace fd
