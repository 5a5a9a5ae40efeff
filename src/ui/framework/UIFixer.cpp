/*
 * Applies a one-time position correction at start, depending on the language current at that
 * moment; a later language change does not move the rectangle again.
 */
#include "ui/framework/UIFixer.h"

#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/RectTransform.h"

namespace fd {

void UIFixer::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTranslationTable);
}

void UIFixer::Start() {
    if (jTranslationTable == nullptr || jTranslationTable->CurrentLanguage() == "en") {
        return;
    }
    auto* rect = GetGameObject().GetComponent<ui::RectTransform>();
    if (rect != nullptr && FixOption == FixOptions::MoveY) {
        // ValueToMove replaces y and is not added to it: (10, 5) with a value of 20 becomes (10,
        // 20).
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, ValueToMove});
    }
}

}  // namespace fd
