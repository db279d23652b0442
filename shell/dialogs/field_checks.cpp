/*
 * Tests the date edits of a form and takes the user to the first one that fails. CheckDateFields
 * stops at that field, names it in an error box and passes it to FocusField, which turns tab or
 * stack pages until the field is visible. FieldCaption supplies the label text for the message.
 */
#include "shell/dialogs/field_checks.h"

#include "core/message_catalogue.h"
#include "platform/ui/date_edit.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

namespace orvel {
namespace {

// The caption of the label that names the field, without its "&" key.
QString FieldCaption(const QWidget* form, const QWidget* field) {
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        // A buddy that is a container also counts, so a date edit nested inside it still finds its
        // label.
        if (buddy != nullptr && (buddy == field || buddy->isAncestorOf(field)))
            return label->text().remove(QLatin1Char('&'));
    }
    return {};
}

} // namespace

void FocusField(QWidget* field) {
    if (field == nullptr)
        return;
    for (QWidget* w = field; w != nullptr; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (stack == nullptr)
            continue;
        // QTabWidget keeps its pages in an inner QStackedWidget; switching through the tab widget
        // keeps the tab bar in step. The climb goes on to the window, so nested tabs are all
        // turned.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
    field->window()->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
}

bool CheckDateFields(QWidget* form) {
    for (DateEdit* field : form->findChildren<DateEdit*>()) {
        if (!field->isEnabled() || field->isReadOnly() || field->HasValidInput())
            continue;
        const QString caption = FieldCaption(form, field);
        QString text = QStringLiteral("Päivämäärä %1 ei ole kelvollinen").arg(field->text().trimmed());
        if (!caption.isEmpty())
            text += QStringLiteral(" (%1)").arg(caption);
        ShowErrorMessage(kTextOnly, text);
        FocusField(field);
        return false;
    }
    return true;
}

} // namespace orvel
