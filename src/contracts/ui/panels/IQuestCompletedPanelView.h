#pragma once

namespace fd {

// The panel that shows a completed quest and its award; the units below the UI recognise it through
// this interface (IPanelViewKinds).
class IQuestCompletedPanelView {
public:
    IQuestCompletedPanelView() = default;
    IQuestCompletedPanelView(const IQuestCompletedPanelView&) = delete;
    IQuestCompletedPanelView& operator=(const IQuestCompletedPanelView&) = delete;
    virtual ~IQuestCompletedPanelView() = default;
};

}  // namespace fd
