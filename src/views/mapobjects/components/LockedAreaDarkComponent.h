#pragma once

#include <memory>
#include <vector>

#include "platform/signals/Signal.h"
#include "views/mapobjects/components/MapObjectDarkComponent.h"
#include "views/mapobjects/kinds/LockedSectorState.h"

namespace fd {

class IMaterialsHelper;
class IMaterialsHelperFactory;
class LockedSectorView;

// The material modes of a locked sector ("LockedAreaDarkComponent"): the mode's material (dark
// mode's above all) reaches the view's sprites and every part of the art's layers of the listed
// states (the cloud and the veil), shown or not; the parts of the other layers keep theirs. The
// parts are collected at initialisation when the art is there, and again at every insertion of
// the art (a pooled view showing another sector gets a new copy), and a collection made while a
// mode other than Default shows gives the new parts that mode's material. Main thread only.
class LockedAreaDarkComponent final : public MapObjectDarkComponent {
public:
    LockedAreaDarkComponent();
    ~LockedAreaDarkComponent() override;

    void Inject(ioc::Injector& in);

    // The layers whose parts take the mode's material too.
    std::vector<LockedSectorState> StatesWithAdditionalSprites{LockedSectorState::Cloud,
                                                               LockedSectorState::Veil};

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // How many layer parts the last collection covers (a part of two listed layers counts twice).
    std::size_t CollectedParts() const { return m_materialsHelpers.size(); }

    IMaterialsHelperFactory* jMaterialsHelperFactory = nullptr;

protected:
    void SetMaterialToAllSprites(const engine::MaterialPtr& material) override;
    // A locked sector takes the build mode's look, as the buildings do.
    bool FollowsConstructionMode() const override { return true; }

private:
    void Collect(const LockedSectorView& sectorView);
    void MakeHelpers(const LockedSectorView& sectorView);

    std::vector<std::unique_ptr<IMaterialsHelper>> m_materialsHelpers;
    signals::ScopedConnection m_areaInserted;
};

}  // namespace fd
