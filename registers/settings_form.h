#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGridLayout;
class QLayout;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace orvel {

// A radio group as the settings dialogs use it: a titled box of exclusive
// choices, the choice read and set by its index (-1 = none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(buttons_.size()); }
    void SetItemText(int index, const QString& text);
    QString ItemText(int index) const;
    void AddItem(const QString& text);
    QRadioButton* Button(int index) const;

signals:
    void Clicked(int index);

private:
    QButtonGroup* group_;
    QGridLayout* grid_;
    int columns_;
    std::vector<QRadioButton*> buttons_;
};

// Small builders for the settings forms: each control gets its objectName, so
// tests and the snapshot of the dialog base find it.
namespace settings_form {

// A page of the dialog's page control with a form layout.
QFormLayout* AddFormPage(QTabWidget* pages, const QString& caption, const QString& name);
// A titled box with a form layout inside, added to the given layout.
QFormLayout* AddFormBox(QLayout* into, const QString& caption, const QString& name = {});
// A titled box with a vertical layout for check boxes.
QLayout* AddCheckBox(QLayout* into, const QString& caption, const QString& name = {});

QLineEdit* AddText(QFormLayout* form, const QString& label, const QString& name, int maxLength);
QCheckBox* AddCheck(QLayout* into, const QString& caption, const QString& name);
QSpinBox* AddInt(QFormLayout* form, const QString& label, const QString& name, int minimum, int maximum);
QDoubleSpinBox* AddDecimal(QFormLayout* form, const QString& label, const QString& name, double minimum, double maximum,
                           int decimals);
TRadioGroup* AddRadio(QLayout* into, const QString& caption, const QString& name, const QStringList& items,
                      int columns = 1);
// A printer choice: the empty entry (the default printer) and the printers Qt sees.
QComboBox* AddPrinter(QFormLayout* form, const QString& label, const QString& name);

// Selects the printer by name; a stored printer that is not installed is kept
// as an extra entry, so it is shown and stored again as it was.
void SetPrinterChoice(QComboBox* combo, const QString& printer);

} // namespace settings_form
} // namespace orvel
