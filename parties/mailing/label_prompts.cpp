/*
 * Holds two OK dialogs for label printing. The first collects the conditions for choosing labels:
 * its buttons or F5 open a picker, PickAccepted writes the picked row into the right field, and
 * Conditions turns the fields into one MailingBuildConditions. The second shows a combo box for
 * each label item, preset from order_, and writes the chosen lines back when OK is pressed.
 */
#include "parties/mailing/label_prompts.h"

#include "parties/mailing/picked_rows.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

QToolButton* PickButton(QWidget* parent, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    button->setToolTip(QStringLiteral("Valitse luettelosta (F5)"));
    return button;
}

// The layout reparents the field and the button to the box, so the pair fills one grid cell and is
// owned by the box.
QWidget* WithButton(QWidget* parent, QLineEdit* field, QToolButton* button) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(button);
    return box;
}

// Blank text counts as 0, and text that is not a whole number throws PromptValueError with both
// the text and the field's caption. Leading zeros are dropped: 00100 gives 100.
std::int32_t WholeNumberOf(const QLineEdit* field, const QString& caption) {
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw PromptValueError(QStringLiteral("'%1' ei ole kelvollinen numero (%2)").arg(text, caption));
    return value;
}

} // namespace

TUIP3SidostarraEhto::TUIP3SidostarraEhto(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3SidostarraEhto"));
    setWindowTitle(QStringLiteral("Tarrojen valintaehdot"));
    QGridLayout* grid = PanelLayout();
    QWidget* panel = PanelForm;

    EditMyyja = new QLineEdit(panel);
    EditMyyja->setObjectName(QStringLiteral("EditMyyja"));
    EditMyyja->setMaxLength(8);
    SBMyyja = PickButton(panel, QStringLiteral("SBMyyja"));
    AddFieldRow(grid, QStringLiteral("LabelMyyja"), QStringLiteral("Myyjä"), WithButton(panel, EditMyyja, SBMyyja));

    NumAsryhma1 = new QLineEdit(panel);
    NumAsryhma1->setObjectName(QStringLiteral("NumAsryhma1"));
    NumAsryhma1->setMaxLength(3);
    // The validator is a child of its field, so Qt deletes the two together; with the
    // three-character limit it holds typing to 0 to 999.
    NumAsryhma1->setValidator(new QIntValidator(0, 999, NumAsryhma1));
    SBAsiaryhm1 = PickButton(panel, QStringLiteral("SBAsiaryhm1"));
    AddFieldRow(grid, QStringLiteral("LabelAsryhma1"), QStringLiteral("Asiakasryhmästä"),
                WithButton(panel, NumAsryhma1, SBAsiaryhm1));
    NumAsryhma2 = new QLineEdit(panel);
    NumAsryhma2->setObjectName(QStringLiteral("NumAsryhma2"));
    NumAsryhma2->setMaxLength(3);
    NumAsryhma2->setValidator(new QIntValidator(0, 999, NumAsryhma2));
    SBAsiaryhm2 = PickButton(panel, QStringLiteral("SBAsiaryhm2"));
    AddFieldRow(grid, QStringLiteral("LabelAsryhma2"), QStringLiteral("Asiakasryhmään"),
                WithButton(panel, NumAsryhma2, SBAsiaryhm2));

    EditPostino1 = new QLineEdit(panel);
    EditPostino1->setObjectName(QStringLiteral("EditPostino1"));
    EditPostino1->setMaxLength(5);
    AddFieldRow(grid, QStringLiteral("LabelPostino1"), QStringLiteral("Postinumerosta"), EditPostino1);
    EditPostino2 = new QLineEdit(panel);
    EditPostino2->setObjectName(QStringLiteral("EditPostino2"));
    EditPostino2->setMaxLength(5);
    AddFieldRow(grid, QStringLiteral("LabelPostino2"), QStringLiteral("Postinumeroon"), EditPostino2);

    auto* persons = new QGroupBox(QStringLiteral("Yhteyshenkilöt"), panel);
    auto* personsLayout = new QVBoxLayout(persons);
    CBHenkryhm = new QCheckBox(QStringLiteral("Huomio yhteyshenkilöt"), persons);
    CBHenkryhm->setObjectName(QStringLiteral("CBHenkryhm"));
    CBAinaTarra = new QCheckBox(QStringLiteral("Aina yksi tarra"), persons);
    CBAinaTarra->setObjectName(QStringLiteral("CBAinaTarra"));
    CBAinaTarra->setEnabled(false);
    personsLayout->addWidget(CBHenkryhm);
    personsLayout->addWidget(CBAinaTarra);
    grid->addWidget(persons, grid->rowCount(), 0, 1, 2);

    auto* active = new QGroupBox(QStringLiteral("Aktiiviset asiakkaat"), panel);
    auto* activeLayout = new QVBoxLayout(active);
    CBVainAktiiviset = new QCheckBox(QStringLiteral("Tarrat vain aktiivisille asiakkaille"), active);
    CBVainAktiiviset->setObjectName(QStringLiteral("CBVainAktiiviset"));
    activeLayout->addWidget(CBVainAktiiviset);
    grid->addWidget(active, grid->rowCount(), 0, 1, 2);

    connect(SBMyyja, &QToolButton::clicked, this, [this] { SBMyyjaClick(); });
    // Both group buttons share one handler; the tag says which field the pick is for.
    connect(SBAsiaryhm1, &QToolButton::clicked, this, [this] { SBAsiaryhm1Click(1); });
    connect(SBAsiaryhm2, &QToolButton::clicked, this, [this] { SBAsiaryhm1Click(2); });
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(CBHenkryhm, &QCheckBox::toggled, this, [this] { CBHenkryhmExit(); });
}

// Disabling leaves a tick in place, which is why Conditions tests both boxes before setting
// oneLabelAlways.
void TUIP3SidostarraEhto::CBHenkryhmExit() {
    CBAinaTarra->setEnabled(CBHenkryhm->isChecked());
}

void TUIP3SidostarraEhto::SBMyyjaClick() {
    if (picker_)
        return;
    picker_ = CreateStaffPicker(this, EditMyyja->text(), 1);
    if (picker_)
        picker_->show();
}

// groupField_ remembers the target for PickAccepted and is changed after the guard, so a click
// while a list is open can't redirect that list's result. The field's number is handed to the
// picker; blank text gives 0, for which the group list opens without seeking a group.
void TUIP3SidostarraEhto::SBAsiaryhm1Click(int tag) {
    if (picker_)
        return;
    groupField_ = tag == 2 ? NumAsryhma2 : NumAsryhma1;
    groupField_->setFocus();
    picker_ = CreateCustomerGroupPicker(this, static_cast<std::int16_t>(groupField_->text().trimmed().toInt()));
    if (picker_)
        picker_->show();
}

void TUIP3SidostarraEhto::MenuF5Click() {
    QWidget* focused = focusWidget();
    if (focused == EditMyyja)
        SBMyyjaClick();
    else if (focused == NumAsryhma1)
        SBAsiaryhm1Click(1);
    else if (focused == NumAsryhma2)
        SBAsiaryhm1Click(2);
}

// The pick code says which list answered. A staff row supplies TUNNUS for the field and
// HENKKUNTAID for Conditions to pass on; a group row goes to the field that SBAsiaryhm1Click
// noted. The row is read before ClosePicker, and the picker is closed even when no valid row was
// found.
void TUIP3SidostarraEhto::PickAccepted(int pickCode) {
    if (pickCode == ListWindowId::TUIL4Henkkunta) {
        const PickedRow row = CurrentRowOfPicker(picker_);
        if (row.valid) {
            EditMyyja->setText(row.Text(QStringLiteral("TUNNUS")));
            SalespersonId = row.Integer(QStringLiteral("HENKKUNTAID"));
            EditMyyja->setFocus();
        }
    } else if (pickCode == ListWindowId::TUIL3Asiaryhm) {
        const PickedRow row = CurrentRowOfPicker(picker_);
        if (row.valid && groupField_ != nullptr)
            groupField_->setText(QString::number(row.Integer(QStringLiteral("SIDOSLAJITUNNUS"))));
    }
    ClosePicker(picker_);
}

void TUIP3SidostarraEhto::ChildClosed(int) {
    ClosePicker(picker_);
}

// May throw PromptValueError, because the postcode fields have no validator and go through
// WholeNumberOf. The group fields use a plain toInt, where blank gives 0.
MailingBuildConditions TUIP3SidostarraEhto::Conditions() const {
    MailingBuildConditions c;
    c.salespersonId = SalespersonId;
    c.groupFrom = NumAsryhma1->text().trimmed().toInt();
    c.groupTo = NumAsryhma2->text().trimmed().toInt();
    c.postcodeFrom = WholeNumberOf(EditPostino1, QStringLiteral("Postinumerosta"));
    c.postcodeTo = WholeNumberOf(EditPostino2, QStringLiteral("Postinumeroon"));
    c.considerPersons = CBHenkryhm->isChecked();
    c.oneLabelAlways = CBHenkryhm->isChecked() && CBAinaTarra->isChecked();
    c.activeOnly = CBVainAktiiviset->isChecked();
    return c;
}

TUIP3SidostarraJarj::TUIP3SidostarraJarj(QWidget* owner, DT3SidostarraJarj& order) : TVEK3OK(owner), order_(order) {
    setObjectName(QStringLiteral("TUIP3SidostarraJarj"));
    setWindowTitle(QStringLiteral("Valitse kentät"));
    // Row i is cast to LabelItem i, so the rows must stay in the order of that enum, and Boxes
    // must list the combos in the same order. The box pointers let the loop fill the dialog's
    // members.
    const struct {
        const char* name;
        const char* caption;
        QComboBox** box;
    } rows[kLabelItemCount] = {{"CBoxTitteli", "Titteli", &CBoxTitteli},
                               {"CBoxHenknimi", "Henkilö", &CBoxHenknimi},
                               {"CBoxNimi", "Yritysnimi", &CBoxNimi},
                               {"CBoxNimi2", "Nimen osa 2", &CBoxNimi2},
                               {"CBoxNimi3", "Nimen osa 3", &CBoxNimi3},
                               {"CBoxLahiosoite", "Lähiosoite", &CBoxLahiosoite},
                               {"CBoxPostiosoite", "Postiosoite", &CBoxPostiosoite},
                               {"CBoxMaa", "Maa", &CBoxMaa}};
    QStringList items{QStringLiteral("Ei tulosteta")};
    for (int line = 1; line <= kLabelLineCount; ++line)
        items << QStringLiteral("Tarran riville %1").arg(line);
    for (int i = 0; i < kLabelItemCount; ++i) {
        auto* box = new QComboBox(PanelForm);
        box->setObjectName(QString::fromLatin1(rows[i].name));
        box->addItems(items);
        box->setCurrentIndex(order_.Line(static_cast<LabelItem>(i)));
        *rows[i].box = box;
        // mid(4) drops the leading CBox, so CBoxNimi gets the label name LabelNimi.
        AddFieldRow(PanelLayout(), QStringLiteral("Label") + QString::fromLatin1(rows[i].name).mid(4),
                    QString::fromUtf8(rows[i].caption), box);
    }
    // Drops the connections made to the button's signals so far, so that a click reaches
    // ButtonOkClick alone and the order is stored before the dialog closes.
    disconnect(ButtonOk, nullptr, nullptr, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

// Same order as the rows table in the constructor; ButtonOkClick relies on the position being the
// LabelItem value.
std::array<QComboBox*, kLabelItemCount> TUIP3SidostarraJarj::Boxes() const {
    return {CBoxTitteli, CBoxHenknimi, CBoxNimi, CBoxNimi2, CBoxNimi3, CBoxLahiosoite, CBoxPostiosoite, CBoxMaa};
}

// The chosen lines reach order_ here, not while the user changes a combo, so leaving the dialog
// another way keeps the line order as it was. Two items may be given the same line.
void TUIP3SidostarraJarj::ButtonOkClick() {
    const auto all = Boxes();
    for (int i = 0; i < kLabelItemCount; ++i)
        order_.SetLine(static_cast<LabelItem>(i), all[static_cast<size_t>(i)]->currentIndex());
    done(kModalResultOk);
}

} // namespace orvel
