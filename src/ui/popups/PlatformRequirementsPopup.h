#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "contracts/city/merge/IRequirementsProvider.h"
#include "platform/engine/Component.h"
#include "ui/popups/ConfirmPopupView.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::engine {
class GameObject;
}
namespace fd::input {
class PointerInput;
}

namespace fd {

class IGameManager;
class IIconProvider;
class IMapObject;
class IMapObjectsData;
class PlatformRequirement;
class RequirementMapObjectView;
class ShowWindowSignal;

// How one slot's row reads, from every slot of its platform asking for the same building and level.
struct RequirementRowLook {
    int total = 0;              // the platform's slots of that building and level
    int open = 0;               // of them, still available
    int done = 0;               // of them, complete
    int usable = 0;             // matching buildings on the map that could go in now (at most `open`)
    bool addButton = false;     // the add button
    bool fakeButton = false;    // the inactive look-alike in its place
    bool notification = false;  // the mark that no building is at hand
    bool checkMark = false;
    bool defaultMaterial = true;
    float opacity = 1.0f;
};

// The popup that lists what an unfulfilled platform still asks for (PlatformRequirementsPopupSettings):
// one row per slot in tree order (a parent before its children), dwellings under "DwellingItems",
// decorations under "DecorationItems" and debris in the first free place of "DebrisPlaces". A row
// shows its building's icon, how many of that building and level the platform has and could have
// now, and an add button while such a building stands on the map: it moves that building into the
// slot. Tapping a row's icon closes the popup and opens the building's info panel, or, on a slot
// still waiting for its parent, shows a tooltip saying so. "InfoButton" opens the platforms tip,
// "CloseButton" closes it (Cancel). Filling the last slot closes it too.
//
// Its parts, found by name: "Title", the row templates "Templates/DwellingItem",
// "Templates/DecorationItem" and "Templates/DebrisItem" (kept switched off), and the containers
// above. Rows are taken from one pool per kind and given back when the popup is filled again.
// Slots it cannot order (a cycle, an id used twice) list nothing, and the popup closes in the frame
// after its showing. Main thread only.
class PlatformRequirementsPopup final
    : public engine::CloneableComponent<PlatformRequirementsPopup, QuestionPopupView> {
public:
    using Slots = std::vector<std::shared_ptr<PlatformRequirement>>;

    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kDwellingItems = "DwellingItems";
    static constexpr std::string_view kDecorationItems = "DecorationItems";
    static constexpr std::string_view kDebrisPlaces = "DebrisPlaces";
    static constexpr std::string_view kDwellingTemplate = "Templates/DwellingItem";
    static constexpr std::string_view kDecorationTemplate = "Templates/DecorationItem";
    static constexpr std::string_view kDebrisTemplate = "Templates/DebrisItem";
    static constexpr std::string_view kInfoButton = "InfoButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kAddTerm = "UICommon/INFO_BTN_ADD";
    static constexpr std::string_view kNeedParentTerm = "UICommon/PLATFORM_NEED_PARENT_REQ_DESCRIPTION";
    static constexpr int kDebrisPlaceCount = 3;

    PlatformRequirementsPopup() = default;
    // A copy starts with no rows and no platform.
    PlatformRequirementsPopup(const PlatformRequirementsPopup& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IMapObjectsData* jMapObjectsData = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    IGameManager* jGameManager = nullptr;
    IPopupManager* jPopupManager = nullptr;
    // When bound: the buildings' icons (a row shows its plain image without it).
    IIconProvider* jIconProvider = nullptr;
    // When bound: the press that hides a row's tooltip.
    input::PointerInput* jPointerInput = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;

    // The slots parents first: a depth-first walk from each slot in input order that is not yet
    // placed, its children in their listed order, reversed at the end. Independent roots come out in
    // reverse input order; a parent id naming no slot counts as none. A cycle (logged "Cycle
    // detected in requirements!") or an id used twice gives none.
    static std::optional<Slots> SortRequirements(const Slots& slots);
    // How the row of `slot` reads among `all` of its platform's requirements, with `providers` the
    // platform's buildings at hand and `locked` whether the slot waits for its parent.
    static RequirementRowLook Look(const PlatformRequirement& slot, const MapObjectRequirements& all,
                                   const IRequirementsProvider::ProviderGroups& providers, bool locked);

    // The rows of this showing, in the order they were made, and the slot of each.
    const std::vector<RequirementMapObjectView*>& RequirementViews() const { return m_views; }
    std::shared_ptr<PlatformRequirement> SlotOf(const RequirementMapObjectView& row) const;

    void OnIconClicked(const std::shared_ptr<void>& model);
    void OnAddRequirementValueClicked(const std::shared_ptr<void>& model);
    void ShowInfoPopup();

protected:
    void OnShowing() override;
    void OnHiding() override;
    void Update() override;

private:
    enum class RowKind { Dwelling, Decoration, Debris };
    struct Spawned {
        RequirementMapObjectView* row = nullptr;
        RowKind kind = RowKind::Dwelling;
        std::shared_ptr<PlatformRequirement> slot;
    };

    void Fill();
    void ReleaseRows();
    void Spawn(RowKind kind, const std::shared_ptr<PlatformRequirement>& slot);
    RequirementMapObjectView* Take(RowKind kind);
    engine::GameObject* ParentFor(RowKind kind);
    void UpdateRequirementView(RequirementMapObjectView& row, const PlatformRequirement& slot);
    std::shared_ptr<PlatformRequirement> FindSlot(const std::shared_ptr<void>& model) const;
    RequirementMapObjectView* RowOf(const PlatformRequirement& slot) const;
    std::string Term(std::string_view term) const;

    std::shared_ptr<IMapObject> m_target;
    bool m_sortFailed = false;
    bool m_closeNextFrame = false;
    std::vector<Spawned> m_spawned;
    std::vector<RequirementMapObjectView*> m_views;
    std::vector<RequirementMapObjectView*> m_pools[3];
};

// Registers the popup's template under its kind (unless one is).
void RegisterPlatformRequirementsPopupTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
