#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// The plural rule of a catalogue's header ("nplurals=2; plural=(n > 1);"): the C expression
// gettext writes there, over n, integers, ! * / % + - < > <= >= == != && || ?: and brackets.
class PluralRule {
public:
    // English's rule (n != 1), two forms.
    PluralRule();
    // The rule of a Plural-Forms value; false when it does not parse, the rule left as it was.
    bool Parse(std::string_view forms);
    // The form to show for n, always below Count() (a rule that names a form past the last, or
    // divides by zero, gives form 0 instead of reading past the catalogue's forms).
    int Choose(std::uint64_t n) const;
    int Count() const { return count_; }

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    int count_ = 2;
};

// One language's texts, read from a gettext .po file (UTF-8). A text is found by its context
// and English source; a plural by its context and English singular. Untranslated and fuzzy
// entries are left out, so the caller shows the English source for them, as gettext does.
class Catalogue {
public:
    struct Error {
        int line = 0;
        std::string message;
    };

    // The catalogue of a .po file's text. On a malformed file, false with `error` saying where
    // and what; the catalogue then holds nothing. A catalogue whose header names another
    // charset than UTF-8 is refused the same way (its bytes would show as wrong letters).
    bool Parse(std::string_view text, Error* error = nullptr);

    // The translation, or nullptr when the catalogue has none. The pointer lives as long as
    // the catalogue.
    const std::string* Find(std::string_view context, std::string_view source) const;
    // The plural translation for n, or nullptr when the catalogue has none.
    const std::string* FindPlural(std::string_view context, std::string_view singular,
                                  std::uint64_t n) const;

    const PluralRule& plural() const { return plural_; }
    std::size_t size() const { return texts_.size(); }

private:
    // Context and source joined by '\4', as a compiled catalogue keys them.
    static std::string Key(std::string_view context, std::string_view source);

    std::map<std::string, std::vector<std::string>, std::less<>> texts_;
    PluralRule plural_;
};

}  // namespace Platform
