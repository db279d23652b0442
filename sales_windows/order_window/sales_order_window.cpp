#include "sales_windows/order_window/sales_order_window.h"

#include "core/settings_values.h"
#include "platform/print/page_setup.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_earlier_documents.h"
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_header_editor.h"
#include "sales_windows/order_window/order_preorder_command.h"
#include "sales_windows/order_window/order_row_text.h"
#include "sales_windows/order_window/order_rows_model.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/order_source.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace orvel {

namespace {

constexpr int kWindowId = ListWindowId::TEPxMyyntilaLA;
// wParam of UM_CHILDCLOSED to a list whose document window closes.
constexpr int kDocumentWindowClosed = 200;
// The row table's line height and row-header width in pixels.
constexpr int kLineHeight = 17;
constexpr int kMarkColumnWidth = 20;
constexpr int kTextColumnWidth = 645;
// Lines the row table shows without scrolling.
constexpr int kVisibleLines = 12;

void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* field) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

// One line of a caption column: the caption (its name, text and the field it
// takes the focus to) beside its widgets packed to the left. Without a
// caption the one widget stands in the field column as it is; keep receives
// the caption where the window changes it later.
struct OrderFieldLine {
    const char* label;
    const char* caption;
    QWidget* buddy;
    std::vector<QWidget*> widgets;
    QLabel** keep;
};

// The lines under one another from the grid's first row; returns the row after them.
int AddOrderFieldLines(QGridLayout* grid, QWidget* page, const std::vector<OrderFieldLine>& lines) {
    int row = 0;
    for (const OrderFieldLine& line : lines) {
        if (line.label == nullptr) {
            grid->addWidget(line.widgets.front(), row++, 1);
            continue;
        }
        QLabel* label =
            MakeFieldLabel(page, QString::fromLatin1(line.label), QString::fromUtf8(line.caption), line.buddy);
        if (line.keep != nullptr)
            *line.keep = label;
        AddRow(grid, row++, label, PackLeft(page, line.widgets));
    }
    return row;
}

NumberEdit* MakeAmount(QWidget* parent, const QString& name, int decimals = 2) {
    return MakeNumberField(parent, name, kAmountDigits, decimals);
}

} // namespace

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
    TableRivit->setModel(rowsModel_);
    connect(TableRivit->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    TableRivitActiveCellChanged(current.row() + 1);
            });
    formState_ = new FormStateKeeper(this);
    FormCreate();
    ClearOrder(true);
    // The quantity and price fields show the decimals the settings ask for.
    if (Settings().PatientMode) {
        LblTilausnumero->setText(QStringLiteral("Potilas"));
        LblTilausmerkki->setText(QStringLiteral("Työ"));
    }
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
    headerEditor_ = nullptr;
    delete entryEditor_;
    entryEditor_ = nullptr;
    // Nor may the table report a moved cursor to a window being destroyed.
    DisconnectFields(this);
}

void TEPxMyyntila::BuildHeaderPage() {
    TabMyynti = TabSivu1;
    TabMyynti->setObjectName(QStringLiteral("TabMyynti"));
    PageControl->setTabText(0, QStringLiteral("M&yyntisivu"));
    QWidget* page = TabMyynti;

    EditKasittelija = MakeTextField(page, QStringLiteral("EditKasittelija"), 12, QStringLiteral("X"));
    ViewKasittelija = MakeViewField(page, QStringLiteral("ViewKasittelija"), 30);
    SBKasittelija = MakeSpeedButton(page, QStringLiteral("SBKasittelija"));
    EditMyyja = MakeTextField(page, QStringLiteral("EditMyyja"), 8);
    ViewMyyja = MakeViewField(page, QStringLiteral("ViewMyyja"), 30);
    SBMyyja = MakeSpeedButton(page, QStringLiteral("SBMyyja"));

    auto makeAddress = [page](const QString& title, const QString& prefix, QLineEdit*& number, QLineEdit*& name,
                              QLineEdit*& department, QLineEdit*& street, QLineEdit*& postal, QLineEdit*& phone,
                              QToolButton*& picker, const QString& pickerName, const QString& phoneName) {
        auto* box = new QGroupBox(title, page);
        box->setObjectName(QStringLiteral("Group") + prefix);
        // A customer number, or a name to look the customer up by.
        number = MakeTextField(box, QStringLiteral("Edit") + prefix + QStringLiteral("asno"), 30);
        number->setMinimumWidth(FieldWidthFor(number, 10));
        number->setMaximumWidth(FieldWidthFor(number, 10));
        picker = MakeSpeedButton(box, pickerName);
        phone = MakeViewField(box, phoneName, 20);
        auto makeLine = [box](const QString& name) { return MakeTextField(box, name, 30); };
        name = makeLine(QStringLiteral("Edit") + prefix + QStringLiteral("asiakas"));
        department = makeLine(QStringLiteral("Edit") + prefix + QStringLiteral("osasto"));
        street = makeLine(QStringLiteral("Edit") + prefix + QStringLiteral("lahios"));
        postal = makeLine(QStringLiteral("Edit") + prefix + QStringLiteral("postios"));
        auto* grid = new QGridLayout(box);
        auto* phoneLabel =
            MakeFieldLabel(box, QStringLiteral("Lbl") + phoneName.mid(4), QStringLiteral("Puhelin"), nullptr);
        AddRow(grid, 0,
               MakeFieldLabel(box, QStringLiteral("Lbl") + prefix + QStringLiteral("asno"),
                              QStringLiteral("Asiakasnumero"), number),
               PackLeft(box, {number, picker, phoneLabel, phone}));
        AddRow(grid, 1,
               MakeFieldLabel(box, QStringLiteral("Lbl") + prefix + QStringLiteral("asiakas"), QStringLiteral("Nimi"),
                              name),
               name);
        AddRow(grid, 2,
               MakeFieldLabel(box, QStringLiteral("Lbl") + prefix + QStringLiteral("osasto"), QStringLiteral("Osasto"),
                              department),
               department);
        AddRow(grid, 3,
               MakeFieldLabel(box, QStringLiteral("Lbl") + prefix + QStringLiteral("lahios"),
                              QStringLiteral("Lähiosoite"), street),
               street);
        AddRow(grid, 4,
               MakeFieldLabel(box, QStringLiteral("Lbl") + prefix + QStringLiteral("postios"),
                              QStringLiteral("Postiosoite"), postal),
               postal);
        return box;
    };
    QGroupBox* delivery = makeAddress(QStringLiteral("Toimitusosoite"), QStringLiteral("Toim"), EditToimasno,
                                      EditToimasiakas, EditToimosasto, EditToimlahios, EditToimpostios, ViewToimpuh,
                                      SBToimasiak, QStringLiteral("SBToimasiak"), QStringLiteral("ViewToimpuh"));
    QGroupBox* invoicing =
        makeAddress(QStringLiteral("Laskutusosoite"), QStringLiteral("Lasku"), EditLaskuasno, EditLaskuasiakas,
                    EditLaskuosasto, EditLaskulahios, EditLaskupostios, ViewLaskupuh, SBLaskuasiak,
                    QStringLiteral("SBLaskuasiak"), QStringLiteral("ViewLaskupuh"));

    EditTilauspv = MakePromptDateField(page, QStringLiteral("EditTilauspv"));
    EditToimvko = MakeTextField(page, QStringLiteral("EditToimvko"), 4, QStringLiteral("X"));
    EditToimpv = MakePromptDateField(page, QStringLiteral("EditToimpv"));
    EditTilausmerkki = MakeTextField(page, QStringLiteral("EditTilausmerkki"), 25);
    SBTilmerkki = MakeSpeedButton(page, QStringLiteral("SBTilmerkki"));
    EditTilausno = MakeTextField(page, QStringLiteral("EditTilausno"), 25);
    EditToimehto = MakeTextField(page, QStringLiteral("EditToimehto"), 25);
    SBToimehto = MakeSpeedButton(page, QStringLiteral("SBToimehto"));
    EditToimtapa = MakeTextField(page, QStringLiteral("EditToimtapa"), 25);
    SBToimtapa = MakeSpeedButton(page, QStringLiteral("SBToimtapa"));
    EditMaksehtokd = MakeCodeField(page, QStringLiteral("EditMaksehtokd"), 3);
    EditMaksehtotek = MakeTextField(page, QStringLiteral("EditMaksehtotek"), 25);
    SBMaksehto = MakeSpeedButton(page, QStringLiteral("SBMaksehto"));
    EditKuljvak = MakeCodeField(page, QStringLiteral("EditKuljvak"), 1);
    NumAlvpros = MakeNumberField(page, QStringLiteral("NumAlvpros"), 2, 1, false);
    NumToimkulu = MakeNumberField(page, QStringLiteral("NumToimkulu"), 7, 2);
    CBJalkvaat = new QCheckBox(QStringLiteral("Jälkivaatimus"), page);
    CBJalkvaat->setObjectName(QStringLiteral("CBJalkvaat"));
    NumTilausyhtM = MakeAmount(page, QStringLiteral("NumTilausyhtM"));
    NumTilausyhtM->setReadOnly(true);
    NumTilausyhtM->setFocusPolicy(Qt::NoFocus);
    EditValuutta = MakeCurrencyView(page, QStringLiteral("EditValuutta"));

    auto* staff = new QGridLayout;
    AddOrderFieldLines(
        staff, page,
        {{"LblKasittelija", "Käsittelijä", EditKasittelija, {EditKasittelija, SBKasittelija, ViewKasittelija}, nullptr},
         {"LblMyyja", "Myyjä", EditMyyja, {EditMyyja, SBMyyja, ViewMyyja}, nullptr}});
    auto* left = new QVBoxLayout;
    left->addLayout(staff);
    left->addWidget(delivery);
    left->addWidget(invoicing);
    left->addStretch();

    auto* right = new QGridLayout;
    const int r = AddOrderFieldLines(
        right, page,
        {{"LblTilauspv", "Tilauspäivä", EditTilauspv, {EditTilauspv}, nullptr},
         {"LblToimvko", "Toimitusviikko", EditToimvko, {EditToimvko}, nullptr},
         {"LblToimpv", "Toimituspäivä", EditToimpv, {EditToimpv}, nullptr},
         {"LblTilausmerkki", "Tilausmerkki", EditTilausmerkki, {EditTilausmerkki, SBTilmerkki}, &LblTilausmerkki},
         {"LblTilausnumero", "Tilausnumero", EditTilausno, {EditTilausno}, &LblTilausnumero},
         {"LblToimehto", "Toimitusehto", EditToimehto, {EditToimehto, SBToimehto}, nullptr},
         {"LblToimtapa", "Toimitustapa", EditToimtapa, {EditToimtapa, SBToimtapa}, nullptr},
         {"LblMaksehto", "Maksuehto", EditMaksehtokd, {EditMaksehtokd, EditMaksehtotek, SBMaksehto}, nullptr},
         {"LblKuljvak", "Kuljetusvak. K/E", EditKuljvak, {EditKuljvak}, nullptr},
         {"LblAlvpros", "Alv %", NumAlvpros, {NumAlvpros}, nullptr},
         {"LblToimkulu", "Toimituskulut", NumToimkulu, {NumToimkulu}, nullptr},
         {nullptr, nullptr, nullptr, {CBJalkvaat}, nullptr},
         {"LblTilausyhtM", "Tilaus yhteensä", nullptr, {NumTilausyhtM, EditValuutta}, nullptr}});
    right->setRowStretch(r, 1);

    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right);
}

void TEPxMyyntila::BuildProductPage() {
    TabTuote = new QWidget;
    TabTuote->setObjectName(QStringLiteral("TabTuote"));
    PageControl->addTab(TabTuote, QStringLiteral("T&uotesivu"));
    QWidget* page = TabTuote;
    const SettingsValues& settings = Settings();

    LblTuote = MakeFieldLabel(page, QStringLiteral("LblTuote"), QStringLiteral("Tuote"), nullptr);
    EditRyhma = MakeCodeField(page, QStringLiteral("EditRyhma"), 4);
    EditTuotenumero = MakeTextField(page, QStringLiteral("EditTuotenumero"), 24);
    EditTuotenimi = MakeTextField(page, QStringLiteral("EditTuotenimi"), 24);
    SBTuote = MakeSpeedButton(page, QStringLiteral("SBTuote"));
    EditKommentti = MakeTextField(page, QStringLiteral("EditKommentti"), 79);
    EditKommentti->setMinimumWidth(FieldWidthFor(EditKommentti, 60));
    LblTuote->setBuddy(EditRyhma);

    NumMaara = MakeAmount(page, QStringLiteral("NumMaara"), QuantityDecimals);
    EditYksikko = MakeTextField(page, QStringLiteral("EditYksikko"), 4);
    NumHinta = MakeAmount(page, QStringLiteral("NumHinta"), settings.SalesPriceDecimals);
    EditAlennus = MakeTextField(page, QStringLiteral("EditAlennus"), 5);
    NumAlvkoodi = MakeNumberField(page, QStringLiteral("NumAlvkoodi"), 1, 0, false);
    NumAlvprosrivi = MakeNumberField(page, QStringLiteral("NumAlvprosrivi"), 2, 1, false);
    NumNettohinta = MakeAmount(page, QStringLiteral("NumNettohinta"), settings.SalesPriceDecimals);
    NumRiviyhteialv = MakeAmount(page, QStringLiteral("NumRiviyhteialv"));
    NumAlvyht = MakeAmount(page, QStringLiteral("NumAlvyht"));
    NumRiviyht = MakeAmount(page, QStringLiteral("NumRiviyht"));
    NumTilausyhtT = MakeAmount(page, QStringLiteral("NumTilausyhtT"));
    for (NumberEdit* computed :
         {NumAlvprosrivi, NumNettohinta, NumRiviyhteialv, NumAlvyht, NumRiviyht, NumTilausyhtT}) {
        computed->setReadOnly(true);
        computed->setFocusPolicy(Qt::NoFocus);
    }
    EditVal1 = MakeCurrencyView(page, QStringLiteral("EditVal1"));
    EditVal2 = MakeCurrencyView(page, QStringLiteral("EditVal2"));
    EditVal3 = MakeCurrencyView(page, QStringLiteral("EditVal3"));
    EditVal4 = MakeCurrencyView(page, QStringLiteral("EditVal4"));
    EditVal5 = MakeCurrencyView(page, QStringLiteral("EditVal5"));
    EditVal6 = MakeCurrencyView(page, QStringLiteral("EditVal6"));

    // The product (or comment) line: captions above their fields.
    auto* product = new QGridLayout;
    LblRyhma = MakeFieldLabel(page, QStringLiteral("LblRyhma"), QStringLiteral("Ryhmä"), EditRyhma);
    LblTuotenumero =
        MakeFieldLabel(page, QStringLiteral("LblTuotenumero"), QStringLiteral("Tuotenumero"), EditTuotenumero);
    LblTuotenimi = MakeFieldLabel(page, QStringLiteral("LblTuotenimi"), QStringLiteral("Tuotenimi"), EditTuotenimi);
    product->addWidget(LblRyhma, 0, 1);
    product->addWidget(LblTuotenumero, 0, 2);
    product->addWidget(LblTuotenimi, 0, 3);
    product->addWidget(LblTuote, 1, 0);
    product->addWidget(EditRyhma, 1, 1);
    product->addWidget(EditTuotenumero, 1, 2);
    product->addWidget(EditTuotenimi, 1, 3);
    product->addWidget(SBTuote, 1, 4);
    product->addWidget(EditKommentti, 1, 1, 1, 4);
    product->setColumnStretch(5, 1);

    auto* amounts = new QGridLayout;
    auto place = [amounts, page](int row, int column, const QString& labelName, const QString& caption, QWidget* field,
                                 QWidget* currency = nullptr) {
        QLabel* label = MakeFieldLabel(page, labelName, caption, field);
        amounts->addWidget(label, row, column);
        amounts->addWidget(field, row, column + 1);
        if (currency != nullptr)
            amounts->addWidget(currency, row, column + 2);
        return label;
    };
    place(0, 0, QStringLiteral("LblMaara"), QStringLiteral("Määrä"), NumMaara);
    place(0, 3, QStringLiteral("LblYksikko"), QStringLiteral("Yksikkö"), EditYksikko);
    LblBrhinta = place(1, 0, QStringLiteral("LblBrhinta"), QStringLiteral("Bruttohinta ei alv"), NumHinta, EditVal1);
    place(1, 3, QStringLiteral("LblAlennus"), QStringLiteral("Alennus"), EditAlennus);
    place(2, 0, QStringLiteral("LblNettohinta"), QStringLiteral("Nettohinta"), NumNettohinta, EditVal2);
    place(2, 3, QStringLiteral("LblAlvkoodi"), QStringLiteral("Alv-koodi"), NumAlvkoodi);
    place(2, 6, QStringLiteral("LblAlvprosrivi"), QStringLiteral("Alv %"), NumAlvprosrivi);
    place(3, 0, QStringLiteral("LblRiviyhteialv"), QStringLiteral("Rivi yhteensä ei alv"), NumRiviyhteialv, EditVal3);
    place(3, 3, QStringLiteral("LblAlvyht"), QStringLiteral("Alv yhteensä"), NumAlvyht, EditVal4);
    place(4, 0, QStringLiteral("LblRiviyht"), QStringLiteral("Rivi yhteensä"), NumRiviyht, EditVal5);
    place(4, 3, QStringLiteral("LblTilausyhtT"), QStringLiteral("Tilaus yhteensä"), NumTilausyhtT, EditVal6);
    amounts->setColumnStretch(9, 1);

    TableRivit = new QTableView(page);
    TableRivit->setObjectName(QStringLiteral("TableRivit"));
    QFont mono(InstalledFamilyFor(QStringLiteral("Courier New")));
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPixelSize(12);
    TableRivit->setFont(mono);
    TableRivit->horizontalHeader()->setFont(mono);
    TableRivit->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableRivit->setSelectionMode(QAbstractItemView::SingleSelection);
    TableRivit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableRivit->setTabKeyNavigation(false);
    TableRivit->setWordWrap(false);
    TableRivit->setShowGrid(false);
    TableRivit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TableRivit->verticalHeader()->hide();
    TableRivit->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    TableRivit->verticalHeader()->setDefaultSectionSize(kLineHeight);
    QHeaderView* heading = TableRivit->horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setStretchLastSection(false);

    BtnF3 = new QPushButton(QStringLiteral("Seuraava"), page);
    BtnF3->setObjectName(QStringLiteral("BtnF3"));
    BtnF4 = new QPushButton(QStringLiteral("Edellinen"), page);
    BtnF4->setObjectName(QStringLiteral("BtnF4"));
    for (QPushButton* button : {BtnF3, BtnF4})
        button->setAutoDefault(false);
    connect(BtnF3, &QPushButton::clicked, this, [this] { NextRow(); });
    connect(BtnF4, &QPushButton::clicked, this, [this] { PreviousRow(); });
    auto* moves = new QHBoxLayout;
    moves->addStretch();
    moves->addWidget(BtnF4);
    moves->addWidget(BtnF3);

    auto* column = new QVBoxLayout(page);
    column->addLayout(product);
    column->addLayout(amounts);
    column->addWidget(TableRivit, 1);
    column->addLayout(moves);
}

void TEPxMyyntila::BuildButtons() {
    BtnF2M = new QPushButton(QStringLiteral("Tuotesivu"), PanelForm);
    BtnF2M->setObjectName(QStringLiteral("BtnF2M"));
    BtnF2T = new QPushButton(QStringLiteral("Myyntisivu"), PanelForm);
    BtnF2T->setObjectName(QStringLiteral("BtnF2T"));
    BtnF8 = new QPushButton(QStringLiteral("Tulosta"), PanelForm);
    BtnF8->setObjectName(QStringLiteral("BtnF8"));
    // Printing belongs to the saving layer, which connects the button.
    BtnF8->setEnabled(false);
    for (QPushButton* button : {BtnF2M, BtnF2T, BtnF8})
        button->setAutoDefault(false);
    connect(BtnF2M, &QPushButton::clicked, this, [this] { SwitchPage(); });
    connect(BtnF2T, &QPushButton::clicked, this, [this] { SwitchPage(); });
    // The base's button row is the panel's second item: the page buttons go first.
    auto* panel = static_cast<QVBoxLayout*>(PanelForm->layout());
    auto* buttons = static_cast<QHBoxLayout*>(panel->itemAt(1)->layout());
    buttons->insertWidget(0, BtnF2M);
    buttons->insertWidget(1, BtnF2T);
    buttons->insertWidget(2, BtnF8);
}

void TEPxMyyntila::BuildMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout()->setMenuBar(MainMenu);

    MenuToiminnot = AddMenu(MainMenu, QStringLiteral("MenuToiminnot"), QStringLiteral("&Toiminnot"));
    MenuMainF2 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainF2"), QStringLiteral("S&iirry tuotesivulle"),
                             QKeySequence(Qt::Key_F2));
    MenuMainF3 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainF3"), QStringLiteral("&Seuraava tuoterivi"),
                             QKeySequence(Qt::Key_F3));
    MenuMainF4 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainF4"), QStringLiteral("&Edellinen tuoterivi"),
                             QKeySequence(Qt::Key_F4));
    MenuF5 = AddMenuItem(MenuToiminnot, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"),
                         QKeySequence(Qt::Key_F5));
    MenuCtrlEnter = AddMenuItem(MenuToiminnot, QStringLiteral("MenuCtrlEnter"), QStringLiteral("&Ei tuotehakua"),
                                QKeySequence(Qt::CTRL | Qt::Key_Return));
    MenuTTyhjenna = AddMenuItem(MenuToiminnot, QStringLiteral("MenuTTyhjenna"), QStringLiteral("T&yhjennä tilaus"));
    // A document opened from a list is not emptied: it is cancelled instead.
    MenuTTyhjenna->setVisible(callerState_ == 0);
    AddMenuSeparator(MenuToiminnot, QStringLiteral("MenuMainN1"));
    MenuMainSulje = AddMenuItem(MenuToiminnot, QStringLiteral("MenuMainSulje"), QStringLiteral("&Sulje"));

    MenuMuokkaa = AddMenu(MainMenu, QStringLiteral("MenuMuokkaa"), QStringLiteral("&Muokkaa"));
    MenuMEnsirivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMEnsirivi"),
                                QStringLiteral("E&nsimmäiselle tuoteriville"), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    MenuMSiirry = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMSiirry"), QStringLiteral("S&iirry tuoteriville"),
                              QKeySequence(Qt::CTRL | Qt::Key_G));
    MenuMViimrivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMViimrivi"),
                                QStringLiteral("&Viimeiselle tuoteriville"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));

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
    MenuLN1 = AddMenuSeparator(MenuLisatiedot, QStringLiteral("MenuLN1"));
    MenuLMyynprov = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLMyynprov"), QStringLiteral("&Myyntiprovisio..."));
    MenuLSumma = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLSumma"), QStringLiteral("&Summatiedot..."));
    MenuLValtieto = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLValtieto"), QStringLiteral("&Valuuttatiedot..."));
    MenuLLahete =
        AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLLahete"), QStringLiteral("&Lähete- ja laskutiedot..."));
    MenuLLaji = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLLaji"), QStringLiteral("L&askulaji..."));
    MenuLProjekti = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLProjekti"), QStringLiteral("P&rojekti..."));
    MenuLFinvoice = AddMenuItem(MenuLisatiedot, QStringLiteral("MenuLFinvoice"), QStringLiteral("&Finvoice"));

    // The popup menu: the base's "&Taltioi" and "&Sulje ikkuna", then the page and row moves.
    PopupEditN1 = AddMenuSeparator(PopupEdit, QStringLiteral("PopupEditN1"));
    MenuF2 = AddMenuItem(PopupEdit, QStringLiteral("MenuF2"), QStringLiteral("S&iirry tuotesivulle"));
    MenuF3 = AddMenuItem(PopupEdit, QStringLiteral("MenuF3"), QStringLiteral("&Seuraava tuoterivi"));
    MenuF4 = AddMenuItem(PopupEdit, QStringLiteral("MenuF4"), QStringLiteral("&Edellinen tuoterivi"));

    for (QAction* item : {MenuMainF2, MenuF2})
        connect(item, &QAction::triggered, this, [this] { SwitchPage(); });
    for (QAction* item : {MenuMainF3, MenuF3})
        connect(item, &QAction::triggered, this, [this] { NextRow(); });
    for (QAction* item : {MenuMainF4, MenuF4})
        connect(item, &QAction::triggered, this, [this] { PreviousRow(); });
    connect(MenuMainSulje, &QAction::triggered, this, [this] { BtnSuljeClick(); });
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
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
}

void TEPxMyyntila::FormCreate() {
    const SettingsValues& settings = Settings();
    EditKommentti->raise();
    EditTuotenumero->setMaxLength(settings.ProductNumberLength);
    EditTuotenimi->setMaxLength(settings.ProductNameLength);
    // 177 pixels hold 24 characters of the form's font: other lengths take
    // their share of that, and the name field gives up what the number takes.
    const int width24 = FieldWidthFor(EditTuotenumero, 24);
    const int numberWidth = width24 * ProductNumberFieldWidth(settings.ProductNumberLength) / 177;
    const int nameWidth = FieldWidthFor(EditTuotenimi, settings.ProductNameLength);
    EditTuotenumero->setMinimumWidth(numberWidth);
    EditTuotenumero->setMaximumWidth(numberWidth);
    EditTuotenimi->setMinimumWidth(nameWidth);

    const OrderRowLayout rowLayout = CurrentOrderRowLayout();
    rowsModel_->SetLayout(rowLayout);
    const int lineLength = rowLayout.productNumberLength + rowLayout.productNameLength + 40;
    const QFontMetrics metrics(TableRivit->font());
    const int textWidth = qMax(kTextColumnWidth, metrics.horizontalAdvance(QString(lineLength, QLatin1Char('0'))) + 12);
    TableRivit->setColumnWidth(0, kMarkColumnWidth);
    TableRivit->setColumnWidth(1, textWidth);
    const int frame = 2 * TableRivit->frameWidth();
    TableRivit->setMinimumWidth(kMarkColumnWidth + textWidth + TableRivit->verticalScrollBar()->sizeHint().width() +
                                frame);
    TableRivit->setMinimumHeight(TableRivit->horizontalHeader()->sizeHint().height() + kVisibleLines * kLineHeight +
                                 frame);

    BtnF2T->setVisible(false);
    formState_->Activate(WindowStateSection(kWindowId));
    PageControlChange();
}

void TEPxMyyntila::PickAccepted(int pickCode) {
    if (!headerEditor_->PickAccepted(pickCode))
        entryEditor_->PickAccepted(pickCode);
}

void TEPxMyyntila::ChildClosed(int windowId) {
    if (!headerEditor_->ChildClosed(windowId))
        entryEditor_->ChildClosed(windowId);
}

bool TEPxMyyntila::FormCloseQuery() {
    return saveCommands_ == nullptr || saveCommands_->CloseQuery();
}

void TEPxMyyntila::FormClose() {
    if (callerState_ != 0)
        SendWindowMessage(owner(), UM_CHILDCLOSED, kDocumentWindowClosed, 0);
    PostWindowMessage(owner(), UM_CHILDCLOSED, kWindowId, 0);
    if (OnClosed) {
        // Once: a window closed a second time has nothing more to release.
        const std::function<void()> closed = std::move(OnClosed);
        OnClosed = nullptr;
        closed();
    }
}

bool TEPxMyyntila::ProductPageActive() const {
    return PageControl->currentWidget() == TabTuote;
}

void TEPxMyyntila::SwitchPage() {
    PageControl->setCurrentWidget(ProductPageActive() ? TabMyynti : TabTuote);
}

void TEPxMyyntila::PageControlChange() {
    const bool products = ProductPageActive();
    BtnF2M->setVisible(!products);
    BtnF2T->setVisible(products);
    MenuMuokkaa->menuAction()->setVisible(products);
    MenuMuokkaa->setEnabled(products);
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
        item->setVisible(products);
        item->setEnabled(products);
    }
    for (QAction* item : {MenuHaeM->menuAction(), MenuNaytaM->menuAction()}) {
        item->setVisible(!products);
        item->setEnabled(!products);
    }
}

} // namespace orvel
