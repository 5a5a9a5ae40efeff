#pragma once

#include <string_view>

#include "city/production/panels/DraggableProductItems.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "ui/framework/widgets/BackgroundCarousel.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd {

// A card on the arc of a BackgroundCarousel (the generator booster panel fills these with
// boosters). It reads no drag events of the UI: a press holds it; a quick release (under
// shortTapInterval) turns the carousel to it; the finger leaving the card while it is held (for at
// most heldTimeInterval) drags it. Dragged into the carousel's exit area, an available card leaves
// the wheel and follows the finger on its own, telling OnDragSignal where it is each frame; back in
// the carousel area, or released, it returns to its slot. An unavailable card only turns the
// carousel to itself. Its Animator plays "Show" and "Hide". Main thread only.
class DraggableCropItem final : public engine::CloneableComponent<DraggableCropItem, DraggableProductItem>,
                                public ICarouselItem {
public:
    static constexpr std::string_view kShowState = "Show";
    static constexpr std::string_view kHideState = "Hide";

    DraggableCropItem() = default;
    DraggableCropItem(const DraggableCropItem& other)
        : CloneableComponent(other),
          shortTapInterval(other.shortTapInterval),
          heldTimeInterval(other.heldTimeInterval) {}
    ~DraggableCropItem() override;

    void Inject(ioc::Injector& in) override;
    // The clock of the hold (unscaled).
    engine::IFrameHooks* jFrameHooks = nullptr;

    float shortTapInterval = 0.35f;
    float heldTimeInterval = 1.5f;

    // ICarouselItem.
    engine::Transform& Transform() override;
    engine::Transform& Root() override;
    BackgroundCarousel* Carousel() const override { return m_carousel.Get(); }
    void Carousel(BackgroundCarousel* carousel) override {
        m_carousel = engine::ObjectRef<BackgroundCarousel>(carousel);
    }
    void Show() override;
    void Hide() override;
    void ResetToParent() override;
    void CancelDragAndHeld();

    bool IsBeingHeld() const { return isBeingHeld; }
    bool IsBeingDragged() const { return isBeingDragged; }
    bool HasExitedCarousel() const { return hasExitedCarousel; }
    float HeldTime() const { return heldTime; }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnPointerExit(const ui::PointerEventData& data) override;
    // The UI's drag events move nothing: the card moves itself.
    void OnBeginDrag(const ui::PointerEventData& /*data*/) override {}
    void OnDrag(const ui::PointerEventData& /*data*/) override {}
    void OnEndDrag(const ui::PointerEventData& /*data*/) override {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector2 Pointer() const;
    void SetCounterShown(bool shown);

    engine::ObjectRef<engine::GameObject> root;
    engine::ObjectRef<BackgroundCarousel> m_carousel;
    engine::ObjectRef<engine::GameObject> itemParent;
    float heldTime = 0.0f;
    bool isBeingHeld = false;
    bool isBeingDragged = false;
    bool hasExitedCarousel = false;
    std::size_t siblingIndex = 0;
    engine::Vector2 anchoredPosition;
    bool wasCounterActive = false;
    int m_pointerId = 0;
    engine::Vector2 m_lastPointer;
};

}  // namespace fd
