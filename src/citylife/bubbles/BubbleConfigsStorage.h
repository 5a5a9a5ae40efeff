#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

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

// The shipped looks: "bubble_gift" (the free bubble) and "bubble_sale" (the bubble for sale), each
// a template built in code.
class BubbleConfigsStorage final : public IBubbleConfigsStorage {
public:
    BubbleConfigsStorage();
    const std::vector<BubbleConfig>& Configs() const override { return m_configs; }

private:
    std::vector<BubbleConfig> m_configs;
};

}  // namespace fd
