#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class Transform;
}

namespace fd::input {
class PointerInput;
}

namespace fd::ui {
class Image;
class RectTransform;
}  // namespace fd::ui

namespace fd {

class BackgroundCarousel;

// A card on a carousel.
class ICarouselItem {
public:
    ICarouselItem() = default;
    ICarouselItem(const ICarouselItem&) = default;
    ICarouselItem& operator=(const ICarouselItem&) = default;
    virtual ~ICarouselItem() = default;

    virtual engine::Transform& Transform() = 0;
    // The transform that is placed on the arc.
    virtual engine::Transform& Root() = 0;
    virtual BackgroundCarousel* Carousel() const = 0;
    virtual void Carousel(BackgroundCarousel* carousel) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Puts the card back under the parent it had before it was registered.
    virtual void ResetToParent() = 0;
};

// Cards on an arc around its own position, turned like a wheel: dragged round with the pointer or
// by the arrows and requests, it eases to rest with one card in front. Its state is the rotation
// value: card i rests in front at 1 - step * i, step = 1 / card count. The background image tints
// with the wheel's state. With no cards nothing is placed and the selected index is -1; equal arc
// angles turn nothing by drag (said once). Frame-stepped in LateUpdate (or Tick by hand); the
// pointer state comes from the context, or SetInput.
class BackgroundCarousel final : public engine::CloneableComponent<BackgroundCarousel> {
public:
    BackgroundCarousel() = default;
    BackgroundCarousel(const BackgroundCarousel& other);

    float minAngle = 0.0f;
    float maxAngle = 180.0f;
    float radius = 500.0f;
    engine::ObjectRef<ui::RectTransform> carouselArea;
    engine::ObjectRef<ui::RectTransform> exitArea;
    engine::ObjectRef<ui::RectTransform> itemContainer;
    float relaxAmount = 4.0f;
    float carouselSpeedMultiplier = 1.0f;
    engine::ObjectRef<engine::GameObject> previousArrow;
    engine::ObjectRef<engine::GameObject> nextArrow;
    engine::ObjectRef<ui::Image> backgroundImage;
    engine::Color backgroundEnabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color backgroundDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color backgroundNoItemColor{0.8f, 0.8f, 0.8f, 1.0f};
    float backgroundAnimationSpeed = 3.0f;
    signals::Signal<> onSelectedItemChanged;
    signals::Signal<> onBeginDrag;
    signals::Signal<> onEndDrag;

    void RegisterItem(ICarouselItem& item);
    void UnregisterItem(ICarouselItem& item);
    // Puts every card back and destroys it; the wheel then has no cards (index -1).
    void ClearItems();
    void MoveToItem(int index);
    void MoveToItem(const engine::Transform& itemTransform);
    void MoveToNextItem();
    void MoveToPreviousItem();
    void Select();
    void Deselect() { IsSelected = false; }

    int SelectedItemIndex() const;
    float RotationInItemRange() const;
    int ItemCount() const { return itemCount; }
    float ItemStep() const { return itemStepAmount; }
    float CurrentRotation() const { return currentRotationValue; }
    float TargetRotation() const { return targetRotationValue; }
    void SetRotation(float current, float target);
    bool IsAutoMoving() const { return isAutoMoving; }
    // The factor on the radius: screen width / 1920, pulled in on screens wider than 16:9.
    float RadiusScale() const;

    bool IsSelected = false;
    bool IsMoving = false;
    bool IsPointerInCarouselArea = false;
    bool IsPointerInExitArea = false;

    void SetInput(input::PointerInput* input) { m_input = input; }
    // One frame's late update of `unscaledDeltaTime` seconds.
    void Tick(float unscaledDeltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void Recount();
    bool PointerPosition(engine::Vector2& position) const;
    bool PrimaryPointerDown() const;
    bool PrimaryPointerUp() const;
    float PointerAngle() const;
    void UpdateBackground(float dt);

    float currentRotationValue = 0.5f;
    float targetRotationValue = 0.5f;
    float startDragAngle = 0.0f;
    float startDragRotation = 0.0f;
    int previouslySelectedItem = 0;
    bool isAutoMoving = false;
    int itemCount = 0;
    float itemStepAmount = 0.0f;
    std::vector<ICarouselItem*> items;
    input::PointerInput* m_input = nullptr;
    bool m_loggedAngles = false;
};

}  // namespace fd
