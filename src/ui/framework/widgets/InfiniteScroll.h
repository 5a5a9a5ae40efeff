#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace fd {

// A row of an InfiniteScroll: the list gives it the index of the data it shows.
class InfiniteItem : public engine::Component {
public:
    InfiniteItem() = default;
    InfiniteItem(const InfiniteItem& other) : Component(other) {}

    int Index = -1;
};

// A scroll list of rows made from its template row (the child named kItemTemplate, kept inactive):
// InitData(count) keeps one row per index (made from the template as needed, the spare ones
// deactivated), lays them out top down by the height callback and lets the fill callback show each
// row's data. The rows stay the list's and are reused for other indexes. Main thread only.
class InfiniteScroll final : public engine::CloneableComponent<InfiniteScroll> {
public:
    static constexpr const char* kItemTemplate = "ItemTemplate";

    InfiniteScroll() = default;
    InfiniteScroll(const InfiniteScroll& other) : CloneableComponent(other) {}

    std::function<void(int index, InfiniteItem& row)> OnFill;
    std::function<float(int index)> OnHeight;

    void InitData(int count);
    // The rows the list holds, the spare ones included.
    const std::vector<InfiniteItem*>& Views() const { return m_views; }
    int Count() const { return m_count; }

private:
    InfiniteItem* MakeRow();

    std::vector<InfiniteItem*> m_views;
    int m_count = 0;
};

// A bar whose fill image shows a value from 0 to 1 (outside values are limited to it; a value that
// is not a number shows as 0).
class FillImageProgressBar final : public engine::CloneableComponent<FillImageProgressBar> {
public:
    FillImageProgressBar() = default;
    FillImageProgressBar(const FillImageProgressBar& other) : CloneableComponent(other) {}

    float Value() const { return m_value; }
    void SetValue(float value);

private:
    float m_value = 0.0f;
};

}  // namespace fd
