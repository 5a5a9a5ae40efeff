/*
 * Feeds small C++ sources, held as strings, to a checker that works on source text, and compares
 * what it reports about injected members and Inject calls. Check yields findings for members left
 * unfilled and for overrides that pass over a base's Inject, and ApplyExceptions then sorts such
 * findings against a parsed exception list. A second path starts at OptionalMembers, which
 * collects the members an Inject may leave null, and ApplyOptionalList compares these with a
 * parsed list of entries and reasons. The sources are never compiled, so the types they name need
 * not exist. The tests share only constant source texts and one helper, and can run in any order.
 */
#include <map>
#include <string>
#include <vector>

#include "injectioncheck/InjectionCheck.h"

#include <gtest/gtest.h>

namespace fd::injectioncheck::test {
namespace injection_check_tests {

// Reduces the findings to their keys and keeps the order in which Check returned them, without
// sorting or dropping duplicates. A finding reported twice or out of order therefore fails the
// comparison. File, line and message are lost here, and a separate test covers them.
std::vector<std::string> Keys(const std::vector<SourceFile>& files) {
    std::vector<std::string> keys;
    for (const Finding& finding : Check(files)) {
        keys.push_back(finding.key);
    }
    return keys;
}

// One case of the table. A key takes one of two forms: "S::jAnalytics" for an unfilled member, and
// "Derived::Inject -> Base::Inject" for a base call left out. A nested class carries its outer
// class in the key, as in "D::Nested::jInnerMissed", and an explicit specialisation keeps its
// argument, as in "Piece<void>::jOther".
struct SourcesRow {
    // Becomes part of the test's name, so it must be unique in the table and hold only what
    // GoogleTest accepts there: letters, digits and underscores.
    const char* name;
    // Path and text of each source. A class may be declared in one entry and have its Inject
    // defined in another, so a case has to pass both for the member to count as filled.
    std::vector<SourceFile> files;
    std::vector<std::string> expected;  // the keys of the findings, in file and line order
};

// Adds nothing of its own; it ties the table's row type to the test so that GetParam returns a
// SourcesRow.
class InjectionCheckTest : public ::testing::TestWithParam<SourcesRow> {};

// Compares the whole list, so a surplus finding fails just as a missing one does. Rows that expect
// an empty list guard against false alarms: they hold forms of filling or of base calls that must
// be accepted.
TEST_P(InjectionCheckTest, FindsExactlyTheMembersAndBaseCallsLeftOut) {
    EXPECT_EQ(Keys(GetParam().files), GetParam().expected);
}

// Only declares Base::Inject; the body that fills jFoo is in kBaseSource. Rows use the two
// together, because a declared Inject without a body leaves its members reported, as the row with
// Declared::jGone expects. Without the source, Base::jFoo would turn up as an extra key in each of
// these rows.
const char* const kBaseHeader = R"cpp(
    class Base : public ioc::View {
    public:
        void Inject(ioc::Injector& in) override;
        IFoo* jFoo = nullptr;
    };
)cpp";
// Base fills a member here, and that is what makes skipping its Inject a finding: Derived, which
// fills jBar but does not call Base::Inject, is reported. The row with Quiet shows the opposite
// case, where the base's Inject fills nothing and the derived class need not call it.
const char* const kBaseSource = R"cpp(
    void Base::Inject(ioc::Injector& in) {
        ioc::View::Inject(in);
        in(jFoo);
    }
)cpp";

// The cpp delimiter of the raw strings is needed: one source contains "in(jText)" in quotes, and
// its closing parenthesis and quote would end a plain raw string early. The least obvious row is
// the one with Cloneable<Popup, BaseView>. Cloneable derives from its second parameter and has no
// Inject, so the base to call is BaseView, and Popup, which does not call it, is reported while
// GoodPopup passes. In the row with two View classes, ioc::View fills nothing, so Quiet passes,
// but the unqualified View in Panel means fd's own and needs the call.
INSTANTIATE_TEST_SUITE_P(
    Sources, InjectionCheckTest,
    ::testing::Values(
        SourcesRow{"InlineChainFillsEveryMember",
                   {{"a/A.h", R"cpp(
                         class A final {
                         public:
                             void Inject(ioc::Injector& in) { in(jOne)(jTwo, "named")(jThree); }
                             IOne* jOne = nullptr;
                             ITwo* jTwo = nullptr;
                             std::shared_ptr<IThree> jThree;
                         };)cpp"}},
                   {}},
        SourcesRow{"AMemberLeftOutOfTheOutOfLineInjectIsNamed",
                   {{"server/S.h", R"cpp(
                         class S final : public IS {
                         public:
                             void Inject(ioc::Injector& in);
                             IRequest* jRequest = nullptr;
                             IAnalytics* jAnalytics = nullptr;  // not owned
                             int m_count = 0;
                         };)cpp"},
                    {"server/S.cpp", R"cpp(
                         namespace fd {
                         void S::Inject(ioc::Injector& in) {
                             in(jRequest);
                         }
                         }  // namespace fd)cpp"}},
                   {"S::jAnalytics"}},
        SourcesRow{"OptionalAndHelperFillsCount",
                   {{"a/B.cpp", R"cpp(
                         class B {
                         public:
                             void Inject(ioc::Injector& injector) {
                                 injector.IfBound(jA).IfBound(jB);
                                 if (injector.Binder().HasBinding<IC>()) {
                                     injector(jC);
                                 }
                                 InjectIfCreatable(injector, jD, "[B]");
                             }
                             IA* jA = nullptr;
                             IB* jB = nullptr;
                             IC* jC = nullptr;
                             ID* jD = nullptr;
                         };)cpp"}},
                   {}},
        SourcesRow{"AMemberOnlyUsedOrCommentedInInjectIsNotFilled",
                   {{"a/C.h", R"cpp(
                         class C {
                         public:
                             void Inject(ioc::Injector& in) {
                                 // in(jComment);
                                 const char* text = "in(jText)";
                                 in(jUsed);
                                 m_connection = jUsed->AddListener([this] { jListener->Run(); });
                                 other(jOther);
                                 m_in.IfBound(jElsewhere);
                             }
                             IUsed* jUsed = nullptr;
                             IComment* jComment = nullptr;
                             IText* jText = nullptr;
                             IListener* jListener = nullptr;
                             IOther* jOther = nullptr;
                             IElsewhere* jElsewhere = nullptr;
                         };)cpp"}},
                   {"C::jComment", "C::jText", "C::jListener", "C::jOther", "C::jElsewhere"}},
        SourcesRow{"ADerivedInjectThatSkipsItsBaseIsNamed",
                   {{"ui/Base.h", kBaseHeader}, {"ui/Base.cpp", kBaseSource}, {"ui/Derived.h", R"cpp(
                                                                                   class Derived final
                                                                                       : public Base {
                                                                                   public:
                                                                                       void Inject(ioc::Injector& in) override { in(jBar); }
                                                                                       IBar* jBar = nullptr;
                                                                                   };)cpp"}},
                   {"Derived::Inject -> Base::Inject"}},
        SourcesRow{"BasesReachedByTemplateOrQualifiedNamesCount",
                   {{"ui/Base.h", kBaseHeader},
                    {"ui/Base.cpp", kBaseSource},
                    {"ui/Mediator.h", R"cpp(
                         template <typename TView>
                         class Mediator : public ioc::Mediator {
                         public:
                             void Inject(ioc::Injector& in) override {
                                 ioc::Mediator::Inject(in);
                                 in(jManager);
                             }
                             IManager* jManager = nullptr;
                         };
                         class PanelMediator final : public Mediator<PanelView> {
                         public:
                             void Inject(ioc::Injector& in) override;
                             ISound* jSound = nullptr;
                         };
                         template <typename T>
                         class Piece : public Mediator<T> {
                         public:
                             void Inject(ioc::Injector& in) override {
                                 Mediator<T>::Inject(in);
                                 in(jPiece);
                             }
                             IPiece* jPiece = nullptr;
                         };
                         class Middle : public Base {};
                         class Leaf final : public Middle {
                         public:
                             void Inject(ioc::Injector& in) override {
                                 Base::Inject(in);
                                 in(jLeaf);
                             }
                             ILeaf* jLeaf = nullptr;
                         };)cpp"},
                    {"ui/PanelMediator.cpp", R"cpp(
                         void PanelMediator::Inject(ioc::Injector& in) {
                             Mediator::Inject(in);
                             in(jSound);
                         })cpp"}},
                   {}},
        SourcesRow{"ABaseReachedThroughATemplateParameterIsChecked",
                   {{"engine/Cloneable.h", R"cpp(
                         template <typename Derived, typename Base = Component>
                         class Cloneable : public Base {
                         public:
                             using Base::Base;
                         };)cpp"},
                    {"ui/BaseView.h", R"cpp(
                         class BaseView : public Component {
                         public:
                             virtual void Inject(ioc::Injector& in) { in(jSignal); }
                             ISignal* jSignal = nullptr;
                         };
                         class Popup final : public Cloneable<Popup, BaseView> {
                         public:
                             void Inject(ioc::Injector& in) override { in(jReload); }
                             IReload* jReload = nullptr;
                         };
                         class GoodPopup final : public engine::Cloneable<GoodPopup, BaseView> {
                         public:
                             void Inject(ioc::Injector& in) override {
                                 BaseView::Inject(in);
                                 in(jReload);
                             }
                             IReload* jReload = nullptr;
                         };)cpp"}},
                   {"Popup::Inject -> BaseView::Inject"}},
        SourcesRow{"AQualifiedBaseNamesTheClassOfItsNamespace",
                   {{"platform/ioc/View.h", R"cpp(
                         namespace fd::ioc {
                         class View : public engine::Component {
                         public:
                             virtual void Inject(Injector& /*injector*/) {}
                         };
                         }  // namespace fd::ioc)cpp"},
                    {"ui/View.h", R"cpp(
                         namespace fd {
                         class View : public ioc::View {
                         public:
                             void Inject(ioc::Injector& in) override { in(jTheme); }
                             ITheme* jTheme = nullptr;
                         };
                         class Quiet final : public ioc::View {
                         public:
                             void Inject(ioc::Injector& in) override { in(jQuiet); }
                             IQuiet* jQuiet = nullptr;
                         };
                         }  // namespace fd)cpp"},
                    {"ui/Panel.h", R"cpp(
                         namespace fd {
                         class Panel final : public View {
                         public:
                             void Inject(ioc::Injector& in) override { in(jPanel); }
                             IPanel* jPanel = nullptr;
                         };
                         }  // namespace fd)cpp"}},
                   {"Panel::Inject -> View::Inject"}},
        SourcesRow{"ABaseWithoutInjectedMembersNeedsNoCall",
                   {{"core/Input.h", R"cpp(
                         class Quiet : public ioc::View {
                         public:
                             void Inject(ioc::Injector& /*in*/) override {}
                         };
                         class Input : public Quiet {
                         public:
                             void Inject(ioc::Injector& in) override { in(jPointer); }
                             IPointer* jPointer = nullptr;
                         };)cpp"}},
                   {}},
        SourcesRow{"MembersOfAClassWithoutItsOwnInjectAreNamed",
                   {{"ui/Base.h", kBaseHeader}, {"ui/Base.cpp", kBaseSource}, {"ui/Provider.h", R"cpp(
                                                                                   class Provider final {
                                                                                   public:
                                                                                       Provider();
                                                                                       IPolicy* jPolicy = nullptr;
                                                                                   };
                                                                                   class Inherits final : public Base {
                                                                                   public:
                                                                                       IMore* jMore = nullptr;
                                                                                   };
                                                                                   class Declared final {
                                                                                   public:
                                                                                       void Inject(ioc::Injector& in);
                                                                                       IGone* jGone = nullptr;
                                                                                   };)cpp"}},
                   {"Provider::jPolicy", "Inherits::jMore", "Declared::jGone"}},
        SourcesRow{"InitialisersAndFunctionsDoNotHideTheMembersAfterThem",
                   {{"a/D.h", R"cpp(
                         class D {
                         public:
                             D() : m_a{1}, m_b(2) {}
                             explicit D(int value) : m_a(value) {
                                 if (value > 0) {
                                     m_b = value;
                                 }
                             }
                             bool operator<(const D& other) const { return m_a < other.m_a; }
                             void Inject(ioc::Injector& in) { in(jFirst); }
                             std::function<void(int)> m_callback = [](int) { return; };
                             std::vector<int> m_list{1, 2, 3};
                             IFirst* jFirst = nullptr;
                             std::map<int, std::pair<int, int>> jMissedMap;
                             ISecond* jMissed{};
                             static constexpr int kLimit = 3 > 2 ? 3 : 2;
                             enum class Mode { jNotAMember, Other };
                             struct Nested {
                                 void Inject(ioc::Injector& in) { in(jInner); }
                                 IInner* jInner = nullptr;
                                 IInner* jInnerMissed = nullptr;
                             };
                         };)cpp"}},
                   {"D::jMissedMap", "D::jMissed", "D::Nested::jInnerMissed"}},
        SourcesRow{"ClassesOfOneNameInTwoFilesEachTakeTheirOwnInject",
                   {{"a/One.cpp", R"cpp(
                         namespace {
                         class Command final : public ioc::Command {
                         public:
                             void Inject(ioc::Injector& in);
                             IOne* jOne = nullptr;
                         };
                         void Command::Inject(ioc::Injector& in) {
                             in(jOne);
                         }
                         }  // namespace)cpp"},
                    {"b/Two.cpp", R"cpp(
                         namespace {
                         class Command final : public ioc::Command {
                         public:
                             void Inject(ioc::Injector& in);
                             ITwo* jTwo = nullptr;
                             ITwo* jThree = nullptr;
                         };
                         void Command::Inject(ioc::Injector& in) {
                             in(jTwo);
                         }
                         }  // namespace)cpp"}},
                   {"Command::jThree"}},
        SourcesRow{"AnExplicitSpecialisationTakesItsOutOfLineInject",
                   {{"ui/Piece.h", R"cpp(
                         template <typename T = void>
                         class Piece;
                         template <>
                         class Piece<void> : public View {
                         public:
                             void Inject(ioc::Injector& in) override;
                             ISignal* jSignal = nullptr;
                             ISignal* jOther = nullptr;
                         };
                         template <typename T>
                         class Piece : public Piece<void> {
                         public:
                             void Show() override {}
                         };)cpp"},
                    {"ui/Piece.cpp", R"cpp(
                         void Piece<void>::Inject(ioc::Injector& in) {
                             View::Inject(in);
                             in.IfBound(jSignal);
                         })cpp"}},
                   {"Piece<void>::jOther"}}),
    [](const ::testing::TestParamInfo<SourcesRow>& row) { return std::string(row.param.name); });

// Covers the parts of a finding that the table drops. The finding points at the member's
// declaration, while its message points at the Inject that should have filled it, which may be in
// another file.
TEST(InjectionCheckFindingTest, SaysWhereTheMemberIsAndWhichInjectLeavesItOut) {
    const std::vector<Finding> findings =
        Check({{"server/S.h",
                "class S {\npublic:\n    void Inject(ioc::Injector& in);\n"
                "    IA* jA = nullptr;\n    IB* jB = nullptr;\n};\n"},
               {"server/S.cpp", "\nvoid S::Inject(ioc::Injector& in) { in(jA); }\n"}});
    // ASSERT rather than EXPECT, because the next lines index findings[0], which would be
    // undefined behaviour on an empty vector.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].file, "server/S.h");
    EXPECT_EQ(findings[0].line, 5);
    EXPECT_EQ(findings[0].message, "S::jB is not filled by S::Inject (server/S.cpp:2)");
}

// Follows an exception list from its text to the report. A finding ends up among the failures or
// the excepted ones, and an exception that matches no finding is reported as stale, so the list
// can't keep entries that have lost their purpose.
TEST(InjectionCheckExceptionsTest, ExceptedFindingsPassAndExceptionsNamingNothingFail) {
    const std::map<std::string, int> exceptions = ParseExceptions(
        "# known findings\n"
        "\n"
        "S::jA  # mended elsewhere\n"
        "   S::jGone   # fixed long ago\n");
    EXPECT_EQ(exceptions, (std::map<std::string, int>{{"S::jA", 3}, {"S::jGone", 4}}));

    // Written by hand instead of coming from Check, so this part depends only on the matching of
    // keys. The fields are key, file, line and message.
    const std::vector<Finding> findings{{"S::jA", "s.h", 1, "a"}, {"S::jB", "s.h", 2, "b"}};
    // S::jA is in both the findings and the list and is excepted. S::jB is only in the findings
    // and fails. S::jGone is only in the list and is stale.
    const Report report = ApplyExceptions(findings, exceptions);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].key, "S::jB");
    EXPECT_EQ(report.excepted, std::vector<std::string>{"S::jA"});
    EXPECT_EQ(report.stale, std::vector<std::string>{"S::jGone"});
}

// A member is optional when its own Inject fills it through IfBound on the injector parameter.
// Both the out-of-line Inject of B and the inline one of the nested B::Inner are read, and a chain
// is judged link by link: in(jE).IfBound(jF) makes jF optional but not jE.
TEST(InjectionCheckOptionalTest, FindsEachMemberFilledIfBoundWithTheClassAndLineOfItsInject) {
    // The expected result lists a/B.cpp before a/B.h although the header is passed first, so the
    // order of the result is not simply that of the files given.
    const std::vector<OptionalMember> members = OptionalMembers(
        {{"a/B.h",
          "class B {\npublic:\n    void Inject(ioc::Injector& in);\n    IA* jA = nullptr;\n"
          "    IB* jB = nullptr;\n    IC* jC = nullptr;\n    ID* jD = nullptr;\n"
          "    struct Inner {\n        void Inject(ioc::Injector& in) { in(jE).IfBound(jF); }\n"
          "        IE* jE = nullptr;\n        IF* jF = nullptr;\n    };\n};\n"},
         {"a/B.cpp",
          "void B::Inject(ioc::Injector& in) {\n    in(jA);\n    in.IfBound(jB)\n"
          "        .IfBound(jC);\n    other.IfBound(jD);\n}\n"}});
    // Joins key and line into one string so that a single comparison checks both, and a failure
    // prints the complete list. The file in the key is the one with the Inject's body, not the
    // declaration: jB is declared in a/B.h but appears under a/B.cpp. The line is that of the fill
    // itself, so in one chain broken over two lines jB is on 3 and jC on 4.
    std::vector<std::string> found;
    for (const OptionalMember& member : members) {
        found.push_back(member.Key() + ":" + std::to_string(member.line));
    }
    // jA is required, jD is filled through something other than the injector, jE is required.
    EXPECT_EQ(found, (std::vector<std::string>{"a/B.cpp B jB:3", "a/B.cpp B jC:4", "a/B.h B::Inner jF:9"}));
}

TEST(InjectionCheckOptionalTest, AMemberFilledThroughInjectIfCreatableIsOptionalToo) {
    // The helper leaves its member null when the type is unbound or cannot be made, so it is an
    // optional fill like IfBound; a helper not called on this Inject's injector fills nothing.
    const std::vector<OptionalMember> members = OptionalMembers(
        {{"app/R.cpp",
          "class R {\npublic:\n    void Inject(ioc::Injector& injector) {\n        injector(jA);\n"
          "        InjectIfCreatable(injector, jB, \"[R]\");\n"
          "        InjectIfCreatable(other, jC, \"[R]\");\n"
          "        Helper(injector, jD);\n    }\n    IA* jA = nullptr;\n    IB* jB = nullptr;\n"
          "    IC* jC = nullptr;\n    ID* jD = nullptr;\n};\n"}});
    // Of four members only jB remains. jA is filled by a plain injector call and so is required,
    // jC is handed to the helper with another object, and jD goes through a function with a
    // different name, which does not count even though it receives the right injector.
    std::vector<std::string> found;
    for (const OptionalMember& member : members) {
        found.push_back(member.Key() + ":" + std::to_string(member.line));
    }
    EXPECT_EQ(found, std::vector<std::string>{"app/R.cpp R jB:5"});

    // The member found above is now carried into the list check, which shows that the key made by
    // OptionalMember and the one read from a list line agree.
    const OptionalReport unlisted = ApplyOptionalList(members, ParseOptionalList(""));
    ASSERT_EQ(unlisted.unlisted.size(), 1u);
    EXPECT_EQ(unlisted.unlisted[0].Key(), "app/R.cpp R jB");
    EXPECT_TRUE(
        ApplyOptionalList(members, ParseOptionalList("app/R.cpp R jB  the reload goes on without it\n"))
            .unlisted.empty());
}

// The deciding point is whether a HasBinding test on the injector encloses the fill, at whatever
// depth, and not whether the fill is conditional as such.
TEST(InjectionCheckOptionalTest, AMemberFilledOnlyWhenTheBinderHasItsBindingIsOptionalToo) {
    // A fill under `if (in.Binder().HasBinding<T>())` leaves the member null when T is unbound,
    // like IfBound: in the if's body, braced or not, nested deeper, in a chain, or in its else.
    // A fill beside such an if, after it, or under an if that asks something else is required.
    const std::vector<SourceFile> files{
        {"ui/P.cpp",
         "void P::Inject(ioc::Injector& in) {\n"
         "    in(jA);\n"
         "    if (m_t == nullptr && in.Binder().HasBinding<IB>()) {\n"
         "        in(jB);\n"
         "        if (ready) { in(jC)(jD); }\n"
         "        m_x = jB->Listen([this](int) { Go(); });\n"
         "    }\n"
         "    in(jE);\n"
         "    if (in.Binder().HasBinding<IF>()) in(jF);\n"
         "    if (in.Binder().HasBinding<IG>()) {\n"
         "    } else {\n"
         "        in(jG);\n"
         "    }\n"
         "    if (ready) {\n"
         "        in(jH);\n"
         "    }\n"
         "    if (in.Binder().HasBinding<II>()) { Log(); }\n"
         "    in(jI);\n"
         "}\n"},
        {"ui/P.h",
         "class P {\npublic:\n    void Inject(ioc::Injector& in);\n    IA* jA = nullptr;\n"
         "    IB* jB = nullptr;\n    IC* jC = nullptr;\n    ID* jD = nullptr;\n    IE* jE = nullptr;\n"
         "    IF* jF = nullptr;\n    IG* jG = nullptr;\n    IH* jH = nullptr;\n    II* jI = nullptr;\n"
         "};\n"}};
    std::vector<std::string> found;
    for (const OptionalMember& member : OptionalMembers(files)) {
        found.push_back(member.Key() + ":" + std::to_string(member.line));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"ui/P.cpp P jB:4", "ui/P.cpp P jC:5", "ui/P.cpp P jD:5",
                                               "ui/P.cpp P jF:9", "ui/P.cpp P jG:12"}));
    // Each is still filled, so the member check finds nothing left out.
    EXPECT_TRUE(Check(files).empty());
}

// The list has to agree with the sources in both directions: an optional member without an entry
// is unlisted, and an entry without a member is stale.
TEST(InjectionCheckOptionalTest, AnUnlistedOptionalMemberAndAnEntryNamingNothingBothFail) {
    const OptionalList list = ParseOptionalList(
        "# heading\n"
        "\n"
        "a/B.cpp B jB  runs without it: the counter stays at zero\n"
        "a/B.cpp B jGone  was mended\n");
    // Stops the test on a parse error, since the comparisons below would say little about a list
    // that was only partly read.
    ASSERT_TRUE(list.errors.empty());
    EXPECT_EQ(list.entries, (std::map<std::string, int>{{"a/B.cpp B jB", 3}, {"a/B.cpp B jGone", 4}}));

    const OptionalReport report =
        ApplyOptionalList({{"a/B.cpp", "B", "jB", 3}, {"a/B.cpp", "B", "jC", 4}}, list);
    ASSERT_EQ(report.unlisted.size(), 1u);
    EXPECT_EQ(report.unlisted[0].Key(), "a/B.cpp B jC");
    EXPECT_EQ(report.stale, std::vector<std::string>{"a/B.cpp B jGone"});

    // The same member in another class or file is another entry.
    const OptionalReport elsewhere =
        ApplyOptionalList({{"a/C.cpp", "B", "jB", 1}, {"a/B.cpp", "C", "jB", 1}}, list);
    // The first member differs from the entry for jB only in its file and the second only in its
    // class. Both are unlisted, so a match on the member's name alone would fail here.
    EXPECT_EQ(elsewhere.unlisted.size(), 2u);
}

// Each text holds one mistake and must give exactly one error, which begins with the line of the
// list it was found on.
TEST(InjectionCheckOptionalTest, AnEntryWithoutAReasonOrNamingNoMemberOrListedTwiceIsAnError) {
    struct Row {
        // The complete text of a list, not a single entry: the case of the double entry needs two
        // lines.
        const char* text;
        // Only the beginning of the expected message, so the wording after it can change without
        // breaking the test.
        const char* error;
    };
    for (const Row& row :
         {Row{"a/B.cpp B jB\n", "line 1: an entry reads"},
          Row{"a/B.cpp B member why\n", "line 1: 'member' is not an injected member's name"},
          Row{"a/B.cpp B jB why\na/B.cpp  B\tjB  again\n", "line 2: the member is listed twice"}}) {
        const OptionalList list = ParseOptionalList(row.text);
        // Ends the whole test at the first row with a wrong count, because errors[0] is read next.
        // The text is printed so that the failing row can be told from the others.
        ASSERT_EQ(list.errors.size(), 1u) << row.text;
        // Works as a starts-with test: rfind with position 0 can match only at the very beginning
        // and otherwise returns npos, which is not 0.
        EXPECT_EQ(list.errors[0].rfind(row.error, 0), 0u) << list.errors[0];
    }
}

}  // namespace injection_check_tests
}  // namespace fd::injectioncheck::test
