/*
 * Builds the sales order window and routes its events. The constructor makes the order first, then
 * the two pages, the buttons and the menus, then the row model and the form state, and last the
 * editing layers, since later steps use the objects of the earlier ones. From then on menu items
 * and the table's cursor call the window's row moves and dialog commands, while accepted picks and
 * closed child windows go to the header layer first and to the entry layer if it declines them.
 * The shown page decides which menus are visible and enabled. Closing asks the saving layer, then
 * tells the owner and runs the closing callback.
 */
#include "sales_windows/order_window/sales_order_window.h"

#include "core/settings_values.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_address_box.h"
#include "sales_windows/order_window/order_earlier_documents.h"
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_header_editor.h"
#include "sales_windows/order_window/order_page_building.h"
#include "sales_windows/order_window/order_preorder_command.h"
#include "sales_windows/order_window/order_row_text.h"
#include "sales_windows/order_window/order_rows_model.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/order_source.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace orvel {

namespace {

// Names the window's stored state section and is also the id sent to the owner on closing, so a
// change here affects both.
constexpr int kWindowId = ListWindowId::TEPxMyyntilaLA;
// wParam of UM_CHILDCLOSED to a list whose document window closes.
constexpr int kDocumentWindowClosed = 200;
// Lines the row table shows without scrolling.
constexpr int kVisibleLines = 12;

// The sales order's address boxes: the delivery customer's above the invoicing customer's.
const AddressBoxNaming kCustomerBoxNaming{{"asno", "asiakas", "osasto", "lahios", "postios"},
                                          {"asno", "asiakas", "osasto", "lahios", "postios"},
                                          {"Asiakasnumero", "Nimi", "Osasto", "Lähiosoite", "Postiosoite"},
                                          "Puhelin",
                                          "asiak",
                                          "",
                                          {"Toimitusosoite", "Laskutusosoite"},
                                          {"Toim", "Lasku"}};

// Two decimals suit the sums; the quantity and the gross and net prices pass their own number.
NumberEdit* MakeAmount(QWidget* parent, const QString& name, int decimals = 2) {
    return MakeNumberField(parent, name, kAmountDigits, decimals);
}

} // namespace

// The base is constructed first, so the build methods can use its page control, button panel and
// popup menu. The source may be null: the window then gets no saving layer and closes without a
// question.
TEPxMyyntila::TEPxMyyntila(QWidget* owner, int callerState, const QString& caption,
                           std::unique_ptr<SalesOrderSource> source)
    : TVEK2Tilaus(owner, caption), order_(std::make_unique<BC1Myyntila>()), source_(std::move(source)),
      callerState_(callerState), baseCaption_(caption) {
    setObjectName(QStringLiteral("TEPxMyyntila"));
    order_->Init();
    BuildHeaderPage();
    BuildProductPage();
    BuildButtons();
    BuildMenus();
    rowsModel_ = new OrderRowsModel(*order_, this);
    // setModel gives the view a new selection model, so the connection below has to follow it;
    // made earlier, it would watch the wrong object.
    TableRivit->setModel(rowsModel_);
    connect(TableRivit->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    TableRivitActiveCellChanged(current.row() + 1);
            });
    formState_ = new FormStateKeeper(this);
    // FormCreate gives the row model its layout and activates the form state, so both must exist
    // by now.
    FormCreate();
    // The editing layers are still null at this point, so code reached from ClearOrder must not
    // use them without a check.
    ClearOrder(true);
    // The quantity and price fields show the decimals the settings ask for.
    if (Settings().PatientMode) {
        // This mode changes just these two captions; the fields beside them stay the same.
        LblTilausnumero->setText(QStringLiteral("Potilas"));
        LblTilausmerkki->setText(QStringLiteral("Työ"));
    }
    // The layers receive the whole window by reference, so they are made when its widgets, model
    // and empty order are in place.
    entryEditor_ = new OrderEntryEditor(*this);
    headerEditor_ = new OrderHeaderEditor(*this);
    new OrderPreorderCommand(*this);
    new OrderEarlierDocuments(*this);
    if (source_)
        saveCommands_ = new OrderSaveCommands(*this);
}

TEPxMyyntila::~TEPxMyyntila() {
    // The bases hide the window and take its children down after this body
    // has run, and a field with the focus then loses it. The editing layers
    // watch the fields' focus and editing through filters and connections
    // and reach into this window, so they go first, while it is whole.
    delete headerEditor_;
    // While the entry editor is being destroyed, a test of this pointer finds null instead of a
    // freed object.
    headerEditor_ = nullptr;
    delete entryEditor_;
    entryEditor_ = nullptr;
    // Nor may the table report a moved cursor to a window being destroyed.
    DisconnectFields(this);
}

// Creates the fields first and the layouts after them, because the layout tables copy the field
// pointers at the moment they are written.
void TEPxMyyntila::BuildHeaderPage() {
    TabMyynti = NameHeaderPage(PageControl, TabSivu1, QStringLiteral("TabMyynti"), QStringLiteral("M&yyntisivu"));
    QWidget* page = TabMyynti;
    MakeHandlerFields(page, *this);
    EditMyyja = MakeTextField(page, QStringLiteral("EditMyyja"), 8);
    ViewMyyja = MakeViewField(page, QStringLiteral("ViewMyyja"), 30);
    SBMyyja = MakeSpeedButton(page, QStringLiteral("SBMyyja"));
    // The address fields and their buttons are passed as addresses of members, so this call fills
    // them in: the delivery customer's six first, then the invoicing customer's six. The handler
    // and salesperson widgets are passed as plain pointers and must have been made already.
    QVBoxLayout* left = MakePartyColumn(
        page,
        {&EditToimasno, &EditToimasiakas, &EditToimosasto, &EditToimlahios, &EditToimpostios, &ViewToimpuh,
         &EditLaskuasno, &EditLaskuasiakas, &EditLaskuosasto, &EditLaskulahios, &EditLaskupostios, &ViewLaskupuh},
        {&SBToimasiak, &SBLaskuasiak}, kCustomerBoxNaming,
        {{"LblKasittelija", "Käsittelijä", EditKasittelija, {EditKasittelija, SBKasittelija, ViewKasittelija}},
         {"LblMyyja", "Myyjä", EditMyyja, {EditMyyja, SBMyyja, ViewMyyja}}});
    // Has to come before the table below, which reads the pointers set here. By default Qt's tab
    // order also follows the order in which widgets are created.
    BuildTermFields(page);

    auto* right = new QGridLayout;
    // Each line holds a label's object name and caption, its field and the widgets placed side by
    // side. Two lines end with the address of a label member, because the constructor may change
    // those captions later. The line with nulls has no label: the check box carries its own text.
    const int rows = AddOrderFieldLines(
        right, page,
        {{"LblTilauspv", "Tilauspäivä", EditTilauspv, {EditTilauspv}},
         {"LblToimvko", "Toimitusviikko", EditToimvko, {EditToimvko}},
         {"LblToimpv", "Toimituspäivä", EditToimpv, {EditToimpv}},
         {"LblTilausmerkki", "Tilausmerkki", EditTilausmerkki, {EditTilausmerkki, SBTilmerkki}, &LblTilausmerkki},
         {"LblTilausnumero", "Tilausnumero", EditTilausno, {EditTilausno}, &LblTilausnumero},
         {"LblToimehto", "Toimitusehto", EditToimehto, {EditToimehto, SBToimehto}},
         {"LblToimtapa", "Toimitustapa", EditToimtapa, {EditToimtapa, SBToimtapa}},
         {"LblMaksehto", "Maksuehto", EditMaksehtokd, {EditMaksehtokd, EditMaksehtotek, SBMaksehto}},
         {"LblKuljvak", "Kuljetusvak. K/E", EditKuljvak, {EditKuljvak}},
         {"LblAlvpros", "Alv %", NumAlvpros, {NumAlvpros}},
         {"LblToimkulu", "Toimituskulut", NumToimkulu, {NumToimkulu}},
         {nullptr, nullptr, nullptr, {CBJalkvaat}},
         {"LblTilausyhtM", "Tilaus yhteensä", nullptr, {NumTilausyhtM, EditValuutta}}});
    // This row takes the spare height when the page grows, which keeps the field lines from
    // spreading apart.
    right->setRowStretch(rows, 1);
    LayOutHeaderPage(page, left, right);
}

void TEPxMyyntila::BuildTermFields(QWidget* page) {
    // SBTilmerkki is a member of this window and not of the shared term widgets, so its address is
    // passed separately.
    MakeOrderTermFields(page, *this, &SBTilmerkki);
    EditKuljvak = MakeCodeField(page, QStringLiteral("EditKuljvak"), 1);
    NumAlvpros = MakeNumberField(page, QStringLiteral("NumAlvpros"), 2, 1, false);
    NumToimkulu = MakeNumberField(page, QStringLiteral("NumToimkulu"), 7, 2);
    CBJalkvaat = new QCheckBox(QStringLiteral("Jälkivaatimus"), page);
    CBJalkvaat->setObjectName(QStringLiteral("CBJalkvaat"));
    NumTilausyhtM = MakeAmount(page, QStringLiteral("NumTilausyhtM"));
    NumTilausyhtM->setReadOnly(true);
    // A read-only field would still stop the Tab key and take clicks; without focus the total is
    // skipped while the header is filled in.
    NumTilausyhtM->setFocusPolicy(Qt::NoFocus);
    EditValuutta = MakeCurrencyView(page, QStringLiteral("EditValuutta"));
}

void TEPxMyyntila::BuildProductPage() {
    // Needs TabMyynti from BuildHeaderPage, and comes before the first use of TabTuote, the parent
    // of the widgets below.
    AddProductPage(PageControl, *this, TabMyynti);
    QWidget* page = TabTuote;
    // The labels and grids below take these fields as buddies and cells, so the fields must exist
    // first.
    BuildProductFields(page);
    // The product (or comment) line: captions above their fields.
    LblRyhma = MakeFieldLabel(page, QStringLiteral("LblRyhma"), QStringLiteral("Ryhmä"), EditRyhma);
    LblTuotenumero =
        MakeFieldLabel(page, QStringLiteral("LblTuotenumero"), QStringLiteral("Tuotenumero"), EditTuotenumero);
    LblTuotenimi = MakeFieldLabel(page, QStringLiteral("LblTuotenimi"), QStringLiteral("Tuotenimi"), EditTuotenimi);
    QGridLayout* product = MakeProductLine(*this, EditTuotenumero, {LblRyhma, LblTuotenumero, LblTuotenimi});
    // Each cell pairs a field with its caption, and some add a currency view. Those views,
    // EditVal1 to EditVal6, come from MakeCurrencyViews at the end of BuildProductFields. The
    // gross price cell also stores its label in LblBrhinta.
    QGridLayout* amounts = MakeAmountGrid(
        page,
        {{{NumMaara, "Määrä"}, {EditYksikko, "Yksikkö"}},
         {{NumHinta, "Bruttohinta ei alv", EditVal1, &LblBrhinta, "LblBrhinta"}, {EditAlennus, "Alennus"}},
         {{NumNettohinta, "Nettohinta", EditVal2}, {NumAlvkoodi, "Alv-koodi"}, {NumAlvprosrivi, "Alv %"}},
         {{NumRiviyhteialv, "Rivi yhteensä ei alv", EditVal3}, {NumAlvyht, "Alv yhteensä", EditVal4}},
         {{NumRiviyht, "Rivi yhteensä", EditVal5}, {NumTilausyhtT, "Tilaus yhteensä", EditVal6}}},
        BesideAmount::OwnColumn);

    TableRivit = MakeRowTable(page);
    TableRivit->setShowGrid(false);
    TableRivit->verticalHeader()->hide();
    // The buttons call the same NextRow and PreviousRow as the F3 and F4 items, so both ways of
    // moving follow the same rules.
    QHBoxLayout* moves = MakeRowMoveButtons(
        page, *this, [this] { NextRow(); }, [this] { PreviousRow(); });
    StackProductPage(page, product, amounts, TableRivit, moves);
}

void TEPxMyyntila::BuildProductFields(QWidget* page) {
    const SettingsValues& settings = Settings();
    // Made without a buddy because EditRyhma does not exist yet; it is attached as soon as the
    // field has been made.
    LblTuote = MakeFieldLabel(page, QStringLiteral("LblTuote"), QStringLiteral("Tuote"), nullptr);
    EditRyhma = MakeCodeField(page, QStringLiteral("EditRyhma"), 4);
    EditTuotenumero = MakeTextField(page, QStringLiteral("EditTuotenumero"), 24);
    EditTuotenimi = MakeTextField(page, QStringLiteral("EditTuotenimi"), 24);
    SBTuote = MakeSpeedButton(page, QStringLiteral("SBTuote"));
    EditKommentti = MakeTextField(page, QStringLiteral("EditKommentti"), 79);
    // The minimum holds 60 characters although the field is made for 79, so a full comment does
    // not dictate the width of the page.
    EditKommentti->setMinimumWidth(FieldWidthFor(EditKommentti, 60));
    LblTuote->setBuddy(EditRyhma);

    NumMaara = MakeAmount(page, QStringLiteral("NumMaara"), QuantityDecimals);
    EditYksikko = MakeTextField(page, QStringLiteral("EditYksikko"), 4);
    // Gross and net price take their decimals from the same setting, so the two can be compared
    // digit by digit.
    NumHinta = MakeAmount(page, QStringLiteral("NumHinta"), settings.SalesPriceDecimals);
    EditAlennus = MakeTextField(page, QStringLiteral("EditAlennus"), 5);
    NumAlvkoodi = MakeNumberField(page, QStringLiteral("NumAlvkoodi"), 1, 0, false);
    NumAlvprosrivi = MakeNumberField(page, QStringLiteral("NumAlvprosrivi"), 2, 1, false);
    NumNettohinta = MakeAmount(page, QStringLiteral("NumNettohinta"), settings.SalesPriceDecimals);
    NumRiviyhteialv = MakeAmount(page, QStringLiteral("NumRiviyhteialv"));
    NumAlvyht = MakeAmount(page, QStringLiteral("NumAlvyht"));
    NumRiviyht = MakeAmount(page, QStringLiteral("NumRiviyht"));
    NumTilausyhtT = MakeAmount(page, QStringLiteral("NumTilausyhtT"));
    // These show results, so they accept neither typing nor focus. Of the page's number fields
    // that leaves the quantity, the gross price and the VAT code for input.
    for (NumberEdit* computed :
         {NumAlvprosrivi, NumNettohinta, NumRiviyhteialv, NumAlvyht, NumRiviyht, NumTilausyhtT}) {
        computed->setReadOnly(true);
        computed->setFocusPolicy(Qt::NoFocus);
    }
    MakeCurrencyViews(page, *this);
}

void TEPxMyyntila::BuildButtons() {
    AddPageButtons(PanelForm, *this, QStringLiteral("Myyntisivu"), [this] { SwitchPage(); });
    // Printing belongs to the saving layer, which connects the button.
    BtnF8->setEnabled(false);
}

void TEPxMyyntila::BuildMenus() {
    MainMenu = AddMainMenu(this);

    MenuToiminnot = AddMenu(MainMenu, QStringLiteral("MenuToiminnot"), QStringLiteral("&Toiminnot"));
    // F2 works on both pages; PageControlChange rewrites this caption to name the page it leads
    // to.
    MenuMainF2 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainF2"), QStringLiteral("S&iirry tuotesivulle"),
                             QKeySequence(Qt::Key_F2));
    MenuMainF3 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainF3"), QStringLiteral("&Seuraava tuoterivi"),
                             QKeySequence(Qt::Key_F3));
    MenuMainF4 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainF4"), QStringLiteral("&Edellinen tuoterivi"),
                             QKeySequence(Qt::Key_F4));
    MenuF5 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"),
                         QKeySequence(Qt::Key_F5));
    // Key_Return is the main Enter key. The numeric keypad's key has its own code in Qt,
    // Key_Enter, and does not trigger this item.
    MenuCtrlEnter = AddMenuItem(MenuToiminnot, QStringLiteral("MenuCtrlEnter"), QStringLiteral("&Ei tuotehakua"),
                                QKeySequence(Qt::CTRL | Qt::Key_Return));
    // The caller state is read once, while the menu is built; a later SetCallerState does not by
    // itself show or hide this item.
    MenuTTyhjenna = AddMenuItem(MenuToiminnot, QStringLiteral("MenuTTyhjenna"), QStringLiteral("T&yhjennä tilaus"));
    // A document opened from a list is not emptied: it is cancelled instead.
    MenuTTyhjenna->setVisible(callerState_ == 0);
    AddMenuSeparator(MenuToiminnot, QStringLiteral("MenuMainN1"));
    MenuMainSulje = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainSulje"), QStringLiteral("&Sulje"));

    MenuMuokkaa = AddMenu(MainMenu, QStringLiteral("MenuMuokkaa"), QStringLiteral("&Muokkaa"));
    const RowMoveItems moves = AddRowMoveItems(MenuMuokkaa);
    MenuMEnsirivi = moves.first;
    MenuMSiirry = moves.pick;
    MenuMViimrivi = moves.last;

    MenuMuokkaa->addSeparator();
    MenuMLisrivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMLisrivi"), QStringLiteral("&Lisää rivi väliin"),
                               QKeySequence(Qt::CTRL | Qt::Key_Insert));
    MenuMPoisrivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMPoisrivi"), QStringLiteral("&Poista rivi"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
    MenuMKommentti = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMKommentti"), QStringLiteral("&Kommenttirivi"),
                                 QKeySequence(Qt::CTRL | Qt::Key_K));
    MenuMAsiakhinta =
        AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMAsiakhinta"), QStringLiteral("Lisää asiakkaan &hintoihin"));

    // The sales page's searches and views, then the product page's.
    MenuHaeM = AddMenu(MainMenu, QStringLiteral("MenuHaeM"), QStringLiteral("&Hae"));
    // Both search menus carry the same caption, as do both view menus. PageControlChange shows one
    // of each pair at a time, so the user sees a single "Hae" and a single "Näytä" that change
    // content with the page.
    MenuHaeT = AddMenu(MainMenu, QStringLiteral("MenuHaeT"), QStringLiteral("&Hae"));
    MenuNaytaM = AddMenu(MainMenu, QStringLiteral("MenuNaytaM"), QStringLiteral("&Näytä"));
    MenuNaytaT = AddMenu(MainMenu, QStringLiteral("MenuNaytaT"), QStringLiteral("&Näytä"));
    MenuNHinta = AddMenuItem(MenuNaytaT, QStringLiteral("MenuNHinta"), QStringLiteral("&Hintaikkuna..."),
                             QKeySequence(Qt::CTRL | Qt::Key_H));

    MenuLisatiedot = AddMenu(MainMenu, QStringLiteral("MenuLisatiedot"), QStringLiteral("&Lisätiedot"));
    MenuLToimaika = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLToimaika"),
                                QStringLiteral("To&imitusaika tuotteelle..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    MenuLJalktoim = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLJalktoim"), QStringLiteral("&Jälkitoimitus..."),
                                QKeySequence(Qt::CTRL | Qt::Key_J));
    MenuLKiermaksu = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLKiermaksu"), QStringLiteral("&Kierrätysmaksu"));
    MenuLOstohinta = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLOstohinta"), QStringLiteral("&Ostohinta..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_O));
    MenuLTiliointi = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLTiliointi"), QStringLiteral("&Tiliöinti..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_D));
    // Kept in a member so that PageControlChange can hide it together with the five row commands
    // above it; the header page's menu then begins with MenuLMyynprov.
    MenuLN1 = AddMenuSeparator(MenuLisatiedot, QStringLiteral("MenuLN1"));
    MenuLMyynprov = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLMyynprov"), QStringLiteral("&Myyntiprovisio..."));
    // The two lists pair up by position: the first action gets the first object name, and so on. A
    // new item needs an entry at the same place in both.
    AddOrderInfoItems(MenuLisatiedot, {&MenuLSumma, &MenuLValtieto, &MenuLLahete, &MenuLLaji, &MenuLProjekti},
                      {"MenuLSumma", "MenuLValtieto", "MenuLLahete", "MenuLLaji", "MenuLProjekti"});
    MenuLFinvoice = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLFinvoice"), QStringLiteral("&Finvoice"));

    // The popup menu: the base's "&Taltioi" and "&Sulje ikkuna", then the page and row moves.
    PopupEditN1 = AddMenuSeparator(PopupEdit, QStringLiteral("PopupEditN1"));
    // The popup items have no shortcuts of their own. Two enabled actions of one window with the
    // same key would make it ambiguous in Qt, and neither would be triggered.
    MenuF2 = AddMenuItem(PopupEdit, QStringLiteral("MenuF2"), QStringLiteral("S&iirry tuotesivulle"));
    MenuF3 = AddMenuItem(PopupEdit, QStringLiteral("MenuF3"), QStringLiteral("&Seuraava tuoterivi"));
    MenuF4 = AddMenuItem(PopupEdit, QStringLiteral("MenuF4"), QStringLiteral("&Edellinen tuoterivi"));

    // Connects the page and row moves, closing, F5 and the dialog commands. Items that change the
    // row list, such as inserting or deleting a row, get no handler here and are reached through
    // their public members.
    for (QAction* item : {MenuMainF2, MenuF2})
        connect(item, &QAction::triggered, this, [this] { SwitchPage(); });
    for (QAction* item : {MenuMainF3, MenuF3})
        connect(item, &QAction::triggered, this, [this] { NextRow(); });
    for (QAction* item : {MenuMainF4, MenuF4})
        connect(item, &QAction::triggered, this, [this] { PreviousRow(); });
    connect(MenuMainSulje, &QAction::triggered, this, [this] { BtnSuljeClick(); });
    // The editing layers do not exist yet when this is connected. The lambda reads the pointers
    // when the item is triggered, and the page shown at that moment decides which layer picks a
    // value.
    connect(MenuF5, &QAction::triggered, this, [this] {
        if (ProductPageActive())
            entryEditor_->PickForFocusedField();
        else
            headerEditor_->PickForFocusedField();
    });
    connect(MenuMEnsirivi, &QAction::triggered, this, [this] { FirstRow(); });
    connect(MenuMSiirry, &QAction::triggered, this, [this] { AskRowNumber(); });
    connect(MenuMViimrivi, &QAction::triggered, this, [this] { LastRow(); });
    connect(MenuLToimaika, &QAction::triggered, this, [this] { MenuLToimaikaClick(); });
    connect(MenuLJalktoim, &QAction::triggered, this, [this] { MenuLJalktoimClick(); });
    connect(MenuLKiermaksu, &QAction::triggered, this, [this] { MenuLKiermaksuClick(); });
    connect(MenuLMyynprov, &QAction::triggered, this, [this] { MenuLMyynprovClick(); });
    connect(MenuLOstohinta, &QAction::triggered, this, [this] { MenuLOstohintaClick(); });
    connect(MenuLSumma, &QAction::triggered, this, [this] { MenuLSummaClick(); });
    connect(MenuLTiliointi, &QAction::triggered, this, [this] { MenuLTiliointiClick(); });
    connect(MenuLValtieto, &QAction::triggered, this, [this] { MenuLValtietoClick(); });
    connect(MenuLLahete, &QAction::triggered, this, [this] { MenuLLaheteClick(); });
    connect(MenuLLaji, &QAction::triggered, this, [this] { MenuLLajiClick(); });
    connect(MenuLProjekti, &QAction::triggered, this, [this] { MenuLProjektiClick(); });
    connect(MenuLFinvoice, &QAction::triggered, this, [this] { MenuLFinvoiceClick(); });
    // Connected after the menus are complete, because PageControlChange touches nearly every item
    // made above.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
}

void TEPxMyyntila::FormCreate() {
    const SettingsValues& settings = Settings();
    // Puts the comment field on top of its siblings, so that where it overlaps the product fields
    // it is the one seen and clicked.
    EditKommentti->raise();
    // Replaces the length of 24 given when the field was made. It is done before ClearOrder shows
    // a row, since QLineEdit cuts text that exceeds a new limit.
    EditTuotenumero->setMaxLength(settings.ProductNumberLength);
    EditTuotenimi->setMaxLength(settings.ProductNameLength);
    // 177 pixels hold 24 characters of the form's font: other lengths take
    // their share of that, and the name field gives up what the number takes.
    const int width24 = FieldWidthFor(EditTuotenumero, 24);
    // Scales in whole pixels, multiplying before dividing. If 24 characters need 200 pixels here
    // and the setting's share is 118, the result is 200 * 118 / 177 = 133; dividing 118 by 177
    // first would give 0.
    const int numberWidth = width24 * ProductNumberFieldWidth(settings.ProductNumberLength) / 177;
    const int nameWidth = FieldWidthFor(EditTuotenimi, settings.ProductNameLength);
    // Equal minimum and maximum fix the number field's width. The name field gets just a minimum,
    // so it may grow with the window.
    EditTuotenumero->setMinimumWidth(numberWidth);
    EditTuotenumero->setMaximumWidth(numberWidth);
    EditTuotenimi->setMinimumWidth(nameWidth);

    const OrderRowLayout rowLayout = CurrentOrderRowLayout();
    rowsModel_->SetLayout(rowLayout);
    // With both product lengths at 24 this gives 24 + 24 + 40 = 88 characters. The text column is
    // then made as wide as 88 zeros in the table's own font plus 12 pixels, or kRowTableTextWidth
    // if that is wider.
    const int lineLength = rowLayout.productNumberLength + rowLayout.productNameLength + 40;
    const QFontMetrics metrics(TableRivit->font());
    const int textWidth =
        qMax(kRowTableTextWidth, metrics.horizontalAdvance(QString(lineLength, QLatin1Char('0'))) + 12);
    TableRivit->setColumnWidth(0, kRowTableLeadWidth);
    TableRivit->setColumnWidth(1, textWidth);
    // Takes the same two widths as the columns above; they must be changed together, or the
    // table's size would no longer match its columns.
    FitRowTable(TableRivit, kRowTableLeadWidth, textWidth, kVisibleLines);

    BtnF2T->setVisible(false);
    formState_->Activate(WindowStateSection(kWindowId));
    // Called directly because QTabWidget reports only changes of page, and the menus have to match
    // the page shown at the start.
    PageControlChange();
}

// The header layer answers whether the pick was its own, and a pick it declines goes on to the
// entry layer. The two therefore need different codes: one used by both would stop at the header
// layer.
void TEPxMyyntila::PickAccepted(int pickCode) {
    if (!headerEditor_->PickAccepted(pickCode))
        entryEditor_->PickAccepted(pickCode);
}

// Same order as in PickAccepted. Both layers are used without a null test, so these calls belong
// to the time between the end of construction and the start of destruction.
void TEPxMyyntila::ChildClosed(int windowId) {
    if (!headerEditor_->ChildClosed(windowId))
        entryEditor_->ChildClosed(windowId);
}

// The null test comes first, so a window without a saving layer closes at once; otherwise
// CloseQuery can keep it open.
bool TEPxMyyntila::FormCloseQuery() {
    return saveCommands_ == nullptr || saveCommands_->CloseQuery();
}

void TEPxMyyntila::FormClose() {
    // An owner that is a list gets two messages: this one with kDocumentWindowClosed and then the
    // general one with the window's id. With caller state 0 just the second goes out.
    if (callerState_ != 0)
        SendWindowMessage(owner(), UM_CHILDCLOSED, kDocumentWindowClosed, 0);
    PostWindowMessage(owner(), UM_CHILDCLOSED, kWindowId, 0);
    if (OnClosed) {
        // Once: a window closed a second time has nothing more to release.
        const std::function<void()> closed = std::move(OnClosed);
        // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
        // This happens before the call, so if the callback closes this window again, the test
        // above finds nothing to run.
        OnClosed = nullptr;
        // Runs from the local object, which stays intact even if the callback assigns a new
        // OnClosed, and no member is touched afterwards.
        closed();
    }
}

void TEPxMyyntila::PageControlChange() {
    const bool products = ProductPageActive();
    ShowPageButtons(*this, products);
    MenuMuokkaa->menuAction()->setVisible(products);
    MenuMuokkaa->setEnabled(products);
    // The caption names the page F2 goes to and not the one shown: on the product page it offers
    // the order page. The popup and main menu items get the same text.
    const QString caption = products ? QStringLiteral("S&iirry tilaussivulle") : QStringLiteral("S&iirry tuotesivulle");
    MenuF2->setText(caption);
    MenuMainF2->setText(caption);
    for (QAction* item : {PopupEditN1,
                          MenuF3,
                          MenuF4,
                          MenuMainF3,
                          MenuMainF4,
                          MenuLToimaika,
                          MenuLN1,
                          MenuLJalktoim,
                          MenuLKiermaksu,
                          MenuLOstohinta,
                          MenuLTiliointi,
                          MenuMEnsirivi,
                          MenuMSiirry,
                          MenuMViimrivi,
                          MenuCtrlEnter,
                          MenuHaeT->menuAction(),
                          MenuNaytaT->menuAction(),
                          MenuMLisrivi,
                          MenuMPoisrivi,
                          MenuMKommentti,
                          MenuMAsiakhinta,
                          MenuNHinta}) {
        // Disabling keeps F3, F4, Ctrl+Delete and the other row shortcuts from acting on a row
        // that is out of sight. Every switch to the product page enables the whole list again, so
        // code that wants an item disabled for another reason must do so after this has run.
        item->setVisible(products);
        item->setEnabled(products);
    }
    // The header page's search and view menus are the mirror image: they give way when the product
    // page's pair appears.
    for (QAction* item : {MenuHaeM->menuAction(), MenuNaytaM->menuAction()}) {
        item->setVisible(!products);
        item->setEnabled(!products);
    }
}

} // namespace orvel
