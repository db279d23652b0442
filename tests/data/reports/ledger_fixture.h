/*
 * Gives the ledger tests a small language for their data: a test fills one of the plain structs,
 * leaves the rest at the defaults, and hands it to the Add overload of that type, which turns it
 * into the stored records. The first Add on the sales or the purchase side opens that side's
 * tables, so a test pays for just the side it uses. Header and key row are written independently,
 * which lets a test leave out either one. ShownRows reads a built report back for comparison.
 */
#pragma once

// Sales and purchase invoices, their key rows, payments and comment rows
// written straight into the tables the ledger reports read: the same rows the
// invoicing, payment posting and payment runs leave behind.

#include "core/date_helpers.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>

namespace orvel::test {

class LedgerFixture : public OlderFamilyTest {
protected:
    static int Day(int y, int m, int d) { return DateToDayNumber(QDate(y, m, d)); }

    // The voucher of a payment received as the payments table keeps it: the
    // booking year in the millions.
    static std::int32_t ReceivedVoucher(std::int32_t voucher, int year) {
        // Voucher 57 booked in 2024 becomes 57 + (24 + 100) * 1000000 = 124000057, and one of 1999
        // gets 1099 in front. The largest prefix is 1099, which still fits in 32 bits. The voucher
        // itself has to stay below a million, or it would run into the year.
        return voucher + (year % 1000 + 100) * 1000000;
    }

    // A 0 stands for a bound that is not given, which is how At passes its single date.
    static ReportCriteria Period(int from, int to) {
        ReportCriteria criteria;
        criteria.DateFrom = from;
        criteria.DateTo = to;
        return criteria;
    }

    // The one date of the reports at a date.
    static ReportCriteria At(int date) { return Period(date, 0); }

    // Rows are not copyable: a deque builds them in place.
    static std::deque<DO3Raportti> ShownRows(TDR3Raportti& table) {
        std::deque<DO3Raportti> rows;
        // Walks the report table's own cursor, so a position the caller held is lost.
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            table.ReadFields(&rows.emplace_back());
        // Puts the cursor back on the first row, so the table can be read again from the start.
        table.VEKTable.First();
        return rows;
    }

    // Where an invoice's key row lives.
    enum class Stage { Open, Paid, None };

    // With header false the key row stands alone; with Stage::None the header does. With both,
    // nothing is written beyond opening the tables.
    struct SalesInvoice {
        std::int32_t list = 0;
        std::int32_t number = 0;
        int date = 0;
        std::int32_t customer = 0; // customer number; the id is customer + 1000
        double open = 0;           // the key row's Laskusumma
        Stage stage = Stage::Open;
        int kind = 0;
        bool header = true;
        // Becomes the kSumInEuros flag in the key row's Toiminta; when false, Toiminta is 0.
        bool sumInEuros = true;
        QString name;
    };

    struct SalesPayment {
        std::int32_t tosite = 0;
        std::int32_t list = 0;
        std::int32_t invoice = 0;
        int booked = 0;
        double paid = 0;     // Maksettu; Myyntisaatava is its negation
        bool euros = true;   // bit 0x100 of Pankkitili
        int account = 0;     // payment-account code
        double discount = 0; // Kassaalen
        double interest = 0;
        double collection = 0;
        double exchange = 0;
        std::int32_t otherAccount = 0;
        double other = 0;
    };

    void ReadySalesTables() {
        // salesHeaders stands for the whole group of five tables. A test that sets it by itself
        // would leave the other four null and the Add calls would dereference them.
        if (salesHeaders)
            return;
        salesHeaders = std::make_unique<TDB1AMyyntila>(db(), false);
        Ready(*salesHeaders);
        receivables = std::make_unique<TDB1AMyynsaat>(db(), false);
        Ready(*receivables);
        paidInvoices = std::make_unique<TDB1AMyynmaks>(db(), false);
        Ready(*paidInvoices);
        received = std::make_unique<TDB1AMyynsuor>(db(), false);
        Ready(*received);
        comments = std::make_unique<TDB1AMyynkomm>(db(), false);
        Ready(*comments);
    }

    void Add(const SalesInvoice& i) {
        ReadySalesTables();
        if (i.header) {
            COB1Myyntila header;
            header.Myyntilista = i.list;
            header.Laskunumero = i.number;
            header.Laskupaiva = i.date;
            header.Laskuasnum = i.customer;
            // An unnamed invoice still gets a name that tells it apart: list 5 is "Asiakas 5".
            header.Laskunimi = i.name.isEmpty() ? QStringLiteral("Asiakas %1").arg(i.list) : i.name;
            header.Laskutuskurssi = 1.0;
            header.Valuutta = QStringLiteral("EUR");
            // A failed ASSERT leaves this method but not the test that called it, which carries on
            // without the row.
            ASSERT_EQ(salesHeaders->AppendObject(&header), 0);
        }
        if (i.stage == Stage::None)
            return;
        COB1Myynkeyt key;
        key.Lista = i.list;
        key.Lasku = i.number;
        key.Laskupaiva = i.date;
        key.Laskuasnum = i.customer;
        // Number and id are kept different on purpose of comparison: customer 11 has id 1011, so a
        // report that mixes the two up finds nothing.
        key.LaskuasID = i.customer + 1000;
        key.Laskusumma = i.open;
        key.Laskulaji = static_cast<std::int16_t>(i.kind);
        key.Toiminta = i.sumInEuros ? SalesKeyFlags::kSumInEuros : std::int16_t{0};
        // The two tables have different types. The cast brings one branch to their common base,
        // without which the conditional expression would have no type to settle on.
        TDB1AMyynkeyt& stage = i.stage == Stage::Open ? static_cast<TDB1AMyynkeyt&>(*receivables) : *paidInvoices;
        ASSERT_EQ(stage.AppendObject(&key), 0);
    }

    void Add(const SalesPayment& p) {
        ReadySalesTables();
        COB1Myynsuor payment;
        payment.Tosite = p.tosite;
        payment.Laskuno = p.invoice;
        payment.Myyntilista = p.list;
        payment.Kirjauspaiva = p.booked;
        // Paid three days before it was booked, so a report that takes the wrong one of the two
        // dates shows it. A booking day of 0 stays 0 and does not become -3.
        payment.Maksupaiva = p.booked != 0 ? p.booked - 3 : 0;
        payment.Maksettu = p.paid;
        // A payment of 100 is stored as Maksettu 100 and Myyntisaatava -100. Purchase payments
        // below carry the signs the other way round.
        payment.Myyntisaatava = -p.paid;
        payment.PaidInEuros = p.euros ? 1 : 0;
        payment.Pankkitili = static_cast<std::int16_t>(p.account);
        payment.Kassaalen = p.discount;
        payment.Korko = p.interest;
        payment.Perintakulut = p.collection;
        payment.Kurssiero = p.exchange;
        payment.Muukredittili = p.otherAccount;
        payment.Muukreditsumma = p.other;
        ASSERT_EQ(received->AppendObject(&payment), 0);
    }

    // Nothing here checks that the list has an invoice, so a comment can be stored for any list
    // number.
    void AddComment(std::int32_t list, int row, const QString& text) {
        ReadySalesTables();
        COB1Kommrivi comment;
        comment.Lista = list;
        comment.Rivi = row;
        comment.Teksti = text;
        ASSERT_EQ(comments->AppendObject(&comment), 0);
    }

    struct PurchaseInvoice {
        std::int32_t list = 0;
        std::int32_t own = 0; // own invoice number (Sisainenlasku)
        int date = 0;
        double open = 0;
        Stage stage = Stage::Open;
        bool header = true;
        bool sumInEuros = true;
    };

    struct PurchasePayment {
        int period = 0; // KPKAUSI
        std::int32_t voucher = 0;
        std::int32_t list = 0;
        std::int32_t own = 0;
        int paidOn = 0;
        double paid = 0; // OSTOVELKA; MAKSETTU is its negation
        bool markkas = false;
        int account = 0;
        double discount = 0;
    };

    void ReadyPurchaseTables() {
        // purchaseOrders marks the whole purchase side as opened, in the same way as salesHeaders
        // does for sales.
        if (purchaseOrders)
            return;
        purchaseOrders = std::make_unique<TDB1AOstotila>(db(), false);
        Ready(*purchaseOrders);
        // Open and paid purchase key rows share one class and differ by the table name, so both
        // can be picked in Add without a cast.
        payables = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOVELK"));
        Ready(*payables);
        paidPurchases = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOMAKS"));
        Ready(*paidPurchases);
        purchasePayments = std::make_unique<TDB3Ostosuor>(&database(), true);
    }

    void Add(const PurchaseInvoice& i) {
        ReadyPurchaseTables();
        if (i.header) {
            COB1Ostotila order;
            order.Ostolista = i.list;
            order.Laskupaiva = i.date;
            order.Toimittajanimi = QStringLiteral("Tilaus %1").arg(i.list);
            order.Laskutuskurssi = 1.0;
            order.Valuutta = QStringLiteral("EUR");
            ASSERT_EQ(purchaseOrders->AppendObject(&order), 0);
        }
        if (i.stage == Stage::None)
            return;
        COB1Ostokeyt key;
        key.Lista = i.list;
        key.Sisainenlasku = i.own;
        key.Lasku = QStringLiteral("T-%1").arg(i.own);
        key.Laskupaiva = i.date;
        key.Laskusumma = i.open;
        key.Toimittaja = QStringLiteral("Toimittaja %1").arg(i.list);
        // Supplier number and id come from the list and never coincide: list 5 has number 305 and
        // id 4005.
        key.Toimittajanum = 300 + i.list;
        key.ToimitusID = 4000 + i.list;
        key.Toiminta = i.sumInEuros ? PurchaseKeyFlags::kSumInEuros : std::int16_t{0};
        ASSERT_EQ((i.stage == Stage::Open ? *payables : *paidPurchases).AppendObject(&key), 0);
    }

    void Add(const PurchasePayment& p) {
        ReadyPurchaseTables();
        DO3Ostosuor payment;
        payment.KPKAUSI = static_cast<std::int16_t>(p.period);
        payment.TOSITE = p.voucher;
        payment.OSTOLISTA = p.list;
        payment.OMALASKUNO = p.own;
        payment.MAKSUPAIVA = p.paidOn;
        // A payment of 100 is stored as MAKSETTU -100 and OSTOVELKA 100.
        payment.MAKSETTU = -p.paid;
        payment.OSTOVELKA = p.paid;
        payment.KASSAALEN = p.discount;
        payment.PANKKITILI = p.account;
        // The default is a payment in euros, as on the sales side, but the switch runs the
        // opposite way: here true means markkas.
        payment.FimAmounts = p.markkas ? 1 : 0;
        ASSERT_EQ(purchasePayments->AppendObject(&payment), 0);
    }

    // These stay null until the matching Ready method has run, so a test that uses a table
    // directly needs an Add or a Ready call first.
    std::unique_ptr<TDB1AMyyntila> salesHeaders;
    std::unique_ptr<TDB1AMyynsaat> receivables;
    std::unique_ptr<TDB1AMyynmaks> paidInvoices;
    std::unique_ptr<TDB1AMyynsuor> received;
    std::unique_ptr<TDB1AMyynkomm> comments;
    std::unique_ptr<TDB1AOstotila> purchaseOrders;
    std::unique_ptr<TDB1AOstokeyt> payables;
    std::unique_ptr<TDB1AOstokeyt> paidPurchases;
    std::unique_ptr<TDB3Ostosuor> purchasePayments;
};

} // namespace orvel::test
