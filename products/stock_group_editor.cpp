/*
 * Builds a one-page dialog for a stock group and carries values both ways between its fields and a
 * COB1Tuoteryhma. Unsaved changes are tracked in two places: the text fields use their own
 * modified flags, while the radio buttons are compared with rememberedKind_. A picker button makes
 * or raises a window kept in pickers_ under its pick code; PickAccepted later reads the chosen
 * row, fills the field and releases the window. Code that fills a field for the user must itself
 * set the modified flag and refresh the VAT percentage.
 */
#include "products/stock_group_editor.h"

#include "core/settings_values.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/vat_rate_table.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "products/products_logging.h"
#include "shell/lists/picker_factory.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

QLineEdit* NewGroupEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QToolButton* NewSpeedButton(QWidget* parent, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    // Without focus of its own the button stays out of the tab order, and a click on it does not
    // take the focus from the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Lays the widgets out as item 0 the field, 1 the button, 2 the optional extra widget, with the
// stretch last. The VAT row inserts by these positions, so a change of order here moves its
// percentage field.
QWidget* FieldWithButton(QWidget* parent, QWidget* field, QWidget* button, QWidget* after = nullptr) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(button);
    if (after)
        layout->addWidget(after);
    layout->addStretch();
    return row;
}

// Zero is shown as a blank field. FieldsToGroup reverses this without a special case, since toInt
// gives 0 for empty text.
QString Number(std::int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

double DecimalOf(const QLineEdit* edit) {
    QString text = edit->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

} // namespace

// The Enter key setting is read once, here, so a later change of it does not reach a dialog that
// already exists.
TEPxVarryhma::TEPxVarryhma(QWidget* ownerList, std::uint8_t newMode)
    : TVEKEditdb(ownerList, newMode, Settings().EnterActsAsTab ? 1 : 0) {
    setObjectName(QStringLiteral("TEPxVarryhma"));
    PageForm->setTabText(0, QStringLiteral("Varastoryhmä"));
    auto* page = new QVBoxLayout(TabSivu1);
    auto* fields = new QGridLayout;
    page->addLayout(fields);

    EditRyhma = NewGroupEdit(TabSivu1, QStringLiteral("EditRyhma"));
    EditRyhma->setMaxLength(4);
    AddFieldRow(fields, QStringLiteral("LblRyhma"), QStringLiteral("Ryhmä"), EditRyhma);
    EditRyhmanimi = NewGroupEdit(TabSivu1, QStringLiteral("EditRyhmanimi"));
    EditRyhmanimi->setMaxLength(24);
    AddFieldRow(fields, QStringLiteral("LblRyhmanimi"), QStringLiteral("Ryhmänimi"), EditRyhmanimi);

    NumMyyntitili = NewGroupEdit(TabSivu1, QStringLiteral("NumMyyntitili"));
    SetPictureMask(NumMyyntitili, QStringLiteral("99999"));
    SBMyyntitili = NewSpeedButton(TabSivu1, QStringLiteral("SBMyyntitili"));
    AddFieldRow(fields, QStringLiteral("LblMyyntitili"), QStringLiteral("Myyntitili"),
                FieldWithButton(TabSivu1, NumMyyntitili, SBMyyntitili))
        ->setBuddy(NumMyyntitili);
    NumOstotili = NewGroupEdit(TabSivu1, QStringLiteral("NumOstotili"));
    SetPictureMask(NumOstotili, QStringLiteral("99999"));
    SBOstotili = NewSpeedButton(TabSivu1, QStringLiteral("SBOstotili"));
    AddFieldRow(fields, QStringLiteral("LblOstotili"), QStringLiteral("Ostotili"),
                FieldWithButton(TabSivu1, NumOstotili, SBOstotili))
        ->setBuddy(NumOstotili);

    NumProvisio = NewGroupEdit(TabSivu1, QStringLiteral("NumProvisio"));
    // Takes up to three digits, then optionally a comma or point with at most one decimal: "12,5"
    // can be typed, "12,55" cannot. DecimalOf has to understand both separators for this reason.
    NumProvisio->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}([.,]\\d?)?")), NumProvisio));
    AddFieldRow(fields, QStringLiteral("LblProvisio"), QStringLiteral("Provisio %"), NumProvisio);

    NumAlvkoodi = NewGroupEdit(TabSivu1, QStringLiteral("NumAlvkoodi"));
    SetPictureMask(NumAlvkoodi, QStringLiteral("9"));
    SBAlvkoodi = NewSpeedButton(TabSivu1, QStringLiteral("SBAlvkoodi"));
    ViewAlvpros = NewGroupEdit(TabSivu1, QStringLiteral("ViewAlvpros"));
    ViewAlvpros->setReadOnly(true);
    ViewAlvpros->setFocusPolicy(Qt::NoFocus);
    ViewAlvpros->setMaximumWidth(60);
    auto* percent = new QLabel(QStringLiteral("%"), TabSivu1);
    percent->setObjectName(QStringLiteral("LblAlvpros"));
    auto* vatRow = FieldWithButton(TabSivu1, NumAlvkoodi, SBAlvkoodi, percent);
    // Index 3 is the stretch, after field, button and "%" label, so the percentage field lands
    // between the label and the stretch.
    static_cast<QHBoxLayout*>(vatRow->layout())->insertWidget(3, ViewAlvpros);
    AddFieldRow(fields, QStringLiteral("LblAlvkoodi"), QStringLiteral("Alvkoodi"), vatRow)->setBuddy(NumAlvkoodi);

    RGVarastolaji = new QGroupBox(QStringLiteral("Varastolaji"), TabSivu1);
    RGVarastolaji->setObjectName(QStringLiteral("RGVarastolaji"));
    auto* kindLayout = new QVBoxLayout(RGVarastolaji);
    kinds_ = new QButtonGroup(this);
    for (int kind = 0; kind < kStockKindCount; ++kind) {
        auto* button = new QRadioButton(StockKindName(kind), RGVarastolaji);
        button->setObjectName(QStringLiteral("RGVarastolaji%1").arg(kind));
        // The button id is the stock kind itself, so checkedId and button(kind) convert between
        // the two without a table.
        kinds_->addButton(button, kind);
        kindLayout->addWidget(button);
    }
    page->addWidget(RGVarastolaji);
    page->addStretch();

    connect(SBMyyntitili, &QToolButton::clicked, this, [this] { SBMyyntitiliClick(1); });
    connect(SBOstotili, &QToolButton::clicked, this, [this] { SBMyyntitiliClick(2); });
    connect(SBAlvkoodi, &QToolButton::clicked, this, [this] { SBAlvkoodiClick(); });
    // textEdited fires for typing but not for setText, so SetDefaults, GroupToFields and
    // PickAccepted call ShowVatPercent themselves.
    connect(NumAlvkoodi, &QLineEdit::textEdited, this, [this] { ShowVatPercent(); });
    EditRyhma->installEventFilter(this);
    EditRyhmanimi->installEventFilter(this);

    // Has to follow the building of the fields and kinds_, because it writes to them; the caption
    // then reads the finished fields.
    SetDefaults();
    UpdateCaption();
}

TEPxVarryhma::~TEPxVarryhma() {
    pickers_.ReleaseAll();
}

// checkedId is -1 while no button is checked; that counts as kind 0.
int TEPxVarryhma::StockKindItem() const {
    return std::max(0, kinds_->checkedId());
}

// A kind outside 0 to kStockKindCount - 1, such as -1 from a stored record, selects kind 0 instead
// of leaving the old choice standing.
void TEPxVarryhma::SetStockKindItem(int kind) {
    if (QAbstractButton* button = kinds_->button(kind < 0 || kind >= kStockKindCount ? 0 : kind))
        button->setChecked(true);
}

// The percentage is derived from the code and is not saved. Empty text reads as code 0, and a rate
// of 24 is shown as "24.0".
void TEPxVarryhma::ShowVatPercent() {
    const int code = NumAlvkoodi->text().trimmed().toInt();
    ViewAlvpros->setText(QString::number(VatRateOf(code).includedPercent, 'f', 1));
}

void TEPxVarryhma::SetDefaults() {
    NumAlvkoodi->setText(QStringLiteral("1"));
    ShowVatPercent();
    SetStockKindItem(SalesStock);
    // Must come after the kind is set; otherwise IsModified would compare with the previous kind
    // and report a change nobody made.
    RememberStockKind();
}

// setText resets a line edit's modified flag, so together with RememberStockKind a freshly loaded
// group counts as unchanged. The window title is not touched here; UpdateCaption builds it from
// the fields.
void TEPxVarryhma::GroupToFields(const COB1Tuoteryhma& group) {
    EditRyhma->setText(group.Ryhma);
    EditRyhmanimi->setText(group.Ryhmanimi);
    NumMyyntitili->setText(Number(group.Myyntitili));
    NumOstotili->setText(Number(group.Ostotili));
    NumProvisio->setText(group.Provisio == 0 ? QString() : QString::number(group.Provisio, 'f', 1));
    NumAlvkoodi->setText(QString::number(group.Alvkoodi));
    ShowVatPercent();
    SetStockKindItem(group.Varastolaji);
    RememberStockKind();
}

// Blank numeric fields come back as 0, and the code and name are taken exactly as typed. Nothing
// is checked here; the test for a missing group code is in ValidateFields.
void TEPxVarryhma::FieldsToGroup(COB1Tuoteryhma& group) {
    // Commits the field being edited.
    focusNextChild();
    group.Ryhma = EditRyhma->text();
    group.Ryhmanimi = EditRyhmanimi->text();
    group.Myyntitili = NumMyyntitili->text().trimmed().toInt();
    group.Ostotili = NumOstotili->text().trimmed().toInt();
    group.Provisio = DecimalOf(NumProvisio);
    group.Alvkoodi = static_cast<std::int16_t>(NumAlvkoodi->text().trimmed().toInt());
    group.Varastolaji = static_cast<std::int16_t>(StockKindItem());
}

// Returns 1 when the dialog is empty and back at its defaults, 0 after a logged failure.
// SetDefaults has to follow the clearing, since it refills the VAT code, and ClearModified comes
// last so that none of this counts as the user's change.
std::uint8_t TEPxVarryhma::ClearFields() {
    try {
        for (QLineEdit* edit : {EditRyhma, EditRyhmanimi, NumMyyntitili, NumOstotili, NumProvisio, NumAlvkoodi})
            edit->clear();
        SetDefaults();
        ClearModified();
        UpdateCaption();
        return 1;
    } catch (...) {
        LogProductFailure("clearing the stock group dialog", QStringLiteral("VARRYHMA"));
        return 0;
    }
}

// Typing the old text back still counts as a change, because the flag records editing and not a
// difference. Choosing another stock kind and then the remembered one again does not. ViewAlvpros
// is left out, being derived from the VAT code.
std::uint8_t TEPxVarryhma::IsModified() {
    for (const QLineEdit* edit : {EditRyhma, EditRyhmanimi, NumMyyntitili, NumOstotili, NumProvisio, NumAlvkoodi})
        if (edit->isModified())
            return 1;
    return StockKindItem() != rememberedKind_ ? 1 : 0;
}

// Only the group code is required; 0 means it is empty.
std::uint8_t TEPxVarryhma::ValidateFields() {
    return EditRyhma->text().isEmpty() ? 0 : 1;
}

// Covers the text fields alone. The stock kind has no flag, and its point of comparison moves in
// SetDefaults and GroupToFields.
void TEPxVarryhma::ClearModified() {
    for (QLineEdit* edit : {EditRyhma, EditRyhmanimi, NumMyyntitili, NumOstotili, NumProvisio, NumAlvkoodi})
        edit->setModified(false);
}

void TEPxVarryhma::FocusFirstField() {
    EditRyhma->setFocus();
}

// Code "A1" with name "Ruuvit" gives "Varastoryhmä : A1 Ruuvit". Without a code the name is left
// out too.
void TEPxVarryhma::UpdateCaption() {
    QString caption = QStringLiteral("Varastoryhmä : ");
    if (!EditRyhma->text().isEmpty())
        caption += EditRyhma->text() + QLatin1Char(' ') + EditRyhmanimi->text();
    setWindowTitle(caption);
}

void TEPxVarryhma::SBMyyntitiliClick(int tag) {
    // Set on each click, even when the picker is already open: the two account buttons share one
    // picker, and its choice goes to the field whose button was clicked last. A tag other than 2
    // means the sales account.
    accountField_ = tag == 2 ? NumOstotili : NumMyyntitili;
    accountField_->setFocus();
    QWidget* picker = pickers_.Get(kPickAccount);
    if (picker == nullptr) {
        // The field's account is handed over only when the picker is made; a picker that is merely
        // raised again is not told of a newer value.
        picker = CreateAccountPicker(this, accountField_->text().trimmed().toInt(), 0);
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickAccount, picker);
    }
    picker->show();
    picker->raise();
}

// Works as the account button does: one kept window, made on the first click with the code then in
// the field. When none can be made nothing is kept, so the next click tries again.
void TEPxVarryhma::SBAlvkoodiClick() {
    QWidget* picker = pickers_.Get(kPickVatCode);
    if (picker == nullptr) {
        picker = CreateVatCodePicker(this, static_cast<std::int16_t>(NumAlvkoodi->text().trimmed().toInt()));
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickVatCode, picker);
    }
    picker->show();
    picker->raise();
}

void TEPxVarryhma::PickAccepted(int pickCode) {
    // The row is read while the picker is still kept; ChildClosed at the end releases it. With no
    // row, or one of another type, the casts give null, the field keeps its text and the picker is
    // released all the same.
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    if (pickCode == kPickAccount) {
        if (const auto* account = dynamic_cast<const DO3Kptili*>(picked.get())) {
            QLineEdit* field = accountField_ ? accountField_ : NumMyyntitili;
            field->setText(QString::number(account->TILINO));
            // setText has just cleared this flag, so without setting it again IsModified would
            // miss the picked account.
            field->setModified(true);
        }
    } else if (pickCode == kPickVatCode) {
        if (const auto* vat = dynamic_cast<const DO3Alvkoodi*>(picked.get())) {
            NumAlvkoodi->setText(QString::number(vat->ALVTUNNUS));
            NumAlvkoodi->setModified(true);
            ShowVatPercent();
            NumAlvkoodi->setFocus();
        }
    }
    ChildClosed(pickCode);
}

// Ids other than the two pickers' are ignored.
void TEPxVarryhma::ChildClosed(int windowId) {
    if (windowId == kPickAccount || windowId == kPickVatCode)
        pickers_.Release(windowId);
}

// Leaving the code or name field refreshes the title. The event is still passed on, because the
// field needs its own focus handling.
bool TEPxVarryhma::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == EditRyhma || watched == EditRyhmanimi) && event->type() == QEvent::FocusOut)
        EditRyhmaAfterExit();
    return TVEKEditdb::eventFilter(watched, event);
}

} // namespace orvel
