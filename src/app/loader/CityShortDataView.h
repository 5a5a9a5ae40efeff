#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/AView.h"

namespace fd {

namespace ioc {
class Injector;
}

class LocalizationHolder;

// The card of one city in the world choice: its name, level, population and picture, shown by
// the labels "Name", "Level", "Population" and the image "Image" under the card's object (a
// missing part is skipped).
class CityShortDataView final : public engine::CloneableComponent<CityShortDataView, AView> {
public:
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kLevel = "Level";
    static constexpr std::string_view kPopulation = "Population";
    static constexpr std::string_view kImage = "Image";
    // The text before the level number.
    static constexpr std::string_view kLevelKey = "CHANGEACCOUNT_CITY_LEVEL";

    CityShortDataView() = default;
    CityShortDataView(const CityShortDataView& other) : CloneableComponent(other) {}

    // The context's language object, which translates kLevelKey.
    LocalizationHolder* jLocalizationHolder = nullptr;
    void Inject(ioc::Injector& injector) override;

    // `level` counts from 0 and is shown from 1, after the text of kLevelKey and a blank.
    void UpdateCity(std::string_view name, int level, std::int64_t population,
                    const std::optional<ui::Sprite>& image);
};

}  // namespace fd
