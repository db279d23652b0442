/*
 * Small dialogs over the header of a purchase order, differing in when the header is written. The
 * delivery-note and invoice dialog fills its fields in the constructor and writes the header
 * itself when it closes with OK. The delivery dialog keeps no header: the caller runs ShowHeader
 * before it and StoreInto after it, and the latter also dates the rows. The totals dialog only
 * displays, and the last two pass fields of the key and the header on to shared order dialogs.
 */
#include "purchasing_windows/dialogs/purchase_header_dialogs.h"

#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/registers/register_objects_finance.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "purchasing/model/purchase_invoice_rules.h"
#include "sales_windows/order_window/order_dialog_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/field_checks.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvel {

namespace {

// The text is made once from the value, so a later change in the header does not show in an open
// dialog.
QLineEdit* AddAmountView(TVEK3OK* dialog, const QString& name, const QString& caption, double value) {
    QLineEdit* field = MakeViewField(dialog->PanelForm, name, 14);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setText(ShowNumberText(value, 2));
    AddDialogField(dialog, field, caption);
    return field;
}

// F5 opens the calendar of whichever of the fields has the focus.
void ConnectCalendars(TVEK3OK* dialog, std::initializer_list<CalendarDateEdit*> fields) {
    // The lambda copies the field pointer, because the initializer list is gone when F5 is
    // pressed. The field is also the connection's context, so the connection ends with it.
    for (CalendarDateEdit* field : fields)
        QObject::connect(dialog->MenuF5, &QAction::triggered, field, [field] {
            // The focus sits in the line edit inside the date field, hence the ancestor test. Each
            // F5 runs the lambda of every connected field, and at most one of them holds the
            // focus; from another field nothing opens.
            if (field->isAncestorOf(QApplication::focusWidget()))
                field->ShowCalendar();
        });
}

} // namespace

// The header must outlive the dialog, because done writes into it. The invoice number and Toiminta
// are taken at opening, for NumLaskunoExit to compare with what is typed later.
TUIP3Ostolahelask::TUIP3Ostolahelask(QWidget* owner, const COB1Ostokeyt& key, COB1Ostotila& header)
    : TVEK3OK(owner), header_(header), toiminta_(key.Toiminta), loadedInvoiceNumber_(header.Laskunumero) {
    setObjectName(QStringLiteral("TUIP3Ostolahelask"));
    setWindowTitle(QStringLiteral("Lähete- ja laskutiedot"));
    QWidget* panel = PanelForm;
    NumLista = MakeNumberField(panel, QStringLiteral("NumLista"), 6, 0, false);
    // The list number is for display only; done does not write it back.
    NumLista->setReadOnly(true);
    NumLista->setFocusPolicy(Qt::NoFocus);
    NumLaheteno = MakeNumberField(panel, QStringLiteral("NumLaheteno"), 6, 0, false);
    EditLahetepaiva = MakePromptDateField(panel, QStringLiteral("EditLahetepaiva"));
    EditLaskuno = MakeTextField(panel, QStringLiteral("EditLaskuno"), 20);
    EditLaskupaiva = MakePromptDateField(panel, QStringLiteral("EditLaskupaiva"));
    EditKassapaiva = MakePromptDateField(panel, QStringLiteral("EditKassapaiva"));
    EditNettopaiva = MakePromptDateField(panel, QStringLiteral("EditNettopaiva"));
    AddDialogField(this, NumLista, QStringLiteral("Ostolista"));
    AddDialogField(this, NumLaheteno, QStringLiteral("Lähetenumero"));
    AddDialogField(this, EditLahetepaiva, QStringLiteral("Lahetepäivä"));
    AddDialogField(this, EditLaskuno, QStringLiteral("Laskunumero"));
    AddDialogField(this, EditLaskupaiva, QStringLiteral("Laskupäivä"));
    AddDialogField(this, EditKassapaiva, QStringLiteral("Kassapäivä"));
    AddDialogField(this, EditNettopaiva, QStringLiteral("Nettopäivä"));

    // A number not yet taken shows as an empty field.
    NumLista->SetValue(header.Ostolista, true);
    NumLaheteno->SetValue(header.Lahnumero, true);
    EditLaskuno->setText(header.Laskunumero);
    SetFieldDayNumber(EditLahetepaiva, header.Lahetepaiva);
    SetFieldDayNumber(EditLaskupaiva, header.Laskupaiva);
    SetFieldDayNumber(EditKassapaiva, header.Kassapaiva);
    SetFieldDayNumber(EditNettopaiva, header.Nettopaiva);

    connect(EditLaskuno, &QLineEdit::editingFinished, this, [this] { NumLaskunoExit(); });
    ConnectCalendars(this, {EditLahetepaiva, EditLaskupaiva, EditKassapaiva, EditNettopaiva});
    EditLahetepaiva->Edit()->setFocus();
}

TUIP3Ostolahelask::~TUIP3Ostolahelask() {
    // Qt deletes the child fields in the base destructor, after this class's own members are gone.
    // A field losing the focus at that point could still call NumLaskunoExit, so the connections
    // are cut first.
    DisconnectFields(this);
}

void TUIP3Ostolahelask::NumLaskunoExit() {
    // The typed text, the number at opening and toiminta_ together decide which number stands. The
    // field is rewritten only when the result differs, since setText would also move the cursor
    // and drop the undo history.
    const QString kept = KeptSupplierInvoiceNumber(EditLaskuno->text(), loadedInvoiceNumber_, toiminta_);
    if (kept != EditLaskuno->text())
        EditLaskuno->setText(kept);
}

// Closing passes through here whatever the result. Returning without the base call keeps the
// dialog open, and because the date check comes before the first assignment, a refused OK leaves
// the header entirely unchanged. Any result other than OK closes without writing.
void TUIP3Ostolahelask::done(int result) {
    // An impossible date is named before the dates are taken into the header.
    if (result == kModalResultOk && !CheckDateFields(this))
        return;
    if (result == kModalResultOk) {
        // OK can be triggered from the keyboard while the invoice field still has the focus, so
        // its rule is applied once more before the text is stored.
        NumLaskunoExit();
        header_.Lahetepaiva = DayNumberOfField(EditLahetepaiva);
        header_.Lahnumero = static_cast<std::int32_t>(NumLaheteno->Value());
        header_.Laskupaiva = DayNumberOfField(EditLaskupaiva);
        header_.Laskunumero = EditLaskuno->text();
        header_.Kassapaiva = DayNumberOfField(EditKassapaiva);
        header_.Nettopaiva = DayNumberOfField(EditNettopaiva);
    }
    // The base call comes last, so the header is already filled when the caller regains control.
    TVEK3OK::done(result);
}

// The header is read only during construction and no reference to it is needed afterwards. Every
// field is a view, so the focus goes to the OK button.
TUIP3Ostotilasumm::TUIP3Ostotilasumm(QWidget* owner, const COB1Ostotila& header) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Ostotilasumm"));
    setWindowTitle(QStringLiteral("Summatiedot"));
    EditValuutta = MakeViewField(PanelForm, QStringLiteral("EditValuutta"), 3);
    EditValuutta->setText(header.Valuutta);
    AddDialogField(this, EditValuutta, QStringLiteral("Valuutta"));
    NumAlvosuus = AddAmountView(this, QStringLiteral("NumAlvosuus"), QStringLiteral("Alv osuus"), header.Alvosuus);
    NumTileialv =
        AddAmountView(this, QStringLiteral("NumTileialv"), QStringLiteral("Tilaus alv:tön osuus"), header.Eialvyht);
    NumTilyht = AddAmountView(this, QStringLiteral("NumTilyht"), QStringLiteral("Tilaus yhteensä"), header.Tilausyht);
    ButtonOk->setFocus();
}

// The fields start without any order's data; ShowHeader has to fill them before the dialog is run.
TUIP3Ostotoimitet::TUIP3Ostotoimitet(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Ostotoimitet"));
    setWindowTitle(QStringLiteral("Lähetetiedot"));
    QWidget* panel = PanelForm;
    auto* parties = new QGroupBox(panel);
    parties->setObjectName(QStringLiteral("PanelTiedot"));
    auto* partiesLayout = new QGridLayout(parties);
    EditToimittaja = MakeViewField(parties, QStringLiteral("EditToimittaja"), 30);
    EditOsasto = MakeViewField(parties, QStringLiteral("EditOsasto"), 30);
    EditTilausno = MakeViewField(parties, QStringLiteral("EditTilausno"), 25);
    AddFieldRow(partiesLayout, QStringLiteral("LblToimittaja"), QStringLiteral("Toimittaja"), EditToimittaja);
    AddFieldRow(partiesLayout, QStringLiteral("LblOsasto"), QStringLiteral("Osasto"), EditOsasto);
    AddFieldRow(partiesLayout, QStringLiteral("LblTilausno"), QStringLiteral("Tilausnumero"), EditTilausno);
    PanelLayout()->addWidget(parties, 0, 0, 1, 2);

    auto* delivery = new QGroupBox(panel);
    delivery->setObjectName(QStringLiteral("PanelToimitus"));
    auto* deliveryLayout = new QGridLayout(delivery);
    EditToimpaiva = MakePromptDateField(delivery, QStringLiteral("EditToimpaiva"));
    NumLahete = MakeNumberField(delivery, QStringLiteral("NumLahete"), 6, 0, false);
    AddFieldRow(deliveryLayout, QStringLiteral("LblToimpaiva"), QStringLiteral("Toimituspäivä"), EditToimpaiva);
    AddFieldRow(deliveryLayout, QStringLiteral("LblLahete"), QStringLiteral("Lähetenumero"), NumLahete);
    PanelLayout()->addWidget(delivery, 1, 0, 1, 2);

    MenuF5->setText(QStringLiteral("&Kalenteri"));
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    EditToimpaiva->Edit()->setFocus();
}

TUIP3Ostotoimitet::~TUIP3Ostotoimitet() = default;

// StoreInto writes the date and the delivery-note number whether or not the user touched them, so
// leaving out this call would replace the header's values with those of unfilled fields.
void TUIP3Ostotoimitet::ShowHeader(const COB1Ostotila& header) {
    EditToimittaja->setText(header.Toimittajanimi);
    EditOsasto->setText(header.Toimittajaosasto);
    EditTilausno->setText(header.Tilausnumero);
    SetFieldDayNumber(EditToimpaiva, header.Toimpaiva);
    NumLahete->SetValue(header.Lahnumero, true);
}

// Changes only the objects in memory; saving them is left to the caller. Nothing here looks at how
// the dialog was closed, so it should be called only after OK.
void TUIP3Ostotoimitet::StoreInto(COB1Ostotila& header, std::vector<std::unique_ptr<COB1Ostorivi>>& rows) const {
    const int date = DayNumberOfField(EditToimpaiva);
    header.Toimpaiva = date;
    header.Lahnumero = static_cast<std::int32_t>(NumLahete->Value());
    // One date is set on all product rows, replacing dates that differed: rows with day numbers
    // 100 and 105 both become 110 when 110 is entered, while a comment row keeps its own. The
    // pointers are dereferenced untested, so the vector must hold no null entry.
    for (const std::unique_ptr<COB1Ostorivi>& row : rows)
        if (row->IsComment == 0)
            row->Toimpaiva = date;
}

void TUIP3Ostotoimitet::MenuF5Click() {
    // With the focus in the delivery-note number, F5 does nothing.
    if (EditToimpaiva->isAncestorOf(QApplication::focusWidget()))
        EditToimpaiva->ShowCalendar();
}

// Adds no behaviour of its own; the base works on the two invoice fields of the key.
TUIP3Ostolasklaji::TUIP3Ostolasklaji(QWidget* owner, std::uint8_t enabled, COB1Ostokeyt& key)
    : InvoiceKindDialog(owner, QStringLiteral("TUIP3Ostolasklaji"), enabled, key.Laskutyyppi, key.Laskulaji) {}

// The braced values are matched by position, so their order must follow the base's parameter type.
// NumOstokurs is initialized after the base, which must be constructed before DocumentRateField
// can be asked for its field.
TUIP3Ostovaluutta::TUIP3Ostovaluutta(QWidget* owner, COB1Ostokeyt& key, COB1Ostotila& header)
    : OrderCurrencyDialog(owner, QStringLiteral("TUIP3Ostovaluutta"), QStringLiteral("NumOstokurs"),
                          QStringLiteral("Ostokurssi"),
                          {key.Laskutyyppi, header.Valuutta, header.Ostokurssi, header.Laskutuskurssi,
                           header.Maksukurssi, header.Vaihraja, header.Hyvitysosuuspros}),
      NumOstokurs(DocumentRateField()) {}

} // namespace orvel
