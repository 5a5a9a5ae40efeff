#include "ui/framework/UIFixer.h"

#include "platform/engine/GameObject.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/RectTransform.h"

namespace fd {

void UIFixer::Start() {
    if (localization::TranslationTable::Shared().CurrentLanguage() == "en") {
        return;
    }
    auto* rect = GetGameObject().GetComponent<ui::RectTransform>();
    if (rect != nullptr && FixOption == FixOptions::MoveY) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, ValueToMove});
    }
}

}  // namespace fd
