#include "ui/framework/widgets/InfiniteScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"

namespace fd {

InfiniteItem* InfiniteScroll::MakeRow() {
    engine::GameObject* rowTemplate = ui::FindDescendant(GetGameObject(), kItemTemplate);
    if (rowTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*rowTemplate, rowTemplate->Parent());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetName("Item" + std::to_string(m_views.size()));
    auto* row = copy->GetComponent<InfiniteItem>();
    if (row != nullptr) {
        m_views.push_back(row);
    }
    return row;
}

void InfiniteScroll::InitData(int count) {
    m_count = std::max(count, 0);
    while (static_cast<int>(m_views.size()) < m_count && MakeRow() != nullptr) {
    }
    float top = 0.0f;
    for (int i = 0; i < static_cast<int>(m_views.size()); ++i) {
        InfiniteItem* row = m_views[static_cast<std::size_t>(i)];
        engine::GameObject* object = &row->GetGameObject();
        const bool shown = i < m_count;
        object->SetActive(shown);
        if (!shown) {
            continue;
        }
        row->Index = i;
        const float height = OnHeight ? OnHeight(i) : 0.0f;
        if (auto* rect = object->GetComponent<ui::RectTransform>()) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -top});
        }
        top += height;
        if (OnFill) {
            OnFill(i, *row);
        }
    }
}

void FillImageProgressBar::SetValue(float value) {
    m_value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (auto* image = GetGameObject().GetComponent<ui::Image>()) {
        image->SetFillAmount(m_value);
    }
}

}  // namespace fd
