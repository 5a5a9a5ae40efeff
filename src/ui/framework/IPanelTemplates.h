#pragma once

#include <string_view>

namespace fd::engine {
class GameObject;
}

namespace fd {

// Where the UI manager and the popup manager find the template object of a panel or popup, by
// the view class's short name ("NetworkErrorPopup"). A template is loaded once, on its first
// request, and kept by the source. Main thread only.
class IPanelTemplates {
public:
    IPanelTemplates() = default;
    IPanelTemplates(const IPanelTemplates&) = delete;
    IPanelTemplates& operator=(const IPanelTemplates&) = delete;
    virtual ~IPanelTemplates() = default;

    // The template, or nullptr (logged by the source) when there is none.
    virtual const engine::GameObject* FindTemplate(std::string_view viewName) = 0;
    // The template's priority; 0 when it has none.
    virtual int GetPriority(std::string_view /*viewName*/) { return 0; }
};

}  // namespace fd
