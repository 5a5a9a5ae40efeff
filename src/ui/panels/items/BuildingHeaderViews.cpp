/*
 * Runs a building's header: its name, a description that opens and closes, arrows to the left and
 * right, and an upgrade button. Owners pass the building and their callbacks to Initialize or Set,
 * while the button listeners are connected separately, in OnRegister and OnEnable. The listeners
 * read the stored callbacks at the moment of the click, so the two steps may come in either order
 * and the callbacks can be replaced later. Opening and closing the description goes through
 * ChangeDescriptionShowing, whether it comes from a button, a touch or the view being disabled.
 */
#include "ui/panels/items/BuildingHeaderViews.h"

#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"

namespace fd {

void BuildingNameInfoPanelView::Inject(ioc::Injector& in) {
    AViewMediator::Inject(in);
    in(jSignalOnBeginTouch);
}

ui::Button* BuildingNameInfoPanelView::ButtonAt(std::string_view path) const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), path);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// A null building empties both texts. The view takes only the strings from the building, so a
// later change of name needs another call.
void BuildingNameInfoPanelView::Initialize(const std::shared_ptr<IMapBuilding>& building,
                                           std::function<bool()> infoClickCallback,
                                           std::function<void()> leftArrowClickCallback,
                                           std::function<void()> rightArrowClickCallback) {
    const auto setText = [this](std::string_view path, const std::string& text) {
        if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
            if (auto* label = object->GetComponent<ui::Label>()) {
                label->SetText(text);
            }
        }
    };
    setText(kName, building != nullptr ? building->Name() : std::string());
    setText(kDescription, building != nullptr ? building->Description() : std::string());
    _infoClickCallback = std::move(infoClickCallback);
    _leftArrowClickCallback = std::move(leftArrowClickCallback);
    _rightArrowClickCallback = std::move(rightArrowClickCallback);
    // Comes after the texts are set, since their new length can change the layout.
    ui::ForceRebuildLayout(GetGameObject());
}

bool BuildingNameInfoPanelView::IsDescriptionShowing() const {
    const engine::GameObject* inner = ui::FindDescendant(GetGameObject(), kInfoInner);
    return inner != nullptr && inner->ActiveInHierarchy();
}

void BuildingNameInfoPanelView::ChangeDescriptionShowing(bool show) {
    engine::GameObject* inner = ui::FindDescendant(GetGameObject(), kInfoInner);
    // Nothing happens if the state is already right, so repeated calls do not reconnect the touch.
    // The object's own flag is compared, because in OnDisable the hierarchy may already be
    // inactive while the description is still marked as open.
    if (inner == nullptr || inner->ActiveSelf() == show) {
        return;
    }
    inner->SetActive(show);
    if (engine::GameObject* info = ui::FindDescendant(GetGameObject(), kInfoButton)) {
        info->SetActive(!show);
    }
    if (show && jSignalOnBeginTouch != nullptr) {
        // The next touch closes the description, and that call drops this connection again through
        // the branch below.
        m_touch = jSignalOnBeginTouch->AddListener([this] { ChangeDescriptionShowing(false); });
    } else {
        m_touch.Disconnect();
    }
    if (engine::GameObject* background = ui::FindDescendant(GetGameObject(), kSmallBackground)) {
        if (auto* rect = background->GetComponent<ui::RectTransform>()) {
            // Only the height changes between the title and description sizes; the width is kept.
            rect->SetSize({rect->Size().x, static_cast<float>(show ? _descriptionHeight : _titleHeight)});
        }
    }
}

void BuildingNameInfoPanelView::OnRegister() {
    // Keeps a second registration from connecting each button twice.
    m_buttons.DisconnectAll();
    if (ui::Button* left = ButtonAt(kLeftArrow)) {
        m_buttons += left->OnClick().AddListener([this] {
            // The description closes before the callback runs, so the owner can switch to another
            // building with the header already folded.
            ChangeDescriptionShowing(false);
            if (_leftArrowClickCallback) {
                _leftArrowClickCallback();
            }
        });
    }
    if (ui::Button* right = ButtonAt(kRightArrow)) {
        m_buttons += right->OnClick().AddListener([this] {
            ChangeDescriptionShowing(false);
            if (_rightArrowClickCallback) {
                _rightArrowClickCallback();
            }
        });
    }
    if (ui::Button* info = ButtonAt(kInfoButton)) {
        m_buttons += info->OnClick().AddListener([this] {
            // The callback can refuse by returning false; with no callback set, the click toggles
            // the description directly.
            if (!_infoClickCallback || _infoClickCallback()) {
                ChangeDescriptionShowing(!IsDescriptionShowing());
            }
        });
    }
}

void BuildingNameInfoPanelView::OnRemove() {
    m_buttons.DisconnectAll();
    m_touch.Disconnect();
}

void BuildingNameInfoPanelView::OnDisable() {
    ChangeDescriptionShowing(false);
    AViewMediator::OnDisable();
}

ui::Button* BuildingUpgradeButtonView::GetButton() const {
    return GetGameObject().GetComponent<ui::Button>();
}

void BuildingUpgradeButtonView::Set(const std::shared_ptr<IMapBuilding>& building,
                                    std::function<void()> onClick) {
    _building = building;
    _onClick = std::move(onClick);
    if (ui::Button* button = GetButton()) {
        // Checked once, at this call: if the building becomes upgradable later, Set has to be
        // called again. A null building disables the button.
        button->SetInteractable(building != nullptr && building->CanBeUpgraded());
    }
}

void BuildingUpgradeButtonView::OnEnable() {
    ioc::View::OnEnable();
    if (ui::Button* button = GetButton()) {
        // Connected while the view is enabled and dropped in OnDisable; a click before Set has
        // stored a callback does nothing.
        m_click = button->OnClick().AddListener([this] {
            if (_onClick) {
                _onClick();
            }
        });
    }
}

void BuildingUpgradeButtonView::OnDisable() {
    m_click.Disconnect();
    ioc::View::OnDisable();
}

}  // namespace fd
