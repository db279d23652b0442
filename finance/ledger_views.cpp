/*
 * Builds the journal, the general ledger, the summary voucher and the VAT list as rows grouped
 * under headings. The row classes take report rows or VAT slots, make heading and cell texts from
 * them, and pass them to a LedgerView, which finds or creates the group and stores the cells. The
 * journal and the ledger, which can grow long, hand over ready cells and cached text indexes; the
 * other two pass plain texts. Sums run in whole cents beside the rows, and the totals rows are
 * written from them after the last data row.
 */
#include "finance/ledger_views.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "data/frames/object_list.h"
#include "data/frames/older_table.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_row.h"
#include "finance/posting_rules.h"
#include "platform/store/store_error.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace orvel {

namespace {

const QString kLedgerTotalText = QStringLiteral("Yhteensä");
const QString kVatListTotalText = QStringLiteral("Yhteensä kaikki laskut");
const QString kVatListSumText = QStringLiteral("Yht.");

// A posting's amount: empty when it is zero at 2 decimals.
LedgerCell LedgerPostingCell(double amount) {
    // A zero posting gives a blank cell instead of 0.00, so a row with only a debit shows nothing
    // under credit.
    return IsZeroAt(amount, 2) ? LedgerCell() : LedgerCell::Amount(ToCents(amount));
}

QString LedgerPostingAmount(double amount) {
    return IsZeroAt(amount, 2) ? QString() : LedgerAmountText(ToCents(amount));
}

QString LedgerAccountHeading(const DO3Raportti& row) {
    // Account 300 heads its group as 00300 followed by a blank and the name. Since the name is
    // part of the heading, the same number under two names gives two groups.
    return QString::asprintf("%05ld", static_cast<long>(row.LUKU1)) + QLatin1Char(' ') + row.TEKSTI1;
}

void AddToTotals(LedgerTotals& totals, const DO3Raportti& row) {
    // Each amount is converted to cents before it is added, so fractions of binary doubles do not
    // pile up over many rows.
    totals.debitCents += ToCents(row.SUMMA1);
    totals.creditCents += ToCents(row.SUMMA2);
}

} // namespace

LedgerView::LedgerView(QString caption, std::vector<LedgerColumn> columns)
    : caption_(std::move(caption)), columns_(std::move(columns)), texts_(std::make_shared<std::vector<QString>>()) {}

void LedgerView::SetTitles(const QString& title, const QString& period) {
    title_ = title;
    period_ = period;
}

void LedgerView::AddRow(std::vector<QString> cells) {
    // The heading must be copied out before the first cell is erased below, as the remaining cells
    // then move one place forward.
    const QString heading = cells.empty() || columns_.empty() ? QString() : cells.front();
    if (!cells.empty())
        cells.erase(cells.begin());
    groups_[GroupOf(heading)].rows.Add(cells);
}

std::size_t LedgerView::GroupOf(const QString& heading) {
    const auto found = groupIndex_.constFind(heading);
    if (found != groupIndex_.cend())
        return found.value();
    // The size before the push is the new group's index, so the insert and the push_back belong
    // together. Callers may keep the index for later rows, since groups are only appended; a
    // reference into groups_ could dangle once the vector grows.
    groupIndex_.insert(heading, groups_.size());
    const std::size_t width = columns_.empty() ? 0 : columns_.size() - 1;
    // The width is one less than the number of columns because the first column is the heading
    // itself. Each group gets the same text table, which lets one AddText index serve rows in
    // different groups.
    groups_.push_back(LedgerGroup{heading, LedgerRowList(width, texts_)});
    return groups_.size() - 1;
}

std::size_t LedgerView::AddText(const QString& text) {
    texts_->push_back(text);
    return texts_->size() - 1;
}

// The index must come from GroupOf of this view; it is used without a range check.
void LedgerView::AddRow(std::size_t group, std::initializer_list<LedgerCell> cells) {
    groups_[group].rows.Add(cells);
}

QString LedgerInvoiceText(std::int32_t number, int date, const QString& name) {
    const QDate day = date == 0 ? QDate() : DayNumberToDate(date);
    // The digit-by-digit path below needs a number that is not negative and a real date with a
    // year of at most four digits. Anything else, including day number 0, goes through the general
    // formatting here.
    if (number < 0 || !day.isValid() || day.year() < 1 || day.year() > 9999) {
        return QString::asprintf("%06ld", static_cast<long>(number)) + QLatin1Char(' ') + FormatShortDate(date) +
               QLatin1Char(' ') + name;
    }
    // "%06ld d.M.yyyy " written digit by digit into one string of its final
    // size: a long journal or ledger heads a quarter of a million invoices.
    char head[32];
    char* at = head + sizeof head;
    // Fills the buffer from its end towards its start, with width as the least number of digits:
    // 42 at width 6 gives 000042. The parts are therefore written in reverse, from the blank after
    // the year back to the number; invoice 42 of 3 May 2024 gives "000042 3.5.2024 ".
    const auto digits = [&at](std::uint32_t value, int width) {
        do {
            *--at = static_cast<char>('0' + value % 10);
            value /= 10;
            --width;
        } while (value != 0 || width > 0);
    };
    *--at = ' ';
    digits(static_cast<std::uint32_t>(day.year()), 4);
    *--at = '.';
    digits(static_cast<std::uint32_t>(day.month()), 1);
    *--at = '.';
    digits(static_cast<std::uint32_t>(day.day()), 1);
    *--at = ' ';
    digits(static_cast<std::uint32_t>(number), 6);
    const auto headLength = static_cast<qsizetype>(head + sizeof head - at);
    QString text;
    text.reserve(headLength + name.size());
    text.append(QLatin1StringView(at, headLength));
    text.append(name);
    return text;
}

JournalRows::JournalRows()
    : view_(QStringLiteral("Päiväkirja"), {{QStringLiteral("Lasku"), 105, false},
                                           {QString(), 0, false},
                                           {QStringLiteral("Tilino"), 0, false},
                                           {QStringLiteral("Tilinimi"), 270, false},
                                           {QStringLiteral("Debet"), 0, true},
                                           {QStringLiteral("Kredit"), 0, true}}) {}

void JournalRows::AddRows(const CVEK3Oblist& voucherRows) {
    // The rows of one voucher share their invoice's group; an account's
    // number and name are kept once for every row on it.
    const DO3Raportti* groupOf = nullptr;
    std::size_t group = 0;
    for (int i = 0; i < voucherRows.Count(); ++i) {
        const auto* row = voucherRows.ItemAs<DO3Raportti>(i);
        if (!row)
            continue;
        // Compares the three fields that make up the heading, so the text is built and looked up
        // only when the invoice changes. A later call with the same invoice still reaches the same
        // group, because GroupOf searches by heading.
        if (groupOf == nullptr || groupOf->LASKUNO != row->LASKUNO || groupOf->LASKUPAIVA != row->LASKUPAIVA ||
            groupOf->NIMI != row->NIMI) {
            group = view_.GroupOf(LedgerInvoiceText(row->LASKUNO, row->LASKUPAIVA, row->NIMI));
            groupOf = row;
        }
        auto account = accounts_.constFind(row->LUKU1);
        // When an account number comes with another name, new texts are stored and the entry is
        // replaced. Rows added earlier keep the old name, since their cells point to texts that
        // stay in the table.
        if (account == accounts_.cend() || account.value().name != row->TEKSTI1) {
            account = accounts_.insert(
                row->LUKU1, {row->TEKSTI1, view_.AddText(QString::asprintf("%5ld", static_cast<long>(row->LUKU1))),
                             view_.AddText(row->TEKSTI1)});
        }
        view_.AddRow(group, {LedgerCell(), LedgerCell::Text(account.value().number),
                             LedgerCell::Text(account.value().nameText), LedgerPostingCell(row->SUMMA1),
                             LedgerPostingCell(row->SUMMA2)});
        AddToTotals(totals_, *row);
    }
}

// Belongs after the last AddRows: the totals run across calls, and rows added later would not be
// in this row.
void JournalRows::AddTotals() {
    view_.AddRow({kLedgerTotalText, QString(), QString(), QString(), LedgerAmountText(totals_.debitCents),
                  LedgerAmountText(totals_.creditCents)});
}

GeneralLedgerRows::GeneralLedgerRows()
    : view_(QStringLiteral("Pääkirja"), {{QStringLiteral("Tili"), 105, false},
                                         {QString(), 0, false},
                                         {QStringLiteral("Selite"), 270, false},
                                         {QStringLiteral("Debet"), 0, true},
                                         {QStringLiteral("Kredit"), 0, true}}) {}

void GeneralLedgerRows::AddRows(const CVEK3Oblist& voucherRows) {
    // The rows of one voucher share their invoice: its text is made and kept
    // once.
    const DO3Raportti* textOf = nullptr;
    std::size_t invoiceText = 0;
    for (int i = 0; i < voucherRows.Count(); ++i) {
        const auto* row = voucherRows.ItemAs<DO3Raportti>(i);
        if (!row)
            continue;
        // AddText does not look for an equal text, so comparing with the previous row is what
        // keeps one copy for a run of rows of the same invoice.
        if (textOf == nullptr || textOf->LASKUNO != row->LASKUNO || textOf->LASKUPAIVA != row->LASKUPAIVA ||
            textOf->NIMI != row->NIMI) {
            invoiceText = view_.AddText(LedgerInvoiceText(row->LASKUNO, row->LASKUPAIVA, row->NIMI));
            textOf = row;
        }
        // A changed name leads to a new heading and thus another group. If the earlier name
        // returns, GroupOf finds its old group again, so no duplicate heading arises.
        auto account = groups_.constFind(row->LUKU1);
        if (account == groups_.cend() || account.value().name != row->TEKSTI1)
            account = groups_.insert(row->LUKU1, {row->TEKSTI1, view_.GroupOf(LedgerAccountHeading(*row))});
        view_.AddRow(account.value().group, {LedgerCell(), LedgerCell::Text(invoiceText),
                                             LedgerPostingCell(row->SUMMA1), LedgerPostingCell(row->SUMMA2)});
        AddToTotals(totals_, *row);
    }
}

void GeneralLedgerRows::AddTotals() {
    view_.AddRow({kLedgerTotalText, QString(), QString(), LedgerAmountText(totals_.debitCents),
                  LedgerAmountText(totals_.creditCents)});
}

SummaryVoucherRows::SummaryVoucherRows()
    : view_(QStringLiteral("Yhteenveto tosite"), {{QStringLiteral("Tili"), 105, false},
                                                  {QString(), 0, false},
                                                  {QStringLiteral("Debet"), 80, true},
                                                  {QStringLiteral("Kredit"), 0, true}}) {}

void SummaryVoucherRows::AddRows(const CVEK3Oblist& mergedRows) {
    // The totals are local, so each call ends with a total of its own rows only, unlike the
    // journal and the ledger, which sum until AddTotals.
    LedgerTotals totals;
    for (int i = 0; i < mergedRows.Count(); ++i) {
        const auto* row = mergedRows.ItemAs<DO3Raportti>(i);
        if (!row)
            continue;
        view_.AddRow({LedgerAccountHeading(*row), QString(), LedgerPostingAmount(row->SUMMA1),
                      LedgerPostingAmount(row->SUMMA2)});
        AddToTotals(totals, *row);
    }
    view_.AddRow(
        {kLedgerTotalText, QString(), LedgerAmountText(totals.debitCents), LedgerAmountText(totals.creditCents)});
}

VatListRows::VatListRows()
    : view_(QStringLiteral("Laskuluettelo alv-erittelyllä"), {{QStringLiteral("Lasku"), 105, false},
                                                              {QString(), 0, false},
                                                              {QStringLiteral("Alv %"), 70, true},
                                                              {QStringLiteral("Veroton"), 69, true},
                                                              {QStringLiteral("Alv"), 106, true},
                                                              {QStringLiteral("Yhteensä"), 127, true}}) {}

void VatListRows::AddInvoice(const DO3Raportti& invoice, const std::optional<SalesVatSlots>& breakdown) {
    if (!breakdown)
        return;
    const QString text = LedgerInvoiceText(invoice.LASKUNO, invoice.LASKUPAIVA, invoice.NIMI);
    std::int64_t invoiceNet = 0;
    std::int64_t invoiceVat = 0;
    for (int i = 0; i < SalesVatSlots::kSlots; ++i) {
        const VatSlot& slot = breakdown->Slots[static_cast<std::size_t>(i)];
        // A negative key marks an unused slot. Key 0 is a rate of its own and outside slot 0
        // prints as 0.0%, even though its VAT is zero.
        if (slot.key < 0 || (i == 0 && IsZeroAt(slot.vat, 2)))
            continue;
        const std::int64_t net = ToCents(slot.net);
        const std::int64_t vat = ToCents(slot.vat);
        // The key is ten times the rate, so 255 prints as 25.5%. The last column adds the two
        // converted amounts instead of converting their sum, so that the row adds up to the cent.
        view_.AddRow({text, QString(), QString::asprintf("%4.1lf", slot.key / 10.0) + QLatin1Char('%'),
                      LedgerAmountText(net), LedgerAmountText(vat), LedgerAmountText(net + vat)});
        invoiceNet += net;
        invoiceVat += vat;
        // The rates are summed in a list that grows with them: the listed
        // invoices together may carry any number of distinct rates.
        auto rate = rates_.begin();
        // A linear search keeps the rates in order of first appearance, which is the order
        // AddTotals prints them in.
        while (rate != rates_.end() && rate->key != slot.key)
            ++rate;
        // Inserting can move the vector's storage, so the iterator is taken anew from insert
        // before the sums are added through it.
        if (rate == rates_.end())
            rate = rates_.insert(rates_.end(), RateSum{slot.key, 0, 0});
        rate->netCents += net;
        rate->vatCents += vat;
    }
    // Written even when every slot was skipped; the invoice then shows a single row of zeros.
    view_.AddRow({text, kVatListSumText, QString(), LedgerAmountText(invoiceNet), LedgerAmountText(invoiceVat),
                  LedgerAmountText(invoiceNet + invoiceVat)});
}

// All these rows share one heading and so form one group. The grand total is summed from the rate
// totals in cents and therefore matches the rows above it; with no rates, only that row appears,
// with zeros.
void VatListRows::AddTotals() {
    std::int64_t net = 0;
    std::int64_t vat = 0;
    for (const RateSum& rate : rates_) {
        view_.AddRow({kVatListTotalText, QString(), QString::asprintf("%4.1lf", rate.key / 10.0) + QLatin1Char('%'),
                      LedgerAmountText(rate.netCents), LedgerAmountText(rate.vatCents),
                      LedgerAmountText(rate.netCents + rate.vatCents)});
        net += rate.netCents;
        vat += rate.vatCents;
    }
    view_.AddRow({kVatListTotalText, kVatListSumText, QString(), LedgerAmountText(net), LedgerAmountText(vat),
                  LedgerAmountText(net + vat)});
}

void AddVatListInvoices(VatListRows& list, const CVEK3Oblist& invoices, TVEK1Database* older) {
    for (int i = 0; i < invoices.Count(); ++i) {
        const auto* invoice = invoices.ItemAs<DO3Raportti>(i);
        if (!invoice)
            continue;
        // The breakdown is read in full before AddInvoice starts, so a store error while reading
        // leaves no partial rows or sums behind. The try stands inside the loop so that one
        // failure does not end the list; exceptions of other types still leave the function, and
        // the totals are then not added.
        try {
            list.AddInvoice(*invoice, ReadInvoiceVatBreakdown(*invoice, older));
        } catch (const store::StoreError& error) {
            // The invoice adds nothing; the others are still listed.
            ShowParadoxTableError(error.code(), error.message());
        }
    }
    list.AddTotals();
}

} // namespace orvel
