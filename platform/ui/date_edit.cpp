/*
 * Keeps short dates typed into a line edit in one form, looking up the epoch for two-digit years
 * afresh at each reading.
 */
#include "platform/ui/date_edit.h"

#include "platform/ui/two_digit_year.h"

namespace orvel {

EntryController::EntryController(const QString& name, int epoch, QObject* parent) : QObject(parent), epoch_(epoch) {
    setObjectName(name);
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::Normalise);
}

int DateEdit::Epoch() const {
    if (ownEpoch_ != 0)
        return ownEpoch_;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // Direct children only, so the search outwards does not pick up a controller belonging to
        // a form nested in this widget.
        if (auto* controller = w->findChild<EntryController*>(QString(), Qt::FindDirectChildrenOnly))
            return controller->Epoch();
    }
    return kEditDateEpoch;
}

QDate DateEdit::Date() const {
    return ParseShortDate(text(), Epoch()).value_or(QDate());
}

void DateEdit::SetDate(const QDate& date) {
    setText(FormatShortDate(date));
}

bool DateEdit::HasValidInput() const {
    return text().trimmed().isEmpty() || ParseShortDate(text(), Epoch()).has_value();
}

void DateEdit::Normalise() {
    // Text that cannot be read stays as typed, so the user can correct it.
    if (const auto parsed = ParseShortDate(text(), Epoch()))
        setText(FormatShortDate(*parsed));
}

} // namespace orvel
