#pragma once

#include <memory>
#include <optional>

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class BubblePushSignal;
class BubbleSpawnerPlaceHolderView;
class BubbleSpawnerView;
class BubbleView;
class GameResourcesLoadedSignal;
class IBubbleService;
class IMapObjectsData;
class IMapObjectsGenerator;
class IResourcesManager;
class ITimer;
class ITimerManager;
class ShowWindowSignal;
class SignalInitBubbleSpawner;
class SignalOnSetVisibleBubble;
class SignalRefreshBubbleData;
class SignalStartSpawnBubble;
struct BubbleData;

// Fills one bubble view while it holds a bubble: the first gift's picture and the count, the
// lifetime of a bubble for sale (its time up, the bubble leaves through the service), the
// service's visibility and refreshes, and the player's tap: a free bubble of one building type
// places its next gift; a bubble for sale or of mixed gifts opens the bubble panel with the view.
class BubbleMediator final : public ioc::Mediator {
public:
    BubbleMediator();
    ~BubbleMediator() override;

    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void OnTapBubble();
    void RefreshBubbleData(const BubbleData& data);
    // The time left of a bubble for sale, seconds; none without a running lifetime.
    std::optional<float> TimeLeft() const;

    BubbleView* jView = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalOnSetVisibleBubble* jSignalOnSetVisibleBubble = nullptr;
    SignalRefreshBubbleData* jSignalRefreshBubbleData = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IResourcesManager* jResourcesManager = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    IBubbleService* jBubbleService = nullptr;

private:
    void OnInitialized();
    void OnDeinitialized();
    void SetBubbleTimer();
    void StopBubbleTimer();
    void UpdateBubbleContent();

    std::shared_ptr<ITimer> m_bubbleTimer;
    bool m_isAttached = false;
    signals::ConnectionGroup m_viewEvents;
    signals::ConnectionGroup m_attached;
    signals::ScopedConnection m_timerDone;
};

// Hands the spawner its requests: initialise, spawn, push.
class BubbleSpawnerMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    BubbleSpawnerView* jView = nullptr;
    SignalInitBubbleSpawner* jSignalInitBubbleSpawner = nullptr;
    SignalStartSpawnBubble* jSignalStartSpawnBubble = nullptr;
    BubblePushSignal* jBubblePushSignal = nullptr;
    IBubbleService* jBubbleService = nullptr;

private:
    signals::ConnectionGroup m_connections;
};

// Makes the bubble spawner once the game's resources are loaded.
class BubbleSpawnerPlaceHolderMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    BubbleSpawnerPlaceHolderView* jView = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;

private:
    signals::ScopedConnection m_loaded;
};

}  // namespace fd
