/*
 * Prices a skip by walking the configured rows in order, with the whole-second overload forwarding
 * to the float one. The tutorial step is asked for at each priced call, so it takes effect as soon
 * as it is current.
 */
#include "core/clock/SkipTimerHelper.h"

#include "contracts/data/IGameConfigData.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/TextForm.h"

namespace fd {

void SkipTimerHelper::Inject(ioc::Injector& in) {
    in(jGameConfigData).IfBound(jGeneralTutorial);
}

std::shared_ptr<WorthData> SkipTimerHelper::GetWorthDataForTime(int timeInSeconds) const {
    return GetWorthDataForTime(static_cast<float>(timeInSeconds));
}

std::shared_ptr<WorthData> SkipTimerHelper::GetWorthDataForTime(float timeInSeconds) const {
    const std::vector<TimerConfig>* configs = jGameConfigData->TimerConfigs();
    if (configs != nullptr) {
        for (const TimerConfig& config : *configs) {
            // Both bounds are inclusive: at 60 seconds a row 0..60 wins over a later 60..120. With
            // rows 0..60 and 61..120, 60.5 falls in neither.
            if (config.TimeFrom > timeInSeconds || timeInSeconds > config.TimeTo) {
                continue;
            }
            if (config.SkipTimePrice == nullptr) {
                break;  // a row without a price: reported as no price below
            }
            // Zeroing Amount on the table's own price would leave the skip free after the tutorial
            // step has passed.
            std::shared_ptr<WorthData> price = config.SkipTimePrice->Clone();
            const std::shared_ptr<ActionStep> step =
                jGeneralTutorial != nullptr ? jGeneralTutorial->GetCurrentStepAction() : nullptr;
            if (step != nullptr && step->MakesTimerSkipsFree()) {
                FD_LOG(LoggingChannel::Tutorial, "timer price will be 0 because of SkipTimerActionStep");
                price->Amount = 0;
            }
            return price;
        }
    }
    FD_LOG_ERROR(LoggingChannel::Mechanics, "not found timer config, time left : " + ToText(timeInSeconds));
    return nullptr;
}

}  // namespace fd
