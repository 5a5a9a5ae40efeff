#pragma once

namespace fd {

// The state of a player quest. The client sets Unavailable to Completed; None and Failed come only
// from the server.
enum class UserQuestStates : int {
    None = 0,
    Unavailable = 1,
    Avaliable = 2,
    InProgress = 3,
    Achived = 4,
    Completed = 5,
    Failed = 6,
};

// The kind of a quest.
enum class QuestType : int { None = 0, Daily = 1, Weekly = 2, Level = 3, Story = 4 };

// The character drawn with a quest.
enum class QuestAvatar : int { Default = 0, Duvi = 1, Lola = 2, Flora = 3, Ball = 4, Karma = 5 };

// A quest's special icon.
enum class QuestCustomIcon : int {
    None = 0,
    QuestCustomIcon1 = 1,
    QuestCustomIcon2 = 2,
    QuestCustomIcon3 = 3
};

}  // namespace fd
