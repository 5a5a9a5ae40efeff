/*
 * Turns locked sectors into views and labels on the map, carries taps and openings to the unlock
 * service, and answers which sector covers a cell. SetScene comes first, since Add decides by the
 * scene's root whether a view is a scene object or a plain one. Add then builds an entry, whose
 * view and label report taps back here, and the city objects sent on are looked up by id in the
 * unlock service. UnlockSector and Clear free the labels and put scene views back in their pools,
 * where later additions find them.
 */
#include "views/map/locked/LockedSubMapView.h"

#include <algorithm>
#include <any>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>

#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/views/map/ILockedSectorLabel.h"
#include "contracts/views/map/ISubSectorUnlockEffect.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "vocabulary/Price.h"

namespace fd {

namespace {

// Used unchecked as the index into m_viewTemplates and m_pools, which have four slots, so the
// enum's values must stay within 0 to 3. A new kind needs both arrays enlarged, a template name
// and a place in SetScene's list.
constexpr std::size_t PoolSlot(LockedSectorView::Kind kind) {
    return static_cast<std::size_t>(kind);
}

// The pool a sector's view comes from: multi-level and hut sectors have their own, every other
// kind takes the plain one.
LockedSectorView::Kind PoolKindOf(const ILockedSector& sector) {
    // Type 1 gives Hut and type 3 gives Multilevel; 0, 2 or anything else gives Plain. Reward is
    // never returned, so Add never asks TakeView for that pool.
    switch (sector.TypeValue()) {
        case 1: return LockedSectorView::Kind::Hut;
        case 3: return LockedSectorView::Kind::Multilevel;
        default: return LockedSectorView::Kind::Plain;
    }
}

}  // namespace

LockedSubMapView::LockedSubMapView() = default;

// Defined here because the header only forward-declares GameObject, and the unique_ptr members
// need the complete type to destroy it.
LockedSubMapView::~LockedSubMapView() = default;

const char* LockedSubMapView::TemplateName(LockedSectorView::Kind kind) {
    switch (kind) {
        case LockedSectorView::Kind::Plain: return "LockedSectorView";
        case LockedSectorView::Kind::Hut: return "HutSectorView";
        case LockedSectorView::Kind::Multilevel: return "MultilevelLockedSectorView";
        case LockedSectorView::Kind::Reward: return "RewardSectorView";
    }
    // The switch has no default, so a value that matches none of its cases ends here and gets the
    // plain template's name.
    return "LockedSectorView";
}

void LockedSubMapView::SetScene(const Scene& scene) {
    // The comparison is with the scene still in force, so it must come before m_scene is replaced.
    // An unchanged signal keeps its listener; a changed one is disconnected first, and a null one
    // leaves no listener behind.
    if (scene.populationUpdated != m_scene.populationUpdated) {
        m_populationListener.Disconnect();
        if (scene.populationUpdated != nullptr) {
            m_populationListener = scene.populationUpdated->AddListener([this] { OnPopulationUpdated(); });
        }
    }
    if (scene.unlockedHuts != m_scene.unlockedHuts) {
        m_hutsListener.Disconnect();
        if (scene.unlockedHuts != nullptr) {
            m_hutsListener = scene.unlockedHuts->AddListener([this](int id) { OnHutUnlocked(id); });
        }
    }
    m_scene = scene;
    if (m_scene.templates == nullptr) {
        return;
    }
    for (const LockedSectorView::Kind kind :
         {LockedSectorView::Kind::Plain, LockedSectorView::Kind::Hut, LockedSectorView::Kind::Multilevel,
          LockedSectorView::Kind::Reward}) {
        // A template that was built is kept across scenes, so a later scene with another registry
        // goes on using it. A slot still null, because its build gave nothing, is tried again at
        // the next SetScene.
        if (m_viewTemplates[PoolSlot(kind)] == nullptr) {
            m_viewTemplates[PoolSlot(kind)] = m_scene.templates->Build(TemplateName(kind));
        }
    }
}

std::size_t LockedSubMapView::IdleViews(LockedSectorView::Kind kind) const {
    return m_pools[PoolSlot(kind)].size();
}

LockedSectorView* LockedSubMapView::TakeView(LockedSectorView::Kind kind) {
    auto& pool = m_pools[PoolSlot(kind)];
    // Takes the most recently freed view first. An entry that reads as null is dropped and the
    // search goes on; a new clone is made only once the pool is empty.
    while (!pool.empty()) {
        LockedSectorView* idle = pool.back().Get();
        pool.pop_back();
        if (idle != nullptr) {
            idle->GetGameObject().SetActive(true);
            return idle;
        }
    }
    const engine::GameObject* prototype = m_viewTemplates[PoolSlot(kind)].get();
    engine::GameObject* clone =
        prototype != nullptr ? engine::Instantiate(*prototype, m_scene.root) : nullptr;
    LockedSectorView* view = clone != nullptr ? clone->GetComponent<LockedSectorView>() : nullptr;
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     std::string("[LockedSubMapView] No locked sector view: the template ") +
                         TemplateName(kind) + " is missing or holds no view.");
        // A clone without the view component would stay under the map's root with no entry to free
        // it, so it is destroyed here.
        if (clone != nullptr) {
            engine::Destroy(clone);
        }
    }
    return view;
}

// Takes an entry apart in order: label, view, then ownership. On return both pointers are null,
// which UnlockSector reads as the mark of an entry to erase, and a second call does nothing.
void LockedSubMapView::FreeView(Entry& entry) {
    if (ILockedSectorLabel* label = std::exchange(entry.label, nullptr)) {
        label->FreeObject();
    }
    if (entry.view == nullptr) {
        return;
    }
    entry.view->Release();
    // Scene views are switched off and pooled under the view's own kind. A plain view belongs to
    // its entry and must not be pooled, because the reset below destroys it.
    if (entry.owned == nullptr && entry.view->HasGameObject()) {
        entry.view->GetGameObject().SetActive(false);
        m_pools[PoolSlot(entry.view->ViewKind)].emplace_back(entry.view);
    }
    entry.view = nullptr;
    entry.owned.reset();
}

const engine::GameObject* LockedSubMapView::AreaTemplate(std::string_view artName) {
    if (m_scene.settings == nullptr || m_scene.templates == nullptr) {
        return nullptr;
    }
    const std::string_view templateName = m_scene.settings->GetLockedSectorTemplateName(artName);
    if (templateName.empty()) {
        return nullptr;
    }
    // The map compares with std::less<>, so the lookup needs no temporary string. A failed build
    // is stored as null too: the error is logged once per template name, and later sectors with
    // that name get null without another try.
    auto found = m_areaTemplates.find(templateName);
    if (found == m_areaTemplates.end()) {
        found =
            m_areaTemplates.emplace(std::string(templateName), m_scene.templates->Build(templateName)).first;
        if (found->second == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[LockedSubMapView] The art template " +
                                                    std::string(templateName) + " of " +
                                                    std::string(artName) + " is not registered.");
        }
    }
    return found->second.get();
}

// Pointers are compared here, ids further down: a second copy of a sector joins m_views, but the
// view already made for its id stays the only one. A sector without a record is listed and gets
// neither view nor cells.
void LockedSubMapView::Add(const std::shared_ptr<ICityLockedSector>& sector) {
    if (sector == nullptr || std::find(m_views.begin(), m_views.end(), sector) != m_views.end()) {
        return;
    }
    m_views.push_back(sector);
    const std::shared_ptr<ILockedSector> record = sector->GetLockedSector();
    if (record == nullptr) {
        return;
    }
    const int id = record->SectorId().Value();
    if (GetSectorView(id) == nullptr) {
        Entry entry;
        entry.id = id;
        // Without a root the entry owns its view, and no label, art or tap handler is set up for
        // it.
        if (m_scene.root == nullptr) {
            entry.owned = std::make_unique<LockedSectorView>(sector, m_changedState);
            entry.view = entry.owned.get();
            entry.view->SetCover(m_cover);
            m_sectorViews.push_back(std::move(entry));
        } else {
            const LockedSectorView::Kind kind = PoolKindOf(*record);
            if (kind == LockedSectorView::Kind::Hut) {
                // A hut opens by the population alone.
                if (m_scene.unlockService != nullptr) {
                    // The list takes the service's own object, found by id, because UnlockHut
                    // later looks it up the same way and opens a hut only if it can be removed
                    // from that list.
                    if (auto city = m_scene.unlockService->GetLockedSectorById(id)) {
                        m_scene.unlockService->AddToHutList(city);
                    }
                }
                // This also keeps huts out of GetClosestAvailableSector, which skips records that
                // are not unlockable.
                record->Unlockable(false);
            }
            const std::string artName =
                record->ArtNameValue().empty() ? std::string("null") : std::string(record->ArtNameValue());
            // The art is settled before a view is taken, so a sector without art neither uses up
            // an idle view nor leaves an active one behind.
            const engine::GameObject* area = AreaTemplate(artName);
            LockedSectorView* view = area != nullptr ? TakeView(kind) : nullptr;
            if (area == nullptr) {
                FD_LOG_ERROR(LoggingChannel::Debug, "[LockedSubMapView] The locked sector " +
                                                        std::to_string(id) + " has no art template (" +
                                                        artName + "): it gets no view.");
            }
            if (view != nullptr) {
                view->Initialize(sector, m_changedState, m_scene.gridCellScale, area);
                view->SetCover(m_cover);
                view->SetTweener(m_scene.tweener);
                view->SetTapHandler([this](LockedSectorView& tapped) { OnViewTapped(tapped); });
                view->UpdateDepth();
                if (view->ViewKind == LockedSectorView::Kind::Multilevel) {
                    if (ILockedSectorArt* art = view->Art()) {
                        art->DecreaseStateCount(sector->GetCurrentLevel());
                    }
                }
                entry.view = view;
                if (m_scene.canvas != nullptr) {
                    entry.label = m_scene.canvas->GetLockedSubSectorBar();
                }
                if (entry.label != nullptr) {
                    entry.label->SetTarget(sector, view);
                    entry.label->SetOnClick(
                        [this](const std::shared_ptr<ICityLockedSector>& clicked) { OnLabelClick(clicked); });
                }
                // An entry is stored only once it has a view. SetCover, GetClosestAvailableSector
                // and OnPopulationUpdated rely on this and use entry.view without a null check.
                m_sectorViews.push_back(std::move(entry));
            }
        }
    }
    RecordCells(record);
}

void LockedSubMapView::RecordCells(const std::shared_ptr<ILockedSector>& record) {
    const std::scoped_lock lock(m_cellsMutex);
    // Upper bounds are exclusive: X 10 with width 3 covers columns 10, 11 and 12, and a width or
    // height of zero records nothing. Plain assignment instead of try_emplace would hand a shared
    // cell to the latest sector.
    for (int x = record->GetX(); x < record->GetX() + record->GetWidth(); ++x) {
        for (int y = record->GetY(); y < record->GetY() + record->GetHeight(); ++y) {
            m_cells.try_emplace(engine::Vector2Int{x, y}, record);
        }
    }
}

void LockedSubMapView::SetCover(const LockedSectorView::Cover& cover) {
    m_cover = cover;
    // Views idle in the pools are not reached here; Add gives them the current cover when it takes
    // them out.
    for (const Entry& entry : m_sectorViews) {
        entry.view->SetCover(m_cover);
    }
}

LockedSectorView* LockedSubMapView::GetSectorView(int lockedSectorId) const {
    for (const Entry& entry : m_sectorViews) {
        if (entry.id == lockedSectorId) {
            return entry.view;
        }
    }
    return nullptr;
}

ILockedSectorLabel* LockedSubMapView::GetSectorLabel(int lockedSectorId) const {
    for (const Entry& entry : m_sectorViews) {
        if (entry.id == lockedSectorId) {
            return entry.label;
        }
    }
    return nullptr;
}

std::vector<ILockedSectorLabel*> LockedSubMapView::Labels() const {
    std::vector<ILockedSectorLabel*> labels;
    for (const Entry& entry : m_sectorViews) {
        if (entry.label != nullptr) {
            labels.push_back(entry.label);
        }
    }
    return labels;
}

std::vector<LockedSectorView*> LockedSubMapView::SectorViews() const {
    std::vector<LockedSectorView*> views;
    views.reserve(m_sectorViews.size());
    for (const Entry& entry : m_sectorViews) {
        views.push_back(entry.view);
    }
    return views;
}

std::shared_ptr<ILockedSector> LockedSubMapView::GetLockedSectorByGridPoint(engine::Vector2Int cell) const {
    const std::scoped_lock lock(m_cellsMutex);
    const auto found = m_cells.find(cell);
    // The shared pointer is copied while the lock is held, so the caller's record lives on even if
    // the cell is erased right afterwards.
    return found != m_cells.end() ? found->second : nullptr;
}

void LockedSubMapView::RemoveLockedSectorGridPositions(const ILockedSector& sector) {
    // The whole cell map is searched rather than the record's rectangle, so the cells go even if
    // this copy has another position or size than the one recorded.
    const std::scoped_lock lock(m_cellsMutex);
    // Another copy of the record may hold the cells: the sector's id decides.
    std::erase_if(m_cells, [&sector](const auto& entry) {
        return entry.second != nullptr && entry.second->SectorId() == sector.SectorId();
    });
}

LockedSectorView* LockedSubMapView::GetClosestAvailableSector(BusinessSectorsTypes businessSector,
                                                              const engine::Vector3& point) const {
    LockedSectorView* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Entry& entry : m_sectorViews) {
        const std::shared_ptr<ICityLockedSector>& model = entry.view->Model();
        const std::shared_ptr<ILockedSector> record = model != nullptr ? model->GetLockedSector() : nullptr;
        if (entry.view->SectorId() != businessSector || record == nullptr || !record->Unlockable()) {
            continue;
        }
        const engine::Vector2 at = entry.view->WorldSpacePosition();
        const engine::Vector2 size = entry.view->WorldSpaceDimensions();
        // A view without a scene object has its centre worked out from corner and size on the
        // ground plane, with the vector's y becoming world z: a corner at (4, 6) with size (2, 4)
        // gives (5, 0, 8).
        const engine::Vector3 centre =
            entry.view->HasGameObject() ? entry.view->CenteredWorldPosition()
                                        : engine::Vector3{at.x + size.x / 2.0f, 0.0f, at.y + size.y / 2.0f};
        const engine::Vector3 d{centre.x - point.x, centre.y - point.y, centre.z - point.z};
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        // Only the order of the distances matters, so no square root is taken: an offset of (3, 0,
        // 4) is compared as 25, not 5.
        if (distance < best) {
            best = distance;
            closest = entry.view;
        }
    }
    return closest;
}

void LockedSubMapView::UnlockSector(const std::shared_ptr<ICityLockedSector>& sector) {
    if (sector == nullptr) {
        return;
    }
    // The unlock may carry another copy of the sector: the locked sector's id decides.
    const std::shared_ptr<ILockedSector> unlocked = sector->GetLockedSector();
    // A sector without a record is matched by its pointer alone, so only that very object leaves
    // the list. Add refuses null, so shown can be used unchecked.
    const auto sameSector = [&sector, &unlocked](const std::shared_ptr<ICityLockedSector>& shown) {
        if (shown == sector) {
            return true;
        }
        const std::shared_ptr<ILockedSector> record = shown->GetLockedSector();
        return record != nullptr && unlocked != nullptr && record->SectorId() == unlocked->SectorId();
    };
    std::erase_if(m_views, sameSector);
    if (unlocked == nullptr) {
        return;
    }
    const int id = unlocked->SectorId().Value();
    // Freed entries are marked by their null view and erased after the loop, because erasing from
    // the vector while walking it would invalidate the iteration.
    for (Entry& entry : m_sectorViews) {
        if (entry.id == id) {
            // Played while the view is still whole: a view the map made itself goes with its entry.
            PlayUnlockEffect(entry.view);
            FreeView(entry);
        }
    }
    std::erase_if(m_sectorViews, [](const Entry& entry) { return entry.view == nullptr; });
}

void LockedSubMapView::PlayUnlockEffect(LockedSectorView* view) {
    if (view == nullptr || m_scene.canvas == nullptr) {
        return;
    }
    // A fresh effect from the canvas's pool for each opening: it goes back by itself once played,
    // so one kept across openings could be handed to another map meanwhile.
    if (ISubSectorUnlockEffect* effect = m_scene.canvas->GetSubSectorUnlockItem()) {
        effect->PlayOver(*view);
    }
}

void LockedSubMapView::TapSector(const std::shared_ptr<ICityLockedSector>& sector) {
    const std::shared_ptr<ILockedSector> record = sector != nullptr ? sector->GetLockedSector() : nullptr;
    if (record == nullptr || GetSectorView(record->SectorId().Value()) == nullptr) {
        return;
    }
    const int id = record->SectorId().Value();
    // The hint needs a label, the signal does not: without a canvas the tap is still dispatched.
    // InitHint comes before ShowBlockTooltip so that the tooltip opens for this sector's type and
    // population.
    if (ILockedSectorLabel* label = GetSectorLabel(id)) {
        label->InitHint(record->TypeValue(), record->PopulationValue());
        label->ShowBlockTooltip();
    }
    DispatchTap(id);
}

void LockedSubMapView::OnLabelClick(const std::shared_ptr<ICityLockedSector>& sector) {
    const std::shared_ptr<ILockedSector> record = sector != nullptr ? sector->GetLockedSector() : nullptr;
    if (record != nullptr) {
        DispatchTap(record->SectorId().Value());
    }
}

// Listeners get the unlock service's object for the id rather than the one held by the view. When
// the service returns nothing for the id, no signal is sent.
void LockedSubMapView::DispatchTap(int lockedSectorId) {
    if (m_scene.unlockService == nullptr || m_scene.tapSignal == nullptr) {
        return;
    }
    if (auto city = m_scene.unlockService->GetLockedSectorById(lockedSectorId)) {
        m_scene.tapSignal->Dispatch(city);
    }
}

// Sorts a tap by the view's kind: it stores what should follow in the view's tap action and then
// starts the bounce, or answers at once when a tap cannot open the sector. A view without a
// record, or in a state other than Available, ignores the tap.
void LockedSubMapView::OnViewTapped(LockedSectorView& view) {
    const std::shared_ptr<ICityLockedSector> model = view.Model();
    const std::shared_ptr<ILockedSector> record = model != nullptr ? model->GetLockedSector() : nullptr;
    if (record == nullptr || view.CurrentState() != LockedSectorState::Available) {
        return;
    }
    // The industry's sectors are not opened by taps (its hut still says how it opens).
    if (view.SectorId() == BusinessSectorsTypes::HeavyIndustry &&
        view.ViewKind != LockedSectorView::Kind::Hut) {
        return;
    }
    const int id = record->SectorId().Value();
    IUnlockSectorService* unlock = m_scene.unlockService;
    const auto reacts = [id](const char* how) {
        FD_LOG(LoggingChannel::Debug,
               "[LockedSubMapView] Locked sector " + std::to_string(id) + " tapped: " + how);
    };
    switch (view.ViewKind) {
        case LockedSectorView::Kind::Hut:
            // A hut opens by the population: a tap only bounces it and says why.
            reacts("it bounces and shows the population it opens at");
            // The null action leaves the bounce with nothing to carry out; TapSector below gives
            // the hint and sends the signal itself.
            view.SetTapAction(nullptr);
            view.AnimateTap();
            TapSector(model);
            return;
        case LockedSectorView::Kind::Multilevel:
            reacts("it bounces and drops a level, opens or asks for the panel");
            // The action holds the id and asks the service again when it runs, so it stops if the
            // sector is no longer found. A null service also gives a null city, which is why the
            // later calls on unlock need no check of their own.
            view.SetTapAction([this, unlock, id](LockedSectorView& tapped) {
                const auto city = unlock != nullptr ? unlock->GetLockedSectorById(id) : nullptr;
                // While the locked sector panel shows, the sector waits for it.
                if (city == nullptr || (m_scene.uiManager != nullptr &&
                                        m_scene.uiManager->IsViewVisible(typeid(ILockedSectorPanelView)))) {
                    return;
                }
                if (m_scene.tapSignal != nullptr) {
                    m_scene.tapSignal->Dispatch(city);
                }
                ILockedSectorArt* art = tapped.Art();
                // If DecreaseState succeeds twice and then fails, the first two taps each lower
                // the sector and return, and the third goes on to the price check.
                if (art != nullptr && art->DecreaseState()) {
                    unlock->DecreaseMultiSector(city);
                    return;
                }
                const std::shared_ptr<ILockedSector> sector = tapped.Model()->GetLockedSector();
                if (sector == nullptr) {
                    return;
                }
                // A missing price and a price of type None both count as free; has_value is tested
                // first because an empty optional must not be read. The window signal carries the
                // view as a LockedSectorView pointer inside std::any, so the receiver must cast to
                // exactly that type.
                if (!sector->GetPrice().has_value() || sector->GetPrice()->PriceType == PriceType::None) {
                    unlock->UnlockFreeSector(city);
                } else if (m_scene.showWindow != nullptr) {
                    // The last state of a priced sector: the panel sells it.
                    m_scene.showWindow->Dispatch(typeid(ILockedSectorPanelView), std::any(&tapped));
                }
            });
            break;
        default:
            // A refused sector gets its hint but no bounce, as this branch returns before
            // AnimateTap.
            if (!record->Unlockable()) {
                reacts("it shows why it cannot be opened yet");
                TapSector(model);
                return;
            }
            reacts("it bounces and is offered for opening");
            view.SetTapAction([this, unlock, id](LockedSectorView& /*tapped*/) {
                const auto city = unlock != nullptr ? unlock->GetLockedSectorById(id) : nullptr;
                if (city != nullptr && m_scene.tapSignal != nullptr) {
                    m_scene.tapSignal->Dispatch(city);
                }
            });
            break;
    }
    // The action is stored before the bounce starts, so it is in place whenever the view comes to
    // run it.
    view.AnimateTap();
}

void LockedSubMapView::OnPopulationUpdated() {
    if (m_scene.population == nullptr) {
        return;
    }
    const int population = m_scene.population->GetTotalCityPopulation();
    std::vector<int> reached;
    // A hut is reached at exactly its number: with a population of 500, huts at 300 and 500 are
    // collected and one at 800 waits.
    for (const Entry& entry : m_sectorViews) {
        const std::shared_ptr<ICityLockedSector>& model = entry.view->Model();
        const std::shared_ptr<ILockedSector> record = model != nullptr ? model->GetLockedSector() : nullptr;
        if (entry.view->ViewKind == LockedSectorView::Kind::Hut && record != nullptr &&
            population >= record->PopulationValue()) {
            reached.push_back(entry.id);
        }
    }
    // An opening may change the map: the huts were chosen first.
    for (const int id : reached) {
        UnlockHut(id);
    }
}

void LockedSubMapView::OnHutUnlocked(int lockedSectorId) {
    const LockedSectorView* view = GetSectorView(lockedSectorId);
    if (view != nullptr && view->ViewKind == LockedSectorView::Kind::Hut) {
        UnlockHut(lockedSectorId);
    }
}

void LockedSubMapView::UnlockHut(int lockedSectorId) {
    IUnlockSectorService* unlock = m_scene.unlockService;
    const auto city = unlock != nullptr ? unlock->GetLockedSectorById(lockedSectorId) : nullptr;
    if (city != nullptr && unlock->RemovedFromHutList(city)) {
        unlock->UnlockFreeSector(city);
    }
}

void LockedSubMapView::UpdateMap() {
    ++m_updates;
    // A view's announcement may change the map: walk a copy of the list and skip views gone since.
    for (LockedSectorView* view : SectorViews()) {
        // Only addresses are compared, so a view that an earlier update removed is not
        // dereferenced.
        const bool stillShown = std::any_of(m_sectorViews.begin(), m_sectorViews.end(),
                                            [view](const Entry& entry) { return entry.view == view; });
        if (!stillShown) {
            continue;
        }
        view->UpdateView();
        // Looked up afresh because UpdateView may have removed the entry or shifted the vector,
        // and a reference taken before the call could dangle.
        const auto entry = std::find_if(m_sectorViews.begin(), m_sectorViews.end(),
                                        [view](const Entry& shown) { return shown.view == view; });
        if (entry != m_sectorViews.end() && entry->label != nullptr) {
            entry->label->UpdateView();
        }
    }
}

void LockedSubMapView::Clear() {
    m_views.clear();
    // Clearing the vector alone would leave the scene views active under the root and the labels
    // unreturned. The pools and built templates stay for the next Add.
    for (Entry& entry : m_sectorViews) {
        FreeView(entry);
    }
    m_sectorViews.clear();
}

}  // namespace fd
