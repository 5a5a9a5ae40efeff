#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contracts/views/map/IMapObjectsGenerator.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectId.h"

namespace fd::ioc {
class InjectionBinder;
class Injector;
}  // namespace fd::ioc

namespace fd {

class IPopupManager;
class IQueltAnalytics;
class IResourcesManager;
class MObjectsPull;
class MapObjectModelsPull;
class SignalReloadApplication;

// The map object factory (see IMapObjectsGenerator).
//
// Models: one model pool per catalogue prototype. Prototypes are keyed by their MapObjectId; a
// model pool is found by (type id, level): the first pool, in the order they were added, of that
// type id whose Level is that level. The prototypes are the catalogue's, shared; the pools own
// their idle clones; a handed-out clone belongs to whoever took it.
//
// Views: one view pool per view template, made on the first request of its visual id from the
// template the resources manager serves (GetBuildingPrefab). ObjectViewsPulls maps a type id to
// its pools, and a pool is found by the WHOLE visual id: the pool of that list whose Level is the
// visual level and whose ArtId is the visual art id. Two art ids of one type id and level are two
// templates, so they get two pools. Every view that leaves a pool is injected by the context's
// binder (the binder's InjectInto of the view), each time. The pools are made here directly
// (MObjectsPull), not asked of the binder.
//
// Who owns what: the templates are assets, kept alive by ObjectViewsPrototypes while their pools
// live; pooled clones are roots of the active scene, which owns them. ClearPull (on Clear) destroys
// the idle clones; a view out of its pool when the pool goes forgets the pool (MObjectsPull), so
// freeing it later destroys it instead of reaching the gone pool. Destroying the factory (the
// context's end) drops the pools without destroying any clone.
//
// A missing template is logged as "Building prefab missing. Id: <id>[<art id>] Level: <level>",
// reported to analytics as a request error of source "Generator Error" and shown in the network
// error popup (title "Generator Error", message "Localization/SERVERERROR_TEXT_POPUP", a reload
// that dispatches SignalReloadApplication), once per request that tries to make the pool; the view
// then comes from the pool of (0, 0, 0) when that one exists, else there is none.
//
// Injected: the binder only. The services of the view half (resources manager, analytics, popup
// manager, reload signal) are taken from it when first needed: the resources manager at the first
// view request, the other three when a template is first missing. Contexts that use only the
// model half (most subsystem tests) need none of them bound. Main thread only.
class VantorMapObjectsGenerator final : public IMapObjectsGenerator {
public:
    static constexpr const char* kErrorSource = "Generator Error";
    static constexpr const char* kErrorMessageKey = "Localization/SERVERERROR_TEXT_POPUP";

    // One view pool: the clones of the template of one visual id. The pool's Level is the visual
    // level; ArtId the visual art id.
    struct ViewPull {
        int ArtId = 0;
        std::unique_ptr<MObjectsPull> Pull;
    };
    using ViewPrototypes = std::vector<std::pair<Id_IMapObjectType, std::shared_ptr<const MapObjectView>>>;
    using ViewPulls = std::unordered_map<int, std::vector<ViewPull>>;

    struct KeyLess {
        bool operator()(const MapObjectId& a, const MapObjectId& b) const {
            return std::tie(a.Id, a.Level, a.ArtId) < std::tie(b.Id, b.Level, b.ArtId);
        }
    };
    using Prototypes = std::map<MapObjectId, std::shared_ptr<IMapObject>, KeyLess>;
    using ModelPulls = std::vector<std::pair<Id_IMapObjectType, std::shared_ptr<MapObjectModelsPull>>>;

    VantorMapObjectsGenerator();
    ~VantorMapObjectsGenerator() override;

    void Inject(ioc::Injector& in);

    std::shared_ptr<IMapObject> GetMapObjectModel(Id_IMapObjectType id, int level) override;
    // A prototype whose key is registered already is logged as "WRONG CONFIG!" (error, Map
    // channel) and left out, with no pool; the first stays. A null prototype is logged too.
    void AddObjectModel(std::shared_ptr<IMapObject> prototype) override;
    MapObjectView* GetMapObjectView(IMapObject* mapObject) override;
    void GetMapObjectView(IMapObject* mapObject,
                          const std::function<void(MapObjectView*)>& callback) override;
    int GetMaxLevel(const IMapBuilding& building) override;
    void Clear() override;
    MapObjectId CalculateBuildingVisualStyleLevel(IMapObject* mapObject) override;
    MapObjectId CalculateBuildingVisualStyleLevel(const MapObjectId& id) override;

    // Forgets `prototype` and the model pools of its type id and level, when it is the prototype
    // registered under its key (a left-out duplicate removes nothing).
    void RemoveObjectModel(const std::shared_ptr<IMapObject>& prototype);

    // Makes the view pool of `visualId` from its template with `preInstancesCount` idle clones.
    // False when there is no template (reported as above) or building the pool threw (logged).
    bool CreateNewViewPool(const MapObjectId& visualId, int preInstancesCount);
    // The view pool of the whole visual id, or null.
    MObjectsPull* FindViewPull(const MapObjectId& visualId) const;

    const Prototypes& ObjectModelsPrototypes() const { return m_objectModelsPrototypes; }
    const ModelPulls& ObjectModelsPulls() const { return m_objectModelsPulls; }
    const ViewPrototypes& ObjectViewsPrototypes() const { return m_objectViewsPrototypes; }
    const ViewPulls& ObjectViewsPulls() const { return m_objectViewsPulls; }

private:
    MapObjectModelsPull* FindModelPull(Id_IMapObjectType id, int level) const;
    MapObjectView* GetViewInstance(const MapObjectId& modelId, const MapObjectId& visualId);
    void ReportMissingTemplate(const std::string& message);
    void ResetContainers();

    ioc::InjectionBinder* m_binder = nullptr;  // the context's; outlives this single instance
    // Taken from the binder when first needed (see above); the container keeps them.
    IResourcesManager* m_resourcesManager = nullptr;
    IQueltAnalytics* m_queltAnalytics = nullptr;
    IPopupManager* m_popupManager = nullptr;
    SignalReloadApplication* m_signalReloadApplication = nullptr;

    Prototypes m_objectModelsPrototypes;
    ModelPulls m_objectModelsPulls;
    ViewPrototypes m_objectViewsPrototypes;
    ViewPulls m_objectViewsPulls;
};

}  // namespace fd
