#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

class CityShortDataView;

// The offer to keep the current city or to make a new one: the current city's card
// ("CurrentCity") and the buttons "KeepCurrentButton" (KeepCurrentButtonClick raises
// OnKeepCurrentButtonClick) and "NewWorldButton" (OnNewWorldButtonClick raises
// NewWorldButtonClick). The picture for making a new city is set on the template.
class CreateWorldView final : public engine::CloneableComponent<CreateWorldView, UIPanelView> {
public:
    static constexpr std::string_view kCurrentCity = "CurrentCity";
    static constexpr std::string_view kKeepCurrentButton = "KeepCurrentButton";
    static constexpr std::string_view kNewWorldButton = "NewWorldButton";

    CreateWorldView() = default;
    CreateWorldView(const CreateWorldView& other)
        : CloneableComponent(other), CreateCitySprite(other.CreateCitySprite) {}

    std::optional<ui::Sprite> CreateCitySprite;

    signals::Signal<> OnKeepCurrentButtonClick;
    signals::Signal<> NewWorldButtonClick;

    CityShortDataView* CurrentCity() const;

    void KeepCurrentButtonClick();
    void OnNewWorldButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
