#include "data/reports/sales_receivables_at_date.h"

#include "core/money.h"
#include "data/frames/sql_names.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/open_at_date_rows.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orvel {

namespace {

// The invoice kind of a credit note.
constexpr int kCreditNote = 2;
// A payment received held in euros has this bit in its stored account.
constexpr int kPaymentInEuros = 0x100;
// The numbers looked up in one statement. Each lookup reads every order
// header (no index finds them by invoice number), so it takes as many as
// every engine binds in one statement (SQLite 32766 values, PostgreSQL 65535).
constexpr qsizetype kNumbersPerLookup = 30000;

} // namespace

std::int32_t CreditedInvoiceNumber(const QString& comment) {
    static const QString word = QStringLiteral("laskuun");
    const qsizetype at = comment.indexOf(word);
    const qsizetype slash = comment.indexOf(QLatin1Char('/'));
    if (at < 0 || slash < 0)
        return 0;
    const qsizetype start = at + word.size();
    if (slash <= start)
        return 0;
    bool ok = false;
    const int number = comment.mid(start, slash - start).trimmed().toInt(&ok);
    return ok ? number : 0;
}

struct TDR3Myynsaatper::CreditedInvoice {
    std::int32_t list = 0;
    std::int32_t number = 0;
    std::int32_t customer = 0;
    std::int32_t date = 0;
    QString name;
    double rate = 0;
};

TDR3Myynsaatper::TDR3Myynsaatper(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Myynsaatper::Build(const ReportCriteria& criteria) {
    const int date = criteria.DateFrom;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (date == 0)
        return;
    AddOpenInvoicesAndLaterPayments(date);
    AddLaterCreditNotes(date);
    Ready = true;
    SortBy(ReportSort::ByNameAndInvoice);
    SumColumns({{QStringLiteral("LASKUSUMMA")}});
}

void TDR3Myynsaatper::AddOpenInvoicesAndLaterPayments(int date) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    using P = MyynsuorColumns;
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    const auto s = [](const char* column) { return SqlColumn(u"s", column); };
    const QString customer = QStringLiteral("x_customerid");

    // Today's open amount of the invoices dated on or before the date. Most
    // of the open receivables are, so they are read in stored order: the date
    // index would give them, and their headers, at random places.
    const QString open =
        QStringLiteral("SELECT %1 AS x_list, %2 AS x_cents, %3 AS %4 "
                       "FROM %5 JOIN {MYYNTILA} h ON %6 = %1 WHERE %7 <= :paiva")
            .arg(k(K::Lista), KeyRowCents(insert, k(K::Laskusumma), k(K::Toiminta), SalesKeyFlags::kSumInEuros),
                 k(K::LaskuasID), customer, InvoiceKeyRowsFrom(insert.Dialect(), QStringLiteral("MYYNSAAT")),
                 h(M::Myyntilista), k(K::Laskupaiva));
    // What the payments booked after the date took off the receivable, on
    // invoices dated on or before it that have a key row in either stage.
    // Read in stored order too: at a date inside the period a good part of
    // the payments is booked after it, and the date index would give them at
    // random places.
    const IndexedPaidOrOpenKeyRow key(QStringLiteral("{MAKSETUT}"), QStringLiteral("{MYYNSAAT}"), K::Lista,
                                      s(P::Myyntilista));
    const QString payments =
        QStringLiteral("SELECT %1 AS x_list, %2 AS x_cents, %3 AS %4 FROM %9 JOIN {MYYNTILA} h ON %5 = %1 "
                       "WHERE %6 > :paiva AND COALESCE(%7, 0) <= :paiva AND %8")
            .arg(s(P::Myyntilista),
                 PaymentCents(insert, QStringLiteral("-(%1)").arg(s(P::Myyntisaatava)),
                              QStringLiteral("(%1 & %2) = 0").arg(s(P::Pankkitili)).arg(kPaymentInEuros)),
                 key.Value(K::LaskuasID), customer, h(M::Myyntilista), s(P::Kirjauspaiva), h(M::Laskupaiva),
                 key.Found(), insert.Dialect().ByRowIdOnly(QStringLiteral("{MYYNSUOR} s")));
    const QString from = QStringLiteral("(%1) o JOIN {MYYNTILA} h ON %2 = o.x_list WHERE %3 <> 0")
                             .arg(SumByInvoice({open, payments}, {customer}), h(M::Myyntilista), h(M::Laskunumero));
    SetOpenAmountColumns(insert, h(M::Laskutuskurssi), query.VEKQuery);
    insert.Set("NIMI", h(M::Laskunimi));
    insert.Set("LASKUNO", h(M::Laskunumero));
    insert.Set("LASKUPAIVA", h(M::Laskupaiva));
    insert.Set(RaporttiColumns::LUKU1, h(M::Laskuasnum));
    insert.Set("LUKU2", QStringLiteral("o.") + customer);
    query.VEKQuery.SetParam(QStringLiteral("paiva"), date);
    query.InsertInto(*this, insert, from);
}

void TDR3Myynsaatper::AddLaterCreditNotes(int date) {
    using K = SalesStageColumns;
    using M = MyyntilaColumns;
    using C = KommriviColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };
    struct Credit {
        std::int32_t number;
        std::int32_t customer;
        std::int32_t customerId;
        double cents;
    };
    std::vector<Credit> credits;
    {
        ReportQuery notes(older_);
        const ReportInsert rounding(Database->Connection().dialect());
        // The paid invoices in stored order: those dated after the date are
        // many, and the date index would give them at random places.
        notes.VEKQuery.SQL << (QStringLiteral("SELECT %1 AS x_customer, %2 AS x_customerid, %3 AS x_cents, "
                                              "(SELECT %4 FROM {KOMMRIVI} c WHERE %5 = %6 ORDER BY %7 LIMIT 1) "
                                              "AS x_comment FROM ") +
                               InvoiceKeyRowsFrom(rounding.Dialect(), QStringLiteral("MAKSETUT")) +
                               QStringLiteral(" WHERE %8 > :paiva AND %9 = :hyvitys ORDER BY %6"))
                                  .arg(k(K::Laskuasnum), k(K::LaskuasID),
                                       KeyRowCents(rounding, QStringLiteral("abs(%1)").arg(k(K::Laskusumma)),
                                                   k(K::Toiminta), SalesKeyFlags::kSumInEuros),
                                       SqlColumn(u"c", C::Teksti), SqlColumn(u"c", C::Lista), k(K::Lista),
                                       SqlColumn(u"c", C::Rivi), k(K::Laskupaiva), k(K::Laskulaji));
        notes.VEKQuery.SetParam(QStringLiteral("paiva"), date);
        notes.VEKQuery.SetParam(QStringLiteral("hyvitys"), kCreditNote);
        notes.VEKQuery.Open();
        for (notes.VEKQuery.First(); !notes.VEKQuery.Eof(); notes.VEKQuery.Next()) {
            // A credit note without a comment row, or whose comment names no
            // invoice, credits nothing this report can find.
            const store::QueryField comment = notes.VEKQuery.FieldByName(QStringLiteral("x_comment"));
            const std::int32_t number = comment.IsNull() ? 0 : CreditedInvoiceNumber(comment.AsString());
            if (number != 0)
                credits.push_back({number, notes.VEKQuery.FieldByName(QStringLiteral("x_customer")).AsInteger(),
                                   notes.VEKQuery.FieldByName(QStringLiteral("x_customerid")).AsInteger(),
                                   notes.VEKQuery.FieldByName(QStringLiteral("x_cents")).AsFloat()});
        }
    }
    if (credits.empty())
        return;

    // The credited invoices by number: the first order header (by list
    // number) that carries it.
    QList<std::int32_t> numbers;
    for (const Credit& credit : credits)
        if (!numbers.contains(credit.number))
            numbers << credit.number;
    QHash<std::int32_t, CreditedInvoice> invoices;
    for (qsizetype first = 0; first < numbers.size(); first += kNumbersPerLookup) {
        ReportQuery headers(older_);
        QStringList parameters;
        for (qsizetype i = first; i < std::min(first + kNumbersPerLookup, numbers.size()); ++i) {
            parameters << QStringLiteral(":n%1").arg(i - first);
            headers.VEKQuery.SetParam(QStringLiteral("n%1").arg(i - first), numbers[i]);
        }
        headers.VEKQuery.SQL << QStringLiteral("SELECT %1 AS x_number, %2 AS x_list, %3 AS x_customer, %4 AS x_date, "
                                               "%5 AS x_name, %6 AS x_rate FROM {MYYNTILA} h WHERE %1 IN (%7) "
                                               "ORDER BY %2")
                                    .arg(h(M::Laskunumero), h(M::Myyntilista), h(M::Laskuasnum), h(M::Laskupaiva),
                                         h(M::Laskunimi), h(M::Laskutuskurssi), parameters.join(QStringLiteral(", ")));
        headers.VEKQuery.Open();
        for (headers.VEKQuery.First(); !headers.VEKQuery.Eof(); headers.VEKQuery.Next()) {
            CreditedInvoice invoice;
            invoice.number = headers.VEKQuery.FieldByName(QStringLiteral("x_number")).AsInteger();
            if (invoices.contains(invoice.number))
                continue;
            invoice.list = headers.VEKQuery.FieldByName(QStringLiteral("x_list")).AsInteger();
            invoice.customer = headers.VEKQuery.FieldByName(QStringLiteral("x_customer")).AsInteger();
            invoice.date = headers.VEKQuery.FieldByName(QStringLiteral("x_date")).AsDate();
            invoice.name = headers.VEKQuery.FieldByName(QStringLiteral("x_name")).AsString();
            invoice.rate = headers.VEKQuery.FieldByName(QStringLiteral("x_rate")).AsFloat();
            invoices.insert(invoice.number, invoice);
        }
    }
    OpenTable();
    for (const Credit& credit : credits) {
        const auto invoice = invoices.constFind(credit.number);
        // Only the invoice of the same customer, dated on or before the date.
        if (invoice == invoices.cend() || invoice->customer != credit.customer || invoice->date > date)
            continue;
        AddReceivableRow(*invoice, credit.customerId, credit.cents);
    }
}

void TDR3Myynsaatper::AddReceivableRow(const CreditedInvoice& invoice, std::int32_t customerId, double cents) {
    // The invoice's row from the earlier passes, when it has one, takes the
    // amount: a credit note dated after the date is as much open on that
    // invoice as a payment booked after it.
    if (LocateKey({invoice.list, 0}, 2)) {
        DO3Raportti row;
        if (EditReadInto(&row) != 0)
            throw std::runtime_error("the row of a credited invoice cannot be read");
        row.LASKUSUMMA = (RoundHalfAway(row.LASKUSUMMA * 100.0, 0) + cents) / 100.0;
        if (UpdateObject(&row, 0) != 0)
            throw std::runtime_error("the row of a credited invoice cannot be written");
        return;
    }
    DO3Raportti& row = *RowBuffer;
    row.Clear();
    row.LISTA = invoice.list;
    row.NIMI = invoice.name;
    row.LASKUNO = invoice.number;
    row.LASKUPAIVA = invoice.date;
    row.LASKUTUSKURSSI = RoundHalfAway(invoice.rate, 5);
    row.LUKU1 = invoice.customer;
    row.LUKU2 = customerId;
    row.VALUUTTA = QStringLiteral("EUR");
    row.LASKUSUMMA = cents / 100.0;
    if (AppendObject(&row) != 0)
        throw std::runtime_error("the row of a credited invoice cannot be appended");
}

} // namespace orvel
