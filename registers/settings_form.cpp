/*
 * Builds the controls of settings forms: a radio group addressed by index, and free functions that
 * create a control, name it, place it in a layout and return it. The page and box builders return
 * their inner layout, which the caller passes on to the control builders, so a form grows from the
 * outside in. Boxes and fields are created without a parent and get one once their layout belongs
 * to a widget. TRadioGroup keeps its buttons in a list whose positions equal their ids in the
 * button group; the index methods rest on that.
 */
#include "registers/settings_form.h"

#include "platform/ui/form_building.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

// A column count below 1 becomes 1, since AddItem divides by it.
TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)),
      columns_(columns < 1 ? 1 : columns) {
    group_->setExclusive(true);
    for (const QString& item : items)
        AddItem(item);
    // idClicked follows clicks, not setChecked, so setting the choice through SetItemIndex emits
    // no Clicked.
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

int TRadioGroup::ItemIndex() const {
    // The ids run from 0 as AddItem gives them, and checkedId is -1 when no button is checked.
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // An index outside the list, such as -1 or 3 among three items, falls through and clears the
    // choice.
    if (index >= 0 && index < Count()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // No choice: an exclusive group keeps one checked unless exclusivity pauses.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
}

void TRadioGroup::SetItemText(int index, const QString& text) {
    if (QRadioButton* button = Button(index))
        button->setText(text);
}

QString TRadioGroup::ItemText(int index) const {
    QRadioButton* button = Button(index);
    return button != nullptr ? button->text() : QString();
}

void TRadioGroup::AddItem(const QString& text) {
    const int index = Count();
    auto* button = new QRadioButton(text, this);
    // The name uses the group's objectName at this moment, so renaming the group later leaves its
    // buttons' names as they are.
    button->setObjectName(objectName() + QString::number(index));
    group_->addButton(button, index);
    buttons_.push_back(button);
    // Relay the buttons column by column, as a two-column radio group shows them.
    while (QLayoutItem* item = grid_->takeAt(0))
        delete item;
    // Rounded up, so five items in two columns give (5 + 2 - 1) / 2 = 3 rows: items 0 to 2 go
    // left, 3 and 4 right. Deleting the layout items above frees only their places; the buttons
    // live on.
    const int perColumn = (Count() + columns_ - 1) / columns_;
    for (int i = 0; i < Count(); ++i)
        grid_->addWidget(buttons_[static_cast<std::size_t>(i)], i % perColumn, i / perColumn);
}

QRadioButton* TRadioGroup::Button(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

namespace settings_form {

QFormLayout* AddFormPage(QTabWidget* pages, const QString& caption, const QString& name) {
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    pages->addTab(page, caption);
    return form;
}

QFormLayout* AddFormBox(QLayout* into, const QString& caption, const QString& name) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(name);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // In a form layout the box takes a row of its own across both columns; another layout simply
    // appends it.
    if (auto* formInto = qobject_cast<QFormLayout*>(into))
        formInto->addRow(box);
    else
        into->addWidget(box);
    return form;
}

QLayout* AddCheckBox(QLayout* into, const QString& caption, const QString& name) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    if (auto* formInto = qobject_cast<QFormLayout*>(into))
        formInto->addRow(box);
    else
        into->addWidget(box);
    return layout;
}

QLineEdit* AddText(QFormLayout* form, const QString& label, const QString& name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // A maxLength of 0 or less leaves QLineEdit's own limit and width.
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
        // Wide enough for the usual content, never wider than a long line.
        const int chars = maxLength < 40 ? maxLength + 2 : 40 + (maxLength - 40) / 3;
        // Length 35 reserves 37 average characters, length 80 reserves 40 + 40 / 3 = 53.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * chars);
    }
    form->addRow(label, edit);
    return edit;
}

QCheckBox* AddCheck(QLayout* into, const QString& caption, const QString& name) {
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    if (auto* form = qobject_cast<QFormLayout*>(into))
        form->addRow(check);
    else
        into->addWidget(check);
    return check;
}

QSpinBox* AddInt(QFormLayout* form, const QString& label, const QString& name, int minimum, int maximum) {
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignRight);
    form->addRow(label, spin);
    return spin;
}

QDoubleSpinBox* AddDecimal(QFormLayout* form, const QString& label, const QString& name, double minimum, double maximum,
                           int decimals) {
    // Decimals are read with the comma or the point, whatever the locale.
    auto* spin = new DecimalSpinBox;
    spin->setObjectName(name);
    spin->setDecimals(decimals);
    spin->setRange(minimum, maximum);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignRight);
    form->addRow(label, spin);
    return spin;
}

TRadioGroup* AddRadio(QLayout* into, const QString& caption, const QString& name, const QStringList& items,
                      int columns) {
    // Created without items: AddItem builds the button names from the objectName, so that has to
    // be set before the items go in.
    auto* radio = new TRadioGroup(caption, {}, columns, nullptr);
    radio->setObjectName(name);
    for (const QString& item : items)
        radio->AddItem(item);
    if (auto* form = qobject_cast<QFormLayout*>(into))
        form->addRow(radio);
    else
        into->addWidget(radio);
    return radio;
}

QComboBox* AddPrinter(QFormLayout* form, const QString& label, const QString& name) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    // This empty entry also gives SetPrinterChoice its match for an empty name.
    combo->addItem(QString());
    combo->addItems(QPrinterInfo::availablePrinterNames());
    combo->setMinimumContentsLength(24);
    form->addRow(label, combo);
    return combo;
}

void SetPrinterChoice(QComboBox* combo, const QString& printer) {
    // The comparison minds the case, so a stored name that differs from the installed one only in
    // case becomes an extra entry.
    int index = combo->findText(printer, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        combo->addItem(printer);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

} // namespace settings_form
} // namespace orvel
