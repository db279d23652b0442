/*
 * Builds and runs the window that the offer lists share: an offer grid, the current offer's
 * product rows below it and a read-only panel beside it. The constructor binds the business
 * object's cursor to the grid, lays out the widgets, then makes menus and columns. A change of row
 * reaches ShowCurrentOffer through RowChanged; it refills the panel and sets the product rows to
 * the offer's id. ApplyFilter and the searches move the same cursor an open editor works on, so
 * they ask RowHeldByEditor first and do nothing while an edit is under way.
 */
#include "sales_windows/offer_lists/offer_list_window.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/sales/offer_tables.h"
#include "platform/store/cursor_view.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "printing/offers/offer_print_controller.h"
#include "sales/offers/offer_business.h"
#include "sales/offers/offer_list_view.h"
#include "sales_windows/offer_editor/offer_dialogs.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "sales_windows/offer_lists/offer_list_logging.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/row_choice_menu.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The start sizes of the two splitters, in pixels.
constexpr int kOfferGridStart = 260;
constexpr int kRowGridStart = 140;
constexpr int kGridsStart = 880;
constexpr int kPanelStart = 380;

// A menu item placed before another item of the same menu.
QAction* InsertMenuItem(QMenu* menu, QAction* before, const QString& name, const QString& caption,
                        const QKeySequence& shortcut = {}) {
    // The helper has already put the item in the menu, so it is taken out and put back in front of
    // the other one. removeAction detaches an action without deleting it, so pointer, name and
    // shortcut stay valid.
    QAction* item = AddMenuItem(menu, name, caption, shortcut);
    menu->removeAction(item);
    menu->insertAction(before, item);
    return item;
}

QAction* InsertMenuSeparator(QMenu* menu, QAction* before, const QString& name) {
    QAction* separator = AddMenuSeparator(menu, name);
    menu->removeAction(separator);
    menu->insertAction(before, separator);
    return separator;
}

// The side panel: label and the view field it shows.
struct OfferDetailField {
    const char* label;
    const char* field;
};

// Each field name is used three ways: as the key in DetailFields, as the name ShowCurrentOffer
// reads from the view, and behind "DBEdit" as the widget's object name, so TARJOUSNO gives
// DBEditTARJOUSNO. Labels are decoded as UTF-8 because of their umlauts, field names as Latin-1.
constexpr OfferDetailField kOfferDetailFields[] = {
    {"Asiakas", "CALC_ASIAKASNIMI"},
    {"Osasto", "CALC_ASIAKASOSASTO"},
    {"Puhelin", "LOOK_ASIAKASPUH"},
    {"Sähköposti", "LOOK_ASIAKASEMAIL"},
    {"Yhteyshenkilö", "LOOK_HENKNIMI"},
    {"Yhteyshenkilön puhelin", "LOOK_PUHELIN"},
    {"Yhteyshenkilön matkapuhelin", "LOOK_MATKAPUH"},
    {"Yhteyshenkilön sähköposti", "LOOK_EMAIL"},
    {"Tarjousnumero", "TARJOUSNO"},
};

} // namespace

// The derived lists run their own constructor bodies after this one, so menus, columns and the
// first InitWindow are done before they hide or add commands. Virtual calls made from here reach
// the overrides of this class, not those of a derived list.
TUIL3Tarjous::TUIL3Tarjous(QWidget* owner, int windowId, std::int32_t state, const QString& caption)
    : TUIL3Tilaus(owner), ListCaption(caption), filter_(state) {
    WindowId = windowId;
    setWindowTitle(caption);
    PrintOffer = &PrintOfferThroughForm;
    ChoosePrint = &ChooseOfferPrint;

    GridForm = new TVEK3Grid(this);
    GridForm->setObjectName(QStringLiteral("GridForm"));
    GridForm->EnableMultiSelect();
    Grid = GridForm;
    // The base binds the business object's table to the grid it finds in the
    // middle of the window; the grid then moves into the split, taken out of
    // the middle first so that the window does not delete it.
    setCentralWidget(GridForm);
    AttachBusiness();
    // Taking the grid out leaves it without an owner until SplitVaaka adopts it below, so nothing
    // between the two may leave the constructor early.
    takeCentralWidget();

    SplitForm = new QSplitter(Qt::Horizontal, this);
    SplitForm->setObjectName(QStringLiteral("SplitForm"));
    SplitVaaka = new QSplitter(Qt::Vertical, SplitForm);
    SplitVaaka->setObjectName(QStringLiteral("SplitVaaka"));
    GridTuote = new GridFrame(SplitVaaka, QStringLiteral("DtsrcTuote"));
    GridTuote->setObjectName(QStringLiteral("GridTuote"));
    // A splitter takes in a widget as soon as it is created as its child, so GridTuote is already
    // inside. Adding both again in this order puts the offers on top, and setSizes goes by that
    // order: 260 for the offers, 140 for the rows.
    SplitVaaka->addWidget(GridForm);
    SplitVaaka->addWidget(GridTuote);
    SplitVaaka->setSizes({kOfferGridStart, kRowGridStart});
    auto* panel = new QWidget(SplitForm);
    panel->setObjectName(QStringLiteral("PanelTiedot"));
    BuildDetailPanel(panel);
    SplitForm->addWidget(SplitVaaka);
    SplitForm->addWidget(panel);
    // The sizes act as proportions: 880 + 380 is 1260, and the splitter shares out whatever the
    // real width has more or less than that.
    SplitForm->setSizes({kGridsStart, kPanelStart});
    // A wider window widens the grids, not the panel.
    SplitForm->setStretchFactor(0, 1);
    SplitForm->setStretchFactor(1, 0);
    setCentralWidget(SplitForm);
    // UpdateMenuItems uses the menu items without testing them for null, so they have to exist
    // before InitWindow and whatever it sets off.
    BuildMenus();
    SetupColumns();
    InitWindow();
    resize(1280, 600);
}

TUIL3Tarjous::~TUIL3Tarjous() {
    // WeightWindow is a QPointer, so it is null if the window has gone already, and deleting null
    // does nothing.
    delete WeightWindow.data();
    // rows_ is a member and is destroyed right after this body, while GridTuote is a child widget
    // that lives until the QWidget base is destroyed. Without this the grid would still point into
    // a deleted table.
    if (GridTuote != nullptr)
        GridTuote->SetDataSet(nullptr);
}

// Makes one field per entry of kOfferDetailFields. The panel owns the fields; DetailFields keeps
// plain pointers to them, through which ShowCurrentOffer fills them.
void TUIL3Tarjous::BuildDetailPanel(QWidget* panel) {
    auto* form = new QFormLayout(panel);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const OfferDetailField& entry : kOfferDetailFields) {
        auto* field = new QLineEdit(panel);
        const QString name = QString::fromLatin1(entry.field);
        field->setObjectName(QStringLiteral("DBEdit") + name);
        field->setReadOnly(true);
        form->addRow(QString::fromUtf8(entry.label), field);
        DetailFields[name] = field;
    }
}

void TUIL3Tarjous::BuildMenus() {
    // New offers come from the main menu's offer window or from a template.
    for (QAction* item : {MenuMLisaa, TBLisaa}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    // Everything inserted before MenuTEsikat lands directly above it, so the calls read in menu
    // order: to open, to processed, to template, separator MenuTN2, then MenuTEsikat. The next two
    // calls do the same above MenuTN1.
    MenuTAvoimeksi = InsertMenuItem(MenuTiedosto, MenuTEsikat, QStringLiteral("MenuTAvoimeksi"),
                                    QStringLiteral("Siirrä &avoimeksi"));
    MenuTKasitellyksi = InsertMenuItem(MenuTiedosto, MenuTEsikat, QStringLiteral("MenuTKasitellyksi"),
                                       QStringLiteral("Siirrä &käsitellyksi"));
    MenuTPohjaksi =
        InsertMenuItem(MenuTiedosto, MenuTEsikat, QStringLiteral("MenuTPohjaksi"), QStringLiteral("Siirrä &pohjaksi"));
    MenuTN2 = InsertMenuSeparator(MenuTiedosto, MenuTEsikat, QStringLiteral("MenuTN2"));
    MenuTN3 = InsertMenuSeparator(MenuTiedosto, MenuTN1, QStringLiteral("MenuTN3"));
    MenuTSahkoinen =
        InsertMenuItem(MenuTiedosto, MenuTN1, QStringLiteral("MenuTSahkoinen"), QStringLiteral("Tulosta sä&hköinen"));

    // The inherited search item is kept and given a new text. MenuHTarjousno is a second name for
    // the same action, so enabling or hiding one does it to both.
    MenuHHae->setText(QStringLiteral("&Tarjousnumerolla"));
    MenuHTarjousno = MenuHHae;
    MenuHAsiakas = AddMenuItem(MenuHae, QStringLiteral("MenuHAsiakas"), QStringLiteral("&Asiakasnimellä"));
    MenuHSeuraava =
        AddMenuItem(MenuHae, QStringLiteral("MenuHSeuraava"), QStringLiteral("&Seuraava"), QKeySequence(Qt::Key_F3));
    // There is nothing to continue until a customer name has been found; FindCustomerName turns
    // the item on after a hit.
    MenuHSeuraava->setEnabled(false);

    // insertMenu does not take ownership of a menu, so the window is made its parent and deletes
    // it.
    MenuNayta = new QMenu(QStringLiteral("&Näytä"), this);
    MenuNayta->setObjectName(QStringLiteral("MenuNayta"));
    menuBar()->insertMenu(MenuHyvaksy, MenuNayta);
    MenuNAsiakas = AddMenuItem(MenuNayta, QStringLiteral("MenuNAsiakas"), QStringLiteral("&Asiakkaan tarjoukset"));
    MenuNKasittelija =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNKasittelija"), QStringLiteral("Käsitt&elijän tarjoukset"));
    MenuNTarjouspv =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNTarjouspv"), QStringLiteral("&Tarjouspäivä aikavälillä"));
    MenuNSeurantapv =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNSeurantapv"), QStringLiteral("&Seurantapäivä aikavälillä"));
    MenuNKaikki = AddMenuItem(MenuNayta, QStringLiteral("MenuNKaikki"), QStringLiteral("&Kaikki"));
    AddMenuSeparator(MenuNayta, QStringLiteral("MenuNN1"));
    MenuNPaino = AddMenuItem(MenuNayta, QStringLiteral("MenuNPaino"), QStringLiteral("Tarjouksen paino"));

    // Assigns just the RowChoiceMenu part of this window, filling it with the items made for the
    // new menu. It has to come before the code that uses those items.
    RowChoiceMenu::operator=(AddRowChoiceMenu(this, MenuHyvaksy));
    ShowRowChoiceButtons(TBCustom1, TBCustom2);

    connect(MenuTAvoimeksi, &QAction::triggered, this, [this] { MoveSelected(kOfferOpen); });
    connect(MenuTKasitellyksi, &QAction::triggered, this, [this] { MoveSelected(kOfferProcessed); });
    connect(MenuTPohjaksi, &QAction::triggered, this, [this] { MoveSelected(kOfferTemplate); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { PrintSelected(true); });
    connect(MenuHAsiakas, &QAction::triggered, this, [this] { SearchByCustomerName(); });
    connect(MenuHSeuraava, &QAction::triggered, this, [this] { SearchNext(); });
    connect(MenuNAsiakas, &QAction::triggered, this, [this] { ShowCustomerOffers(); });
    connect(MenuNKasittelija, &QAction::triggered, this, [this] { ShowHandlerOffers(); });
    connect(MenuNTarjouspv, &QAction::triggered, this, [this] { ShowOfferDateRange(); });
    connect(MenuNSeurantapv, &QAction::triggered, this, [this] { ShowFollowUpRange(); });
    connect(MenuNKaikki, &QAction::triggered, this, [this] { ShowAllOffers(); });
    connect(MenuNPaino, &QAction::triggered, this, [this] { ShowOfferWeight(); });
    // One handler serves both the menu item and the toolbar button, so the two cannot drift apart.
    const auto selectCurrent = [this] { GridForm->SelectRow(); };
    const auto selectAll = [this] { GridForm->SelectAll(); };
    connect(MenuVValinta, &QAction::triggered, this, selectCurrent);
    connect(TBCustom1, &QAction::triggered, this, selectCurrent);
    connect(MenuVValkaikki, &QAction::triggered, this, selectAll);
    connect(TBCustom2, &QAction::triggered, this, selectAll);
    connect(MenuVValpois, &QAction::triggered, this, [this] { GridForm->UnselectRow(); });
    connect(MenuVPoiskaikki, &QAction::triggered, this, [this] { GridForm->UnselectAll(); });
}

// OfferBusiness and View cast without a check to the two types made here. An override that returns
// other types would break both.
std::unique_ptr<CVEK3Business> TUIL3Tarjous::CreateBusinessObject() {
    return std::make_unique<CBUS3Tarjous>(std::make_unique<TDV3Tarjous>());
}

// Picks the editor by the list's situation, not by the argument, which is unused. The template
// flag is tested first: it gives TUIE3TarjousE with window state 0, even though the list's own
// state is kOfferTemplate. Otherwise the processed list gets TUIE3TarjousA and the other states
// TUIE3TarjousE, both with the list's state. All of them are handed the list's own business
// object.
std::unique_ptr<TVEK3Tilaus> TUIL3Tarjous::CreateDocument(std::uint8_t) {
    const QString title = QStringLiteral("Tarjous");
    if (newFromTemplate_)
        return std::make_unique<TUIE3TarjousE>(this, OfferBusiness(), true, 0, title);
    if (State() == kOfferProcessed)
        return std::make_unique<TUIE3TarjousA>(this, OfferBusiness(), true, State(), title);
    return std::make_unique<TUIE3TarjousE>(this, OfferBusiness(), true, State(), title);
}

// The editor works on the list's own business object, so its edit shows as a cursor state other
// than Browse. With no table, or a closed one, there is no row to hold and the answer is false.
bool TUIL3Tarjous::RowHeldByEditor() const {
    const TVEK3Table* table = Table();
    return table != nullptr && table->VEKTable.Active() && table->VEKTable.State() != store::CursorState::Browse;
}

// A cancelled dialog and a choice of some other kind of print both give false, and destination
// then keeps the value the caller gave it.
bool ChooseOfferPrint(QWidget* owner, bool electronic, int& destination) {
    TUIP3TulvalTarjous dialog(owner, electronic);
    if (dialog.exec() != kModalResultOk || dialog.Kind() != kOfferPrintKind)
        return false;
    destination = dialog.Destination();
    return true;
}

CBUS3Tarjous* TUIL3Tarjous::OfferBusiness() const {
    return static_cast<CBUS3Tarjous*>(Business.get());
}

// A null table stays null through the cast; ReloadList, RefreshList and ShowCurrentOffer rely on
// that and test the result.
TDV3Tarjous* TUIL3Tarjous::View() const {
    return static_cast<TDV3Tarjous*>(Table());
}

// ColumnsBuilt makes a second call do nothing, as running the body again would add the columns
// twice.
void TUIL3Tarjous::SetupColumns() {
    if (ColumnsBuilt == 1)
        return;
    AddGridColumn(GridForm, QStringLiteral("TILAPAIVA"), 1, QStringLiteral("Seurantapäivä"), 70);
    AddGridColumn(GridForm, QStringLiteral("TARJOUSPAIVA"), 1, QStringLiteral("Tarjouspaiva"), 70);
    // These columns show texts that are looked up by the ids in the row, so each gets a compute
    // function instead of a plain field.
    const struct {
        const char* field;
        const char* caption;
        int pixels;
    } lookups[] = {{"CALC_ASIAKASNIMI", "Asiakas", 217},
                   {"LOOK_HENKNIMI", "Henkilö", 217},
                   {"LOOK_KASITTELIJA", "Käsittelijä", 150}};
    for (const auto& lookup : lookups) {
        GridColumn column;
        column.field = QString::fromLatin1(lookup.field);
        column.caption = QString::fromUtf8(lookup.caption);
        column.pixels = lookup.pixels;
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        column.reads = TDV3Tarjous::ReferenceFields();
        // The field name is copied into the function because column is moved into the grid and the
        // loop variable goes away. The ids come from the row passed in, not from the cursor, so
        // cells of rows other than the current one get their own texts.
        column.compute = [this, field = column.field](const GridRowValues& row) {
            OfferRowRefs refs;
            refs.partyId = static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSID")).ToInt());
            refs.nameId = static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSNIMIID")).ToInt());
            refs.contactId = static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSHENKID")).ToInt());
            refs.handlerId = static_cast<std::int32_t>(row.Field(QStringLiteral("KASITTELIJAID")).ToInt());
            return store::Value(View()->LookupText(field, refs));
        };
        GridForm->AddGridColumn(std::move(column));
    }
    AddGridColumn(GridForm, QStringLiteral("TARJOUSYHT"), 0, QStringLiteral("Tarjoussumma"), 70,
                  ColumnFormat::Fixed(2));
    // The parties of a page are read together before its cells are painted.
    GridForm->source()->SetPageReadHook(
        [this](const std::vector<store::ViewRow>& rows, const store::CursorView& view) {
            // Without the id field in the view there is nothing to collect and the hook leaves;
            // the cells still ask LookupText one by one.
            const int party = view.FieldIndex(QStringLiteral("SIDOSID"));
            if (party < 0)
                return;
            // One id per row, in row order and with repeats: rows of parties 7, 9 and 7 pass on 7,
            // 9, 7.
            std::vector<std::int32_t> ids;
            ids.reserve(rows.size());
            for (const store::ViewRow& row : rows)
                ids.push_back(static_cast<std::int32_t>(row.At(party).ToInt()));
            View()->PrefetchParties(ids);
        },
        {QStringLiteral("SIDOSID")});

    AddGridColumn(GridTuote, QStringLiteral("TUOTETUNNUS"), 1, QStringLiteral("Tuotetunnus"),
                  ProductNumberColumnWidth());
    AddGridColumn(GridTuote, QStringLiteral("TUOTENIMI"), 1, QStringLiteral("Tuotenimi"), ProductNameColumnWidth());
    AddGridColumn(GridTuote, QStringLiteral("MAARA"), 0, QStringLiteral("Määrä"), 70, ColumnFormat::Fixed(2));
    AddGridColumn(GridTuote, QStringLiteral("YKSIKKO"), 1, QStringLiteral("Yksikkö"), 40);
    // The number of decimals is read once, when the columns are built, so a later change of the
    // setting does not reach a window already open.
    AddGridColumn(GridTuote, QStringLiteral("HINTA"), 0, QStringLiteral("Hinta"), 70,
                  ColumnFormat::Fixed(Settings().SalesPriceDecimals));
    AddGridColumn(GridTuote, QStringLiteral("ALENNUS"), 1, QStringLiteral("Alennus"), 44);
    ColumnsBuilt = 1;
}

// The state is stored before All() is called, because ApplyFilter takes the state from the filter
// it is given.
void TUIL3Tarjous::ShowState(int state) {
    filter_.SetState(state);
    ApplyFilter(filter_.All(), {});
}

// Zero in a filter field means that it does not limit the list. With all seven at zero the state
// alone decides and FilterByState is enough; a single value, say handlerId 12, sends the whole
// filter to FilterOffers. A new field in OfferFilter has to be added to this test, or a filter
// that sets just that field would be ignored.
void TUIL3Tarjous::ApplyFilter(const OfferFilter& filter, const QString& captionSuffix) {
    if (RowHeldByEditor())
        return;
    if (filter.partyId == 0 && filter.nameVersionId == 0 && filter.handlerId == 0 && filter.offerDateFrom == 0 &&
        filter.offerDateTo == 0 && filter.stateDateFrom == 0 && filter.stateDateTo == 0)
        OfferBusiness()->OfferDao()->FilterByState(filter.state);
    else
        OfferBusiness()->OfferDao()->FilterOffers(filter);
    // Built from ListCaption and not from the present title, so that suffixes do not pile up when
    // one filter follows another.
    setWindowTitle(captionSuffix.isEmpty() ? ListCaption : ListCaption + QLatin1Char(' ') + captionSuffix);
    ReloadList();
}

// The remembered lookup texts go first, so that the reloaded rows fetch them anew. Menus and panel
// come last because the reload can leave the list empty or on another offer.
void TUIL3Tarjous::ReloadList() {
    if (TDV3Tarjous* view = View())
        view->ForgetLookups();
    if (Table() != nullptr && Table()->VEKTable.Active())
        GridForm->Reload();
    UpdateMenuState();
    ShowCurrentOffer();
}

// Drops the lookup texts before the base refreshes, for the same reason as in ReloadList, and
// hands back the base's result unchanged after the panel has been redrawn.
std::uint8_t TUIL3Tarjous::RefreshList() {
    if (TDV3Tarjous* view = View())
        view->ForgetLookups();
    const std::uint8_t result = TUIL3Tilaus::RefreshList();
    ShowCurrentOffer();
    return result;
}

void TUIL3Tarjous::UpdatePrintSearch(bool isEmpty) {
    // The offers print through their own form, not through the grid's print.
    // A command a list hides stays off, shortcut and all.
    for (QAction* item : {MenuTEsikat, MenuTTulosta, TBTulosta, MenuTSahkoinen})
        item->setEnabled(item->isVisible() && !isEmpty && PickId == 0);
    // The search depends on rows alone and stays on when PickId is set, unlike the print commands
    // above.
    MenuHHae->setEnabled(!isEmpty);
    TBHae->setEnabled(!isEmpty);
}

// The base runs first, so that the settings made here are the ones that last.
void TUIL3Tarjous::UpdateMenuItems(bool isEmpty) {
    TUIL3Tilaus::UpdateMenuItems(isEmpty);
    for (QAction* item : {MenuTAvoimeksi, MenuTKasitellyksi, MenuTPohjaksi, MenuHAsiakas, MenuNAsiakas, MenuNPaino,
                          MenuVValinta, MenuVValkaikki, MenuVValpois, MenuVPoiskaikki, TBCustom1, TBCustom2})
        item->setEnabled(item->isVisible() && !isEmpty);
    // The item is just turned off here. A list with rows does not turn it on, since that takes a
    // hit in FindCustomerName or SearchNext.
    if (isEmpty)
        MenuHSeuraava->setEnabled(false);
    // Repeated at each update, because the base method called above may set these two as well.
    MenuMLisaa->setEnabled(false);
    TBLisaa->setEnabled(false);
}

void TUIL3Tarjous::RowChanged() {
    ShowCurrentOffer();
}

// Fills the side panel first and the product rows after it. An empty list or a missing view clears
// the fields; otherwise lookup fields are read through the view's lookup and the rest straight
// from the current record.
void TUIL3Tarjous::ShowCurrentOffer() {
    TDV3Tarjous* view = View();
    const bool empty = view == nullptr || IsEmpty();
    for (const auto& [field, edit] : DetailFields) {
        if (empty)
            edit->clear();
        else if (TDV3Tarjous::IsLookupField(field))
            edit->setText(view->CurrentLookupText(field));
        else
            edit->setText(view->VEKTable.FieldByName(field).AsString());
    }
    // A failure in the product rows is logged and goes no further, so the panel filled above stays
    // and moving through the list still works.
    try {
        // The rows' table is made at the first call that has a view, since it needs the view's
        // database, and is then kept. The grid holds a pointer into it, which the destructor has
        // to undo.
        if (!rows_ && view != nullptr) {
            rows_ = std::make_unique<TDB3Tarjousrivi>(view->Database, true);
            GridTuote->SetDataSet(&rows_->VEKTable);
        }
        if (rows_) {
            // An empty list has no current offer to ask for an id, so the range is set to 0
            // instead.
            rows_->SetRangeInt(empty ? 0 : CurrentOfferId());
            GridTuote->Reload();
        }
    } catch (const std::exception& error) {
        qCWarning(lcOfferLists) << "the rows of the current offer could not be shown:" << error.what();
    }
}

// Plain space toggles the current row's selection and does not reach the base. Space with a
// modifier, or any key while PickId is set, goes on to the base.
bool TUIL3Tarjous::FormKeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && PickId == 0) {
        GridForm->ToggleRowSelection();
        return true;
    }
    return TUIL3Tilaus::FormKeyDown(key);
}

// The seed is copied and cleared at once, so it prefills this prompt and not the next. A cancelled
// prompt or an empty text leaves the list where it is.
void TUIL3Tarjous::SearchByOfferNumber() {
    QString text = SearchSeed;
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan tarjousnumerolla"), QStringLiteral("Anna tarjousno"),
                                   12, text, 1);
    }
    if (accepted && !text.isEmpty())
        GotoOfferNumber(text);
}

// Whether the locate hit is judged by the offer it landed on, not by its return value. Looking for
// 1050 and landing on 1051, the comparison fails and the bookmark brings the cursor back to where
// it started.
bool TUIL3Tarjous::GotoOfferNumber(const QString& number) {
    if (IsEmpty() || RowHeldByEditor())
        return false;
    store::Cursor& cursor = Table()->VEKTable;
    const store::Bookmark start = cursor.GetBookmark();
    OfferBusiness()->OfferDao()->LocateCodeText(number);
    const bool found =
        cursor.FieldByName(QStringLiteral("TARJOUSNO")).AsString().compare(number, Qt::CaseInsensitive) == 0;
    if (!found)
        cursor.GotoBookmark(start);
    // The cursor was moved behind the grid's back, on a miss as well, so the grid is brought into
    // line in both cases.
    GridForm->FollowCursor();
    return found;
}

void TUIL3Tarjous::SearchByCustomerName() {
    if (IsEmpty())
        return;
    QString text;
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan asiakasta nimellä tai nimen osalla"),
                                   QStringLiteral("Anna nimi tai nimen osa"), 30, text, 1);
    }
    if (accepted && !text.isEmpty())
        FindCustomerName(text);
}

bool TUIL3Tarjous::FindCustomerName(const QString& text) {
    if (IsEmpty() || RowHeldByEditor())
        return false;
    // Kept for SearchNext, which repeats the search with the same text without asking again.
    searchedName_ = text;
    // SearchText starts with the row the cursor is on, so going to the first row includes that row
    // in the search.
    Table()->VEKTable.First();
    const bool found = Table()->SearchText(QStringLiteral("CALC_ASIAKASNIMI"), text);
    MenuHSeuraava->setEnabled(found);
    GridForm->FollowCursor();
    return found;
}

void TUIL3Tarjous::SearchNext() {
    if (IsEmpty() || RowHeldByEditor() || searchedName_.isEmpty())
        return;
    // Not found, the search returns to the offer it started from; past the
    // last offer there is nothing left to search and the cursor stays there.
    store::Cursor& cursor = Table()->VEKTable;
    // Steps off the current offer, which would otherwise be found again. With hits in rows 3 and 8
    // and the cursor on 3, the search starts at 4 and stops at 8.
    cursor.Next();
    bool found = false;
    if (cursor.Eof())
        ShowErrorMessage(kErrorNothingFound);
    else
        found = Table()->SearchText(QStringLiteral("CALC_ASIAKASNIMI"), searchedName_);
    MenuHSeuraava->setEnabled(found);
    GridForm->FollowCursor();
}

// Shares PrintSelected with the electronic command; false asks for the ordinary print choice.
void TUIL3Tarjous::MenuTTulostaClick(QAction* sender) {
    (void)sender;
    PrintSelected(false);
}

} // namespace orvel
