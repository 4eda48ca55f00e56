// A date as the reader types it: each way of writing one, in the order of
// the reader's country, and the sentence for what does not read as a day.
// The weekdays are `date -d`'s.
#include <gtest/gtest.h>

#include <string>

#include "week_card/pregnancy_dates.h"
#include "week_card/typed_date.h"

namespace cradle {
namespace {

constexpr DateOrder day_first = DateOrder::day_first;
constexpr DateOrder month_first = DateOrder::month_first;
constexpr DateOrder unknown = DateOrder::unknown;

TEST(TypedDate, EachWayOfWritingADayInTheReadersOrder) {
    struct Case {
        const char* typed;
        DateOrder order;
        const char* reads; // ISO
    };
    const Case cases[] = {
        {"23/05/2027", day_first, "2027-05-23"},
        {"23.05.2027", day_first, "2027-05-23"},
        {"23-5-2027", day_first, "2027-05-23"},
        {" 23 / 05 / 2027 ", day_first, "2027-05-23"},
        {"05/03/2027", day_first, "2027-03-05"},
        {"05/03/2027", month_first, "2027-05-03"},
        {"05/23/2027", month_first, "2027-05-23"},
        // The one reading with a month there is: no 23rd month.
        {"05/23/2027", day_first, "2027-05-23"},
        {"23/05/2027", month_first, "2027-05-23"},
        // With no country, a date that can be read one way only.
        {"23/05/2027", unknown, "2027-05-23"},
        {"05/23/2027", unknown, "2027-05-23"},
        {"07/07/2027", unknown, "2027-07-07"},
        {"2027-05-23", day_first, "2027-05-23"},
        {"2027-05-23", month_first, "2027-05-23"},
        {"2027/5/3", unknown, "2027-05-03"},
        {"23 May 2027", day_first, "2027-05-23"},
        {"23 may 2027", month_first, "2027-05-23"},
        {"23 MAY 2027", unknown, "2027-05-23"},
        {"May 23 2027", day_first, "2027-05-23"},
        {"May 23, 2027", month_first, "2027-05-23"},
        {"23rd May 2027", day_first, "2027-05-23"},
        {"1st June 2027", day_first, "2027-06-01"},
        {"23 Sept 2027", day_first, "2027-09-23"},
        {"23 Sep 2027", day_first, "2027-09-23"},
        {"23 sept. 2027", day_first, "2027-09-23"},
        {"3 Jun 2027", unknown, "2027-06-03"},
        {"3 Jul 2027", unknown, "2027-07-03"},
        {"3 Mar 2027", unknown, "2027-03-03"},
        {"3 December 2027", unknown, "2027-12-03"},
        // What the card shows back reads back as the same day.
        {"Sunday 23 May 2027", day_first, "2027-05-23"},
        {"Sunday, May 23, 2027", month_first, "2027-05-23"},
        {"Sun 23 May 2027", unknown, "2027-05-23"},
        // Leap days where the year has one.
        {"29/02/2028", day_first, "2028-02-29"},
        {"02/29/2028", month_first, "2028-02-29"},
        {"29 Feb 2000", day_first, "2000-02-29"},
        {"31/12/2027", day_first, "2027-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedDate read = read_typed_date(c.typed, c.order);
        ASSERT_TRUE(read.date) << read.problem;
        EXPECT_EQ(iso_text(*read.date), c.reads);
        EXPECT_EQ(read.problem, "");
    }
}

TEST(TypedDate, WhatDoesNotReadAsADaySaysWhy) {
    struct Case {
        const char* typed;
        DateOrder order;
        const char* problem;
    };
    const Case cases[] = {
        {"31/02/2027", day_first, "There is no 31 February. Please check the day."},
        {"02/31/2027", month_first, "There is no 31 February. Please check the day."},
        {"31 Feb 2027", unknown, "There is no 31 February. Please check the day."},
        {"31/04/2027", day_first, "There is no 31 April. Please check the day."},
        {"29/02/2027", day_first, "There is no 29 February in 2027: it is not a leap year."},
        {"29 February 2100", day_first, "There is no 29 February in 2100: it is not a leap year."},
        {"32/01/2027", day_first, "There is no day 32 in any month. Please check the day."},
        {"0/01/2027", day_first, "There is no day 0 in any month. Please check the day."},
        {"15/13/2027", day_first, "There is no month 13. Try it as 23/05/2027 or 23 May 2027."},
        {"13/15/2027", month_first, "There is no month 13. Try it as 05/23/2027 or May 23 2027."},
        {"2027-13-01", day_first, "There is no month 13. Try it as 23/05/2027 or 23 May 2027."},
        // No country, and both readings real: asked, never guessed.
        {"05/03/2027", unknown,
         "Is that 5 March 2027 or 3 May 2027? Please write the month as a word, as in 5 March "
         "2027."},
        {"23/05/27", day_first, "Please write the year in full, as in 2027."},
        {"23 May 27", day_first, "Please write the year in full, as in 2027."},
        {"23 May", day_first, "Please add the year, as in 23 May 2027."},
        {"Smarch 3 2027", day_first,
         "\u201csmarch\u201d is not a month. Try it as 23/05/2027 or 23 May 2027."},
        {"23 Ma 2027", day_first,
         "\u201cma\u201d is not a month. Try it as 23/05/2027 or 23 May 2027."},
        {"tomorrow", month_first,
         "\u201ctomorrow\u201d is not a month. Try it as 05/23/2027 or May 23 2027."},
        {"23 May June 2027", day_first,
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
        {"23/05", day_first,
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
        {"23052027", day_first,
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
        {"23/05/2027!", day_first,
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
        {"23/05/02027", day_first,
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
        {"123/05/2027", day_first,
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
        {"23 \xc3\xa9t\xc3\xa9 2027", day_first,
         "That does not read as a date yet. Try it as 23/05/2027 or 23 May 2027."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedDate read = read_typed_date(c.typed, c.order);
        EXPECT_FALSE(read.date);
        EXPECT_EQ(read.problem, c.problem);
    }
}

TEST(TypedDate, TheDayInWordsWithItsWeekdayInTheCountrysOrder) {
    struct Case {
        CivilDate date;
        DateOrder order;
        const char* words;
    };
    const Case cases[] = {
        {{2027, 5, 23}, day_first, "Sunday 23 May 2027"},
        {{2027, 5, 23}, unknown, "Sunday 23 May 2027"},
        {{2027, 5, 23}, month_first, "Sunday, May 23, 2027"},
        {{2028, 2, 29}, day_first, "Tuesday 29 February 2028"},
        {{1970, 1, 1}, day_first, "Thursday 1 January 1970"},
        {{1969, 12, 31}, day_first, "Wednesday 31 December 1969"},
        {{1, 1, 1}, day_first, "Monday 1 January 1"},
    };
    for (const Case& c : cases) EXPECT_EQ(date_in_words(c.date, c.order), c.words);
}

TEST(TypedDate, OnlyTheUsWritesTheMonthFirst) {
    EXPECT_EQ(date_order_for("US"), month_first);
    for (const char* country : {"GB", "IE", "CA", "AU", "NZ", "other"})
        EXPECT_EQ(date_order_for(country), day_first) << country;
    EXPECT_EQ(date_order_for(""), unknown);
}

} // namespace
} // namespace cradle
