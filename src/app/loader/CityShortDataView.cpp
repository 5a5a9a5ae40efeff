/*
 * Fills one city card: each text or picture is looked up by path under the card's object at every
 * update, so the card keeps no references to its parts. Inject must run before UpdateCity, because
 * UpdateCity reads the injected language holder.
 */
#include "app/loader/CityShortDataView.h"

#include <string>

#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

namespace {

void SetLabel(engine::GameObject& root, std::string_view path, std::string_view text) {
    if (engine::GameObject* part = ui::FindDescendant(root, path)) {
        if (auto* label = part->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

}  // namespace

void CityShortDataView::Inject(ioc::Injector& injector) {
    AView::Inject(injector);
    injector(jLocalizationHolder);
}

void CityShortDataView::UpdateCity(std::string_view name, int level, std::int64_t population,
                                   const std::optional<ui::Sprite>& image) {
    engine::GameObject& root = GetGameObject();
    SetLabel(root, kName, name);
    const LocalizationMLS* mls = jLocalizationHolder->Get();
    // With no language object the prefix is empty, so the label shows just a blank and the number.
    const std::string levelText = mls != nullptr ? mls->GetText(kLevelKey) : std::string();
    // Widened before adding 1, so the largest int does not overflow; level 0 shows as 1.
    SetLabel(root, kLevel, levelText + " " + std::to_string(static_cast<long long>(level) + 1));
    SetLabel(root, kPopulation, std::to_string(population));
    if (engine::GameObject* part = ui::FindDescendant(root, kImage)) {
        if (auto* picture = part->GetComponent<ui::Image>()) {
            picture->SetSprite(image);
        }
    }
}

}  // namespace fd
