#include "platform/ui/date_edit.h"

#include "platform/ui/two_digit_year.h"

namespace orvel {

EntryController::EntryController(const QString& name, int epoch, QObject* parent) : QObject(parent), epoch_(epoch) {
    setObjectName(name);
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::normalise);
}

int DateEdit::epoch() const {
    if (ownEpoch_ != 0)
        return ownEpoch_;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* controller = w->findChild<EntryController*>(QString(), Qt::FindDirectChildrenOnly))
            return controller->epoch();
    }
    return kEditDateEpoch;
}

QDate DateEdit::date() const {
    return ParseShortDate(text(), epoch()).value_or(QDate());
}

void DateEdit::setDate(const QDate& date) {
    setText(FormatShortDate(date));
}

bool DateEdit::hasValidInput() const {
    return text().trimmed().isEmpty() || ParseShortDate(text(), epoch()).has_value();
}

void DateEdit::normalise() {
    if (const auto parsed = ParseShortDate(text(), epoch()))
        setText(FormatShortDate(*parsed));
}

} // namespace orvel
