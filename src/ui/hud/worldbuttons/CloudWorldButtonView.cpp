/*
 * Keeps one pooled button standing over a cloud, with its price display up to date. Retain starts
 * listening to the wallet and warehouse, Show takes an offer, wires the press and places the
 * button, and LateUpdate then runs Follow, which returns early while the camera is unchanged. The
 * title, the slider, the press and the placement read the offer from m_provider. Restore clears
 * that state, so a button taken from the pool again carries no listener, action or price of its
 * last cloud.
 */
#include "ui/hud/worldbuttons/CloudWorldButtonView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contracts/camera/IGameCamera.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"

namespace fd {
namespace {

// Null when the child is missing or lacks the component; callers check for it, so a template
// without that part still works.
template <typename T>
T* ChildPart(const engine::GameObject& root, std::string_view name) {
    engine::GameObject* child = root.FindChild(name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void CloudWorldButtonView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jPlayerResources)(jSignalOnCurrencyStateChanged)(jSignalOnProductsStateChanged)(jTranslationTable);
    in(jGameCamera);
}

ui::Button* CloudWorldButtonView::Button() const {
    return GetGameObject().GetComponent<ui::Button>();
}

// May be called on a button that is already shown: the new offer replaces the old one.
void CloudWorldButtonView::Show(CloudButtonOffer offer) {
    GetGameObject().SetName(ObjectNameFor(offer.CloudId));
    m_provider = CloudWorldButtonProvider::From(std::move(offer));
    m_shown = true;
    // The new world point can differ while the camera has stood still, so the last placement must
    // not count as current.
    m_placed.valid = false;
    if (ui::Label* title = ChildPart<ui::Label>(GetGameObject(), kTitle)) {
        title->SetText(m_provider.TitleText);
    }
    // Dropped before the lookup, so that the last offer's listener goes even when the root has no
    // button.
    m_click.Disconnect();
    if (ui::Button* button = Button()) {
        m_click = button->OnClick().AddListener([this] { OnClick(); });
    }
    GetGameObject().SetActive(true);
    // Both calls read m_provider, and Follow also needs m_shown, so they come after those are set.
    // Placing here avoids waiting for the next LateUpdate at the old spot.
    UpdateSlider();
    Follow();
}

// Keeps the provider and the wallet listeners, unlike Restore: a hidden button that is still
// retained goes on refreshing its title and slider.
void CloudWorldButtonView::Hide() {
    m_shown = false;
    m_click.Disconnect();
    GetGameObject().SetActive(false);
}

// Changes only the alpha: the object stays active and m_shown stays set, so the button still
// follows the camera.
void CloudWorldButtonView::SetVisible(bool visible) {
    if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
    }
}

void CloudWorldButtonView::Retain() {
    m_retained = true;
    // Retaining twice must not leave two sets of listeners. The signals are used unchecked, so
    // injection has to come first.
    m_wallet.DisconnectAll();
    m_wallet += jSignalOnCurrencyStateChanged->AddListener([this](int, PriceType) { UpdateSlider(); });
    m_wallet += jSignalOnProductsStateChanged->AddListener(
        [this](const std::vector<std::pair<int, int>>&) { UpdateSlider(); });
}

// Leaves m_retained alone; Release clears that flag.
void CloudWorldButtonView::Restore() {
    m_cameraMoves.Stop();
    m_placed = Placement();
    m_wallet.DisconnectAll();
    m_click.Disconnect();
    m_provider = CloudWorldButtonProvider();
    m_shown = false;
    GetGameObject().SetActive(false);
}

void CloudWorldButtonView::OnClick() const {
    if (!m_shown || !m_provider.ClickAction) {
        return;
    }
    // A copy: the action may hide the button and give it back to its pool.
    const std::function<void()> action = m_provider.ClickAction;
    action();
}

std::string CloudWorldButtonView::TitleText() const {
    const ui::Label* title = ChildPart<ui::Label>(GetGameObject(), kTitle);
    return title != nullptr ? std::string(title->Text()) : std::string();
}

float CloudWorldButtonView::SliderValue() const {
    const ui::Image* slider = ChildPart<ui::Image>(GetGameObject(), kSlider);
    return slider != nullptr ? slider->FillAmount() : 0.0f;
}

// With 30 owned of a price of 50 the title reads "30/50" and the slider gets 0.6; with 80 owned
// the title stops at "50/50".
void CloudWorldButtonView::UpdateSlider() {
    ui::Label* title = ChildPart<ui::Label>(GetGameObject(), kTitle);
    ui::Image* slider = ChildPart<ui::Image>(GetGameObject(), kSlider);
    const std::optional<WorthData>& price = m_provider.Price;
    // An amount below 1 counts as free, which also keeps zero out of the division below.
    if (!price.has_value() || price->Amount < 1) {
        if (title != nullptr) {
            title->SetText(LocalizationUtils::LocalizeL2(*jTranslationTable, kUnlockTextKey));
        }
        // Nothing to own: the slider is full.
        if (slider != nullptr) {
            slider->SetFillAmount(1.0f);
        }
        return;
    }
    // A price in products counts the units of its own product, not the whole warehouse.
    const int owned = price->Type == WorthType::Products ? jPlayerResources->GetProductCount(*price)
                                                         : jPlayerResources->GetCountResources(price->Type);
    if (title != nullptr) {
        title->SetText(std::to_string(std::clamp(owned, 0, price->Amount)) + "/" +
                       std::to_string(price->Amount));
    }
    if (slider != nullptr) {
        // Divided as floats: whole numbers would give 0 until the full price is owned.
        slider->SetFillAmount(static_cast<float>(owned) / static_cast<float>(price->Amount));
    }
}

// Only marks the placement as stale, so several moves within one frame cost a single new
// placement.
void CloudWorldButtonView::OnCameraMoved(void* button) {
    static_cast<CloudWorldButtonView*>(button)->m_placed.valid = false;
}

void CloudWorldButtonView::Follow() {
    if (!m_shown || jGameCamera == nullptr) {
        return;
    }
    // An idle frame looks at the camera's zoom and screen, not at its chain of transforms.
    input::Camera* camera = jGameCamera->EngineCamera();
    // The zoom and the screen size are compared by value because the watch covers the transform
    // alone. Without a running watch a move would go unnoticed, so the placement is then made
    // again.
    if (camera != nullptr && m_placed.valid && m_placed.camera == camera && m_cameraMoves.Watching() &&
        m_placed.orthographicSize == camera->orthographicSize && m_placed.pixelWidth == camera->pixelWidth &&
        m_placed.pixelHeight == camera->pixelHeight) {
        return;
    }
    auto* rect = GetGameObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Vector3F& world = m_provider.LookerPosition;
    const engine::Vector3 screen =
        jGameCamera->WorldToScreenPoint(engine::Vector3{world.X, world.Y, world.Z});
    rect->SetAnchoredPosition(engine::Vector2{screen.x, screen.y});
    if (camera == nullptr) {
        return;  // nothing to watch: placed in every frame
    }
    engine::ChangeSource& moves = camera->GetTransform().Changes();
    // Restarted only for another source of changes, such as a new camera; otherwise the running
    // watch is kept.
    if (!m_cameraMoves.Watches(moves)) {
        m_cameraMoves.Start(moves, &CloudWorldButtonView::OnCameraMoved, this);
    }
    m_placed = {camera, camera->orthographicSize, camera->pixelWidth, camera->pixelHeight, true};
}

}  // namespace fd
