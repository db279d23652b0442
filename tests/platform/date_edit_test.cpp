/*
 * Tests how short day.month.year text becomes a date and how the two date fields use it. The plain
 * functions come first: ExpandTwoDigitYear places a short year in the hundred years that start at
 * an epoch, and ParseShortDate and FormatShortDate turn text into dates and back. DateEdit is then
 * checked for where its epoch comes from and for how it rewrites its text. Last come the
 * calendar's language and the path from a pick in the popup back to the field's date and focus.
 * The widget tests need a running QApplication.
 */
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/two_digit_year.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orvel {
namespace {

// The epoch is the first year of the window: with 1950, 50 stays 1950, while 49 would be 1949,
// before the window, and so becomes 2049. The digit count decides whether to expand at all: 1949
// typed with four digits is kept, though it lies before the epoch.
TEST(TwoDigitYear, HundredYearsFromTheEpoch) {
    struct Case {
        int year, digits, epoch, expected;
    };
    const Case cases[] = {
        {49, 2, 1950, 2049}, {50, 2, 1950, 1950}, {99, 2, 1950, 1999}, {0, 2, 1950, 2000},    {0, 2, 2000, 2000},
        {99, 2, 2000, 2099}, {5, 1, 2000, 2005},  {5, 1, 1950, 2005},  {1949, 4, 1950, 1949}, {2105, 4, 2000, 2105},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandTwoDigitYear(c.year, c.digits, c.epoch), c.expected) << c.year << " epoch " << c.epoch;
}

TEST(TwoDigitYear, ParseShortDate) {
    const QDate today(2026, 3, 14);
    struct Case {
        const char* text;
        int epoch;
        QDate expected; // invalid = not read
    };
    // Blanks around the text are dropped and a lone "." means today. A year of three digits is
    // refused, as is a day the month lacks: 29.2.24 is read, 29.2.23 is not.
    const Case cases[] = {
        {"1.2.49", 1950, QDate(2049, 2, 1)},
        {"1.2.50", 1950, QDate(1950, 2, 1)},
        {"31.12.99", 2000, QDate(2099, 12, 31)},
        {"01.02.03", 2000, QDate(2003, 2, 1)},
        {" 5.6.2024 ", 1950, QDate(2024, 6, 5)},
        {".", 1950, today},
        {"29.2.24", 2000, QDate(2024, 2, 29)},
        {"29.2.23", 2000, QDate()},
        {"32.1.20", 2000, QDate()},
        {"1.13.20", 2000, QDate()},
        {"", 2000, QDate()},
        {"1.2", 2000, QDate()},
        {"1.2.123", 2000, QDate()},
        {"1/2/20", 2000, QDate()},
        {"a.b.cc", 2000, QDate()},
    };
    for (const Case& c : cases) {
        // The current day is passed in, so the "." case does not depend on the clock.
        const auto parsed = ParseShortDate(QString::fromUtf8(c.text), c.epoch, today);
        EXPECT_EQ(parsed.value_or(QDate()), c.expected) << c.text;
    }
    EXPECT_EQ(FormatShortDate(QDate(2049, 2, 1)), QStringLiteral("1.2.2049"));
    // Only the year is padded, to four digits; day and month keep their short form.
    EXPECT_EQ(FormatShortDate(QDate(5, 1, 9)), QStringLiteral("9.1.0005"));
    EXPECT_TRUE(FormatShortDate(QDate()).isEmpty());
}

// The field follows the controller of the form it sits in, unless it has an
// epoch of its own.
TEST(DateEdit, EpochFromTheFormsController) {
    QWidget prompt;
    // The edit sits in a child of the prompt, not in the prompt itself, so the controller has to
    // be found further up the parent chain.
    new EntryController(QStringLiteral("ControllerOK"), kPromptDateEpoch, &prompt);
    auto* inner = new QWidget(&prompt);
    auto* edit = new DateEdit(inner);
    edit->setText(QStringLiteral("3.4.49"));
    EXPECT_EQ(edit->Date(), QDate(2049, 4, 3));
    edit->setText(QStringLiteral("3.4.50"));
    EXPECT_EQ(edit->Date(), QDate(1950, 4, 3));
    // The text is not set again: Date() has to read the same "3.4.50" by the new epoch, which
    // moves it from 1950 to 2050.
    edit->SetEpoch(2000);
    EXPECT_EQ(edit->Date(), QDate(2050, 4, 3));

    // With neither a parent nor a controller the field falls back on an epoch that puts 50 in
    // 2050.
    DateEdit loose;
    loose.setText(QStringLiteral("3.4.50"));
    EXPECT_EQ(loose.Date(), QDate(2050, 4, 3));
}

TEST(DateEdit, ShowsReadDatesWithFourDigitYears) {
    DateEdit edit;
    edit.setText(QStringLiteral("7.8.24"));
    // setText() does not emit editingFinished, so the test emits it to set off the rewriting.
    emit edit.editingFinished();
    EXPECT_EQ(edit.text(), QStringLiteral("7.8.2024"));

    edit.setText(QStringLiteral("31.2.24"));
    emit edit.editingFinished();
    EXPECT_EQ(edit.text(), QStringLiteral("31.2.24")); // unreadable text stays for the user to fix
    EXPECT_FALSE(edit.HasValidInput());
    EXPECT_FALSE(edit.Date().isValid());

    // An invalid date empties the field, and an empty field counts as valid input, unlike
    // unreadable text.
    edit.SetDate(QDate());
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_TRUE(edit.HasValidInput());
    edit.SetDate(QDate(1999, 12, 31));
    EXPECT_EQ(edit.text(), QStringLiteral("31.12.1999"));
}

// A Finnish program's calendar names its months and days in Finnish, whatever
// the session's locale.
TEST(CalendarDateEdit, TheCalendarSpeaksFinnish) {
    const QLocale before;
    // Under this default a calendar that followed the session would show "December" and start its
    // week on Sunday.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        CalendarDateEdit field;
        field.SetDate(QDate(2026, 12, 1));
        field.ShowCalendar();
        // These object names are internal to QCalendarWidget; findChild() gives null if they do
        // not match.
        const auto* month = field.calendar()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), QStringLiteral("joulukuu"));
        const auto* days = field.calendar()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        // The heading row, Monday first.
        EXPECT_EQ(days->model()->index(0, 0).data().toString(), QStringLiteral("ma"));
        EXPECT_EQ(days->model()->index(0, 6).data().toString(), QStringLiteral("su"));
        field.calendarPopup()->hide();
    }
    QLocale::setDefault(before);
}

// The focus events a field's edit receives, with their reasons.
class FocusLog final : public QObject {
public:
    std::vector<std::pair<QEvent::Type, Qt::FocusReason>> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            seen.emplace_back(event->type(), static_cast<QFocusEvent*>(event)->reason());
        // False passes the event on, so the edit still handles its focus as usual.
        return false;
    }
};

// Forms act when a field is left: going into the calendar is no leaving, and
// a pick puts the date into the field and the focus back there, also when the
// calendar was opened from elsewhere.
TEST(CalendarDateEdit, APickComesBackIntoTheFieldAndTheCalendarIsNoLeaving) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* other = new QLineEdit(&form);
    auto* field = new CalendarDateEdit(&form);
    layout->addWidget(other);
    layout->addWidget(field);
    form.show();
    // Qt gives keyboard focus only within the active window, so this has to come before the
    // setFocus() calls.
    QApplication::setActiveWindow(&form);
    FocusLog log;
    field->Edit()->installEventFilter(&log);

    field->Edit()->setFocus(Qt::TabFocusReason);
    // Drops the FocusIn just caused with the Tab reason, which would fail the check below.
    log.seen.clear();
    field->ShowCalendar();
    ASSERT_TRUE(field->calendarPopup()->isVisible());
    // The popup reason is what tells a field that is merely opening its calendar from one that is
    // being left.
    for (const auto& [type, reason] : log.seen)
        EXPECT_EQ(reason, Qt::PopupFocusReason) << "focus event " << type;
    emit field->calendar()->clicked(QDate(2026, 3, 11));
    EXPECT_FALSE(field->calendarPopup()->isVisible());
    EXPECT_EQ(field->Date(), QDate(2026, 3, 11));
    EXPECT_EQ(QApplication::focusWidget(), field->Edit());

    // Focus starts on the other widget, so the pick must move it to the field rather than give it
    // back to its last holder.
    other->setFocus(Qt::TabFocusReason);
    field->ShowCalendar();
    // The first pick came through clicked, this one through activated; either must set the date,
    // close the popup and move the focus.
    emit field->calendar()->activated(QDate(2026, 12, 24));
    EXPECT_FALSE(field->calendarPopup()->isVisible());
    EXPECT_EQ(field->Date(), QDate(2026, 12, 24));
    EXPECT_EQ(QApplication::focusWidget(), field->Edit());
    field->Edit()->removeEventFilter(&log);
}

} // namespace
} // namespace orvel
