#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The quests panel, its pages and their mediators, the panel's template, and the go-to router
// and links (bound per request).
void QuestsPanelBinds(ioc::Context& context);

}  // namespace fd
