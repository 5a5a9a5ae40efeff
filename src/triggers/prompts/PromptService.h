#pragma once

#include <memory>
#include <vector>

#include "platform/rx/Disposable.h"
#include "triggers/prompts/IPromptService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class CompletePromptSignal;
class ICityLifeEndpoints;
class IMapCharacterService;
struct PromptsAnswer;

// The game's prompt service: once the map characters are ready it loads the player's prompts from
// the server and keeps them, the only owner of the records, in the server's order; it reports a
// prompt that ended for good. Main thread only.
class PromptService final : public IPromptService {
public:
    PromptService();
    ~PromptService() override;

    void Inject(ioc::Injector& in);

    // Waits, checking once a frame, until the map character services are ready, then asks for the
    // prompts. Without a map character service the wait ends at once.
    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    bool IsShowingMergePrompt() const override { return false; }
    bool IsInitialized() const override { return m_loaded; }
    std::shared_ptr<PromptData> GetPromptData(int id) const override;

    // The prompts as the server sent them (empty before they came).
    const std::vector<std::shared_ptr<PromptData>>& AllPrompts() const { return m_allPrompts; }

    // The prompt ended for good (completed without recounting, switched off, or dropped after a
    // tip failed to prepare): it is no longer active, the server is told (PUT without fields) and
    // CompletePromptSignal is dispatched. A prompt not active any more is reported again all the
    // same: the caller decides when a prompt ends.
    void ReportPromptCompleted(const std::shared_ptr<PromptData>& prompt);

private:
    void RequestPrompts();
    void OnPrompts(PromptsAnswer answer);

    ICityLifeEndpoints* jCityLifeEndpoints = nullptr;
    IMapCharacterService* jMapCharacterService = nullptr;  // optional: none in a game without characters
    engine::IFrameHooks* jFrameHooks = nullptr;
    CompletePromptSignal* jCompletePromptSignal = nullptr;

    std::vector<std::shared_ptr<PromptData>> m_allPrompts;
    bool m_loaded = false;
    // The tips' serial numbers of this game: the first tip gets 1.
    int m_tipCounter = 0;
    rx::SerialDisposable m_charactersWait;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
