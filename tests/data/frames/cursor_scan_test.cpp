/*
 * Walks a three-row cursor with the two text searches and checks where each leaves it, whether it
 * reports a miss and whether the hourglass and the bound controls are given back. BusyLog stands
 * in for the grid, the message presenter and the wait cursor hook at once, so one object sees the
 * order of their calls. The last test checks the frame that joins a cursor to its controls.
 */
#include "data/frames/cursor_scan.h"

#include "core/dataset_busy.h"
#include "data/frames/cursor_controls.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/wait_cursor.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <functional>
#include <stdexcept>
#include <vector>

namespace orvel {
namespace {

// Counts the hourglass and the detached controls, and what a message box saw
// of them when it was shown.
struct BusyLog final : DataControls, MessagePresenter {
    // Takes over the global presenter and wait cursor hook and keeps the earlier ones, which the
    // destructor puts back. The hook captures this object, so it must not stay installed after it;
    // nested logs would have to end in reverse order.
    BusyLog() {
        previous = &CurrentPresenter();
        SetPresenter(this);
        previousHook = SetWaitCursorHook([this](bool busy) { cursor += busy ? 1 : -1; });
    }
    ~BusyLog() override {
        SetWaitCursorHook(previousHook);
        SetPresenter(previous);
    }
    QVariant GetBookmark() override { return {}; }
    void GotoBookmark(const QVariant&) override {}
    bool IsEmpty() const override { return true; }
    // Counting instead of setting a flag shows unbalanced calls as well: one enable too many gives
    // -1, which Idle does not accept.
    void DisableControls() override { ++detached; }
    void EnableControls() override { --detached; }
    int Show(const QString&, const QString& text, MessageIcon, MessageButtons) override {
        shown.push_back(text);
        // Taken at the moment of the message, because a check after the search could not tell
        // whether the box had opened under the hourglass. It tells of the latest message only.
        busyWhenShown = cursor != 0 || detached != 0;
        return kResultOk;
    }
    bool Idle() const { return cursor == 0 && detached == 0; }

    MessagePresenter* previous = nullptr;
    std::function<void(bool)> previousHook;
    int cursor = 0;
    int detached = 0;
    std::vector<QString> shown;
    bool busyWhenShown = false;
};

class CursorScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        store::TableDef t;
        t.name = QStringLiteral("RIVI");
        t.columns = {store::IntegerColumn("RIVIID", true), store::TextColumn("NIMI", 20), store::FloatColumn("SUMMA")};
        t.indexes = {store::MakeIndex("", "RIVIID", true, true)};
        db.connection.EnsureTable(t);
        cursor.SetTableName(QStringLiteral("RIVI"));
        cursor.Open();
        const struct {
            const char* name;
            double sum;
        } rows[] = {{"alku", 1.004}, {"keski", 2.005}, {"loppu", 3.0}};
        // Ids run from 1 to 3 in the order of the rows, and the tests use them to tell where the
        // cursor stands.
        int id = 0;
        for (const auto& row : rows) {
            cursor.Append();
            cursor.FieldByName("RIVIID").SetInteger(++id);
            cursor.FieldByName("NIMI").SetString(QString::fromUtf8(row.name));
            cursor.FieldByName("SUMMA").SetFloat(row.sum);
            cursor.Post();
        }
    }

    int Id() { return cursor.FieldByName("RIVIID").AsInteger(); }
    QString UpperName() { return cursor.FieldByName("NIMI").AsString().toUpper(); }

    test::TempStore db;
    store::Cursor cursor{&db.connection};
};

TEST_F(CursorScanTest, SearchIsBusyWhileItWalksAndIdleBeforeItsMessage) {
    BusyLog log;
    cursor.First();
    bool busyWhileWalking = true;
    const auto text = [&] {
        // Called for each row the scan looks at; one row read without exactly one hourglass and
        // one detach turns the result false for good.
        busyWhileWalking = busyWhileWalking && log.cursor == 1 && log.detached == 1;
        return UpperName();
    };
    EXPECT_TRUE(ScanForText(cursor, &log, "SKI", text));
    EXPECT_EQ(Id(), 2);
    EXPECT_TRUE(busyWhileWalking);
    EXPECT_TRUE(log.Idle());
    EXPECT_TRUE(log.shown.empty());

    EXPECT_FALSE(ScanForText(cursor, &log, "alku", text)) << "the scan starts at the current row";
    // The search starts on row 2 and passes rows 2 and 3 without a hit, then goes back to row 1,
    // unlike the engine search below, which stays on its first row.
    EXPECT_EQ(Id(), 1) << "one row before the starting row";
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0], ComposeMessage(MessageBoxKind::Error, 10));
    EXPECT_FALSE(log.busyWhenShown);
    EXPECT_TRUE(log.Idle());
}

// A list just sent to its first row (as opening it does) is searched from
// there; a miss leaves it on that row, and an empty one finds nothing.
TEST_F(CursorScanTest, EngineSearchFromAFreshFirstRowFindsOrStaysThere) {
    BusyLog log;
    cursor.First();
    // The text may stand anywhere in the field: "opp" is found inside "loppu". The next search
    // shows that case does not matter either.
    EXPECT_TRUE(FindTextFromCurrent(cursor, &log, "opp", "NIMI"));
    EXPECT_EQ(Id(), 3);
    EXPECT_TRUE(log.shown.empty());

    cursor.First();
    EXPECT_TRUE(FindTextFromCurrent(cursor, &log, "ALKU", "NIMI")) << "the first row itself";
    EXPECT_EQ(Id(), 1);

    cursor.First();
    EXPECT_FALSE(FindTextFromCurrent(cursor, &log, "puuttuu", "NIMI"));
    EXPECT_EQ(Id(), 1);
    // Not just the same row: the cursor still counts as being at the beginning, as it was before
    // the search.
    EXPECT_TRUE(cursor.Bof());
    EXPECT_EQ(log.shown.size(), 1u);
    EXPECT_TRUE(log.Idle());

    cursor.EmptyTable();
    cursor.First();
    // Even an empty search text finds nothing without rows, and the miss is reported like any
    // other, as the second message.
    EXPECT_FALSE(FindTextFromCurrent(cursor, &log, "", "NIMI"));
    EXPECT_TRUE(cursor.Eof());
    EXPECT_EQ(log.shown.size(), 2u);
    EXPECT_TRUE(log.Idle());
}

TEST_F(CursorScanTest, EngineErrorsGiveBackTheControlsAndTheCursor) {
    BusyLog log;
    cursor.First();
    // The exception comes from reading the first row, when the busy state is already on, so
    // unwinding has to switch it off. The lambda names its return type because a body that only
    // throws would be taken as returning nothing.
    EXPECT_THROW(ScanForText(cursor, &log, "x", []() -> QString { throw std::runtime_error("read failed"); }),
                 std::runtime_error);
    EXPECT_TRUE(log.Idle());
}

TEST_F(CursorScanTest, WithTheProgramsHookTheScanShowsQtsWaitCursor) {
    ASSERT_NE(qGuiApp, nullptr);
    cursor.First();
    Qt::CursorShape during = Qt::ArrowCursor;
    // No BusyLog is made here, so the hook already installed is the one at work. The shape is read
    // inside the callback, since the cursor is back to normal once the scan returns; the null
    // controls show that a search needs no grid.
    ScanForText(cursor, nullptr, "LOPPU", [&] {
        const QCursor* shown = QGuiApplication::overrideCursor();
        during = shown != nullptr ? shown->shape() : Qt::ArrowCursor;
        return UpperName();
    });
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A table frame's busy pass over its cursor: the grid bound to it is switched
// off and on through the frame, and the pass ends on the row it started from.
TEST_F(CursorScanTest, CursorControlsKeepTheRowAndSwitchTheBoundControls) {
    BusyLog grid;
    CursorControls frame(&cursor, &grid);
    cursor.First();
    cursor.Next();
    {
        DatasetBusyScope busy(frame);
        EXPECT_EQ(grid.detached, 1);
        // Moves from row 2 to row 3, so the check after the block proves that the scope returned
        // to its bookmark.
        cursor.Last();
    }
    EXPECT_EQ(Id(), 2);
    EXPECT_TRUE(grid.Idle());

    // With the controls unbound, the frame must still answer for its cursor.
    frame.SetDataControls(nullptr);
    frame.DisableControls(); // nothing bound: nothing to switch
    EXPECT_TRUE(grid.Idle());
    EXPECT_FALSE(frame.IsEmpty());
    frame.GotoBookmark(QVariant()); // no position: the cursor stays
    EXPECT_EQ(Id(), 2);

    cursor.Close();
    EXPECT_TRUE(frame.IsEmpty()) << "a closed cursor has no rows";
    // A closed cursor gives an invalid bookmark, the same kind of value that GotoBookmark ignored
    // above.
    EXPECT_FALSE(frame.GetBookmark().isValid());
    EXPECT_TRUE(CursorControls().IsEmpty()) << "no cursor at all";
}

} // namespace
} // namespace orvel
