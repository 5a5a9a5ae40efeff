/*
 * Registers four popup templates under the names their settings return as PopupKind. Each builder
 * receives an empty-handed root object, calls PopupRoot for its view type, adds the title and
 * message through AddTexts, and then adds the buttons that popup has, if any.
 */
#include <string>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "ui/popups/InfoPopups.h"
#include "ui/popups/PopupTemplateParts.h"
#include "ui/popups/PopupTemplates.h"

namespace fd {

using namespace popup_templates;

namespace {

// The title and message of a message popup.
template <typename View>
void AddTexts(engine::GameObject& root) {
    // The names come from the view's own constants, so a part renamed there is renamed here too.
    AddLabel(root, std::string(View::kTitle), {0.0f, 300.0f});
    AddLabel(root, std::string(View::kMessage), {0.0f, 100.0f});
}

}  // namespace

// The templates of the info and game-over popups.
void RegisterInfoPopupTemplates(assets::TemplateRegistry& registry) {
    // A template already registered under the name is kept, so another registration made earlier
    // takes precedence and calling this function twice changes nothing.
    if (!registry.Has("InfoPopup")) {
        registry.Register("InfoPopup", [](engine::GameObject& root) {
            PopupRoot<InfoPopup>(root);
            AddTexts<InfoPopup>(root);
            AddButton(root, std::string(InfoPopup::kConfirmButton), 1);
        });
    }
    if (!registry.Has("InfoPopupRuins")) {
        registry.Register("InfoPopupRuins", [](engine::GameObject& root) {
            PopupRoot<InfoPopupRuins>(root);
            AddTexts<InfoPopupRuins>(root);
            AddButton(root, std::string(InfoPopupRuins::kConfirmButton), 1);
        });
    }
    if (!registry.Has("InfoPopupWorkers")) {
        // The builder captures nothing, so the registry can keep it after this function returns.
        registry.Register("InfoPopupWorkers", [](engine::GameObject& root) {
            PopupRoot<InfoPopupWorkers>(root);
            AddTexts<InfoPopupWorkers>(root);
            AddButton(root, std::string(InfoPopupWorkers::kConfirmButton), 0);
            AddButton(root, std::string(InfoPopupWorkers::kGetMoreButton), 2);
        });
    }
    if (!registry.Has("GameOverPopup")) {
        // No button: the account's game has ended, nothing in this application can go on.
        registry.Register("GameOverPopup", [](engine::GameObject& root) {
            PopupRoot<GameOverPopup>(root);
            AddTexts<GameOverPopup>(root);
        });
    }
}

}  // namespace fd
