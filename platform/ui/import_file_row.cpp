/*
 * Builds a captioned file-picking row from a line edit and a tool button, and returns pointers to
 * both so that the caller can connect them; the Qt parent widget owns them.
 */
#include "platform/ui/import_file_row.h"

#include "platform/ui/form_building.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

ImportFileRow AddImportFileRow(QWidget* parent, QGridLayout* layout, const QString& caption, int minimumWidth) {
    auto* row = new QWidget(parent);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    ImportFileRow made;
    made.field = new QLineEdit(row);
    made.field->setObjectName(QStringLiteral("ImportFile"));
    made.field->setMinimumWidth(minimumWidth);
    made.button = new QToolButton(row);
    made.button->setObjectName(QStringLiteral("BtnImportFile"));
    made.button->setText(QStringLiteral("..."));
    made.button->setToolTip(QStringLiteral("Valitse tiedosto"));
    rowLayout->addWidget(made.field);
    rowLayout->addWidget(made.button);
    // The grid receives the container widget, so the label's buddy is set to the line edit itself:
    // a mnemonic in the caption then focuses the field.
    AddFieldRow(layout, QStringLiteral("LblImportFile"), caption, row)->setBuddy(made.field);
    return made;
}

} // namespace orvel
