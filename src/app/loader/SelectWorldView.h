#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

class CityShortDataView;

// The choice between the player's current city and another one: two city cards
// ("CurrentCityShortData", "AnotherCityShortData") and the buttons "CurrentWorldButton" and
// "AnotherWorldButton", which raise CurrentWorldClick and AnotherWorldClick. The pictures for a
// poorly developed city and for making a new city are set on the template.
class SelectWorldView final : public engine::CloneableComponent<SelectWorldView, UIPanelView> {
public:
    static constexpr std::string_view kCurrentCityShortData = "CurrentCityShortData";
    static constexpr std::string_view kAnotherCityShortData = "AnotherCityShortData";
    static constexpr std::string_view kCurrentWorldButton = "CurrentWorldButton";
    static constexpr std::string_view kAnotherWorldButton = "AnotherWorldButton";

    SelectWorldView() = default;
    SelectWorldView(const SelectWorldView& other)
        : CloneableComponent(other),
          PoorCitySprite(other.PoorCitySprite),
          CreateCitySprite(other.CreateCitySprite) {}

    std::optional<ui::Sprite> PoorCitySprite;
    std::optional<ui::Sprite> CreateCitySprite;

    signals::Signal<> CurrentWorldClick;
    signals::Signal<> AnotherWorldClick;

    CityShortDataView* CurrentCityShortData() const;
    CityShortDataView* AnotherCityShortData() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
