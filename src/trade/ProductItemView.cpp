/*
 * Shows one product with its icon, count and check mark, driven by the observable values of a
 * model the view owns. Awake subscribes to the model, and from then on a changed value redraws the
 * part that depends on it. A button click is sent through the model's Clicked signal, which the
 * view itself also hears and answers with a tooltip request. OnDestroy cuts these ties again.
 */
#include "trade/ProductItemView.h"

#include <utility>

#include "city/mapobjects/Product.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {

namespace {

// The punch a new icon gives.
constexpr engine::Vector3 kIconPunch{0.05f, 0.05f, 0.0f};
constexpr double kIconPunchSeconds = 0.25;

template <typename T>
T* PartAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void SetShown(engine::GameObject& root, std::string_view path, bool shown) {
    if (engine::GameObject* object = ui::FindDescendant(root, path)) {
        object->SetActive(shown);
    }
}

}  // namespace

ProductItemView::ProductItemView() : m_model(std::make_unique<ProductItemModel>()) {}

// The copy gets a model of its own, so changing one view's counts does not touch the other's; only
// the counter sprites are carried over.
ProductItemView::ProductItemView(const ProductItemView& other)
    : CloneableComponent(other),
      _counterDefaultSprite(other._counterDefaultSprite),
      _counterEnoughSprite(other._counterEnoughSprite),
      _counterNotEnoughSprite(other._counterNotEnoughSprite),
      m_model(std::make_unique<ProductItemModel>()) {}

ProductItemView::~ProductItemView() = default;

void ProductItemView::Inject(ioc::Injector& in) {
    in(jTweener);
}

ui::Sprite ProductItemView::NamedSprite(std::string name) {
    ui::Sprite sprite;
    sprite.name = std::move(name);
    return sprite;
}

// Both counts lead to the same UpdateCounter, which reads the two together, so it does not matter
// which of them changes first.
void ProductItemView::Awake() {
    // Each subscription runs once at once with the present value: a fresh view hides itself.
    m_compositeDisposable.Add(m_model->IsActiveProperty.AsObservable().Subscribe(
        [this](const bool& active) { GetGameObject().SetActive(active); }));
    m_compositeDisposable.Add(m_model->ProductSpriteProperty.AsObservable().Subscribe(
        [this](const std::optional<ui::Sprite>& sprite) { OnSprite(sprite); }));
    m_compositeDisposable.Add(
        m_model->CurrentCountProperty.AsObservable().Subscribe([this](const int&) { UpdateCounter(); }));
    m_compositeDisposable.Add(
        m_model->RequiredCountProperty.AsObservable().Subscribe([this](const int&) { UpdateCounter(); }));
    // Without a button the view still works, and a Clicked signal dispatched on the model by other
    // code opens the tooltip just the same.
    if (auto* button = PartAt<ui::Button>(GetGameObject(), kItemButton)) {
        m_connections += button->OnClick().AddListener([this] { m_model->Clicked.Dispatch(); });
    }
    m_connections += m_model->Clicked.AddListener([this] { ShowGoToProductBuildingTooltip(); });
}

// The callbacks capture a bare `this`, so they must be dropped before the view goes away. The
// punch is stopped here without being completed.
void ProductItemView::OnDestroy() {
    m_compositeDisposable.Dispose();
    m_connections.DisconnectAll();
    m_imageTween.Kill();
}

void ProductItemView::OnSprite(const std::optional<ui::Sprite>& sprite) {
    auto* image = PartAt<ui::Image>(GetGameObject(), kProductImage);
    if (image == nullptr) {
        return;
    }
    image->SetSprite(sprite);
    // A punch still running ends where it began, so the next one starts from the icon's own scale.
    m_imageTween.Kill(true);
    // The icon is already set by now; without a tweener it merely appears without the punch. The
    // link ties the tween to the life of the image's object.
    if (jTweener != nullptr) {
        m_imageTween = tween::PunchScale(*jTweener, image->GetGameObject().GetTransform(), kIconPunch,
                                         kIconPunchSeconds, 1, 1.0f)
                           .SetLink(image->GetGameObject());
    }
}

void ProductItemView::UpdateCounter() {
    engine::GameObject& root = GetGameObject();
    const int current = m_model->CurrentCount();
    const int required = m_model->RequiredCount();
    auto* back = PartAt<ui::Image>(root, kCounterBack);
    auto* counter = PartAt<ui::Label>(root, kCounter);
    // With 3 held, a need of 5 gives "3/5" on the not-enough sprite, while a need of 0 means no
    // requirement and gives a plain "3" on the default one. The held count is not capped: 7 of 5
    // reads "7/5".
    if (required != 0) {
        if (back != nullptr) {
            back->SetSprite(current < required ? _counterNotEnoughSprite : _counterEnoughSprite);
        }
        if (counter != nullptr) {
            counter->SetText(std::to_string(current) + "/" + std::to_string(required));
        }
    } else {
        if (back != nullptr) {
            back->SetSprite(_counterDefaultSprite);
        }
        if (counter != nullptr) {
            counter->SetText(std::to_string(current));
        }
    }
    // Equality counts as enough, so 5 of 5 shows the mark. A need of 0 also takes the second
    // branch for any count from 0 up.
    if (current < required) {
        SetShown(root, kCheckMark, false);
    } else {
        SetShown(root, kCheckMark, true);
        SetShown(root, kCounter, true);
    }
}

std::string ProductItemView::CounterText() const {
    const auto* counter = PartAt<ui::Label>(GetGameObject(), kCounter);
    return counter != nullptr ? std::string(counter->Text()) : std::string();
}

// The product sent is a new object with only its type id filled in, so listeners should identify
// the goods by that id and not read the other fields. The anchor is null if the view has no button
// part.
void ProductItemView::ShowGoToProductBuildingTooltip() {
    TooltipData data;
    data.Anchor = ui::FindDescendant(GetGameObject(), kItemButton);
    data.Type = TooltipType::ProductItems;
    data.Product = std::make_shared<Product>();
    data.Product->ProductTypeID = IntValue(m_model->RequiredIdProperty.Value());
    data.Amount = 0;
    m_model->ShowProductTooltip.Dispatch(data);
}

}  // namespace fd
