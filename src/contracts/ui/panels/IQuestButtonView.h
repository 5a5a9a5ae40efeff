#pragma once

namespace fd {

// A button that opens quests (the HUD's quests button, the story quest buttons); the go-to links
// highlight it.
class IQuestButtonView {
public:
    IQuestButtonView() = default;
    IQuestButtonView& operator=(const IQuestButtonView&) = delete;
    virtual ~IQuestButtonView() = default;

    virtual void PlayHighlitedAnimation(bool value) = 0;

protected:
    IQuestButtonView(const IQuestButtonView&) = default;
};

}  // namespace fd
