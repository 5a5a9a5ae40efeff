#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <typeindex>
#include <vector>

#include "contracts/tutorial/StepType.h"
#include "contracts/tutorial/configurable/HintType.h"
#include "data/tutorial/TutorialData.h"

namespace fd {

// The step a class stands for in one tutorial: each tutorial has one table of its step classes,
// read by the service that runs its steps (a step class has no attribute of its own here). A class
// a table does not list is not a step of that tutorial, whatever the other tables say.
template <typename StepKey>
class StepAttributeTable {
public:
    struct Row {
        StepKey Step;
        std::type_index StepClass;
    };

    StepAttributeTable() = default;
    StepAttributeTable(std::initializer_list<Row> rows) : m_rows(rows) {}

    // The step of the class: its first row; none when the table does not list it.
    std::optional<StepKey> StepOf(std::type_index stepClass) const {
        for (const Row& row : m_rows) {
            if (row.StepClass == stepClass) {
                return row.Step;
            }
        }
        return std::nullopt;
    }
    // The class of the step: its first row; none when the table lists none.
    std::optional<std::type_index> ClassOf(StepKey step) const {
        for (const Row& row : m_rows) {
            if (row.Step == step) {
                return row.StepClass;
            }
        }
        return std::nullopt;
    }
    void Add(StepKey step, std::type_index stepClass) { m_rows.push_back(Row{step, stepClass}); }
    const std::vector<Row>& Rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};

// The opening tutorial's step classes, the hint tutorial's and the general tutorial's.
using TutorialStepAttributes = StepAttributeTable<StepType>;
using HintStepAttributes = StepAttributeTable<HintType>;
using GeneralTutorialStepAttributes = StepAttributeTable<ConfigurableType>;

// When a tutorial step is triggered; no step is tied to a trigger.
enum class TriggerType : std::int32_t { None = 0, LevelUp = 1, FinishStep = 2 };

}  // namespace fd
