#pragma once

namespace fd {

namespace ioc {
class Context;
}
namespace assets {
class TemplateRegistry;
}

// The quests panel, its pages and their mediators, the panel's template, and the go-to router
// and links (bound per request).
void QuestsPanelBinds(ioc::Context& context);
// The panel's template, under the name of its key (IQuestsPanelView), unless one is registered.
void RegisterQuestsPanelTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
