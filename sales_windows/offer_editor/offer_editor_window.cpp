/*
 * Shows one offer in a window and carries row edits between the fields and the offer object. The
 * offer behind business_ holds the data: clearing and loading change it first, then ShowDocument
 * copies it into the header, the texts, the current row and the grid. A row move goes the other
 * way first, storing the fields into the row under RowCursor before the cursor changes and the new
 * row is shown. RowCursor counts from 0, grid lines from 1. Busy marks changes made by the
 * program, so that their signals are not taken for the user's, and Modified marks edits not yet
 * saved.
 */
#include "sales_windows/offer_editor/offer_editor_window.h"

#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/sales/offer_objects.h"
#include "data/sales/offer_tables.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales/offers/offer_business.h"
#include "sales_windows/offer_editor/offer_editor_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_page_building.h"
#include "sales_windows/order_window/order_row_moves.h"
#include "sales_windows/order_window/order_rows_model.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace orvel {

namespace {

// Date 0 means no date and gives an empty text. The zero padding keeps four digits, so a value of
// 905 is shown as 0905.
QString OfferDeliveryWeek(std::int32_t date) {
    return date != 0 ? QString::asprintf("%04d", DateToYearWeek(date)) : QString();
}

RowTextValues OfferRowValues(const DO3Tilausrivi& row) {
    RowTextValues values;
    values.comment = row.IsComment;
    values.commentText = row.TEKSTI;
    values.group = row.Group != nullptr ? row.Group->Code : QString();
    values.number = row.TUOTETUNNUS;
    values.name = row.TUOTENIMI;
    values.quantity = row.MAARA;
    values.unit = row.YKSIKKO;
    values.price = row.HINTA;
    values.discount = row.ALENNUS;
    return values;
}

} // namespace

// Builds the widgets first, then the row model, the change listeners and the stored window state,
// and clears the offer last, because showing the empty offer already needs the fields and
// rowsModel_.
TUIE3TarjousA::TUIE3TarjousA(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState,
                             const QString& title)
    : TVEK3Tilaus(owner, title, windowState, notifyOwner ? 1 : 0) {
    setObjectName(QStringLiteral("TUIE3TarjousA"));
    // With no business object given, ownBusiness_ owns a new one. A given object is only pointed
    // to by business_, so it has to stay alive as long as the window uses it.
    if (business == nullptr) {
        // A fresh offer table module of the default database.
        ownBusiness_ = std::make_unique<CBUS3Tarjous>(std::make_unique<TDB3Tarjous>(nullptr, true));
        business = ownBusiness_.get();
    }
    business_ = business;
    // Remembered here because PageControlChange overwrites EnterAsTab on each page change and
    // needs the original setting to bring it back.
    enterAsTabSetting_ = EnterAsTab == 1;
    setSizeGripEnabled(true);

    BuildHeaderPage();
    BuildProductPage();
    BuildTextPages();
    BuildButtons();
    BuildMenus();
    SetFocusOrder();

    // The callbacks ask the offer at the time of each call, so rows added or removed later are
    // seen without handing the model a new source. A missing row gives blank values.
    OrderRowsModel::RowSource source;
    source.count = [this] { return Offer().GetRowCount(); };
    source.values = [this](int index) {
        const DO3Tilausrivi* row = Offer().GetRow(index);
        return row != nullptr ? OfferRowValues(*row) : RowTextValues{};
    };
    rowsModel_ = new OrderRowsModel(std::move(source), this);
    OrderRowLayout layout = CurrentOrderRowLayout();
    // Quantities always show two decimals on an offer.
    layout.quantityDecimals = 2;
    rowsModel_->SetLayout(layout);
    TableRivit->setModel(rowsModel_);
    TableRivit->setColumnWidth(0, 20);
    const QFontMetrics metrics(TableRivit->font());
    // The width is measured in zeros of the grid's font: a number length of 15 and a name length
    // of 40 make 95 characters, plus 12 pixels of margin.
    const int lineLength = layout.productNumberLength + layout.productNameLength + 40;
    TableRivit->setColumnWidth(1, metrics.horizontalAdvance(QString(lineLength, QLatin1Char('0'))) + 12);
    TableRivit->setMinimumWidth(TableRivit->columnWidth(1) + 80);
    // Connected after setModel, since that call gives the view a new selection model. Model rows
    // count from 0 and the handler's lines from 1, hence the + 1.
    connect(TableRivit->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    TableRivitActiveCellChanged(current.row() + 1);
            });

    const SettingsValues& settings = Settings();
    // With a setting of 2 the price fields keep the masks they were built with.
    if (settings.SalesPriceDecimals != 2)
        for (NumberEdit* price : {NumHinta, NumNettohinta})
            SetPictureMask(price, MakeOptionalDecimalsMask(settings.SalesPriceDecimals));

    for (QLineEdit* field : std::initializer_list<QLineEdit*>{EditKasittelija,
                                                              EditAsiakasno,
                                                              EditAsiakas,
                                                              EditOsasto,
                                                              EditLahiosoite,
                                                              EditPostiosoite,
                                                              EditHenkilo,
                                                              EditPuhelin,
                                                              EditMatkapuhelin,
                                                              EditSahkoposti,
                                                              EditTarjousno,
                                                              EditTarjouspv->Edit(),
                                                              EditSeurantapv->Edit(),
                                                              EditToimvko,
                                                              EditToimpv->Edit(),
                                                              EditToimehto,
                                                              EditToimtapa,
                                                              EditMaksehto,
                                                              EditValuutta,
                                                              static_cast<QLineEdit*>(NumToimkulu),
                                                              EditKuljvak,
                                                              EditRyhma,
                                                              EditTuotetunnus,
                                                              EditTuotenimi,
                                                              EditKommentti,
                                                              static_cast<QLineEdit*>(NumMaara),
                                                              EditYksikko,
                                                              static_cast<QLineEdit*>(NumHinta),
                                                              EditAlennus,
                                                              static_cast<QLineEdit*>(NumAlvkoodi)})
        CountChanges(field);
    // Changes of the texts are saved with the offer, so they count as well.
    for (QPlainTextEdit* text : {MemoAlkuteksti, MemoLopputeksti, MemoMuistio})
        connect(text, &QPlainTextEdit::textChanged, this, [this] {
            // QPlainTextEdit has no signal for typing alone; textChanged also comes from
            // setPlainText, so texts filled in under Busy must be left out here.
            if (Busy == 0)
                Modified = 1;
        });

    // The view changes nothing: its pickers stay off.
    for (QToolButton* picker :
         {SBKasittelija, SBAsiakas, SBHenkilo, SBToimehto, SBToimtapa, SBMaksehto, SBValuutta, SBTuote})
        picker->setEnabled(false);

    formState_ = new FormStateKeeper(this);
    formState_->Activate(WindowStateSection(kOfferEditorWindowId));
    // Leaves the window on a new, unmodified offer with one empty row. Callers that want a stored
    // offer call LoadDocument afterwards.
    ClearDocument(true);
    // Sets up the menus and buttons for the first page. Busy keeps this call from setting Ready,
    // showing a row or moving the focus, as a page change by the user would.
    Busy = 1;
    PageControlChange();
    Busy = 0;
}

TUIE3TarjousA::~TUIE3TarjousA() {
    // Neither the grid nor a field left while the widgets go may reach the
    // offer, which an own business object takes with it.
    Busy = 1;
    DisconnectFields(this);
    // The window's members, ownBusiness_ among them, are destroyed before the base class deletes
    // the child widgets, so the grid must let go of the row model while the offer still exists.
    TableRivit->setModel(nullptr);
}

// textEdited comes only from the user's editing, not from setText, so filling the fields from the
// offer does not mark it as modified.
void TUIE3TarjousA::CountChanges(QLineEdit* field) {
    connect(field, &QLineEdit::textEdited, this, [this] { Modified = 1; });
}

DO3Tarjous& TUIE3TarjousA::Offer() const {
    return *business_->Offer();
}

// Gives the current row and makes sure there is one, even though the method is const: an offer
// without rows gets its first, and a cursor past the end is pulled back. With 3 rows, a cursor of
// 4 becomes 2.
DO3Tilausrivi& TUIE3TarjousA::Row() const {
    DO3Tarjous& offer = Offer();
    if (offer.GetRowCount() == 0)
        offer.EnsureRowCount(1);
    if (offer.RowCursor >= offer.GetRowCount())
        offer.RowCursor = offer.GetRowCount() - 1;
    return *offer.GetCurrentRow();
}

// Null when the current row is not a DO3Myyntirivi, so callers have to check the result.
DO3Myyntirivi* TUIE3TarjousA::OfferRow() const {
    return dynamic_cast<DO3Myyntirivi*>(&Row());
}

// Returns 0 on success. Any other result of the read is passed on as it is, with Ready still false
// and before the fields are filled, since ClearDocument(false) does not call ShowDocument.
int TUIE3TarjousA::LoadDocument() {
    ClearDocument(false);
    const int result = business_->Read();
    if (result != 0)
        return result;
    DO3Tarjous& offer = Offer();
    // An offer stored without rows gets an empty one, so that cursor 0 points at a real row.
    if (offer.GetRowCount() == 0)
        offer.EnsureRowCount(1);
    offer.RowCursor = 0;
    // The totals are calculated before ShowDocument, which only copies TARJOUSYHT into the fields.
    offer.CalcTotals();
    CaptionPrefix = OfferCaptionPrefix(Mode);
    setWindowTitle(CaptionPrefix + offer.NameVersion->NIMI);
    ShowDocument();
    // Reset only after the fields are filled, so that a freshly loaded offer counts as unchanged.
    Modified = 0;
    Ready = true;
    // The contact picker needs a customer whose persons it lists.
    const bool hasCustomer = offer.Customer != nullptr && offer.Customer->RecordId != 0;
    // In a processed offer the picker and its menu item are left as they are, whether or not there
    // is a customer.
    if (Mode != kOfferProcessed) {
        SBHenkilo->setEnabled(hasCustomer);
        MenuHHenkilo->setEnabled(hasCustomer);
    }
    return 0;
}

// Empties the offer and resets its id and state to 0. LoadDocument passes show as false because it
// draws the fields itself after reading.
void TUIE3TarjousA::ClearDocument(bool show) {
    Ready = false;
    DO3Tarjous& offer = Offer();
    offer.Clear();
    offer.RecordId = 0;
    offer.TILA = 0;
    // A cleared window starts a new offer: the texts of the last one would
    // otherwise be written over its stored rows.
    offer.OpeningText.reset();
    offer.ClosingText.reset();
    offer.MemoText.reset();
    offer.EnsureRowCount(1);
    offer.RowCursor = 0;
    ViewKasittelija->clear();
    ViewAsiakaspuh->clear();
    if (show)
        ShowDocument();
    Modified = 0;
    // Busy keeps PageControlChange, if the switch of page triggers it, from setting Ready back to
    // true on an empty offer.
    Busy = 1;
    PageControl->setCurrentWidget(TabTarjous);
    Busy = 0;
    EditKasittelija->setFocus();
    CaptionPrefix.clear();
    setWindowTitle(Title);
}

// Redraws everything from the offer without moving the focus. Fields not yet stored in the offer
// are overwritten.
void TUIE3TarjousA::ShowDocument() {
    ShowHeader();
    ShowTexts();
    ShowCurrentRow(false);
    RedrawRows();
}

// Changes no data in the offer: it redraws the header alone and sets the flag for closing after
// the save. Rows and texts stay as they are shown.
void TUIE3TarjousA::TurnIntoNewOffer() {
    ShowHeader();
    CloseAfterSave = 1;
}

// Copies the header from the offer. Each linked object may be null and then leaves its fields
// empty, so that nothing of the offer shown before remains.
void TUIE3TarjousA::ShowHeader() {
    const DO3Tarjous& offer = Offer();
    EditKasittelija->setText(offer.Handler != nullptr ? offer.Handler->TUNNUS : QString());
    // The full name is shown only for a handler with a code; a handler object with an empty code
    // leaves the name blank too.
    ViewKasittelija->setText(offer.Handler != nullptr && !offer.Handler->TUNNUS.isEmpty() ? offer.Handler->GetFullName()
                                                                                          : QString());
    ShowParty();
    ShowContact();
    SetFieldDayNumber(EditTarjouspv, offer.TARJOUSPAIVA);
    SetFieldDayNumber(EditToimpv, offer.TOIMPAIVA);
    // The week is derived from the same date as the field above, so the two agree whenever the
    // header is drawn.
    EditToimvko->setText(OfferDeliveryWeek(offer.TOIMPAIVA));
    SetFieldDayNumber(EditSeurantapv, offer.TILAPAIVA);
    EditToimehto->setText(offer.DeliveryTerms != nullptr ? offer.DeliveryTerms->TOIMEHTOTUNNUS : QString());
    ViewToimehto->setText(offer.DeliveryTerms != nullptr ? offer.DeliveryTerms->TOIMEHTOTEXT : QString());
    EditToimtapa->setText(offer.DeliveryMethod != nullptr ? offer.DeliveryMethod->TOIMTAPATUNNUS : QString());
    ViewToimtapa->setText(offer.DeliveryMethod != nullptr ? offer.DeliveryMethod->TOIMTAPATEXT : QString());
    EditMaksehto->setText(offer.PaymentTerms != nullptr ? offer.PaymentTerms->MAKSEHTOTUNNUS : QString());
    ViewMaksehto->setText(offer.PaymentTerms != nullptr ? offer.PaymentTerms->MAKSEHTOTEXT : QString());
    NumAlvpros->SetValue(offer.ALVPROS);
    EditTarjousno->setText(offer.TARJOUSNO);
    EditKuljvak->setText(offer.KULJVAK);
    NumToimkulu->SetValue(offer.TOIMKULUT);
    ShowCurrency();
    ShowTotals();
}

void TUIE3TarjousA::ShowParty() {
    const DO3Tarjous& offer = Offer();
    const DO3Asiakas* customer = offer.Customer.get();
    // The number is shown only for a customer with a record id. Name and address come from the
    // offer's own NameVersion and are shown even without a customer.
    EditAsiakasno->setText(customer != nullptr && customer->RecordId != 0 ? NumberOrEmpty(customer->ASIAKASNO)
                                                                          : QString());
    EditAsiakas->setText(offer.NameVersion->NIMI);
    EditOsasto->setText(offer.NameVersion->NIMI2);
    EditLahiosoite->setText(offer.NameVersion->Address->LAHIOSOITE);
    EditPostiosoite->setText(offer.NameVersion->Address->POSTIOSOITE);
    ViewAsiakaspuh->setText(customer != nullptr ? customer->PUHELIN : QString());
}

void TUIE3TarjousA::ShowContact() {
    const DO3Sidoshenk* contact = Offer().Contact.get();
    EditHenkilo->setText(contact != nullptr ? contact->NIMI : QString());
    EditPuhelin->setText(contact != nullptr ? contact->PUHELIN : QString());
    EditMatkapuhelin->setText(contact != nullptr ? contact->MATKAPUH : QString());
    EditSahkoposti->setText(contact != nullptr ? contact->EMAIL : QString());
}

void TUIE3TarjousA::ShowCurrency() {
    const DO3Valuutta* currency = Offer().Currency.get();
    const QString code = currency != nullptr ? currency->VALUUTTATUNNUS : QString();
    EditValuutta->setText(code);
    ViewValuutta->setText(currency != nullptr ? currency->VALUUTTANIMI : QString());
    // The six fields beside the amounts repeat the currency code, and become empty together when
    // the offer has no currency.
    for (QLineEdit* field : {EditVal1, EditVal2, EditVal3, EditVal4, EditVal5, EditVal6})
        field->setText(code);
    ApplyCurrencyToLookup();
}

void TUIE3TarjousA::ShowTotals() {
    // The same total appears in two fields, so both are set here to keep them equal.
    NumTarjousyhtM->SetValue(Offer().TARJOUSYHT);
    NumTarjousyhtT->SetValue(Offer().TARJOUSYHT);
}

void TUIE3TarjousA::ShowTexts() {
    DO3Tarjous& offer = Offer();
    // setPlainText raises textChanged; without Busy, merely showing the texts would set Modified.
    Busy = 1;
    MemoAlkuteksti->setPlainText(offer.GetOpeningText()->MUISTIO);
    MemoLopputeksti->setPlainText(offer.GetClosingText()->MUISTIO);
    MemoMuistio->setPlainText(offer.GetMemoText()->MUISTIO);
    Busy = 0;
}

// Switches the fields between a comment row and a product row. The row passed must be the current
// one, because ShowRowAmounts at the end reads Row() and not this parameter.
void TUIE3TarjousA::ShowRowFields(const DO3Tilausrivi& row) {
    const bool comment = row.IsComment;
    for (QWidget* product : {static_cast<QWidget*>(EditRyhma), static_cast<QWidget*>(EditTuotetunnus),
                             static_cast<QWidget*>(EditTuotenimi), static_cast<QWidget*>(SBTuote)})
        product->setVisible(!comment);
    EditKommentti->setVisible(comment);
    LblTuote->setText(comment ? QStringLiteral("Kommentti") : QStringLiteral("Tuote"));
    for (QWidget* field :
         {static_cast<QWidget*>(NumMaara), static_cast<QWidget*>(EditYksikko), static_cast<QWidget*>(NumHinta),
          static_cast<QWidget*>(EditAlennus), static_cast<QWidget*>(NumAlvkoodi)})
        field->setEnabled(!comment);
    if (comment) {
        EditKommentti->setText(row.TEKSTI);
        // A comment row has no product values, so those of the row shown before are wiped. The
        // early return also skips ShowRowAmounts.
        for (QLineEdit* field : {EditRyhma, EditTuotetunnus, EditTuotenimi, EditYksikko, EditAlennus})
            field->clear();
        for (NumberEdit* amount :
             {NumMaara, NumHinta, NumAlvkoodi, NumAlvprosrivi, NumNettohinta, NumRiviyhteialv, NumAlvyht, NumRiviyht})
            amount->clear();
        LblHinta->setText(QString::fromUtf8(OfferPriceCaption(0)));
        return;
    }
    EditKommentti->clear();
    EditRyhma->setText(row.Group != nullptr ? row.Group->Code : QString());
    EditTuotetunnus->setText(row.TUOTETUNNUS);
    EditTuotenimi->setText(row.TUOTENIMI);
    NumMaara->SetValue(row.MAARA);
    EditYksikko->setText(row.YKSIKKO);
    NumHinta->SetValue(row.HINTA);
    EditAlennus->setText(row.ALENNUS);
    ShowRowAmounts();
}

// Shows the calculated amounts as they stand; CalcAmounts must have run before. The offer's total
// is refreshed even when the current row is a comment.
void TUIE3TarjousA::ShowRowAmounts() {
    const DO3Tilausrivi& row = Row();
    ShowTotals();
    if (row.IsComment)
        return;
    // A row without a VAT code counts as 0 %, which gives the caption "Tarjoushinta ei alv"; an
    // included percent of 24 gives "Tarjoushinta sis alv".
    const double included = row.VatCode != nullptr ? row.VatCode->ALVSISPROS : 0.0;
    NumAlvkoodi->SetValue(row.VatCode != nullptr ? row.VatCode->ALVTUNNUS : 0);
    NumAlvprosrivi->SetValue(included);
    NumNettohinta->SetValue(row.UnitNet);
    NumRiviyhteialv->SetValue(row.NetAmount);
    NumAlvyht->SetValue(row.VatAmount);
    NumRiviyht->SetValue(row.GrossAmount);
    LblHinta->setText(QString::fromUtf8(OfferPriceCaption(included)));
}

// Brings the fields and the grid to the row under RowCursor. The amounts are recalculated first
// because ShowRowFields only displays them.
void TUIE3TarjousA::ShowCurrentRow(bool focus) {
    DO3Tilausrivi& row = Row();
    if (!row.IsComment)
        row.CalcAmounts();
    ShowRowFields(row);
    ShowTotals();
    rowsModel_->SetRowLimit(Offer().GetRowCount() + 2);
    rowsModel_->SetActiveLine(Offer().RowCursor + 1);
    SelectLine(Offer().RowCursor + 1);
    // The focus moves only on the product page; a comment row takes it to the comment field, as
    // the group field is hidden then.
    if (focus && ProductPageActive()) {
        if (row.IsComment)
            EditKommentti->setFocus();
        else
            EditRyhma->setFocus();
    }
    AfterShowRow(focus);
}

// Selects a line, counted from 1, without starting a row move: under Busy,
// TableRivitActiveCellChanged returns at once. The earlier value of Busy is put back, so a caller
// that holds it keeps it.
void TUIE3TarjousA::SelectLine(int line) {
    const std::uint8_t busy = Busy;
    Busy = 1;
    TableRivit->setCurrentIndex(rowsModel_->index(line - 1, 1));
    Busy = busy;
}

void TUIE3TarjousA::RedrawRows() {
    rowsModel_->SetRowLimit(Offer().GetRowCount() + 2);
    rowsModel_->Redraw();
    TableRivit->viewport()->update();
}

// The text of a grid line, counted from 1, taken from column 1 as the model displays it.
QString TUIE3TarjousA::TableRivitGetCellData(int line) const {
    return rowsModel_->data(rowsModel_->index(line - 1, 1), Qt::DisplayRole).toString();
}

// Writes the fields into the row under RowCursor, so it must run before the cursor moves. For a
// comment row only the text is stored, since its product fields were cleared.
void TUIE3TarjousA::StoreCurrentRow() {
    DO3Tilausrivi& row = Row();
    if (row.IsComment) {
        row.TEKSTI = EditKommentti->text();
        return;
    }
    row.SetGroupCode(EditRyhma->text().trimmed());
    row.TUOTETUNNUS = EditTuotetunnus->text();
    row.TUOTENIMI = EditTuotenimi->text();
    row.MAARA = NumMaara->Value();
    row.YKSIKKO = EditYksikko->text();
    row.HINTA = NumHinta->Value();
    row.ALENNUS = EditAlennus->text().trimmed();
    // Calculated last, so that the amounts follow the quantity, price and discount just stored.
    row.CalcAmounts();
}

// The common path of the row moves: store the fields, let move change the offer, then show the row
// that is now current. Storing after the move would write the old row's fields over the new row. A
// call made while Busy is set does nothing, which stops a move from starting another.
template <typename Move> void TUIE3TarjousA::RunRowMove(Move move) {
    if (Busy != 0)
        return;
    BeforeRowMove();
    Busy = 1;
    StoreCurrentRow();
    move(Offer());
    // Lowered before the new row is shown; SelectLine raises Busy again for its own selection.
    Busy = 0;
    ShowCurrentRow(true);
    RedrawRows();
}

// Does nothing outside the product page. The step itself is left to the offer, and RunRowMove
// stores the fields before it and shows the result after it.
void TUIE3TarjousA::NextRow() {
    if (!ProductPageActive())
        return;
    RunRowMove([](DO3Tarjous& offer) { offer.NextRow(); });
}

void TUIE3TarjousA::PreviousRow() {
    if (!ProductPageActive())
        return;
    RunRowMove([](DO3Tarjous& offer) { offer.PriorRow(); });
}

void TUIE3TarjousA::FirstRow() {
    if (!ProductPageActive())
        return;
    RunRowMove([](DO3Tarjous& offer) { offer.FirstRow(); });
}

void TUIE3TarjousA::LastRow() {
    if (!ProductPageActive())
        return;
    RunRowMove([](DO3Tarjous& offer) { offer.LastRow(); });
}

// n counts from 1, and a number outside the rows is ignored: with 3 rows, 0 and 4 do nothing.
// Unlike the moves above, it does not check the page.
void TUIE3TarjousA::GotoRow(int n) {
    if (n < 1 || n > Offer().GetRowCount())
        return;
    RunRowMove([n](DO3Tarjous& offer) { offer.GoToRow(n); });
}

void TUIE3TarjousA::AskRowNumber() {
    // Busy is checked before asking, since RunRowMove would drop the answer anyway.
    if (!ProductPageActive() || Busy != 0)
        return;
    QString typed;
    if (!RunSearchPrompt(this, QStringLiteral("Siirrytään tuoteriville"), QStringLiteral("Anna tuoterivi"), 3, typed,
                         0))
        return;
    // A text that gives no row number leaves the current row as it is, as does a cancelled prompt
    // above.
    if (const std::optional<int> number = GotoRowNumber(typed, Offer().GetRowCount()))
        GotoRow(*number);
}

// Handles a new current line in the grid, counted from 1. ClickedRow decides from the line, the
// cursor and the row count whether to ignore it, set the selection back or move.
void TUIE3TarjousA::TableRivitActiveCellChanged(int line) {
    if (Busy != 0)
        return;
    const RowClick click = ClickedRow(line, Offer().RowCursor, Offer().GetRowCount());
    switch (click.kind) {
    case RowClick::Kind::None:
        return;
    case RowClick::Kind::SetBack:
        // Here click.index is already a line counted from 1. SelectLine mutes the grid's signal,
        // so the handler is called directly to act on the corrected line.
        SelectLine(click.index);
        TableRivitActiveCellChanged(click.index);
        return;
    case RowClick::Kind::Move: {
        // Here click.index counts from 0, while EnsureRowCount takes a number of rows: index 2
        // becomes 3.
        const int n = click.index + 1;
        RunRowMove([n](DO3Tarjous& offer) { offer.EnsureRowCount(n); });
        return;
    }
    }
}

bool TUIE3TarjousA::HeaderPageActive() const {
    return PageControl->currentWidget() == TabTarjous;
}

// Fits menus, buttons and the Enter key to the visible page. This part runs under Busy too, but
// only a change made by the user also sets Ready, shows the current row or moves the focus.
void TUIE3TarjousA::PageControlChange() {
    if (Busy == 0)
        Ready = true;
    QWidget* page = PageControl->currentWidget();
    const bool products = page == TabTuote;
    const bool texts = page == TabTekstit || page == TabMuistio;
    // Enter makes new lines in the texts.
    EnterAsTab = (!texts && enterAsTabSetting_) ? 1 : 0;
    ShowPageButtons(*this, products);
    // The command names the page it leads to, so its text is the opposite of the page being shown.
    MenuTF2->setText(products ? QStringLiteral("S&iirry tarjoussivulle") : QStringLiteral("S&iirry tuotesivulle"));
    MenuMuokkaa->menuAction()->setVisible(products);
    MenuMuokkaa->setEnabled(products);
    MenuHaeT->menuAction()->setVisible(products);
    MenuNaytaT->menuAction()->setVisible(products);
    // The header's searches and views belong to the header page alone.
    MenuHaeM->menuAction()->setVisible(page == TabTarjous);
    MenuNaytaM->menuAction()->setVisible(page == TabTarjous);
    for (QAction* row : {MenuLToimaika, MenuLOstohinta}) {
        row->setVisible(products);
        row->setEnabled(products);
    }
    if (products && Busy == 0) {
        // Runs before the row is shown, so that whatever it changes in the offer is already in the
        // fields.
        BeforeProductPage();
        ShowCurrentRow(true);
    } else if (texts && Busy == 0) {
        (page == TabTekstit ? MemoAlkuteksti : MemoMuistio)->setFocus();
    }
}

// Announces the closing after the base class has done its part. With NotifyOwner at 1, listeners
// get WindowClosed twice, first with kDocumentWindowClosing and then with the window id; the
// message to the owner is posted in either case.
void TUIE3TarjousA::FormClose() {
    TVEK3Tilaus::FormClose();
    if (NotifyOwner == 1)
        emit WindowClosed(kDocumentWindowClosing);
    PostWindowMessage(owner(), UM_CHILDCLOSED, kOfferEditorWindowId);
    emit WindowClosed(kOfferEditorWindowId);
}

} // namespace orvel
