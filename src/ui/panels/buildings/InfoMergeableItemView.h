#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class Label;
class ScrollRect;
}  // namespace fd::ui

namespace fd {

class IMapObject;
class MergeableItem;

// The info panel of a mergeable map object: one card per level of the object's building type, in a
// vertical scroll list, with the object's name and a question-mark button. The cards are copies of
// the template's hidden card, made on each showing and dropped on each hiding; the mediator fills
// them. Hiding scrolls the list back to its top. Main thread only.
class InfoMergeableItemView final : public engine::CloneableComponent<InfoMergeableItemView, UIPanelView>,
                                    public IInfoMergeableItemView {
public:
    static constexpr const char* kName = "Name";
    static constexpr const char* kCloseButton = "CloseButton";
    static constexpr const char* kQuestionMark = "QuestionMarkButton";
    static constexpr const char* kScroll = "Scroll";
    static constexpr const char* kCards = "Scroll/Cards";
    static constexpr const char* kCardTemplate = "CardTemplate";

    InfoMergeableItemView() = default;
    InfoMergeableItemView(const InfoMergeableItemView& other);
    InfoMergeableItemView& operator=(const InfoMergeableItemView&) = delete;
    ~InfoMergeableItemView() override;

    std::optional<std::type_index> PanelKey() const override { return typeid(IInfoMergeableItemView); }

    // Takes the object (a std::shared_ptr<IMapObject>; anything else leaves none).
    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;

    // A new card at the end of the list; null without a card template.
    MergeableItem* AddBuildingItem();
    // Drops every card.
    void ClearItem();

    const std::vector<MergeableItem*>& Cards() const { return m_cards; }
    MergeableItem* CurrentMergeableItem() const;
    void CurrentMergeableItem(MergeableItem* item);
    ui::Button* CloseButton() const;
    ui::Button* BtnQuestionMark() const;
    ui::ScrollRect* ScrollRect() const;
    std::string NameText() const;
    const std::shared_ptr<IMapObject>& MapObject() const { return m_mapObject; }

private:
    std::shared_ptr<IMapObject> m_mapObject;
    std::vector<MergeableItem*> m_cards;
    // One of m_cards (which the view owns through their scene objects), or null.
    MergeableItem* m_current = nullptr;
    signals::ScopedConnection m_close;
};

// Builds the panel's template under `root`: the view, its name label, close and question-mark
// buttons, the scroll list and the hidden card template (a MergeableItem with its parts).
void BuildInfoMergeableItemPanel(engine::GameObject& root);

}  // namespace fd
