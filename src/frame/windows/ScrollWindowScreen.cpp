/*
 * Fills the result window in two steps that must run in order. Init stores the won flag and the
 * buttons; Build asks challengeDay again for the date, puts it all into the scene and reports a
 * win through saveMedal. The month helpers are static and supply the date line.
 */
#include "frame/windows/ScrollWindowScreen.h"

#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"

namespace Frame {

std::function<void()> ScrollWindowScreen::saveMedal;

const std::vector<std::string>& ScrollWindowScreen::MonthNames() {
    static const std::vector<std::string> names{"January",   "Fabruary", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
    return names;
}

std::string ScrollWindowScreen::MonthHeading(int month) {
    // Written out in capitals rather than upper-cased: a language decides its own capitals,
    // and upper-casing bytes would leave its accented letters small.
    static const char* const kHeadings[] = {
        NC_("month heading", "JANUARY"),   NC_("month heading", "FABRUARY"),
        NC_("month heading", "MARCH"),     NC_("month heading", "APRIL"),
        NC_("month heading", "MAY"),       NC_("month heading", "JUNE"),
        NC_("month heading", "JULY"),      NC_("month heading", "AUGUST"),
        NC_("month heading", "SEPTEMBER"), NC_("month heading", "OCTOBER"),
        NC_("month heading", "NOVEMBER"),  NC_("month heading", "DECEMBER")};
    if (month < 1 || month > 12) return {};
    // The table holds untranslated keys and C_ looks one up on each call, so the text follows the
    // language in use. Month 3 reads entry 2, "MARCH".
    return C_("month heading", kHeadings[month - 1]);
}

std::string ScrollWindowScreen::DateText(int month, int day) {
    // Tested here as well, because an empty heading would still leave the space and the day, " 7".
    if (month < 1 || month > 12) return {};
    // TRANSLATORS: a month and a day of it, "MARCH 7" or "March 7".
    return Platform::Translate::Format(C_("month day", "{0} {1}"), MonthHeading(month), day);
}

void ScrollWindowScreen::Init(std::string, std::vector<UserWindow::ResultTextLineData>, bool,
                              std::vector<UserWindow::ResultButtonData> buttons) {
    // Calling an empty std::function throws, so an unset challengeDay is tested first and counts
    // as not won.
    isWin = challengeDay && challengeDay().won;
    buttons_ = std::move(buttons);
}

void ScrollWindowScreen::Build() {
    const Day day = challengeDay ? challengeDay() : Day{};
    if (auto* logo = winLogo.Get()) logo->SetActive(isWin);
    if (auto* t = dateText.Get()) t->text = DateText(day.month, day.day);
    if (isWin && saveMedal) saveMedal();
    // Without this test a second Build would add another set of buttons under buttonRoot.
    if (items_.empty())
        if (auto* row = buttonRoot.Get())
            items_ = UserWindow::ResultButtonIniter::CreateAll(*row, buttons_);
}

}  // namespace Frame
