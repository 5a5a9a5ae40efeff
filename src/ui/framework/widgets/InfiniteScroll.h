#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class RectTransform;
class RichTextLabel;
class ScrollRect;
}  // namespace fd::ui

namespace fd {

// A view of a recycled list: the list gives it the index of the item it shows.
class IInfiniteItem {
public:
    virtual ~IInfiniteItem() = default;
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int index) = 0;
    // Called with true while the view holds an item, false while it holds none.
    virtual void SetActive(bool active) = 0;
    virtual ui::RectTransform* Rect() = 0;
    virtual engine::GameObject& SceneObject() = 0;
};

// The base of a list's view template: a view without an item is switched off.
class InfiniteItem : public engine::CloneableComponent<InfiniteItem>, public IInfiniteItem {
public:
    InfiniteItem() = default;
    InfiniteItem(const InfiniteItem& other) : CloneableComponent(other), IInfiniteItem(other) {}

    int GetIndex() const override { return Index; }
    void SetIndex(int index) override { Index = index; }
    void SetActive(bool active) override;
    // The rectangle of its own object, taken on first use.
    ui::RectTransform* Rect() override;
    engine::GameObject& SceneObject() override { return GetGameObject(); }

    int Index = -1;

private:
    engine::ObjectRef<ui::RectTransform> _rect;
};

// A long list of variable-sized items shown with a small ring of views: item i lives in slot
// i mod L, and as the list scrolls the view leaving one edge is moved to the other and refilled
// (at most one a frame, only while the scroll view moves). Vertical (Type 0, top down) or
// horizontal (left to right). Dragged beyond an end it shows that end's pull label, and a release
// beyond the threshold reports OnPull.
//
// Its object carries the scroll view; the content is the first child of the scroll view's
// viewport. The ring is made at the first InitData with items: L = round(viewport / average item
// size) + 4, an average below 1 taken as 1; RefreshViews alone makes it anew. OnHeight (vertical)
// or OnWidth (horizontal) is asked for each item's size; without it the list lays nothing out
// (logged once). Main thread only.
class InfiniteScroll final : public engine::CloneableComponent<InfiniteScroll>, public ui::IDropHandler {
public:
    enum class Direction { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    using HeightItem = std::function<int(int index)>;

    static constexpr int UPDATE_TIME_DIFF = 500;
    static constexpr float SCROLL_SPEED = 50.0f;
    static constexpr float SCROLL_DURATION = 0.25f;
    // The usual name of a list's view template.
    static constexpr const char* kItemTemplate = "ItemTemplate";
    static constexpr const char* kTopLabel = "TopLabel";
    static constexpr const char* kBottomLabel = "BottomLabel";
    static constexpr const char* kLeftLabel = "LeftLabel";
    static constexpr const char* kRightLabel = "RightLabel";

    InfiniteScroll() = default;
    InfiniteScroll(const InfiniteScroll& other);

    HeightItem OnHeight;
    HeightItem OnWidth;
    std::function<void(int index, ::fd::InfiniteItem& view)> OnFill = [](int, ::fd::InfiniteItem&) {};
    std::function<void(Direction direction)> OnPull = [](Direction) {};

    // The view template (kept inactive by its owner).
    engine::ObjectRef<::fd::InfiniteItem> InfiniteItem;
    int TopPadding = 10;
    int BottomPadding = 10;
    int LeftPadding = 10;
    int RightPadding = 10;
    int ItemSpacing = 2;
    std::string TopPullLabel = "Pull to refresh";
    std::string BottomPullLabel = "Pull to refresh";
    std::string LeftPullLabel = "Pull to refresh";
    std::string RightPullLabel = "Pull to refresh";
    std::string TopReleaseLabel = "Release to load";
    std::string BottomReleaseLabel = "Release to load";
    std::string LeftReleaseLabel = "Release to load";
    std::string RightReleaseLabel = "Release to load";
    bool IsPullTop = true;
    bool IsPullBottom = true;
    bool IsPullLeft = true;
    bool IsPullRight = true;
    float PullValue = 1.5f;
    float LabelOffset = 85.0f;
    int Type = 0;

    void InitData(int count);
    void ApplyDataTo(int count, int newCount, Direction direction);
    void MoveDataTo(int index, float height);
    void Recycle(int index);
    void RecycleAll();
    void UpdateVisible();
    void RefreshViews();
    void MoveToSide(Direction direction);
    // Every view of the ring, in slot order.
    std::vector<::fd::InfiniteItem*> VisibleViews() const;

    bool Enabled() const { return _enabled; }
    void SetRecyclingEnabled(bool enabled) { _enabled = enabled; }
    int Count() const { return _count; }
    int RingLength() const { return static_cast<int>(_views.size()); }
    // The view of a slot, or null.
    ::fd::InfiniteItem* ViewAt(int slot) const;
    ui::RichTextLabel* Label(Direction direction) const;
    bool CanLoad(Direction direction) const;
    // The content length of the last layout.
    float ContentLength() const { return m_contentLength; }
    // How many views were refilled since the list was made (by the per-frame step and the
    // layouts alike).
    long long Refills() const { return m_refills; }

    void OnDrop(const ui::PointerEventData& data) override;
    // The per-frame recycling step (Update runs it while the list is enabled).
    void RecycleStep();

    // Lets a test replace the wall clock that spaces MoveToSide calls.
    std::function<std::chrono::steady_clock::time_point()> Now;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    bool Vertical() const { return Type == 0; }
    bool HasSizer() const;
    int SizeOf(int index) const;
    // Fills the sizes and positions of `count` items and returns the content length.
    float CalcSizesPositions(int count);
    void CreateViews();
    void DestroyViews();
    float ViewportLength() const;
    float ContentOffset() const;  // how far the content is scrolled from its leading edge
    void SetContentOffset(float offset);
    void SetContentLength(float length);
    void PlaceView(int slot, int item);
    void FillView(int slot, int item);
    void MakeLabels();
    ui::RichTextLabel* MakeLabel(const char* name, bool leading);
    void OnScrollChanged();
    void UpdateLabel(ui::RichTextLabel* label, bool pulled, bool released, const std::string& pullText,
                     const std::string& releaseText);
    int NextPosition(float edge) const;
    engine::Routine MoveTo(Direction direction);
    bool WarnedNoSizer();

    engine::ObjectRef<ui::ScrollRect> _scroll;
    engine::ObjectRef<ui::RectTransform> _content;
    engine::ObjectRef<ui::RichTextLabel> m_leadingLabel;
    engine::ObjectRef<ui::RichTextLabel> m_trailingLabel;
    std::vector<::fd::InfiniteItem*> _views;
    std::vector<engine::ObjectRef<::fd::InfiniteItem>> m_viewRefs;
    std::vector<int> _sizes;
    std::vector<float> _positions;
    bool _isCanLoadLeading = false;
    bool _isCanLoadTrailing = false;
    int _previousPosition = -1;
    int _count = 0;
    std::chrono::steady_clock::time_point _lastMoveTime{};
    bool m_moved = false;
    float _previousScrollPosition = 0.0f;
    bool _enabled = true;
    bool m_warnedNoSizer = false;
    float m_contentLength = 0.0f;
    long long m_refills = 0;
    signals::ScopedConnection m_valueChanged;
    engine::RoutineHandle m_moveRoutine;
};

}  // namespace fd
