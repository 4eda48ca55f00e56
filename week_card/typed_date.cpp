#include "week_card/typed_date.h"

#include <cctype>
#include <vector>

#include "week_card/pregnancy_dates.h"

namespace cradle {

namespace {

constexpr const char* weekday_names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// A run of digits or of letters, as typed; whatever is between is a separator.
struct Piece {
    bool number = false;
    std::string text; // letters lower-cased
    int value = 0;    // a number's, up to 9999
};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_separator(char c) { return c == ' ' || c == '/' || c == '.' || c == '-' || c == ','; }

// The pieces of `text`, or nothing when it holds a character no date has.
// "23rd" is 23: an ordinal's letters go with the number before them.
std::optional<std::vector<Piece>> pieces_of(std::string_view text) {
    std::vector<Piece> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (is_separator(c)) {
            ++i;
            continue;
        }
        if (!is_digit(c) && !is_letter(c)) return std::nullopt;
        Piece piece;
        piece.number = is_digit(c);
        const bool after_number =
            !out.empty() && out.back().number && i > 0 && is_digit(text[i - 1]);
        while (i < text.size() && (piece.number ? is_digit(text[i]) : is_letter(text[i])))
            piece.text += lower(text[i++]);
        if (piece.number) {
            if (piece.text.size() > 4) return std::nullopt;
            piece.value = std::stoi(piece.text);
        } else if (after_number && (piece.text == "st" || piece.text == "nd" ||
                                    piece.text == "rd" || piece.text == "th")) {
            continue;
        }
        out.push_back(std::move(piece));
    }
    return out;
}

// `word` is `name` or, from three letters on, the start of it: "sept", "jun".
bool names(std::string_view word, std::string_view name) {
    if (word.size() < 3 || word.size() > name.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (word[i] != lower(name[i])) return false;
    return true;
}

int month_named(std::string_view word) {
    for (int month = 1; month <= 12; ++month)
        if (names(word, month_name(month))) return month;
    return 0;
}

bool is_weekday(std::string_view word) {
    for (const char* day : weekday_names)
        if (names(word, day)) return true;
    return false;
}

std::string example(DateOrder order) {
    return order == DateOrder::month_first ? "05/23/2027 or May 23 2027"
                                           : "23/05/2027 or 23 May 2027";
}

TypedDate refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

TypedDate unreadable(DateOrder order) {
    return refuse("That does not read as a date yet. Try it as " + example(order) + ".");
}

// The day itself, or why there is no such day.
TypedDate checked(CivilDate date, DateOrder order) {
    if (date.month < 1 || date.month > 12)
        return refuse("There is no month " + std::to_string(date.month) + ". Try it as " +
                      example(order) + ".");
    if (is_real_date(date)) return {date, {}};
    if (date.month == 2 && date.day == 29)
        return refuse("There is no 29 February in " + std::to_string(date.year) +
                      ": it is not a leap year.");
    if (date.day >= 1 && date.day <= 31)
        return refuse("There is no " + std::to_string(date.day) + " " + month_name(date.month) +
                      ". Please check the day.");
    return refuse("There is no day " + std::to_string(date.day) +
                  " in any month. Please check the day.");
}

// Two numbers before a year: which is the day is the reader's order, unless
// that reading has no such month and the other has.
TypedDate day_and_month(const Piece& first, const Piece& second, int year, DateOrder order) {
    if (first.text.size() > 2 || second.text.size() > 2) return unreadable(order);
    const int a = first.value;
    const int b = second.value;
    const CivilDate day_first{year, b, a};
    const CivilDate month_first{year, a, b};
    switch (order) {
    case DateOrder::day_first: return checked(b > 12 && a <= 12 ? month_first : day_first, order);
    case DateOrder::month_first: return checked(a > 12 && b <= 12 ? day_first : month_first, order);
    case DateOrder::unknown: break;
    }
    if (a > 12 || a == b) return checked(day_first, order);
    if (b > 12) return checked(month_first, order);
    // 05/03/2027: both are real days, and a guess would be wrong for half
    // the readers.
    const std::string year_text = std::to_string(year);
    return refuse("Is that " + std::to_string(a) + " " + month_name(b) + " " + year_text + " or " +
                  std::to_string(b) + " " + month_name(a) + " " + year_text +
                  "? Please write the month as a word, as in " + std::to_string(a) + " " +
                  month_name(b) + " " + year_text + ".");
}

TypedDate from_numbers(const std::vector<Piece>& p, DateOrder order) {
    if (p[0].text.size() == 4) {
        if (p[1].text.size() > 2 || p[2].text.size() > 2) return unreadable(order);
        return checked({p[0].value, p[1].value, p[2].value}, order);
    }
    if (p[2].text.size() != 4) {
        if (p[2].text.size() == 2) return refuse("Please write the year in full, as in 2027.");
        return unreadable(order);
    }
    return day_and_month(p[0], p[1], p[2].value, order);
}

// One month by name and numbers around it: "23 May 2027", "May 23 2027".
TypedDate from_month_name(const std::vector<Piece>& p, DateOrder order) {
    const Piece* word = nullptr;
    std::vector<const Piece*> numbers;
    for (const Piece& piece : p) {
        if (piece.number)
            numbers.push_back(&piece);
        else if (word == nullptr)
            word = &piece;
        else
            return unreadable(order);
    }
    const int month = month_named(word->text);
    if (month == 0)
        return refuse("\u201c" + word->text + "\u201d is not a month. Try it as " + example(order) +
                      ".");
    if (numbers.size() == 1) return refuse("Please add the year, as in 23 May 2027.");
    if (numbers.size() != 2 || numbers[0]->text.size() > 2) return unreadable(order);
    if (numbers[1]->text.size() == 2) return refuse("Please write the year in full, as in 2027.");
    if (numbers[1]->text.size() != 4) return unreadable(order);
    return checked({numbers[1]->value, month, numbers[0]->value}, order);
}

} // namespace

DateOrder date_order_for(std::string_view country) {
    if (country.empty()) return DateOrder::unknown;
    return country == "US" ? DateOrder::month_first : DateOrder::day_first;
}

TypedDate read_typed_date(std::string_view text, DateOrder order) {
    std::optional<std::vector<Piece>> p = pieces_of(text);
    if (!p) return unreadable(order);
    if (!p->empty() && !p->front().number && is_weekday(p->front().text)) p->erase(p->begin());
    bool any_word = false;
    for (const Piece& piece : *p) any_word = any_word || !piece.number;
    if (any_word) return from_month_name(*p, order);
    if (p->size() == 3) return from_numbers(*p, order);
    return unreadable(order);
}

const char* weekday_name(CivilDate date) {
    const long days = days_since_epoch(date);
    // 1 January 1970 was a Thursday, the fifth day from Sunday.
    return weekday_names[((days % 7) + 7 + 4) % 7];
}

std::string date_in_words(CivilDate date, DateOrder order) {
    const std::string weekday = weekday_name(date);
    if (order == DateOrder::month_first)
        return weekday + ", " + month_name(date.month) + " " + std::to_string(date.day) + ", " +
               std::to_string(date.year);
    return weekday + " " + long_text(date);
}

} // namespace cradle
