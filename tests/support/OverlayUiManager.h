/*
 * Gives the UI framework's view questions fixed empty answers, while the overlay transform comes
 * from a public field. Code under test reaches that field through OverlayCanvasTransform; requests
 * to load, close or hide views leave no trace.
 */
#pragma once

#include <functional>
#include <typeindex>
#include <vector>

#include "contracts/ui/framework/IUIManager.h"

namespace fd::test {

// A UI manager that knows only its overlay canvas (where dragged cards are lifted to); every other
// question gets "nothing there".
class OverlayUiManager : public IUIManager {
public:
    // Stays empty: no method here adds an entry, and the list is private, so a derived class that
    // wants active entries overrides this method.
    const std::vector<ActiveEntry>& ActiveUi() const override { return m_entries; }
    ui::RectTransform* OverlayCanvasTransform() const override { return overlay; }
    UIView* GetView(std::type_index) override { return nullptr; }
    void CloseView(std::type_index) override {}
    UIView* GetActiveView(std::type_index) const override { return nullptr; }
    const UIView* GetActiveOrPrefabView(std::type_index) override { return nullptr; }
    int GetPriority(std::type_index) override { return 0; }
    void HideAll(bool) override {}
    bool IsNotDefaultViewVisible() const override { return false; }
    bool IsFullScreenViewVisible() const override { return false; }
    bool IsViewVisible(std::type_index) const override { return false; }
    bool IsAnyActiveView(const std::function<bool(const UIView&)>&) const override { return false; }
    void LoadView(std::type_index) override {}
    void SetViewLastSibling(std::type_index) override {}
    void HideLastActivePanel() override {}
    void ResetBackground() override {}

    // Not owned. It is null until the test sets it, and must outlive its use by the code under
    // test.
    ui::RectTransform* overlay = nullptr;

private:
    std::vector<ActiveEntry> m_entries;
};

}  // namespace fd::test
