/*
 * Finds, from source text alone, members named like jView that no Inject fills, and Inject
 * definitions that do not call the Inject of a base with such members. Lexer turns a file into
 * tokens, Parser collects classes and Inject definitions from them, and Checker joins definitions
 * to classes and reads the bodies through BodyReader. Parsing has to be complete for the whole set
 * of files before anything is resolved, since a class and its Inject may be in different files.
 * The functions at the end read lists of accepted cases and compare them with the results,
 * reporting list entries that no longer match.
 */
#include "injectioncheck/InjectionCheck.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace fd::injectioncheck {
namespace {

// ---------------------------------------------------------------------------------------------
// Tokens: identifiers, numbers, literals and punctuation, without comments and preprocessor lines.

enum class Kind { Identifier, Number, Literal, Punct };

// The unit the later stages work on, addressed by its index in File::tokens. `line` is where the
// token starts, which matters for a raw string that spans lines. A literal's text is replaced by a
// pair of quotes, so words inside strings are not taken for code.
struct Token {
    Kind kind;
    std::string text;
    int line;
};

bool IsIdentifierStart(char c) {
    // The cast is needed because isalpha has undefined behaviour for a negative char, which a byte
    // outside ASCII can be.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsIdentifierPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool IsLiteralPrefix(std::string_view word) {
    // Encoding and raw prefixes. Without this test, L"x" would give an identifier L followed by a
    // literal, and the quotes inside a raw string would be read as ends of strings.
    return word == "u8" || word == "u" || word == "U" || word == "L" || word == "R" || word == "u8R" ||
           word == "uR" || word == "UR" || word == "LR";
}

// A single forward pass in which m_at is the next unread character and m_line its line. The source
// is held as a view, so the text must outlive the Lexer. Directives are dropped but the lines
// between them stay, so both branches of an #if end up in the tokens.
class Lexer {
public:
    explicit Lexer(std::string_view source) : m_source(source) {}

    std::vector<Token> Run() {
        while (m_at < m_source.size()) {
            const char c = m_source[m_at];
            if (c == '\n') {
                ++m_line;
                ++m_at;
                // Stays true across spaces and tabs, so an indented # still starts a directive;
                // the first other character clears it.
                m_lineStart = true;
            } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
                ++m_at;
            } else if (c == '#' && m_lineStart) {
                SkipDirective();
            } else {
                m_lineStart = false;
                Next(c);
            }
        }
        // Moves the tokens out, so a Lexer serves for one Run.
        return std::move(m_tokens);
    }

private:
    char At(std::size_t offset) const {
        // Gives '\0' past the end, so looking ahead needs no bounds check at the call.
        return m_at + offset < m_source.size() ? m_source[m_at + offset] : '\0';
    }
    void Push(Kind kind, std::string text, int line) { m_tokens.push_back({kind, std::move(text), line}); }

    void Next(char c) {
        if (c == '/' && At(1) == '/') {
            // Stops before the newline and leaves it to Run, which counts the line and marks the
            // start of the next one.
            while (m_at < m_source.size() && m_source[m_at] != '\n') {
                ++m_at;
            }
        } else if (c == '/' && At(1) == '*') {
            m_at += 2;
            while (m_at < m_source.size() && !(m_source[m_at] == '*' && At(1) == '/')) {
                m_line += m_source[m_at] == '\n' ? 1 : 0;
                ++m_at;
            }
            // An unclosed comment ends the loop at the end of the text, and min keeps m_at from
            // running past it.
            m_at = std::min(m_at + 2, m_source.size());
        } else if (IsIdentifierStart(c)) {
            const std::size_t start = m_at;
            while (m_at < m_source.size() && IsIdentifierPart(m_source[m_at])) {
                ++m_at;
            }
            const std::string_view word = m_source.substr(start, m_at - start);
            if ((At(0) == '"' || At(0) == '\'') && IsLiteralPrefix(word)) {
                // Raw only for a prefix ending in R before a double quote; L'x' and u8"x" take the
                // ordinary path.
                Literal(word.back() == 'R' && At(0) == '"');
            } else {
                Push(Kind::Identifier, std::string(word), m_line);
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) != 0 ||
                   (c == '.' && std::isdigit(static_cast<unsigned char>(At(1))) != 0)) {
            const std::size_t start = m_at;
            while (m_at < m_source.size()) {
                const char d = m_source[m_at];
                // At the first character there is nothing before it inside the number, so it looks
                // at itself. A sign belongs to the number only after an exponent letter: 1e-5 is
                // one token, while 1-5 is three.
                const char before = m_source[m_at - (m_at > start ? 1 : 0)];
                const bool exponentSign = (d == '+' || d == '-') &&
                                          (before == 'e' || before == 'E' || before == 'p' || before == 'P');
                if (!IsIdentifierPart(d) && d != '.' && d != '\'' && !exponentSign) {
                    break;
                }
                ++m_at;
            }
            Push(Kind::Number, std::string(m_source.substr(start, m_at - start)), m_line);
        } else if (c == '"' || c == '\'') {
            Literal(false);
        } else if (c == ':' && At(1) == ':') {
            Push(Kind::Punct, "::", m_line);
            // :: and -> are the two punctuation marks kept whole. The arrow has to be, or its >
            // would count as a closing angle bracket. Everything else is one character per token,
            // so >> comes out as two > and nested template arguments close one level at a time.
            m_at += 2;
        } else if (c == '-' && At(1) == '>') {
            Push(Kind::Punct, "->", m_line);
            m_at += 2;
        } else {
            Push(Kind::Punct, std::string(1, c), m_line);
            ++m_at;
        }
    }

    // A string or character literal starting at its quote; a raw string when `raw`.
    void Literal(bool raw) {
        // Taken before the scan, because the loop below moves m_line on for a raw string with
        // several lines.
        const int line = m_line;
        const char quote = m_source[m_at++];
        if (raw) {
            const std::size_t open = m_source.find('(', m_at);
            // The delimiter is what stands between the quote and the first parenthesis: for
            // R"x(a)x" it is x, so the literal ends at )x". With no opening parenthesis or no end
            // found, the rest of the text is taken as the literal.
            const std::string end = ")" + std::string(m_source.substr(m_at, open - m_at)) + "\"";
            const std::size_t close = open == std::string_view::npos ? open : m_source.find(end, open);
            const std::size_t stop = close == std::string_view::npos ? m_source.size() : close + end.size();
            for (std::size_t k = m_at; k < stop; ++k) {
                m_line += m_source[k] == '\n' ? 1 : 0;
            }
            m_at = stop;
        } else {
            while (m_at < m_source.size() && m_source[m_at] != quote && m_source[m_at] != '\n') {
                // A backslash takes the next character with it, so \" does not end the literal.
                // The jump of two can pass the end of the text, which the min below corrects.
                m_at += m_source[m_at] == '\\' ? 2 : 1;
            }
            m_at = std::min(m_at + 1, m_source.size());
        }
        Push(Kind::Literal, "\"\"", line);
    }

    // A preprocessor line, with its continuations.
    void SkipDirective() {
        while (m_at < m_source.size() && m_source[m_at] != '\n') {
            if (m_source[m_at] == '\\' && At(1) == '\n') {
                ++m_line;
                m_at += 2;
                continue;
            }
            if (m_source[m_at] == '/' && At(1) == '*') {
                // Lets Next skip the block comment, so newlines inside it are counted and the
                // directive goes on after it.
                Next('/');
                continue;
            }
            ++m_at;
        }
    }

    std::string_view m_source;
    std::size_t m_at = 0;
    int m_line = 1;
    bool m_lineStart = true;
    std::vector<Token> m_tokens;
};

// ---------------------------------------------------------------------------------------------
// What the sources declare.

bool IsInjectedName(std::string_view name) {
    // A j followed by a capital letter: jView counts, while job and a lone j do not.
    return name.size() >= 2 && name[0] == 'j' && std::isupper(static_cast<unsigned char>(name[1])) != 0;
}

// ClassInfo and InjectBody point to File objects and use token indices into them, so a File must
// neither move nor change its tokens once it has been parsed.
struct File {
    std::string path;
    std::vector<Token> tokens;
};

// The body of an Inject definition: tokens [begin, end) of `file`, and the injector's name.
struct InjectBody {
    const File* file = nullptr;
    std::size_t begin = 0;
    std::size_t end = 0;
    // Empty when the parameter has no name; BodyReader then finds nothing filled, since no call
    // can be traced to the injector.
    std::string injector;
    int line = 0;
};

struct Member {
    std::string name;
    int line = 0;
};

// Describes one base class, or one template argument read the same way. When no name could be
// read, name and key stay empty; Resolve skips empty keys, and the entry still holds its place in
// `arguments`.
struct BaseRef {
    std::string name;       // the last name, without template arguments ("UIMediator")
    std::string key;        // with them ("UIMediator<LoaderPanelView>")
    std::string qualifier;  // what stands before the last name ("ioc" for ioc::View)
    // The template arguments, read as class names (CloneableComponent<Popup, BasePopupView>).
    std::vector<BaseRef> arguments;
};

struct ClassInfo {
    std::string name;       // "UIPiece"
    std::string key;        // the name with the arguments of an explicit specialisation: "UIPiece<void>"
    std::string qualified;  // with enclosing classes: "Outer::Inner"
    std::string space;      // the enclosing named namespaces: "fd::ioc"
    const File* file = nullptr;
    int line = 0;
    std::vector<Member> members;
    std::vector<BaseRef> bases;
    std::vector<std::string> templateParameters;  // of a class template: "Derived", "Base"
    // Says that an Inject exists, even if no body was found. Set while `inject` is empty, it
    // changes the explanation in the findings from having no Inject to having one that is declared
    // but not defined.
    bool declaresInject = false;
    std::optional<InjectBody> inject;
};

// An Inject defined outside its class. It waits in a list because the class may come from a file
// parsed later; Checker::AttachDefinitions finds the owner.
struct OutOfLineInject {
    std::string name;
    std::string key;
    std::string space;
    InjectBody body;
};

std::string Join(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    // Joins without spaces. The keys of classes, bases and definitions with template arguments are
    // built this way, so Foo<A, B> and Foo<A,B> give the same key whatever the spacing in the
    // source.
    std::string text;
    for (std::size_t k = begin; k < end; ++k) {
        text += tokens[k].text;
    }
    return text;
}

// Reads just enough C++ to find classes, their members and Inject definitions, and passes over
// what it does not know. Run handles what lies outside class bodies and keeps the stack of open
// braces; ParseClass and ParseMember consume a class body whole. Results are appended to vectors
// owned by the caller and shared between files.
class Parser {
public:
    Parser(const File& file, std::vector<std::unique_ptr<ClassInfo>>& classes,
           std::vector<OutOfLineInject>& definitions)
        : m_file(file), m_t(file.tokens), m_classes(classes), m_definitions(definitions) {}

    void Run() {
        std::size_t at = 0;
        while (at < m_t.size()) {
            if (IsClassKey(at)) {
                if (const std::optional<Head> head = ReadHead(at)) {
                    // ParseClass returns the index after the closing brace, so the braces of a
                    // class body do not reach m_scopes.
                    at = ParseClass(*head, "");
                    continue;
                }
            }
            if (Is(at, "namespace")) {
                std::string name;
                std::size_t k = at + 1;
                // namespace a::b { becomes one scope named a::b, because a single brace closes it.
                // An alias has no brace at this place and falls through to the next token.
                for (; IsIdentifier(k) || Is(k, "::"); ++k) {
                    name += m_t[k].text;
                }
                if (Is(k, "{")) {
                    m_scopes.push_back(name.empty() ? kAnonymous : name);
                    at = k + 1;
                    continue;
                }
            } else if (Is(at, "{")) {
                // Other braces, such as those of a function body, push an empty name so that their
                // closing brace does not pop a namespace.
                m_scopes.emplace_back();
            } else if (Is(at, "}") && !m_scopes.empty()) {
                m_scopes.pop_back();
            }
            // For at == 0 the index at - 1 wraps to a huge number, which Is answers with false;
            // other look-backs in this class rely on the same thing. After the call the walk goes
            // on into the body, so its braces are balanced and classes inside it are found.
            if (Is(at, "Inject") && Is(at - 1, "::") && Is(at + 1, "(")) {
                ReadOutOfLine(at);
            }
            ++at;
        }
    }

private:
    struct Head {
        std::vector<std::string> templateParameters;
        std::string name;
        std::string key;
        std::vector<BaseRef> bases;
        std::size_t open = 0;  // the '{' of the body
        int line = 0;
    };

    // The parentheses keep this name from being equal to a real namespace's.
    static constexpr const char* kAnonymous = "(anonymous)";

    // The named namespaces around the current token.
    std::string Space() const {
        // Skips plain braces and anonymous namespaces: the scopes fd, (anonymous), ioc give
        // fd::ioc.
        std::string space;
        for (const std::string& scope : m_scopes) {
            if (!scope.empty() && scope != kAnonymous) {
                space += (space.empty() ? "" : "::") + scope;
            }
        }
        return space;
    }

    bool Is(std::size_t at, std::string_view text) const { return at < m_t.size() && m_t[at].text == text; }
    bool IsIdentifier(std::size_t at) const { return at < m_t.size() && m_t[at].kind == Kind::Identifier; }
    bool IsClassKey(std::size_t at) const {
        // Leaves out enum class and enum struct, whose bodies hold no members to collect.
        return (Is(at, "class") || Is(at, "struct") || Is(at, "union")) && !(at > 0 && Is(at - 1, "enum"));
    }

    // The index of the token that closes the bracket opened at `open`, or the end.
    std::size_t Match(std::size_t open) const {
        // Counts just the kind of bracket it started with. An unclosed bracket gives m_t.size(),
        // so a caller that adds 1 may hold an index beyond the end; Is and the loop conditions
        // accept that.
        const std::string& opening = m_t[open].text;
        const std::string closing = opening == "(" ? ")" : opening == "[" ? "]" : opening == "<" ? ">" : "}";
        int depth = 0;
        for (std::size_t k = open; k < m_t.size(); ++k) {
            if (m_t[k].text == opening) {
                ++depth;
            } else if (m_t[k].text == closing && --depth == 0) {
                return k;
            }
        }
        return m_t.size();
    }

    // `class Name [<args>] [final] [: bases] {`; nothing for a declaration, a template parameter
    // or an elaborated type.
    std::optional<Head> ReadHead(std::size_t at) const {
        // Looks ahead without changing the parser, so it serves as a test as well as a reader:
        // ParseClass calls it once to ask and again for the result.
        Head head;
        head.line = m_t[at].line;
        std::size_t k = at + 1;
        while (Is(k, "[") || Is(k, "alignas")) {
            // For [[nodiscard]] the match of the first bracket is the outermost closing one; for
            // alignas the bracket is the token after the word.
            k = Match(Is(k, "[") ? k : k + 1) + 1;
        }
        if (!IsIdentifier(k)) {
            return std::nullopt;
        }
        head.name = m_t[k].text;
        ++k;
        while (Is(k, "::") && IsIdentifier(k + 1)) {
            // For class Outer::Inner { the last part, Inner, is kept as the name.
            head.name = m_t[k + 1].text;
            k += 2;
        }
        head.key = head.name;
        if (Is(k, "<")) {
            const std::size_t close = Match(k);
            // A specialisation gets a key of its own: UIPiece<void> is stored beside UIPiece, not
            // merged with it.
            head.key += Join(m_t, k, close + 1);
            k = close + 1;
        }
        if (Is(k, "final")) {
            ++k;
        }
        if (Is(k, ":")) {
            std::size_t part = k + 1;
            int depth = 0;
            // Depth keeps the comma in Base<A, B> from splitting one base into two; only commas
            // outside brackets separate bases. The last base has no comma after it and is added
            // once the brace is reached.
            for (++k; k < m_t.size() && !(depth == 0 && (Is(k, "{") || Is(k, ";"))); ++k) {
                if (Is(k, "<") || Is(k, "(")) {
                    ++depth;
                } else if (Is(k, ">") || Is(k, ")")) {
                    --depth;
                } else if (depth == 0 && Is(k, ",")) {
                    head.bases.push_back(ReadBase(part, k));
                    part = k + 1;
                }
            }
            if (!Is(k, "{")) {
                return std::nullopt;
            }
            head.bases.push_back(ReadBase(part, k));
        }
        if (!Is(k, "{")) {
            // Forward declarations, template parameters such as class T> and variables such as
            // struct Foo x; end here, since no body opens after the name.
            return std::nullopt;
        }
        head.open = k;
        head.templateParameters = TemplateParameters(at);
        return head;
    }

    // The parameter names of the `template <...>` that stands right before the class key at `at`.
    std::vector<std::string> TemplateParameters(std::size_t at) const {
        std::vector<std::string> names;
        if (at == 0 || !Is(at - 1, ">")) {
            return names;
        }
        int depth = 0;
        std::size_t open = at - 1;
        // Walks back from the closing > to its partner, adding 1 for > and taking 1 away for <,
        // then checks that the word template stands before it.
        for (; open > 0; --open) {
            depth += Is(open, ">") ? 1 : Is(open, "<") ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        if (open == 0 || !Is(open - 1, "template")) {
            return names;
        }
        std::string name;
        // Set after an =, so that names in a default argument do not replace the parameter's own:
        // typename Derived, class Base = Foo<int> gives Derived and Base.
        bool inDefault = false;
        depth = 0;
        for (std::size_t k = open + 1; k < at; ++k) {
            if (Is(k, "<") || Is(k, "(")) {
                ++depth;
            } else if (depth > 0 && (Is(k, ">") || Is(k, ")"))) {
                // Requires depth > 0, so the > that ends the parameter list falls to the next
                // branch, where it closes the last parameter like a comma.
                --depth;
            } else if (depth == 0 && (Is(k, ",") || k == at - 1)) {
                if (!name.empty()) {
                    names.push_back(name);
                }
                name.clear();
                inDefault = false;
            } else if (depth == 0 && Is(k, "=")) {
                inDefault = true;
            } else if (depth == 0 && !inDefault && IsIdentifier(k) && !Is(k, "typename") && !Is(k, "class")) {
                // Later identifiers overwrite earlier ones, so for int N the name is N and not the
                // type.
                name = m_t[k].text;
            }
        }
        return names;
    }

    BaseRef ReadBase(std::size_t begin, std::size_t end) const {
        // Takes the last identifier outside angle brackets as the name. For public
        // ioc::UIMediator<LoaderPanelView> that gives name UIMediator, key
        // UIMediator<LoaderPanelView>, qualifier ioc and one argument, LoaderPanelView.
        BaseRef base;
        int depth = 0;
        std::size_t nameAt = end;
        for (std::size_t k = begin; k < end; ++k) {
            if (Is(k, "<")) {
                ++depth;
            } else if (Is(k, ">")) {
                --depth;
            } else if (depth == 0 && IsIdentifier(k) && !Is(k, "public") && !Is(k, "protected") &&
                       !Is(k, "private") && !Is(k, "virtual")) {
                nameAt = k;
            }
        }
        if (nameAt == end) {
            // No name, as for a number used as a template argument. The empty result is still
            // stored by the caller, so later arguments keep their positions.
            return base;
        }
        base.name = m_t[nameAt].text;
        base.key = base.name;
        // Collects the qualifier from right to left: for fd::ioc::View it is first ioc, then
        // fd::ioc. Comparing with begin + 2 before looking back keeps the walk inside this base
        // and the unsigned index from wrapping.
        for (std::size_t k = nameAt; k >= begin + 2 && Is(k - 1, "::") && IsIdentifier(k - 2); k -= 2) {
            base.qualifier = m_t[k - 2].text + (base.qualifier.empty() ? "" : "::") + base.qualifier;
        }
        if (Is(nameAt + 1, "<")) {
            const std::size_t close = std::min(Match(nameAt + 1), end);
            base.key += Join(m_t, nameAt + 1, std::min(close + 1, end));
            std::size_t part = nameAt + 2;
            int nested = 0;
            // Runs up to and including the closing bracket, which ends the last argument the way a
            // comma ends the others. Arguments are read by the same method, so nested templates
            // recurse.
            for (std::size_t k = nameAt + 2; k <= close; ++k) {
                if (Is(k, "<") || Is(k, "(")) {
                    ++nested;
                } else if (k < close && (Is(k, ">") || Is(k, ")"))) {
                    --nested;
                } else if (nested == 0 && (Is(k, ",") || k == close)) {
                    base.arguments.push_back(ReadBase(part, k));
                    part = k + 1;
                }
            }
        }
        return base;
    }

    // Parses the class whose head was read; returns the index after its closing brace.
    std::size_t ParseClass(const Head& head, const std::string& outer) {
        auto info = std::make_unique<ClassInfo>();
        ClassInfo& cls = *info;
        // Stored before the body is read, so an outer class comes before its nested ones. `cls`
        // stays valid while nested classes are added, because the vector holds pointers and
        // growing it does not move the ClassInfo.
        m_classes.push_back(std::move(info));
        cls.name = head.name;
        cls.key = head.key;
        cls.qualified = outer.empty() ? head.key : outer + "::" + head.key;
        cls.space = Space();
        cls.file = &m_file;
        cls.line = head.line;
        cls.bases = head.bases;
        cls.templateParameters = head.templateParameters;
        std::size_t at = head.open + 1;
        while (at < m_t.size()) {
            if (Is(at, "}")) {
                return at + 1;
            }
            if (Is(at, ";")) {
                ++at;
            } else if ((Is(at, "public") || Is(at, "protected") || Is(at, "private")) && Is(at + 1, ":")) {
                // Skips an access label with its colon, so ParseMember starts at the declaration
                // itself.
                at += 2;
            } else if (Is(at, "template") && Is(at + 1, "<")) {
                // Drops the template head here, so its parameters are not read as part of a
                // member. If a class follows, ReadHead finds the parameters again by looking back.
                at = Match(at + 1) + 1;
            } else if (IsClassKey(at) && ReadHead(at)) {
                at = ParseClass(*ReadHead(at), cls.qualified);
            } else {
                // Also takes an elaborated type such as class Foo* jFoo;, for which ReadHead finds
                // no body.
                at = ParseMember(at, cls);
            }
        }
        return at;
    }

    // One member declaration or definition of `cls` starting at `at`; returns the index after it.
    std::size_t ParseMember(std::size_t at, ClassInfo& cls) {
        // Decided by the first token. Such a declaration is still walked to its end, but `declare`
        // records nothing from it.
        const bool ignored = Is(at, "using") || Is(at, "friend") || Is(at, "typedef") || Is(at, "static") ||
                             Is(at, "static_assert") || Is(at, "enum");
        bool function = false;
        bool memberInitialisers = false;
        std::size_t paramsOpen = m_t.size();
        std::size_t paramsClose = m_t.size();
        std::string nameBeforeParams;
        // The latest identifier outside brackets and template arguments. When a comma, semicolon,
        // = or brace ends the declarator, this is its name: in std::shared_ptr<Foo> jFoo; it is
        // jFoo.
        const Token* last = nullptr;
        // Records the declarator just ended if its name is an injected one, then forgets it, so
        // the semicolon after jFoo{} does not add it again.
        auto declare = [&] {
            if (!ignored && !function && last != nullptr && IsInjectedName(last->text)) {
                cls.members.push_back({last->text, last->line});
            }
            last = nullptr;
        };
        int angle = 0;
        for (std::size_t k = at; k < m_t.size(); ++k) {
            const Token& token = m_t[k];
            if (token.text == "(" || token.text == "[") {
                // The first parenthesis outside angle brackets marks a function and fixes its
                // name. std::function<void()> jCallback; stays a data member because its
                // parentheses are inside the brackets, and later ones, as in noexcept(...), change
                // nothing.
                if (token.text == "(" && angle == 0 && !function) {
                    function = true;
                    paramsOpen = k;
                    paramsClose = Match(k);
                    nameBeforeParams = k > 0 ? m_t[k - 1].text : std::string();
                }
                // Jumps over the bracketed part, so parameter names are not taken for members.
                k = Match(k);
            } else if (token.text == "operator") {
                // Set at the word itself because the operator's own symbols follow, which may be
                // () or <; the next branch leaves the < of operator< out of the angle count.
                function = true;
            } else if (token.text == "<" && !Is(k - 1, "operator")) {
                ++angle;
            } else if (token.text == ">" && angle > 0) {
                --angle;
            } else if (angle > 0) {
                continue;
            } else if (token.text == ":" && function && k > paramsClose) {
                // A colon after the parameter list starts a constructor's initialisers. From here
                // on a brace may belong to one of them instead of opening the body.
                memberInitialisers = true;
            } else if (token.text == "{") {
                const std::size_t close = Match(k);
                if (!function) {
                    declare();  // a brace initialiser
                    k = close;
                } else if (memberInitialisers && (IsIdentifier(k - 1) || Is(k - 1, ">"))) {
                    k = close;  // one member's initialiser
                } else {
                    if (nameBeforeParams == "Inject" && TakesInjector(paramsOpen, paramsClose)) {
                        cls.declaresInject = true;
                        // The range starts after the opening brace and ends before the closing
                        // one. For a body inside the class the line is that of the opening brace;
                        // ReadOutOfLine stores the line of the word Inject.
                        cls.inject = InjectBody{&m_file, k + 1, close, InjectorName(paramsOpen, paramsClose),
                                                m_t[k].line};
                    }
                    return close + 1;
                }
            } else if (token.text == "=") {
                if (!function) {
                    declare();
                    // The name is recorded before the initialiser is skipped, so identifiers in
                    // the value cannot replace it. For functions this branch does nothing, and = 0
                    // or = default run on to the semicolon.
                    k = SkipInitialiser(k + 1);
                    if (Is(k, ";")) {
                        return k + 1;
                    }
                }
            } else if (token.text == ",") {
                // Handles Foo *jA, *jB;: jA is recorded here and jB at the semicolon.
                declare();
            } else if (token.text == ";") {
                declare();
                if (function && nameBeforeParams == "Inject" && TakesInjector(paramsOpen, paramsClose)) {
                    // A declaration without a body. The definition, if the sources have one, is
                    // joined later by Checker::AttachDefinitions.
                    cls.declaresInject = true;
                }
                return k + 1;
            } else if (token.text == "}") {
                return k;  // the class ends without a ';' after its last member
            } else if (token.kind == Kind::Identifier) {
                last = &token;
            }
        }
        return m_t.size();
    }

    // Skips an initialiser to the ',' or ';' that ends it (or the class's closing brace).
    std::size_t SkipInitialiser(std::size_t at) const {
        for (std::size_t k = at; k < m_t.size(); ++k) {
            if (Is(k, "(") || Is(k, "[") || Is(k, "{")) {
                // Jumps over bracketed parts, so the comma in Make(a, b) does not end the
                // initialiser.
                k = Match(k);
            } else if (Is(k, ",") || Is(k, ";") || Is(k, "}")) {
                return k;
            }
        }
        return m_t.size();
    }

    bool TakesInjector(std::size_t open, std::size_t close) const {
        // The word Injector among the parameters tells a declaration or definition from a call,
        // whose arguments name a variable rather than the type.
        for (std::size_t k = open + 1; k < close; ++k) {
            if (Is(k, "Injector")) {
                return true;
            }
        }
        return false;
    }
    std::string InjectorName(std::size_t open, std::size_t close) const {
        // The name is the last token before the closing parenthesis: in for ioc::Injector& in. For
        // ioc::Injector& that token is the &, and for a bare ioc::Injector it is the type, so both
        // give an empty name.
        if (close > open + 1 && IsIdentifier(close - 1) && !Is(close - 1, "Injector")) {
            return m_t[close - 1].text;
        }
        return std::string();
    }

    // `void Name[<args>]::Inject(ioc::Injector& in) [qualifiers] {` at namespace scope.
    void ReadOutOfLine(std::size_t at) {
        // The token at - 1 is the ::, so the class name, or the > of its arguments, is at - 2.
        std::size_t nameAt = at - 2;
        std::string arguments;
        if (Is(nameAt, ">")) {
            int depth = 0;
            // Walks back to the matching <, so UIPiece<void>::Inject gives the arguments <void>
            // and the name just before them.
            std::size_t k = nameAt;
            for (; k > 0; --k) {
                depth += Is(k, ">") ? 1 : Is(k, "<") ? -1 : 0;
                if (depth == 0) {
                    break;
                }
            }
            arguments = Join(m_t, k, nameAt + 1);
            nameAt = k - 1;
        }
        if (!IsIdentifier(nameAt)) {
            return;
        }
        const std::size_t open = at + 1;
        const std::size_t close = Match(open);
        if (!TakesInjector(open, close)) {
            return;  // a call such as Base::Inject(in)
        }
        std::size_t body = close + 1;
        while (Is(body, "const") || Is(body, "noexcept") || Is(body, "override") || Is(body, "final")) {
            ++body;
        }
        // Without a body there is nothing to read, so the entry is dropped.
        if (!Is(body, "{")) {
            return;
        }
        OutOfLineInject definition;
        definition.name = m_t[nameAt].text;
        definition.key = definition.name + arguments;
        definition.space = Space();
        definition.body = InjectBody{&m_file, body + 1, Match(body), InjectorName(open, close), m_t[at].line};
        m_definitions.push_back(std::move(definition));
    }

    // References to the caller's objects, which must outlive the Parser; Checker creates one
    // Parser for a file and drops it after Run.
    const File& m_file;
    const std::vector<Token>& m_t;
    std::vector<std::unique_ptr<ClassInfo>>& m_classes;
    std::vector<OutOfLineInject>& m_definitions;
    // One entry per open brace outside class bodies: a namespace's name, or empty.
    std::vector<std::string> m_scopes;
};

// ---------------------------------------------------------------------------------------------
// What an Inject body fills and calls.

class BodyReader {
public:
    // Keeps a reference to the body, so the InjectBody must live as long as the reader. Indices
    // are those of the whole file's tokens, limited to [begin, end).
    explicit BodyReader(const InjectBody& body) : m_body(body), m_t(body.file->tokens) {}

    std::set<std::string> FilledMembers() const {
        std::set<std::string> filled;
        if (m_body.injector.empty()) {
            // Without a named injector no member counts as filled, so CheckClass reports each one.
            return filled;
        }
        for (std::size_t k = m_body.begin; k < m_body.end; ++k) {
            if (m_t[k].kind != Kind::Identifier || !IsInjectedName(m_t[k].text)) {
                continue;
            }
            const std::optional<std::size_t> open = EnclosingCall(k);
            if (!open) {
                continue;
            }
            // Two forms count as a fill. On the injector itself the member must be the first
            // argument: in(jA)(jB) fills both. In a helper call the injector must come first, and
            // the member may be at a later place: Helper(in, x, jA) fills jA.
            const bool firstArgument = *open + 1 == k;
            const bool helper = Is(*open + 1, m_body.injector) && Is(*open + 2, ",");
            if ((firstArgument && ChainsFromInjector(*open)) || helper) {
                filled.insert(m_t[k].text);
            }
        }
        return filled;
    }

    // The members that may stay null, each with the line of its fill: the argument of an `IfBound`
    // call made on the injector, the member `InjectIfCreatable(in, jX, ...)` fills (it leaves the
    // member null when its type is unbound or cannot be made), and any member filled under an `if`
    // whose condition asks `HasBinding` (or in the `else` of one).
    std::map<std::string, int> OptionalMembers() const {
        std::map<std::string, int> optional;
        if (m_body.injector.empty()) {
            return optional;
        }
        for (std::size_t k = m_body.begin; k < m_body.end; ++k) {
            if (m_t[k].kind != Kind::Identifier || !IsInjectedName(m_t[k].text)) {
                continue;
            }
            const std::optional<std::size_t> open = EnclosingCall(k);
            if (!open) {
                continue;
            }
            const bool ifBound =
                *open + 1 == k && Is(*open - 1, "IfBound") && Is(*open - 2, ".") && ChainsFromInjector(*open);
            // Counts tokens after the parenthesis: the injector, a comma, then the member at open
            // + 3. Later arguments of the same call do not match.
            const bool ifCreatable = *open + 3 == k && Is(*open - 1, "InjectIfCreatable") &&
                                     Is(*open + 1, m_body.injector) && Is(*open + 2, ",");
            const bool filled = (*open + 1 == k && ChainsFromInjector(*open)) ||
                                (Is(*open + 1, m_body.injector) && Is(*open + 2, ","));
            if (ifBound || ifCreatable || (filled && UnderBindingTest(k))) {
                // emplace keeps the first entry, so a member filled in two places is shown with
                // the line of the earlier one.
                optional.emplace(m_t[k].text, m_t[k].line);
            }
        }
        return optional;
    }

    // Whether the body calls `Name[<args>]::Inject(` for one of `names`.
    bool CallsInjectOf(const std::set<std::string>& names) const {
        // Starts two tokens in, because a name and a :: have to stand before Inject for a match.
        for (std::size_t k = m_body.begin + 2; k + 1 < m_body.end; ++k) {
            if (!Is(k, "Inject") || !Is(k - 1, "::") || !Is(k + 1, "(")) {
                continue;
            }
            std::size_t nameAt = k - 2;
            if (Is(nameAt, ">")) {
                int depth = 0;
                // Steps back over template arguments, so Base<T>::Inject(in) is compared as Base.
                // The names passed in carry no arguments either.
                for (; nameAt > m_body.begin; --nameAt) {
                    depth += Is(nameAt, ">") ? 1 : Is(nameAt, "<") ? -1 : 0;
                    if (depth == 0) {
                        break;
                    }
                }
                --nameAt;
            }
            if (names.count(m_t[nameAt].text) > 0) {
                return true;
            }
        }
        return false;
    }

private:
    bool Is(std::size_t at, std::string_view text) const {
        // Limited to the body, unlike the Parser's version: looking past either end gives false,
        // even though the file has tokens there.
        return at >= m_body.begin && at < m_body.end && m_t[at].text == text;
    }

    // The '(' of the call whose arguments hold the token at `at`, if it is in one.
    std::optional<std::size_t> EnclosingCall(std::size_t at) const {
        int depth = 0;
        // Scans left from the token. A closed bracket pair on the way is an earlier argument and
        // is stepped over through `depth`; the first unmatched opening is the one around the
        // token. A square bracket there, or the start of the statement, means no call.
        for (std::size_t k = at; k-- > m_body.begin;) {
            const std::string& text = m_t[k].text;
            if (text == ")" || text == "]") {
                ++depth;
            } else if (text == "(" || text == "[") {
                if (depth == 0) {
                    return text == "(" ? std::optional<std::size_t>(k) : std::nullopt;
                }
                --depth;
            } else if (depth == 0 && (text == ";" || text == "{" || text == "}")) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Whether the statement holding the token at `at` runs only as one branch of an `if` whose
    // condition names `HasBinding`: its body, braced or not, or its `else`, at any depth.
    bool UnderBindingTest(std::size_t at) const {
        // Back to the start of the statement, over the calls before the token in its chain.
        std::size_t k = at;
        while (k-- > m_body.begin) {
            const std::string& text = m_t[k].text;
            if (text == ")") {
                // Either an earlier call in the chain, which is jumped over, or an if condition,
                // which means the statement has no braces. In if (in.HasBinding<X>()) in(jX); the
                // walk from jX meets the condition's closing parenthesis first.
                const std::optional<std::size_t> open = OpeningOf(k);
                if (!open) {
                    return false;
                }
                if (IsIfCondition(*open)) {
                    // A statement without braces: `if (...) in(jX);`, or `else if (...) in(jX);`.
                    return ConditionAsksBinding(*open, k);
                }
                k = *open;
            } else if (text == ";" || text == "{" || text == "}") {
                ++k;  // the blocks around the statement are looked at from here
                break;
            } else if (text == "else") {
                return ElseOfBindingTest(k);
            }
        }
        // Outward through the enclosing blocks.
        int depth = 0;
        for (std::size_t b = k; b-- > m_body.begin;) {
            if (Is(b, "}")) {
                // `depth` counts blocks that were already closed before the statement. An opening
                // brace met at depth 0 therefore surrounds the statement; the test then lowers the
                // counter to -1, and it is set back to 0 to go on to the next block outward.
                ++depth;
            } else if (Is(b, "{") && depth-- == 0) {
                depth = 0;
                if (Is(b - 1, ")")) {
                    const std::optional<std::size_t> open = OpeningOf(b - 1);
                    if (open && IsIfCondition(*open) && ConditionAsksBinding(*open, b - 1)) {
                        return true;
                    }
                } else if (Is(b - 1, "else") && ElseOfBindingTest(b - 1)) {
                    return true;
                }
            }
        }
        return false;
    }

    // Whether the '(' at `open` opens the condition of an `if` (`if (`, `if constexpr (`).
    bool IsIfCondition(std::size_t open) const {
        // Accepts both spellings, with constexpr one token further from the parenthesis.
        return Is(open - 1, "if") || (Is(open - 1, "constexpr") && Is(open - 2, "if"));
    }

    bool ConditionAsksBinding(std::size_t open, std::size_t close) const {
        // The mention of HasBinding is enough, negated or not, which fits the way the body and the
        // else of such an if are treated alike.
        for (std::size_t k = open + 1; k < close; ++k) {
            if (Is(k, "HasBinding")) {
                return true;
            }
        }
        return false;
    }

    // Whether the `else` at `at` belongs to an `if` whose condition names `HasBinding`: `if (...)
    // { ... } else`, the if's body braced.
    bool ElseOfBindingTest(std::size_t at) const {
        if (!Is(at - 1, "}")) {
            return false;
        }
        int depth = 0;
        // Starts just inside the if's closing brace and looks for its opening one, stepping over
        // nested blocks. The condition's closing parenthesis must stand right before that brace.
        for (std::size_t b = at - 1; b-- > m_body.begin;) {
            if (Is(b, "}")) {
                ++depth;
            } else if (Is(b, "{") && depth-- == 0) {
                if (!Is(b - 1, ")")) {
                    return false;
                }
                const std::optional<std::size_t> open = OpeningOf(b - 1);
                return open && IsIfCondition(*open) && ConditionAsksBinding(*open, b - 1);
            }
        }
        return false;
    }

    // Whether the call opened at `open` is made on the injector: `in(`, `in(...)(`,
    // `in.IfBound(`, `in.IfBound(...).IfBound(`, ...
    bool ChainsFromInjector(std::size_t open) const {
        // Works backwards through the chain. For jB in in.IfBound(jA)(jB) the token before the
        // parenthesis is a ), so it jumps to the opening of IfBound(jA), passes IfBound and its
        // dot, and finds the injector: true.
        std::size_t k = open;
        while (k > m_body.begin) {
            const std::size_t callee = k - 1;
            if (Is(callee, m_body.injector)) {
                // A member or qualified name that happens to be spelled like the injector, as in
                // other.in(jX), is not the injector.
                return !Is(callee - 1, ".") && !Is(callee - 1, "->") && !Is(callee - 1, "::");
            }
            if (Is(callee, ")")) {
                const std::optional<std::size_t> previous = OpeningOf(callee);
                if (!previous) {
                    return false;
                }
                k = *previous;
            } else if (Is(callee, "IfBound") && Is(callee - 1, ".")) {
                k = callee - 1;  // continue with what stands before the '.'
                if (Is(k - 1, m_body.injector)) {
                    return true;
                }
            } else {
                return false;
            }
        }
        return false;
    }

    std::optional<std::size_t> OpeningOf(std::size_t close) const {
        int depth = 0;
        // Begins at `close` itself, which raises the count to 1; the partner is the opening
        // parenthesis that brings it back to 0.
        for (std::size_t k = close + 1; k-- > m_body.begin;) {
            if (Is(k, ")")) {
                ++depth;
            } else if (Is(k, "(") && --depth == 0) {
                return k;
            }
        }
        return std::nullopt;
    }

    const InjectBody& m_body;
    const std::vector<Token>& m_t;
};

// ---------------------------------------------------------------------------------------------
// Putting it together.

std::string Stem(const std::string& path) {
    // A dot before the last slash belongs to a folder, so it is no extension. ui/Popup.h and
    // ui/Popup.cpp both give ui/Popup, which is how Closest pairs a source file with its header.
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path
                                                                                   : path.substr(0, dot);
}

bool IsSourceFile(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".cpp") == 0;
}

// Of several classes of one name, the one code in `file` (in namespace `space`) most likely means:
// its own file's, its header's, its namespace's, or the only one. A class defined in a .cpp file
// is seen from that file only.
ClassInfo* Closest(const std::vector<ClassInfo*>& all, const std::string& file, const std::string& space) {
    // Classes in another .cpp file are dropped first. The tests then run from the narrowest to the
    // widest, and the first one that somebody passes decides: a single match wins, several give
    // nullptr. With one View in fd::ui and one in fd::ioc, code in fd::ui whose own file and
    // header declare neither gets the first.
    std::vector<ClassInfo*> candidates;
    for (ClassInfo* candidate : all) {
        if (!IsSourceFile(candidate->file->path) || candidate->file->path == file) {
            candidates.push_back(candidate);
        }
    }
    const std::vector<std::function<bool(const ClassInfo*)>> preferences{
        [&](const ClassInfo* candidate) { return candidate->file->path == file; },
        [&](const ClassInfo* candidate) { return Stem(candidate->file->path) == Stem(file); },
        [&](const ClassInfo* candidate) { return candidate->space == space; },
        [](const ClassInfo*) { return true; },
    };
    for (const auto& preferred : preferences) {
        ClassInfo* found = nullptr;
        int count = 0;
        for (ClassInfo* candidate : candidates) {
            if (preferred(candidate)) {
                found = candidate;
                ++count;
            }
        }
        if (count == 1) {
            return found;
        }
        if (count > 1) {
            return nullptr;  // ambiguous at this level: no guess
        }
    }
    return nullptr;
}

// Whether `qualifier` (as written before a name, "ioc" or "fd::ioc") can name the namespaces and
// enclosing classes of `candidate`.
bool Qualifies(const std::string& qualifier, const ClassInfo& candidate) {
    if (qualifier.empty()) {
        return true;
    }
    // Builds the full path around the class, namespaces first and then enclosing classes:
    // Outer::Inner in fd has fd::Outer.
    std::string outer = candidate.space;
    const std::size_t inner = candidate.qualified.rfind("::");
    if (inner != std::string::npos) {
        outer += (outer.empty() ? "" : "::") + candidate.qualified.substr(0, inner);
    }
    // The qualifier must equal the path or be its tail after a ::. For fd::ioc, ioc matches, while
    // oc does not, because the text compared starts with the ::.
    return outer == qualifier ||
           (outer.size() > qualifier.size() + 2 &&
            outer.compare(outer.size() - qualifier.size() - 2, std::string::npos, "::" + qualifier) == 0);
}

// Owns the whole model: files, classes and pending definitions. The constructor parses the full
// set of files, and the three entry points each attach the definitions first and then read the
// model.
class Checker {
public:
    explicit Checker(const std::vector<SourceFile>& sources) {
        for (const SourceFile& source : sources) {
            // Allocated one by one, so the addresses that classes and bodies keep stay good while
            // m_files grows.
            auto file = std::make_unique<File>();
            file->path = source.path;
            file->tokens = Lexer(source.text).Run();
            m_files.push_back(std::move(file));
        }
        for (const auto& file : m_files) {
            Parser(*file, m_classes, m_definitions).Run();
        }
        for (const auto& cls : m_classes) {
            // Indexed by key, so a template and its specialisations are separate entries. Several
            // classes may share a key; Closest chooses between them.
            m_byKey[cls->key].push_back(cls.get());
        }
    }

    std::vector<ClassSummary> Summaries() {
        // Has to come first, because until then a class whose Inject is written in a .cpp file
        // looks as if it had none.
        AttachDefinitions();
        std::vector<ClassSummary> summaries;
        for (const auto& cls : m_classes) {
            // A class with neither injected members nor an Inject body has nothing to show.
            if (cls->members.empty() && !cls->inject) {
                continue;
            }
            ClassSummary summary{cls->qualified, cls->file->path, cls->line, {}, {}};
            for (const Member& member : cls->members) {
                summary.members.push_back(member.name);
            }
            if (cls->inject) {
                summary.inject = cls->inject->file->path + ":" + std::to_string(cls->inject->line);
            }
            summaries.push_back(std::move(summary));
        }
        std::sort(summaries.begin(), summaries.end(), [](const ClassSummary& a, const ClassSummary& b) {
            return std::tie(a.file, a.line) < std::tie(b.file, b.line);
        });
        return summaries;
    }

    std::vector<OptionalMember> Optional() {
        AttachDefinitions();
        std::vector<OptionalMember> optional;
        for (const auto& cls : m_classes) {
            if (!cls->inject) {
                continue;
            }
            // The BodyReader is a temporary, but the map is returned by value with its own
            // strings, so the loop does not depend on the reader.
            for (const auto& [member, line] : BodyReader(*cls->inject).OptionalMembers()) {
                optional.push_back({cls->inject->file->path, cls->qualified, member, line});
            }
        }
        std::sort(optional.begin(), optional.end(), [](const OptionalMember& a, const OptionalMember& b) {
            return std::tie(a.file, a.line, a.cls, a.member) < std::tie(b.file, b.line, b.cls, b.member);
        });
        return optional;
    }

    std::vector<Finding> Run() {
        AttachDefinitions();
        for (const auto& cls : m_classes) {
            CheckClass(*cls);
        }
        std::sort(m_findings.begin(), m_findings.end(), [](const Finding& a, const Finding& b) {
            return std::tie(a.file, a.line, a.key) < std::tie(b.file, b.line, b.key);
        });
        // Hands over the findings by move, so Run is meant to be called once on a Checker.
        return std::move(m_findings);
    }

private:
    void AttachDefinitions() {
        // Attaching twice would add the findings about definitions without an owner a second time.
        if (m_attached) {
            return;
        }
        m_attached = true;
        for (const OutOfLineInject& definition : m_definitions) {
            // The full key finds a specialisation such as UIPiece<void>. Name<T>::Inject of a
            // class template has no entry under Name<T>, so the plain name is tried next.
            const auto byKey = m_byKey.find(definition.key);
            std::vector<ClassInfo*> candidates;
            if (byKey != m_byKey.end()) {
                candidates = byKey->second;
            } else if (const auto byName = m_byKey.find(definition.name); byName != m_byKey.end()) {
                candidates = byName->second;  // a member of a class template: Name<T>::Inject
            }
            ClassInfo* owner = Closest(candidates, definition.body.file->path, definition.space);
            if (owner == nullptr) {
                m_findings.push_back({definition.key + "::Inject", definition.body.file->path,
                                      definition.body.line,
                                      definition.key + "::Inject is defined here, but no single class " +
                                          definition.key + " of the sources owns it"});
                continue;
            }
            owner->declaresInject = true;
            // The body is copied into the class, so BodyReader can use it without going back to
            // m_definitions.
            owner->inject = definition.body;
        }
    }

    // The class a base clause names (a class never derives from itself: `class View : public
    // ioc::View` names another View).
    ClassInfo* Resolve(const BaseRef& base, const ClassInfo& from) const {
        // Tries the name with its arguments first, so UIPiece<void> reaches the specialisation and
        // UIPiece<Foo> falls back to the template. The first spelling that has an entry settles
        // the result, even when none of its candidates fits.
        for (const std::string& key : {base.key, base.name}) {
            const auto found = m_byKey.find(key);
            if (key.empty() || found == m_byKey.end()) {
                continue;
            }
            std::vector<ClassInfo*> candidates;
            std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(candidates),
                         [&](const ClassInfo* candidate) {
                             return candidate != &from && Qualifies(base.qualifier, *candidate);
                         });
            return Closest(candidates, from.file->path, from.space);
        }
        return nullptr;
    }

    // A class `cls` derives from, and the names by which its Inject can reach that class's.
    struct BaseClass {
        const ClassInfo* cls = nullptr;
        std::string shown;
        // A call to one of these names counts. A base reached through a template has two: the
        // template's name and the argument's.
        std::set<std::string> names;
    };

    // The classes `cls` derives from directly, with those a base template derives from through
    // its parameters: CloneableComponent<Popup, BasePopupView> derives from BasePopupView.
    std::vector<BaseClass> Bases(const ClassInfo& cls) const {
        std::vector<BaseClass> bases;
        for (const BaseRef& base : cls.bases) {
            const ClassInfo* resolved = Resolve(base, cls);
            if (resolved == nullptr) {
                // A base outside the sources, or one that is ambiguous, is left out and so not
                // checked.
                continue;
            }
            bases.push_back({resolved, base.name, {base.name}});
            const std::vector<std::string>& parameters = resolved->templateParameters;
            for (const BaseRef& inner : resolved->bases) {
                // Looks for a base of the template that is one of its own parameters. If
                // CloneableComponent has the parameters Derived, Base and derives from Base, the
                // index is 1, and argument 1 of CloneableComponent<Popup, BasePopupView> is
                // BasePopupView.
                const auto parameter = std::find(parameters.begin(), parameters.end(), inner.name);
                const std::size_t index = static_cast<std::size_t>(parameter - parameters.begin());
                if (!inner.qualifier.empty() || parameter == parameters.end() ||
                    index >= base.arguments.size()) {
                    continue;
                }
                if (const ClassInfo* through = Resolve(base.arguments[index], cls)) {
                    bases.push_back(
                        {through, base.arguments[index].name, {base.name, base.arguments[index].name}});
                }
            }
        }
        return bases;
    }

    // Whether `cls` or a class it derives from declares injected members.
    bool HasInjectedMembers(const ClassInfo& cls, std::set<const ClassInfo*>& seen) const {
        // `seen` ends the recursion if the resolved bases form a cycle and saves a second visit to
        // a shared base. Callers pass a fresh set for each question, since a class already in it
        // answers false.
        if (!seen.insert(&cls).second) {
            return false;
        }
        if (!cls.members.empty()) {
            return true;
        }
        for (const BaseClass& base : Bases(cls)) {
            if (HasInjectedMembers(*base.cls, seen)) {
                return true;
            }
        }
        return false;
    }

    // The names whose Inject a class derived from `base` may call to reach it: the base's own, or,
    // when it has no Inject, those of its bases in turn.
    void CallableNames(const ClassInfo& base, std::set<std::string>& names,
                       std::set<const ClassInfo*>& seen) const {
        if (!seen.insert(&base).second) {
            return;
        }
        names.insert(base.name);
        if (base.inject) {
            // A base with its own Inject is where the search stops: calling a class further up
            // would pass it by. If B derives from C and has no Inject, a class derived from B may
            // call B::Inject or C::Inject; if B has one, C no longer counts.
            return;
        }
        for (const BaseClass& next : Bases(base)) {
            names.insert(next.names.begin(), next.names.end());
            CallableNames(*next.cls, names, seen);
        }
    }

    void CheckClass(const ClassInfo& cls) {
        const std::string& path = cls.file->path;
        // Without a body there is one finding for each injected member and no look at the bases,
        // because the check on base calls needs a body to search.
        if (!cls.inject) {
            for (const Member& member : cls.members) {
                const std::string why =
                    cls.declaresInject
                        ? cls.qualified + "::Inject is declared but defined nowhere in the sources"
                        : cls.qualified + " has no Inject of its own";
                // The first field is the key that ApplyExceptions looks up in the exception list,
                // so changing how it is spelled turns existing entries stale.
                m_findings.push_back({cls.qualified + "::" + member.name, path, member.line,
                                      cls.qualified + "::" + member.name + " is never injected: " + why});
            }
            return;
        }
        const InjectBody& body = *cls.inject;
        const BodyReader reader(body);
        const std::set<std::string> filled = reader.FilledMembers();
        const std::string where = body.file->path + ":" + std::to_string(body.line);
        for (const Member& member : cls.members) {
            // The member is reported at its own declaration, while the text points to the Inject
            // that leaves it out.
            if (filled.count(member.name) == 0) {
                m_findings.push_back({cls.qualified + "::" + member.name, path, member.line,
                                      cls.qualified + "::" + member.name + " is not filled by " +
                                          cls.qualified + "::Inject (" + where + ")"});
            }
        }
        for (const BaseClass& base : Bases(cls)) {
            std::set<const ClassInfo*> seen;
            if (!HasInjectedMembers(*base.cls, seen)) {
                // A base chain without injected members has nothing to fill, so a missing call to
                // it is no finding.
                continue;
            }
            // Starts with the names from the base clause and adds those of the base's own bases
            // where the base has no Inject. One call to one of them is enough.
            std::set<std::string> names = base.names;
            std::set<const ClassInfo*> visited;
            CallableNames(*base.cls, names, visited);
            if (!reader.CallsInjectOf(names)) {
                // Reported at the Inject, not at the class, since that is where the call belongs.
                // The key has the form A::Inject -> B::Inject.
                m_findings.push_back({cls.qualified + "::Inject -> " + base.shown + "::Inject",
                                      body.file->path, body.line,
                                      cls.qualified + "::Inject does not call " + base.shown +
                                          "::Inject, so the members " + base.shown + " injects stay empty"});
            }
        }
    }

    std::vector<std::unique_ptr<File>> m_files;
    std::vector<std::unique_ptr<ClassInfo>> m_classes;
    std::vector<OutOfLineInject> m_definitions;
    // Points into m_classes without owning anything; the pointers stay good because the classes
    // are allocated one by one.
    std::map<std::string, std::vector<ClassInfo*>> m_byKey;
    std::vector<Finding> m_findings;
    bool m_attached = false;
};

std::string Trim(std::string_view text) {
    // The carriage return is trimmed too, so lists with Windows line ends read the same.
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return std::string();
    }
    const std::size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

std::vector<Finding> Check(const std::vector<SourceFile>& files) {
    // Each of these functions builds a new Checker and so parses the sources again.
    return Checker(files).Run();
}

std::vector<ClassSummary> Survey(const std::vector<SourceFile>& files) {
    return Checker(files).Summaries();
}

std::vector<OptionalMember> OptionalMembers(const std::vector<SourceFile>& files) {
    return Checker(files).Optional();
}

OptionalList ParseOptionalList(std::string_view text) {
    OptionalList list;
    int line = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        // The last line may lack a newline: find then gives npos, and min makes it the end of the
        // text. `at` becomes size + 1 after that, which ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        ++line;
        const std::string content = Trim(text.substr(at, end - at));
        at = end + 1;
        // A # starts a comment only at the beginning of the line here; later on it is part of the
        // reason.
        if (content.empty() || content[0] == '#') {
            continue;
        }
        std::vector<std::string> words;
        std::size_t from = 0;
        // Four words are enough: three make the key and the fourth proves that a reason was given.
        // The rest of the reason is not read.
        while (words.size() < 4 && from < content.size()) {
            const std::size_t space = std::min(content.find_first_of(" \t", from), content.size());
            words.push_back(content.substr(from, space - from));
            from = std::min(content.find_first_not_of(" \t", space), content.size());
        }
        const std::string where = "line " + std::to_string(line) + ": ";
        if (words.size() < 4) {
            // A bad line is collected as an error and reading goes on, so one pass reports the
            // problems of the whole list.
            list.errors.push_back(where +
                                  "an entry reads '<file> <Class> <member> <why the class may run without "
                                  "it, and how it behaves then>'");
        } else if (!IsInjectedName(words[2])) {
            list.errors.push_back(where + "'" + words[2] + "' is not an injected member's name");
        } else if (!list.entries.emplace(words[0] + " " + words[1] + " " + words[2], line).second) {
            list.errors.push_back(where + "the member is listed twice");
        }
    }
    return list;
}

OptionalReport ApplyOptionalList(const std::vector<OptionalMember>& members, const OptionalList& list) {
    OptionalReport report;
    // Compares in both directions: members missing from the list become `unlisted`, and entries
    // that matched no member become `stale`. `used` connects the two loops.
    std::set<std::string> used;
    for (const OptionalMember& member : members) {
        if (list.entries.count(member.Key()) > 0) {
            used.insert(member.Key());
        } else {
            report.unlisted.push_back(member);
        }
    }
    for (const auto& [key, line] : list.entries) {
        if (used.count(key) == 0) {
            report.stale.push_back(key);
        }
    }
    return report;
}

std::map<std::string, int> ParseExceptions(std::string_view text) {
    std::map<std::string, int> entries;
    int line = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        ++line;
        std::string_view content = text.substr(at, end - at);
        // Unlike in the optional list, a # anywhere cuts off the rest of the line. What is left is
        // one key, spaces included, because keys such as A::Inject -> B::Inject contain them.
        content = content.substr(0, std::min(content.find('#'), content.size()));
        if (std::string key = Trim(content); !key.empty()) {
            // A repeated key is ignored without an error, and the line of its first appearance
            // stays.
            entries.emplace(std::move(key), line);
        }
        at = end + 1;
    }
    return entries;
}

Report ApplyExceptions(const std::vector<Finding>& findings, const std::map<std::string, int>& exceptions) {
    Report report;
    std::set<std::string> used;
    for (const Finding& finding : findings) {
        // One exception covers every finding with its key, and each of those is added to
        // `excepted`.
        if (exceptions.count(finding.key) > 0) {
            report.excepted.push_back(finding.key);
            used.insert(finding.key);
        } else {
            report.failures.push_back(finding);
        }
    }
    for (const auto& [key, line] : exceptions) {
        // An entry that matched no finding is reported, so the list cannot keep exceptions for
        // problems that are gone. They come out in key order, as the map is sorted.
        if (used.count(key) == 0) {
            report.stale.push_back(key);
        }
    }
    return report;
}

}  // namespace fd::injectioncheck
