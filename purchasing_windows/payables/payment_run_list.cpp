/*
 * Shows the payments chosen for the next payment run in a grid, with a footer summing what is paid
 * and a side panel repeating the current row's dates and amounts. The window makes its own
 * business object around TDV3Ostolama, and the pay, check and print commands reach that table
 * through PaymentTable. Each of those commands builds a short-lived PaymentRun inside a
 * DatasetBusyScope and brings the grid up to date only after the scope has closed. Saving,
 * deleting and paying change both the total and the current row, so these paths call UpdateTotal
 * as well as UpdateRowColours.
 */
#include "purchasing_windows/payables/payment_run_list.h"

#include "core/bank_accounts.h"
#include "core/dataset_busy.h"
#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "data/frames/dao.h"
#include "data/purchases/payment_business.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/payment_views.h"
#include "finance/payment_run.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "purchasing/purchasing_logging.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The column indexes follow the order of the AddGridColumn calls in SetupColumns: TOSITE is 0,
// OMALASKUNO 1, TOIMITTANIMI1 2 and MAKSETTU 5. A column added in front of them means changing
// these too, or the footer texts land under the wrong columns.
constexpr int kPaidColumn = 5;     // MAKSETTU, 0-based
constexpr int kSupplierColumn = 2; // TOIMITTANIMI1
constexpr int kPrintedTotalColumn = 6;
constexpr int kPaymentInvoiceDigits = 6;

// The grid's footer row: a text under the supplier column and the total paid
// under the paid column, kept under their columns as the grid scrolls.
class PaidTotalFooter : public QWidget {
public:
    // The footer does not own the grid but reads its header at each paint, so the grid must live
    // as long as the footer can be painted. A resized section or a horizontal scroll just asks for
    // a new paint, as no position is stored. With this as context object, the connections end when
    // the footer is destroyed.
    PaidTotalFooter(DataGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        setObjectName(QStringLiteral("GridFooter"));
        setFixedHeight(fontMetrics().height() + 8);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }
    void SetTexts(const QString& caption, const QString& total) {
        caption_ = caption;
        total_ = total;
        // update() only queues a paint; UpdateTotal follows it with repaint() when the new total
        // has to show at once.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        // The viewport begins after the grid's row header while the footer begins at the pane's
        // left edge, so cell positions are shifted by the distance between the two. It is measured
        // through global coordinates because neither widget is the parent of the other.
        const int offset = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
        // sectionViewportPosition already accounts for scrolling. With the viewport starting 20
        // pixels in, no scrolling and the declared widths 50 and 70 in front, the supplier cell
        // starts at 20 + 120 + 3 = 143 and is 217 - 6 = 211 pixels wide.
        const auto cell = [&](int column) {
            const QHeaderView* header = grid_->horizontalHeader();
            return QRect(offset + header->sectionViewportPosition(column) + 3, 0, header->sectionSize(column) - 6,
                         height());
        };
        painter.drawText(cell(kSupplierColumn), Qt::AlignLeft | Qt::AlignVCenter, caption_);
        painter.drawText(cell(kPaidColumn), Qt::AlignRight | Qt::AlignVCenter, total_);
    }

private:
    DataGrid* grid_;
    QString caption_;
    QString total_;
};

// leftAligned governs the title alone; format keeps its default for the text columns and the
// payment day, and the amount columns pass two fixed decimals.
GridColumn PaymentColumn(const char* field, const QString& caption, int pixels, bool leftAligned,
                         ColumnFormat format = {}) {
    GridColumn column = PixelColumn(QString::fromLatin1(field), caption, pixels);
    column.titleAlignment = leftAligned ? Qt::AlignLeft : Qt::AlignRight;
    column.format = format;
    return column;
}

// An amount that is zero to two decimals gives an empty text, so the panel shows figures only
// where there is an amount.
QString PaymentRowMoney(double value) {
    return IsZeroAt(value, 2) ? QString() : ShowNumberText(value, 2);
}

// Day number 0 means no date and gives an empty text instead of being converted like a real day.
// Days and months have no leading zeros, as in 5.3.2024.
QString PaymentRowDay(std::int32_t day) {
    return day == 0 ? QString() : DayNumberToDate(day).toString(QStringLiteral("d.M.yyyy"));
}

} // namespace

// The order of the steps matters: the side panel is built before the closing UpdateRowColours,
// which writes to all eight of its fields, and the columns are set up before their widths are
// applied and added up.
TUIL3Ostolama::TUIL3Ostolama(QWidget* owner, PayablesPicker picker, TVEK1Database* older)
    : TVEK3Tablelist(owner), picker_(std::move(picker)), older_(older) {
    setObjectName(QStringLiteral("TUIL3Ostolama"));
    setWindowTitle(QStringLiteral("Ostolaskujen suoritus"));
    WindowId = ListWindowId::TUIL3Ostolama;
    Grid = new TVEK3Grid(this);
    AttachBusiness();

    // The grid with its footer on the left, the current row on the right.
    SplitForm = new QSplitter(Qt::Horizontal, this);
    SplitForm->setObjectName(QStringLiteral("SplitForm"));
    auto* left = new QWidget(SplitForm);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The grid was made as a child of the window; moving it into the left pane puts it in one
    // layout with the footer, so both have the same width.
    Grid->setParent(left);
    leftLayout->addWidget(Grid, 1);
    GridFooter = new PaidTotalFooter(Grid->DBGrid, left);
    leftLayout->addWidget(GridFooter);
    auto* panel = new QWidget(SplitForm);
    panel->setObjectName(QStringLiteral("PanelRivi"));
    BuildSidePanel(panel);
    SplitForm->addWidget(left);
    SplitForm->addWidget(panel);
    // Extra width goes to the grid side when the window grows; the panel keeps the default stretch
    // factor 0.
    SplitForm->setStretchFactor(0, 1);
    setCentralWidget(SplitForm);

    InitWindow();
    SetupColumns();
    BuildMenus();
    Grid->DBGrid->ApplyColumnWidths();
    // The starting width is the sum of the columns, the row header and 24 pixels, then the panel's
    // own hint and 16 more. The nine columns are declared 811 pixels wide together. Adding them up
    // before ApplyColumnWidths would count widths not yet applied.
    int gridWidth = 0;
    for (int column = 0; column < Grid->DBGrid->horizontalHeader()->count(); ++column)
        gridWidth += Grid->DBGrid->columnWidth(column);
    gridWidth += Grid->DBGrid->verticalHeader()->width() + 24;
    resize(gridWidth + panel->sizeHint().width() + 16, 480);
    SplitForm->setSizes({gridWidth, panel->sizeHint().width()});
    UpdateRowColours();
}

TUIL3Ostolama::~TUIL3Ostolama() = default;

void TUIL3Ostolama::BuildSidePanel(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* box = new QGroupBox(QStringLiteral("Maksu"), panel);
    box->setObjectName(QStringLiteral("GBMaksu"));
    auto* form = new QFormLayout(box);
    // view is a reference to the member pointer, so one call both makes the field and stores it
    // where UpdateRowColours looks for it. right is true for the five amounts and false for the
    // three dates.
    const auto row = [&](QLineEdit*& view, const char* name, const QString& caption, bool right) {
        view = MakeViewField(box, QString::fromLatin1(name), 13, right);
        form->addRow(caption, view);
    };
    row(ViewKassapaiva, "ViewKassapaiva", QStringLiteral("Kassapäivä"), false);
    row(ViewNettopaiva, "ViewNettopaiva", QStringLiteral("Nettopäivä"), false);
    row(ViewMaksupaiva, "ViewMaksupaiva", QStringLiteral("Maksupäivä"), false);
    row(ViewMaksettava, "ViewMaksettava", QStringLiteral("Maksettavana"), true);
    row(ViewMaksettu, "ViewMaksettu", QStringLiteral("Maksetaan"), true);
    row(ViewAvoin, "ViewAvoin", QStringLiteral("Lasku avoimeksi"), true);
    row(ViewErotus, "ViewErotus", QStringLiteral("Maksuerotus"), true);
    row(ViewKassaalen, "ViewKassaalen", QStringLiteral("Kassa-alennus"), true);
    layout->addWidget(box);
    layout->addStretch(1);
}

void TUIL3Ostolama::BuildMenus() {
    MenuTMaksata = new QAction(QStringLiteral("&Maksata laskut"), this);
    MenuTMaksata->setObjectName(QStringLiteral("MenuTMaksata"));
    MenuTMaksata->setShortcut(QKeySequence(Qt::Key_F2));
    MenuTMuutmaksata = new QAction(QStringLiteral("Maksata muut laskut"), this);
    MenuTMuutmaksata->setObjectName(QStringLiteral("MenuTMuutmaksata"));
    // Each insertion goes directly before MenuTEsikat, so the items end up in the order of the
    // calls: pay, pay the others, separator, MenuTEsikat.
    MenuTiedosto->insertAction(MenuTEsikat, MenuTMaksata);
    MenuTiedosto->insertAction(MenuTEsikat, MenuTMuutmaksata);
    MenuTiedosto->insertSeparator(MenuTEsikat);
    TBCustom1->setText(QStringLiteral("Maksata laskut"));
    TBCustom1->setToolTip(QStringLiteral("Maksata laskut"));
    TBCustom1->setVisible(true);
    connect(MenuTMaksata, &QAction::triggered, this, [this] { MenuTMaksataClick(); });
    connect(TBCustom1, &QAction::triggered, this, [this] { MenuTMaksataClick(); });
    connect(MenuTMuutmaksata, &QAction::triggered, this, [this] { MenuTMuutmaksataClick(); });
    MenuHHae->setText(QStringLiteral("&Hae maksu"));

    MenuTarkista = new QMenu(QStringLiteral("T&arkista"), this);
    MenuTarkista->setObjectName(QStringLiteral("MenuTarkista"));
    MenuATarkista = MenuTarkista->addAction(QStringLiteral("&Tarkista maksuerotukset"));
    MenuATarkista->setObjectName(QStringLiteral("MenuATarkista"));
    MenuATarkista->setShortcut(QKeySequence(Qt::Key_F5));
    // Adding the action to the window as well ties F5 to the window itself and not just to the
    // menu.
    addAction(MenuATarkista);
    menuBar()->insertMenu(MenuHae->menuAction(), MenuTarkista);
    connect(MenuATarkista, &QAction::triggered, this, [this] { MenuATarkistaClick(); });
    ArrangeToolbars();
}

// PaymentBusiness and PaymentTable cast down without a check and rely on the two classes made
// here; changing either class means changing those casts.
std::unique_ptr<CVEK3Business> TUIL3Ostolama::CreateBusinessObject() {
    return std::make_unique<CBUS3Ostolama>(std::make_unique<TDV3Ostolama>());
}

// The editor works on the DAO's own data object, not on a separate record. picker_ is copied, not
// moved, because each later editor needs it again.
std::unique_ptr<TVEK3Editdb> TUIL3Ostolama::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Ostolama>(this, isNew, Business->GetDao()->GetDataObject(), picker_, older_);
}

CBUS3Ostolama* TUIL3Ostolama::PaymentBusiness() const {
    return static_cast<CBUS3Ostolama*>(Business.get());
}

TDV3Ostolama* TUIL3Ostolama::PaymentTable() const {
    return static_cast<TDV3Ostolama*>(Table());
}

void TUIL3Ostolama::SetupColumns() {
    // ColumnsBuilt makes a repeated call harmless; without it the columns would be added twice and
    // the footer's indexes would no longer tell the whole layout.
    if (ColumnsBuilt != 0)
        return;
    Grid->AddGridColumn(PaymentColumn("TOSITE", QStringLiteral("Tositeno"), 50, false));
    Grid->AddGridColumn(PaymentColumn("OMALASKUNO", QStringLiteral("Laskuno"), 70, false));
    Grid->AddGridColumn(PaymentColumn("TOIMITTANIMI1", QStringLiteral("Toimittaja"), 217, true));
    Grid->AddGridColumn(PaymentColumn("MAKSETTAVA", QStringLiteral("Maksettavana"), 75, false, ColumnFormat::Fixed(2)));
    Grid->AddGridColumn(PaymentColumn("MAKSUPAIVA", QStringLiteral("Maksupäivä"), 64, true));
    Grid->AddGridColumn(PaymentColumn("MAKSETTU", QStringLiteral("Maksetaan"), 75, false, ColumnFormat::Fixed(2)));
    Grid->AddGridColumn(PaymentColumn("KASSAALEN", QStringLiteral("Kassa-alen"), 75, false, ColumnFormat::Fixed(2)));
    Grid->AddGridColumn(PaymentColumn("AVOIMENA", QStringLiteral("Avoimena"), 75, false, ColumnFormat::Fixed(2)));
    // CALC_PANKKITILI is computed: the table holds the account number in PANKKITILI, and compute
    // turns it into the account's name. reads names the field that compute takes from the row.
    GridColumn account = PaymentColumn("CALC_PANKKITILI", QStringLiteral("Pankkitilino"), 110, true);
    account.reads = {QStringLiteral("PANKKITILI")};
    account.compute = [](const GridRowValues& row) {
        return store::Value(GetPaymentAccountName(row.Field(QStringLiteral("PANKKITILI")).ToInt(), 1));
    };
    Grid->AddGridColumn(std::move(account));
    ColumnsBuilt = 1;
}

void TUIL3Ostolama::OpenTable() {
    TVEK3Tablelist::OpenTable();
    UpdateRowColours();
}

QString TUIL3Ostolama::FooterCaption() const {
    return QStringLiteral("Maksetaan yhteensä");
}

// Needs a table and gives the PaidTotal it holds, so ComputeTotal has to run first, as UpdateTotal
// sees to.
QString TUIL3Ostolama::FooterTotal() const {
    // The decimal comma, as the grid's cells show their amounts.
    return FormatDecimals(PaymentTable()->PaidTotal, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Does nothing while the table is missing or closed, leaving the footer's texts as they were. With
// redraw 1 the footer is painted before the call returns; otherwise the paint queued by SetTexts
// follows later.
void TUIL3Ostolama::UpdateTotal(int redraw) {
    TDV3Ostolama* table = PaymentTable();
    if (table == nullptr || !table->VEKTable.Active())
        return;
    table->ComputeTotal();
    static_cast<PaidTotalFooter*>(GridFooter)->SetTexts(FooterCaption(), FooterTotal());
    if (redraw == 1)
        GridFooter->repaint();
}

void TUIL3Ostolama::UpdateRowColours() {
    DO3Ostolama row;
    TDV3Ostolama* table = PaymentTable();
    bool read = false;
    // No table, a closed table and an empty list all skip the read; ReadInto answers 0 when it has
    // filled the row.
    if (table != nullptr && table->VEKTable.Active() && !IsEmpty()) {
        try {
            read = table->ReadInto(&row) == 0;
        } catch (const std::exception& error) {
            qCWarning(lcPurchasing) << "reading the current payment:" << error.what();
        }
    }
    // A read that failed halfway may have left some fields set, so the row is cleared and the
    // panel goes blank instead of mixing two states.
    if (!read)
        row.Clear();
    ViewKassapaiva->setText(PaymentRowDay(row.KASSAPAIVA));
    ViewNettopaiva->setText(PaymentRowDay(row.NETTOPAIVA));
    ViewMaksupaiva->setText(PaymentRowDay(row.MAKSUPAIVA));
    ViewMaksettava->setText(PaymentRowMoney(row.MAKSETTAVA));
    ViewMaksettu->setText(PaymentRowMoney(row.MAKSETTU));
    ViewAvoin->setText(PaymentRowMoney(row.AVOIMENA));
    ViewErotus->setText(PaymentRowMoney(row.EROTUS));
    ViewKassaalen->setText(PaymentRowMoney(row.KASSAALEN));
    // Starting from the application's palette, not the field's own, keeps the colours of the
    // previous row from carrying over. An open amount or difference of 12.50 gives black on red; a
    // zero gives the window's background, and its text is empty anyway.
    for (const auto& [view, value] : {std::pair{ViewAvoin, row.AVOIMENA}, std::pair{ViewErotus, row.EROTUS}}) {
        QPalette colours = QApplication::palette(view);
        const bool alarm = !IsZeroAt(value, 2);
        colours.setColor(QPalette::Base, alarm ? QColor(Qt::red) : colours.color(QPalette::Window));
        colours.setColor(QPalette::Text, alarm ? QColor(Qt::black) : QColor(Qt::gray));
        view->setPalette(colours);
    }
}

// The panel and footer are refreshed whatever the base save answered, and its result goes back to
// the caller unchanged.
int TUIL3Ostolama::SaveEditor() {
    const int result = TVEK3Tablelist::SaveEditor();
    UpdateRowColours();
    UpdateTotal(1);
    return result;
}

void TUIL3Ostolama::DeleteCurrent() {
    TVEK3Tablelist::DeleteCurrent();
    UpdateTotal(1);
    UpdateRowColours();
}

void TUIL3Ostolama::SearchByCode() {
    // The seed is taken and cleared before the prompt, so a cancelled search does not leave it for
    // the next one.
    QString text = SearchSeed;
    SearchSeed.clear();
    OwnWindowScope scope(this);
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan laskunumeroa"), QStringLiteral("Anna laskunumero"),
                         kPaymentInvoiceDigits, text, 0) ||
        text.trimmed().isEmpty())
        return;
    // LocateInt works on the dataset's cursor; the grid is then brought to that row and the panel
    // refilled from it.
    Business->GetDao()->LocateInt(QStringLiteral("OMALASKUNO"), text.trimmed().toInt());
    Grid->FollowCursor();
    UpdateRowColours();
}

void TUIL3Ostolama::PayInvoices(bool withFile) {
    TDV3Ostolama* table = PaymentTable();
    if (table == nullptr || !table->VEKTable.Active())
        return;
    // The outcome is declared outside the block because the summary needs it after the run and the
    // busy scope have ended.
    PaymentRunOutcome outcome;
    {
        DatasetBusyScope busy(table);
        PaymentRun run(*table, PaymentBusiness()->PaymentFileName, table->Database, older_);
        outcome = run.Run(withFile);
    }
    RefreshList();
    // After the refresh the list starts again from its first row, and the total, the panel and the
    // menu state are worked out from the rows as they now stand.
    table->VEKTable.First();
    Grid->FollowCursor();
    UpdateTotal(1);
    UpdateRowColours();
    UpdateMenuState();
    // Without this a run that wrote no file looks the same as one that did.
    if (const QString summary = PaymentRunSummary(outcome, withFile); !summary.isEmpty()) {
        OwnWindowScope scope(this);
        ShowNotice(kTextOnly, summary);
    }
}

// Only a check without differences shows a notice. Otherwise the grid follows the table's cursor
// to wherever the check left it.
void TUIL3Ostolama::MenuATarkistaClick() {
    TDV3Ostolama* table = PaymentTable();
    if (table == nullptr || !table->VEKTable.Active())
        return;
    bool clean = false;
    {
        DatasetBusyScope busy(table);
        PaymentRun run(*table, PaymentBusiness()->PaymentFileName, table->Database, older_);
        clean = run.CheckDifferences();
    }
    Grid->FollowCursor();
    if (clean)
        ShowNotice(kNoticeNoPaymentDifferences);
}

// Printing first gives the payments their voucher numbers, so the printed list carries them. A
// null sender means direct printing; otherwise the action's tag chooses the mode.
void TUIL3Ostolama::MenuTTulostaClick(QAction* sender) {
    TDV3Ostolama* table = PaymentTable();
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (table == nullptr || factory == nullptr || IsEmpty())
        return;
    bool numbered = false;
    {
        DatasetBusyScope busy(table);
        PaymentRun run(*table, PaymentBusiness()->PaymentFileName, table->Database, older_);
        numbered = run.AssignVoucherNumbers();
    }
    // Reloading comes before the test, so the grid shows the table's present state even when the
    // numbering did not succeed and nothing is printed.
    Grid->Reload();
    if (!numbered)
        return;
    GridPrintRequest request;
    request.owner = this;
    request.mode = sender != nullptr ? GridPrintModeOfTag(ActionTag(sender)) : GridPrintMode::Direct;
    request.grid = Grid->DBGrid;
    request.model = Grid->source();
    request.dataSet = ListCursor();
    request.title = windowTitle();
    request.totals = {kPrintedTotalColumn, 0, 0, 0, 0, 0};
    OwnWindowScope scope(this);
    // Exceptions must not leave a slot and pass through Qt's event loop, so a printing error is
    // logged and shown here.
    try {
        factory->PrintGridListWithTotals(request);
    } catch (const std::exception& error) {
        qCWarning(lcPurchasing) << "printing the payment run list:" << error.what();
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

} // namespace orvel
