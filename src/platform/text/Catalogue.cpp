/*
 * Turns the text of a .po file into a map of translations and picks the plural form for a number.
 * Catalogue::Parse walks the text line by line, gathers one Entry at a time and files it in texts_
 * when the next entry or the end of the text closes it. The header entry is not filed: its
 * Plural-Forms field goes to PluralRule::Parse, where RuleParser builds a tree of nodes.
 * FindPlural later runs that tree through Choose and Evaluate to get an index into the stored
 * forms. A failed parse empties the map and restores English's rule, so a half-read file is not
 * looked up.
 */
#include "platform/text/Catalogue.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace Platform {

// ---- plural rule ---------------------------------------------------------------------------

struct PluralRule::Node {
    enum class Kind { Number, N, Not, Binary, Choice } kind = Kind::Number;
    std::uint64_t value = 0;
    std::string op;
    // Operands in source order: Not uses a alone, Binary a and b, Choice the test, the true branch
    // and the false branch. Evaluate dereferences them unchecked, so a node may be built only
    // after its operands have parsed.
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;
using Node = PluralRule::Node;

// A recursive descent over the C expression, by precedence from ?: down to a primary. Depth is
// bounded so that a hostile header of a million brackets cannot exhaust the stack.
class RuleParser {
public:
    // Keeps only a view, so the text must outlive the parser. The finished tree copies its
    // operators and numbers and does not point back into the text.
    explicit RuleParser(std::string_view text) : text_(text) {}

    // Succeeds only when the expression uses up the whole text apart from trailing blanks: "n != 1
    // x" gives a good node for its front part but is refused for the rest.
    NodePtr Whole() {
        NodePtr node = Choice();
        Skip();
        return node && pos_ == text_.size() ? node : nullptr;
    }

private:
    // Choice and Unary both count against this, so a bracket costs two levels: 31 plain nested
    // brackets pass and the 32nd is refused.
    static constexpr int kMaxDepth = 64;
    // The longest real rule (Arabic's) has about twenty.
    static constexpr int kMaxOperators = 200;

    void Skip() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }
    // Moves past the token only on a match, so callers can try one token after another at the same
    // place.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=", nor "|" / "&" alone.
        if (token.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        pos_ += token.size();
        return true;
    }
    // A null operand gives a null result, which is why Level passes its right side in unchecked.
    // The operator count covers the whole expression and is not given back: 200 pass, the 201st
    // fails.
    NodePtr Binary(std::string op, NodePtr a, NodePtr b) {
        // A chain "n+n+...+n" nests as deep as it is long, without a bracket.
        if (!a || !b || ++operators_ > kMaxOperators) return nullptr;
        auto node = std::make_shared<Node>();
        node->kind = Node::Kind::Binary;
        node->op = std::move(op);
        node->a = std::move(a);
        node->b = std::move(b);
        return node;
    }

    // The false branch is another Choice, which makes ?: right-associative: "n==1 ? 0 : n==2 ? 1 :
    // 2" groups as "n==1 ? 0 : (n==2 ? 1 : 2)". Each link of such a chain holds a depth level
    // until the chain ends. Failing returns leave depth_ raised, which no longer matters because a
    // null node fails the whole parse.
    NodePtr Choice() {
        if (++depth_ > kMaxDepth) return nullptr;
        NodePtr test = Level(0);
        if (test && Take("?")) {
            NodePtr yes = Choice();
            if (!yes || !Take(":")) return nullptr;
            NodePtr no = Choice();
            if (!no) return nullptr;
            auto node = std::make_shared<Node>();
            node->kind = Node::Kind::Choice;
            node->a = test;
            node->b = yes;
            node->c = no;
            test = node;
        }
        --depth_;
        return test;
    }

    // The binary operators, loosest first; each level is left-associative.
    NodePtr Level(std::size_t level) {
        static const std::vector<std::vector<std::string_view>> kLevels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == kLevels.size()) return Unary();
        NodePtr left = Level(level + 1);
        while (left) {
            std::string_view found;
            for (std::string_view op : kLevels[level])
                if (Take(op)) {
                    found = op;
                    break;
                }
            if (found.empty()) break;
            left = Binary(std::string(found), left, Level(level + 1));
        }
        return left;
    }

    // Binds tighter than the binary operators, so "!n == 1" reads as (!n) == 1, as in C.
    NodePtr Unary() {
        if (++depth_ > kMaxDepth) return nullptr;
        NodePtr node;
        if (Take("!")) {
            NodePtr inner = Unary();
            if (inner) {
                auto no = std::make_shared<Node>();
                no->kind = Node::Kind::Not;
                no->a = inner;
                node = no;
            }
        } else if (Take("(")) {
            node = Choice();
            if (!Take(")")) node = nullptr;
        } else if (Take("n")) {
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::N;
            node = n;
        } else {
            Skip();
            std::uint64_t value = 0;
            const char* first = text_.data() + pos_;
            const char* last = text_.data() + text_.size();
            // A missing operand, as in "n +", and a number too big for 64 bits both come back as
            // an error in ec. The node then stays null and the rule is refused.
            const auto [end, ec] = std::from_chars(first, last, value);
            if (ec == std::errc() && end != first) {
                pos_ += static_cast<std::size_t>(end - first);
                auto number = std::make_shared<Node>();
                number->value = value;
                node = number;
            }
        }
        --depth_;
        return node;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    int operators_ = 0;
};

// Walks the tree in unsigned 64-bit arithmetic, with 1 and 0 for true and false. An empty result
// means a division or remainder by zero and passes up through the enclosing nodes to Choose.
std::optional<std::uint64_t> Evaluate(const Node& node, std::uint64_t n) {
    switch (node.kind) {
        case Node::Kind::Number:
            return node.value;
        case Node::Kind::N:
            return n;
        case Node::Kind::Not: {
            const auto a = Evaluate(*node.a, n);
            if (!a) return std::nullopt;
            return *a == 0 ? 1 : 0;
        }
        case Node::Kind::Choice: {
            const auto test = Evaluate(*node.a, n);
            if (!test) return std::nullopt;
            // Only the chosen branch is evaluated, so a zero divisor in the other has no effect.
            return Evaluate(*test ? *node.b : *node.c, n);
        }
        case Node::Kind::Binary:
            break;
    }
    const auto a = Evaluate(*node.a, n);
    const auto b = Evaluate(*node.b, n);
    if (!a || !b) return std::nullopt;
    const std::string& op = node.op;
    if (op == "||") return (*a || *b) ? 1 : 0;
    if (op == "&&") return (*a && *b) ? 1 : 0;
    if (op == "==") return *a == *b ? 1 : 0;
    if (op == "!=") return *a != *b ? 1 : 0;
    if (op == "<") return *a < *b ? 1 : 0;
    if (op == ">") return *a > *b ? 1 : 0;
    if (op == "<=") return *a <= *b ? 1 : 0;
    if (op == ">=") return *a >= *b ? 1 : 0;
    if (op == "+") return *a + *b;
    // Wraps below zero: n-1 at n=0 is 2^64-1. As a final result that is past the last form, and
    // Choose turns it into form 0.
    if (op == "-") return *a - *b;
    if (op == "*") return *a * *b;
    // Only / and % are left at this point, so one test covers both.
    if (*b == 0) return std::nullopt;
    if (op == "/") return *a / *b;
    return *a % *b;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // Dropping '\r' here lets files with CRLF line ends read like those with LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value of a header field ("Plural-Forms: ...\n"), or nullopt.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string_view::npos) end = header.size();
        const std::string_view line = header.substr(start, end - start);
        // The size test keeps the index of the colon in range. The colon must follow the name
        // directly, so a longer field name that starts the same way does not match.
        if (line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':')
            return Trim(line.substr(name.size() + 1));
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() {
    // This literal parses, so root_ is set from construction on and Choose can dereference it
    // without a test.
    Parse("nplurals=2; plural=(n != 1);");
}

bool PluralRule::Parse(std::string_view forms) {
    // In "nplurals=2; plural=(n != 1);" the first mark is at 0 and the count is read from 9; the
    // second is at 12 and the expression runs from 19 up to the semicolon.
    const std::size_t counted = forms.find("nplurals=");
    const std::size_t rule =
        forms.find("plural=", counted == std::string_view::npos ? 0 : counted + 9);
    if (counted == std::string_view::npos || rule == std::string_view::npos) return false;
    int count = 0;
    const char* first = forms.data() + counted + 9;
    const auto [end, ec] = std::from_chars(first, forms.data() + forms.size(), count);
    if (ec != std::errc() || count < 1 || count > 6) return false;
    std::string_view expression = forms.substr(rule + 7);
    if (const std::size_t semicolon = expression.find(';'); semicolon != std::string_view::npos)
        expression = expression.substr(0, semicolon);
    NodePtr root = RuleParser(Trim(expression)).Whole();
    if (!root) return false;
    // Tree and count change together and only after everything has parsed, since Choose checks the
    // result of the one against the other.
    root_ = std::move(root);
    count_ = count;
    return true;
}

int PluralRule::Choose(std::uint64_t n) const {
    // With English's rule, n=1 makes "n != 1" false and gives form 0, while n=5 gives form 1.
    const auto form = Evaluate(*root_, n);
    if (!form || *form >= static_cast<std::uint64_t>(count_)) return 0;
    return static_cast<int>(*form);
}

// ---- .po reader ----------------------------------------------------------------------------

namespace {

// The entry being gathered. The optional fields tell a keyword not yet seen from one with an empty
// string, which matters because the header is recognised by a msgid that is present and empty.
struct Entry {
    std::optional<std::string> context;
    std::optional<std::string> source;
    std::optional<std::string> plural;
    std::vector<std::string> forms;
    bool fuzzy = false;
    int line = 0;
};

// The text of one quoted string ("...") with its escapes undone; false when it is not one.
bool Unquote(std::string_view quoted, std::string& out) {
    // Appends to out instead of replacing it, which is what lets continuation lines extend a
    // field. On failure out may hold part of the text; Catalogue::Parse then gives up the whole
    // file.
    quoted = Trim(quoted);
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
    quoted = quoted.substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash just before the closing quote has nothing left to escape.
        if (++i == quoted.size()) return false;
        switch (quoted[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

// An empty context adds no separator and so equals no context: "Open" alone is keyed "Open", and
// under "menu" it is "menu\4Open".
std::string Catalogue::Key(std::string_view context, std::string_view source) {
    std::string key;
    if (!context.empty()) {
        key.assign(context);
        key += '\4';
    }
    key += source;
    return key;
}

bool Catalogue::Parse(std::string_view text, Error* error) {
    texts_.clear();
    plural_ = PluralRule();
    // Also undoes the entries and the plural rule already taken from earlier lines. Its false is
    // meant to be returned as Parse's own result.
    auto fail = [&](int line, std::string message) {
        texts_.clear();
        plural_ = PluralRule();
        if (error) *error = {line, std::move(message)};
        return false;
    };

    Entry entry;
    bool nextFuzzy = false;
    std::string* appendTo = nullptr;  // the field a continuation line extends
    bool headerSeen = false;

    // Files the entry in hand; false (with the failure reported) when it is incomplete.
    auto finish = [&]() -> std::optional<std::string> {
        // The result is a message when the entry is refused and empty when it was filed, left out
        // or never begun; the caller adds the line number. appendTo is dropped first because it
        // points into the entry that is reset below.
        appendTo = nullptr;
        if (!entry.source) {
            if (entry.context || !entry.forms.empty()) return "an entry without msgid";
            // Nothing was begun, so a text without entries, even an empty one, parses as a
            // catalogue of size 0.
            return std::nullopt;
        }
        if (entry.forms.empty()) return "msgid without msgstr";
        // The header's fields are lines inside its msgstr. They are read even when the entry is
        // marked fuzzy.
        const bool header = !entry.context && entry.source->empty();
        if (header) {
            if (headerSeen) return "a second header";
            headerSeen = true;
            const std::string& fields = entry.forms.front();
            if (auto type = HeaderField(fields, "Content-Type")) {
                const std::size_t charset = type->find("charset=");
                if (charset != std::string_view::npos) {
                    std::string name(Trim(type->substr(charset + 8)));
                    for (char& c : name)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    // Compared in upper case, so "utf-8" passes. CHARSET is the placeholder in
                    // gettext's templates before anyone fills it in.
                    if (name != "UTF-8" && name != "CHARSET") return "charset is not UTF-8";
                }
            }
            if (auto forms = HeaderField(fields, "Plural-Forms"))
                if (!plural_.Parse(*forms)) return "Plural-Forms does not parse";
        } else if (!entry.fuzzy) {
            // One empty form leaves out the whole entry, so a lookup does not return an empty
            // translation for some values of n.
            bool translated = true;
            for (const std::string& form : entry.forms)
                translated = translated && !form.empty();
            // A later entry with the same context and msgid replaces the earlier one.
            if (translated)
                texts_[Key(entry.context.value_or(""), *entry.source)] = std::move(entry.forms);
        }
        entry = Entry{};
        return std::nullopt;
    };

    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") {
            return fail(lineNumber, "a byte-order mark before the first entry");
        }
        if (line.empty()) {
            // A blank line ends the string being continued but not the entry: a msgstr may still
            // follow its msgid after one.
            appendTo = nullptr;
            if (end == text.size()) break;
            continue;
        }
        if (line.front() == '#') {
            // Obsolete entries (#~) are kept by the tools for reuse, never shown.
            if (line.size() > 1 && line[1] == ',' && line.find("fuzzy") != std::string_view::npos)
                nextFuzzy = true;
            appendTo = nullptr;
            continue;
        }
        if (line.front() == '"') {
            if (!appendTo) return fail(lineNumber, "a string continues nothing");
            if (!Unquote(line, *appendTo)) return fail(lineNumber, "a malformed string");
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        // A keyword with no blank after it leaves rest empty, which Unquote refuses because it
        // needs both quotes.
        const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space);
        std::string value;
        if (!Unquote(rest, value)) return fail(lineNumber, "a malformed string");
        // A new msgctxt or msgid after a msgstr starts the next entry.
        if ((keyword == "msgctxt" || keyword == "msgid") && !entry.forms.empty())
            if (auto wrong = finish()) return fail(lineNumber, *wrong);
        if (keyword == "msgctxt") {
            if (entry.context || entry.source) return fail(lineNumber, "msgctxt out of place");
            entry.context = std::move(value);
            // The flag belongs to the entry's first keyword. When that is msgctxt, msgid must
            // leave it alone, because nextFuzzy has been cleared by then.
            entry.fuzzy = nextFuzzy;
            entry.line = lineNumber;
            appendTo = &*entry.context;
        } else if (keyword == "msgid") {
            if (entry.source) return fail(lineNumber, "a second msgid in one entry");
            if (!entry.context) entry.fuzzy = nextFuzzy;
            entry.source = std::move(value);
            entry.line = lineNumber;
            appendTo = &*entry.source;
        } else if (keyword == "msgid_plural") {
            if (!entry.source || entry.plural || !entry.forms.empty())
                return fail(lineNumber, "msgid_plural out of place");
            entry.plural = std::move(value);
            appendTo = &*entry.plural;
        } else if (keyword == "msgstr") {
            if (!entry.source || entry.plural || !entry.forms.empty())
                return fail(lineNumber, "msgstr out of place");
            entry.forms.push_back(std::move(value));
            appendTo = &entry.forms.back();
        } else if (keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']') {
            std::size_t index = 0;
            // "msgstr[2]" has 9 characters, so one character from position 7 gives "2". "msgstr[]"
            // gives an empty range, which from_chars rejects.
            const std::string_view digits = keyword.substr(7, keyword.size() - 8);
            const auto [last, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec != std::errc() || last != digits.data() + digits.size())
                return fail(lineNumber, "a malformed msgstr index");
            if (!entry.plural) return fail(lineNumber, "msgstr[] without msgid_plural");
            // Indices must run 0, 1, 2 without gaps or repeats, because the position in forms is
            // the number that Choose returns.
            if (index != entry.forms.size()) return fail(lineNumber, "msgstr[] out of order");
            entry.forms.push_back(std::move(value));
            // push_back may move the strings already in forms, so the pointer is taken afresh
            // after it.
            appendTo = &entry.forms.back();
        } else {
            return fail(lineNumber, "an unknown keyword");
        }
        nextFuzzy = false;
        if (end == text.size()) break;
    }
    // The last entry has no successor to close it, so it is filed here.
    if (auto wrong = finish()) return fail(entry.line ? entry.line : lineNumber, *wrong);
    return true;
}

const std::string* Catalogue::Find(std::string_view context, std::string_view source) const {
    const auto found = texts_.find(Key(context, source));
    // Without an n there is no way to choose among several forms, so such entries are not answered
    // here. The pointer leads into texts_, which the next Parse clears.
    if (found == texts_.end() || found->second.size() != 1) return nullptr;
    return &found->second.front();
}

const std::string* Catalogue::FindPlural(std::string_view context, std::string_view singular,
                                         std::uint64_t n) const {
    // The singular alone is the key; the msgid_plural text is checked for its place but not
    // stored.
    const auto found = texts_.find(Key(context, singular));
    if (found == texts_.end()) return nullptr;
    const auto form = static_cast<std::size_t>(plural_.Choose(n));
    // A catalogue with fewer forms than its rule names is damaged: show the English.
    if (form >= found->second.size()) return nullptr;
    return &found->second[form];
}

}  // namespace Platform
