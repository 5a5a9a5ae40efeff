#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fd::injectioncheck {

// Reads C++ sources and checks that every injected member a class declares (a data member named
// `j` + upper-case letter) is filled by the class's own `Inject(ioc::Injector&)`, inline or
// defined out of line in any of the files, and that an `Inject` whose class derives from a class
// with injected members calls that base's `Inject`.
//
// A member counts as filled when it is an argument of a call made through the injector parameter:
// `in(jA)`, `in(jA)(jB, "name")`, `in.IfBound(jC)`, `in.IfBound(jC).IfBound(jD)`, or a helper
// taking the injector first (`InjectIfCreatable(in, jE, ...)`); a fill under a condition counts.
// What the check cannot see: members filled by hand elsewhere, whether an optional member's class
// says how it works without it, and classes made by macros.

struct SourceFile {
    std::string path;  // as reported, relative to the source root
    std::string text;
};

struct Finding {
    // What an exception names: "Class::jMember" for a member left out, "Class::Inject ->
    // Base::Inject" for a base's Inject that is not called. Nested classes read "Outer::Inner".
    std::string key;
    std::string file;
    int line = 0;
    std::string message;
};

// Every finding in the files, in file and line order.
std::vector<Finding> Check(const std::vector<SourceFile>& files);

// One class with injected members or an Inject, as the check read it.
struct ClassSummary {
    std::string name;  // "Outer::Inner"
    std::string file;
    int line = 0;
    std::vector<std::string> members;  // its injected members, in declaration order
    std::string inject;                // "file:line" of its Inject's body; empty without one
};

// What the check reads: every class with injected members or an Inject, in file and line order.
std::vector<ClassSummary> Survey(const std::vector<SourceFile>& files);

// The exceptions file: one key per line, a '#' starts a comment (which says why the entry is
// there); blank lines are skipped. Maps each key to its line.
std::map<std::string, int> ParseExceptions(std::string_view text);

struct Report {
    std::vector<Finding> failures;      // findings no exception names
    std::vector<std::string> excepted;  // keys of findings an exception names
    std::vector<std::string> stale;     // exceptions that name no finding: to be removed
};

Report ApplyExceptions(const std::vector<Finding>& findings, const std::map<std::string, int>& exceptions);

// A member its class's Inject fills with `in.IfBound(...)`, `InjectIfCreatable(in, ...)`, or under an
// `if` whose condition asks `HasBinding` (in its body or its else): it stays null when nothing
// binds its type (or, for InjectIfCreatable, when it cannot be made). Such a member is allowed only
// where the optional list names it. A test of the binding written some other way (a ternary, a
// flag set earlier) is not seen.
struct OptionalMember {
    std::string file;    // the file of the Inject that fills it
    std::string cls;     // "Outer::Inner"
    std::string member;  // "jName"
    int line = 0;        // the line of the optional fill
    // What the optional list names: "<file> <Class> <member>".
    std::string Key() const { return file + " " + cls + " " + member; }
};

// Every member filled through IfBound, InjectIfCreatable or under a HasBinding test, in file and
// line order.
std::vector<OptionalMember> OptionalMembers(const std::vector<SourceFile>& files);

// The optional list: one member a line, "<file> <Class> <member> <why the class may run without it,
// and how it behaves then>"; a '#' at the start of a line makes a comment or a heading; blank lines
// are skipped.
struct OptionalList {
    std::map<std::string, int> entries;  // "<file> <Class> <member>" -> its line
    std::vector<std::string> errors;     // lines that cannot be read: "line N: ..."
};
OptionalList ParseOptionalList(std::string_view text);

struct OptionalReport {
    std::vector<OptionalMember> unlisted;  // optional members the list does not name: failures
    std::vector<std::string> stale;        // entries that name no optional member: to be removed
};
OptionalReport ApplyOptionalList(const std::vector<OptionalMember>& members, const OptionalList& list);

}  // namespace fd::injectioncheck
