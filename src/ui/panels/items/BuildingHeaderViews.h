#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/AViewMediator.h"

namespace fd::ui {
class Button;
}

namespace fd {

class IMapBuilding;
class SignalOnBeginTouch;

// The title strip of a production panel: the building's name, a description that folds out, and
// arrows to the previous and next building of its kind. Unfolded, any new touch folds it again; the
// arrows fold it before they step; the info button toggles it unless its callback says no.
//
// Its parts, found by name: the labels "Name" and "Description", "InfoInner" (the description
// block), the buttons "InfoButton", "LeftArrow" and "RightArrow", "SmallBackground" (whose height
// follows the fold: `_titleHeight` folded, `_descriptionHeight` unfolded). Main thread only.
class BuildingNameInfoPanelView final
    : public engine::CloneableComponent<BuildingNameInfoPanelView, AViewMediator> {
public:
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kInfoInner = "InfoInner";
    static constexpr std::string_view kInfoButton = "InfoButton";
    static constexpr std::string_view kLeftArrow = "LeftArrow";
    static constexpr std::string_view kRightArrow = "RightArrow";
    static constexpr std::string_view kSmallBackground = "SmallBackground";

    BuildingNameInfoPanelView() = default;
    BuildingNameInfoPanelView(const BuildingNameInfoPanelView& other)
        : CloneableComponent(other),
          _titleHeight(other._titleHeight),
          _descriptionHeight(other._descriptionHeight) {}

    void Inject(ioc::Injector& in) override;
    SignalOnBeginTouch* jSignalOnBeginTouch = nullptr;

    int _titleHeight = 100;
    int _descriptionHeight = 200;

    void Initialize(const std::shared_ptr<IMapBuilding>& building, std::function<bool()> infoClickCallback,
                    std::function<void()> leftArrowClickCallback,
                    std::function<void()> rightArrowClickCallback);
    void ChangeDescriptionShowing(bool show);
    bool IsDescriptionShowing() const;

protected:
    void PreRegister() override {}
    void OnRegister() override;
    void OnRemove() override;
    void OnDisable() override;

private:
    ui::Button* ButtonAt(std::string_view path) const;

    std::function<bool()> _infoClickCallback;
    std::function<void()> _leftArrowClickCallback;
    std::function<void()> _rightArrowClickCallback;
    signals::ConnectionGroup m_buttons;
    signals::ScopedConnection m_touch;
};

// The upgrade button of a building panel: interactable exactly when the building can be upgraded;
// while enabled a click calls the owner's action. The Button is on its own object.
class BuildingUpgradeButtonView final
    : public engine::CloneableComponent<BuildingUpgradeButtonView, ioc::View> {
public:
    BuildingUpgradeButtonView() = default;
    BuildingUpgradeButtonView(const BuildingUpgradeButtonView& other) : CloneableComponent(other) {}

    void Set(const std::shared_ptr<IMapBuilding>& building, std::function<void()> onClick);
    ui::Button* GetButton() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::weak_ptr<IMapBuilding> _building;
    std::function<void()> _onClick;
    signals::ScopedConnection m_click;
};

}  // namespace fd
