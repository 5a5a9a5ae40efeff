/*
 * Sets up a popup manager for scene tests and gives them helpers to read what it shows. The
 * manager is created switched off before the context starts, and WakePopups turns it on once the
 * templates are registered. The helpers then look up views by kind and parts by path.
 */
#include "ui/popups/PopupSceneFixture.h"

#include <stdexcept>
#include <string>

namespace fd::testing {

// Out of the class so that the scene is made and destroyed here, not in every including file.
PopupSceneFixture::PopupSceneFixture() = default;
PopupSceneFixture::~PopupSceneFixture() = default;

void PopupSceneFixture::BeforeContextStarts(GameContextValues& values) {
    engine::GameObject& object = Child(*canvasObject, "Popups");
    // Switched off before the component is added, so the manager does not become active ahead of
    // its templates.
    object.SetActive(false);
    popups = &object.AddComponent<PopupsManager>();
    popups->SetTemplates(&templates);
    values.popupManager = popups;
}

// Both registrations must precede the activation in the last line.
void PopupSceneFixture::WakePopups() {
    RegisterOwnTemplates();
    RegisterPopupTemplates(registry);
    popups->GetGameObject().SetActive(true);
}

localization::TranslationTable& PopupSceneFixture::UseEnglish(
    const std::map<std::string, std::string, std::less<>>& terms) {
    auto& table = Instance<localization::TranslationTable>();
    table.AddLanguage("game", {"English", "en"}, terms);
    table.SetCurrentLanguage("en");
    return table;
}

// Throws instead of returning null, so a test can use the reference directly.
BasePopupView& PopupSceneFixture::Shown(std::string_view kind) {
    BasePopupView* view = popups->GetActivePopupByType(kind);
    if (view == nullptr) {
        throw std::runtime_error(std::string(kind) + " is not shown");
    }
    return *view;
}

std::string PopupSceneFixture::TextOf(const engine::Component& view, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(view.GetGameObject(), path);
    // A wrong path yields a visible marker, so a text comparison fails readably instead of
    // crashing on null.
    return object != nullptr ? ui::ShownText(*object) : std::string("<missing>");
}

bool PopupSceneFixture::IsShownPart(BasePopupView& view, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(view.GetGameObject(), path);
    // A part that is active itself still counts as not shown when a parent is inactive.
    return object != nullptr && object->ActiveInHierarchy();
}

// A failed ASSERT returns only from this helper; the calling test goes on. With no views left the
// condition holds at once.
void PopupSceneFixture::FinishEffects() {
    ASSERT_TRUE(TickUntil(
        [&] {
            for (BasePopupView* view : popups->GetGameObject().GetComponentsInChildren<BasePopupView>(true)) {
                const ISpecialEffect* show = view->SpecialShowEffect();
                if (view->IsHiding || view->IsHideAnimationPlaying() ||
                    (show != nullptr && show->IsPlaying())) {
                    return false;
                }
            }
            return true;
        },
        30))
        << "an effect never ended";
}

}  // namespace fd::testing
