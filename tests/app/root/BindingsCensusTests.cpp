#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/root/CensusProbes.h"
#include "app/root/FarrowdaleGameContext.h"
#include "platform/ioc/TypeName.h"
#include "support/TempFolder.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test::census {

std::string CensusName(const std::type_info& type) {
    // "fd::IVantorPool<fd::ReadyProductView>" is "IVantorPool<ReadyProductView>".
    std::string name = ioc::TypeName(type);
    for (const std::string_view scope :
         {std::string_view("fd::"), std::string_view("(anonymous namespace)::")}) {
        for (std::size_t at = name.find(scope); at != std::string::npos; at = name.find(scope)) {
            name.erase(at, scope.size());
        }
    }
    return name;
}

namespace {

constexpr std::string_view kKinds[] = {"single", "request", "value",   "object",
                                       "signal", "command", "mediator"};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) {
        cells.push_back(cell);
    }
    if (!line.empty() && line.back() == '\t') {
        cells.emplace_back();
    }
    return cells;
}

// The table's rows; a line that is not a row of six columns with a known kind is a failure of its
// own, with its number.
std::vector<CensusRow> ReadTable(const std::string& path, std::vector<std::string>& errors) {
    std::vector<CensusRow> rows;
    std::ifstream in(path);
    if (!in) {
        errors.push_back("cannot read " + path);
        return rows;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> cells = SplitTabs(line);
        if (cells.size() == 5) {
            cells.emplace_back();
        }
        if (cells.size() != 6 || cells[0].empty() || cells[1].empty() ||
            std::find(std::begin(kKinds), std::end(kKinds), cells[4]) == std::end(kKinds)) {
            errors.push_back("line " + std::to_string(number) + " is not a row: " + line);
            continue;
        }
        rows.push_back(
            {number, cells[0], cells[1], cells[2] == "-" ? "" : cells[2], cells[3], cells[4], cells[5]});
    }
    return rows;
}

const CensusEntry* FindEntry(const std::string& key) {
    for (const CensusEntry& entry : CensusEntries()) {
        if (key == entry.key) {
            return &entry;
        }
    }
    return nullptr;
}

struct GroupTotals {
    int rows = 0;
    int resolved = 0;
    int waiting = 0;
};

}  // namespace

// A line of the table that is no row (a column missing, an unknown kind, no key) is reported with
// its number, and the rows around it are still read; comments and empty lines are no rows.
TEST(BindingsCensusTest, ALineThatIsNoRowIsReportedWithItsNumber) {
    fd::testing::TempFolder folder;
    const std::string path = (folder.Path() / "census.tsv").string();
    std::ofstream(path) << "# a comment\n"
                           "\n"
                           "Group\tIKey\t-\tKey\tsingle\t\n"
                           "Group\tIKey\tKey\tsingle\n"
                           "Group\tIKey\t-\tKey\tsometimes\t\n"
                           "Group\t\t-\tKey\tsignal\t\n"
                           "Group\tIView\t-\tViewMediator\tmediator\tthe view's feature\n";
    std::vector<std::string> errors;
    const std::vector<CensusRow> rows = ReadTable(path, errors);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 3);
    EXPECT_EQ(rows[0].name, "") << "\"-\" is no name";
    EXPECT_EQ(rows[1].waits, "the view's feature");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[0].starts_with("line 4 ")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with("line 5 ")) << errors[1];
    EXPECT_TRUE(errors[2].starts_with("line 6 ")) << errors[2];
}

// Over a started game, every row that waits for nothing resolves as its kind says (one object for
// every request, a new one each time, one signal instance and its commands, one mediator for a
// registered view), and a row that waits for its feature does not resolve. The totals per group
// are printed, so that a later feature shows as its group's waiting rows going.
TEST(BindingsCensusTest, EveryRowResolvesAsItsKindSaysOrWaitsForItsFeature) {
    std::vector<std::string> errors;
    const std::vector<CensusRow> rows = ReadTable(FD_BINDINGS_CENSUS, errors);
    for (const std::string& error : errors) {
        ADD_FAILURE() << error;
    }
    ASSERT_FALSE(rows.empty());

    fd::testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd()) << game.LogText();
    CensusGame census{*game.Context(), game.Engine()};

    std::map<std::string, GroupTotals> totals;
    for (const CensusRow& row : rows) {
        GroupTotals& group = totals[row.group];
        ++group.rows;
        const CensusEntry* entry = FindEntry(row.key);
        if (!row.waits.empty()) {
            ++group.waiting;
            if (entry != nullptr && entry->bound(census, row)) {
                ADD_FAILURE() << "line " << row.line << ": " << row.key
                              << " resolves; its row still waits for " << row.waits;
            }
            continue;
        }
        if (entry == nullptr) {
            ADD_FAILURE() << "line " << row.line << ": " << row.key << " names no known type";
            continue;
        }
        const std::string problem = entry->probe(census, row);
        if (problem.empty()) {
            ++group.resolved;
        } else {
            ADD_FAILURE() << "line " << row.line << " (" << row.group << "): " << row.key
                          << (row.name.empty() ? "" : " \"" + row.name + "\"") << " as " << row.kind << ": "
                          << problem;
        }
    }
    std::cout << totals.size() << " groups\n";
    for (const auto& [name, group] : totals) {
        std::cout << "  " << name << ": " << group.rows << " rows, " << group.resolved << " resolve, "
                  << group.waiting << " wait\n";
    }
}

}  // namespace fd::test::census
