/*
 * Shows a long list through a small ring of reused item views. InitData asks a callback for the
 * item sizes, builds the ring if there is none and fills it from the start; Update then advances
 * it by at most one item per frame as the content scrolls. Item i goes into slot i % ring length,
 * and scrolling, adding and removing all depend on that mapping. Scroll events separately drive
 * the pull labels and the flags that OnDrop turns into a pull report. The size callback for the
 * scroll axis must be registered before data is given.
 */
#include "ui/framework/widgets/InfiniteScroll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace fd {

// --- InfiniteItem ---

void InfiniteItem::SetActive(bool active) {
    if (GetGameObject().ActiveSelf() != active) {
        GetGameObject().SetActive(active);
    }
}

ui::RectTransform* InfiniteItem::Rect() {
    // The lookup is repeated for as long as the reference reads null, so a rect added later is
    // still found.
    if (_rect.Get() == nullptr) {
        _rect = GetGameObject().GetComponent<ui::RectTransform>();
    }
    return _rect.Get();
}

// --- InfiniteScroll ---

InfiniteScroll::InfiniteScroll(const InfiniteScroll& other)
    : CloneableComponent(other),
      IDropHandler(other),
      OnHeight(other.OnHeight),
      OnWidth(other.OnWidth),
      InfiniteItem(other.InfiniteItem),
      TopPadding(other.TopPadding),
      BottomPadding(other.BottomPadding),
      LeftPadding(other.LeftPadding),
      RightPadding(other.RightPadding),
      ItemSpacing(other.ItemSpacing),
      TopPullLabel(other.TopPullLabel),
      BottomPullLabel(other.BottomPullLabel),
      LeftPullLabel(other.LeftPullLabel),
      RightPullLabel(other.RightPullLabel),
      TopReleaseLabel(other.TopReleaseLabel),
      BottomReleaseLabel(other.BottomReleaseLabel),
      LeftReleaseLabel(other.LeftReleaseLabel),
      RightReleaseLabel(other.RightReleaseLabel),
      IsPullTop(other.IsPullTop),
      IsPullBottom(other.IsPullBottom),
      IsPullLeft(other.IsPullLeft),
      IsPullRight(other.IsPullRight),
      PullValue(other.PullValue),
      LabelOffset(other.LabelOffset),
      Type(other.Type) {}

void InfiniteScroll::OnCloned(const engine::CloneMap& clones) {
    // The copy constructor takes over settings and size callbacks but no views or counts, so the
    // template is the one reference to remap; the copy finds its own scroll view and content in
    // Awake.
    InfiniteItem = clones.Remap(InfiniteItem);
}

void InfiniteScroll::Awake() {
    _scroll = GetGameObject().GetComponent<ui::ScrollRect>();
    if (ui::ScrollRect* scroll = _scroll.Get()) {
        m_valueChanged = scroll->OnValueChanged().AddListener([this](engine::Vector2) { OnScrollChanged(); });
        if (ui::RectTransform* viewport = scroll->Viewport()) {
            engine::GameObject& port = viewport->GetGameObject();
            // The content is taken as the viewport's first child. This lookup comes before
            // MakeLabels, which adds children of its own to the viewport.
            if (port.ChildCount() > 0) {
                _content = port.GetChild(0).GetComponent<ui::RectTransform>();
            }
        }
    }
    if (_content.Get() == nullptr) {
        engine::Log::Write(engine::LogType::Error,
                           "InfiniteScroll " + Name() + ": no content under its scroll view", this);
    }
    MakeLabels();
}

void InfiniteScroll::OnDestroy() {
    m_valueChanged.Disconnect();
}

bool InfiniteScroll::HasSizer() const {
    return Vertical() ? static_cast<bool>(OnHeight) : static_cast<bool>(OnWidth);
}

// Logs on the first call only, so repeated data changes without a callback don't flood the log.
// The result is true on every call.
bool InfiniteScroll::WarnedNoSizer() {
    if (!m_warnedNoSizer) {
        m_warnedNoSizer = true;
        engine::Log::Write(engine::LogType::Error,
                           "InfiniteScroll " + Name() + ": " + (Vertical() ? "OnHeight" : "OnWidth") +
                               " is not registered; nothing is laid out",
                           this);
    }
    return true;
}

int InfiniteScroll::SizeOf(int index) const {
    return Vertical() ? OnHeight(index) : OnWidth(index);
}

// Fills the size and position tables and returns the content length. The callers check HasSizer
// first, because SizeOf calls the callback directly. With sizes 100 and 50, spacing 10 and padding
// 5 at both ends, the items start at 5 and 115 and the length is 170.
float InfiniteScroll::CalcSizesPositions(int count) {
    _sizes.resize(static_cast<std::size_t>(count));
    _positions.resize(static_cast<std::size_t>(count));
    float sum = 0.0f;
    const float lead = static_cast<float>(Vertical() ? TopPadding : LeftPadding);
    const float trail = static_cast<float>(Vertical() ? BottomPadding : RightPadding);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        _sizes[at] = SizeOf(i);
        const float edge = sum + lead + static_cast<float>(ItemSpacing) * static_cast<float>(i);
        // Vertical positions are negative because the views hang from the content's top edge and y
        // grows upwards.
        _positions[at] = Vertical() ? -edge : edge;
        sum += static_cast<float>(_sizes[at]);
    }
    // There is one gap fewer than there are items, and an empty list must not get a negative gap.
    const float spacing = count > 0 ? static_cast<float>(ItemSpacing) * static_cast<float>(count - 1) : 0.0f;
    return lead + trail + sum + spacing;
}

float InfiniteScroll::ViewportLength() const {
    const auto* own = GetGameObject().GetComponent<ui::RectTransform>();
    if (own == nullptr) {
        return 0.0f;
    }
    return Vertical() ? own->Height() : own->Width();
}

// Builds the ring once, from the sizes last calculated; with views present or no sizes it does
// nothing. The type is written ::fd::InfiniteItem because the member of the same name hides it
// inside this class.
void InfiniteScroll::CreateViews() {
    if (!_views.empty() || _sizes.empty()) {
        return;
    }
    ::fd::InfiniteItem* prototype = InfiniteItem.Get();
    ui::RectTransform* content = _content.Get();
    if (prototype == nullptr || content == nullptr) {
        engine::Log::Write(engine::LogType::Error,
                           "InfiniteScroll " + Name() + ": no view template or content", this);
        return;
    }
    long long total = 0;
    for (const int size : _sizes) {
        total += size;
    }
    // The average in whole units, at least 1, so that zero sizes make a ring too.
    const long long average = std::max<long long>(total / static_cast<long long>(_sizes.size()), 1);
    const double ratio = static_cast<double>(ViewportLength()) / static_cast<double>(average);
    // Enough average items to fill the visible length, plus four spare: a length of 500 with an
    // average of 100 gives 5 + 4 = 9 views. Clamping before the cast keeps a huge ratio within
    // int.
    const int length = static_cast<int>(std::clamp(std::nearbyint(ratio), 0.0, 10000.0)) + 4;
    _views.reserve(static_cast<std::size_t>(length));
    m_viewRefs.reserve(static_cast<std::size_t>(length));
    for (int slot = 0; slot < length; ++slot) {
        engine::GameObject* copy = engine::Instantiate(prototype->GetGameObject(), &content->GetGameObject());
        if (copy == nullptr) {
            break;
        }
        copy->SetName("Item" + std::to_string(slot));
        auto* view = copy->GetComponent<::fd::InfiniteItem>();
        // A copy without the item component can't serve as a view, so it is destroyed and the ring
        // stays at the slots made so far.
        if (view == nullptr) {
            engine::Destroy(copy);
            break;
        }
        copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (ui::RectTransform* rect = view->Rect()) {
            // Pivot and anchors sit on the leading edge and stretch across the other axis.
            // PlaceView relies on this: it writes only the position and size along the scroll
            // axis.
            if (Vertical()) {
                rect->SetPivot({0.5f, 1.0f});
                rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            } else {
                rect->SetPivot({0.0f, 0.5f});
                rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            }
            rect->SetOffsetMin({0.0f, 0.0f});
            rect->SetOffsetMax({0.0f, 0.0f});
        }
        _views.push_back(view);
        // Kept beside the plain pointer so that DestroyViews can tell which views still exist.
        m_viewRefs.emplace_back(view);
    }
}

void InfiniteScroll::DestroyViews() {
    for (const auto& ref : m_viewRefs) {
        if (::fd::InfiniteItem* view = ref.Get()) {
            engine::Destroy(&view->GetGameObject());
        }
    }
    _views.clear();
    m_viewRefs.clear();
}

// Distance scrolled from the start, growing forwards on both axes: the content moves up in a
// vertical list but towards negative x in a horizontal one, hence the sign. SetContentOffset
// applies the same sign in reverse.
float InfiniteScroll::ContentOffset() const {
    const ui::RectTransform* content = _content.Get();
    if (content == nullptr) {
        return 0.0f;
    }
    return Vertical() ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

void InfiniteScroll::SetContentOffset(float offset) {
    if (ui::RectTransform* content = _content.Get()) {
        const engine::Vector2 at = content->AnchoredPosition();
        content->SetAnchoredPosition(Vertical() ? engine::Vector2{at.x, offset}
                                                : engine::Vector2{-offset, at.y});
    }
}

void InfiniteScroll::SetContentLength(float length) {
    m_contentLength = length;
    if (ui::RectTransform* content = _content.Get()) {
        const engine::Vector2 size = content->SizeDelta();
        content->SetSizeDelta(Vertical() ? engine::Vector2{size.x, length} : engine::Vector2{length, size.y});
    }
}

void InfiniteScroll::PlaceView(int slot, int item) {
    ui::RectTransform* rect = _views[static_cast<std::size_t>(slot)]->Rect();
    if (rect == nullptr) {
        return;
    }
    const float position = _positions[static_cast<std::size_t>(item)];
    const auto size = static_cast<float>(_sizes[static_cast<std::size_t>(item)]);
    const engine::Vector2 at = rect->AnchoredPosition();
    const engine::Vector2 delta = rect->SizeDelta();
    if (Vertical()) {
        rect->SetAnchoredPosition({at.x, position});
        rect->SetSizeDelta({delta.x, size});
    } else {
        rect->SetAnchoredPosition({position, at.y});
        rect->SetSizeDelta({size, delta.y});
    }
}

void InfiniteScroll::FillView(int slot, int item) {
    ::fd::InfiniteItem* view = _views[static_cast<std::size_t>(slot)];
    // Position, size and index are set before OnFill runs, so the handler gets a view that is
    // already laid out for its item.
    PlaceView(slot, item);
    view->SetIndex(item);
    ++m_refills;
    if (OnFill) {
        OnFill(item, *view);
    }
}

// Restarts the list at its beginning. A negative count is taken as zero, and without a size
// callback the previous state is left as it was.
void InfiniteScroll::InitData(int count) {
    count = std::max(count, 0);
    if (!HasSizer()) {
        WarnedNoSizer();
        return;
    }
    // The sizes must come before CreateViews, which derives the ring length from their average.
    // With a count of 0 and no ring yet, no views are made until a later call brings items.
    const float length = CalcSizesPositions(count);
    CreateViews();
    _previousPosition = 0;
    _count = count;
    SetContentLength(length);
    SetContentOffset(0.0f);
    for (int slot = 0; slot < RingLength(); ++slot) {
        // When the list is shorter than the ring, the surplus views are hidden and left unfilled.
        _views[static_cast<std::size_t>(slot)]->SetActive(slot < count);
        if (slot < count) {
            FillView(slot, slot);
        }
    }
}

// Gives the neighbour to step to, never the current item. If item 2 ends at 320, an edge of 330
// gives 3 and an edge of 300 gives 1; from item 0 the result can be -1, which callers must handle.
// The position table must not be empty.
int InfiniteScroll::NextPosition(float edge) const {
    const int p = std::clamp(_previousPosition, 0, std::max(_count - 1, 0));
    const float itemEnd = std::fabs(_positions[static_cast<std::size_t>(p)]) +
                          static_cast<float>(_sizes[static_cast<std::size_t>(p)]);
    return edge > itemEnd ? p + 1 : p - 1;
}

void InfiniteScroll::Update() {
    if (_enabled) {
        RecycleStep();
    }
}

void InfiniteScroll::RecycleStep() {
    const int length = RingLength();
    if (_count == 0 || length == 0 || _positions.empty()) {
        return;
    }
    const float edge = ContentOffset() - static_cast<float>(ItemSpacing);
    // At the start of the list slot 0 should hold item 0 at the leading padding. After a fast jump
    // back, single steps may not have caught up, so a first view more than 10 units past its place
    // causes a full refill. With a top padding of 5, that means y below -15.
    if (edge <= 0.0f) {
        if (ui::RectTransform* first = _views.front()->Rect()) {
            const bool displaced =
                Vertical() ? first->AnchoredPosition().y < -static_cast<float>(TopPadding) - 10.0f
                           : first->AnchoredPosition().x > static_cast<float>(LeftPadding) + 10.0f;
            if (displaced) {
                InitData(_count);
                return;
            }
        }
    }
    if (edge < 0.0f) {
        return;
    }
    // The count may have shrunk since the last frame, so the stored position is brought back into
    // range before it is used as an index.
    _previousPosition = std::clamp(_previousPosition, 0, _count - 1);
    const int p = _previousPosition;
    const int next = NextPosition(edge);
    if (next < 0) {
        return;
    }
    ui::ScrollRect* scroll = _scroll.Get();
    const engine::Vector2 velocity = scroll != nullptr ? scroll->Velocity() : engine::Vector2{};
    // A ring step is taken only while the scroll view reports movement along its axis; content
    // that is merely placed somewhere is not recycled here.
    if ((Vertical() ? velocity.y : velocity.x) == 0.0f) {
        return;
    }
    if (next > p) {
        // Going forwards, the view of item next - 1 is reused for the item entering at the far
        // end. With 9 views and next at 9, the slot is 8 and the entering item 17, and 17 % 9 is 8
        // again.
        const int wrapped = next % length;
        const int slot = (wrapped == 0 ? length : wrapped) - 1;
        const int entering = next + length - 1;
        // Near the end of the list no item is left to enter, so the view keeps the item it has
        // while the position still advances.
        if (entering < _count) {
            FillView(slot, entering);
        }
    } else if (next < p) {
        // Going backwards, the item before the current one returns to its own slot, replacing
        // whatever item that slot held.
        FillView(next % length, next);
    }
    _previousPosition = next;
}

void InfiniteScroll::ApplyDataTo(int count, int newCount, Direction direction) {
    count = std::max(count, 0);
    if (!HasSizer()) {
        WarnedNoSizer();
        return;
    }
    _count = count;
    // With no ring yet, or one that can hold the whole list, a plain restart is enough. Past this
    // point the count exceeds a non-empty ring, so the tables that NextPosition reads have
    // entries.
    if (RingLength() == 0 || RingLength() >= count) {
        InitData(count);
        return;
    }
    const float length = CalcSizesPositions(count);
    SetContentLength(length);
    newCount = std::clamp(newCount, 0, count);
    float offset = 0.0f;
    // Items added in front push the older ones down, so the content is scrolled by their sizes and
    // gaps to keep the older ones in view: two items of 100 with spacing 10 give an offset of 220.
    if (direction == Direction::Top) {
        for (int i = 0; i < newCount; ++i) {
            offset += static_cast<float>(_sizes[static_cast<std::size_t>(i)] + ItemSpacing);
        }
        _previousPosition = newCount;
    } else {
        float added = 0.0f;
        for (int i = count - newCount; i < count; ++i) {
            added += static_cast<float>(_sizes[static_cast<std::size_t>(i)] + ItemSpacing);
        }
        // Puts the far edge of the visible area where the added items begin. A length of 1000 with
        // 220 added and 500 visible gives 280.
        offset = length - added - ViewportLength();
    }
    SetContentOffset(offset);
    int next = NextPosition(ContentOffset() - static_cast<float>(ItemSpacing));
    if (next < 0) {
        next = 1;
        _previousPosition = 0;
    }
    const int ring = RingLength();
    for (int item = next; item < count && item < next + ring; ++item) {
        const int slot = item % ring;
        _views[static_cast<std::size_t>(slot)]->SetActive(true);
        FillView(slot, item);
    }
}

// Refills the ring from the given item onwards after a removal. With 9 views, 19 items left and
// index 15, items 15 to 18 go to slots 6, 7, 8 and 0. Index 19 then hides slot 1 and stops
// advancing, so the remaining steps repeat that slot, and slots 2 to 5 keep the earlier items.
void InfiniteScroll::MoveDataTo(int index, float height) {
    SetContentLength(height);
    const int ring = RingLength();
    for (int step = 0; step < ring; ++step) {
        const int slot = index % ring;
        ::fd::InfiniteItem* view = _views[static_cast<std::size_t>(slot)];
        view->SetIndex(index);
        if (index < _count) {
            view->SetActive(true);
            FillView(slot, index);
            ++index;
        } else {
            view->SetActive(false);
        }
    }
}

void InfiniteScroll::Recycle(int index) {
    if (_count == 0 || !HasSizer()) {
        return;
    }
    // The count drops before the sizes are asked for again, so the callback must already answer
    // for the list without the removed item.
    --_count;
    const float length = CalcSizesPositions(_count);
    for (::fd::InfiniteItem* view : _views) {
        if (view->GetIndex() == index) {
            view->SetActive(false);
            MoveDataTo(std::max(index, 0), length);
            return;
        }
    }
}

// Hides the views but keeps the ring for reuse; a count of zero also stops RecycleStep.
void InfiniteScroll::RecycleAll() {
    _count = 0;
    for (::fd::InfiniteItem* view : _views) {
        view->SetActive(false);
    }
}

void InfiniteScroll::UpdateVisible() {
    for (int slot = 0; slot < RingLength(); ++slot) {
        ::fd::InfiniteItem* view = _views[static_cast<std::size_t>(slot)];
        view->SetActive(slot < _count);
        if (slot < _count && OnFill) {
            // Each view is filled again for the item it holds now, without moving it, so this
            // suits changed contents but not changed sizes.
            OnFill(view->GetIndex(), *view);
        }
    }
}

// Replaces the ring with new copies of the template, sized by the last calculated sizes. The new
// views are not filled here; that takes a following InitData or ApplyDataTo.
void InfiniteScroll::RefreshViews() {
    if (_views.empty()) {
        return;
    }
    DestroyViews();
    CreateViews();
}

std::vector<::fd::InfiniteItem*> InfiniteScroll::VisibleViews() const {
    // This is a copy of the whole ring in slot order, hidden views included.
    return _views;
}

::fd::InfiniteItem* InfiniteScroll::ViewAt(int slot) const {
    return slot >= 0 && slot < RingLength() ? _views[static_cast<std::size_t>(slot)] : nullptr;
}

// --- Pull labels ---

void InfiniteScroll::MakeLabels() {
    m_leadingLabel = MakeLabel(Vertical() ? kTopLabel : kLeftLabel, true);
    m_trailingLabel = MakeLabel(Vertical() ? kBottomLabel : kRightLabel, false);
}

ui::RichTextLabel* InfiniteScroll::MakeLabel(const char* name, bool leading) {
    ui::ScrollRect* scroll = _scroll.Get();
    ui::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (viewport == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = viewport->GetGameObject().CreateChild(name);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // In a vertical list with a LabelOffset of 40, the top label covers the 40 units below the
    // viewport's top edge and the bottom label the 40 units above its bottom edge.
    if (Vertical()) {
        rect.SetPivot({0.5f, leading ? 1.0f : 0.0f});
        rect.SetAnchors({0.0f, leading ? 1.0f : 0.0f}, {1.0f, leading ? 1.0f : 0.0f});
        rect.SetOffsetMin({0.0f, leading ? -LabelOffset : 0.0f});
        rect.SetOffsetMax({0.0f, leading ? 0.0f : LabelOffset});
    } else {
        rect.SetPivot({leading ? 0.0f : 1.0f, 0.5f});
        rect.SetAnchors({leading ? 0.0f : 1.0f, 0.0f}, {leading ? 0.0f : 1.0f, 1.0f});
        rect.SetOffsetMin({leading ? -2.0f * LabelOffset : 0.0f, 0.0f});
        rect.SetOffsetMax({leading ? 0.0f : 2.0f * LabelOffset, 0.0f});
    }
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto& label = object.AddComponent<ui::RichTextLabel>();
    label.SetFontSize(24.0f);
    label.SetAlignment(ui::TextAlignment::Center);
    // The label lies over the scroll area and must not catch the pointer events meant for the
    // list.
    label.SetRaycastTarget(false);
    object.SetActive(false);
    return &label;
}

ui::RichTextLabel* InfiniteScroll::Label(Direction direction) const {
    const bool leading = direction == Direction::Top || direction == Direction::Left;
    return leading ? m_leadingLabel.Get() : m_trailingLabel.Get();
}

bool InfiniteScroll::CanLoad(Direction direction) const {
    const bool leading = direction == Direction::Top || direction == Direction::Left;
    return leading ? _isCanLoadLeading : _isCanLoadTrailing;
}

void InfiniteScroll::UpdateLabel(ui::RichTextLabel* label, bool pulled, bool released,
                                 const std::string& pullText, const std::string& releaseText) {
    if (label == nullptr) {
        return;
    }
    engine::GameObject& object = label->GetGameObject();
    if (!pulled) {
        if (object.ActiveSelf()) {
            object.SetActive(false);
        }
        return;
    }
    if (!object.ActiveSelf()) {
        object.SetActive(true);
    }
    const std::string& text = released ? releaseText : pullText;
    // Scroll events come in quick succession during a drag, so state and text are written only
    // when they differ.
    if (label->Text() != text) {
        label->SetText(text);
    }
}

void InfiniteScroll::OnScrollChanged() {
    // Both flags are worked out afresh on each event, so pulling back before letting go withdraws
    // the load.
    _isCanLoadLeading = false;
    _isCanLoadTrailing = false;
    ui::ScrollRect* scroll = _scroll.Get();
    ui::RectTransform* content = _content.Get();
    if (_views.empty() || scroll == nullptr || content == nullptr) {
        return;
    }
    const float n =
        Vertical() ? scroll->VerticalNormalizedPosition() : scroll->HorizontalNormalizedPosition();
    const float at = Vertical() ? content->AnchoredPosition().y : content->AnchoredPosition().x;
    // The far end is the bottom (n 0 and below) of a vertical list and the right (n 1 and above) of
    // a horizontal one: resting exactly there counts as beyond it, so the overshoot is measured from
    // the last place inside; the leading end's boundary counts as inside.
    const bool beyondFarEnd = Vertical() ? n <= 0.0f : n >= 1.0f;
    float overshoot = 0.0f;
    if (beyondFarEnd) {
        overshoot = at - _previousScrollPosition;
    } else {
        _previousScrollPosition = at;
    }
    // Two limits apply: the label appears beyond LabelOffset and changes to its release text
    // beyond the threshold. With an offset of 40 and a PullValue of 1.5, a top pull at -50 shows
    // the pull text and one at -61 the release text.
    const float threshold = LabelOffset * PullValue;
    if (Vertical()) {
        const bool top = at < -LabelOffset && IsPullTop;
        _isCanLoadLeading = top && at < -threshold;
        UpdateLabel(m_leadingLabel.Get(), top, _isCanLoadLeading, TopPullLabel, TopReleaseLabel);
        const bool bottom = overshoot > LabelOffset && IsPullBottom;
        _isCanLoadTrailing = bottom && overshoot > threshold;
        UpdateLabel(m_trailingLabel.Get(), bottom, _isCanLoadTrailing, BottomPullLabel, BottomReleaseLabel);
    } else {
        // The signs are opposite to the vertical case, because pulling past the left end moves the
        // content towards positive x.
        const bool left = at > LabelOffset && IsPullLeft;
        _isCanLoadLeading = left && at > threshold;
        UpdateLabel(m_leadingLabel.Get(), left, _isCanLoadLeading, LeftPullLabel, LeftReleaseLabel);
        const bool right = overshoot < -LabelOffset && IsPullRight;
        _isCanLoadTrailing = right && overshoot < -threshold;
        UpdateLabel(m_trailingLabel.Get(), right, _isCanLoadTrailing, RightPullLabel, RightReleaseLabel);
    }
}

// Reports at most one end per drop, the leading one first. Clearing the flags afterwards keeps a
// second drop without further scrolling from reporting the same pull again.
void InfiniteScroll::OnDrop(const ui::PointerEventData& /*data*/) {
    if (_isCanLoadLeading) {
        OnPull(Vertical() ? Direction::Top : Direction::Left);
    } else if (_isCanLoadTrailing) {
        OnPull(Vertical() ? Direction::Bottom : Direction::Right);
    }
    _isCanLoadLeading = false;
    _isCanLoadTrailing = false;
}

// --- Moving to an end ---

void InfiniteScroll::MoveToSide(Direction direction) {
    const auto now = Now ? Now() : std::chrono::steady_clock::now();
    // A call too soon after the last accepted one is dropped, not queued. The m_moved flag lets
    // the first call through, when there is no earlier time to compare with.
    if (m_moved && now - _lastMoveTime < std::chrono::milliseconds(UPDATE_TIME_DIFF)) {
        return;
    }
    m_moved = true;
    _lastMoveTime = now;
    // Two running routines would both write the scroll position each frame, so the old one is
    // stopped first.
    if (m_moveRoutine.IsRunning()) {
        StopRoutine(m_moveRoutine);
    }
    if (GetGameObject().ActiveInHierarchy()) {
        m_moveRoutine = StartRoutine(MoveTo(direction));
    }
}

engine::Routine InfiniteScroll::MoveTo(Direction direction) {
    ui::ScrollRect* scroll = _scroll.Get();
    if (scroll == nullptr) {
        co_return;
    }
    const bool vertical = Vertical();
    float speed = SCROLL_SPEED;
    const float start =
        vertical ? scroll->VerticalNormalizedPosition() : scroll->HorizontalNormalizedPosition();
    // Normalized positions run from 0 at the bottom or left to 1 at the top or right.
    const float end = direction == Direction::Bottom || direction == Direction::Left ? 0.0f : 1.0f;
    const float sign =
        (vertical && direction == Direction::Top) || (!vertical && direction == Direction::Right) ? -1.0f
                                                                                                  : 1.0f;
    const auto setVelocity = [scroll, vertical](float value) {
        const engine::Vector2 velocity = scroll->Velocity();
        scroll->SetVelocity(vertical ? engine::Vector2{velocity.x, value}
                                     : engine::Vector2{value, velocity.y});
    };
    float timer = 0.0f;
    while (timer <= 1.0f) {
        const float t = std::clamp(timer, 0.0f, 1.0f);
        // The factor is applied to the already reduced speed, so it falls faster than linearly:
        // with t at 0, 0.25 and 0.5 the speed is 1, 0.75 and 0.375 of its start.
        speed *= 1.0f - t;
        const float position = start + (end - start) * t;
        if (vertical) {
            scroll->SetVerticalNormalizedPosition(position);
        } else {
            scroll->SetHorizontalNormalizedPosition(position);
        }
        setVelocity(speed * sign);
        engine::Engine* engine = GetEngine();
        // Time counts fourfold, so the move takes about a quarter of a second. The loop ends once
        // the timer passes 1, so the last position set can lie short of the end: steps of 0.4 stop
        // at 0.8.
        timer += (engine != nullptr ? engine->Time().deltaTime : 0.0f) * 4.0f;
        co_await engine::NextFrame{};
    }
    // The velocity is set once more after the loop because it has faded by then, and RecycleStep
    // refills nothing at zero velocity.
    setVelocity(SCROLL_SPEED * sign);
}

}  // namespace fd
