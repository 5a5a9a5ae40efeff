#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

class AttentionRefreshAtBuildModeChange;
class IConstructionController;
class IGameManager;
class IGeneralTutorial;
class IMapObject;
class MapObjectView;
class ShowInfoPopupSignal;
class SignalOnConstructControllerChangeState;

// Steps the drop behaviours share. Main thread only.
namespace dropsteps {

inline constexpr const char* kUnlockTitleKey = "Localization/UNLOCK_W_VALUE_POINTS_POPUP_TITLE";
inline constexpr const char* kUnlockMessageKey = "Localization/UNLOCK_W_VALUE_POINTS_POPUP_MSG";
inline constexpr const char* kNeedMoreMessageKey = "Localization/NEED_MORE_VALUE_POINTS_POPUP_MSG";

// The view's model; null for no view.
std::shared_ptr<IMapObject> ModelOf(const MapObjectView* view);
// A lifted object the server has not confirmed yet (a negative map id), or none at all, is never
// dropped anywhere.
bool IsUnconfirmed(const MapObjectView* lifted);
bool IsFulfilled(const IMapObject& model);
// A consumer that collects deposit points (its total is above 0).
bool CollectsDeposit(const IMapObject* model);
bool IsDebris(const IMapObject* model);
// Whether a tutorial step names a target view other than `target`.
bool TutorialNamesAnother(const IGeneralTutorial* tutorial, const MapObjectView& target);
// The view asks its attention policy again (views without an attention component are passed).
void RefreshAttention(MapObjectView* view);
// Switches the view's "Selected" material mode.
void SetSelected(MapObjectView& view, bool on);
// The model leaves the city map of its sector.
void RemoveFromItsMap(IGameManager& gameManager, const std::shared_ptr<IMapObject>& model);
// The info popup with the OK button, by localization keys.
void ShowInfo(ShowInfoPopupSignal& signal, const std::string& title, const std::string& message);
// The views of `views` that still live.
std::vector<MapObjectView*> AliveViews(const std::vector<engine::ObjectRef<MapObjectView>>& views);
// Switches "Selected" off on every living view of `views` and empties it.
void Unhighlight(std::vector<engine::ObjectRef<MapObjectView>>& views);
// Refreshes the target's attention at once outside build mode, or once build mode next changes
// (the drop's move closes first); a target that is gone gets none.
void RefreshByEditMode(const IConstructionController& construction,
                       SignalOnConstructControllerChangeState& signal,
                       AttentionRefreshAtBuildModeChange& later, MapObjectView* target);

// The targets of a lift that have no view when it starts: their objects lie far from the camera and
// wait for their views (a grown city has thousands), so none is made for them; each gets its
// highlight once the camera reaches it and its view is made during the lift.
class LateTargets {
public:
    void Add(const std::shared_ptr<IMapObject>& model);
    // Hears the views made late on the lifted object's map; `reached` gets each target's view.
    void Listen(IGameManager& gameManager, const IMapObject& lifted,
                std::function<void(MapObjectView&)> reached);
    void Clear();
    std::size_t Count() const { return m_models.size(); }

private:
    std::unordered_map<const IMapObject*, std::weak_ptr<IMapObject>> m_models;
    std::function<void(MapObjectView&)> m_reached;
    signals::ScopedConnection m_made;
};

}  // namespace dropsteps
}  // namespace fd
