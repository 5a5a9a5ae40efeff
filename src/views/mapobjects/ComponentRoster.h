#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace fd {

// The members of a roster that one listener of a context's signal calls for all of them, in the
// order they joined: a city of thousands of views keeps one listener of the signal and one pointer
// per member, not a listener per member. A member that joins during a call first takes part in the
// next; one that leaves is not called later in it. A member is in while its Place is. Main thread
// only.
template <typename T>
class ComponentRoster {
    struct Table {
        std::vector<T*> members;            // in the order joined; null where one left
        std::vector<std::size_t*> indexes;  // each member's place, renumbered on compaction
        std::size_t holes = 0;
        int calling = 0;  // depth of the calls running over `members`

        void Compact() {
            if (calling > 0 || holes * 2 <= members.size()) {
                return;
            }
            std::size_t kept = 0;
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i] != nullptr) {
                    members[kept] = members[i];
                    indexes[kept] = indexes[i];
                    *indexes[kept] = kept;
                    ++kept;
                }
            }
            members.resize(kept);
            indexes.resize(kept);
            holes = 0;
        }
    };

    class Calling {
    public:
        explicit Calling(Table& table) : m_table(table) { ++m_table.calling; }
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;
        ~Calling() {
            --m_table.calling;
            m_table.Compact();
        }

    private:
        Table& m_table;
    };

public:
    // A member's place in the roster; empty once it left or the roster is gone.
    class Place {
    public:
        Place() = default;
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        Place(Place&& other) noexcept { Take(other); }
        Place& operator=(Place&& other) noexcept {
            if (this != &other) {
                Leave();
                Take(other);
            }
            return *this;
        }
        ~Place() { Leave(); }

        void Leave() {
            const std::shared_ptr<Table> table = m_table.lock();
            m_table.reset();
            if (table == nullptr) {
                return;
            }
            table->members[m_index] = nullptr;
            table->indexes[m_index] = nullptr;
            ++table->holes;
            table->Compact();
        }
        bool IsIn() const { return !m_table.expired(); }

    private:
        friend class ComponentRoster;
        void Take(Place& other) {
            m_table = std::move(other.m_table);
            other.m_table.reset();
            m_index = other.m_index;
            if (const std::shared_ptr<Table> table = m_table.lock()) {
                table->indexes[m_index] = &m_index;
            }
        }

        std::weak_ptr<Table> m_table;
        std::size_t m_index = 0;
    };

    ComponentRoster() : m_table(std::make_shared<Table>()) {}

    // `member` joins after the others.
    Place Join(T& member) {
        Place place;
        place.m_table = m_table;
        place.m_index = m_table->members.size();
        m_table->members.push_back(&member);
        m_table->indexes.push_back(&place.m_index);
        return place;  // a move points the table at the place's new index
    }

    // Calls `call(member)` for each member in, in the order they joined.
    template <typename Call>
    void ForEach(Call&& call) {
        const std::shared_ptr<Table> table = m_table;  // lives on while a call drops the roster
        const std::size_t count = table->members.size();
        const Calling calling(*table);
        for (std::size_t i = 0; i < count; ++i) {
            if (T* member = table->members[i]) {
                call(*member);
            }
        }
    }

private:
    std::shared_ptr<Table> m_table;
};

}  // namespace fd
