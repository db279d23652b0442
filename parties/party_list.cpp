/*
 * Lists the parties of one role, customers or suppliers, with a details panel below, and offers
 * searching, sorting, filtering, mail, contacts and memos for the current row. The rows come from
 * a view that SetPartyView supplies, while names, addresses and phones come from a separate lookup
 * keyed by party id, which is refreshed when data may have changed. The constructor makes the
 * menus and BuildList the grid and panel, so SetPartyView has to be done before the columns are
 * built. Menu choices change the view's index or filter and then go through ReloadView, which
 * redraws grid, menus and details together.
 */
#include "parties/party_list.h"

#include "core/message_catalogue.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_views.h"
#include "parties/key_number_prompt.h"
#include "parties/mail_to.h"
#include "parties/party_card.h"
#include "parties/party_memo.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/menus/help.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>

Q_LOGGING_CATEGORY(lcPartyList, "orvel.parties.lists")

namespace orvel {

namespace {

// An action group is exclusive by default, so checking one item unchecks the others of its group.
// setChecked does not emit triggered, so code can set the mark without starting the item's
// command.
QAction* CheckItem(QMenu* menu, QActionGroup* group, const PartyMenuItem& entry, bool checked) {
    QAction* item = AddMenuItem(menu, QString::fromLatin1(entry.name), QString::fromUtf8(entry.caption));
    item->setCheckable(true);
    item->setChecked(checked);
    group->addAction(item);
    return item;
}

// Each logical column takes two grid columns, caption and value: column 1 uses grid columns 2 and
// 3.
QLabel* DetailRow(QWidget* panel, QGridLayout* grid, int row, int column, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, panel);
    auto* view = new QLabel(panel);
    view->setObjectName(name);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    view->setFrameShape(QFrame::StyledPanel);
    view->setMinimumWidth(view->fontMetrics().averageCharWidth() * 30);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(view, row, column * 2 + 1);
    return view;
}

// The search menu's order of the kinds: key, number, name, postcode, town, phone.
constexpr int kSearchMenuOrder[] = {0, 1, 3, 2, 4, 5};

} // namespace

// Only menus and their connections are made here. The grid, the view and the detail labels do not
// exist yet, so nothing in this constructor may reload or sort.
PartyList::PartyList(QWidget* owner, const PartyListTexts& texts) : PartyTableList(owner), texts_(texts) {
    setObjectName(QString::fromLatin1(texts.listName));
    setWindowTitle(QString::fromUtf8(texts.caption));
    WindowId = texts.windowId;

    // The loop sets the order in the menu, but each action is stored under its search kind, so
    // SearchItems[2] is the postcode search although it comes fourth.
    for (int kind : kSearchMenuOrder)
        SearchItems[kind] = AddMenuItem(MenuHae, QString::fromLatin1(texts.searchItems[kind].name),
                                        QString::fromUtf8(texts.searchItems[kind].caption));
    MenuHAakkos = SearchItems[0];
    MenuHPostino = SearchItems[2];
    MenuHPostitoimi = SearchItems[4];
    MenuHSeuraava =
        AddMenuItem(MenuHae, QStringLiteral("MenuHSeuraava"), QStringLiteral("&Seuraava"), QKeySequence(Qt::Key_F3));
    MenuHSeuraava->setEnabled(false);
    // The window holds the action as well as the menu, which ties F3 to the window itself.
    addAction(MenuHSeuraava);
    MenuHHae->setVisible(false);
    for (int kind = 0; kind < 6; ++kind)
        connect(SearchItems[kind], &QAction::triggered, this, [this, kind] {
            SearchSeed.clear();
            Search(kind);
        });
    connect(MenuHSeuraava, &QAction::triggered, this, [this] { MenuF3Click(); });

    MenuLajittelu = AddMenu(menuBar(), QStringLiteral("MenuLajittelu"), QStringLiteral("&Lajittelu"));
    auto* sorts = new QActionGroup(this);
    MenuLAakkos = CheckItem(MenuLajittelu, sorts, {"MenuLAakkos", "&Aakkosilla"}, true);
    NumberSortItem = CheckItem(MenuLajittelu, sorts, texts.sortByNumber, false);
    MenuLPostino = CheckItem(MenuLajittelu, sorts, {"MenuLPostino", "&Postinumerolla"}, false);
    AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN1"));
    auto* selections = new QActionGroup(this);
    MenuLKaikki = CheckItem(MenuLajittelu, selections, texts.allParties, true);
    SelectionItem = CheckItem(MenuLajittelu, selections, texts.selection, false);
    AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN2"));
    auto* actives = new QActionGroup(this);
    MenuLAktiiviset = CheckItem(MenuLajittelu, actives, texts.activeParties, true);
    MenuLEiaktiiviset = CheckItem(MenuLajittelu, actives, texts.inactiveParties, false);
    // The position in this array is the order number that SortBy expects: 0 name, 1 number, 2
    // postcode.
    const QAction* sortItems[] = {MenuLAakkos, NumberSortItem, MenuLPostino};
    for (int order = 0; order < 3; ++order)
        connect(sortItems[order], &QAction::triggered, this, [this, order] { SortBy(order); });
    connect(MenuLKaikki, &QAction::triggered, this, [this] { MenuAllClick(); });
    connect(SelectionItem, &QAction::triggered, this, [this] { MenuSelectionClick(); });
    connect(MenuLAktiiviset, &QAction::triggered, this, [this] { MenuActiveClick(0); });
    connect(MenuLEiaktiiviset, &QAction::triggered, this, [this] { MenuActiveClick(1); });
    connect(TBApua, &QAction::triggered, this, [] { ShowHelpContents(); });
}

// The contact window has this list as its owner. Deleting it here, and not in the QObject
// destructor, means it goes while the list's own members still exist.
PartyList::~PartyList() {
    if (ContactWindow)
        delete ContactWindow.data();
}

// SetupColumns uses view_ without a null check, so the view must be set by the time AttachBusiness
// returns. InitWindow comes last, when the labels that ShowDetails fills are in place.
void PartyList::BuildList() {
    Grid = new TVEK3Grid(this);
    AttachBusiness();
    SetupColumns();

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    auto* panel = new QWidget(splitter);
    panel->setObjectName(QStringLiteral("PanelTiedot"));
    auto* details = new QGridLayout(panel);
    ViewLahiosoite = DetailRow(panel, details, 0, 0, QStringLiteral("ViewLahiosoite"), QStringLiteral("Katuosoite"));
    ViewPostiosoite =
        DetailRow(panel, details, 1, 0, QStringLiteral("ViewPostiosoite"), QStringLiteral("Postitoimipaikka"));
    ViewMaa = DetailRow(panel, details, 2, 0, QStringLiteral("ViewMaa"), QStringLiteral("Maa"));
    ViewPuhelin = DetailRow(panel, details, 0, 1, QStringLiteral("ViewPuhelin"), QStringLiteral("Puhelin"));
    ViewFaksi = DetailRow(panel, details, 1, 1, QStringLiteral("ViewFaksi"), QStringLiteral("Faksi"));
    ViewEmail = DetailRow(panel, details, 2, 1, QStringLiteral("ViewEmail"), QStringLiteral("Sähköposti"));
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);
    // The panel was created as the splitter's child first, so the grid is inserted at place 0 to
    // stand above it. The stretch factor then gives extra height to the grid.
    splitter->insertWidget(0, Grid);
    splitter->setStretchFactor(0, 1);
    setCentralWidget(splitter);
    resize(900, 560);
    InitWindow();
}

// Both pointers are borrowed: the list does not delete them, and they must stay valid as long as
// it uses them.
void PartyList::SetPartyView(TVEK3Table* table, PartyListView* view) {
    table_ = table;
    view_ = view;
}

// The plain list has no editor. A list that answers true from HasEditor has to override this,
// since OpenEditor then goes on to the base class.
std::unique_ptr<TVEK3Editdb> PartyList::CreateEditor(std::uint8_t) {
    return nullptr;
}

// The cast is unchecked, so a derived list's business object has to be a CBUS3Sidosdet.
CBUS3Sidosdet* PartyList::PartyBusiness() const {
    return static_cast<CBUS3Sidosdet*>(Business.get());
}

std::unique_ptr<DA3OrvelDbObj> PartyList::ReadPickedRow() {
    return ReadCurrentParty();
}

// The number is a field of the row itself. The other columns are computed: each cell takes the
// row's SIDOSID and asks the lookup for that party's value.
void PartyList::SetupColumns() {
    AddGridColumn(QString::fromLatin1(texts_.numberField), 1, QString::fromUtf8(texts_.numberCaption), 8);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } lookups[] = {
        {"NIMI", texts_.nameCaption, 30}, {"NIMI2", "Osasto", 30}, {"PUHELIN", "Puhelin", 20}, {"FAKSI", "Faksi", 20}};
    QStringList shown;
    for (const auto& lookup : lookups) {
        GridColumn column;
        column.field = QString::fromLatin1(lookup.field);
        column.caption = QString::fromUtf8(lookup.caption);
        column.width = lookup.width;
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        shown << column.field;
        // The name is resolved to an index once, and both lambdas keep the index by value, so
        // painting a cell needs no search by column name.
        const int lookupColumn = PartyDetailsLookup::ColumnIndex(column.field);
        column.compute = [this, lookupColumn](const GridRowValues& row) {
            return view_->LookupValue(static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSID")).ToInt()),
                                      lookupColumn);
        };
        column.text = [this, lookupColumn](const GridRowValues& row) {
            return view_->LookupText(static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSID")).ToInt()),
                                     lookupColumn);
        };
        // Names the row field that the two lambdas read, as they use nothing else from the row.
        column.reads = QStringList{QStringLiteral("SIDOSID")};
        Grid->AddGridColumn(std::move(column));
    }
    // The parties of a page are read together before its cells are painted,
    // the columns the list shows only; those of the first screen come with
    // its rows in one statement.
    view_->Lookup().SetPageColumns(shown);
    if (GridModel* model = Grid->source()) {
        // The hook finds SIDOSID by its position in the view it is given, then has the details of
        // all rows passed to it read in one go.
        model->SetPageReadHook(
            [this](const std::vector<store::ViewRow>& rows, const store::CursorView& view) {
                view_->ReadPageDetails(rows, view.FieldIndex(QStringLiteral("SIDOSID")));
            },
            {QStringLiteral("SIDOSID")});
        model->SetFirstScreenJoin(view_->Lookup().PageJoin(QStringLiteral("SIDOSID")));
    }
    ColumnsBuilt = 1;
}

void PartyList::OpenEditor(std::uint8_t isNew) {
    if (HasEditor())
        TVEK3Tablelist::OpenEditor(isNew);
}

void PartyList::UpdateMenuItems(bool isEmpty) {
    // The base class sets its own states first; the lines after it then hide the editing commands
    // of a list without an editor.
    TVEK3Tablelist::UpdateMenuItems(isEmpty);
    ToolBarS1->setVisible(HasEditor());
    MenuMuokkaa->menuAction()->setVisible(HasEditor());
    for (QAction* item : SearchItems)
        item->setEnabled(!isEmpty);
    // "Next" is only switched off here. Turning it on is left to TextSearch, which knows whether
    // there was a hit.
    if (isEmpty)
        MenuHSeuraava->setEnabled(false);
}

std::uint8_t PartyList::RefreshList() {
    // The lookup is refreshed before the rows are read again, so that the new rows are not shown
    // with old names and phones.
    if (view_ != nullptr)
        view_->Lookup().Refresh();
    return TVEK3Tablelist::RefreshList();
}

// Used after a change of index or filter. The menu state and the details depend on the current
// row, so they are updated after the grid.
void PartyList::ReloadView() {
    if (view_ != nullptr)
        view_->Lookup().Refresh();
    if (Grid != nullptr)
        Grid->Reload();
    UpdateMenuState();
    RowChanged();
}

// Kinds 0 to 2 seek the nearest key in the matching sort order. Kinds 3 to 5 look for text row by
// row and can be continued with F3.
void PartyList::Search(int kind) {
    if (kind < 0 || kind > 5 || IsEmpty())
        return;
    const PartySearchPrompt& entry = texts_.searches[kind];
    const std::optional<QString> answer =
        AskSearch(QString::fromUtf8(entry.caption), QString::fromUtf8(entry.label), entry.length, entry.textMode);
    // Cancel returns before the reset below, so an earlier text search can still be continued. An
    // accepted blank answer ends it.
    if (!answer)
        return;
    const QString& text = *answer;
    ContinueKind = 0;
    MenuHSeuraava->setEnabled(false);
    if (text.trimmed().isEmpty())
        return;
    switch (kind) {
    case 0:
        GotoAlphaKey(text.toUpper());
        break;
    case 1:
        GotoNumber(text);
        break;
    case 2:
        GotoPostcode(text);
        break;
    default:
        // Town is kind 4 here, so ContinueKind becomes 2 and TextSearch asks the view for its kind
        // 5. Zero is kept for "nothing to continue".
        ContinueKind = kind - 2;
        LastSearch = text;
        // A new search starts from the first row, wherever the cursor stood.
        table_->VEKTable.First();
        TextSearch(ContinueKind, text);
        break;
    }
}

// Kinds 1 name, 2 town, 3 phone: the view's search kinds 4 to 6.
void PartyList::TextSearch(int kind, const QString& text) {
    bool found = false;
    try {
        found = view_->SearchNext(kind + 3, text);
    } catch (const std::exception& error) {
        // A failed search is logged and then treated as no hit, as found is still false.
        qCWarning(lcPartyList) << "search failed:" << error.what();
    }
    if (Grid != nullptr)
        Grid->FollowCursor();
    // F3 stays available only after a hit; a miss also clears ContinueKind, which MenuF3Click
    // checks.
    MenuHSeuraava->setEnabled(found);
    if (!found)
        ContinueKind = 0;
    RowChanged();
}

void PartyList::MenuF3Click() {
    if (ContinueKind == 0 || IsEmpty())
        return;
    // Steps off the last hit first, so that the search goes on from the row after it.
    table_->VEKTable.Next();
    if (table_->VEKTable.Eof()) {
        // Past the last row: nothing more to find.
        ShowErrorMessage(kErrorNothingFound);
        MenuHSeuraava->setEnabled(false);
        ContinueKind = 0;
        return;
    }
    TextSearch(ContinueKind, LastSearch);
}

// The seek needs the index of the same order, so the list is sorted first if it has to be. A
// postcode searched in name order gives SortBy(2), then GotoNearestKey with kind 3. An empty text
// changes the sorting only.
void PartyList::GotoNearest(int order, const QString& text) {
    if (SortOrder != order)
        SortBy(order);
    if (!text.isEmpty() && !IsEmpty()) {
        {
            // The seek and the grid's placing of the found row with the
            // screen below it see one state of the files, under one read
            // lock rather than one each.
            const store::SharedRead together(table_ != nullptr ? table_->VEKTable.connection() : nullptr);
            // The view's nearest-key kinds are the sort orders plus one.
            view_->GotoNearestKey(order + 1, order == 0 ? text.toUpper() : text);
            if (Grid != nullptr)
                Grid->FollowCursor();
        }
        // Posted after the shared read has ended, so the row-change handling does not run under
        // that lock.
        PostWindowMessage(this, UM_ROWCHANGED);
    }
}

void PartyList::GotoAlphaKey(const QString& text) {
    GotoNearest(0, text);
}

void PartyList::GotoNumber(const QString& text) {
    GotoNearest(1, text);
}

void PartyList::GotoPostcode(const QString& text) {
    GotoNearest(2, text);
}

// Also called from code, as by GotoNearest, so it checks the menu item itself. An order outside 0
// to 2 is ignored before anything changes.
void PartyList::SortBy(int order) {
    QAction* items[] = {MenuLAakkos, NumberSortItem, MenuLPostino};
    if (order < 0 || order > 2)
        return;
    items[order]->setChecked(true);
    if (order == 0)
        view_->SetNameIndex();
    else if (order == 1)
        view_->SetNumberIndex();
    else
        view_->SetPostcodeIndex();
    SortOrder = order;
    ReloadView();
}

// Applies the whole remembered selection, the active flag included. The view's result is passed
// on; MenuSelectionClick takes 1 to mean that all parties are shown.
int PartyList::ApplyRememberedSelection() {
    const int result =
        view_->ApplySelection(Selection.salespersonId, Selection.firstGroup, Selection.lastGroup, Selection.active);
    ReloadView();
    return result;
}

void PartyList::MenuActiveClick(std::int16_t active) {
    (active == 0 ? MenuLAktiiviset : MenuLEiaktiiviset)->setChecked(true);
    // The flag is remembered in Selection, so later selections and the "all parties" command keep
    // to it.
    Selection.active = active;
    ApplyRememberedSelection();
}

// The click has already checked the selection item by the time this runs, so each way out sets the
// mark again to fit what was chosen.
void PartyList::MenuSelectionClick() {
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = AskSelection();
    }
    if (!accepted) {
        // Cancel changes nothing, the checked item included.
        const bool plain = Selection.salespersonId == 0 && (Selection.firstGroup == 0 || Selection.lastGroup == 0);
        (plain ? MenuLKaikki : SelectionItem)->setChecked(true);
        return;
    }
    (ApplyRememberedSelection() == 1 ? MenuLKaikki : SelectionItem)->setChecked(true);
}

void PartyList::MenuAllClick() {
    MenuLKaikki->setChecked(true);
    view_->ApplyActiveFilter(Selection.active);
    ReloadView();
}

// Called directly after reloads and text searches, so it must cope with an empty list; ShowDetails
// then blanks the labels.
void PartyList::RowChanged() {
    ShowDetails();
}

// 0 stands for "no current party", and the callers here test for it before they look anything up.
std::int32_t PartyList::CurrentPartyId() {
    if (IsEmpty())
        return 0;
    // The list's rows carry the party id as their record id; a row that
    // cannot be read (ReadNew logs why) counts as no party.
    const std::unique_ptr<DA3OrvelDbObj> row = table_->ReadNew();
    return row ? row->RecordId : 0;
}

void PartyList::ShowDetails() {
    const std::int32_t id = CurrentPartyId();
    const bool empty = id == 0;
    // Without a party each label gets an empty text and the lookup is not asked.
    const auto text = [&](const char* column) {
        return empty ? QString() : view_->LookupValue(id, QString::fromLatin1(column)).ToString();
    };
    ViewLahiosoite->setText(text("LAHIOSOITE"));
    ViewPostiosoite->setText(text("POSTIOSOITE"));
    ViewMaa->setText(text("MAA"));
    ViewPuhelin->setText(text("PUHELIN"));
    ViewFaksi->setText(text("FAKSI"));
    ViewEmail->setText(text("EMAIL"));
}

// ---- the parts of the main-menu lists

int PartyList::SaveEditor() {
    // The check applies only when the open editor is a PartyCard; for another editor, or none, the
    // cast gives null and the save goes straight on. An answer of 1 stops the save and is returned
    // as its result.
    auto* card = dynamic_cast<PartyCard*>(Editor);
    if (card != nullptr && card->ConfirmKeyAndNumber() == 1)
        return 1;
    const int result = TVEK3Tablelist::SaveEditor();
    // Result 0 means saved. The lookup is then refreshed, as the grid's name and phone columns
    // read from it and not from the row.
    if (result == 0 && view_ != nullptr)
        view_->Lookup().Refresh();
    return result;
}

QAction* PartyList::AddRealphabetiseItem(const QString& name) {
    MenuMN2 = AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN2"));
    QAction* item = AddMenuItem(MenuMuokkaa, name, QStringLiteral("&Aakkostusta"));
    connect(item, &QAction::triggered, this, [this] { RealphabetiseCurrent(); });
    return item;
}

void PartyList::AddMailCommands(const QString& buttonText, const QIcon& icon) {
    // This is an action directly on the menu bar, without a submenu, so a click on it starts the
    // mail at once.
    MenuSSahkoposti = menuBar()->addAction(QStringLiteral("&Sähköposti"));
    MenuSSahkoposti->setObjectName(QStringLiteral("MenuSSahkoposti"));
    TBSahkoposti = TBCustom1;
    TBSahkoposti->setText(buttonText);
    TBSahkoposti->setToolTip(buttonText);
    if (!icon.isNull())
        TBSahkoposti->setIcon(icon);
    TBSahkoposti->setVisible(true);
    connect(MenuSSahkoposti, &QAction::triggered, this, [this] { MailCurrentParty(); });
    connect(TBSahkoposti, &QAction::triggered, this, [this] { MailCurrentParty(); });
}

void PartyList::MailCurrentParty() {
    const std::int32_t id = CurrentPartyId();
    if (id == 0)
        return;
    OpenMailTo(view_->LookupValue(id, QStringLiteral("EMAIL")).ToString());
}

// Changes the sort key and the number of the current party without opening its card. The work is
// done on a party object read for this purpose, which is discarded unless the prompt is accepted
// and the number is free.
void PartyList::RealphabetiseCurrent() {
    std::unique_ptr<DO3Sidosdet> party = ReadCurrentParty();
    if (!party)
        return;
    TUIP3Aakkosno prompt(this, QString::fromUtf8(texts_.keyNumberCaption), QStringLiteral("Aakkostustekijä"), 30,
                         QString::fromUtf8(texts_.numberLabel), 0);
    const RoleFields role = RoleFieldsOf(*party);
    // The number is a reference into the party, so assigning to it below changes the object that
    // is written.
    std::int32_t& partyNumber = role.number;
    prompt.SetKey(party->AAKKOSID);
    prompt.SetNumber(partyNumber);
    int answer = QDialog::Rejected;
    {
        OwnWindowScope scope(this);
        answer = prompt.exec();
    }
    if (answer == QDialog::Accepted) {
        const std::int32_t number = prompt.GetNumber();
        // The number is looked for among the rows of the view, which then
        // goes back to the party.
        const store::Bookmark here = table_->VEKTable.GetBookmark();
        // An unchanged number is not looked up, or the party would find its own row and be
        // refused.
        const bool taken = number != partyNumber && table_->LocateInt(QString::fromLatin1(texts_.numberField), number);
        table_->VEKTable.GotoBookmark(here);
        // A number already in use leaves the party as it was; the prompt is closed by then and has
        // to be opened again.
        if (taken) {
            ShowErrorMessage(texts_.numberTakenMessage, QString::number(number));
        } else {
            // The key is stored in upper case, the same form GotoNearest gives to a text sought in
            // name order.
            party->AAKKOSID = prompt.GetKey().toUpper();
            partyNumber = number;
            // The row read holds the group by id only; the write copies the
            // group's code into the row, so the group is read whole first.
            if (const std::int32_t groupId = DO3Sidoslaji::GetRefId(role.group.get()); groupId != 0)
                DO3Sidoslaji::AssignRef(role.group, CDAO3Sidoslaji::FindById(groupId, 0, table_->Database));
            PartyBusiness()->UpdateKeyAndNumber(party.get());
        }
    }
    // The cursor must be back in browse state before the list is read again. This and the refresh
    // run after a cancelled prompt too.
    if (table_->VEKTable.State() != store::CursorState::Browse)
        table_->VEKTable.Cancel();
    RefreshList();
}

// One contact window is kept per list. It is created and given its party on the first call; later
// calls only bring it to the front.
void PartyList::ShowContactWindow(QWidget* (*create)(QWidget* owner, std::uint8_t pick)) {
    if (!ContactWindow) {
        ContactWindow = create(this, 0);
        if (!ContactWindow)
            return;
        std::unique_ptr<DO3Sidosdet> party = ReadCurrentParty();
        FollowContacts(party.get());
        // Without a current party FollowContacts closes the window, and closing can clear the
        // pointer through ChildClosed, so it is tested again.
        if (!ContactWindow)
            return;
    }
    ContactWindow->show();
    ContactWindow->raise();
}

// Does nothing while no contact window is open, so it can be called on any row change.
void PartyList::FollowContacts(const DO3Sidosdet* party) {
    if (!ContactWindow)
        return;
    if (party == nullptr)
        ContactWindow->close();
    else
        QMetaObject::invokeMethod(ContactWindow, "SetPartyId", Q_ARG(int, party->RecordId));
}

// Takes over the memo window, which is destroyed on return whether or not it was shown. It runs
// only if LoadMemo gives 0, and the party object lives until Exec has ended.
void PartyList::ShowPartyMemo(std::unique_ptr<PartyMemoWindow> memo) {
    std::unique_ptr<DO3Sidosdet> party = ReadCurrentParty();
    if (!party)
        return;
    if (memo->LoadMemo(party.get()) == 0) {
        OwnWindowScope scope(this);
        memo->Exec();
    }
}

void PartyList::ChildClosed(int windowId) {
    if (windowId == texts_.contactWindowId && ContactWindow) {
        // The window may still be in the middle of closing, so its deletion waits for the event
        // loop. The pointer is cleared at once, and the next ShowContactWindow makes a new window.
        ContactWindow->deleteLater();
        ContactWindow = nullptr;
    }
}

} // namespace orvel
