#pragma once

namespace fd::ui {
class Button;
}

namespace fd {

// The kinds of the quests panel's tabs.
enum class QuestTabKind { Daily, Weekly, Novice, Story };

// What a tab strip asks of a quest tab page (the quests panel's pages implement it): its kind, its
// first claim button and its chain reward button (each null when it has none).
class IQuestTabPage {
public:
    virtual ~IQuestTabPage() = default;
    virtual QuestTabKind TabKind() const = 0;
    virtual ui::Button* GetAnyClaimQuestButton() const = 0;
    virtual ui::Button* ChainRewardButton() const = 0;
};

}  // namespace fd
