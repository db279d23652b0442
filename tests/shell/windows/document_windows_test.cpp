#include "core/settings_values.h"
#include "data/frames/business.h"
#include "data/frames/dao.h"
#include "data/registers/register_tables_codes.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/document_window.h"
#include "shell/windows/document_window_list.h"
#include "shell/windows/window_messages.h"
#include "tests/support/key_input.h"
#include "tests/support/register_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

// Width grows in proportion to length and loses its fraction: 30 * 177 / 24 = 221.25 gives 221,
// and 12 * 177 / 24 = 88.5 gives 88, not 89. Length 0 gives width 0.
TEST(ProductColumnWidths, FollowTheFieldLengthAt177PixelsFor24Characters) {
    struct Case {
        int length;
        int pixels;
    };
    const Case cases[] = {{24, 177}, {30, 221}, {12, 88}, {40, 295}, {48, 354}, {1, 7}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ColumnWidthForLength(c.length), c.pixels) << c.length;

    // Settings() is shared by the whole test program, so the lengths are kept here and put back at
    // the end. The checks between are EXPECT, not ASSERT, so a failed one still reaches the
    // restoring lines.
    const std::int16_t number = Settings().ProductNumberLength;
    const std::int16_t name = Settings().ProductNameLength;
    Settings().ProductNumberLength = 24;
    Settings().ProductNameLength = 40;
    EXPECT_EQ(ProductNumberColumnWidth(), 177);
    EXPECT_EQ(ProductNameColumnWidth(), 295);
    Settings().ProductNumberLength = number;
    Settings().ProductNameLength = name;
}

// States 0 and 100 share one prefix, while 10 and 20 have their own.
TEST(OfferCaption, ThePrefixFollowsTheOfferState) {
    const std::pair<int, const char*> cases[] = {
        {0, "Tarjous : "}, {100, "Tarjous : "}, {10, "Tarjouspohja : "}, {20, "Muutetaan tarjousta : "}};
    for (const auto& [mode, prefix] : cases)
        EXPECT_EQ(OfferCaptionPrefix(mode), QString::fromUtf8(prefix)) << mode;
}

// An order window with two fields, as small as a document window gets.
class OrderWindow : public TVEK2Tilaus {
public:
    // The fields go on the tab page, and first-then-second is the order in which Enter moves the
    // focus when it acts as Tab.
    OrderWindow() : TVEK2Tilaus(nullptr, "Tilaus : 1001") {
        auto* layout = new QVBoxLayout(TabSivu1);
        EditFirst = new QLineEdit(TabSivu1);
        EditSecond = new QLineEdit(TabSivu1);
        layout->addWidget(EditFirst);
        layout->addWidget(EditSecond);
    }
    QLineEdit* EditFirst;
    QLineEdit* EditSecond;
};

// Sets EnterActsAsTab for one scope and puts the earlier value back, also when the test leaves the
// scope early. Declare it before the window: the default button already differs right after the
// window is constructed.
class EnterAsTabSetting {
public:
    explicit EnterAsTabSetting(bool on) : previous_(Settings().EnterActsAsTab) { Settings().EnterActsAsTab = on; }
    ~EnterAsTabSetting() { Settings().EnterActsAsTab = previous_; }

private:
    bool previous_;
};

TEST(DocumentWindow, EnterSavesOrMovesOnByTheSetting) {
    {
        EnterAsTabSetting off(false);
        OrderWindow window;
        EXPECT_EQ(window.windowTitle(), "Tilaus : 1001");
        EXPECT_EQ(window.Title, "Tilaus : 1001");
        EXPECT_EQ(window.Modified, 0);
        EXPECT_EQ(window.PageControl->currentWidget(), window.TabSivu1);
        EXPECT_EQ(window.PageControl->tabText(0), "Sivu");
        EXPECT_TRUE(window.BtnOK->isDefault());
        window.show();
        window.EditFirst->setFocus();
        // With the setting off, Return in a field reaches the default button, so the window closes
        // with the OK result.
        test::PressKey(window.EditFirst, Qt::Key_Return);
        EXPECT_FALSE(window.isVisible()) << "Enter pressed the default button Taltioi";
        EXPECT_EQ(window.result(), kModalResultOk);
    }
    {
        EnterAsTabSetting on(true);
        OrderWindow window;
        EXPECT_FALSE(window.BtnOK->isDefault());
        window.show();
        window.activateWindow();
        window.EditFirst->setFocus();
        // The same key now moves the focus to the second field, and the window stays open because
        // no default button takes it.
        test::PressKey(window.EditFirst, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.focusWidget(), window.EditSecond);
        // Esc is "&Sulje ikkuna".
        test::PressKey(window.EditSecond, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), kModalResultCancel);
    }
}

// A list of payment terms standing in for an offer list; its document window
// edits one term's code.
class DocumentTermDao : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override {
        return std::make_unique<TDB3Maksehto>(database);
    }
};

class DocumentTermBusiness : public CVEK3Business {
public:
    DocumentTermBusiness() : CVEK3Business(std::make_unique<TDB3Maksehto>()) {}
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override {
        return std::make_unique<DocumentTermDao>(std::move(table));
    }
    void AssignNewIds() override { AssignNewId(GetDao()->GetDataObject()); }
};

// Held by reference in the list and its documents, so it must outlive both. A loadResult other
// than 0 makes the load fail, and refuseClose makes a document reject closing.
struct DocumentLog {
    int made = 0;
    int loadResult = 0;
    bool refuseClose = false;
};

class TermDocument : public TVEK3Tilaus {
public:
    TermDocument(QWidget* list, DocumentLog& log)
        : TVEK3Tilaus(list, OfferCaptionPrefix(0), 0, 1), log_(log), list_(list) {
        // Counted at construction, so a document whose load then fails is counted too.
        ++log_.made;
    }
    int LoadDocument() override { return log_.loadResult; }

protected:
    bool FormCloseQuery() override { return !log_.refuseClose; }
    void FormClose() override {
        TVEK3Tilaus::FormClose();
        // Posted, not sent: the list deletes the document on this message, which must not happen
        // while the document is still running its own close.
        PostWindowMessage(list_, UM_CHILDCLOSED, ListWindowId::TUIE3TarjousE, 0);
    }

private:
    DocumentLog& log_;
    QWidget* list_;
};

class DocumentTermList : public TUIL3Tilaus {
public:
    // The set-up calls stand in this constructor because virtual calls made from a base
    // constructor would not reach the overrides below. The grid must exist before columns are
    // added to it.
    DocumentTermList(DocumentLog& log) : TUIL3Tilaus(nullptr), log_(log) {
        WindowId = ListWindowId::TUIL3TarjousAvoi;
        Grid = new TVEK3Grid(this);
        AttachBusiness();
        InitWindow();
        SetupColumns();
    }
    std::unique_ptr<CVEK3Business> CreateBusinessObject() override { return std::make_unique<DocumentTermBusiness>(); }
    std::unique_ptr<TVEK3Tilaus> CreateDocument(std::uint8_t) override {
        return std::make_unique<TermDocument>(this, log_);
    }
    void SetupColumns() override {
        if (ColumnsBuilt == 0)
            AddGridColumn(Grid, "MAKSEHTOTUNNUS", 1, "Tunnus", ProductNumberColumnWidth());
    }

private:
    DocumentLog& log_;
};

// The log is a fixture member and the lists are locals of the test bodies, so a list still holding
// an open document is destroyed before the log.
class DocumentListTest : public test::RegisterWindowFixture {
protected:
    std::unique_ptr<DocumentTermList> Open() {
        auto list = std::make_unique<DocumentTermList>(log);
        list->OpenTableWithIndex("UNQ_MAKSEHTO");
        list->show();
        return list;
    }
    // A row written by someone else while the list shows.
    void StoreTerm(const QString& code) {
        // A separate business object writes the row, so the open list learns of it only by
        // refreshing. A failed ASSERT here leaves this helper, not the calling test.
        DocumentTermBusiness business;
        business.GetDao()->GetTable()->OpenTable();
        auto* row = static_cast<DO3Maksehto*>(business.GetDao()->GetDataObject());
        row->MAKSEHTOTUNNUS = code;
        ASSERT_EQ(business.Save(1), 0);
    }
    DocumentLog log;
};

TEST_F(DocumentListTest, TheDocumentWindowStaysBesideTheListUntilItHasClosed) {
    auto list = Open();
    // 177 pixels is the width for a length of 24.
    EXPECT_EQ(list->Grid->DBGrid->columnWidth(0) >= 177, true);
    EXPECT_EQ(list->ColumnsBuilt, 0) << "the grid-taking AddGridColumn leaves ColumnsBuilt";

    list->MenuMLisaa->trigger();
    TVEK3Tilaus* document = list->DocumentEditor();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->isVisible());
    EXPECT_FALSE(document->isModal());
    EXPECT_EQ(document->IsNew, 1);
    EXPECT_EQ(document->windowTitle(), "Tarjous : ");
    EXPECT_EQ(list->DocumentClosed, 0);

    // Only one editor: Lisää and Muuta do nothing while it is open.
    list->MenuMLisaa->trigger();
    list->TBLisaa->trigger();
    EXPECT_EQ(log.made, 1);

    // Activating the list brings the document window to the front.
    QApplication::setActiveWindow(list.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), document);

    // A new document lets the list refresh; the row stored meanwhile shows.
    StoreTerm("30");
    list->RefreshList();
    EXPECT_EQ(list->Grid->source()->rowCount(), 1);

    // Closing: 200 is sent at once, the window's own id is posted and deletes it.
    document->BtnSulje->click();
    EXPECT_EQ(list->DocumentClosed, 1);
    // The document is marked closed but still exists, since its posted message has not been
    // delivered yet.
    EXPECT_NE(list->DocumentEditor(), nullptr);
    QCoreApplication::sendPostedEvents(list.get());
    EXPECT_EQ(list->DocumentEditor(), nullptr);
    EXPECT_TRUE(list->MenuMMuuta->isEnabled());

    // Muuta opens a window on the stored row; now the list does not refresh
    // under it.
    list->MenuMMuuta->trigger();
    ASSERT_NE(list->DocumentEditor(), nullptr);
    EXPECT_EQ(list->DocumentEditor()->IsNew, 0);
    StoreTerm("40");
    list->RefreshList();
    // The store now holds 30 and 40, but the list still shows one row because an existing row is
    // being edited.
    EXPECT_EQ(list->Grid->source()->rowCount(), 1);
    list->DocumentEditor()->BtnOK->click();
    QCoreApplication::sendPostedEvents(list.get());
    EXPECT_EQ(list->DocumentEditor(), nullptr);
    EXPECT_EQ(list->Grid->source()->rowCount(), 2) << "closing refreshes the list";
    // One window from Lisää and one from Muuta; the triggers ignored earlier made none.
    EXPECT_EQ(log.made, 2);
}

TEST_F(DocumentListTest, AFailedLoadOrARefusedCloseKeepsTheProtocolInStep) {
    auto list = Open();
    log.loadResult = 1;
    list->MenuMLisaa->trigger();
    // A failed load drops the new window at once, without waiting for a posted message, and leaves
    // DocumentClosed at 1 so that the next Lisää can open one.
    EXPECT_EQ(list->DocumentEditor(), nullptr);
    EXPECT_EQ(list->DocumentClosed, 1);
    EXPECT_EQ(log.made, 1);

    log.loadResult = 0;
    list->MenuMLisaa->trigger();
    TVEK3Tilaus* document = list->DocumentEditor();
    ASSERT_NE(document, nullptr);
    log.refuseClose = true;
    document->BtnSulje->click();
    // Flushing here shows that a refused close posted nothing that would delete the window.
    QCoreApplication::sendPostedEvents(list.get());
    EXPECT_TRUE(document->isVisible());
    EXPECT_EQ(list->DocumentClosed, 0);
    EXPECT_EQ(list->DocumentEditor(), document);

    // Must be cleared before Esc, which goes through the same close query as the button.
    log.refuseClose = false;
    test::PressKey(document->TabSivu1, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(list.get());
    EXPECT_EQ(list->DocumentEditor(), nullptr);
    list->MenuMLisaa->trigger();
    EXPECT_NE(list->DocumentEditor(), nullptr) << "Lisää works again";
}

} // namespace
} // namespace orvel
