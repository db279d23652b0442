/*
 * Builds the two-page purchase order form and carries data both ways between its fields and the
 * order object it owns. Loading and clearing change the order first and then redraw the fields
 * from it, while a row move writes the row fields back, moves the order's cursor and shows the row
 * it lands on. Busy is raised during such a transfer, and the row commands do nothing while it is
 * up. The constructor leaves the fields read-only and the save controls disabled, so a derived
 * window that edits has to switch them on itself.
 */
#include "purchasing_windows/order_window/purchase_order_viewer.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "data/parties/party_objects.h"
#include "data/registers/vat_rate_table.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing_windows/order_window/purchase_order_dialogs.h"
#include "purchasing_windows/order_window/purchase_rows_model.h"
#include "sales_windows/order_window/order_address_box.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_page_building.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QAction>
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

namespace orvel {

namespace {

constexpr int kPurchaseWindowId = ListWindowId::TOstotilaEditE;
constexpr int kRowVisibleLines = 10;
// Pixels of the 24-character product number field, and its narrowest width.
constexpr int kNumberFieldWidth24 = 177;
constexpr int kNumberFieldMinimum = 92;

// A null party, or one of a type without these details, gives an empty text, because the cast
// yields null for both.
QString PartyPhone(const DA3OrvelDbObj* party) {
    const auto* details = dynamic_cast<const DO3Sidosdet*>(party);
    return details != nullptr ? details->PUHELIN : QString();
}

// An object whose RecordId is 0 counts as no party and gives an empty name. The null test on the
// cast comes first, so a null party is not dereferenced for its RecordId.
QString PartyName(const DA3OrvelDbObj* party) {
    const auto* details = dynamic_cast<const DO3Sidos*>(party);
    return details != nullptr && party->RecordId != 0 ? details->NIMI : QString();
}

// The purchase order's address boxes: the supplier's above the recipient's.
const AddressBoxNaming kPartyBoxNaming{{"no", "taja", "osasto", "lahos", "posos"},
                                       {"no", "nimi", "osasto", "lahos", "posos"},
                                       {"Toimittajan:o", "Toimittaja", "Osasto", "Lähiosoite", "Postiosoite"},
                                       nullptr,
                                       "taja",
                                       "taja",
                                       {"Toimittajaosoite", "Vastaanottajaosoite"},
                                       {"Toimit", "Vastot"}};

} // namespace

// Width of the product number field for a number length: its share of the
// 24-character width, never below the narrowest width.
int PurchaseNumberFieldWidth(int numberLength) {
    // Multiplying before dividing keeps the rounding loss under one pixel. Length 13 gives 2301 /
    // 24 = 95, length 12 gives 88 and is raised to 92, and length 24 gives the full 177.
    return std::max(kNumberFieldMinimum, numberLength * kNumberFieldWidth24 / 24);
}

// The order of building matters: the row page is added relative to TabOsto, the model needs the
// order and the table, and the first ClearOrder writes to fields of both pages, so it waits until
// all of them exist.
TOstotilaEditA::TOstotilaEditA(QWidget* owner, const QString& caption)
    : TVEK2Tilaus(owner, caption), baseCaption_(caption), order_(std::make_unique<CLK1Ostotilaus>(this)) {
    setObjectName(QStringLiteral("TOstotilaEditA"));
    BuildOrderPage();
    BuildRowPage();
    BuildButtons();
    BuildMenus();
    rowsModel_ = new PurchaseRowsModel(*order_, this);
    TableRivit->setModel(rowsModel_);
    // Model rows count from 0 and the lines of TableRivitLineClicked from 1.
    connect(TableRivit, &QTableView::clicked, this,
            [this](const QModelIndex& index) { TableRivitLineClicked(index.row() + 1); });
    // Connected only now because PageChanged uses the menus and the rows model, and a tab widget
    // can emit currentChanged while its pages are being added.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageChanged(); });

    const OperatingConditionSettings& conditions = OperatingConditionGroup();
    EditTuotenumero->setMaxLength(conditions.ProductNumberLength);
    EditTuotenimi->setMaxLength(conditions.ProductNameLength);
    // The number field takes its share of the 24-character width; the name
    // field gives up what the number field gains, so its right edge stays.
    const int scale = FieldWidthFor(EditTuotenumero, 24);
    // Rescales the pixel share to the width 24 characters take in the field's real font. If that
    // width is 354 and the number length 13, the number field gets 354 * 95 / 177 = 190 and the
    // name field 708 - 190 = 518; the two add up to 708 for other lengths too.
    const int numberWidth = scale * PurchaseNumberFieldWidth(conditions.ProductNumberLength) / kNumberFieldWidth24;
    EditTuotenumero->setFixedWidth(numberWidth);
    EditTuotenimi->setFixedWidth(2 * scale - numberWidth);
    const QFontMetrics metrics(TableRivit->font());
    // The text column is at least as wide as its own heading plus two spaces, so a larger font
    // does not cut the heading off.
    const int textWidth = std::max(
        kRowTableTextWidth,
        metrics.horizontalAdvance(
            rowsModel_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().append(QStringLiteral("  "))));
    // Leaves room for a four-digit line number in the table's font.
    TableRivit->verticalHeader()->setFixedWidth(
        std::max(kRowTableLeadWidth, metrics.horizontalAdvance(QStringLiteral("9999")) + 6));
    TableRivit->setColumnWidth(0, textWidth);
    FitRowTable(TableRivit, TableRivit->verticalHeader()->width(), textWidth, kRowVisibleLines);

    formState_ = new FormStateKeeper(this);
    formState_->Activate(WindowStateSection(kPurchaseWindowId));
    // Virtual calls made from a constructor reach this class's versions, not a derived window's. A
    // derived class that adds to ClearOrder or PageChanged must therefore do its own first setup.
    ClearOrder(true);
    PageChanged();
    SetFieldsReadOnly(true);
    BtnOK->setEnabled(false);
    BtnF8->setEnabled(false);
    MenuTaltioi->setEnabled(false);
}

TOstotilaEditA::~TOstotilaEditA() {
    // A field that loses the focus while the window goes must not run its exit.
    DisconnectFields(this);
}

void TOstotilaEditA::BuildOrderPage() {
    TabOsto = NameHeaderPage(PageControl, TabSivu1, QStringLiteral("TabOsto"), QStringLiteral("&Ostosivu"));
    QWidget* page = TabOsto;
    // The handler's fields are passed on below as finished pointers, while the address fields are
    // passed by address for MakePartyColumn to fill in. MakeHandlerFields therefore has to run
    // before it.
    MakeHandlerFields(page, *this);
    QVBoxLayout* left = MakePartyColumn(
        page,
        {&EditToimitno, &EditToimittaja, &EditToimitosasto, &EditToimitlahos, &EditToimitposos, &ViewToimitpuh,
         &EditVastotno, &EditVastottaja, &EditVastotosasto, &EditVastotlahos, &EditVastotposos, &ViewVastotpuh},
        {&SBToimittaja, &SBVastottaja}, kPartyBoxNaming,
        {{"LblKasittelija", "Käsittelijä", EditKasittelija, {EditKasittelija, SBKasittelija, ViewKasittelija}}});
    // TermsLayout and SetTermsTabOrder read the pointers set here, so the fields must be made
    // before either is called.
    BuildTermFields(page);
    LayOutHeaderPage(page, left, TermsLayout(page));
    SetTermsTabOrder();
}

void TOstotilaEditA::BuildTermFields(QWidget* page) {
    // Creates the term fields shared with other order windows, EditToimvko among them, so it must
    // come before the width set on the next line. What follows adds the fields that belong to this
    // page.
    MakeOrderTermFields(page, *this, nullptr);
    EditToimvko->setFixedWidth(FieldWidthFor(EditToimvko, 5));
    EditHuolitsija = MakeTextField(page, QStringLiteral("EditHuolitsija"), 30);
    SBHuolitsija = MakeSpeedButton(page, QStringLiteral("SBHuolitsija"));
    EditKuljliike = MakeTextField(page, QStringLiteral("EditKuljliike"), 30);
    SBKuljliike = MakeSpeedButton(page, QStringLiteral("SBKuljliike"));
    NumAlvpros = MakeNumberField(page, QStringLiteral("NumAlvpros"), 2, 1, false);
    NumTilausyhtM = MakeComputedAmount(page, QStringLiteral("NumTilausyhtM"));
    // The total is taken from the order and not typed, so the field is disabled and cannot take
    // the focus.
    NumTilausyhtM->setEnabled(false);
    EditValuutta = MakeCurrencyView(page, QStringLiteral("EditValuutta"));
    EditValuutta->setEnabled(false);
}

QGridLayout* TOstotilaEditA::TermsLayout(QWidget* page) {
    auto* right = new QGridLayout;
    const int rows =
        AddOrderFieldLines(right, page,
                           {{"LblTilauspv", "Tilauspäivä", EditTilauspv, {EditTilauspv}},
                            {"LblToimvko", "Toimitus vko", EditToimvko, {EditToimvko}},
                            {"LblToimpv", "Toimituspäivä", EditToimpv, {EditToimpv}},
                            {"LblTilausno", "Tilausnumero", EditTilausno, {EditTilausno}, nullptr, false},
                            {"LblTilausmerkki", "Tilausmerkki", EditTilausmerkki, {EditTilausmerkki}, nullptr, false},
                            {"LblToimehto", "Toimitusehto", EditToimehto, {EditToimehto, SBToimehto}},
                            {"LblToimtapa", "Toimitustapa", EditToimtapa, {EditToimtapa, SBToimtapa}},
                            {"LblMaksehto", "Maksuehto", EditMaksehtokd, {EditMaksehtokd, EditMaksehtotek, SBMaksehto}},
                            {"LblHuolitsija", "Huolitsija", EditHuolitsija, {EditHuolitsija, SBHuolitsija}},
                            {"LblKuljliike", "Kuljetusliike", EditKuljliike, {EditKuljliike, SBKuljliike}},
                            {"LblAlvpros", "Alvpros", NumAlvpros, {NumAlvpros}},
                            {"LblTilausyhtM", "Tilaus yhteensä", NumTilausyhtM, {NumTilausyhtM}},
                            {"LblValuutta", "Valuutta", EditValuutta, {EditValuutta}}});
    // The spare height goes to this one grid row, so the field lines stay close together when the
    // window grows.
    right->setRowStretch(rows, 1);
    return right;
}

void TOstotilaEditA::SetTermsTabOrder() {
    // Each setTabOrder call places one field right after the previous one, so the chain has to be
    // linked from front to back. The total and the currency are left out because they are
    // disabled.
    QWidget* previous = EditTilauspv;
    for (QWidget* next : std::initializer_list<QWidget*>{EditToimvko, EditToimpv, EditTilausno, EditTilausmerkki,
                                                         EditToimehto, EditToimtapa, EditMaksehtokd, EditMaksehtotek,
                                                         EditHuolitsija, EditKuljliike, NumAlvpros}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void TOstotilaEditA::BuildRowPage() {
    // Sets TabTuote, which the next line reads as the parent of the row fields.
    AddProductPage(PageControl, *this, TabOsto);
    QWidget* page = TabTuote;
    BuildRowFields(page);
    QGridLayout* product = MakeProductLine(*this, EditTuotenumero, {});
    // Each line holds up to two amounts, with the EditVal field showing the currency next to its
    // amount. The price's label is kept in LblHinta because ShowCurrentRow changes its text with
    // the row's VAT handling.
    QGridLayout* amounts = MakeAmountGrid(
        page,
        {{{NumMaara, "Määrä"}, {EditYksikko, "Yksikkö"}},
         {{NumHinta, "Ostohinta ei alv", EditVal1, &LblHinta}, {EditAlennus, "Alennus %"}},
         {{NumAlvkoodi, "Rivin alv %", SBAlv}, {NumAlvprosrivi, "Hin. sis alv %"}},
         {{NumNettohinta, "Nettohinta ei alv", EditVal2}, {NumRiviyhteialv, "Rivi yhteensä ei alv", EditVal3}},
         {{NumAlvyht, "Alv yhteensä", EditVal4}, {NumRiviyht, "Rivi yhteensä", EditVal5}},
         {{}, {NumTilausyhtT, "Tilaus yhteensä", EditVal6}}},
        BesideAmount::SameCell);

    TableRivit = MakeRowTable(page);
    // Neither the table nor the move buttons take the focus, so clicking them does not by itself
    // pull it out of the row field being typed in.
    TableRivit->setFocusPolicy(Qt::NoFocus);
    TableRivit->setGridStyle(Qt::DotLine);
    QHBoxLayout* moves = MakeRowMoveButtons(
        page, *this, [this] { MenuF3Click(); }, [this] { MenuF4Click(); });
    for (QPushButton* button : {BtnF3, BtnF4})
        button->setFocusPolicy(Qt::NoFocus);
    StackProductPage(page, product, amounts, TableRivit, moves);
}

void TOstotilaEditA::BuildRowFields(QWidget* page) {
    // The purchase price and the net price share this setting, so a net price is shown as
    // precisely as the price it comes from.
    const int priceDecimals = OperatingConditionGroup().PurchasePriceDecimals;
    LblTuote = MakeFieldLabel(page, QStringLiteral("LblTuote"), QStringLiteral("Tuote"));
    EditRyhma = MakeTextField(page, QStringLiteral("EditRyhma"), 4);
    EditRyhma->setFixedWidth(FieldWidthFor(EditRyhma, 5));
    // The 24 characters are just a starting size; the constructor sets the final length and width
    // of the number and name fields from the settings.
    EditTuotenumero = MakeTextField(page, QStringLiteral("EditTuotenumero"), 24);
    EditTuotenimi = MakeTextField(page, QStringLiteral("EditTuotenimi"), 24);
    SBTuote = MakeSpeedButton(page, QStringLiteral("SBTuote"));
    EditKommentti = MakeTextField(page, QStringLiteral("EditKommentti"), 79);
    LblTuote->setBuddy(EditRyhma);

    NumMaara = MakeNumberField(page, QStringLiteral("NumMaara"), kAmountDigits, 2);
    EditYksikko = MakeTextField(page, QStringLiteral("EditYksikko"), 4);
    EditYksikko->setFixedWidth(FieldWidthFor(EditYksikko, 5));
    NumHinta = MakeNumberField(page, QStringLiteral("NumHinta"), kAmountDigits, priceDecimals);
    EditAlennus = MakeTextField(page, QStringLiteral("EditAlennus"), 5);
    EditAlennus->setAlignment(Qt::AlignRight);
    EditAlennus->setFixedWidth(FieldWidthFor(EditAlennus, 6));
    NumAlvkoodi = MakeNumberField(page, QStringLiteral("NumAlvkoodi"), 1, 0, false);
    NumAlvkoodi->setFixedWidth(FieldWidthFor(NumAlvkoodi, 2));
    SBAlv = MakeSpeedButton(page, QStringLiteral("SBAlv"));
    NumAlvprosrivi = MakeNumberField(page, QStringLiteral("NumAlvprosrivi"), 2, 1, false);
    // The percentage follows from the VAT code and is not typed. ShowRowFields does not re-enable
    // it when it switches the entry fields on for a product row.
    NumAlvprosrivi->setEnabled(false);
    NumNettohinta = MakeComputedAmount(page, QStringLiteral("NumNettohinta"), priceDecimals);
    NumRiviyhteialv = MakeComputedAmount(page, QStringLiteral("NumRiviyhteialv"));
    NumAlvyht = MakeComputedAmount(page, QStringLiteral("NumAlvyht"));
    NumRiviyht = MakeComputedAmount(page, QStringLiteral("NumRiviyht"));
    NumTilausyhtT = MakeComputedAmount(page, QStringLiteral("NumTilausyhtT"));
    for (NumberEdit* computed : {NumNettohinta, NumRiviyhteialv, NumAlvyht, NumRiviyht, NumTilausyhtT})
        computed->setEnabled(false);
    MakeCurrencyViews(page, *this);
}

void TOstotilaEditA::BuildButtons() {
    AddPageButtons(PanelForm, *this, QStringLiteral("Ostosivu"), [this] { MenuF2Click(); });
}

void TOstotilaEditA::BuildMenus() {
    MainMenu = AddMainMenu(this);

    MenuTiedosto = AddMenu(MainMenu, QStringLiteral("MenuTiedosto"), QStringLiteral("&Tiedosto"));
    MenuF2 = AddMenuItem(MenuTiedosto, QStringLiteral("MenuF2"), QStringLiteral("S&iirry tuoteriville"),
                         QKeySequence(Qt::Key_F2));
    connect(MenuF2, &QAction::triggered, this, [this] { MenuF2Click(); });
    MenuTSulje = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTSulje"), QStringLiteral("&Sulje"));
    connect(MenuTSulje, &QAction::triggered, this, [this] { close(); });

    MenuMuokkaa = AddMenu(MainMenu, QStringLiteral("MenuMuokkaa"), QStringLiteral("&Muokkaa"));
    MenuF3 = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuF3"), QStringLiteral("&Seuraava tuoterivi"),
                         QKeySequence(Qt::Key_F3));
    MenuF4 = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuF4"), QStringLiteral("&Edellinen tuoterivi"),
                         QKeySequence(Qt::Key_F4));
    const RowMoveItems moves = AddRowMoveItems(MenuMuokkaa);
    MenuMEnsirivi = moves.first;
    MenuMSiirry = moves.pick;
    MenuMViimrivi = moves.last;
    // The handlers call virtual functions, so a derived window's own F3 and F4 handling runs from
    // the menu, the shortcut key and the page's buttons alike.
    connect(MenuF3, &QAction::triggered, this, [this] { MenuF3Click(); });
    connect(MenuF4, &QAction::triggered, this, [this] { MenuF4Click(); });
    connect(MenuMEnsirivi, &QAction::triggered, this, [this] { MenuMEnsiriviClick(); });
    connect(MenuMSiirry, &QAction::triggered, this, [this] { MenuMSiirryClick(); });
    connect(MenuMViimrivi, &QAction::triggered, this, [this] { MenuMViimriviClick(); });

    MenuLisatiedot = AddMenu(MainMenu, QStringLiteral("MenuLisatiedot"), QStringLiteral("&Lisätiedot"));
    AddOrderInfoItems(MenuLisatiedot, {&MenuLSumma, &MenuLValuutta, &MenuLLahelask, &MenuLLaskulaji, &MenuLProjekti},
                      {"MenuLSumma", "MenuLValuutta", "MenuLLahelask", "MenuLLaskulaji", "MenuLProjekti"});
    connect(MenuLSumma, &QAction::triggered, this, [this] { MenuLSummaClick(); });
    // The viewer only shows the totals; the other dialogs change the order.
    for (QAction* item : {MenuLValuutta, MenuLLahelask, MenuLLaskulaji, MenuLProjekti})
        item->setEnabled(false);
}

// Returns 0 once the order is on screen. Any other result comes straight from the order's own
// loading and ends the method before the title, the fields or HasContent are touched again.
int TOstotilaEditA::LoadOrder(const COB1Ostokeyt& key) {
    ClearOrder(false);
    // ClearOrder lowers Busy when it ends, so it has to be raised again for the load.
    Busy = 1;
    const int result = order_->LoadOrder(key);
    Busy = 0;
    if (result != 0)
        return result;
    // Replaces the caption given to the constructor for good: a later clear shows this text
    // without a supplier after it.
    baseCaption_ = QStringLiteral("Muutetaan ostotilausta : ");
    setWindowTitle(baseCaption_ + key.Toimittaja);
    ShowHeader();
    ShowCurrentRow(false);
    RedrawRows();
    // Comes after the fields are filled, so a modified flag found later stands for a change made
    // since the order was shown.
    SetHeaderFieldsUnmodified();
    HasContent = 1;
    return 0;
}

// With show false the caller means to fill the fields itself, as LoadOrder does, so only the
// handler name and the two phone views are blanked here. With show true the fields are redrawn
// from the order just emptied, which is why order_->Clear() comes first.
void TOstotilaEditA::ClearOrder(bool show) {
    Busy = 1;
    HasContent = 0;
    order_->Clear();
    ViewKasittelija->clear();
    ViewToimitpuh->clear();
    ViewVastotpuh->clear();
    if (show) {
        ShowHeader();
        ShowCurrentRow(true);
    }
    RedrawRows();
    SetHeaderFieldsUnmodified();
    // If the row page was open, this emits currentChanged and PageChanged puts the buttons and
    // menus back to their order page state. HasContent stays 0, since PageChanged raises it only
    // for the row page.
    PageControl->setCurrentWidget(TabOsto);
    EditKasittelija->setFocus();
    setWindowTitle(baseCaption_);
    Busy = 0;
}

void TOstotilaEditA::ShowHeader() {
    const COV1Ostotila& h = order_->Header;
    EditKasittelija->setText(h.Kasittelija);
    // An order without a handler object shows an empty name, though the handler code beside it is
    // still shown as stored.
    ViewKasittelija->setText(h.Handler ? h.Handler->GetFullName() : QString());
    EditToimitno->setText(NumberOrEmpty(h.Toimittajaasnum));
    EditToimittaja->setText(h.Toimittajanimi);
    EditToimitosasto->setText(h.Toimittajaosasto);
    EditToimitlahos->setText(h.Toimittajakatuos);
    EditToimitposos->setText(h.Toimittajapostios);
    ViewToimitpuh->setText(PartyPhone(h.SupplierParty.get()));
    EditVastotno->setText(NumberOrEmpty(h.Toimitusasnum));
    EditVastottaja->setText(h.Toimitusnimi);
    EditVastotosasto->setText(h.Toimitusosasto);
    EditVastotlahos->setText(h.Toimituskatuos);
    EditVastotposos->setText(h.Toimituspostios);
    ViewVastotpuh->setText(PartyPhone(h.DeliveryParty.get()));
    // The values are matched by position, so their order here must follow the one ShowTerms
    // expects.
    ShowTerms({h.Tilauspaiva, h.Toimpaiva, h.Tilausmerkki, h.Tilausnumero, h.Toimehto, h.Toimtapa, h.Maksuehto,
               h.Mkehtoteksti});
    EditHuolitsija->setText(PartyName(h.ForwarderParty.get()));
    EditKuljliike->setText(PartyName(h.CarrierParty.get()));
    NumAlvpros->SetValue(h.Alvpros);
    ShowTotal();
    ShowCurrency();
}

// The same currency stands beside the amounts on both pages, so all seven fields are set together.
// The closing virtual call lets an editing window convert its product lookup's prices to that
// currency as well.
void TOstotilaEditA::ShowCurrency() {
    const QString& currency = order_->Header.Valuutta;
    for (QLineEdit* field : {EditValuutta, EditVal1, EditVal2, EditVal3, EditVal4, EditVal5, EditVal6})
        field->setText(currency);
    ApplyCurrencyToLookup();
}

// The order total stands on both pages, so the two fields must be set together or they would
// disagree.
void TOstotilaEditA::ShowTotal() {
    NumTilausyhtM->SetValue(order_->Header.Tilausyht);
    NumTilausyhtT->SetValue(order_->Header.Tilausyht);
}

void TOstotilaEditA::ShowOrderNumber() {
    EditTilausno->setText(order_->Header.Tilausnumero);
}

void TOstotilaEditA::CloseWindow() {
    close();
}

// Switches the row page between its two forms: a comment row shows one text field in place of the
// product fields and disables the amounts. The computed amounts are not listed, as they stay
// disabled in both forms.
void TOstotilaEditA::ShowRowFields() {
    const bool comment = order_->IsCommentRow();
    LblTuote->setText(comment ? QStringLiteral("Kommentti") : QStringLiteral("Tuote"));
    EditKommentti->setVisible(comment);
    for (QWidget* field : std::initializer_list<QWidget*>{EditRyhma, EditTuotenumero, EditTuotenimi, SBTuote})
        field->setVisible(!comment);
    for (QWidget* field : std::initializer_list<QWidget*>{NumMaara, EditYksikko, NumHinta, EditAlennus, NumAlvkoodi})
        field->setEnabled(!comment);
}

// Fills the row fields from the row at the order's cursor, and is the counterpart of
// StoreCurrentRowFields. Typed values that have not been stored are overwritten, so callers that
// want to keep them store first. With no rows it returns at once and leaves the fields as they
// are.
void TOstotilaEditA::ShowCurrentRow(bool focus) {
    if (order_->Rows.empty())
        return;
    const COB1Ostorivi& row = order_->CurrentRow();
    ShowRowFields();
    // A comment row has no product or amounts, so those fields are emptied; otherwise the values
    // of the row shown before would remain in them.
    if (row.IsComment) {
        EditKommentti->setText(row.CommentText);
        for (QLineEdit* field : {EditRyhma, EditTuotenumero, EditTuotenimi, EditYksikko, EditAlennus})
            field->clear();
        for (NumberEdit* field :
             {NumMaara, NumHinta, NumAlvkoodi, NumAlvprosrivi, NumNettohinta, NumRiviyhteialv, NumAlvyht, NumRiviyht})
            field->clear();
    } else {
        EditKommentti->clear();
        ShowProductRow(EditTuotenumero, {row.Ryhma, row.Tuotenumero, row.Tuotenimi, row.Maara, row.Yksikko, row.Hinta,
                                         row.Alennus, static_cast<double>(row.Alvkoodi), row.Sisalvpros, row.UnitNet,
                                         row.RowNet, row.RowVat, row.RowGross});
    }
    // An included VAT percentage that is zero at two decimals means the price is entered without
    // VAT. A row with 0.00 gets "Ostohinta ei alv", one with 10.00 "Ostohinta sis alv".
    LblHinta->setText(IsZeroAt(row.Sisalvpros, 2) ? QStringLiteral("Ostohinta ei alv")
                                                  : QStringLiteral("Ostohinta sis alv"));
    // Refreshes the table too, since a store just before may have changed a row's text, and moves
    // the selection to the cursor's line.
    RedrawRows();
    // The page test keeps a call made from the order page, such as the first ClearOrder, from
    // sending the focus to a field on the hidden page.
    if (focus && RowPageActive())
        (row.IsComment ? static_cast<QWidget*>(EditKommentti) : EditRyhma)->setFocus();
}

void TOstotilaEditA::StoreCurrentRow() {
    StoreCurrentRowFields();
}

// Writes the fields into the row at the order's cursor, so it must run while the fields still show
// that row, before the cursor moves. It does nothing when the order has no rows.
void TOstotilaEditA::StoreCurrentRowFields() {
    if (order_->Rows.empty())
        return;
    COB1Ostorivi& row = order_->CurrentRow();
    // Only the text is stored for a comment row; its amount fields are blank and would otherwise
    // overwrite the row's values with empty ones.
    if (row.IsComment) {
        row.CommentText = EditKommentti->text();
        return;
    }
    row.Ryhma = EditRyhma->text();
    row.Tuotenumero = EditTuotenumero->text();
    row.Tuotenimi = EditTuotenimi->text();
    row.Maara = NumMaara->Value();
    row.Yksikko = EditYksikko->text();
    row.Hinta = NumHinta->Value();
    row.Alennus = EditAlennus->text();
    row.Alvkoodi = static_cast<std::int16_t>(NumAlvkoodi->Value());
    // Both percentages are looked up again from the code just read, not taken from the disabled
    // percentage field, so a changed code takes effect. The totals are calculated last, when the
    // quantity, price, discount and rates are all in the row.
    const VatRate rate = VatRateOf(row.Alvkoodi);
    row.Hyvalvpros = rate.vatPercent;
    row.Sisalvpros = rate.includedPercent;
    row.CalculateTotals();
}

void TOstotilaEditA::RedrawRows() {
    rowsModel_->Refresh();
    SelectLine(order_->Cursor + 1);
}

void TOstotilaEditA::SelectLine(int line) {
    const QModelIndex index = rowsModel_->index(line - 1, 0);
    // A line the model has no row for leaves the selection unchanged.
    if (!index.isValid())
        return;
    // Setting the selection from code does not emit clicked, so this does not lead back into
    // TableRivitLineClicked.
    TableRivit->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    TableRivit->scrollTo(index);
}

QString TOstotilaEditA::TableRivitLine(int line) const {
    return rowsModel_->data(rowsModel_->index(line - 1, 0), Qt::DisplayRole).toString();
}

// Common frame of the row moves. It works only on the row page and not inside another transfer, so
// a command that arrives while fields are being filled cannot store half-shown values.
template <typename Move> void TOstotilaEditA::RunRowMove(Move move) {
    if (!RowPageActive() || Busy != 0)
        return;
    Busy = 1;
    // Must come before move(), which changes the cursor: the other way round, the values typed for
    // the old row would be written onto the new one.
    StoreCurrentRowFields();
    move();
    ShowCurrentRow(true);
    Busy = 0;
}

void TOstotilaEditA::MenuF3Click() {
    RunRowMove([this] { order_->NextRow(); });
}

void TOstotilaEditA::MenuF4Click() {
    RunRowMove([this] { order_->PriorRow(); });
}

void TOstotilaEditA::MenuMEnsiriviClick() {
    RunRowMove([this] { order_->FirstRow(); });
}

void TOstotilaEditA::MenuMViimriviClick() {
    RunRowMove([this] { order_->LastRow(); });
}

void TOstotilaEditA::MenuMSiirryClick() {
    if (!RowPageActive() || Busy != 0)
        return;
    QString typed;
    if (!RunSearchPrompt(this, QStringLiteral("Siirrytään tuoteriville"), QStringLiteral("Anna tuoterivi"), 3, typed,
                         0))
        return;
    // Text that is not a number, or a number outside the rows, ends the command with nothing
    // stored or moved. With 5 rows, 1 to 5 are accepted, while 0 and 6 are ignored.
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > static_cast<int>(order_->Rows.size()))
        return;
    RunRowMove([this, number] { order_->GotoRow(number); });
}

void TOstotilaEditA::TableRivitLineClicked(int line) {
    // A click on the line already shown returns here, so the values being typed stay in the fields
    // and are not redrawn from the row.
    if (Busy != 0 || line == order_->Cursor + 1)
        return;
    const int rows = static_cast<int>(order_->Rows.size());
    Busy = 1;
    StoreCurrentRowFields();
    if (line > rows + 1)
        order_->LastRow();
    else
        order_->EnsureRows(line);
    // The focus is not moved, unlike in the keyboard moves, which go to the row's first field.
    ShowCurrentRow(false);
    Busy = 0;
}

void TOstotilaEditA::PageChanged() {
    const bool rows = RowPageActive();
    ShowPageButtons(*this, rows);
    MenuF2->setText(rows ? QStringLiteral("S&iirry tilaussivulle") : QStringLiteral("S&iirry tuoteriville"));
    MenuMuokkaa->menuAction()->setVisible(rows);
    // The items are disabled as well as hidden with their menu, so that F3 and F4 do nothing on
    // the order page.
    for (QAction* item : {MenuF3, MenuF4, MenuMEnsirivi, MenuMSiirry, MenuMViimrivi})
        item->setEnabled(rows);
    if (rows) {
        // Opening the row page is enough to mark the window as having content, even if nothing is
        // typed there.
        HasContent = 1;
        ShowCurrentRow(true);
    }
}

void TOstotilaEditA::MenuLSummaClick() {
    ShowPurchaseOrderTotals(this, order_->Header);
}

// Despite the name, this covers the line edits of the whole window, including those of the row
// page.
void TOstotilaEditA::SetHeaderFieldsUnmodified() {
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->setModified(false);
}

// Picks the fields by object name, so a new input field must have a name starting with Edit or Num
// to be locked and unlocked here. The computed amounts and the currency fields stay read-only even
// when readOnly is false: EditYksikko then becomes editable, while EditVal3 does not.
void TOstotilaEditA::SetFieldsReadOnly(bool readOnly) {
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        if (field->objectName().startsWith(QLatin1String("Edit")) ||
            field->objectName().startsWith(QLatin1String("Num")))
            field->setReadOnly(readOnly || field == NumAlvprosrivi || field == NumNettohinta ||
                               field == NumRiviyhteialv || field == NumAlvyht || field == NumRiviyht ||
                               field == NumTilausyhtT || field == NumTilausyhtM || field == EditValuutta ||
                               field->objectName().startsWith(QLatin1String("EditVal")));
    }
    for (QToolButton* button : findChildren<QToolButton*>())
        button->setEnabled(!readOnly);
    // The date fields are set through their inner edits, so their locking does not depend on what
    // those edits are named.
    for (CalendarDateEdit* date : {EditTilauspv, EditToimpv})
        date->Edit()->setReadOnly(readOnly);
}

void TOstotilaEditA::FormClose() {
    // The window id tells the owner which kind of child window has closed.
    PostWindowMessage(owner(), UM_CHILDCLOSED, kPurchaseWindowId, 0);
}

} // namespace orvel
