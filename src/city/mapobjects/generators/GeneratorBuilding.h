#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/WishesTimerData.h"

namespace fd {

// What the three generator kinds (generator houses, map characters, flora) share: the snapshot of
// the character's wishes, the wait until they ripen (a frame-stepped wait of game time that each
// new wait replaces and that ends with the object), the listener that refreshes the character's
// attention when the construction panel closes, and the report of a tap. Main thread only.
class GeneratorBuilding : public MapBuilding, public IGenerator {
public:
    GeneratorBuilding();
    ~GeneratorBuilding() override;

    // IGenerator.
    bool IsActive() const override { return CharacterOrderData() != nullptr; }

    // The wait to the server second `time` replaces the running one.
    void UpdateGeneratorReadyTimer(std::int64_t time) override;
    // Shows the generator booster panel for this generator.
    void OpenBoosterMenu() override;

    // The last snapshot built; none before the first.
    const std::optional<WishesTimerData>& LastWishesTimerData() const { return m_lastWishesTimerData; }
    // Whether a wait until the wishes ripen runs.
    bool IsWaiting() const { return m_waiting; }

protected:
    // Writes the wishes, frequency and cooldown into the character data (which must be set), keeps
    // a new snapshot with the game clock and runs the ready check with it.
    WishesTimerData StoreWishes(const std::vector<WishData>& wishes, float frequency, std::int64_t cooldown);
    // Announces the snapshot, then makes the generator ripe at once (less than a second left) or
    // waits for it, and refreshes the attention of `AttentionId`.
    void CheckReady(const WishesTimerData& snapshot);
    // Listens to the construction panel: when it closes, the attention of `AttentionId` is
    // refreshed. StopListeningToConstruction ends it.
    void ListenToConstruction();
    void StopListeningToConstruction();
    // Refreshes the character attention of `AttentionId` (when the game has characters).
    void UpdateAttention();
    // The claim's answer and errors land on this object only while it lives.
    IGeneratorQueue::AnswerHandler WhileAlive(IGeneratorQueue::AnswerHandler handler);
    IGeneratorQueue::ErrorHandler WhileAlive(IGeneratorQueue::ErrorHandler handler);
    // The city map of `sector`; null when none is loaded.
    ICityMap* MapOf(int sector) const;
    // The timer value of a tap report: seconds until the first wish of the snapshot that is still
    // to come, 0 when every wish is done.
    std::int64_t TapTimerValue(const WishesTimerData& snapshot) const;
    // Reports a claimed tap of the character `characterId` to analytics, with the snapshot the
    // claim's answer gave.
    void ReportTap(const WishesTimerData& snapshot, int characterId) const;

    // The id the attentions and the construction listener refresh.
    virtual int AttentionId() const = 0;
    // Writes the ready flag: the kinds differ in what they announce with it.
    virtual void SetReady(bool ready) = 0;
    // Whether the ready check writes false before it writes true for a snapshot already due.
    virtual bool ClearsReadyFirst() const { return true; }

private:
    void StartWait(std::int64_t seconds);

    std::optional<WishesTimerData> m_lastWishesTimerData;
    rx::SerialDisposable m_growTimer;
    bool m_waiting = false;
    signals::ScopedConnection m_constructionListener;
};

}  // namespace fd
