/*
 * Carries out the event attached to a flying object: depending on the type it asks for the new
 * item window, announces a quest or completes one. The payload arrives as std::any and is read by
 * its exact stored type, so a mismatch yields null instead of an exception. Inject must supply
 * both signals before Execute dispatches them.
 */
#include "ui/hud/balance/FlyingObjectExecutor.h"

#include <memory>
#include <typeinfo>

#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/INewItemPanelView.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "quests/IQuest.h"
#include "quests/QuestSignals.h"

namespace fd {

// Declared in fd rather than in the unnamed namespace, where it would be a different type and the
// casts would miss the stored pointer.
class MapObjectView;

namespace {

// A shared_ptr to a derived quest class does not match; the payload must hold
// std::shared_ptr<IQuest> itself.
std::shared_ptr<IQuest> QuestOf(const std::any& data) {
    const auto* quest = std::any_cast<std::shared_ptr<IQuest>>(&data);
    return quest != nullptr ? *quest : nullptr;
}

const char* TypeName(FlyingObjectAttachmentType type) {
    switch (type) {
        case FlyingObjectAttachmentType::Discovery: return "Discovery";
        case FlyingObjectAttachmentType::QuestStarted: return "QuestStarted";
        case FlyingObjectAttachmentType::QuestAchieved: return "QuestAchieved";
        case FlyingObjectAttachmentType::Dialog: return "Dialog";
    }
    return "Unknown";
}

}  // namespace

void FlyingObjectExecutor::Inject(ioc::Injector& in) {
    in(jShowWindowSignal)(jSignalOnQuestUnlock);
}

// A stored but null quest falls through to "other", while a null view pointer still reads as a map
// object view, since that test looks at the stored type alone.
std::string FlyingObjectExecutor::DescribeUserData(const std::any& data) {
    if (!data.has_value()) {
        return "none";
    }
    if (const std::shared_ptr<IQuest> quest = QuestOf(data)) {
        return "quest " + std::to_string(quest->QuestId());
    }
    if (std::any_cast<MapObjectView*>(&data) != nullptr) {
        return "map object view";
    }
    return "other";
}

void FlyingObjectExecutor::Execute(FlyingObjectAttachmentType type, const std::any& data) {
    FD_LOG(LoggingChannel::Mechanics, std::string("[FlyingBalanceItem] Executing Flying Event: ") +
                                          TypeName(type) + ", " + DescribeUserData(data) + "...");
    switch (type) {
        case FlyingObjectAttachmentType::Discovery: {
            const auto* view = std::any_cast<MapObjectView*>(&data);
            // The window signal is sent even without a usable view, then with an empty std::any.
            jShowWindowSignal->Dispatch(typeid(INewItemPanelView),
                                        view != nullptr && *view != nullptr ? std::any(*view) : std::any{});
            return;
        }
        case FlyingObjectAttachmentType::QuestStarted:
            if (const std::shared_ptr<IQuest> quest = QuestOf(data)) {
                jSignalOnQuestUnlock->Dispatch(quest);
            }
            return;
        case FlyingObjectAttachmentType::QuestAchieved:
            if (const std::shared_ptr<IQuest> quest = QuestOf(data)) {
                quest->Complete();
            }
            return;
        case FlyingObjectAttachmentType::Dialog:
            FD_LOG_WARNING(LoggingChannel::Mechanics,
                           "[FlyingBalanceItem] No dialog panel to show for a Dialog event; skipped.");
            return;
    }
}

}  // namespace fd
