/*
 * Keeps a generator's ready state in step with its wishes. StoreWishes builds a timed snapshot and
 * passes it to CheckReady, which either marks the generator ripe or starts a frame-stepped wait
 * that does so later; both ways end in an attention refresh. The subclasses supply the id to
 * refresh and the way the ready flag is written. Callbacks that can outlive the object hold it
 * weakly, so the object must be owned by a shared_ptr before a wait, a listener or a claim is
 * started.
 */
#include "city/mapobjects/generators/GeneratorBuilding.h"

#include <any>
#include <memory>
#include <typeinfo>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "core/clock/ITimerManager.h"
#include "platform/engine/FrameTime.h"
#include "platform/rx/FrameScheduler.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

GeneratorBuilding::GeneratorBuilding() = default;
GeneratorBuilding::~GeneratorBuilding() = default;

WishesTimerData GeneratorBuilding::StoreWishes(const std::vector<WishData>& wishes, float frequency,
                                               std::int64_t cooldown) {
    if (const std::shared_ptr<MapCharacterData> data = CharacterOrderData()) {
        // `wishes` may be this very vector, as when SetData passes in its own data; the assignment
        // then leaves it unchanged.
        data->Wishes = wishes;
        data->Frequency = frequency;
        data->CoolDown = cooldown;
    }
    WishesTimerData snapshot(wishes, frequency, cooldown, MapID());
    if (const ITimerManager* timers = Service<ITimerManager>()) {
        // The clock keeps a plain pointer, so the timer manager must outlive each copy of the
        // snapshot. It is set before the copy below, so the stored and the returned snapshot both
        // have it.
        snapshot.Clock = [timers] { return timers->CurrentTime(); };
    }
    m_lastWishesTimerData = snapshot;
    // Gets the local snapshot, not the member, so a listener that stores new wishes during the
    // check cannot change the one in use.
    CheckReady(snapshot);
    return snapshot;
}

void GeneratorBuilding::CheckReady(const WishesTimerData& snapshot) {
    if (auto* changed = Service<SignalOnSeedWishesTimerChange>()) {
        changed->Dispatch(snapshot);
    }
    const std::int64_t left = snapshot.TimeLeft();
    // 0 or a negative value is ripe now; 1 already starts a wait of one second.
    if (left < 1) {
        // Writing false first gives kinds that announce changes a fresh step to ready, even if the
        // flag was already true.
        if (ClearsReadyFirst()) {
            SetReady(false);
        }
        // Cancels the running wait; the slot stays usable for the next one.
        m_growTimer.Set(rx::Disposable());
        m_waiting = false;
        SetReady(true);
    } else {
        // Lowered before the wait starts, so the generator cannot be collected on an old ready
        // flag while new wishes grow.
        SetReady(false);
        StartWait(left);
    }
    UpdateAttention();
}

void GeneratorBuilding::OpenBoosterMenu() {
    if (auto* show = Service<ShowWindowSignal>()) {
        show->Dispatch(typeid(IGeneratorBoosterPanelView), std::any(SelfBuilding()));
    }
}

void GeneratorBuilding::ReportTap(const WishesTimerData& snapshot, int characterId) const {
    if (auto* analytics = Service<IQueltAnalytics>()) {
        // The count and timer value come from the snapshot passed in. Claim handlers pass the
        // answer's new one, so the report describes the wishes after the tap.
        analytics->OnGeneratorTapped(TapTimerValue(snapshot), static_cast<int>(snapshot.Wishes.size()),
                                     characterId);
    }
}

// Turns a point in time into a duration: time 1000 at clock 940 waits 60 seconds.
void GeneratorBuilding::UpdateGeneratorReadyTimer(std::int64_t time) {
    const ITimerManager* timers = Service<ITimerManager>();
    StartWait(time - (timers != nullptr ? timers->CurrentTime() : 0));
}

// Without frame hooks no wait starts, and both the running one and m_waiting stay as they were.
void GeneratorBuilding::StartWait(std::int64_t seconds) {
    auto* hooks = Service<engine::IFrameHooks>();
    if (hooks == nullptr) {
        return;
    }
    m_waiting = true;
    std::weak_ptr<IMapObject> weak = weak_from_this();
    m_growTimer.Set(rx::FrameScheduler(*hooks).Schedule(static_cast<double>(seconds), [weak] {
        const auto self = std::dynamic_pointer_cast<GeneratorBuilding>(weak.lock());
        if (self == nullptr) {
            return;
        }
        // Cleared before SetReady, so code that reacts to the ready flag already sees IsWaiting()
        // as false.
        self->m_waiting = false;
        self->SetReady(true);
        self->UpdateAttention();
    }));
}

void GeneratorBuilding::ListenToConstruction() {
    auto* construction = Service<SignalOnConstructControllerChangeState>();
    if (construction == nullptr) {
        return;
    }
    std::weak_ptr<IMapObject> weak = weak_from_this();
    m_constructionListener = construction->AddListener([weak](bool open) {
        const auto self = std::dynamic_pointer_cast<GeneratorBuilding>(weak.lock());
        // Opening the panel is ignored; the refresh comes when it closes.
        if (!open && self != nullptr) {
            self->UpdateAttention();
        }
    });
}

void GeneratorBuilding::StopListeningToConstruction() {
    m_constructionListener.Disconnect();
}

void GeneratorBuilding::UpdateAttention() {
    if (auto* characters = Service<IMapCharacterService>()) {
        characters->UpdateCharacterAttention(AttentionId());
    }
}

// Drops the call once the object is gone. The check holds no lock on the object, which is enough
// because creation, destruction and answers share the main thread.
IGeneratorQueue::AnswerHandler GeneratorBuilding::WhileAlive(IGeneratorQueue::AnswerHandler handler) {
    std::weak_ptr<IMapObject> weak = weak_from_this();
    return [weak, handler = std::move(handler)](const CollectBuildingsResponse& answer) {
        if (!weak.expired()) {
            handler(answer);
        }
    };
}

IGeneratorQueue::ErrorHandler GeneratorBuilding::WhileAlive(IGeneratorQueue::ErrorHandler handler) {
    std::weak_ptr<IMapObject> weak = weak_from_this();
    return [weak, handler = std::move(handler)](GeneratorError error) {
        if (!weak.expired()) {
            handler(error);
        }
    };
}

ICityMap* GeneratorBuilding::MapOf(int sector) const {
    const auto* games = Service<IGameManager>();
    return games != nullptr ? games->GetMap(static_cast<BusinessSectorsTypes>(sector)) : nullptr;
}

std::int64_t GeneratorBuilding::TapTimerValue(const WishesTimerData& snapshot) const {
    const ITimerManager* timers = Service<ITimerManager>();
    const std::int64_t now = timers != nullptr ? timers->CurrentTime() : 0;
    for (const WishData& wish : snapshot.Wishes) {
        // Takes the first pending wish in list order, not the soonest: at clock 100, wishes done
        // at 90, 130 and 120 give 30.
        if (wish.DoneAt - now > 0) {
            return wish.DoneAt - now;
        }
    }
    return 0;
}

}  // namespace fd
