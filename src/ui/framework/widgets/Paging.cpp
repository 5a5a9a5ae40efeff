/*
 * Runs two paging widgets: a pager that slides a container from page to page, and a grid that
 * places its children page by page. InitScreen prepares the pager: it records one container
 * position per page and builds the indicator row, and the turning methods rely on both. Buttons
 * and swipes end in NextScreen or PrevScreen, which choose a target that Update then approaches
 * frame by frame while _lerp is set. The grid repeats its whole calculation in LateUpdate, from
 * the parent's size to the position of each item, so changes of size or children are picked up
 * without a call.
 */
#include "ui/framework/widgets/Paging.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/widgets/Scalers.h"

namespace fd {

namespace {

float Length(engine::Vector2 v) {
    // Euclidean length; a delta of (3, 4) gives 5.
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float PageDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// ---- HorizontalScrollSnap ----

HorizontalScrollSnap::HorizontalScrollSnap(const HorizontalScrollSnap& other)
    : engine::CloneableComponent<HorizontalScrollSnap>(other),
      Pagination(other.Pagination),
      PrefabPageIndicator(other.PrefabPageIndicator),
      NextButton(other.NextButton),
      PrevButton(other.PrevButton) {}

// The copy constructor took over the source's references; here each is exchanged for what the
// clone map returns. Page positions, the current page and the button connections are not copied,
// so a clone needs its own InitScreen before it can turn pages.
void HorizontalScrollSnap::OnCloned(const engine::CloneMap& clones) {
    Pagination = clones.Remap(Pagination);
    PrefabPageIndicator = clones.Remap(PrefabPageIndicator);
    NextButton = clones.Remap(NextButton);
    PrevButton = clones.Remap(PrevButton);
}

engine::Transform* HorizontalScrollSnap::Container() const {
    const engine::GameObject& object = GetGameObject();
    return object.ChildCount() > 0 ? &object.GetChild(0).GetTransform() : nullptr;
}

// The listeners capture this, so their connections are collected in m_buttons and dropped in
// OnDisable. Without that, each new enabling would add another listener and one click would turn
// several pages.
void HorizontalScrollSnap::OnEnable() {
    if (engine::GameObject* next = NextButton.Get()) {
        if (auto* button = next->GetComponent<ui::Button>()) {
            m_buttons += button->OnClick().AddListener([this] { NextScreen(); });
        }
    }
    if (engine::GameObject* prev = PrevButton.Get()) {
        if (auto* button = prev->GetComponent<ui::Button>()) {
            m_buttons += button->OnClick().AddListener([this] { PrevScreen(); });
        }
    }
}

void HorizontalScrollSnap::OnDisable() {
    m_buttons.DisconnectAll();
}

void HorizontalScrollSnap::InitScreen(int totalPagesCount) {
    engine::Transform* container = Container();
    if (container == nullptr) {
        Logging::LogWarning(LoggingChannel::Ui,
                            "[HorizontalScrollSnap] " + GetGameObject().Name() + " has no page container.",
                            this);
        return;
    }
    // The start position is read on the first call only. Later the container may stand on another
    // page, and reading it again would shift the whole row.
    if (!_isInited) {
        _isInited = true;
        _containerStartPosition = container->LocalPosition();
    }
    _currentScreen = 0;
    container->SetLocalPosition(_containerStartPosition);
    const ui::RectTransform* parent = GetGameObject().Parent() != nullptr
                                          ? GetGameObject().Parent()->GetComponent<ui::RectTransform>()
                                          : nullptr;
    // Without a parent rectangle the width is 0 and all page positions coincide with the start.
    const float width = parent != nullptr ? parent->Size().x : 0.0f;
    DistributePages();
    InitPaginator(totalPagesCount);
    _screens = totalPagesCount;
    _lerp = false;
    _positions.clear();
    for (int i = 0; i < totalPagesCount; ++i) {
        // The container moves left to show pages further right: with a width of 800 and a start at
        // x = 0, the positions are 0, -800 and -1600.
        _positions.push_back(_containerStartPosition -
                             engine::Vector3{width * static_cast<float>(i), 0.0f, 0.0f});
    }
    // Comes after InitPaginator because it reads the page count and the toggles prepared there.
    UpdatePagination(0);
}

void HorizontalScrollSnap::DistributePages() {
    engine::Transform* container = Container();
    if (container == nullptr) {
        return;
    }
    const float screenWidth = UiScreenPixelSize(*this).x;
    const ui::RectTransform* own = GetGameObject().GetComponent<ui::RectTransform>();
    const engine::Vector2 size = own != nullptr ? own->Size() : engine::Vector2{};
    engine::GameObject& pages = container->GetGameObject();
    for (std::size_t i = 0; i < pages.ChildCount(); ++i) {
        if (auto* page = pages.GetChild(i).GetComponent<ui::RectTransform>()) {
            // Pages stand one screen width apart, while their size is that of this object's own
            // rectangle.
            page->SetAnchoredPosition({screenWidth * static_cast<float>(i), 0.0f});
            page->SetSize(size);
        }
    }
    if (auto* rect = pages.GetComponent<ui::RectTransform>()) {
        const std::size_t n = pages.ChildCount();
        // The right edge is pushed out by the pages after the first: three pages on a screen 1000
        // wide give 2000. An empty container gets zero, which also keeps n - 1 from wrapping
        // around.
        rect->SetOffsetMax(n > 0 ? engine::Vector2{screenWidth * static_cast<float>(n - 1), 0.0f}
                                 : engine::Vector2{});
    }
}

void HorizontalScrollSnap::InitPaginator(int newTotalPagesCount) {
    _currentPagesCount = newTotalPagesCount;
    ItemContainer* pagination = Pagination.Get();
    ui::Toggle* prefab = PrefabPageIndicator.Get();
    if (pagination != nullptr && prefab != nullptr) {
        // The container is set up once; later calls only add or remove indicators. The template
        // needs a poolable component for this and gets one if it has none.
        if (!pagination->IsInstantiateed()) {
            auto* poolable = prefab->GetGameObject().GetComponent<PoolableSceneObject>();
            if (poolable == nullptr) {
                poolable = &prefab->GetGameObject().AddComponent<PoolableSceneObject>();
            }
            pagination->InstaniteContainer(poolable, 0);
        }
        // A negative count becomes 0 here, since a cast to an unsigned type would turn it into a
        // huge one.
        const auto wanted = static_cast<std::size_t>(std::max(newTotalPagesCount, 0));
        // AddItem returning null ends the loop, which would otherwise never reach the wanted
        // count.
        while (pagination->Count() < wanted && pagination->AddItem() != nullptr) {
        }
        while (pagination->Count() > wanted) {
            pagination->RemoveItem(static_cast<int>(pagination->Count()) - 1);
        }
    }
    _signalOnPaginatorInited.Dispatch(newTotalPagesCount);
}

void HorizontalScrollSnap::UpdatePagination(int currentScreen) {
    ItemContainer* pagination = Pagination.Get();
    // Without an indicator row the switch signal is not sent either.
    if (pagination == nullptr || pagination->GetGameObject().ChildCount() == 0) {
        return;
    }
    // The indicators shown; those given back to the pool wait inactive beside them.
    engine::GameObject& toggles = pagination->GetGameObject().GetChild(0);
    int index = 0;
    for (std::size_t i = 0; i < toggles.ChildCount(); ++i) {
        engine::GameObject& child = toggles.GetChild(i);
        if (!child.ActiveSelf()) {
            continue;
        }
        if (auto* toggle = child.GetComponent<ui::Toggle>()) {
            toggle->SetIsOn(index == currentScreen);
        }
        // Only active children are counted, so pooled indicators do not shift the numbering
        // against the pages.
        ++index;
    }
    // The two flags tell whether there is a page before and a page after: page 0 of 3 sends
    // (false, true), page 2 sends (true, false).
    _signalOnPaginatorSwitched.Dispatch(currentScreen > 0, currentScreen < _currentPagesCount - 1);
}

void HorizontalScrollSnap::Update() {
    engine::Transform* container = Container();
    if (!_lerp || _screens <= 1 || container == nullptr) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    const float dt = engine != nullptr ? engine->Time().deltaTime : 0.0f;
    const engine::Vector3 from = container->LocalPosition();
    // Each frame covers a share of the remaining way: a frame of 0.02 s covers 26 percent. The
    // clamp keeps a long frame, say 0.1 s with a raw factor of 1.3, from overshooting the target.
    const float t = std::clamp(dt * 13.0f, 0.0f, 1.0f);
    container->SetLocalPosition(from + (_lerpTarget - from) * t);
    const float distance = PageDistance(container->LocalPosition(), _lerpTarget);
    // A shrinking share alone would keep creeping towards the target, so the last 0.1 units are
    // jumped.
    if (distance < 0.1f) {
        _lerp = false;
        container->SetLocalPosition(_lerpTarget);
    }
    // Holds for several frames in a row near the target, so listeners of the switch signal must
    // accept repeated calls with the same flags.
    if (distance < 10.0f) {
        UpdatePagination(_currentScreen);
    }
}

void HorizontalScrollSnap::NextScreen() {
    // Set even on the last page, where the index stays and the container just glides to the target
    // already held.
    _lerp = true;
    if (_currentScreen < _screens - 1 && static_cast<std::size_t>(_currentScreen + 1) < _positions.size()) {
        // The index, target and indicators change before the signal, so a listener that asks for
        // CurrentScreen gets the new page.
        ++_currentScreen;
        _lerpTarget = _positions[static_cast<std::size_t>(_currentScreen)];
        UpdatePagination(_currentScreen);
        _signalOnNextPageShow.Dispatch(_currentScreen);
    }
}

void HorizontalScrollSnap::PrevScreen() {
    _lerp = true;
    if (_currentScreen > 0 && static_cast<std::size_t>(_currentScreen - 1) < _positions.size()) {
        --_currentScreen;
        _lerpTarget = _positions[static_cast<std::size_t>(_currentScreen)];
        UpdatePagination(_currentScreen);
        _signalOnPrevPageShow.Dispatch(_currentScreen);
    }
}

void HorizontalScrollSnap::OnBeginDrag(const ui::PointerEventData&) {
    // Stops the glide, as Update would otherwise pull the container away from the finger.
    _lerp = false;
}

void HorizontalScrollSnap::OnDrag(const ui::PointerEventData& data) {
    _lerp = false;
    if (_screens == 1) {
        return;
    }
    if (engine::Transform* container = Container()) {
        const float sign = data.delta.x < 0.0f ? -1.0f : 1.0f;
        engine::Vector3 position = container->LocalPosition();
        // The container moves by the full length of the delta, with only the sign taken from x: a
        // delta of (-3, 4) moves it by -5.
        position.x += Length(data.delta) * sign;
        container->SetLocalPosition(position);
    }
    // Remembers the last real movement for OnEndDrag, whose own delta may be zero.
    if (data.delta != engine::Vector2{}) {
        m_lastDragDelta = data.delta;
    }
    if (_startDrag) {
        _startDrag = false;
    }
}

void HorizontalScrollSnap::OnEndDrag(const ui::PointerEventData& data) {
    _startDrag = true;
    // The release frame's movement; a finger lifted where it last moved to ends with that move.
    const engine::Vector2 movement = data.delta != engine::Vector2{} ? data.delta : m_lastDragDelta;
    // Cleared so that the next drag cannot inherit this direction.
    m_lastDragDelta = {};
    const float length = Length(movement);
    // The horizontal share of the movement, from -1 to 1; distance and speed play no part. A
    // movement of (-6, 8) has length 10 and gives -0.6, which turns to the next page, while (1,
    // 10) gives about 0.1 and only resumes the glide.
    const float d = length > 1e-5f ? movement.x / length : 0.0f;
    if (d <= -0.3f) {
        NextScreen();
    } else if (d >= 0.3f) {
        PrevScreen();
    } else {
        _lerp = true;
    }
}

// ---- HorizontalLayoutSnap ----

void HorizontalLayoutSnap::Awake() {
    _activeItemsCount = 0;
    engine::GameObject* parent = GetGameObject().Parent();
    _containerTransform = engine::ObjectRef<ui::RectTransform>(
        parent != nullptr ? parent->GetComponent<ui::RectTransform>() : nullptr);
}

void HorizontalLayoutSnap::OnEnable() {
    CalcLayout();
}

void HorizontalLayoutSnap::SetCellSize(engine::Vector2 size) {
    _cellSize = size;
    // Updates the counts at once from the last known viewport; the items themselves move with the
    // next PlaceItems.
    CalcLayout();
}

int HorizontalLayoutSnap::ItemsPerPage() const {
    const int product = _horizontalItemsCount * _verticalItemsCount;
    // The default stands in while the grid has no cells, for example before a viewport size is
    // known.
    return product != 0 ? product : _defaultItemsPerPage;
}

void HorizontalLayoutSnap::Refuse(const char* why) {
    // One warning per component: the flag is not reset, so a later refusal for another reason
    // stays silent too.
    if (!m_logged) {
        m_logged = true;
        Logging::LogWarning(
            LoggingChannel::Ui,
            "[HorizontalLayoutSnap] " + GetGameObject().Name() + ": " + why + ", so nothing is placed.",
            this);
    }
}

void HorizontalLayoutSnap::CalcLayout() {
    const float stepX = _cellSize.x + _spacing.x;
    const float stepY = _cellSize.y + _spacing.y;
    if (stepX == 0.0f || stepY == 0.0f) {
        // Zero counts make PlaceItems refuse as well, and the return avoids a division by zero.
        _horizontalItemsCount = 0;
        _verticalItemsCount = 0;
        Refuse("a cell plus its spacing is 0");
        return;
    }
    // One spacing is added to the viewport because the last cell needs no gap after it: 430 units
    // hold four cells of 100 with gaps of 10, as (10 + 430) / 110 = 4.
    _horizontalItemsCount = static_cast<int>(std::floor((_spacing.x + _viewportSize.x) / stepX));
    _verticalItemsCount = static_cast<int>(std::floor((_viewportSize.y + _spacing.y) / stepY));
    // Half of the space left over goes before the first cell. A viewport of 350 with cells of 100
    // and no spacing holds 3 columns and adds 25 to the padding.
    _containerPadding = {
        _padding.x + (_viewportSize.x - stepX * static_cast<float>(_horizontalItemsCount)) * 0.5f,
        _padding.y + (_viewportSize.y - stepY * static_cast<float>(_verticalItemsCount)) * 0.5f};
}

void HorizontalLayoutSnap::LateUpdate() {
    Refresh();
}

void HorizontalLayoutSnap::Refresh() {
    if (const ui::RectTransform* container = _containerTransform.Get()) {
        _viewportSize = container->Size();
    }
    CalcLayout();
    const engine::GameObject& object = GetGameObject();
    int active = 0;
    bool gone = false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        active += object.GetChild(i).ActiveSelf() ? 1 : 0;
    }
    for (const engine::ObjectRef<ui::RectTransform>& item : _items) {
        gone = gone || item.Get() == nullptr;
    }
    // The list is rebuilt only when the number of active children changes or a listed item no
    // longer exists; otherwise its order is kept.
    if (active != _activeItemsCount || gone) {
        _items.clear();
        for (const bool wantActive : {true, false}) {
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                engine::GameObject& child = object.GetChild(i);
                if (child.ActiveSelf() == wantActive && !child.IsDestroyed()) {
                    if (auto* rect = child.GetComponent<ui::RectTransform>()) {
                        _items.emplace_back(rect);
                    }
                }
            }
        }
        _activeItemsCount = active;
    }
    PlaceItems();
}

void HorizontalLayoutSnap::PlaceItems() {
    if (_items.empty()) {
        return;
    }
    const int perPage = _horizontalItemsCount * _verticalItemsCount;
    if (perPage <= 0) {
        Refuse("a page holds no cell");
        return;
    }
    const int count = static_cast<int>(_items.size());
    // Division rounded up: 7 items at 6 per page give (7 + 5) / 6 = 2 pages.
    const int pages = (count + perPage - 1) / perPage;
    const engine::Vector2 anchor = _items.front().Get() != nullptr && _items.front()->ParentRect() != nullptr
                                       ? _items.front()->ParentRect()->Pivot()
                                       : engine::Vector2{0.5f, 0.5f};
    float pageStart = _containerPadding.x;
    for (int p = 0; p < pages; ++p) {
        float x = pageStart;
        float y = -_containerPadding.y;
        for (int r = 0; r < _verticalItemsCount; ++r) {
            x = pageStart;
            for (int c = 0; c < _horizontalItemsCount; ++c) {
                // Skips the rows of earlier pages: with 3 columns and 2 rows, the first cell of
                // page 1 is 3 * (0 + 1 * 2) + 0 = 6.
                const int index = _horizontalItemsCount * (r + p * _verticalItemsCount) + c;
                if (index >= count) {
                    return;
                }
                if (ui::RectTransform* item = _items[static_cast<std::size_t>(index)].Get()) {
                    // With the pivot in the top left corner, x and y name that corner of the cell;
                    // y falls from row to row because it points up.
                    item->SetPivot({0.0f, 1.0f});
                    item->SetAnchors(anchor, anchor);
                    item->SetAnchoredPosition({x, y});
                    item->SetSizeDelta(_cellSize);
                }
                x += _cellSize.x + _spacing.x;
            }
            y -= _cellSize.y + _spacing.y;
        }
        // At this point x lies one step past the last column. With a viewport of 350, cells of 100
        // and neither padding nor spacing, page 0 starts at 25 and page 1 at 325 + 50 = 375, one
        // viewport further.
        pageStart = x + 2.0f * _containerPadding.x - _spacing.x;
    }
}

}  // namespace fd
