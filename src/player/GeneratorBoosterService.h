#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/rx/Disposable.h"
#include "player/IGeneratorBoosterService.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

class IMapCharacterService;
class IPlayerProfile;
class IQueltAnalytics;
class IResourcesManager;
class IStoreEndpoints;
class ITimerManager;
class SignalOnBoosterStateChange;
class SignalUseCoffee;

// The player's boosters of wish-generating characters as the server reports them, their purchase
// and use, and the one active booster: its frequency, the boost effect on its character's view
// and the attention icons.
//
// The boost period is a wait of game time stepped by frames, held as a cancellable subscription:
// a new period cancels the running one, so the end of an earlier boost never clears the state of a
// later one (the earlier character's effect and icon are stopped and refreshed then). The map
// character service is optional: without it no booster is found active and no view or icon is
// touched. A booster id the loaded list does not know is logged as an error and changes nothing.
// Main thread only.
class GeneratorBoosterService final : public IGeneratorBoosterService, public IGameService {
public:
    GeneratorBoosterService();
    ~GeneratorBoosterService() override;

    void Inject(ioc::Injector& in);

    // Loads the boosters and picks up a booster that is already running.
    void Init() override;
    void PostInit() override {}
    // Cancels the boost period.
    void Dispose() override;

    std::vector<std::shared_ptr<BoosterData>>& GetAllBoosters() override { return m_data; }
    std::shared_ptr<BoosterData> GetBoosterData(int id) override;
    void ApplyBooster(int characterId, int boosterId, std::function<void(std::int64_t)> callback) override;
    void BuyBooster(int boosterId) override;
    bool BoosterIsActive() const override { return m_boosterIsActive; }
    bool BoosterAttentionIconCanBeShown(int characterId) const override;

    // The active booster's frequency; 0 when none is active.
    float BoosterFrequency() const { return m_boosterFrequency; }

    IStoreEndpoints* jServerCommunicator = nullptr;
    IResourcesManager* jResourcesManager = nullptr;
    IMapCharacterService* jMapCharacterService = nullptr;  // optional
    localization::TranslationTable* jTranslationTable = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    SignalOnBoosterStateChange* jSignalOnBoosterStateChange = nullptr;
    SignalUseCoffee* jSignalUseCoffee = nullptr;

private:
    void OnBoosters(std::vector<std::shared_ptr<BoosterData>> boosters);
    void CheckActiveBooster();
    void SetBoosterIsActive(bool value);
    void StartBoostPeriod(double seconds, int characterId);
    void EndBoostPeriod(int characterId);
    void PlayFx(int characterId, bool enable);
    void UpdateAttention(int characterId);

    std::vector<std::shared_ptr<BoosterData>> m_data;
    bool m_boosterIsActive = false;
    float m_boosterFrequency = 0;
    // The character of the running boost period; none when no period runs.
    std::optional<int> m_boostedCharacter;
    rx::SerialDisposable m_boostPeriod;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
