#pragma once

// The player's hint prompts as the game server sends them ("/v1/user/prompt"), with the state the
// prompt service keeps in them while it arms, prepares and shows them. Plain records; their JSON
// readers are in PromptDataJson.h.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"

namespace fd {

class DraggableUpgradeItem;
class ICityLockedSector;
class IConditionTrigger;
class IMapObject;
class MapObjectView;
class SpecialItemsTooltip;
class VeilParams;

namespace engine {
class GameObject;
class IFrameHooks;
}  // namespace engine
namespace ui {
class Button;
class Image;
}  // namespace ui

// The action that completes a tip.
enum class PromptActionType : std::int32_t {
    None = 0,
    Tap = 1,
    Hold = 2,
    Drag = 3,
    Merge = 4,
    FillProducts = 5,
    ClaimReward = 6,
};

// The kind of a tip's target.
enum class PromptTargetType : std::int32_t {
    None = 0,
    UIElement = 1,
    Building = 2,
    Orb = 3,
    Character = 4,
    LockedSector = 5,
    Warehouse = 6,
    Offer = 7,
    Attention = 8,
    MiniShopBuilding = 9,
    UiSpecificElement = 10,
    Highway = 11,
};

enum class PromptPointerType : std::int32_t { None = 0, Arrow = 1, Finger = 2, Pixy = 3, Other = 4 };

enum class PromptHighlightType : std::int32_t { None = 0, Outline = 1, Glow = 2, Scale = 3, Other = 4 };

// Flags of what a tip shows.
enum class PromptType : std::int32_t { None = 0, Pointer = 1, HighLight = 2, Text = 4 };

constexpr bool HasPromptFlag(PromptType set, PromptType flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

// One target of a tip: "type", "target_id", "level" (their meaning by kind).
struct PromptTarget {
    PromptTargetType TargetType = PromptTargetType::None;
    int Id = 0;
    int Level = 0;
};

// What a tip shows: "pointer", "highlight", "text", "type".
struct PromptTipData {
    PromptPointerType PointerType = PromptPointerType::None;
    PromptHighlightType HighlightType = PromptHighlightType::None;
    std::string Text;
    PromptType Type = PromptType::None;
};

// One step of a prompt: its targets ("target"; the first is pointed at, a second is where a drag
// or merge leads), what it shows ("tip_data") and the action that completes it ("action"). The
// other members are the service's state while the tip is prepared and shown.
class PromptTip {
public:
    std::vector<PromptTarget> Targets;
    PromptTipData Data;
    PromptActionType ActionType = PromptActionType::None;

    bool IsCompleted = false;
    // The tip's serial number, given by the prompt service of the game context when the list
    // arrives (the first tip gets 1).
    int Id = 0;
    // The prompt canvas class that shows the pointer (its typeid), or null.
    const std::type_info* CanvasType = nullptr;
    bool IsShowing = false;
    ui::Button* button = nullptr;
    MapObjectView* TargetView = nullptr;
    MapObjectView* DragTargetView = nullptr;
    engine::ObjectRef<engine::GameObject> DragTarget;
    engine::ObjectRef<engine::GameObject> TargetObject;
    ICityLockedSector* LockedSectorTarget = nullptr;
    std::shared_ptr<IMapObject> TargetMapObject;
    std::shared_ptr<IMapObject> MergeTargetMapObject;
    std::vector<DraggableUpgradeItem*> DraggableTargets;
    bool TargetIsPickUpButton = false;
    bool TargetIsMineUpButton = false;
    bool TargetIsInfoUpButton = false;
    bool TargetIsUpgradeHighwayButton = false;
    bool NextTargetIsPickupButton = false;
    bool NextTargetIsExtractButton = false;
    bool NextTargetIsInfoButton = false;
    bool TargetIsGenerator = false;
    bool TargetIsRock = false;
    std::shared_ptr<VeilParams> VeilParameters;
    bool ErrorDuringInit = false;
    bool TryToRestart = false;
    bool SkipTip = false;
    bool TargetIsWarehouseProduct = false;
    bool TargetIsDropButton = false;
    fd::SpecialItemsTooltip* SpecialItemsTooltip = nullptr;
    bool TargetIsWarehouseButton = false;
    std::vector<ui::Image*> HighlightEnergyElements;
    bool SkipTapOnView = false;
    bool TargetIsAttention = false;
    bool IsMergeAction = false;
    bool WaitingToHideUiToComplete = false;
    bool ResetTipOnChangeQuestTab = false;
    bool TargetIsEnergyShopButton = false;
    bool TargetIsMarketPlaceButton = false;

    // Clears the state of the last preparation; the serial number, the target object, the draggable
    // items, the failure and restart marks, the tap skip and the energy shop mark stay, and the
    // server's members are not touched.
    void Reset();

    // Sets `SkipTapOnView` and clears it 100 ms of frame time after the last call: a second call
    // within the wait starts the wait again instead of running beside it.
    void TemporarySkipTapOnView(engine::IFrameHooks& frames);
    static constexpr double kTapSkipSeconds = 0.1;

private:
    rx::SerialDisposable m_tapSkipWait;
};

// One hint prompt of the player.
class PromptData {
public:
    int PromptId = 0;                                    // "id"
    bool Recounting = false;                             // "recounting"
    std::vector<ConditionData> TriggerConditions;        // "conditions_on"
    std::vector<ConditionData> TriggerConditionsOff;     // "conditions_off"
    int Delay = 0;                                       // "delay", milliseconds
    std::string Name;                                    // "name"
    std::vector<std::shared_ptr<PromptTip>> PromptTips;  // "prompt_tip"
    bool IsActive = false;                               // "is_active"
    bool AllowIndexCondition = false;                    // "allow_condition_index"

    int ConditionIndex = 0;
    std::vector<std::shared_ptr<IConditionTrigger>> Triggers;
    std::vector<std::shared_ptr<IConditionTrigger>> TriggersOff;
    int IndexOfActivePromptTip = 0;

    // The wait in milliseconds between a switch-on trigger and the check of all switch-on
    // conditions: "delay", with 0 and less read as 1.
    int EffectiveDelayMilliseconds() const { return Delay > 0 ? Delay : 1; }
};

// The answer of "/v1/user/prompt": the prompts read, in the server's order, and a line for each
// entry left out (an entry that is no object, lacks its id or has a value out of its enumeration,
// or a tip without targets), which the service logs.
struct PromptsAnswer {
    std::vector<std::shared_ptr<PromptData>> Prompts;
    std::vector<std::string> LeftOut;
};

}  // namespace fd
