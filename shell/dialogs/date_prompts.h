#pragma once

#include "shell/dialogs/ok_dialog.h"

class QLabel;

namespace orvel {

class CalendarDateEdit;

// Date fields of the prompt dialogs: two-digit years from 1950, "." for
// today, digits completed with dots, a drop-down calendar (F5 opens the one
// of the focused field). Dates go in and out as day numbers (0 = none).
CalendarDateEdit* MakePromptDateField(QWidget* parent, const QString& name);
int DayNumberOfField(const CalendarDateEdit* field);
void SetFieldDayNumber(CalendarDateEdit* field, int dayNumber);

// "Anna päivä": one date.
class TUIP3Aikapaiva : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Aikapaiva(QWidget* owner);

    // 0 leaves the field empty.
    void SetDate(int dayNumber);
    // The field's day number; 0 when it holds no date.
    int GetDate() const;

    QLabel* LblPaiva;
    CalendarDateEdit* EditPaiva;
};

// "Anna aikaväli": a start and an end date, taken as they are (the start is
// not checked against the end).
class TUIP3Aikavali : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Aikavali(QWidget* owner);

    void SetStartDate(int dayNumber);
    void SetEndDate(int dayNumber);
    int GetStartDate() const;
    int GetEndDate() const;

    QLabel* LblAlku;
    CalendarDateEdit* EditAlku;
    QLabel* LblLoppu;
    CalendarDateEdit* EditLoppu;

private:
    void OpenFocusedCalendar();
};

} // namespace orvel
