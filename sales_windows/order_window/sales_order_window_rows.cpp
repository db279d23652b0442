/*
 * Carries a sales order between the order window's fields and the order object, and steps through
 * its rows. The object holds the document, while the fields show its header and a single row, the
 * one at currentRow_. A move first stores the fields into that row, then changes currentRow_ and
 * shows the new row; the order matters because storing and showing both go through Row(). Busy is
 * held during a move, so that the table's cursor, which follows the shown row, is not taken for a
 * click.
 */
#include "core/message_presenter.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_staff.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/sales_key_record.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_entry_checks.h"
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_row_moves.h"
#include "sales_windows/order_window/order_row_text.h"
#include "sales_windows/order_window/order_rows_model.h"
#include "sales_windows/order_window/order_source.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/search_prompt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace orvel {

namespace {

// The states from which a document keeps the VAT percentages its rows were
// stored with (processed, receivables, paid).
constexpr int kFixedVatState = 100;

// A code without a loaded person gives an empty text, which clears the name shown beside it.
QString FullName(const std::unique_ptr<DO3Henkkunta>& person) {
    return person ? person->GetFullName() : QString();
}

// A field shows at most its maximum length of a stored text that may be
// longer (written before the length setting was lowered, or from elsewhere).
// Such a field, full and left as it was shown, keeps the stored text whole:
// moving through the rows must not cut it.
QString FieldText(const QLineEdit* field, const QString& stored) {
    const QString text = field->text();
    // With a maximum of 30 and 40 stored characters the field shows the first 30. Left alone, it
    // passes the three tests and the 40 are kept; changing one of the 30 breaks the prefix test,
    // and the field's text is taken.
    if (text.size() == field->maxLength() && stored.size() > text.size() && stored.startsWith(text))
        return stored;
    return text;
}

QString Phone(const std::unique_ptr<DO3Asiakas>& customer) {
    return customer ? customer->PUHELIN : QString();
}

} // namespace

// Nothing is checked here: Rows must not be empty and currentRow_ must be a valid index. Loading
// and clearing append an empty row where the list has none, and the jumps clamp the index.
BC1Myynrivi& TEPxMyyntila::Row() const {
    return *order_->Rows[static_cast<std::size_t>(currentRow_)];
}

// Empties the window to a new order. With show false the fields are left as they are, for
// LoadOrder, which fills them itself once the document is read.
void TEPxMyyntila::ClearOrder(bool show) {
    currencyFactor_ = 1.0;
    CreditMode = ReturnToStockAsked = Locked = CloseAfterSave = Busy = DocumentLoaded = 0;
    FromInvoiceList[0] = FromInvoiceList[1] = 0;
    TargetState = PrintKind = 0;

    order_->Clear();
    // Row() needs a row to refer to, so the cleared list gets an empty one before anything is
    // shown.
    AppendEmptyRow(*order_);
    currentRow_ = 0;
    for (QLineEdit* label : {ViewKasittelija, ViewMyyja, ViewToimpuh, ViewLaskupuh})
        label->clear();
    if (show) {
        ShowHeader();
        ShowCurrentRow(true);
        // The limit is set to the row count plus one, so the single empty row gives 2.
        rowsModel_->SetRowLimit(static_cast<int>(order_->Rows.size()) + 1);
    }
    ClearModifiedFlags();
    if (ProductPageActive()) {
        // The fields may still show the row just cleared: leaving the page
        // must not store them into the new empty row.
        Busy = 1;
        PageControl->setCurrentWidget(TabMyynti);
        Busy = 0;
    }
    EditKasittelija->setFocus();
    setWindowTitle(baseCaption_);
    AfterClearOrder();
}

// Returns 0 when the document was read; a window without a source gives 1. Only a successful read
// is shown and sets DocumentLoaded.
int TEPxMyyntila::LoadOrder(const SalesKeyRecord& key) {
    // CreditMode and Locked are only set further down, not reset, so the former document's values
    // must go first.
    ClearOrder(false);
    const int result = source_ ? source_->ReadOrder(*order_, key) : 1;
    if (order_->Rows.empty())
        AppendEmptyRow(*order_);
    if (result == 0) {
        baseCaption_ = QStringLiteral("Muutetaan myyntitilausta : ");
        setWindowTitle(baseCaption_ + KeyToimnimi(key));
        ShowHeader();
        currentRow_ = 0;
        ShowCurrentRow(false);
        rowsModel_->SetRowLimit(static_cast<int>(order_->Rows.size()) + 1);
        RedrawRows();
        // Comes after the fields are filled, so that nothing done while showing leaves the loaded
        // document marked as changed.
        ClearModifiedFlags();
        DocumentLoaded = 1;
    }
    if (key.Laskulaji == 2)
        CreditMode = 1;
    if (key.Laskulaji == 3)
        order_->InterestInvoice = 1;
    // Only this bit is tested; other bits of Toiminta do not lock the document here.
    if ((key.Toiminta & SalesKeyFlags::kReturnedInvoice) != 0)
        Locked = 1;
    return result;
}

// Call it after the document is cleared or loaded, since ClearOrder, which LoadOrder runs too,
// resets CloseAfterSave.
void TEPxMyyntila::MarkInterestInvoice() {
    order_->InterestInvoice = 1;
    CloseAfterSave = 1;
}

void TEPxMyyntila::ShowHeader() {
    const BC1Myyntila& o = *order_;
    EditKasittelija->setText(o.Kasittelija);
    ViewKasittelija->setText(FullName(o.Handler));
    EditMyyja->setText(o.Myyja);
    ViewMyyja->setText(FullName(o.Salesperson));
    EditToimasno->setText(NumberOrEmpty(o.Toimasnum));
    EditToimasiakas->setText(o.Toimnimi);
    EditToimosasto->setText(o.Toimosasto);
    EditToimlahios->setText(o.Toimkatuos);
    EditToimpostios->setText(o.Toimpostios);
    ViewToimpuh->setText(Phone(o.DeliveryCustomer));
    EditLaskuasno->setText(NumberOrEmpty(o.Laskuasnum));
    EditLaskuasiakas->setText(o.Laskunimi);
    EditLaskuosasto->setText(o.Laskuosasto);
    EditLaskulahios->setText(o.Laskukatuos);
    EditLaskupostios->setText(o.Laskupostios);
    ViewLaskupuh->setText(Phone(o.InvoicingCustomer));
    ShowTerms({o.Tilauspaiva, o.Toimpaiva, o.Tilausmerkki, o.Tilausnumero, o.Toimehto, o.Toimtapa, o.Maksuehto,
               o.Mkehtoteksti});
    CBJalkvaat->setChecked(o.CashOnDelivery != 0);
    EditKuljvak->setText(o.Kuljvak);
    NumAlvpros->SetValue(o.Alvpros);
    NumToimkulu->SetValue(o.Toimkulut);
    // The same total stands in two fields, so whatever changes one must change the other, as
    // AddToShownTotal does.
    NumTilausyhtM->SetValue(o.Tilausyht);
    NumTilausyhtT->SetValue(o.Tilausyht);
    ShowCurrency();
}

// Takes the header back from the fields. The order total, the currency and the linked persons and
// customers are not read here and stay as the order has them.
void TEPxMyyntila::FieldsToOrder() {
    BC1Myyntila& o = *order_;
    o.Kasittelija = EditKasittelija->text();
    o.Myyja = EditMyyja->text();
    // A blank field leaves the stored number alone, so 1204 stays 1204. A text that is no number
    // gives 0, as toInt does on failure. The invoicing number below works alike.
    if (!EditToimasno->text().trimmed().isEmpty())
        o.Toimasnum = EditToimasno->text().trimmed().toInt();
    o.Toimnimi = EditToimasiakas->text();
    o.Toimosasto = EditToimosasto->text();
    o.Toimkatuos = EditToimlahios->text();
    o.Toimpostios = EditToimpostios->text();
    if (!EditLaskuasno->text().trimmed().isEmpty())
        o.Laskuasnum = EditLaskuasno->text().trimmed().toInt();
    o.Laskunimi = EditLaskuasiakas->text();
    o.Laskuosasto = EditLaskuosasto->text();
    o.Laskukatuos = EditLaskulahios->text();
    o.Laskupostios = EditLaskupostios->text();
    o.Tilauspaiva = DayNumberOfField(EditTilauspv);
    o.Toimpaiva = DayNumberOfField(EditToimpv);
    o.Tilausmerkki = EditTilausmerkki->text();
    o.Tilausnumero = EditTilausno->text();
    o.Toimehto = EditToimehto->text();
    o.Toimtapa = EditToimtapa->text();
    o.Maksuehto = EditMaksehtokd->text();
    o.Mkehtoteksti = EditMaksehtotek->text();
    o.CashOnDelivery = CBJalkvaat->isChecked() ? 1 : 0;
    o.Kuljvak = EditKuljvak->text();
    o.Alvpros = NumAlvpros->Value();
    o.Toimkulut = NumToimkulu->Value();
}

// Judges the fields rather than the order, so it is right even before FieldsToOrder has run. Each
// missing value gets a message of its own, and 1 is returned when there is none.
int TEPxMyyntila::CheckMandatoryFields() {
    MandatoryFieldValues values;
    values.salesperson = EditMyyja->text();
    values.orderReference = EditTilausmerkki->text();
    values.deliveryMethod = EditToimtapa->text();
    values.deliveryTerms = EditToimehto->text();
    values.deliveryCosts = NumToimkulu->Value();
    const QStringList missing = MissingMandatoryFields(values);
    for (const QString& message : missing)
        CurrentPresenter().Show(QCoreApplication::applicationName(), message, MessageIcon::Warning, MessageButtons::Ok);
    return missing.isEmpty() ? 1 : 0;
}

// Shows the order object afresh without storing the fields, so an edit still in them is
// overwritten. What is to be kept must already be in the order.
void TEPxMyyntila::ShowOrderFromFirstRow() {
    const std::uint8_t wasBusy = Busy;
    Busy = 1;
    if (order_->Rows.empty())
        AppendEmptyRow(*order_);
    currentRow_ = 0;
    ShowHeader();
    rowsModel_->SetRowLimit(static_cast<int>(order_->Rows.size()) + 1);
    ShowCurrentRow(false);
    RedrawRows();
    Busy = wasBusy;
}

void TEPxMyyntila::ShowCurrency() {
    for (QLineEdit* field : {EditValuutta, EditVal1, EditVal2, EditVal3, EditVal4, EditVal5, EditVal6})
        field->setText(order_->Valuutta);
    // The factor is worked out before the two calls that follow, so that neither runs with the
    // former currency's factor.
    currencyFactor_ = OrderCurrencyFactor(order_->Valuutta, order_->Laskutuskurssi);
    ApplyCurrencyToLookup();
    if (entryEditor_ != nullptr)
        entryEditor_->ApplyCurrency();
}

// Sisalvpros is kept in tenths of a per cent: 255 is shown as 25.5.
void TEPxMyyntila::ShowProductRowFields(const BC1Myynrivi& row) {
    ShowProductRow(EditTuotenumero, {row.Ryhma, row.Tuotenumero, row.Tuotenimi, row.Maara, row.Yksikko, row.Hinta,
                                     row.Alennus, static_cast<double>(row.Alvkoodi), row.Sisalvpros / 10.0,
                                     row.NetUnitPrice, row.NetTotal, row.VatTotal, row.GrossTotal});
}

// Switches the row fields between a comment and a product row and fills them from Row(). It stores
// nothing, so the row being left must have been stored before currentRow_ changed.
void TEPxMyyntila::ShowCurrentRow(bool focus) {
    const BC1Myynrivi& row = Row();
    const bool comment = row.IsComment != 0;
    LblTuote->setText(comment ? QStringLiteral("Kommentti") : QStringLiteral("Tuote"));
    LblTuote->setBuddy(comment ? EditKommentti : EditRyhma);
    EditKommentti->setVisible(comment);
    for (QWidget* field : std::initializer_list<QWidget*>{EditRyhma, EditTuotenumero, EditTuotenimi, SBTuote, LblRyhma,
                                                          LblTuotenumero, LblTuotenimi})
        field->setVisible(!comment);
    for (QWidget* field : std::initializer_list<QWidget*>{NumMaara, EditYksikko, NumHinta, EditAlennus, NumAlvkoodi})
        field->setEnabled(!comment);
    if (comment) {
        // A comment row uses only its text, so the product fields are emptied instead of keeping
        // the former row's values.
        EditKommentti->setText(row.CommentText);
        for (QLineEdit* field :
             std::initializer_list<QLineEdit*>{EditRyhma, EditTuotenumero, EditTuotenimi, EditYksikko, EditAlennus})
            field->clear();
        for (NumberEdit* field :
             {NumMaara, NumHinta, NumAlvkoodi, NumAlvprosrivi, NumNettohinta, NumRiviyhteialv, NumAlvyht, NumRiviyht})
            field->clear();
    } else {
        EditKommentti->clear();
        ShowProductRowFields(row);
    }
    LblBrhinta->setText(row.Sisalvpros != 0 ? QStringLiteral("Bruttohinta sis alv")
                                            : QStringLiteral("Bruttohinta ei alv"));
    // Here the limit is only raised, so a table already set to more lines keeps them; ShowRowAt
    // sets it outright.
    SetRowLimitAtLeast(static_cast<int>(order_->Rows.size()) + 1);
    SelectLine(currentRow_ + 1);
    if (focus && ProductPageActive())
        (comment ? EditKommentti : EditRyhma)->setFocus();
    if (entryEditor_ != nullptr)
        entryEditor_->AfterShowRow(focus);
}

// Brings index into range: with 3 rows, -1 shows row 0 and 7 shows row 2. The fields are not
// stored first.
void TEPxMyyntila::ShowRowAt(int index, bool focus) {
    if (order_->Rows.empty())
        AppendEmptyRow(*order_);
    const int last = static_cast<int>(order_->Rows.size()) - 1;
    currentRow_ = index < 0 ? 0 : (index > last ? last : index);
    rowsModel_->SetRowLimit(static_cast<int>(order_->Rows.size()) + 1);
    ShowCurrentRow(focus);
    RedrawRows();
}

void TEPxMyyntila::StoreCurrentRow() {
    BC1Myynrivi& row = Row();
    if (row.IsComment != 0) {
        // The product fields are hidden and empty for a comment, so they must not reach the row.
        row.CommentText = FieldText(EditKommentti, row.CommentText);
        return;
    }
    // The totals are computed before the fields are read, so they belong to the values the row
    // held until now. A caller that needs them for the new values must compute them again
    // afterwards.
    row.CalcRowTotals();
    row.Ryhma = EditRyhma->text();
    row.Tuotenumero = FieldText(EditTuotenumero, row.Tuotenumero);
    row.Tuotenimi = FieldText(EditTuotenimi, row.Tuotenimi);
    row.Maara = NumMaara->Value();
    row.Yksikko = EditYksikko->text();
    row.Hinta = NumHinta->Value();
    row.Alennus = EditAlennus->text();
    row.Alvkoodi = static_cast<std::int16_t>(NumAlvkoodi->Value());
    // Below state 100 the percentages follow the VAT code, so a rate of 25.5 is stored as 255.
    // From that state on, or with a code outside the table, the row keeps the percentages it has.
    if (order_->Tila < kFixedVatState && row.Alvkoodi >= 0 && row.Alvkoodi < kVatRateEntries) {
        const VatRate& rate = VatRateTable[static_cast<std::size_t>(row.Alvkoodi)];
        row.Sisalvpros = TenthsOf(rate.includedPercent);
        row.Maksalvpros = TenthsOf(rate.vatPercent);
    }
}

// Reads column 1 of a line counted from 1; a line the model does not have gives an empty text.
QString TEPxMyyntila::TableRivitGetCellData(int line) const {
    const QModelIndex index = rowsModel_->index(line - 1, 1);
    return index.isValid() ? rowsModel_->data(index, Qt::DisplayRole).toString() : QString();
}

void TEPxMyyntila::SetRowLimitAtLeast(int limit) {
    if (rowsModel_->RowLimit() < limit)
        rowsModel_->SetRowLimit(limit);
}

void TEPxMyyntila::SelectLine(int line) {
    rowsModel_->SetActiveLine(line);
    const QModelIndex index = rowsModel_->index(line - 1, 1);
    if (!index.isValid())
        return;
    // Showing the row moves the table's cursor; that is no click.
    const std::uint8_t wasBusy = Busy;
    Busy = 1;
    TableRivit->setCurrentIndex(index);
    TableRivit->scrollTo(index);
    // Restored rather than set to 0, because the row moves call this with Busy already set and
    // still need it afterwards.
    Busy = wasBusy;
}

// Shrinks only the table, to the limit of an order with one row; the order's own rows are not
// touched.
void TEPxMyyntila::ClearRows() {
    rowsModel_->SetRowLimit(2);
    RedrawRows();
}

void TEPxMyyntila::RedrawRows() {
    rowsModel_->Redraw();
}

void TEPxMyyntila::ClearModifiedFlags() {
    // The search goes through the whole widget tree below the window, so fields inside nested
    // pages and boxes are reached too.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setModified(false);
    Modified = 0;
}

// The frame of the row steps: stores the shown row, then lets move choose and show another. It
// does nothing away from the product page or while Busy is set, so one step cannot start inside
// another. Busy was 0 on entry, so setting it to 0 at the end restores it.
template <typename Move> void TEPxMyyntila::RunRowMove(Move move) {
    if (!ProductPageActive() || Busy != 0)
        return;
    Busy = 1;
    StoreCurrentRow();
    move();
    Busy = 0;
}

void TEPxMyyntila::NextRow() {
    // Runs before the row is stored, so anything it changes in the fields is stored with the row
    // being left.
    if (entryEditor_ != nullptr && Busy == 0)
        entryEditor_->BeforeRowStep();
    RunRowMove([this] {
        currentRow_ = NextRowIndex(*order_, currentRow_);
        ShowCurrentRow(true);
        RedrawRows();
    });
}

void TEPxMyyntila::PreviousRow() {
    if (entryEditor_ != nullptr && Busy == 0)
        entryEditor_->BeforeRowStep();
    RunRowMove([this] {
        currentRow_ = PreviousRowIndex(currentRow_);
        ShowCurrentRow(true);
    });
}

void TEPxMyyntila::FirstRow() {
    RunRowMove([this] {
        currentRow_ = 0;
        ShowCurrentRow(true);
        RedrawRows();
    });
}

void TEPxMyyntila::LastRow() {
    RunRowMove([this] {
        currentRow_ = LastRowIndex(*order_);
        ShowCurrentRow(true);
        RedrawRows();
    });
}

// n counts from 1: 1 is index 0, anything lower also gives index 0, and 9 in an order of 5 rows
// goes to the index LastRowIndex gives. Busy is neither tested nor set here; AskRowNumber does
// both around the call.
void TEPxMyyntila::GotoRow(int n) {
    StoreCurrentRow();
    currentRow_ = n - 1 < 0 ? 0 : n - 1;
    if (currentRow_ >= static_cast<int>(order_->Rows.size()))
        currentRow_ = LastRowIndex(*order_);
    ShowCurrentRow(true);
    RedrawRows();
}

void TEPxMyyntila::AskRowNumber() {
    if (!ProductPageActive() || Busy != 0)
        return;
    QString typed;
    if (!RunSearchPrompt(this, QStringLiteral("Siirrytään tuoteriville"), QStringLiteral("Anna tuoterivi"), 3, typed,
                         0))
        return;
    // Without a number from the typed text the window stays on its row.
    if (const std::optional<int> number = GotoRowNumber(typed, static_cast<int>(order_->Rows.size()))) {
        Busy = 1;
        GotoRow(*number);
        Busy = 0;
    }
}

// Turns a move of the table's cursor into a move of the current row. Cursor moves made by
// SelectLine arrive with Busy set and are dropped.
void TEPxMyyntila::TableRivitActiveCellChanged(int line) {
    if (Busy != 0)
        return;
    const RowClick click = ClickedRow(line, currentRow_, static_cast<int>(order_->Rows.size()));
    switch (click.kind) {
    case RowClick::Kind::None:
        return;
    case RowClick::Kind::SetBack:
        // In this case index is a table line counted from 1, while in a Move it is a row index
        // counted from 0. Below 1 there is no line to return to.
        if (click.index < 1)
            return;
        SelectLine(click.index);
        // SelectLine moved the cursor with Busy set, so its signal was dropped and the handler is
        // called directly for the new line.
        TableRivitActiveCellChanged(click.index);
        return;
    case RowClick::Kind::Move:
        break;
    }
    Busy = 1;
    // The fields still belong to the old row, so they are stored before currentRow_ changes. An
    // appended row must exist before ShowCurrentRow reads it.
    StoreCurrentRow();
    if (click.appendRow)
        AppendEmptyRow(*order_);
    currentRow_ = click.index;
    ShowCurrentRow(true);
    RedrawRows();
    Busy = 0;
}

} // namespace orvel
