/*
 * Checks which rows an order contributes when several orders are combined into one document.
 * FillOrder builds one fixed order, AppendRowsForCombining adds its rows to a target list in the
 * given mode, and Texts flattens that list into strings that can be compared in one go. The result
 * depends on the mode and also on the shared settings for patient mode and picking text, so these
 * are set before the call.
 */
#include "core/date_helpers.h"
#include "sales/model/sales_order.h"
#include "tests/sales/sales_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

namespace orvel {
namespace {

using SalesCombining = test::SalesFixture;

// A delivered order: one product row and one comment row.
void FillOrder(BC1Myyntila& order) {
    // The row's date, one day before delivery, and its factor of 5.5 are values that the order
    // itself does not have. The patient row can thus be seen to take them from the product row.
    order.Myyntilista = 77;
    order.Lahnumero = 42;
    order.Toimpaiva = DateToDayNumber(QDate(2026, 12, 14));
    order.Toimnimi = QStringLiteral("Työmaa Oy");
    order.Toimosasto = QStringLiteral("Halli 2");
    order.Tilausnumero = QStringLiteral("T-1");
    order.Tilausmerkki = QStringLiteral("Merkki");
    order.Tilausyht = 124;
    order.Alvosuus = 24;
    BC1Myynrivi& row = test::SalesFixture::AddRow(order, 0, 240, 100, 1);
    row.Tuotenumero = QStringLiteral("P-1");
    row.Paiva = order.Toimpaiva - 1;
    row.Kerroin = 5.5;
    row.Alvkoodi = 1;
    test::SalesFixture::AddComment(order, QStringLiteral("kommentti"));
}

// The comment texts of the rows, product rows as "#" + product number.
QStringList Texts(const SalesRowList& rows) {
    QStringList texts;
    // The "#" keeps a product row apart from a comment with the same text, so a row of the wrong
    // kind fails the comparison.
    for (const auto& row : rows)
        texts << (row->IsComment ? row->CommentText : QStringLiteral("#") + row->Tuotenumero);
    return texts;
}

TEST_F(SalesCombining, EveryMode) {
    const QString note = QStringLiteral("LÄHETE     42   TOIMITUSPÄIVÄ 14.12.2026");
    const QString address = QStringLiteral("Työmaa Oy   Halli 2");
    const QString patient = QStringLiteral("POTILAS   T-1   TYÖ   Merkki");
    const QString whole = QStringLiteral("#LÄHETE    42");
    struct Case {
        const char* what;
        int mode;
        bool patientMode;
        const char* pickingText;
        QStringList texts;
    };
    // Captions are compared exactly, including the spaces that pad the number. Modes 4 and 5 in
    // patient mode replace the order's own rows with a single "#" row; the other modes put
    // headings in front of them.
    const Case cases[] = {
        {"products only", 0, false, "", {"#P-1", "kommentti"}},
        {"delivery note", 1, false, "", {note, "#P-1", "kommentti"}},
        {"delivery note and address", 2, false, "", {note, address, "#P-1", "kommentti"}},
        {"order number and address",
         3,
         false,
         "",
         {note, "TILAUSNUMERO  T-1   TILAUSMERKKI  Merkki", address, "#P-1", "kommentti"}},
        {"delivery date and address", 4, false, "", {"TOIMITUSPÄIVÄ   14.12.2026", address, "#P-1", "kommentti"}},
        {"picking text in place of the date caption",
         4,
         false,
         "KERÄILY",
         {"KERÄILY   14.12.2026", address, "#P-1", "kommentti"}},
        {"patient mode 4", 4, true, "", {patient, whole}},
        {"patient mode 5", 5, true, "", {address, patient, whole}},
        {"mode 5 outside patient mode adds nothing", 5, false, "", {}},
        {"patient mode leaves the other modes", 1, true, "", {note, "#P-1", "kommentti"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written in every round, as they live outside the order and would
        // otherwise carry over from the case before.
        Settings().PatientMode = c.patientMode;
        Settings().RowPickingText = QString::fromUtf8(c.pickingText);
        BC1Myyntila order;
        FillOrder(order);
        SalesRowList target;
        // A row already in the target proves that rows are appended after earlier orders' rows and
        // that the list is not cleared.
        target.push_back(std::make_unique<BC1Myynrivi>());
        target.back()->Tuotenumero = QStringLiteral("EARLIER");
        order.AppendRowsForCombining(target, c.mode);
        EXPECT_EQ(Texts(target), QStringList{"#EARLIER"} + c.texts);
        EXPECT_EQ(order.Rows.size(), 2u) << "the order keeps its own rows";
    }
}

TEST_F(SalesCombining, CopiesAreNewRowsAndThePatientRowStandsForTheOrder) {
    BC1Myyntila order;
    FillOrder(order);
    order.Rows.front()->BackorderQuantity = 3;
    SalesRowList target;
    order.AppendRowsForCombining(target, 0);
    ASSERT_EQ(target.size(), 2u);
    // The target owns separate copies, so editing the combined document cannot change the source
    // order; fields such as the back order quantity must be copied along.
    EXPECT_NE(target[0].get(), order.Rows[0].get());
    EXPECT_EQ(target[0]->BackorderQuantity, 3);
    EXPECT_EQ(target[1]->IsComment, 1);

    Settings().PatientMode = true;
    struct Case {
        std::int16_t included;
        double price;
    };
    // The order totals 124 with 24 of VAT. If the product row's price includes no VAT the patient
    // row gets 124 - 24 = 100, otherwise the full 124.
    for (const Case& c : {Case{0, 100}, Case{240, 124}}) {
        order.Rows.front()->Sisalvpros = c.included;
        SalesRowList rows;
        order.AppendRowsForCombining(rows, 4);
        ASSERT_EQ(rows.size(), 2u);
        const BC1Myynrivi& row = *rows[1];
        EXPECT_EQ(row.IsComment, 0);
        EXPECT_EQ(row.Tuotenimi, "TOIMITUSPÄIVÄ 14.12.2026");
        EXPECT_EQ(row.Maara, 1.0);
        EXPECT_EQ(row.Hinta, c.price) << "the total, without its VAT for net prices";
        EXPECT_EQ(row.Kerroin, 5.5);
        EXPECT_EQ(row.Paiva, order.Toimpaiva - 1);
        EXPECT_EQ(row.Maksalvpros, 240);
        EXPECT_EQ(row.Lista, 77);
    }

    // Without product rows the order stands at its own date.
    order.Rows.clear();
    SalesRowList rows;
    order.AppendRowsForCombining(rows, 4);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->Paiva, order.Toimpaiva);
    EXPECT_EQ(rows[1]->Lista, 77);
}

} // namespace
} // namespace orvel
