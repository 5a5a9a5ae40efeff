#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fd::ioc {
class Injector;
}

namespace fd {

class ScriptableObjectsManager;

// One bubble look: its art id and the name of its view template.
struct BubbleConfig {
    std::string ArtId;
    std::string BubbleRef;
};

// The bubble looks: the template of each art id (the first config of that exact art id). Main
// thread only.
class IBubbleConfigsStorage {
public:
    IBubbleConfigsStorage() = default;
    IBubbleConfigsStorage(const IBubbleConfigsStorage&) = delete;
    IBubbleConfigsStorage& operator=(const IBubbleConfigsStorage&) = delete;
    virtual ~IBubbleConfigsStorage() = default;

    virtual const std::vector<BubbleConfig>& Configs() const = 0;
    // The config of the art id; null without one.
    const BubbleConfig* GetBubbleConfig(std::string_view artId) const;
};

// The settings asset "BubbleConfigsStorage" (data/settings): its "Configs" rows name an "ArtId"
// and the view template ("BubbleRef") its bubbles are cloned from, one of the templates built in
// code. A new one has no looks.
class BubbleConfigsStorage final : public IBubbleConfigsStorage {
public:
    static constexpr const char* kAssetName = "BubbleConfigsStorage";

    BubbleConfigsStorage() = default;
    const std::vector<BubbleConfig>& Configs() const override { return ConfigsList; }

    std::vector<BubbleConfig> ConfigsList;
};

// The bubble looks of the game: the shipped asset, read through the settings assets once asked
// for; without it (a data folder that lacks it) no looks, logged once, and no bubble is shown.
class LoadedBubbleConfigsStorage final : public IBubbleConfigsStorage {
public:
    LoadedBubbleConfigsStorage();
    ~LoadedBubbleConfigsStorage() override;

    void Inject(ioc::Injector& in);
    ScriptableObjectsManager* jScriptableObjects = nullptr;

    const std::vector<BubbleConfig>& Configs() const override;

private:
    mutable std::shared_ptr<BubbleConfigsStorage> m_loaded;
    mutable bool m_missingLogged = false;
    BubbleConfigsStorage m_none;
};

}  // namespace fd
