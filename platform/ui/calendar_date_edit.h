#pragma once

#include "platform/ui/date_edit.h"

#include <QWidget>

#include <functional>

class QCalendarWidget;
class QToolButton;

namespace orvel {

// A date field with a drop-down calendar button: the date edit of the prompt
// dialogs. The calendar opens under the field's left edge, speaks Finnish
// (month and day names), weeks start on Monday, the neighbouring months' days show, and "Tänään" and "Palauta"
// pick today or go back to the field's date. Up and Down change the date by a
// day. Typed text may first be shaped by a completer (digits to a dotted
// date) before it is read.
class CalendarDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit CalendarDateEdit(QWidget* parent = nullptr);

    DateEdit* Edit() const { return edit_; }
    QDate Date() const;
    void SetDate(const QDate& date);
    // Shaping of typed text before it is read, such as "010524" -> "01.05.24".
    void SetCompleter(std::function<void(QString&)> complete) { complete_ = std::move(complete); }

    // Opens the drop-down calendar on the field's date (today when empty).
    void ShowCalendar();
    QCalendarWidget* calendar() const { return calendar_; }
    QWidget* calendarPopup() const { return popup_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Complete();
    void Step(int days);
    // A date picked from the calendar: into the field, the calendar closed.
    void TakePick(QDate date);

    DateEdit* edit_;
    QToolButton* button_;
    QWidget* popup_;
    QCalendarWidget* calendar_;
    std::function<void(QString&)> complete_;
};

} // namespace orvel
