/*
 * Lets the user choose stock groups, builds an order proposal from them and shows it in a second
 * window where rows are edited, printed and ordered. The group window holds the list through
 * list_: the first command creates it, fills its work table and shows it, and later commands only
 * raise it until ChildClosed clears the pointer. Ordering goes one of two ways by targetMode_:
 * straight through OrderListOrdering, or by a message to an attached window. The row methods, the
 * editor and the build all work through TableForm, so code that moves or changes it has to bring
 * the grid back into step.
 */
#include "purchasing_windows/receiving/order_list_window.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/frames/older_table_component.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/products/stock_records.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "purchasing/receiving/order_list_ordering.h"
#include "purchasing/receiving/order_proposal.h"
#include "purchasing_windows/dialogs/order_list_row_editor.h"
#include "purchasing_windows/receiving/receiving_list_support.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The progress window of the build; "Peruuta" ends it.
class ProposalSlider : public OrderProposalProgress {
public:
    explicit ProposalSlider(QWidget* owner) : slider_(owner) { slider_.show(); }
    void StartGroup(const QString& text) override {
        slider_.setWindowTitle(text);
        // 0 of 1 empties the bar for the new group; the events are then processed so that the
        // title and the bar are drawn before the build goes on.
        slider_.SetProgress(0, 1);
        TVEK3Slider::ProcessEvents();
    }
    void SetPercent(int percent) override { slider_.SetProgress(percent, 100); }
    // The build keeps the event loop from running, so a click on "Peruuta" is only delivered by
    // the events processed here. The flag is read after that, never before.
    bool Cancelled() override {
        TVEK3Slider::ProcessEvents();
        return slider_.Cancelled == 1;
    }

private:
    TVEK3Slider slider_;
};

} // namespace

TUIP3Tilauslistval::TUIP3Tilauslistval(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Tilauslistval"));
    setWindowTitle(QStringLiteral("Valitse varastotyyppi"));
    RGVarastotyyppi = new QGroupBox(QStringLiteral("Varastotyyppi"), PanelForm);
    RGVarastotyyppi->setObjectName(QStringLiteral("RGVarastotyyppi"));
    auto* layout = new QVBoxLayout(RGVarastotyyppi);
    Items = new QButtonGroup(this);
    // The ids follow the order of the texts, and callers depend on them: "Kaikista" is 0 and
    // "Raaka-aineista" is 3, which means stock type 2. Reordering the texts changes what each
    // choice picks.
    int id = 0;
    for (const char* text : {"Kaikista", "Myyntituotteista", "Puolivalmisteista", "Raaka-aineista"}) {
        auto* item = new QRadioButton(QString::fromUtf8(text), RGVarastotyyppi);
        item->setObjectName(QStringLiteral("RGVarastotyyppi%1").arg(id));
        Items->addButton(item, id++);
        layout->addWidget(item);
    }
    Items->button(0)->setChecked(true);
    PanelLayout()->addWidget(RGVarastotyyppi, 0, 0);
}

int TUIP3Tilauslistval::ChosenItem() const {
    // checkedId gives -1 when nothing is checked; that counts as item 0, all groups.
    return std::max(0, Items->checkedId());
}

TLPxTilalist::TLPxTilalist(QWidget* owner, TVEK1Database* database)
    : TVEKPXGridval(owner, WorkstationGroup().WorkAlias, database, kWindowId) {
    setObjectName(QStringLiteral("TLPxTilalist"));
    WindowId = kWindowId;
    setWindowTitle(QStringLiteral("Tilauslista"));
    const ReceivingProductWidths widths = ReceivingProductWidthsOf(Settings().ProductNumberLength);
    AddGridColumn(PixelColumn(QStringLiteral("Ryhma"), QStringLiteral("Ryhmä"), 40));
    AddGridColumn(PixelColumn(QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero"), widths.number));
    AddGridColumn(PixelColumn(QStringLiteral("Tuotenimi"), QStringLiteral("Tuotenimi"), widths.name));
    AddGridColumn(PixelColumn(QStringLiteral("Yksikko"), QStringLiteral("Yksikkö"), 40));
    GridColumn quantity = PixelColumn(QStringLiteral("Maara"), QStringLiteral("Määrä"), 70);
    quantity.format = ColumnFormat::Fixed(2);
    quantity.titleAlignment = Qt::AlignRight;
    AddGridColumn(quantity);
    AddGridColumn(PixelColumn(QStringLiteral("Paiva"), QStringLiteral("Toim.päivä"), 80));

    MenuTTilaus = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTTilaus"), QStringLiteral("&Tilaa valitut tuotteet"),
                              QKeySequence(Qt::Key_F2));
    // Inserting an action the menu already holds moves it, so the command ends up first in the
    // menu.
    MenuTiedosto->insertAction(MenuTiedosto->actions().constFirst(), MenuTTilaus);
    TBCustom1->setText(QStringLiteral("Tilaa valitut"));
    TBCustom1->setToolTip(QStringLiteral("Tilaa valitut"));
    TBCustom1->setVisible(true);
    connect(MenuTTilaus, &QAction::triggered, this, [this] { MenuTTilausClick(); });
    connect(TBCustom1, &QAction::triggered, this, [this] { MenuTTilausClick(); });
    for (QAction* item : {TBLisaa, TBMuuta, MenuMLisaa, MenuMMuuta})
        item->setVisible(true);
    OpenTableForm();
    InitWindow();
}

TLPxTilalist::~TLPxTilalist() {
    DropWorkTable();
}

// A table left from an earlier run is removed first, so the window starts with an empty proposal
// and not with old rows.
void TLPxTilalist::PrepareTable(const QString&) {
    TDB1AVartilli frame(TableForm.get());
    DropWorkTable();
    TableForm->CreateTable();
}

// The work table belongs to this window alone: it goes with it.
void TLPxTilalist::DropWorkTable() {
    // This also runs from the destructor, where an escaping exception would end the program; a
    // failure is therefore only logged.
    try {
        // The grid lets go of the cursor before the table is closed and deleted, so that it does
        // not read from a table that is gone.
        DtsrcForm->SetCursor(nullptr);
        if (TableForm->Active())
            TableForm->Close();
        TDB1AVartilli frame(TableForm.get());
        if (frame.TableExists())
            TableForm->DeleteTable();
    } catch (const std::exception& error) {
        qWarning("dropping the order list's work table failed: %s", error.what());
    }
}

void TLPxTilalist::SetOrderTarget(int mode, QObject* window) {
    targetMode_ = mode;
    target_ = window;
}

// Together with ReadCurrentRow and ConsumeCurrentRow this allows a loop over the chosen rows: each
// consumed row leaves the selection, so the next call finds the following one, and false ends the
// loop.
bool TLPxTilalist::GotoFirstSelected() {
    const std::vector<store::Bookmark> chosen = SelectedBookmarks();
    if (chosen.empty() || !TableForm->GotoBookmark(chosen.front()))
        return false;
    FollowTable();
    return true;
}

int TLPxTilalist::ReadCurrentRow(COB1Vartilli& row) {
    TDB1AVartilli frame(TableForm.get());
    return frame.ReadInto(&row);
}

void TLPxTilalist::ConsumeCurrentRow() {
    // The selection goes by grid row, so the row is unchosen while it is still the current one;
    // after the deletion and reload that position may hold another product.
    DtsrcForm->UnselectRow(DtsrcForm->CurrentRow());
    TDB1AVartilli frame(TableForm.get());
    frame.DeleteRecord();
    ReloadRows();
    UpdateMenuState();
}

void TLPxTilalist::MenuTTilausClick() {
    if (targetMode_ == -1) {
        OrderSelected();
        return;
    }
    // target_ is a QPointer and turns null when the attached window is destroyed; the command then
    // does nothing. The message is posted, so the other window handles it after this click has
    // returned.
    if (target_)
        PostWindowMessage(target_, UM_COMMAND, kWindowId, 0);
}

void TLPxTilalist::OrderSelected() {
    // Only the answer yes prints; any other answer goes straight on to the ordering.
    if (AskQuestion(kQuestionPrintOrderList) == kResultYes)
        PrintSelected(nullptr);
    // The keys are copied out as group and product number before the ordering starts, because
    // ordering deletes rows and so cannot walk the selection itself. A bookmark that no longer
    // finds its row is left out.
    std::vector<OrderListKey> keys;
    for (const store::Bookmark& mark : SelectedBookmarks()) {
        if (TableForm->GotoBookmark(mark))
            keys.push_back({TableForm->FieldByName(QStringLiteral("Ryhma")).AsString(),
                            TableForm->FieldByName(QStringLiteral("Tuotenumero")).AsString()});
    }
    TDB1AVartilli frame(TableForm.get());
    OrderListOrdering(Database).Order(frame, keys, ReceivingToday());
    // Every chosen row was taken: ordered rows are gone, the others stay unchosen.
    DtsrcForm->UnselectAll();
    ReloadRows();
    ShowFirstRow();
    UpdateMenuState();
}

void TLPxTilalist::PrintSelected(QObject* sender) {
    PrintChosenRows(*this, sender);
}

void TLPxTilalist::MenuTTulostaClick(QAction* sender) {
    PrintSelected(sender);
}

void TLPxTilalist::ShowFirstRow() {
    TableForm->First();
    FollowTable();
}

// The editor lives on the stack for this one call and editor_ points to it meanwhile, which blocks
// refreshes and a second editor. The pointer must be cleared before RefreshIfIdle, or
// IsRefreshBlocked would still answer 1.
void TLPxTilalist::OpenEditor(std::uint8_t isNew) {
    if (editor_ != nullptr)
        return;
    TEPxTilalist editor(this, isNew);
    editor_ = &editor;
    editorNew_ = isNew;
    RunEditor(editor, isNew);
    editor_ = nullptr;
    RefreshIfIdle();
}

int TLPxTilalist::ShowRecordInEditor() {
    if (editor_ == nullptr)
        return 1;
    COB1Vartilli row;
    if (ReadCurrentRow(row) != 0)
        return 1;
    editor_->RowToFields(row);
    // Filling the fields is not a change by the user, so the modified mark is cleared after it,
    // not before.
    editor_->ClearModified();
    editor_->UpdateCaption();
    return 0;
}

int TLPxTilalist::StoreEditorToRecord() {
    if (editor_ == nullptr)
        return 1;
    COB1Vartilli row;
    editor_->FieldsToRow(row);
    TDB1AVartilli frame(TableForm.get());
    frame.WriteFields(&row);
    return 0;
}

void TLPxTilalist::AfterInsert() {
    if (editor_ != nullptr)
        editor_->ClearFields();
}

void TLPxTilalist::AfterSave() {
    if (editor_ != nullptr)
        editor_->FocusFirstField();
}

void TLPxTilalist::SearchByCode() {
    SearchProductNumber(*this);
}

TLPxTilalistVal::TLPxTilalistVal(QWidget* owner, TVEK1Database* database)
    : TLPxVarryhmaVal(owner, database, kWindowId, QStringLiteral("Valitse varastoryhmät tilauslistalle")) {
    setObjectName(QStringLiteral("TLPxTilalistVal"));
    MenuTTilalist = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTTilalist"), QStringLiteral("&Muodosta tilauslista"),
                                QKeySequence(Qt::Key_F2));
    MenuTiedosto->insertAction(MenuTiedosto->actions().constFirst(), MenuTTilalist);
    TBCustom1->setText(QStringLiteral("Muodosta tilauslista"));
    TBCustom1->setToolTip(QStringLiteral("Muodosta tilauslista"));
    TBCustom1->setVisible(true);
    connect(MenuTTilalist, &QAction::triggered, this, [this] { MenuTTilalistClick(); });
    connect(TBCustom1, &QAction::triggered, this, [this] { MenuTTilalistClick(); });
    InitWindow();
}

TLPxTilalistVal::~TLPxTilalistVal() {
    // The list goes while this object is still whole. Without an open list the pointer is null and
    // the delete does nothing.
    delete list_.data();
}

// When the construction or the build throws, the half-made list is deleted, which also nulls the
// QPointer, so the next click starts afresh. The return keeps the code below from using the null
// pointer.
void TLPxTilalistVal::MenuTTilalistClick() {
    if (!list_) {
        try {
            list_ = new TLPxTilalist(this, Database);
            BuildOrderList();
            list_->UpdateMenuState();
        } catch (const std::exception& error) {
            qWarning("making the order list failed: %s", error.what());
            delete list_.data();
            return;
        }
    }
    list_->show();
    list_->raise();
    list_->activateWindow();
}

void TLPxTilalistVal::BuildOrderList() {
    const std::vector<StockGroupValues> groups = SelectedGroups();
    OrderProposalResult result;
    {
        // The block ends the progress window before the grids are updated. A progress object set
        // from outside is used instead and is not deleted here.
        std::unique_ptr<ProposalSlider> slider;
        OrderProposalProgress* progress = proposalProgress;
        if (progress == nullptr) {
            slider = std::make_unique<ProposalSlider>(this);
            progress = slider.get();
        }
        TDB1AVartilli frame(list_->TableForm.get());
        result = BuildOrderProposal(groups, frame, Database, ReceivingToday(), progress);
    }
    // Only finished groups are unchosen: if three were chosen and doneGroups holds two of them,
    // the third stays chosen and the command can be given again for it after the list is closed.
    const QSet<QString> done(result.doneGroups.begin(), result.doneGroups.end());
    TDB1ATuoteryhma frame(TableForm.get());
    COB1Tuoteryhma group;
    for (int row = 0; row < DtsrcForm->rowCount(); ++row) {
        // The row is tested first, so the cursor moves only to chosen rows.
        if (!DtsrcForm->IsRowSelected(row) || !DtsrcForm->MoveCursorToRow(row))
            continue;
        if (frame.ReadInto(&group) == 0 && done.contains(group.Ryhmaindex))
            DtsrcForm->UnselectRow(row);
    }
    // The loop has left the table cursor on some later row, so it is put back to the top before
    // the window follows it.
    DtsrcForm->MoveCursorToRow(0);
    FollowTable();
    list_->RefreshIfIdle();
    list_->ShowFirstRow();
}

// type is the stored Varastolaji, one less than the item number of TUIP3Tilauslistval: item 1
// "Myyntituotteista" needs type 0. Rows that cannot be read stay unchosen.
void TLPxTilalistVal::SelectGroupsOfStockType(int type) {
    DtsrcForm->UnselectAll();
    TDB1ATuoteryhma frame(TableForm.get());
    COB1Tuoteryhma group;
    for (int row = 0; row < DtsrcForm->rowCount(); ++row) {
        if (DtsrcForm->MoveCursorToRow(row) && frame.ReadInto(&group) == 0 && group.Varastolaji == type)
            DtsrcForm->SelectRow(row);
    }
    DtsrcForm->MoveCursorToRow(0);
    FollowTable();
}

void TLPxTilalistVal::ChildClosed(int windowId) {
    if (windowId == TLPxTilalist::kWindowId && list_) {
        // deleteLater lets the closing window finish its own code before it is destroyed. list_ is
        // cleared at once because the QPointer would stay set until then, and the command would
        // raise the closing window instead of building a new list.
        list_->deleteLater();
        list_ = nullptr;
    }
}

} // namespace orvel
