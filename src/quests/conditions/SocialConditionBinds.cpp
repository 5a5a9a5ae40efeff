/*
 * Ties the interfaces of the date, days-played, research, tutorial, sign-in, city-name and friends
 * conditions to the classes that implement them, so that the binder can supply these kinds by
 * interface. A new kind of this family needs its own line here.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/ConditionFamilies.h"
#include "quests/conditions/SocialConditionKinds.h"

namespace fd {

void BindSocialConditions(ioc::InjectionBinder& binder) {
    binder.Bind<IDateTimeCondition>().To<DateTimeCondition>();
    binder.Bind<IPlayNDaysCondition>().To<PlayNDaysCondition>();
    binder.Bind<IResearchCondition>().To<ResearchCondition>();
    binder.Bind<ICompleteTutorialCondition>().To<CompleteTutorialCondition>();
    binder.Bind<ILoginSocialNetworkCondition>().To<LoginSocialNetworkCondition>();
    binder.Bind<ICityRenamedCondition>().To<CityRenamedCondition>();
    binder.Bind<IAmountFriendsCondition>().To<AmountFriendsCondition>();
    binder.Bind<IInviteFriendsCondition>().To<InviteFriendsCondition>();
}

}  // namespace fd
