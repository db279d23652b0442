/*
 * Two prompts, one for a single date and one for a start and an end date, share three helpers that
 * build a date field, read it and fill it. Callers hand in and take out day numbers, with 0 for an
 * empty field. The switch between day number and QDate is made in those helpers alone, so both
 * prompts treat empty input alike.
 */
#include "shell/dialogs/date_prompts.h"

#include "core/text_helpers.h"
#include "platform/store/value.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/two_digit_year.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>

namespace orvel {

CalendarDateEdit* MakePromptDateField(QWidget* parent, const QString& name) {
    auto* field = new CalendarDateEdit(parent);
    field->setObjectName(name);
    // The inner text gets a name of its own, such as EditPaivaText within EditPaiva, so a lookup
    // by object name can tell the two apart.
    field->Edit()->setObjectName(name + QStringLiteral("Text"));
    field->Edit()->SetEpoch(kPromptDateEpoch);
    field->SetCompleter([](QString& text) { InsertDateDots(text); });
    return field;
}

// An invalid QDate becomes 0 here, before DayNumber could be asked to convert it.
int DayNumberOfField(const CalendarDateEdit* field) {
    const QDate date = field->Date();
    return date.isValid() ? store::DayNumber(date) : 0;
}

// 0 is turned into a null QDate instead of being converted; a null date is invalid, so the field
// reads back as 0.
void SetFieldDayNumber(CalendarDateEdit* field, int dayNumber) {
    field->SetDate(dayNumber == 0 ? QDate() : store::DateOfDayNumber(dayNumber));
}

TUIP3Aikapaiva::TUIP3Aikapaiva(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Aikapaiva"));
    setWindowTitle(QStringLiteral("Anna päivä"));
    EditPaiva = MakePromptDateField(PanelForm, QStringLiteral("EditPaiva"));
    LblPaiva = AddFieldRow(PanelLayout(), QStringLiteral("LblPaiva"), QStringLiteral("Päivä"), EditPaiva);
    connect(MenuF5, &QAction::triggered, EditPaiva, &CalendarDateEdit::ShowCalendar);
    EditPaiva->setFocus();
}

void TUIP3Aikapaiva::SetDate(int dayNumber) {
    SetFieldDayNumber(EditPaiva, dayNumber);
}

int TUIP3Aikapaiva::GetDate() const {
    return DayNumberOfField(EditPaiva);
}

TUIP3Aikavali::TUIP3Aikavali(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Aikavali"));
    setWindowTitle(QStringLiteral("Anna aikaväli"));
    EditAlku = MakePromptDateField(PanelForm, QStringLiteral("EditAlku"));
    LblAlku = AddFieldRow(PanelLayout(), QStringLiteral("LblAlku"), QStringLiteral("Päivästä"), EditAlku);
    EditLoppu = MakePromptDateField(PanelForm, QStringLiteral("EditLoppu"));
    LblLoppu = AddFieldRow(PanelLayout(), QStringLiteral("LblLoppu"), QStringLiteral("Päivään"), EditLoppu);
    connect(MenuF5, &QAction::triggered, this, [this] { OpenFocusedCalendar(); });
    EditAlku->setFocus();
}

// The focus may sit in a child of the date field, so ancestry is tested. With the focus outside
// the end field, for instance on a button, the start date's calendar opens.
void TUIP3Aikavali::OpenFocusedCalendar() {
    (EditLoppu->isAncestorOf(focusWidget()) ? EditLoppu : EditAlku)->ShowCalendar();
}

void TUIP3Aikavali::SetStartDate(int dayNumber) {
    SetFieldDayNumber(EditAlku, dayNumber);
}

void TUIP3Aikavali::SetEndDate(int dayNumber) {
    SetFieldDayNumber(EditLoppu, dayNumber);
}

int TUIP3Aikavali::GetStartDate() const {
    return DayNumberOfField(EditAlku);
}

int TUIP3Aikavali::GetEndDate() const {
    return DayNumberOfField(EditLoppu);
}

} // namespace orvel
