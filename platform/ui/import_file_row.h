#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace orvel {

// The field of a file to read, "ImportFile", with its "..." button
// "BtnImportFile" beside it, added to the layout as the captioned row
// "LblImportFile". The caller decides what the button opens.
struct ImportFileRow {
    QLineEdit* field = nullptr;
    QToolButton* button = nullptr;
};
ImportFileRow AddImportFileRow(QWidget* parent, QGridLayout* layout, const QString& caption, int minimumWidth);

} // namespace orvel
