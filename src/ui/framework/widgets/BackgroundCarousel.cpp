/*
 * Turns a wheel of cards and works out which one is in front. Move requests and drags write the
 * target rotation; Tick eases the current rotation towards the rest position nearest to it, places
 * the cards, and handles the drag last, so a dragged target moves the wheel from the next frame
 * on. Adding or removing cards goes through Recount, whose step the other sums are built on; a
 * step of 0 stands for no cards. Cards are held by plain pointer, so one that dies by other means
 * than ClearItems must be unregistered first.
 */
#include "ui/framework/widgets/BackgroundCarousel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/logging/Logging.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/Scalers.h"

namespace fd {

namespace {

// Rounds halves to even, as the rest of the UI's timed motion does.
float RoundEven(float value) {
    // nearbyint follows the current floating-point rounding mode, to nearest even by default: 2.5
    // gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
    return std::nearbyint(value);
}

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

engine::Color Multiply(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Copies the settings alone. Cards, rotation, drag state, signal listeners and the input start at
// their defaults, so a clone never points at the original's cards. A new setting has to be added
// here or clones lose it.
BackgroundCarousel::BackgroundCarousel(const BackgroundCarousel& other)
    : engine::CloneableComponent<BackgroundCarousel>(other),
      minAngle(other.minAngle),
      maxAngle(other.maxAngle),
      radius(other.radius),
      carouselArea(other.carouselArea),
      exitArea(other.exitArea),
      itemContainer(other.itemContainer),
      relaxAmount(other.relaxAmount),
      carouselSpeedMultiplier(other.carouselSpeedMultiplier),
      previousArrow(other.previousArrow),
      nextArrow(other.nextArrow),
      backgroundImage(other.backgroundImage),
      backgroundEnabledColor(other.backgroundEnabledColor),
      backgroundDisabledColor(other.backgroundDisabledColor),
      backgroundNoItemColor(other.backgroundNoItemColor),
      backgroundAnimationSpeed(other.backgroundAnimationSpeed) {}

// The copied references still name the original's objects until they are remapped here; a new
// ObjectRef setting needs its line too.
void BackgroundCarousel::OnCloned(const engine::CloneMap& clones) {
    carouselArea = clones.Remap(carouselArea);
    exitArea = clones.Remap(exitArea);
    itemContainer = clones.Remap(itemContainer);
    previousArrow = clones.Remap(previousArrow);
    nextArrow = clones.Remap(nextArrow);
    backgroundImage = clones.Remap(backgroundImage);
}

// An input set before Awake is kept. Without a binding it stays null: the pointer methods then
// report nothing, and the wheel still turns on request.
void BackgroundCarousel::Awake() {
    if (m_input == nullptr) {
        // A scene component is not injected: the pointer state is the running game's.
        if (ioc::Context* context = ioc::ContextOf(*this);
            context != nullptr && context->GetInjectionBinder().HasBinding<input::PointerInput>()) {
            m_input = &context->GetInjectionBinder().Get<input::PointerInput>();
        }
    }
}

// A target of 1 brings card 0 to the front, and the auto-move flag holds off drags until the wheel
// is near it. Listeners are called before any easing, so SelectedItemIndex still gives them the
// old position.
void BackgroundCarousel::OnEnable() {
    targetRotationValue = 1.0f;
    isAutoMoving = true;
    onSelectedItemChanged.Dispatch();
}

// Has to follow each change of the list. The rotation values are left alone and snap to the new
// step: a target of 0.75 with 4 cards becomes 0.8 with 5, still card 1.
void BackgroundCarousel::Recount() {
    itemCount = static_cast<int>(items.size());
    itemStepAmount = itemCount > 0 ? 1.0f / static_cast<float>(itemCount) : 0.0f;
}

void BackgroundCarousel::RegisterItem(ICarouselItem& item) {
    items.push_back(&item);
    if (ui::RectTransform* container = itemContainer.Get()) {
        item.Root().GetGameObject().SetParent(&container->GetGameObject(), true);
    }
    item.Carousel(this);
    Recount();
}

// Erasing an unknown card changes nothing. The card keeps its parent and its link to this
// carousel.
void BackgroundCarousel::UnregisterItem(ICarouselItem& item) {
    std::erase(items, &item);
    Recount();
}

void BackgroundCarousel::ClearItems() {
    std::vector<ICarouselItem*> cards;
    // The list is emptied before the loop, so a card that unregisters itself while being destroyed
    // cannot disturb the iteration.
    cards.swap(items);
    for (ICarouselItem* card : cards) {
        card->ResetToParent();
        engine::Destroy(&card->Root().GetGameObject());
    }
    // The count and the step go with the cards, so the index and the moves see no card that is gone.
    Recount();
}

// The index is used as given, so the caller has to keep it between 0 and the card count less one.
// A drag in progress overwrites this target in the next Tick.
void BackgroundCarousel::MoveToItem(int index) {
    targetRotationValue = 1.0f - itemStepAmount * static_cast<float>(index);
    isAutoMoving = true;
}

// The index comes from the container's child order, so that order must match the order of
// registration. Any drag is dropped even when no card matches, and onEndDrag is not sent for it.
void BackgroundCarousel::MoveToItem(const engine::Transform& itemTransform) {
    const ui::RectTransform* container = itemContainer.Get();
    if (container != nullptr) {
        const engine::GameObject& parent = container->GetGameObject();
        for (int index = 0; index < itemCount && static_cast<std::size_t>(index) < parent.ChildCount();
             ++index) {
            const engine::GameObject& child = parent.GetChild(static_cast<std::size_t>(index));
            if (itemTransform.GetGameObject().IsChildOf(child)) {
                targetRotationValue = 1.0f - itemStepAmount * static_cast<float>(index);
                isAutoMoving = true;
                break;
            }
        }
    }
    IsSelected = false;
}

// Next raises the rotation and so lowers the index: with 4 cards, 0.5 to 0.75 goes from card 2 to
// card 1. The clamp stops at card 0 (1) and, for the previous move, at the last card (one step).
void BackgroundCarousel::MoveToNextItem() {
    isAutoMoving = true;
    targetRotationValue = std::clamp(targetRotationValue + itemStepAmount, itemStepAmount, 1.0f);
}

void BackgroundCarousel::MoveToPreviousItem() {
    isAutoMoving = true;
    targetRotationValue = std::clamp(targetRotationValue - itemStepAmount, itemStepAmount, 1.0f);
}

void BackgroundCarousel::SetRotation(float current, float target) {
    currentRotationValue = current;
    targetRotationValue = target;
}

// Inverts the rest formula: with 4 cards and a rotation of 0.7, 0.3 * 4 = 1.2 gives card 1. The
// clamp covers rotations beyond the end cards.
int BackgroundCarousel::SelectedItemIndex() const {
    if (itemCount <= 0) {
        return -1;
    }
    const int index =
        static_cast<int>(RoundEven((1.0f - currentRotationValue) * static_cast<float>(itemCount)));
    return std::clamp(index, 0, itemCount - 1);
}

float BackgroundCarousel::RotationInItemRange() const {
    if (itemStepAmount <= 0.0f) {
        return 0.0f;
    }
    const float nearest = itemStepAmount * RoundEven(currentRotationValue / itemStepAmount);
    return 1.0f - std::abs(currentRotationValue - nearest) / itemStepAmount * 2.0f;
}

float BackgroundCarousel::RadiusScale() const {
    const engine::Vector2 screen = UiScreenPixelSize(*this);
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return 0.0f;
    }
    // Beyond 16:9 the product comes to height / 1080: 2560x1080 gives 0.75 * 1.333 = 1, the same
    // as 1920x1080.
    const float wide = (16.0f / 9.0f) / (screen.x / screen.y);
    return screen.x / 1920.0f * (wide <= 1.0f ? wide : 1.0f);
}

// Touch 0 takes precedence over the mouse. On false the position is left unwritten.
bool BackgroundCarousel::PointerPosition(engine::Vector2& position) const {
    if (m_input == nullptr) {
        return false;
    }
    if (m_input->TouchCount() > 0) {
        position = m_input->GetTouch(0).position;
    } else {
        position = {m_input->MousePosition().x, m_input->MousePosition().y};
    }
    return true;
}

bool BackgroundCarousel::PrimaryPointerDown() const {
    if (m_input == nullptr) {
        return false;
    }
    if (m_input->TouchCount() > 0) {
        return m_input->GetTouch(0).phase == input::TouchPhase::Began;
    }
    return m_input->GetMouseButtonDown(input::MouseButton::Left);
}

bool BackgroundCarousel::PrimaryPointerUp() const {
    if (m_input == nullptr) {
        return false;
    }
    if (m_input->TouchCount() > 0) {
        const input::TouchPhase phase = m_input->GetTouch(0).phase;
        // A cancelled touch counts as a release, or the drag would outlast it.
        return phase == input::TouchPhase::Ended || phase == input::TouchPhase::Canceled;
    }
    return m_input->GetMouseButtonUp(input::MouseButton::Left);
}

// Degrees around the pivot's point on the screen, from -180 to 180. A drag uses the difference
// between two of these.
float BackgroundCarousel::PointerAngle() const {
    engine::Vector2 pointer;
    if (!PointerPosition(pointer)) {
        return 0.0f;
    }
    engine::Vector2 centre;
    if (const auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
        const ui::Rect area = rect->ScreenRect();
        centre = {area.min.x + (area.max.x - area.min.x) * rect->Pivot().x,
                  area.min.y + (area.max.y - area.min.y) * rect->Pivot().y};
    }
    return std::atan2(pointer.y - centre.y, pointer.x - centre.x) * kDegreesPerRadian;
}

// Records where the drag begins, so the wheel turns by the pointer's travel and does not jump to
// it on the press.
void BackgroundCarousel::Select() {
    IsSelected = true;
    startDragAngle = PointerAngle();
    startDragRotation = currentRotationValue;
}

void BackgroundCarousel::LateUpdate() {
    const engine::Engine* engine = GetEngine();
    // Without an engine the step is 0: nothing eases, but placing and pointer handling still run.
    Tick(engine != nullptr ? engine->Time().unscaledDeltaTime : 0.0f);
}

void BackgroundCarousel::Tick(float dt) {
    const float step = itemStepAmount;
    // 1. Movement.
    if (step > 0.0f) {
        // Snapping the target rather than the result makes the wheel settle on a card even when a
        // drag leaves the target between two. At dt 0.025 and relaxAmount 4 it covers a tenth of
        // the remaining way; the clamp keeps a long frame from overshooting.
        const float snapped = step * RoundEven(targetRotationValue / step);
        currentRotationValue += (snapped - currentRotationValue) * std::clamp(dt * relaxAmount, 0.0f, 1.0f);
        const float distance = std::abs(currentRotationValue - snapped);
        IsMoving = distance > step * 0.25f;
        if (isAutoMoving && distance < step * 0.25f) {
            isAutoMoving = false;
        }
    }
    // 2. Arrows.
    if (engine::GameObject* previous = previousArrow.Get()) {
        // The thresholds sit half a step inside the end rests, so rounding errors cannot flip an
        // arrow. With 4 cards this one hides at 0.25, the last card, and the next arrow hides at
        // 1, card 0.
        previous->SetActive(targetRotationValue > step * 1.5f);
    }
    if (engine::GameObject* next = nextArrow.Get()) {
        next->SetActive(targetRotationValue < 1.0f - step * 0.5f);
    }
    // 3. Placing.
    if (itemCount > 0) {
        const float scale = RadiusScale();
        const engine::Vector3 centre = GetGameObject().GetTransform().Position();
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A card at rest in front gets 0.5, the middle of the arc. With 4 cards on 0 to 180
            // and card 0 in front, card 1 stands at 135 degrees and card 2 at 180, which the
            // strict comparison below hides.
            const float angle = minAngle + (step * static_cast<float>(i) + currentRotationValue - 0.5f) *
                                               (maxAngle - minAngle);
            const float radians = angle / kDegreesPerRadian;
            const engine::Vector3 offset{radius * std::cos(radians) * scale,
                                         -radius * std::sin(radians) * scale, 0.0f};
            items[i]->Root().SetPosition(centre + offset);
            if (minAngle < angle && angle < maxAngle) {
                items[i]->Show();
            } else {
                items[i]->Hide();
            }
        }
    }
    // 4. Pointer zones.
    engine::Vector2 pointer;
    const bool hasPointer = PointerPosition(pointer);
    const auto inside = [&](const engine::ObjectRef<ui::RectTransform>& area) {
        const ui::RectTransform* rect = area.Get();
        return hasPointer && rect != nullptr && rect->ScreenRect().Contains(pointer);
    };
    IsPointerInCarouselArea = inside(carouselArea);
    IsPointerInExitArea = inside(exitArea);
    // 5. Background.
    UpdateBackground(dt);
    // 6. Selection report.
    if (const int selected = SelectedItemIndex(); selected != previouslySelectedItem) {
        // The index changes as the wheel passes halfway between two cards, so listeners hear of it
        // before the wheel rests.
        previouslySelectedItem = selected;
        onSelectedItemChanged.Dispatch();
    }
    // 7. Drag start.
    if (IsPointerInCarouselArea && PrimaryPointerDown() && !isAutoMoving) {
        Select();
        onBeginDrag.Dispatch();
    }
    // 8. Dragging.
    if (IsSelected) {
        if (PrimaryPointerUp()) {
            IsSelected = false;
            onEndDrag.Dispatch();
        } else if (maxAngle == minAngle) {
            if (!m_loggedAngles) {
                m_loggedAngles = true;
                Logging::LogWarning(LoggingChannel::Ui,
                                    "[BackgroundCarousel] " + GetGameObject().Name() +
                                        ": the arc's angles are equal, so a drag turns nothing.",
                                    this);
            }
        } else {
            // The arc is the divisor, hence the branch for equal angles. On a 180 degree arc with
            // multiplier 1, 45 degrees turn 0.25: from 0.75 to 0.5, one card on out of 4.
            const float turned =
                (PointerAngle() - startDragAngle) * carouselSpeedMultiplier / std::abs(maxAngle - minAngle);
            targetRotationValue = std::clamp(startDragRotation - turned, step, 1.0f);
        }
    }
}

void BackgroundCarousel::UpdateBackground(float dt) {
    ui::Image* image = backgroundImage.Get();
    if (image == nullptr) {
        return;
    }
    if (!IsMoving && !IsSelected) {
        // At rest the colour is set at once; easing applies while moving or dragging.
        image->SetColor(backgroundDisabledColor);
        return;
    }
    const engine::Color& base = IsSelected ? backgroundEnabledColor : backgroundDisabledColor;
    const float t = std::clamp(RotationInItemRange(), 0.0f, 1.0f);
    const engine::Color tinted = Multiply(base, backgroundNoItemColor);
    // Between cards the aim is the tinted colour, on a card the plain one: base 0.5 and tint 0.8
    // give 0.4 to 0.5, and 0.45 at t = 0.5.
    const engine::Color aim{tinted.r + (base.r - tinted.r) * t, tinted.g + (base.g - tinted.g) * t,
                            tinted.b + (base.b - tinted.b) * t, tinted.a + (base.a - tinted.a) * t};
    image->SetColor(
        engine::Color::Lerp(image->GetColor(), aim, std::clamp(backgroundAnimationSpeed * dt, 0.0f, 1.0f)));
}

}  // namespace fd
