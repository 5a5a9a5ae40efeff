#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"
#include "trade/TradeItemViews.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class Product;

// One product the warehouse's next level costs: what is needed, what is held, what is missing and
// what the missing amount costs in hard currency.
struct WarehouseRequiredItemModel {
    int ID = 0;
    std::shared_ptr<fd::Product> Product;
    const engine::GameObject* IconTemplate = nullptr;
    std::optional<ui::Sprite> SpecialIcon;
    int RequiredCount = 0;
    int ActualCount = 0;
    // Required minus held: negative when the player holds more.
    int MissingAmount = 0;
    int ItemCost = 0;
};

// A card of the warehouse's upgrade part: the product's icon (spawned under "ProductRoot"), the
// "held/needed" counter of the base card, a check mark ("CheckMark") when enough is held and the
// missing amount's part ("Amount", with its price "Amount/Cost") when not, the enough and
// less-than views ("EqualToRequired", "LessThanRequired") and backgrounds ("Background",
// "Background/Inner"), an optional special-order badge ("SpecialOrder"), and its buy and
// ask-friend buttons ("Amount/BuyButton", "AskFriendButton"). A click on the card and a release
// of a pointer over it are signalled. Main thread only.
class WarehouseRequiredItemCard final
    : public engine::CloneableComponent<WarehouseRequiredItemCard, ReqiredItemCard>,
      public ui::IPointerUpHandler,
      public ui::IPointerClickHandler {
public:
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kLessThanRequired = "LessThanRequired";
    static constexpr std::string_view kEqualToRequired = "EqualToRequired";
    static constexpr std::string_view kAmount = "Amount";
    static constexpr std::string_view kCost = "Amount/Cost";
    static constexpr std::string_view kBuyButton = "Amount/BuyButton";
    static constexpr std::string_view kAskFriendButton = "AskFriendButton";
    static constexpr std::string_view kSpecialOrder = "SpecialOrder";
    static constexpr std::string_view kCheckMark = "CheckMark";
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kInnerBackground = "Background/Inner";

    WarehouseRequiredItemCard();
    WarehouseRequiredItemCard(const WarehouseRequiredItemCard& other);

    ui::Sprite NormalBackground;
    ui::Sprite EnoughBackground;
    ui::Sprite InnerNormalBackground;
    ui::Sprite InnerEnoughBackground;
    ui::Sprite ActiveBackground;
    ui::Sprite ActiveInnerBackground;

    // A click on the card, with the card.
    signals::Signal<WarehouseRequiredItemCard*> SignalOnPointerClick;
    // A release of a pointer over the card.
    signals::Signal<> SignalOnPointerUp;
    // Its buy button, with the card; Clear() drops the listeners.
    signals::Signal<WarehouseRequiredItemCard*> OnBuyItemClicked;

    void UpdateProduct(const WarehouseRequiredItemModel& model, std::function<void()> helpCallback);
    void Select();
    void Deselect();
    // Shows the card as complete, whatever its model says.
    void SetEnough();
    void Clear();
    void OnBuyButtonClick();
    void OnAskFriendButtonClick();

    // The model given last; nullopt before the first or after Clear.
    const std::optional<WarehouseRequiredItemModel>& Model() const { return m_model; }
    std::shared_ptr<fd::Product> GetProduct() const;
    int ProductAmount() const { return m_model ? m_model->RequiredCount : 0; }
    bool IsEnough() const { return m_isEnough; }
    engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }

    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnPointerClick(const ui::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetItemBackground(bool enough);
    void SetPrice(int price);
    void SetBackgroundSprites(const ui::Sprite& outer, const ui::Sprite& inner);
    void DestroySpawnedProduct();

    std::optional<WarehouseRequiredItemModel> m_model;
    std::function<void()> m_helpCallback;
    bool m_isEnough = false;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
