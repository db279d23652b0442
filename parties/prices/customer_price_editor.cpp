/*
 * Runs two dialogs of the customer price window: an editor for one contract price and a chooser
 * for the customer that prices are copied to. The editor moves values from its Record into the
 * fields and back, and hands the result to the list view's SaveEditor, which does the storing.
 * Saving goes through validation, which for a new price also looks the product up and puts its id
 * in Record, and only then are the fields read back. The chooser opens a customer list, receives
 * the picked row through PickAccepted and keeps that customer as the target for its caller to
 * read.
 */
#include "parties/prices/customer_price_editor.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/parties/party_daos.h"
#include "data/products/product_tables.h"
#include "data/registers/vat_rate_table.h"
#include "parties/mailing/picked_rows.h"
#include "parties/prices/customer_price_window.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "shell/dialogs/field_checks.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

QLineEdit* Field(QWidget* parent, const QString& name, int maxLength) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // A maxLength of 0 leaves Qt's own limit in place; the read-only VAT percentage field uses
    // this.
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    return field;
}

// A number field as its mask allows: the decimals, and the comma or the point.
NumberEdit* NumberField(QWidget* parent, const QString& name, double top, int decimals) {
    // The range is symmetric, so a top of 99999 passes -99999 and 99999 as the limits.
    auto* field = new NumberEdit(decimals, -top, top, parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

double NumberOf(const QLineEdit* field) {
    // Text that yields no number counts as 0, so FieldsToObject gets a value from every number
    // field.
    return ReadNumberText(field->text()).value_or(0.0);
}

} // namespace

// The list is both the Qt parent and the target of SaveEditor, so it must outlive the dialog.
// Edits go to the dialog's own Record, not to the record passed in, and for a new price
// InitNewRecord clears what was assigned here.
TAsiahintEdit::TAsiahintEdit(TAsiahintView* list, bool isNew, const COB1Asiahint& record)
    : QDialog(list), list_(list), isNew_(isNew) {
    setObjectName(QStringLiteral("TAsiahintEdit"));
    setModal(true);
    Record.Assign(&record);
    auto* outer = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Asiakashinta"));
    outer->addWidget(tabs);
    auto* grid = new QGridLayout(page);

    EditRyhma = Field(page, QStringLiteral("EditRyhma"), 4);
    EditTuotenumero = Field(page, QStringLiteral("EditTuotenumero"), Settings().ProductNumberLength);
    EditTuotenimi = Field(page, QStringLiteral("EditTuotenimi"), Settings().ProductNameLength);
    EditTuotenimi->setMinimumWidth(260);
    NumHinta = NumberField(page, QStringLiteral("NumHinta"), 999999999.0, Settings().SalesPriceDecimals);
    NumAlennus = NumberField(page, QStringLiteral("NumAlennus"), 9999999.0, 2);
    NumAlvkoodi = Field(page, QStringLiteral("NumAlvkoodi"), 1);
    // Together with the one-character limit this keeps typed codes within 0 to 9, so the cast to
    // 16 bits in FieldsToObject loses nothing.
    NumAlvkoodi->setValidator(new QIntValidator(0, 9, NumAlvkoodi));
    ViewAlvpros = Field(page, QStringLiteral("ViewAlvpros"), 0);
    ViewAlvpros->setReadOnly(true);
    ViewAlvpros->setFocusPolicy(Qt::NoFocus);
    EditValuutta = Field(page, QStringLiteral("EditValuutta"), 3);
    NumValkurssi = NumberField(page, QStringLiteral("NumValkurssi"), 99999.0, 6);

    AddFieldRow(grid, QStringLiteral("LabelRyhma"), QStringLiteral("Ryhmä"), EditRyhma);
    AddFieldRow(grid, QStringLiteral("LabelTuotenumero"), QStringLiteral("Tuotenumero"), EditTuotenumero);
    AddFieldRow(grid, QStringLiteral("LabelTuotenimi"), QStringLiteral("Tuotenimi"), EditTuotenimi);
    AddFieldRow(grid, QStringLiteral("LabelHinta"), QStringLiteral("Hinta"), NumHinta);
    AddFieldRow(grid, QStringLiteral("LabelAlennus"), QStringLiteral("Alennus %"), NumAlennus);
    // The code and its percentage share one grid row, so they are wrapped in a widget that
    // AddFieldRow can place as a single field.
    auto* vat = new QWidget(page);
    auto* vatRow = new QHBoxLayout(vat);
    vatRow->setContentsMargins(0, 0, 0, 0);
    vatRow->addWidget(NumAlvkoodi);
    vatRow->addWidget(ViewAlvpros);
    AddFieldRow(grid, QStringLiteral("LabelAlvkoodi"), QStringLiteral("Alvkoodi"), vat);
    AddFieldRow(grid, QStringLiteral("LabelValuutta"), QStringLiteral("Valuutta"), EditValuutta);
    AddFieldRow(grid, QStringLiteral("LabelValkurssi"), QStringLiteral("Valuuttakurssi"), NumValkurssi);

    auto* buttons = new QHBoxLayout();
    BtnTalt = new QPushButton(QStringLiteral("&Taltioi"), this);
    BtnTalt->setObjectName(QStringLiteral("BtnTalt"));
    BtnPer = new QPushButton(QStringLiteral("&Peruuta"), this);
    BtnPer->setObjectName(QStringLiteral("BtnPer"));
    buttons->addStretch(1);
    buttons->addWidget(BtnTalt);
    buttons->addWidget(BtnPer);
    outer->addLayout(buttons);

    connect(BtnTalt, &QPushButton::clicked, this, [this] { BtnTaltClick(); });
    connect(BtnPer, &QPushButton::clicked, this, [this] { reject(); });
    connect(NumAlvkoodi, &QLineEdit::editingFinished, this, [this] { NumAlvkoodiExit(); });
    // Runs on Enter or when the field is left, so the product name appears before the price is
    // typed. A change keeps its product and needs no lookup.
    connect(EditTuotenumero, &QLineEdit::editingFinished, this, [this] {
        if (isNew_)
            LookUpProduct();
    });
    connect(EditRyhma, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });

    // This comes after the fields are built and connected, because both branches write to them.
    if (isNew_) {
        InitNewRecord();
    } else {
        ObjectToFields();
        EditRyhma->setEnabled(false);
        EditTuotenumero->setEnabled(false);
        EditTuotenimi->setEnabled(false);
        UpdateCaption();
    }
}

void TAsiahintEdit::ObjectToFields() {
    EditRyhma->setText(Record.Ryhma);
    EditTuotenumero->setText(Record.Tuotenumero);
    EditTuotenimi->setText(Record.Tuotenimi);
    NumHinta->setText(ShowNumberText(Record.Hinta, Settings().SalesPriceDecimals));
    NumAlennus->setText(ShowNumberText(Record.Alennus, 2));
    NumAlvkoodi->setText(QString::number(Record.Alvkoodi));
    EditValuutta->setText(Record.Valkoodi);
    NumValkurssi->setText(ShowNumberText(Record.Valkurssi, 6));
    // Setting text from code does not emit editingFinished, so the percentage has to be refreshed
    // by hand.
    NumAlvkoodiExit();
    // The loaded values become the starting point for IsModified, which then reports only later
    // edits. After a new price is saved this also lets the blank editor close without a question.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setModified(false);
}

// TuoteID is not touched here: it comes from LookUpProduct for a new price and stays as loaded for
// a change.
void TAsiahintEdit::FieldsToObject() {
    Record.Ryhma = EditRyhma->text().trimmed();
    Record.Tuotenumero = EditTuotenumero->text().trimmed();
    Record.Tuotenimi = EditTuotenimi->text().trimmed();
    Record.Hinta = NumberOf(NumHinta);
    Record.Alennus = NumberOf(NumAlennus);
    Record.Alvkoodi = static_cast<std::int16_t>(NumAlvkoodi->text().toInt());
    Record.Valkoodi = EditValuutta->text().trimmed();
    Record.Valkurssi = NumberOf(NumValkurssi);
}

void TAsiahintEdit::InitNewRecord() {
    Record.Clear();
    ObjectToFields();
    UpdateCaption();
    EditRyhma->setFocus();
}

// Relies on Qt's modified flag, which typing sets and setText clears, so a name filled in by
// LookUpProduct does not count as an edit by itself.
bool TAsiahintEdit::IsModified() const {
    for (const QLineEdit* field : findChildren<QLineEdit*>())
        if (field->isModified())
            return true;
    return false;
}

// Group 12 and number 345 give "Sopimushinta tuotteelle : 12 345"; without a group the number is
// left out too.
void TAsiahintEdit::UpdateCaption() {
    QString caption = QStringLiteral("Sopimushinta tuotteelle : ");
    if (!EditRyhma->text().trimmed().isEmpty())
        caption += EditRyhma->text().trimmed() + u' ' + EditTuotenumero->text().trimmed();
    setWindowTitle(caption);
}

// An empty field reads as code 0, and a code without a VAT entry leaves the percentage blank.
void TAsiahintEdit::NumAlvkoodiExit() {
    const int code = NumAlvkoodi->text().toInt();
    ViewAlvpros->setText(HasVatRateEntry(code) ? ShowNumberText(VatRateOf(code).includedPercent, 1) : QString());
}

bool TAsiahintEdit::LookUpProduct() {
    const QString group = EditRyhma->text().trimmed();
    const QString number = EditTuotenumero->text().trimmed();
    // No message here: the number field may be left before the group has been typed.
    if (group.isEmpty() || number.isEmpty())
        return false;
    TDB1ATuotteet products(list_->List().Database, true);
    if (!products.LocateValues(QStringLiteral("Ryhmaindex;Tuotenumero"), {group, number}, 2)) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Tuotetta %1 %2 ei löydy").arg(group, number));
        FocusField(EditTuotenumero);
        return false;
    }
    // This id ties the price to its product; the typed group and number only serve to find it.
    Record.TuoteID = products.GetIntField(QStringLiteral("TuoteID"));
    EditTuotenimi->setText(products.GetTextField(QStringLiteral("Tuotenimi")));
    UpdateCaption();
    NumHinta->setFocus();
    return true;
}

bool TAsiahintEdit::ValidateFields() {
    if (EditRyhma->text().trimmed().isEmpty()) {
        EditRyhma->setFocus();
        return false;
    }
    if (EditTuotenumero->text().trimmed().isEmpty()) {
        EditTuotenumero->setFocus();
        return false;
    }
    // The lookup is repeated on save because the group or number may have changed since the last
    // one, and Record.TuoteID must belong to what the fields show now.
    return !isNew_ || LookUpProduct();
}

void TAsiahintEdit::BtnTaltClick() {
    if (!ValidateFields()) {
        // Taken before the message opens, since ValidateFields has put the focus on the empty
        // group or number field and the user should return there.
        QWidget* field = focusWidget();
        ShowErrorMessage(kErrorMandatoryFields);
        FocusField(field);
        return;
    }
    FieldsToObject();
    // A nonzero answer keeps the editor open with the typed values still in place.
    if (list_->SaveEditor(Record, isNew_) != 0)
        return;
    // After a new price the editor stays open and blank for the next one; only a change closes it.
    if (isNew_) {
        InitNewRecord();
        return;
    }
    accept();
}

// Peruuta, Esc and the window's close button all end up here, so the question about unsaved
// changes covers each of them. Cancel returns to the editor, Yes saves, and No drops the edits.
void TAsiahintEdit::reject() {
    if (IsModified()) {
        const int answer = AskWarningCancel(kWarningCancelUnsavedChanges);
        if (answer == kResultCancel)
            return;
        if (answer == kResultYes) {
            BtnTaltClick();
            // A saved change has already closed the dialog through accept, while a saved new price
            // leaves a blank editor open, which is closed here.
            if (isNew_)
                QDialog::reject();
            return;
        }
    }
    QDialog::reject();
}

TUIP3AsiahintKop::TUIP3AsiahintKop(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3AsiahintKop"));
    setWindowTitle(QStringLiteral("Kopio hinnat asiakkaalle"));
    ViewNimi = new QLineEdit(PanelForm);
    ViewNimi->setObjectName(QStringLiteral("ViewNimi"));
    ViewNimi->setReadOnly(true);
    ViewNimi->setMaxLength(30);
    ViewNimi->setMinimumWidth(240);
    ViewNimi2 = new QLineEdit(PanelForm);
    ViewNimi2->setObjectName(QStringLiteral("ViewNimi2"));
    ViewNimi2->setReadOnly(true);
    ViewNimi2->setMaxLength(30);
    SBAsiakas = new QToolButton(PanelForm);
    SBAsiakas->setObjectName(QStringLiteral("SBAsiakas"));
    SBAsiakas->setText(QStringLiteral("…"));
    SBAsiakas->setToolTip(QStringLiteral("Näytä asiakkaat (F5)"));
    auto* row = new QWidget(PanelForm);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(ViewNimi);
    rowLayout->addWidget(SBAsiakas);
    AddFieldRow(PanelLayout(), QStringLiteral("LabelNimi"), QStringLiteral("Asiakas"), row);
    AddFieldRow(PanelLayout(), QStringLiteral("LabelNimi2"), QStringLiteral("Osasto"), ViewNimi2);
    ButtonOk->setText(QStringLiteral("&Kopio"));
    ButtonPer->setText(QStringLiteral("&Peruuta"));
    connect(SBAsiakas, &QToolButton::clicked, this, [this] { SBAsiakasClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBAsiakasClick(); });
}

TUIP3AsiahintKop::~TUIP3AsiahintKop() {
    // The list may still be open when the dialog goes. The QPointer is null if it has already been
    // destroyed, and deleting null does nothing.
    delete picker_.data();
}

void TUIP3AsiahintKop::TakeTarget(const DO3Asiakas& customer) {
    target_.Assign(&customer);
    // The record id is carried over explicitly, so Target identifies the same stored customer as
    // the one passed in.
    target_.RecordId = customer.RecordId;
    // The view fields show at most 30 characters; a longer name is cut on screen only, not in
    // target_.
    ViewNimi->setText(customer.NIMI);
    ViewNimi2->setText(customer.NIMI2);
}

// Being static with this signature, it can be passed directly as the ConfirmReplaceFunction of
// CopyContractPrices.
int TUIP3AsiahintKop::ConfirmReplace(const QString& group, const QString& number, const QString& name) {
    return AskWarningCancel(kWarningCancelReplacePrice, group + u'\n' + number + u'\n' + name + u'\n');
}

void TUIP3AsiahintKop::SBAsiakasClick() {
    // One list at a time: a second click or F5 does nothing while picker_ still points to a
    // window.
    if (picker_)
        return;
    picker_ = CreateCustomerPicker(this, target_.AAKKOSID, 1);
    if (picker_)
        picker_->show();
}

void TUIP3AsiahintKop::PickAccepted(int pickCode) {
    if (pickCode == ListWindowId::TUIL3Asiakas) {
        // The row has to be read before ClosePicker below. The customer is then fetched by its
        // SIDOSID, and if there is no valid row or no such customer the earlier target stays.
        const PickedRow row = CurrentRowOfPicker(picker_);
        if (row.valid)
            if (auto customer = CDAO3Asiakas::FindById(row.Integer(QStringLiteral("SIDOSID")), 1))
                TakeTarget(*customer);
    }
    ClosePicker(picker_);
}

// Closing the list without a pick leaves the target as it was.
void TUIP3AsiahintKop::ChildClosed(int) {
    ClosePicker(picker_);
}

} // namespace orvel
