#pragma once

#include <functional>
#include <string>

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}

// Answers GetScreenshotSignal with the picture of the city camera as JSON text: the Base64 text
// of the encoded image in double quotation marks. The headless build renders no pixels, so its
// picture has no bytes and the answer is the JSON text of an empty string.
class TakeScreenshotCommand final : public AGameCommand {
public:
    static constexpr std::string_view kEmptyPicture = "\"\"";

    void Inject(ioc::Injector& in);
    void Execute() override;

    // The dispatch's callback.
    std::function<void(const std::string&)> jCallback;
};

}  // namespace fd
