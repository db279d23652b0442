/*
 * Checks the list of sales documents in one stage: the searches that move its cursor, the
 * operations that change its key rows, and the windows and waybill dialogs that go with it. Most
 * tests write key or header rows first, then open the stage's table and hand its cursor to a
 * StageListSearch or StageListOperations object. That object works on the same cursor, so the row
 * a test stands on before a call is part of the input, and the row it stands on afterwards is part
 * of the result. Stored results are read back through the fixture's documents rather than from the
 * object that wrote them. User messages collect in the fixture's presenter, which has to be
 * cleared before a step whose messages are counted. A fake registered through the editor hook
 * takes the place of the order window.
 */
#include "sales/stagelists/sales_order_editor_hook.h"
#include "sales/stagelists/stage_list_operations.h"
#include "sales/stagelists/stage_list_search.h"
#include "sales/stagelists/waybill_defaults.h"
#include "sales_windows/stagelists/sales_order_search_window.h"
#include "sales_windows/stagelists/stage_list_window.h"
#include "sales_windows/stagelists/waybill_dialogs.h"

#include "data/sales/sales_order_search.h"
#include "platform/ui/grid_model.h"

#include "core/message_presenter.h"
#include "core/scoped_override.h"
#include "core/settings_print_layouts.h"
#include "core/state_names.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "tests/sales/sales_store_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace orvel {
namespace {

using test::SalesDocuments;
using test::StockFigures;

// The whole text of message 10. The tests compare it exactly, so a change in wording or spacing
// makes them fail.
const QString kNotFound = QStringLiteral("Haetavaa tietoa ei löydy !!!");

// Base of the list tests, with helpers that fill stage 40 directly, without saving whole
// documents. Tests that need headers or document rows add those themselves.
class StageListTest : public test::SalesStoreTest {
protected:
    // Whatever a test registers as the order window goes with the test.
    ScopedOverride<SalesOrderEditorOpener> editorHook_{RegisterSalesOrderEditor, {}};

    // A key row of invoicing (40) with the list number, customer numbers and names.
    void AddKey(std::int32_t list, std::int32_t customerNo, const QString& name, std::int32_t note = 0) {
        SalesKeyRecord key;
        key.Index = list; // the rows appear in list-number order
        key.Lista = list;
        key.Lahete = note;
        key.Toimasnum = customerNo;
        // The invoicing side is kept apart from the delivery side: customer 5 gets 1005, and "Alfa
        // Oy" gets "Alfa Oy Lasku". Texts such as 1007 or "delta oy las" can therefore match the
        // invoicing fields only.
        key.Laskuasnum = customerNo + 1000;
        SetKeyToimnimi(key, name);
        SetKeyLaskunimi(key, name + QStringLiteral(" Lasku"));
        // Marks the sum as already being in euros, so that SumInvoices does not convert it. The
        // markka test sets this field to 0 to get a row that needs converting.
        key.Toiminta = SalesKeyFlags::kSumInEuros;
        // A failed ASSERT returns from this helper only. The calling test runs on with the failure
        // recorded, so later failures in it may just follow from a missing row.
        ASSERT_EQ(InsertSalesKey(40, &key, db()), 0);
    }

    // Opens the stage's table with the cursor on its first row, which is the lowest list number
    // for rows made by AddKey. The caller owns the table and must keep it alive as long as a
    // search or operations object uses its cursor.
    std::unique_ptr<TDB1AMyynkeyt> OpenList(int state = 40) {
        std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, db());
        table->VEKTable->First();
        return table;
    }

    // Reads the list number from the row under the cursor, which is how the tests see where a
    // search or an operation stopped.
    static std::int32_t CurrentList(TDB1AMyynkeyt& table) {
        return table.VEKTable->FieldByName(QStringLiteral("Lista")).AsInteger();
    }
};

// Five rows whose values overlap on purpose. The digits 12 are part of customer numbers 12, 112
// and 120 but not of 5 or 7, and "Oy" is in the delivery names of 101, 103 and 105 only. One name
// holds an apostrophe.
class StageListSearchTest : public StageListTest {
protected:
    StageListSearchTest() {
        AddKey(101, 5, QStringLiteral("Alfa Oy"), 9001);
        AddKey(102, 12, QStringLiteral("O'Brien Ky"), 9002);
        AddKey(103, 7, QStringLiteral("Beeta Oy"), 9003);
        AddKey(104, 112, QStringLiteral("Gamma"), 9004);
        AddKey(105, 120, QStringLiteral("Delta Oy"), 9005);
    }
};

TEST_F(StageListSearchTest, ExactNumbersFindTheirRowOrLeaveTheCursorWithMessageTen) {
    struct Case {
        StageSearchKind kind;
        QString text;
        std::int32_t expectedList; // 0: not found, the cursor stays on 103
    };
    // The text counts as a number: "0104" finds 104 in spite of its leading zero. Empty text is
    // refused with the same message as a number that no row has.
    const Case cases[] = {
        {StageSearchKind::ListNo, QStringLiteral("104"), 104},
        {StageSearchKind::ListNo, QStringLiteral("0104"), 104},
        {StageSearchKind::ListNo, QStringLiteral("10"), 0}, // a part of a number is not enough here
        {StageSearchKind::ListNo, QStringLiteral("999"), 0},
        {StageSearchKind::ListNo, QString(), 0},
        {StageSearchKind::DeliveryNoteNo, QStringLiteral("9002"), 102},
        {StageSearchKind::InvoiceNo, QStringLiteral("105"), 105}, // Index, the invoice number in receivables
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
        // Starts in the middle of the list. No case expects 103 as its find, so ending there can
        // only mean that the cursor was left alone.
        ASSERT_TRUE(table->LocateInt(QStringLiteral("Lista"), 103));
        presenter.clear();
        StageListSearch search(*table->VEKTable, nullptr);
        EXPECT_EQ(search.Run(c.kind, c.text), c.expectedList != 0);
        EXPECT_EQ(CurrentList(*table), c.expectedList != 0 ? c.expectedList : 103);
        // A find is silent, and a miss gives exactly one message.
        EXPECT_EQ(presenter.count(), c.expectedList != 0 ? 0 : 1);
        if (c.expectedList == 0) {
            EXPECT_EQ(presenter.last().text, kNotFound);
        }
        // Exact searches never leave a scan behind, even when they succeed, so F3 has nothing to
        // go on with.
        EXPECT_FALSE(search.CanContinue());
    }
}

TEST_F(StageListSearchTest, CustomerNumberScanFindsPartsAndF3GoesOnUntilTheLastFoundRow) {
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    // Puts the cursor on the last row. A scan going forward from here would miss row 102, which is
    // the first one expected.
    ASSERT_TRUE(table->LocateInt(QStringLiteral("Lista"), 105));
    StageListSearch search(*table->VEKTable, nullptr);
    // The scan starts from the first row, whatever row is current.
    ASSERT_TRUE(search.Run(StageSearchKind::DeliveryCustomerNo, QStringLiteral("012")));
    // The mode keeps which field is being scanned, so that Next() can go on without being given
    // the kind and text again.
    EXPECT_EQ(search.Mode(), StageScanMode::DeliveryCustomerNo);
    EXPECT_EQ(CurrentList(*table), 102);
    // "012" is read as 12 and then looked for among the digits of each number. After 12 itself
    // come 112 and 120, while row 103 with customer 7 is passed over.
    ASSERT_TRUE(search.Next());
    EXPECT_EQ(CurrentList(*table), 104); // 112
    ASSERT_TRUE(search.Next());
    EXPECT_EQ(CurrentList(*table), 105); // 120
    presenter.clear();
    // When no further row matches, the cursor stays on the last find instead of running off the
    // end, the message appears, and the scan is over. Only a new Run() can start another.
    EXPECT_FALSE(search.Next());
    EXPECT_EQ(CurrentList(*table), 105);
    EXPECT_EQ(presenter.last().text, kNotFound);
    EXPECT_FALSE(search.CanContinue());

    // Invoicing customer numbers are their own field (1000 + the delivery number here).
    ASSERT_TRUE(search.Run(StageSearchKind::InvoicingCustomerNo, QStringLiteral("1007")));
    EXPECT_EQ(search.Mode(), StageScanMode::InvoicingCustomerNo);
    // The same search object can be used again after a finished scan. The new one starts from the
    // top, so it gets back from row 105 to 103, whose delivery number 7 does not contain 1007.
    EXPECT_EQ(CurrentList(*table), 103);
}

TEST_F(StageListSearchTest, NameScansIgnoreCaseAndTakeQuotesAsText) {
    struct Case {
        StageSearchKind kind;
        QString text;
        std::int32_t expectedList;
    };
    // None of the stored names contains a percent sign or an underscore. Those cases would find
    // the first row if the characters acted as wildcards, and the long quoted text would do so if
    // it became part of a condition. "'b" has to find "O'Brien Ky" in spite of its capital B.
    const Case cases[] = {
        {StageSearchKind::DeliveryName, QStringLiteral("oy"), 101},
        {StageSearchKind::DeliveryName, QStringLiteral("'b"), 102},
        {StageSearchKind::DeliveryName, QStringLiteral("gam"), 104},
        {StageSearchKind::InvoicingName, QStringLiteral("delta oy las"), 105},
        {StageSearchKind::DeliveryName, QStringLiteral("x' OR '1'='1"), 0},
        {StageSearchKind::DeliveryName, QStringLiteral("%"), 0},
        {StageSearchKind::DeliveryName, QStringLiteral("_"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
        presenter.clear();
        StageListSearch search(*table->VEKTable, nullptr);
        EXPECT_EQ(search.Run(c.kind, c.text), c.expectedList != 0);
        if (c.expectedList != 0) {
            // Checked only for finds, as a miss ends without a scan mode of interest here. The
            // mode must tell the two name fields apart, since Next() depends on it.
            EXPECT_EQ(CurrentList(*table), c.expectedList);
            EXPECT_EQ(search.Mode(), c.kind == StageSearchKind::DeliveryName ? StageScanMode::DeliveryName
                                                                             : StageScanMode::InvoicingName);
        } else {
            EXPECT_EQ(presenter.last().text, kNotFound);
        }
    }
    // F3 on a name: the next row holding the text.
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    StageListSearch search(*table->VEKTable, nullptr);
    ASSERT_TRUE(search.Run(StageSearchKind::DeliveryName, QStringLiteral("oy")));
    // Goes from 101 straight to 103, because "O'Brien Ky" on row 102 does not contain "oy".
    ASSERT_TRUE(search.Next());
    EXPECT_EQ(CurrentList(*table), 103);
}

// An empty name is scanned for and stands on every row; an empty customer
// number makes no number to scan for.
TEST_F(StageListSearchTest, AnEmptyNameFindsEachRowAndAnEmptyNumberNone) {
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    StageListSearch search(*table->VEKTable, nullptr);
    presenter.clear();
    ASSERT_TRUE(search.Run(StageSearchKind::InvoicingName, QString()));
    EXPECT_EQ(CurrentList(*table), 101);
    // Empty text is part of any name, so each step simply moves one row down, from 101 to 102,
    // without a message.
    ASSERT_TRUE(search.Next());
    EXPECT_EQ(CurrentList(*table), 102);
    EXPECT_EQ(presenter.count(), 0);

    // A name scan was running on this same object just before. The failed number search must end
    // it too, or F3 would go on with names after a search for a number.
    EXPECT_FALSE(search.Run(StageSearchKind::DeliveryCustomerNo, QString()));
    EXPECT_FALSE(search.CanContinue());
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, kNotFound);
}

// A list without rows is not read before its scan: the scan finds nothing,
// with one message 10, and leaves nothing for F3.
TEST_F(StageListTest, ScansOfAnEmptyListFindNothingWithOneMessageTen) {
    // Covers the four kinds that scan row by row. Each gets a fresh table and search object, so
    // nothing is carried over from the kind before.
    for (const StageSearchKind kind : {StageSearchKind::DeliveryCustomerNo, StageSearchKind::InvoicingCustomerNo,
                                       StageSearchKind::DeliveryName, StageSearchKind::InvoicingName}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
        presenter.clear();
        StageListSearch search(*table->VEKTable, nullptr);
        EXPECT_FALSE(search.Run(kind, QStringLiteral("1")));
        EXPECT_FALSE(search.CanContinue());
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, kNotFound);
        // The search must not add a row to the list while looking for a value.
        EXPECT_TRUE(table->VEKTable->IsEmpty());
        // F3 without a scan does not stay silent: it reports the miss again, which brings the
        // count from 1 to 2.
        EXPECT_FALSE(search.Next());
        EXPECT_EQ(presenter.count(), 2);
    }
}

TEST(StageSearchPrompts, CarryTheirCaptionsLengthsAndModes) {
    // Every search has its own row: a search missing from the field table
    // would take the list number's prompt and field.
    struct Case {
        StageSearchKind kind;
        const char* caption;
        const char* label;
        int length;
        bool digits;
        StageScanMode scan;
    };
    // Only the two name searches take free text. The captions contain letters outside ASCII, so
    // they are compared through fromUtf8.
    const Case cases[] = {
        {StageSearchKind::ListNo, "Haetaan myyntilistanumerolla", "Anna myyntilistanumero", 6, true,
         StageScanMode::None},
        {StageSearchKind::DeliveryNoteNo, "Haetaan lähetenumerolla", "Anna lähetenumero", 6, true, StageScanMode::None},
        {StageSearchKind::InvoiceNo, "Haetaan laskunumerolla", "Anna laskunumero", 8, true, StageScanMode::None},
        {StageSearchKind::DeliveryCustomerNo, "Haetaan toimitus asiakasnumerolla", "Anna asiakasnumero", 6, true,
         StageScanMode::DeliveryCustomerNo},
        {StageSearchKind::InvoicingCustomerNo, "Haetaan laskutus asiakasnumerolla", "Anna asiakasnumero", 6, true,
         StageScanMode::InvoicingCustomerNo},
        {StageSearchKind::DeliveryName, "Haetaan toimitusnimellä", "Anna toimitusnimi", 30, false,
         StageScanMode::DeliveryName},
        {StageSearchKind::InvoicingName, "Haetaan laskutusnimellä", "Anna laskutusnimi", 30, false,
         StageScanMode::InvoicingName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const StageSearchPrompt prompt = StageSearchPromptOf(c.kind);
        EXPECT_EQ(prompt.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(prompt.label, QString::fromUtf8(c.label));
        EXPECT_EQ(prompt.length, c.length);
        EXPECT_EQ(prompt.digits, c.digits);
        // The three exact kinds give None, which is why they cannot be continued. Each scanning
        // kind gives its own mode, and two kinds sharing one would make F3 read the wrong field.
        EXPECT_EQ(StageScanModeOf(c.kind), c.scan);
    }
}

// The order window as the editor hook sees it: records the requests and
// hands out one widget each.
class FakeOrderWindows {
public:
    // The registered function keeps a pointer to this object, so the object must not be moved or
    // copied, and must stay alive as long as the hook may be called.
    FakeOrderWindows() {
        RegisterSalesOrderEditor([this](const SalesOrderEditorRequest& request) -> QWidget* {
            // Recorded before the refusal is decided, so a refused opening still counts as a
            // request.
            requests.push_back(request);
            if (refuse)
                return nullptr;
            windows.push_back(std::make_unique<QWidget>());
            // The vector keeps ownership and the caller gets a plain pointer. The widgets are held
            // through unique_ptr, so earlier pointers stay valid when the vector grows.
            return windows.back().get();
        });
    }
    std::vector<SalesOrderEditorRequest> requests;
    std::vector<std::unique_ptr<QWidget>> windows;
    // When set, the hook returns no window, as for an order window that failed to load its
    // document.
    bool refuse = false;
};

TEST_F(StageListTest, ASecondEditorIsRefusedAndTheFirstKeepsItsLockUntilItCloses) {
    AddKey(201, 1, QStringLiteral("Yksi"));
    AddKey(202, 2, QStringLiteral("Kaksi"));
    FakeOrderWindows windows;
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    StageListOperations list(*table->VEKTable, 40, db());

    // Opening works on the current row, here 201, and puts the cursor in the Edit state, which is
    // the row's lock while the window is open.
    ASSERT_EQ(list.OpenForEditing(nullptr), 0);
    ASSERT_EQ(windows.requests.size(), 1u);
    EXPECT_TRUE(windows.requests[0].editable);
    EXPECT_EQ(windows.requests[0].key.Lista, 201);
    EXPECT_EQ(table->VEKTable->State(), store::CursorState::Edit);

    presenter.clear();
    // The second call is turned down with 25 before it reaches the hook, so the request count
    // stays at 1. The lock of the first window must survive the refusal.
    EXPECT_EQ(list.OpenForEditing(nullptr), 25);
    EXPECT_EQ(presenter.last().text, "Sulje ensin avoin myyntitilaus !!!");
    EXPECT_EQ(windows.requests.size(), 1u);
    EXPECT_TRUE(list.IsOrderWindowOpen());
    EXPECT_EQ(table->VEKTable->State(), store::CursorState::Edit);

    // Calls back as an order window does when it closes. This call alone releases the row and
    // frees the list for another editor; the widget itself still exists in the fake.
    windows.requests[0].closed();
    EXPECT_FALSE(list.IsOrderWindowOpen());
    EXPECT_EQ(table->VEKTable->State(), store::CursorState::Browse);

    // A window that could not load its document leaves the row unlocked.
    windows.refuse = true;
    EXPECT_EQ(list.OpenForEditing(nullptr), 1);
    EXPECT_FALSE(list.IsOrderWindowOpen());
    EXPECT_EQ(table->VEKTable->State(), store::CursorState::Browse);
}

// SaveKeyFromOrder takes the old stage, the new stage and the key. If the row were dropped from
// the list before the target had accepted it, the refused save to 60 would lose it for good.
TEST_F(StageListTest, SavingIntoAnotherStageLeavesTheListOnlyAfterTheTargetTookTheRow) {
    AddKey(301, 1, QStringLiteral("Yksi"));
    FakeOrderWindows windows;
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    StageListOperations list(*table->VEKTable, 40, db());
    ASSERT_EQ(list.OpenForEditing(nullptr), 0);
    // Works on a copy of the key the window was given, just as an order window would change it
    // before handing it back.
    SalesKeyRecord key = windows.requests[0].key;

    // Same stage: the row is rewritten in place.
    SetKeyToimnimi(key, QStringLiteral("Uusi nimi"));
    ASSERT_EQ(list.SaveKeyFromOrder(40, 40, key), 0);
    EXPECT_EQ(KeyToimnimi(documents.Key(301, 40)), "Uusi nimi");

    // A target without a table refuses: the row stays in the list.
    EXPECT_NE(list.SaveKeyFromOrder(40, 60, key), 0);
    EXPECT_EQ(documents.Key(301, 40).Lista, 301);

    int leftSelection = 0;
    // Moving and the callback are set only now, so the one call counted below comes from the
    // completed move to 100 and not from the earlier saves.
    list.Moving = true;
    list.OnLeavesSelection = [&] { ++leftSelection; };
    ASSERT_EQ(list.SaveKeyFromOrder(40, 100, key), 0);
    // A key row that does not exist reads back with Lista 0, so 0 here means that the row is gone
    // from stage 40.
    EXPECT_EQ(documents.Key(301, 40).Lista, 0);
    EXPECT_EQ(documents.Key(301, 100).Lista, 301);
    EXPECT_EQ(leftSelection, 1);
}

TEST_F(StageListTest, RestoreAddsTheMissingKeyRowToTheStageOfTheHeader) {
    struct Case {
        std::int16_t headerState;
        int expectedState;
        QString stageName;
    };
    // Headers in states 10 and 70 get their key row back in that same stage. A header in state 200
    // gets it in 40 instead, and the message names the stage actually used.
    const Case cases[] = {
        {10, 10, GetSalesStateName(10)},
        {70, 70, GetSalesStateName(70)},
        {200, 40, GetSalesStateName(40)},
    };
    std::int32_t list = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headerState);
        // Counted up before use, so the lists are 401, 402 and 403. The last one, whose header
        // says 200, ends up in stage 40, and the deletion at the end relies on that.
        ++list;
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Tila = c.headerState;
        header.Toimpaiva = 45100;
        TDB1AMyyntila headers(db(), true);
        ASSERT_EQ(headers.AppendObject(&header), 0);

        std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
        // The object stands on stage 40 in each case although the row may belong elsewhere. This
        // is why the result is read from the expected stage and not from this table.
        StageListOperations operations(*table->VEKTable, 40, db());
        QString message;
        ASSERT_EQ(operations.RestoreKeyRow(QString::number(list), &message), 0);
        EXPECT_EQ(message, QStringLiteral("Lisätty lista %1 - %2").arg(list).arg(c.stageName));
        const SalesKeyRecord key = documents.Key(list, c.expectedState);
        EXPECT_EQ(key.Lista, list);
        EXPECT_EQ(key.Tilapaiva, 45100);
        // The header's Toimpaiva 45100 goes to Tilapaiva unchanged and to Index with 693594 added,
        // giving 738694. Index is thus not the list number here, unlike in rows made by AddKey.
        EXPECT_EQ(key.Index, 45100 + 693594);
        EXPECT_EQ(key.Toiminta, SalesKeyFlags::kSumInEuros);
    }
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    StageListOperations operations(*table->VEKTable, 40, db());
    QString message;
    // Without a header there is nothing to rebuild the key row from, so the call returns 1 and the
    // message names the list asked for.
    EXPECT_EQ(operations.RestoreKeyRow(QStringLiteral("777"), &message), 1);
    EXPECT_EQ(message, "Listaa 777 ei löytynyt");

    // The restored row can be taken out of the list again: only the key row goes.
    ASSERT_TRUE(table->LocateInt(QStringLiteral("Lista"), 403));
    ASSERT_EQ(operations.DeleteKeyRow(), 0);
    EXPECT_EQ(documents.Key(403, 40).Lista, 0);
    TDB1AMyyntila headers(db(), true);
    EXPECT_TRUE(headers.LocateInt(QStringLiteral("Myyntilista"), 403));
}

TEST_F(StageListTest, MarkkaSumsAreConvertedOnceAndTheCursorStays) {
    AddKey(501, 1, QStringLiteral("Euro"));
    AddKey(502, 2, QStringLiteral("Markka"));
    {
        std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
        ASSERT_TRUE(table->LocateInt(QStringLiteral("Lista"), 501));
        SalesKeyRecord key;
        ASSERT_EQ(table->ReadKeyRecord(&key, 1), 0);
        // The third decimal is there to show rounding: 10.005 plus the converted 100 makes
        // 110.005, and the expected total is 110.01.
        key.Laskusumma = 10.005;
        ASSERT_EQ(table->WriteKeyRecord(&key, 1), 0);
        ASSERT_TRUE(table->LocateInt(QStringLiteral("Lista"), 502));
        ASSERT_EQ(table->ReadKeyRecord(&key, 1), 0);
        key.Laskusumma = 594.573;
        // Clearing the euro flag is what makes this a markka sum. At 5.94573 markka to the euro,
        // 594.573 becomes 100.
        key.Toiminta = 0;
        ASSERT_EQ(table->WriteKeyRecord(&key, 1), 0);
    }
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    ASSERT_TRUE(table->LocateInt(QStringLiteral("Lista"), 502));
    // The cursor decides which rows are totalled. They are those of stage 40, although 200 is
    // given as the stage, so the converted row is read back from 40.
    StageListOperations operations(*table->VEKTable, 200, db());
    bool walked = false;
    EXPECT_DOUBLE_EQ(operations.SumInvoices(nullptr, &walked), 110.01);
    // The flag comes back true from the call that had a row to convert, and false from the second
    // one, which had none.
    EXPECT_TRUE(walked);
    EXPECT_EQ(CurrentList(*table), 502);
    const SalesKeyRecord converted = documents.Key(502, 40);
    EXPECT_DOUBLE_EQ(converted.Laskusumma, 100.0);
    // The converted sum and the euro flag must be stored together. Without the flag the next total
    // would divide again and turn 100 into about 16.82.
    EXPECT_EQ(converted.Toiminta, SalesKeyFlags::kSumInEuros);
    // A second total finds nothing left to convert.
    const auto before = test::StoredRows(*table->VEKTable);
    EXPECT_DOUBLE_EQ(operations.SumInvoices(nullptr, &walked), 110.01);
    EXPECT_FALSE(walked);
    // Compares the stored rows as a whole, so the second total may not rewrite anything, not even
    // fields this test does not name.
    EXPECT_EQ(test::StoredRows(*table->VEKTable), before);
}

TEST_F(StageListTest, WaybillNumberIsShownOrItsAbsenceSaid) {
    AddKey(601, 1, QStringLiteral("Rahti"));
    AddKey(602, 2, QStringLiteral("Ei rahtia"));
    TDB1AMyynrahti waybills(db(), true);
    ASSERT_EQ(waybills.AddWaybillNo(601, 123456), 0);
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    StageListOperations operations(*table->VEKTable, 40, db());
    EXPECT_EQ(operations.WaybillNumberText(), "Rahtikirjan numero: 123456");
    // The text belongs to the row under the cursor. Moving from 601 to 602 is enough to change the
    // answer.
    table->VEKTable->Next();
    EXPECT_EQ(operations.WaybillNumberText(), "Tilauksella ei rahtikirjaa");
}

TEST_F(StageListTest, InvoiceTypeChangeRewritesOnlyTheKeyRow) {
    AddKey(701, 1, QStringLiteral("Tyyppi"));
    std::unique_ptr<TDB1AMyynkeyt> table = OpenList();
    StageListOperations operations(*table->VEKTable, 40, db());
    // A callback returning false stands for a cancelled change. The call returns 1, and the row
    // must not stay locked in the Edit state.
    EXPECT_EQ(operations.ChangeInvoiceType([](SalesKeyRecord&) { return false; }), 1);
    EXPECT_EQ(table->VEKTable->State(), store::CursorState::Browse);
    // The callback edits the record in place, and returning true lets it be saved. The row is
    // released afterwards in this case too.
    ASSERT_EQ(operations.ChangeInvoiceType([](SalesKeyRecord& key) {
        key.Laskutyyppi = 2;
        key.Laskulaji = 2;
        return true;
    }),
              0);
    const SalesKeyRecord key = documents.Key(701, 40);
    EXPECT_EQ(key.Laskutyyppi, 2);
    EXPECT_EQ(key.Laskulaji, 2);
    EXPECT_EQ(table->VEKTable->State(), store::CursorState::Browse);
}

class StageListRecalculateTest : public StageListTest {
protected:
    static constexpr std::int32_t kCustomer = 500;
    StageListRecalculateTest() { AddProduct(1, 100, 0, 7.5); }

    // Reads the stored SALDO again on each call, so it shows what was written and not a value held
    // in memory. -1 means that the customer has no record.
    double Balance() {
        std::unique_ptr<DO3Sidosdet> found = CDAO3Sidosdet::FindById(kCustomer, 0, &database());
        return found ? found->SALDO : -1;
    }
};

TEST_F(StageListRecalculateTest, TwiceInReceivablesLeavesStockBalanceAndKeyRowAsTheyWere) {
    {
        // The customer must exist with a balance before the invoice is saved to 200. The block
        // closes this table again before any document is saved.
        TDB3Sidosdet details(&database(), true);
        DO3Sidosdet customer;
        customer.RecordId = kCustomer;
        customer.SALDO = 100;
        ASSERT_EQ(details.AppendObject(&customer), 0);
    }
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->InvoicingCustomer->RecordId = kCustomer;
    order->Laskunumero = 1003;
    SalesDocuments::AddRow(*order, 1, 2);
    ASSERT_EQ(documents.Save(*order, 0, 40), 0);
    std::unique_ptr<BC1Myyntila> invoice = documents.Load(order->Key.Lista, 40);
    invoice->InvoicingCustomer->RecordId = kCustomer;
    // The document goes through 40 first and is then loaded and saved into 200, the way an order
    // becomes an invoice, so its bookings are in place before anything is recalculated.
    ASSERT_EQ(documents.Save(*invoice, 40, 200), 0);
    const std::int32_t list = order->Key.Lista;
    // These figures are taken after the move to 200, so they already contain what that move
    // booked. Recalculating must leave no net change on top of them.
    const SalesKeyRecord key = documents.Key(list, 200);
    const double balance = Balance();
    const StockFigures stock = documents.Stock(1);

    std::unique_ptr<TDB1AMyynkeyt> table = OpenList(200);
    StageListOperations operations(*table->VEKTable, 200, db());
    operations.SetProducts(products.get());
    QString asked;
    // Runs twice because a recalculation that booked the invoice once more would drift further
    // with each run, and the second must start from a row the first left unlocked.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(operations.Recalculate([&](const QString& question) {
            asked = question;
            return true;
        }),
                  0);
        EXPECT_DOUBLE_EQ(Balance(), balance);
        EXPECT_EQ(documents.Stock(1), stock);
        const SalesKeyRecord after = documents.Key(list, 200);
        // Compares the complete record byte by byte, so a change in any field counts, including
        // those this test does not set.
        EXPECT_EQ(std::memcmp(&key, &after, sizeof key), 0);
        EXPECT_EQ(table->VEKTable->State(), store::CursorState::Browse);
    }
    // The question names the invoice number set above and, on a second line, the customer, so the
    // user can see which invoice is about to be recalculated.
    EXPECT_EQ(asked, QStringLiteral("Lasketaan uudestaan lasku 1003\nAsiakas Oy"));
    // Declined: nothing is saved.
    EXPECT_EQ(operations.Recalculate([](const QString&) { return false; }), 1);
}

class SalesOrderSearchTest : public StageListTest {
protected:
    // Writes the header alone, without a key row. This is enough for the order search, which finds
    // documents by their headers.
    void AddHeader(std::int32_t list, std::int16_t state, const QString& street, const QString& invoicingName,
                   const QString& postal) {
        COB1Myyntila header;
        header.Myyntilista = list;
        header.Tila = state;
        header.Toimkatuos = street;
        header.Laskunimi = invoicingName;
        header.Toimpostios = postal;
        TDB1AMyyntila headers(db(), true);
        ASSERT_EQ(headers.AppendObject(&header), 0);
    }

    // Returns the list numbers found, sorted, so the tests do not depend on the order of the
    // query. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    std::vector<std::int32_t> Found(int state, const SalesOrderSearchCriteria& criteria) {
        TDQ1Myyntilahaku query(nullptr, db());
        EXPECT_TRUE(query.BuildQuery(state, criteria));
        EXPECT_EQ(query.Open(), 0);
        std::vector<std::int32_t> lists;
        for (const SalesOrderSearchRow& row : query.Rows)
            lists.push_back(row.Myyntilista);
        std::sort(lists.begin(), lists.end());
        return lists;
    }
};

TEST_F(SalesOrderSearchTest, CriteriaArePartsOfTheirColumnsInTheListsStateOnly) {
    AddHeader(1, 40, QStringLiteral("Kauppakatu 5 B"), QStringLiteral("Alfa Oy"), QStringLiteral("00100 HELSINKI"));
    AddHeader(2, 40, QStringLiteral("KATU 5"), QStringLiteral("Beeta Oy"), QStringLiteral("33100 TAMPERE"));
    AddHeader(3, 10, QStringLiteral("Katu 5"), QStringLiteral("Alfa Oy"), QStringLiteral("00100 HELSINKI"));
    AddHeader(4, 40, QStringLiteral("Katu 50%"), QStringLiteral("O'Hara"), QStringLiteral("00100 HELSINKI"));
    AddHeader(5, 40, QStringLiteral("Tie 7"), QStringLiteral("Alfa Oy"), QStringLiteral("33100 TAMPERE"));

    SalesOrderSearchCriteria street;
    // Index 2 is the street, 3 the postal address and 4 the invoicing name. "katu 5" is part of
    // "Kauppakatu 5 B", "KATU 5" and "Katu 50%" whatever the case, while list 3 matches as well
    // but is in state 10.
    street[2] = QStringLiteral("katu 5");
    EXPECT_EQ(Found(40, street), (std::vector<std::int32_t>{1, 2, 4}));
    EXPECT_EQ(Found(10, street), (std::vector<std::int32_t>{3}));

    SalesOrderSearchCriteria both;
    // Criteria are combined so that all must hold. In state 40 "alfa" alone fits lists 1 and 5,
    // and "helsinki" alone fits 1 and 4, which leaves only 1.
    both[4] = QStringLiteral("alfa");
    both[3] = QStringLiteral("helsinki");
    EXPECT_EQ(Found(40, both), (std::vector<std::int32_t>{1}));

    SalesOrderSearchCriteria quoted;
    quoted[4] = QStringLiteral("o'h");
    EXPECT_EQ(Found(40, quoted), (std::vector<std::int32_t>{4}));
    // The same quote character that finds "O'Hara" above must find nothing here, as no invoicing
    // name contains this text.
    quoted[4] = QStringLiteral("' OR '1'='1");
    EXPECT_EQ(Found(40, quoted), (std::vector<std::int32_t>{}));

    SalesOrderSearchCriteria percent;
    percent[2] = QStringLiteral("50%");
    EXPECT_EQ(Found(40, percent), (std::vector<std::int32_t>{4}));

    // No criteria: no query, the last rows stay.
    TDQ1Myyntilahaku query(nullptr, db());
    // Fills Rows with the three streets matching "katu 5", so that the count after the refused
    // query can show that they were kept.
    ASSERT_TRUE(query.BuildQuery(40, street));
    ASSERT_EQ(query.Open(), 0);
    EXPECT_FALSE(query.BuildQuery(40, SalesOrderSearchCriteria{}));
    EXPECT_EQ(query.Rows.size(), 3u);
}

TEST_F(StageListTest, WaybillDefaultsAreSavedTogetherAndReadBack) {
    WaybillTexts texts;
    // Each text carries its own key number, so texts stored under each other's keys would not read
    // back equal. The apostrophe and the letter ä must come through the database unchanged.
    for (int i = 0; i < kWaybillRememberedTexts; ++i)
        texts[static_cast<std::size_t>(i)] = QStringLiteral("Teksti %1 'ä'").arg(kWaybillFirstKey + i);
    ASSERT_EQ(SaveWaybillDefaults(texts, &database()), 0);
    EXPECT_EQ(LoadWaybillDefaults(&database()), texts);

    // Saved again with some cleared: the cleared ones read back empty.
    texts[0].clear();
    texts[39] = QStringLiteral("Viimeinen");
    ASSERT_EQ(SaveWaybillDefaults(texts, &database()), 0);
    EXPECT_EQ(LoadWaybillDefaults(&database()), texts);

    // Inside another open transaction nothing is written.
    ASSERT_TRUE(database().BeginTransaction());
    WaybillTexts other;
    other.fill(QStringLiteral("X"));
    // Saving needs a transaction of its own, so that the texts go in together. With one already
    // open it returns 1, and the texts saved earlier are still the ones read back.
    EXPECT_EQ(SaveWaybillDefaults(other, &database()), 1);
    database().EndTransaction(1);
    EXPECT_EQ(LoadWaybillDefaults(&database()), texts);

    // The number is filled up with zeros to six digits, so 42 becomes 000042.
    EXPECT_EQ(WaybillDeliveryNoteLine(42), "LÄHETENRO : 000042");
}

TEST_F(StageListTest, TheWindowShowsTheCurrentDocumentsPartiesAndRows) {
    for (std::int32_t list = 1; list <= 300; ++list)
        AddKey(list, list % 50, QStringLiteral("Asiakas %1 Oy").arg(list));
    {
        // Only document 2 gets a header and rows. The other 299 exist as key rows alone, which the
        // check on document 3 makes use of.
        COB1Myyntila header;
        header.Myyntilista = 2;
        header.Toimosasto = QStringLiteral("Varasto");
        TDB1AMyyntila headers(db(), true);
        ASSERT_EQ(headers.AppendObject(&header), 0);
        TDB1AMyynrivi rows(db(), true);
        for (std::int16_t line = 1; line <= 2; ++line) {
            COB1Myynrivi row;
            row.Lista = 2;
            row.Rivi = line;
            row.MyynriviID = 900 + line;
            row.Tuotenumero = QStringLiteral("T%1").arg(line);
            row.Maara = line;
            row.Sisalvpros = 240;
            ASSERT_EQ(rows.AppendObject(&row), 0);
        }
    }
    TLPxMyynkeytE window(nullptr, 13, db(), QStringLiteral("LASKUTUS"), 40);
    window.OpenTableForm();
    window.resize(1100, 600);
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.LocateInt(QStringLiteral("Lista"), 2));
    QCoreApplication::processEvents();
    // The three values come from three tables, joined by list number 2: the name from the key row,
    // Toimosasto from the header and the count from the document's rows.
    EXPECT_EQ(window.DBEditToimnimi->text(), "Asiakas 2 Oy");
    EXPECT_EQ(window.DBEditToimosasto->text(), "Varasto");
    EXPECT_EQ(window.DtsrcMyynrivi->rowCount(), 2);
    // The rows' grid: field, caption, width, right-aligned title, decimals.
    const struct {
        const char* field;
        const char* caption;
        int pixels;
        bool right;
        int decimals;
    } columns[] = {{"Ryhma", "Ryhmä", 40, false, -1},          {"Tuotenumero", "Tuotenumero", 177, false, -1},
                   {"Tuotenimi", "Tuotenimi", 177, false, -1}, {"Maara", "Määrä", 70, true, 2},
                   {"Yksikko", "Yks.", 40, false, -1},         {"Hinta", "Hinta", 70, true, 2},
                   {"Alennus", "Alennus", 44, false, -1},      {"Sisalvpros", "Alv %", 50, true, 1}};
    const GridColumns& shown = window.DtsrcMyynrivi->Columns();
    // Must stop the test on a mismatch, because the loop runs over the shown columns and uses the
    // same index in the expected ones.
    ASSERT_EQ(shown.size(), std::size(columns));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(columns[i].field);
        EXPECT_EQ(shown[i].field, QString::fromLatin1(columns[i].field));
        EXPECT_EQ(shown[i].caption, QString::fromUtf8(columns[i].caption));
        EXPECT_EQ(shown[i].pixels, columns[i].pixels);
        EXPECT_EQ(shown[i].titleAlignment == Qt::AlignRight, columns[i].right);
        EXPECT_EQ(shown[i].format.decimals, columns[i].decimals);
    }
    // Sisalvpros is stored in tenths of a percent: 240 is shown as 24,0 with one decimal and a
    // comma.
    EXPECT_EQ(window.DtsrcMyynrivi->index(0, 7).data().toString(), QStringLiteral("24,0"));
    // Saves a picture of the window only when the variable names a file. Ordinary runs write
    // nothing.
    if (const QByteArray shot = qgetenv("ORVEL_STAGE_LIST_SHOT"); !shot.isEmpty())
        window.grab().save(QString::fromLocal8Bit(shot));
    ASSERT_TRUE(window.LocateInt(QStringLiteral("Lista"), 3));
    QCoreApplication::processEvents();
    // Document 3 has no rows, so the two rows of document 2 must disappear from the grid and not
    // stay from the earlier selection.
    EXPECT_EQ(window.DtsrcMyynrivi->rowCount(), 0);
}

TEST_F(SalesOrderSearchTest, TheWindowShowsTheHeadersFoundAndKeepsItsCriteria) {
    AddHeader(1, 200, QStringLiteral("Kauppakatu 5 B"), QStringLiteral("Alfa Oy"), QStringLiteral("00100 HELSINKI"));
    // Differs from the first header only in its list number and state, so the single row found
    // below proves that the state limits the search.
    AddHeader(2, 40, QStringLiteral("Kauppakatu 5 B"), QStringLiteral("Alfa Oy"), QStringLiteral("00100 HELSINKI"));
    TUIH3Myyntilahaku window(nullptr, db());
    window.SetState(200);
    SalesOrderSearchCriteria criteria;
    criteria[2] = QStringLiteral("kauppa");
    window.SetCriteria(criteria);
    window.RunSearch();
    // Stops the test unless there is exactly one row, since the cells read next exist only then.
    ASSERT_EQ(window.GridForm->rowCount(), 1);
    EXPECT_EQ(window.GridForm->item(0, 0)->text(), "1");
    EXPECT_EQ(window.GridForm->item(0, 3)->text(), "Kauppakatu 5 B");
    // Empty criteria run nothing: the last result stays.
    window.SetCriteria(SalesOrderSearchCriteria{});
    window.RunSearch();
    EXPECT_EQ(window.GridForm->rowCount(), 1);
    if (const QByteArray shot = qgetenv("ORVEL_ORDER_SEARCH_SHOT"); !shot.isEmpty()) {
        // The criteria were emptied above, so they are put back to appear in the picture together
        // with their result.
        window.SetCriteria(criteria);
        window.show();
        QCoreApplication::processEvents();
        window.grab().save(QString::fromLocal8Bit(shot));
    }
}

TEST_F(StageListTest, TheWaybillDialogRemembersItsFortyTextsAndTakesTheOrdersOwn) {
    {
        // This dialog is gone before the next one is made, so what the second one shows must have
        // come from the database.
        TUIP3Rahtikirja dialog(nullptr, &database());
        dialog.Field("EditLahasnro")->setText("123");
        dialog.Field("EditMaaraasema1")->setText("Oletusasema");
        dialog.Field("EditSisalto3")->setText("Lavoja");
        // This field and the parcel count below are filled in but are not among the remembered
        // texts, so the next dialog must show them empty.
        dialog.Field("EditVastotnimi")->setText("Ei muisteta");
        dialog.Field("NumKolliluku1")->setText("4");
        ASSERT_EQ(dialog.SaveDefaults(), 0);
    }
    // The setting is shared by the whole program, so it is put back by hand after SetOrder. Checks
    // between these two points must be EXPECT, because a failing ASSERT would leave the test with
    // the setting still changed.
    const bool saved = PrintLayoutGroup().WaybillDeliveryNoteNo;
    PrintLayoutGroup().WaybillDeliveryNoteNo = true;
    TUIP3Rahtikirja dialog(nullptr, &database());
    EXPECT_EQ(dialog.Field("EditLahasnro")->text(), "123");
    EXPECT_EQ(dialog.Field("EditSisalto3")->text(), "Lavoja");
    EXPECT_EQ(dialog.Field("EditVastotnimi")->text(), "");
    EXPECT_EQ(dialog.Field("NumKolliluku1")->text(), "");
    COB1Myyntila order;
    order.Myyntilista = 77;
    order.Toimnimi = QStringLiteral("Vastaanottaja Oy");
    order.Toimpostios = QStringLiteral("33100 TAMPERE");
    order.Lahnumero = 42;
    dialog.SetOrder(order);
    PrintLayoutGroup().WaybillDeliveryNoteNo = saved;
    // The order's own postal address takes the place of the remembered "Oletusasema".
    EXPECT_EQ(dialog.Field("EditMaaraasema1")->text(), "33100 TAMPERE");
    // Lahnumero 42 appears as a line of text because the layout setting was on when the order was
    // set.
    EXPECT_EQ(dialog.Field("EditMuuttiedot1")->text(), "LÄHETENRO : 000042");
    EXPECT_EQ(dialog.Field("NumMyynlista")->text(), "77");
    if (const QByteArray shot = qgetenv("ORVEL_WAYBILL_SHOT"); !shot.isEmpty()) {
        dialog.show();
        QCoreApplication::processEvents();
        dialog.grab().save(QString::fromLocal8Bit(shot));
    }

    TUIP3Kollitarra parcels(nullptr);
    EXPECT_EQ(parcels.NumTarroja->value(), 1);
    parcels.NumKolleja->setValue(5);
    // Setting a value from code does not emit editingFinished, so the test emits it itself. The
    // number of labels follows the number of parcels on that signal, going from 1 to 5.
    emit parcels.NumKolleja->editingFinished();
    EXPECT_EQ(parcels.NumTarroja->value(), 5);
}

} // namespace
} // namespace orvel
