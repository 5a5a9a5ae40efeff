#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "contracts/views/map/ILockedSectorLabel.h"
#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace localization {
class TranslationTable;
}

class ICityLockedSector;
class ISoundManager;
class IWorldSpaceCanvas;
class SubSectorLooker;

// The lock label over a locked sub-sector, pooled by the world-space canvas under
// "LockedSubSectorsContainer". A SubSectorLooker on its root keeps it over its sector's view; its
// parts, found by name: "Lock" (the lock picture, sized kSizeDeltaScale per cell of the sector and
// turned by kLockRotation), "LockRenderer" (hidden by UpdateView), "HintHolder" (where the hint
// shows) with the label "HintHolder/Hint", and "LockButton" (a button; its click raises the
// label's click with its sector). The canvas gives it what it plays and shows with when it takes
// it out. Template "LockedSectorLabel". Main thread only.
class LockedSectorLabel final : public engine::CloneableComponent<LockedSectorLabel, GameObjectPullable>,
                                public ILockedSectorLabel {
public:
    static constexpr const char* kTemplateName = "LockedSectorLabel";
    static constexpr std::string_view kLock = "Lock";
    static constexpr std::string_view kLockRenderer = "LockRenderer";
    static constexpr std::string_view kHintHolder = "HintHolder";
    static constexpr std::string_view kHint = "Hint";
    static constexpr std::string_view kLockButton = "LockButton";
    static constexpr float kSizeDeltaScale = 100.0f;
    static constexpr std::string_view kHutHintTerm =
        "Localization/LOCKEDSUBSECTOR_ACHIEVE_POPULATION_TO_UNLOCK";
    static constexpr std::string_view kSurroundingHintTerm =
        "Localization/LOCKEDSUBSECTOR_FIRST_OPEN_SURROUNDING";
    static constexpr std::string_view kBlockTooltipKey = "LOCKEDSUBSECTOR_FIRST_OPEN_SURROUNDING";
    static constexpr std::string_view kPopulationParameter = "population";

    // What the label plays and shows with; every pointer not owned, each may be null.
    struct Services {
        IWorldSpaceCanvas* canvas = nullptr;
        ISoundManager* sounds = nullptr;
        const localization::TranslationTable* translations = nullptr;
    };

    LockedSectorLabel() = default;
    LockedSectorLabel(const LockedSectorLabel& other) : CloneableComponent(other) {}

    void SetServices(const Services& services) { m_services = services; }

    // ILockedSectorLabel.
    void SetTarget(std::shared_ptr<ICityLockedSector> sector, LockedSectorView* target) override;
    void UpdateView() override;
    void InitHint(int sectorType, int population) override;
    void ShowBlockTooltip() override;
    void SetOnClick(ClickHandler handler) override { m_onClick = std::move(handler); }
    void FreeObject() override { GameObjectPullable::FreeObject(); }

    // The lock button's click.
    void OnLockClick();

    const std::shared_ptr<ICityLockedSector>& Model() const { return m_model; }
    LockedSectorView* Target() const;
    // The hint's term and its population parameter (empty before InitHint; the parameter only for
    // a hut).
    const std::string& HintTerm() const { return m_hintTerm; }
    const std::string& HintPopulation() const { return m_hintPopulation; }
    // The text of the hint label.
    std::string HintText() const;

    // Pooled: taken out it shows and its looker follows again; back in the pool it follows
    // nothing, hears nobody and hides. A copy is made beside it, under the same parent.
    void OnPop() override;
    void OnPush() override;
    IPullableObject* CloneObject() override;

    // The lock picture's turn.
    static engine::Quaternion LockRotation() { return engine::Quaternion::Euler(90.0f, 45.0f, 0.0f); }

private:
    void WireButton();
    SubSectorLooker* Looker() const;
    engine::GameObject* Part(std::string_view name) const;

    Services m_services;
    std::shared_ptr<ICityLockedSector> m_model;
    ClickHandler m_onClick;
    std::string m_hintTerm;
    std::string m_hintPopulation;
    signals::ScopedConnection m_click;
};

// Registers the label's template "LockedSectorLabel" (see the label); a name already taken is
// left as it is.
void RegisterLockedSectorLabelTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
