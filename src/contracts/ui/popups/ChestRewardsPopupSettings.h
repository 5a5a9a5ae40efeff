#pragma once

#include <memory>
#include <string_view>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/citylife/attentions/IAttention.h"
#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class IMapObject;

// The chest rewards popup: the reward box whose rewards it lists and opens, and the box view's
// attention component that asked for it (the claim reads the box's view through it). The popup
// reports Cancel when it closes without opening and Hide when it closed to open the box.
class ChestRewardsPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "ChestRewardsPopup";
    std::string_view PopupKind() const override { return kPopupKind; }

    std::shared_ptr<IMapObject> MapObject;
    IAttentionComponent<IRewardAttention>* AttentionComponent = nullptr;  // not owned
};

}  // namespace fd
