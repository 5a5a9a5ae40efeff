#pragma once

#include "platform/ioc/View.h"

namespace fd {

namespace localization {
class TranslationTable;
}

// Moves one rectangle for languages other than English: with MoveY its anchored position keeps
// its x and takes ValueToMove as y when the component starts. The current language is the
// injected translation table's; without one the rectangle stays.
class UIFixer final : public engine::CloneableComponent<UIFixer, ioc::View> {
public:
    enum class FixOptions { MoveY = 0 };

    UIFixer() = default;
    UIFixer(const UIFixer& other)
        : engine::CloneableComponent<UIFixer, ioc::View>(other),
          FixOption(other.FixOption),
          ValueToMove(other.ValueToMove) {}

    void Inject(ioc::Injector& in) override;
    localization::TranslationTable* jTranslationTable = nullptr;

    FixOptions FixOption = FixOptions::MoveY;
    float ValueToMove = 0.0f;

protected:
    void Start() override;
};

}  // namespace fd
