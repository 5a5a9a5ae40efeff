/*
 * Shows the building slots of a platform as rows and lets the player fill them from the buildings
 * on offer. Initialize takes the platform from the settings and calls Fill, which orders the slots
 * parents first and spawns rows from the pools; OnShowing reads whether that ordering failed, so
 * Initialize has to run before it. m_spawned ties each shown row to its slot, and taps are traced
 * back through it. Adding a building goes to the platform as an IRequirementsProvider, after which
 * the rows are redrawn or, once the platform is fulfilled, the popup hides. Hiding drops m_target.
 */
#include "ui/popups/PlatformRequirementsPopup.h"

#include <algorithm>
#include <any>
#include <map>
#include <set>
#include <string>
#include <typeindex>

#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/consumers/PlatformRequirement.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/popups/PlatformRequirementsPopupSettings.h"
#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/RequirementPanels.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTemplateParts.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace {

// m_pools keeps one list of idle rows per RowKind and the enum's value is the index, so a new kind
// also needs m_pools to be long enough.
std::size_t PoolIndex(int kind) {
    return static_cast<std::size_t>(kind);
}

// Whether the group's buildings are of that building id and level (a group holds one kind).
bool GroupHas(const std::vector<std::shared_ptr<IMapObject>>& group, int buildingId, int level) {
    // Only the first building is compared. An empty group or a null first entry does not match, so
    // OnAddRequirementValueClicked can use group.front() right after a match.
    return !group.empty() && group.front() != nullptr &&
           group.front()->ObjectTypeID().Value() == buildingId && group.front()->Level() == level;
}

}  // namespace

void PlatformRequirementsPopup::Inject(ioc::Injector& in) {
    QuestionPopupView::Inject(in);
    in(jMapObjectsData)(jShowWindowSignal)(jGameManager)(jPopupManager);
    // These two may stay null. UpdateRequirementView tests jIconProvider before using it, while
    // OnIconClicked hands jPointerInput to the tooltip as it is.
    in.IfBound(jIconProvider).IfBound(jPointerInput);
}

// --- Order and looks ------------------------------------------------------------------------------

std::optional<PlatformRequirementsPopup::Slots> PlatformRequirementsPopup::SortRequirements(
    const Slots& slots) {
    // Puts every parent before its children. A repeated id or a cycle gives nullopt, which Fill
    // records as a failed sort; an empty list gives an empty result, which is not a failure. Null
    // slots are dropped, so callers may dereference every entry they get back.
    std::map<int, std::shared_ptr<PlatformRequirement>> byId;
    for (const std::shared_ptr<PlatformRequirement>& slot : slots) {
        // emplace returns false in its second member when the id is already a key, so the
        // insertion doubles as the duplicate test.
        if (slot != nullptr && !byId.emplace(slot->Id(), slot).second) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "Platform requirement id " + std::to_string(slot->Id()) + " is used twice");
            return std::nullopt;
        }
    }
    // Child ids under their parent's id, in slot order. Children of a parent id that no slot
    // carries are still reached, because the last loop tries each slot as a root.
    std::map<int, std::vector<int>> children;
    for (const std::shared_ptr<PlatformRequirement>& slot : slots) {
        if (slot != nullptr && slot->ParentRequirementId.has_value()) {
            children[*slot->ParentRequirementId].push_back(slot->Id());
        }
    }
    Slots result;
    std::set<int> visited;
    // visiting holds the ids on the current path, visited those already finished. Meeting a child
    // in visiting means the path has run back into itself; a child in visited has its place
    // already and is skipped.
    std::set<int> visiting;
    bool cycle = false;
    // Iterative depth-first walk: each frame is an id and the index of its next child.
    std::vector<std::pair<int, std::size_t>> stack;
    const auto visit = [&](int root) {
        if (visited.contains(root)) {
            return;
        }
        visiting.insert(root);
        stack.emplace_back(root, 0);
        while (!stack.empty() && !cycle) {
            // Both names refer into the stack's last element, and emplace_back may move the
            // elements. That is why next is advanced before the push and the loop goes round again
            // straight after it.
            auto& [id, next] = stack.back();
            const auto kids = children.find(id);
            if (kids != children.end() && next < kids->second.size()) {
                const int child = kids->second[next++];
                if (visiting.contains(child)) {
                    // With slot 1 naming 2 as its parent and slot 2 naming 1, the walk goes from 1
                    // to 2, finds 1 still in visiting and stops here. A slot that is its own
                    // parent stops in the same way.
                    cycle = true;
                } else if (!visited.contains(child)) {
                    visiting.insert(child);
                    stack.emplace_back(child, 0);
                }
                continue;
            }
            // Reached once all children are finished, so an id enters the result after its
            // descendants. The pop comes last because id refers into the frame it removes.
            visiting.erase(id);
            visited.insert(id);
            if (const auto slot = byId.find(id); slot != byId.end()) {
                result.push_back(slot->second);
            }
            stack.pop_back();
        }
    };
    for (const std::shared_ptr<PlatformRequirement>& slot : slots) {
        // After a cycle the stack still holds unfinished frames, so no further root may be
        // started.
        if (slot != nullptr && !cycle) {
            visit(slot->Id());
        }
    }
    if (cycle) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Cycle detected in requirements!");
        return std::nullopt;
    }
    // The walk finishes children before parents, and reversing turns that round. Slots 1, 2 and 3,
    // the last two with parent 1, finish as 2, 3, 1 and come out as 1, 3, 2: siblings, like
    // unrelated roots, end up in reverse slot order.
    std::reverse(result.begin(), result.end());
    return result;
}

// Works out a row's appearance from its arguments alone, touching no widget. The counts cover
// every requirement for the same building, not just this slot, so rows for one building show the
// same numbers and differ only through `locked`.
RequirementRowLook PlatformRequirementsPopup::Look(const PlatformRequirement& slot,
                                                   const MapObjectRequirements& all,
                                                   const IRequirementsProvider::ProviderGroups& providers,
                                                   bool locked) {
    RequirementRowLook look;
    int fillable = 0;
    for (const std::shared_ptr<IMapObjectRequirement>& requirement : all) {
        if (requirement == nullptr || !requirement->SameBuilding(slot)) {
            continue;
        }
        ++look.total;
        const auto status = static_cast<PlatformRequirementStatus>(requirement->Status());
        look.open += status == PlatformRequirementStatus::Available ? 1 : 0;
        // A slot still waiting for its parent takes nothing yet, as a drop would not fill it.
        fillable += status == PlatformRequirementStatus::Available && !requirement->IsLocked(all) ? 1 : 0;
        look.done += status == PlatformRequirementStatus::Complete ? 1 : 0;
    }
    // Counts matching groups, not the buildings inside them.
    const auto offered =
        static_cast<int>(std::count_if(providers.begin(), providers.end(), [&](const auto& group) {
            return GroupHas(group, slot.BuildingId(), slot.BuildingLevel());
        }));
    // Offers beyond the open slots are of no use, nor are open slots beyond the offers. Take three
    // slots for one building, one Complete and two Available, one of those locked, with two groups
    // on offer: total is 3, done 1, open 2, fillable 1, and usable is min(2, 1) = 1.
    look.usable = std::min(offered, fillable);
    // Exactly one of addButton, fakeButton and checkMark is set: nothing open gives the check
    // mark, otherwise usable decides between the real button and the inactive one.
    look.addButton = look.open > 0 && look.usable > 0;
    look.fakeButton = look.open > 0 && look.usable == 0;
    look.notification = look.open > 0 && look.usable == 0 && !locked;
    look.checkMark = look.open == 0;
    look.defaultMaterial = look.open == 0 || look.usable > 0;
    look.opacity = look.open == 0 || locked ? 0.5f : 1.0f;
    return look;
}

// --- Filling ----------------------------------------------------------------------------------------

void PlatformRequirementsPopup::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const auto* platformSettings = dynamic_cast<const PlatformRequirementsPopupSettings*>(settings.get());
    // Settings of another type leave no target. Fill then still clears the old rows but spawns
    // none, and the title keeps its earlier text.
    m_target = platformSettings != nullptr ? platformSettings->MapObject : nullptr;
    if (m_target != nullptr) {
        const std::string name = m_target->GetName();
        const std::string shown = Term(name);
        popup_parts::SetTextAt(GetGameObject(), kTitle, shown.empty() ? name : shown);
    }
    Fill();
}

// Returns the shown rows to their pools. Dropping the handlers and the model cuts a row's ties to
// the popup and the slot, and switching it off frees its debris place, since ParentFor looks for
// active children. The row stays under its old parent until Spawn moves it.
void PlatformRequirementsPopup::ReleaseRows() {
    for (const Spawned& spawned : m_spawned) {
        if (spawned.row == nullptr) {
            continue;
        }
        spawned.row->Restore();
        spawned.row->OnIconButtonClicked = nullptr;
        spawned.row->OnMainButtonClicked = nullptr;
        spawned.row->Model.reset();
        spawned.row->GetGameObject().SetActive(false);
        m_pools[PoolIndex(static_cast<int>(spawned.kind))].push_back(spawned.row);
    }
    m_spawned.clear();
    m_views.clear();
}

void PlatformRequirementsPopup::Fill() {
    m_sortFailed = false;
    // Runs before the early returns, so a target that is no platform, or one whose slots cannot be
    // ordered, does not leave the previous platform's rows on show.
    ReleaseRows();
    const auto* platform = dynamic_cast<const IPlatformMapObject*>(m_target.get());
    if (platform == nullptr) {
        return;
    }
    const std::optional<Slots> sorted = SortRequirements(platform->PlatformRequirements());
    if (!sorted.has_value()) {
        m_sortFailed = true;
        return;
    }
    for (const std::shared_ptr<PlatformRequirement>& slot : *sorted) {
        // The catalogue entry serves only to learn the building's type, which picks the row's
        // template and place. A slot with no entry, or of a type not listed below, gets no row but
        // still counts in Look.
        const std::shared_ptr<IMapObject> prototype =
            jMapObjectsData->GetByBuildingIdAndLevel(slot->BuildingId(), slot->BuildingLevel());
        if (prototype == nullptr) {
            continue;
        }
        switch (prototype->MapObjectType()) {
            case MapObjectintTypes::DwellingHouse: Spawn(RowKind::Dwelling, slot); break;
            case MapObjectintTypes::Decoration: Spawn(RowKind::Decoration, slot); break;
            case MapObjectintTypes::Debris: Spawn(RowKind::Debris, slot); break;
            default: break;
        }
    }
}

// Reuses the row returned last, or copies the kind's template when the pool is empty. A copy
// enters the pool only when ReleaseRows returns it. Null means the template is missing or has no
// RequirementMapObjectView.
RequirementMapObjectView* PlatformRequirementsPopup::Take(RowKind kind) {
    std::vector<RequirementMapObjectView*>& pool = m_pools[PoolIndex(static_cast<int>(kind))];
    if (!pool.empty()) {
        RequirementMapObjectView* row = pool.back();
        pool.pop_back();
        return row;
    }
    const std::string_view path = kind == RowKind::Dwelling     ? kDwellingTemplate
                                  : kind == RowKind::Decoration ? kDecorationTemplate
                                                                : kDebrisTemplate;
    engine::GameObject* made = nullptr;
    if (const engine::GameObject* original = ui::FindDescendant(GetGameObject(), path)) {
        made = engine::Instantiate(*original, &GetGameObject());
    }
    return made != nullptr ? made->GetComponent<RequirementMapObjectView>() : nullptr;
}

// Dwellings and decorations share one container per kind. Debris gets a place to itself: the first
// without an active child, so idle pooled rows still lying there do not block it. Null means that
// no place is free or the container was not found.
engine::GameObject* PlatformRequirementsPopup::ParentFor(RowKind kind) {
    if (kind == RowKind::Dwelling) {
        return ui::FindDescendant(GetGameObject(), kDwellingItems);
    }
    if (kind == RowKind::Decoration) {
        return ui::FindDescendant(GetGameObject(), kDecorationItems);
    }
    engine::GameObject* places = ui::FindDescendant(GetGameObject(), kDebrisPlaces);
    for (std::size_t index = 0; places != nullptr && index < places->ChildCount(); ++index) {
        engine::GameObject& place = places->GetChild(index);
        bool taken = false;
        for (std::size_t child = 0; child < place.ChildCount() && !taken; ++child) {
            taken = place.GetChild(child).ActiveSelf();
        }
        if (!taken) {
            return &place;
        }
    }
    return nullptr;
}

void PlatformRequirementsPopup::Spawn(RowKind kind, const std::shared_ptr<PlatformRequirement>& slot) {
    // The parent is found before a row is taken; the other way round, a row popped from the pool
    // would be lost whenever no place is free.
    engine::GameObject* parent = ParentFor(kind);
    if (parent == nullptr) {
        if (kind == RowKind::Debris) {
            FD_LOG_ERROR(LoggingChannel::Debug, "No more spaces to spawn requirements!");
        }
        return;
    }
    RequirementMapObjectView* row = Take(kind);
    if (row == nullptr) {
        return;
    }
    row->GetGameObject().SetParent(parent, false);
    engine::Transform& transform = row->GetTransform();
    // A pooled row still carries the transform from its last use, and a new copy that of the
    // template, so both start from the same neutral state.
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (auto* rect = row->GetGameObject().GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // FindSlot recognises a slot by its address, so the model has to be this very object and not a
    // copy.
    row->Model = slot;
    m_spawned.push_back({row, kind, slot});
    if (dynamic_cast<const IRequirementsProvider*>(m_target.get()) != nullptr) {
        UpdateRequirementView(*row, *slot);
    }
    // Has to happen before the next Spawn: a debris place counts as taken only once its row is
    // active.
    row->GetGameObject().SetActive(true);
    m_views.push_back(row);
}

// Redraws a row from the provider's present state, on spawning and again after every added
// building. It does nothing without a provider, which covers a target dropped while the rows are
// being refreshed.
void PlatformRequirementsPopup::UpdateRequirementView(RequirementMapObjectView& row,
                                                      const PlatformRequirement& slot) {
    const auto* provider = dynamic_cast<const IRequirementsProvider*>(m_target.get());
    if (provider == nullptr) {
        return;
    }
    row.SetIcon(jIconProvider != nullptr
                    ? jIconProvider->GetBuildingView(slot.BuildingId(), slot.BuildingLevel())
                    : nullptr);
    row.SetIsRequired(slot.RequirementStatus == PlatformRequirementStatus::Available);
    const bool locked = slot.IsLocked(provider->Requirements());
    row.SetIsLocked(locked);
    const RequirementRowLook look =
        Look(slot, provider->Requirements(), provider->AvailableProviders(), locked);
    // Counts the usable offers as if they were already placed. With 1 done, 1 usable and 3 in
    // total, the row shows 2 of 3.
    row.SetCount(look.done + look.usable, look.total);
    row.SetIconClickHandler([this](const std::shared_ptr<void>& model) { OnIconClicked(model); });
    row.HideMainButton();
    if (look.addButton) {
        row.ShowMainButton(Term(kAddTerm), [this](const std::shared_ptr<void>& model) {
            OnAddRequirementValueClicked(model);
        });
    } else if (look.fakeButton) {
        row.ShowFakeInactiveButton(Term(kAddTerm));
    } else {
        row.HideFakeInactiveButton();
    }
    row.ActiveNotification(look.notification);
    row.ActiveCheckMark(look.checkMark);
    row.UpdateIconMaterial(look.defaultMaterial);
    row.SetProductOpacity(look.opacity);
}

// Falls back to the key itself when there is no text for it, so a missing translation shows as the
// key and not as a blank label.
std::string PlatformRequirementsPopup::Term(std::string_view term) const {
    const std::string text = Texts().Term(term);
    return text.empty() ? std::string(term) : text;
}

// --- Showing ----------------------------------------------------------------------------------------

void PlatformRequirementsPopup::OnShowing() {
    if (m_sortFailed) {
        // Slots that cannot be ordered are bad data: the popup closes with Cancel in the next frame,
        // once the tap that opened it has been handled everywhere (its selection included).
        m_closeNextFrame = true;
        return;
    }
    OnPress(kInfoButton, [this]() { ShowInfoPopup(); });
    // The cancel runs only if PlayClose returns true.
    OnPress(kCloseButton, [this]() {
        if (PlayClose()) {
            OnCancelButtonClick();
        }
    });
}

void PlatformRequirementsPopup::Update() {
    if (m_closeNextFrame) {
        // Cleared before Hide, so one request closes the popup once.
        m_closeNextFrame = false;
        Hide();
    }
}

void PlatformRequirementsPopup::OnHiding() {
    // If the popup is hidden before the pending frame comes, a leftover flag would close its next
    // showing.
    m_closeNextFrame = false;
    // The closed popup waits for its next showing without holding the platform.
    m_target.reset();
}

void PlatformRequirementsPopup::ShowInfoPopup() {
    jPopupManager->Show(std::make_shared<TutorialTipsPopupSettings>(TutorialTipType::PlatformsDeco), {});
}

std::shared_ptr<PlatformRequirement> PlatformRequirementsPopup::SlotOf(
    const RequirementMapObjectView& row) const {
    for (const Spawned& spawned : m_spawned) {
        if (spawned.row == &row) {
            return spawned.slot;
        }
    }
    return nullptr;
}

// Looks only among the rows now shown, so a null model, or one belonging to a released row, finds
// nothing.
std::shared_ptr<PlatformRequirement> PlatformRequirementsPopup::FindSlot(
    const std::shared_ptr<void>& model) const {
    for (const Spawned& spawned : m_spawned) {
        if (spawned.slot != nullptr && spawned.slot.get() == model.get()) {
            return spawned.slot;
        }
    }
    return nullptr;
}

RequirementMapObjectView* PlatformRequirementsPopup::RowOf(const PlatformRequirement& slot) const {
    for (const Spawned& spawned : m_spawned) {
        if (spawned.slot.get() == &slot) {
            return spawned.row;
        }
    }
    return nullptr;
}

void PlatformRequirementsPopup::OnIconClicked(const std::shared_ptr<void>& model) {
    const std::shared_ptr<PlatformRequirement> slot = FindSlot(model);
    const auto* provider = dynamic_cast<const IRequirementsProvider*>(m_target.get());
    // A slot still waiting for its parent explains itself with a tooltip on its row, and the popup
    // stays open.
    if (slot != nullptr && provider != nullptr && slot->IsLocked(provider->Requirements())) {
        if (RequirementMapObjectView* row = RowOf(*slot)) {
            row->ShowTooltip(Term(kNeedParentTerm), jPointerInput);
        }
        return;
    }
    const std::shared_ptr<IMapObject> prototype =
        slot != nullptr ? jMapObjectsData->GetByBuildingIdAndLevel(slot->BuildingId(), slot->BuildingLevel())
                        : nullptr;
    // Also catches a tap whose model matched no slot, since the prototype is then null too.
    if (prototype == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can ot get a map object for " +
                                                (slot != nullptr ? std::to_string(slot->BuildingId()) + ":" +
                                                                       std::to_string(slot->BuildingLevel())
                                                                 : std::string("an unknown row")));
        return;
    }
    // The info panel shows a copy placed in the platform's sector; the catalogue's entry stays as
    // it is.
    std::shared_ptr<IMapObject> building = prototype->Clone();
    // When no copy can be made, the catalogue entry itself is shown and its sector is left alone,
    // as setting it would change the shared entry.
    if (building == nullptr) {
        building = prototype;
    } else if (m_target != nullptr) {
        // Has to come before Hide, because OnHiding resets m_target.
        building->SectorId(m_target->SectorId());
    }
    Hide();
    // std::any gives its value back only under the exact type stored, so a listener has to cast to
    // std::shared_ptr<IMapObject>, not to a derived type.
    jShowWindowSignal->Dispatch(std::type_index(typeid(IInfoMergeableItemView)), std::any(building));
}

// Places one building per tap: the first of the first group that fits. The state is checked again
// here because it may have changed since the row was drawn, and the tap then does nothing.
void PlatformRequirementsPopup::OnAddRequirementValueClicked(const std::shared_ptr<void>& model) {
    auto* provider = dynamic_cast<IRequirementsProvider*>(m_target.get());
    const std::shared_ptr<PlatformRequirement> slot = FindSlot(model);
    if (provider == nullptr || slot == nullptr ||
        slot->RequirementStatus != PlatformRequirementStatus::Available) {
        return;
    }
    std::shared_ptr<IMapObject> building;
    for (const auto& group : provider->AvailableProviders()) {
        if (GroupHas(group, slot->BuildingId(), slot->BuildingLevel())) {
            building = group.front();
            break;
        }
    }
    if (building == nullptr) {
        return;
    }
    // Keeps the platform while its slot is filled (a listener may drop the popup's hold on it).
    const std::shared_ptr<IMapObject> target = m_target;
    provider->AddRequiredMapObject(building);
    if (dynamic_cast<const IPlatformMapObject*>(target.get()) == nullptr) {
        if (ICityMap* map = jGameManager->GetMap(building->SectorId())) {
            map->RemoveMapObject(building);
        }
    }
    const auto* fulfillable = dynamic_cast<const IFulfillable*>(target.get());
    // Once fulfilled, the popup hides and returns without a redraw, since hiding has let go of the
    // target the rows are drawn from.
    if (fulfillable != nullptr && fulfillable->IsFulfilled()) {
        Hide();
        return;
    }
    // All rows are redrawn, not just the tapped one: the building may have served other rows too,
    // the counts are shared by rows for the same building, and a completed parent may unlock its
    // children.
    for (const Spawned& spawned : m_spawned) {
        if (spawned.row != nullptr && spawned.row->IsActiveAndEnabled()) {
            UpdateRequirementView(*spawned.row, *spawned.slot);
        }
    }
}

// --- Template ---------------------------------------------------------------------------------------

namespace {

using namespace popup_templates;

// Builds the object tree the view searches by name. The names come from the view's own constants,
// so the two must change together.
void BuildPlatformRequirementsPopup(engine::GameObject& root) {
    using View = PlatformRequirementsPopup;
    PopupRoot<View>(root);
    engine::GameObject& window = AddGroup(root, "Window", {0.0f, 0.0f}, {1000.0f, 1200.0f});
    window.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    AddLabel(root, std::string(View::kTitle), {0.0f, 520.0f});
    engine::GameObject& dwellings =
        AddGroup(root, std::string(View::kDwellingItems), {0.0f, 280.0f}, {900.0f, 280.0f});
    dwellings.AddComponent<ui::HorizontalLayoutGroup>();
    engine::GameObject& decorations =
        AddGroup(root, std::string(View::kDecorationItems), {0.0f, -20.0f}, {900.0f, 280.0f});
    decorations.AddComponent<ui::HorizontalLayoutGroup>();
    engine::GameObject& places =
        AddGroup(root, std::string(View::kDebrisPlaces), {0.0f, -320.0f}, {900.0f, 280.0f});
    for (int index = 0; index < View::kDebrisPlaceCount; ++index) {
        // Places 0, 1 and 2 sit at x = -300, 0 and 300; at 200 wide they leave gaps of 100. There
        // is no layout group here, as each place holds a single row.
        AddGroup(places, "Place" + std::to_string(index), {(static_cast<float>(index) - 1.0f) * 300.0f, 0.0f},
                 {200.0f, 260.0f});
    }
    engine::GameObject& templates = AddGroup(root, "Templates", {}, {200.0f, 260.0f});
    for (const std::string_view path :
         {View::kDwellingTemplate, View::kDecorationTemplate, View::kDebrisTemplate}) {
        // Keeps what follows the first slash: "Templates/Row" would give "Row". Without a slash,
        // find returns npos, and adding 1 wraps to 0, which keeps the whole path.
        const std::string_view name = path.substr(path.find('/') + 1);
        BuildRequirementRow(AddGroup(templates, std::string(name), {}, {200.0f, 260.0f}));
    }
    // Hides the originals while Take can still find and copy them, so the lookup has to reach
    // below a switched-off parent.
    templates.SetActive(false);
    engine::GameObject& info =
        AddButtonAt(root, std::string(View::kInfoButton), {-400.0f, 520.0f}, {kButtonHeight, kButtonHeight});
    popup_parts::SetTextAt(info, "Text", "?");
    AddButtonAt(root, std::string(View::kCloseButton), {400.0f, 520.0f}, {kButtonHeight, kButtonHeight});
}

}  // namespace

void RegisterPlatformRequirementsPopupTemplate(assets::TemplateRegistry& registry) {
    const std::string kind(PlatformRequirementsPopupSettings::kPopupKind);
    // A template already registered under this kind is kept, so calling this again changes
    // nothing.
    if (!registry.Has(kind)) {
        registry.Register(kind, BuildPlatformRequirementsPopup);
    }
}

}  // namespace fd
