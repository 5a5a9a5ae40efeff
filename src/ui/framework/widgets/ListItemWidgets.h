#pragma once

#include <memory>
#include <optional>

#include "core/pools/IPoolable.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Image;
class Label;
}  // namespace fd::ui

namespace fd {

class Product;
class MergeableItem;
class ProductItem;

class MergeableItemLongPressSignal : public signals::Signal<MergeableItem*> {};
class ProductItemLongPressSignal : public signals::Signal<ProductItem*> {};
class ItemPointerSignal : public signals::Signal<> {};

// One building of a merge chain in a pooled list: its icon (a sprite, or a spawned template), its
// count on the map and its arrow, drawn as discovered or locked and as the current one or not. A
// long press on the item (through a long-press trigger on its object) and pointer down and up are
// signals. Back in its pool it drops its icon and every listener of its signals. Main thread only.
class MergeableItem final : public engine::CloneableComponent<MergeableItem>,
                            public IPoolable,
                            public ui::IPointerDownHandler,
                            public ui::IPointerUpHandler {
public:
    MergeableItem() = default;
    MergeableItem(const MergeableItem& other);
    ~MergeableItem() override;

    // The editor's parts (background, active and inactive items).
    struct Parts {
        engine::ObjectRef<ui::Image> itemIcon;
        engine::ObjectRef<ui::Image> itemBackImage;
        engine::ObjectRef<engine::GameObject> activeFrame;
        engine::ObjectRef<engine::GameObject> specialArrowActiveImage;
        engine::ObjectRef<ui::Label> mapCounterActive;
        engine::ObjectRef<engine::GameObject> specialArrowInactiveImage;
        engine::ObjectRef<ui::Label> mapCounterInactive;
    };
    Parts parts;
    engine::Color _lockedColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color _currentColor{1.0f, 1.0f, 1.0f, 1.0f};

    MergeableItemLongPressSignal OnLongPress;
    ItemPointerSignal SignalOnPointerDown;
    ItemPointerSignal SignalOnPointerUp;

    void UpdateProductView(std::optional<ui::Sprite> sprite, int count, bool discovered, bool current,
                           bool arrow);
    // The same with a template instantiated under the (hidden) icon image.
    void UpdateProductView(const engine::GameObject& iconTemplate, int count, bool discovered, bool current,
                           bool arrow);
    engine::GameObject* SpawnedIcon() const { return m_spawned.Get(); }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;

    // IPoolable.
    void Restore() override;
    void Retain() override { m_retained = true; }
    void Release() override { m_retained = false; }
    bool IsRetained() const override { return m_retained; }

protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void DropSpawned();
    void ShowState(int count, bool discovered, bool current, bool arrow) const;

    engine::ObjectRef<engine::GameObject> m_spawned;
    signals::ScopedConnection m_longPress;
    bool m_retained = false;
};

// One product in a pooled list: its icon, a check mark shown while it is long-pressed, and its
// back drawn ready or not ready. Main thread only.
class ProductItem final : public engine::CloneableComponent<ProductItem>,
                          public IPoolable,
                          public ui::IPointerDownHandler,
                          public ui::IPointerUpHandler {
public:
    ProductItem() = default;
    ProductItem(const ProductItem& other);
    ~ProductItem() override;

    struct Parts {
        engine::ObjectRef<ui::Image> productIcon;
        engine::ObjectRef<engine::GameObject> checkMark;
        engine::ObjectRef<ui::Image> productBackImage;
        engine::ObjectRef<ui::Image> productInnerBackImage;
    };
    Parts parts;
    std::optional<ui::Sprite> readyBack;
    std::optional<ui::Sprite> readyInnerBack;
    std::optional<ui::Sprite> notReadyBack;
    std::optional<ui::Sprite> notReadyInnerBack;

    const std::shared_ptr<fd::Product>& Product() const { return m_product; }

    ProductItemLongPressSignal OnLongPress;
    ItemPointerSignal SignalOnPointerDown;
    ItemPointerSignal SignalOnPointerUp;

    // Shows `icon` for `product`; a missing product or icon is a programming error
    // (std::invalid_argument naming "product" or "icon") and changes nothing.
    void SetProduct(const std::shared_ptr<fd::Product>& product, const std::optional<ui::Sprite>& icon);
    void SetProductBack(bool ready);
    // What a long press on the item does: the signal, then the check mark.
    void LongPress();

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;

    // IPoolable.
    void Restore() override;
    void Retain() override { m_retained = true; }
    void Release() override { m_retained = false; }
    bool IsRetained() const override { return m_retained; }

protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    std::shared_ptr<fd::Product> m_product;
    signals::ScopedConnection m_longPress;
    bool m_retained = false;
};

}  // namespace fd
