#pragma once

#include <memory>

#include "contracts/quests/conditions/ICondition.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// A condition kind over its interface I on the base Base: it carries the fresh instance that Clone
// asks for (made through the binding of I), so a kind keeps only its parameters, listeners and
// description.
template <typename I, typename Base = CountingCondition>
class ConditionKindOf : public Base, public I {
protected:
    using Base::Base;

    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return this->template NewInstanceOf<I>();
    }
};

}  // namespace fd
