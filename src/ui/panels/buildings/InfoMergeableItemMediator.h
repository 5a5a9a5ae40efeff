#pragma once

#include <any>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/buildings/InfoMergeableItemView.h"

namespace fd {

class IDiscoveryService;
class IGameManager;
class IIconProvider;
class IMapObjectsData;

// Drives the info panel of a mergeable map object: on each showing it finds the object's whole
// merge chain in the catalogue (every entry of its building type above level 0, in catalogue order)
// and fills one card per entry with the level's picture, how many unblocked copies of that level
// stand on the object's map, whether the level is discovered, which card is the object's own level,
// and an arrow on every card but the last. The question-mark button opens the tutorial tip of the
// object's kind (vehicle debris, gem, rock) and is hidden for every other object. Main thread only.
class InfoMergeableItemMediator final : public UIMediator<InfoMergeableItemView, IInfoMergeableItemView> {
public:
    void Inject(ioc::Injector& in) override;

    IMapObjectsData* jMapObjectsData = nullptr;
    IIconProvider* jIconProvider = nullptr;
    IDiscoveryService* jDiscoveryService = nullptr;
    IGameManager* jGameManager = nullptr;

    // The chain of the object shown; empty while hidden.
    const std::vector<std::shared_ptr<IMapObject>>& Chain() const { return m_allCurrentBuildings; }
    // Unblocked copies of that type and level on the shown object's map.
    int GetMapCountBuilding(int id, int level) const;

    void OnCarsButtonQuestionMarkClick();
    void OnKeysButtonQuestionMarkClick();
    void OnDecoButtonQuestionMarkClick();

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void FindAllCurrentMapObjects();
    void CreatItems();
    void UpdateInfoButton();
    void ShowTip(int tip);

    std::shared_ptr<IMapObject> m_mapObject;
    std::vector<std::shared_ptr<IMapObject>> m_allCurrentBuildings;
    signals::ScopedConnection m_questionMark;
};

}  // namespace fd
