/*
 * Builds an order window's header and product pages from plain data and fills them with values.
 * The makers create the widgets and store them in OrderRowPageWidgets or OrderTermWidgets, and the
 * layout functions then read those members, so a window has to make a field before it lays out the
 * grid holding it. The grids and columns come back without a parent, and LayOutHeaderPage and
 * StackProductPage install them on their pages. AddProductPage also records the two pages, on
 * which the page switching relies.
 */
#include "sales_windows/order_window/order_page_building.h"

#include "core/date_helpers.h"
#include "platform/print/page_setup.h"
#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_address_box.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_page_widgets.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/form_controls.h"

#include <QAction>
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

#include <algorithm>

namespace orvel {

namespace {

// Pixels between the header page's two columns.
constexpr int kHeaderColumnGap = 12;
// The product line's columns: the caption, the group, number and name, the picker.
constexpr int kProductFieldColumns = 4;

} // namespace

// Keeps the pointers without owning them. Until this has run pages_ is null, and both
// ProductPageActive and SwitchPage go through it.
void OrderRowPageWidgets::SetPages(QTabWidget* pages, QWidget* headerPage) {
    pages_ = pages;
    headerPage_ = headerPage;
}

bool OrderRowPageWidgets::ProductPageActive() const {
    // Compared by widget rather than by tab index, so the answer holds wherever the tab stands.
    return pages_->currentWidget() == TabTuote;
}

// Overwrites the fields one after another, so a slot on the textChanged of an early field runs
// while the later ones still show the previous row. EditKommentti, which belongs to comment rows,
// is left as it was.
void OrderRowPageWidgets::ShowProductRow(QLineEdit* productNumberField, const OrderRowShown& row) {
    EditRyhma->setText(row.group);
    productNumberField->setText(row.productNumber);
    EditTuotenimi->setText(row.name);
    NumMaara->SetValue(row.quantity);
    EditYksikko->setText(row.unit);
    NumHinta->SetValue(row.price);
    EditAlennus->setText(row.discount);
    NumAlvkoodi->SetValue(row.vatCode);
    NumAlvprosrivi->SetValue(row.vatPercent);
    NumNettohinta->SetValue(row.unitNet);
    NumRiviyhteialv->SetValue(row.rowNet);
    NumAlvyht->SetValue(row.rowVat);
    NumRiviyht->SetValue(row.rowGross);
}

// Fills the dates and terms only: the handler, the VAT percent, the total and the currency of the
// same struct keep what they show.
void OrderTermWidgets::ShowTerms(const OrderTermsShown& terms) {
    SetFieldDayNumber(EditTilauspv, terms.orderDate);
    // The week is padded to the four characters the field is made for, so a week number of 503
    // shows as "0503". Day number 0 means no date and must not reach the conversion, so it leaves
    // the week empty.
    EditToimvko->setText(terms.deliveryDate != 0 ? QString::asprintf("%04d", DateToYearWeek(terms.deliveryDate))
                                                 : QString());
    SetFieldDayNumber(EditToimpv, terms.deliveryDate);
    EditTilausmerkki->setText(terms.orderMark);
    EditTilausno->setText(terms.orderNumber);
    EditToimehto->setText(terms.deliveryTerm);
    EditToimtapa->setText(terms.deliveryMethod);
    EditMaksehtokd->setText(terms.paymentTerm);
    EditMaksehtotek->setText(terms.paymentTermText);
}

void OrderRowPageWidgets::SwitchPage() {
    // Every page other than the product page leads to the product page; only from there does the
    // move go to the header page.
    pages_->setCurrentWidget(ProductPageActive() ? headerPage_ : TabTuote);
}

QWidget* NameHeaderPage(QTabWidget* pages, QWidget* page, const QString& name, const QString& caption) {
    page->setObjectName(name);
    // The page must already be in pages: indexOf gives -1 for a page it doesn't hold, and the
    // caption would then reach no tab.
    pages->setTabText(pages->indexOf(page), caption);
    return page;
}

void AddProductPage(QTabWidget* pages, OrderRowPageWidgets& fields, QWidget* headerPage) {
    // Made without a parent, since addTab hands the page over to the tab widget.
    fields.TabTuote = new QWidget;
    fields.TabTuote->setObjectName(QStringLiteral("TabTuote"));
    pages->addTab(fields.TabTuote, QStringLiteral("T&uotesivu"));
    fields.SetPages(pages, headerPage);
}

// Fills column 0 with captions and column 1 with widgets. Three lines take rows 0 to 2 and give
// back 3, the row where a caller can go on adding. A line without a caption, or with pack off,
// must hold at least one widget because front() is taken from it; widgets after the first are not
// placed in those cases.
int AddOrderFieldLines(QGridLayout* grid, QWidget* page, const std::vector<OrderFieldLine>& lines) {
    int row = 0;
    for (const OrderFieldLine& line : lines) {
        if (line.label == nullptr) {
            grid->addWidget(line.widgets.front(), row++, 1);
            continue;
        }
        QLabel* label =
            MakeFieldLabel(page, QString::fromLatin1(line.label), QString::fromUtf8(line.caption), line.buddy);
        // The address of the window's own member, so the caption is reachable there as soon as
        // this returns.
        if (line.keep != nullptr)
            *line.keep = label;
        grid->addWidget(label, row, 0);
        // The row moves on only here, after the caption above has used it, so both stand on the
        // same line.
        grid->addWidget(line.pack ? PackLeft(page, line.widgets) : line.widgets.front(), row++, 1);
    }
    return row;
}

void MakeHandlerFields(QWidget* page, OrderTermWidgets& fields) {
    fields.EditKasittelija = MakeTextField(page, QStringLiteral("EditKasittelija"), 12, QStringLiteral("X"));
    fields.ViewKasittelija = MakeViewField(page, QStringLiteral("ViewKasittelija"), 30);
    fields.SBKasittelija = MakeSpeedButton(page, QStringLiteral("SBKasittelija"));
}

// Qt's default tab order follows the order in which widgets are made, not where a layout puts
// them. Moving a line here therefore changes how Tab walks the page.
void MakeOrderTermFields(QWidget* page, OrderTermWidgets& fields, QToolButton** markPicker) {
    const auto termField = [page](const char* name, int length) {
        return MakeTextField(page, QString::fromLatin1(name), length);
    };
    const auto picker = [page](const char* name) { return MakeSpeedButton(page, QString::fromLatin1(name)); };
    fields.EditTilauspv = MakePromptDateField(page, QStringLiteral("EditTilauspv"));
    fields.EditToimvko = MakeTextField(page, QStringLiteral("EditToimvko"), 4, QStringLiteral("X"));
    fields.EditToimpv = MakePromptDateField(page, QStringLiteral("EditToimpv"));
    fields.EditTilausmerkki = termField("EditTilausmerkki", 25);
    // A null markPicker means that the window has no such button at all, and none is made.
    if (markPicker != nullptr)
        *markPicker = picker("SBTilmerkki");
    fields.EditTilausno = termField("EditTilausno", 25);
    fields.EditToimehto = termField("EditToimehto", 25);
    fields.SBToimehto = picker("SBToimehto");
    fields.EditToimtapa = termField("EditToimtapa", 25);
    fields.SBToimtapa = picker("SBToimtapa");
    fields.EditMaksehtokd = MakeCodeField(page, QStringLiteral("EditMaksehtokd"), 3);
    fields.EditMaksehtotek = termField("EditMaksehtotek", 25);
    fields.SBMaksehto = picker("SBMaksehto");
}

QVBoxLayout* MakePartyColumn(QWidget* page, const std::array<QLineEdit**, 12>& boxLines,
                             const std::array<QToolButton**, 2>& pickers, const AddressBoxNaming& naming,
                             const std::vector<OrderFieldLine>& staff) {
    // Entries 0 to 5 of boxLines go to the upper box and 6 to 11 to the lower. They are addresses
    // of the window's members, filled in as the boxes are made. The boxes come before the staff
    // captions here, although they are laid out below them.
    QGroupBox* upper = MakeAddressBox(
        page, naming, 0, {boxLines[0], boxLines[1], boxLines[2], boxLines[3], boxLines[4], boxLines[5]}, pickers[0]);
    QGroupBox* lower = MakeAddressBox(
        page, naming, 1, {boxLines[6], boxLines[7], boxLines[8], boxLines[9], boxLines[10], boxLines[11]}, pickers[1]);
    auto* staffLines = new QGridLayout;
    AddOrderFieldLines(staffLines, page, staff);
    auto* left = new QVBoxLayout;
    left->addLayout(staffLines);
    left->addWidget(upper);
    left->addWidget(lower);
    // Takes the spare height, so that the boxes stay at the top instead of spreading down the
    // page.
    left->addStretch();
    return left;
}

void LayOutHeaderPage(QWidget* page, QLayout* left, QLayout* right) {
    // Constructing the layout with page installs it there. A widget holds one layout, so this runs
    // once for a page, as does StackProductPage.
    auto* columns = new QHBoxLayout(page);
    // Only the left column has a stretch factor, so a wider window widens the addresses while the
    // dates and terms keep their width.
    columns->addLayout(left, 1);
    columns->addSpacing(kHeaderColumnGap);
    columns->addLayout(right);
}

void MakeCurrencyViews(QWidget* page, OrderRowPageWidgets& fields) {
    QLineEdit** views[] = {&fields.EditVal1, &fields.EditVal2, &fields.EditVal3,
                           &fields.EditVal4, &fields.EditVal5, &fields.EditVal6};
    // The place in the array decides the name: index 0 is EditVal1 and index 5 is EditVal6.
    for (int i = 0; i < 6; ++i)
        *views[i] = MakeCurrencyView(page, QStringLiteral("EditVal%1").arg(i + 1));
}

// The caption, the fields, the picker and the comment field must exist in fields before this is
// called. Column 0 holds the caption, and columns 1 to 4 the group, number, name and picker.
QGridLayout* MakeProductLine(const OrderRowPageWidgets& fields, QWidget* number, const std::vector<QLabel*>& headings) {
    auto* product = new QGridLayout;
    int column = 1;
    for (QLabel* heading : headings)
        product->addWidget(heading, 0, column++);
    // Without headings the fields move up to row 0, so no empty line is left above them.
    const int row = headings.empty() ? 0 : 1;
    product->addWidget(fields.LblTuote, row, 0);
    product->addWidget(fields.EditRyhma, row, 1);
    product->addWidget(number, row, 2);
    product->addWidget(fields.EditTuotenimi, row, 3);
    product->addWidget(fields.SBTuote, row, 4);
    // Spans columns 1 to 4, the very cells of the product fields, so the two would overlap if
    // shown together. The window has to hide one set when it shows the other.
    product->addWidget(fields.EditKommentti, row, 1, 1, kProductFieldColumns);
    // Column 5 is empty and takes the spare width, which keeps the fields together at the left.
    product->setColumnStretch(kProductFieldColumns + 1, 1);
    return product;
}

// Each amount starts at its place times step. With OwnColumn the second amount has its caption in
// column 3, its field in 4 and the widget beside in 5; with SameCell it has its caption in column
// 2 and the rest in 3. Amounts at the same place thus line up from line to line.
QGridLayout* MakeAmountGrid(QWidget* page, const std::vector<std::vector<RowAmount>>& lines, BesideAmount beside) {
    // A caption and its field, and a column for the widget beside unless it shares the field's cell.
    const int step = beside == BesideAmount::SameCell ? 2 : 3;
    auto* amounts = new QGridLayout;
    int widest = 0;
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const std::vector<RowAmount>& line = lines[static_cast<std::size_t>(row)];
        // Places without a field count too, so the stretching column stays to the right of them.
        widest = std::max(widest, static_cast<int>(line.size()));
        for (int place = 0; place < static_cast<int>(line.size()); ++place) {
            const RowAmount& amount = line[static_cast<std::size_t>(place)];
            // Skips the widgets but not the place: the next amount still stands a full step
            // further on.
            if (amount.field == nullptr)
                continue;
            // Cuts 3 characters after "Num" and 4 otherwise: "NumMaara" gives "LblMaara" and
            // "EditYksikko" gives "LblYksikko". A field whose name starts with neither needs a
            // labelName of its own.
            const QString labelName =
                amount.labelName != nullptr
                    ? QString::fromLatin1(amount.labelName)
                    : QStringLiteral("Lbl") + amount.field->objectName().mid(
                                                  amount.field->objectName().startsWith(QLatin1String("Num")) ? 3 : 4);
            QLabel* label = MakeFieldLabel(page, labelName, QString::fromUtf8(amount.caption), amount.field);
            if (amount.keep != nullptr)
                *amount.keep = label;
            const int column = place * step;
            amounts->addWidget(label, row, column);
            if (amount.beside != nullptr && beside == BesideAmount::SameCell) {
                amounts->addWidget(PackLeft(page, {amount.field, amount.beside}), row, column + 1);
                continue;
            }
            // Also reached with SameCell when nothing stands beside the amount; the field then
            // fills its cell unpacked.
            amounts->addWidget(amount.field, row, column + 1);
            if (amount.beside != nullptr)
                amounts->addWidget(amount.beside, row, column + 2);
        }
    }
    // The first column past the widest line: three amounts with a step of 3 use columns 0 to 8,
    // and column 9 stretches.
    amounts->setColumnStretch(widest * step, 1);
    return amounts;
}

QTableView* MakeRowTable(QWidget* page) {
    auto* table = new QTableView(page);
    table->setObjectName(QStringLiteral("TableRivit"));
    // The style hint and the fixed pitch steer Qt to another monospaced font if the family cannot
    // be had. The heading gets the same font, so its characters are as wide as those of the rows.
    QFont mono(InstalledFamilyFor(QStringLiteral("Courier New")));
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPixelSize(12);
    table->setFont(mono);
    table->horizontalHeader()->setFont(mono);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next widget instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // Shown even when the rows fit, so the text width doesn't change with the number of rows and
    // FitRowTable can count the bar in.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fixed sections keep each line at the default height set next, which FitRowTable multiplies
    // by the number of lines.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(kRowTableLineHeight);
    QHeaderView* heading = table->horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setStretchLastSection(false);
    return table;
}

// Sets minimums only, so the table can still grow with the page. Ten lines need 10 * 17 = 170
// pixels besides the heading and the frame, which counts twice for its two sides. The heading's
// height depends on its font, so the font has to be set first, as MakeRowTable does.
void FitRowTable(QTableView* table, int lead, int textWidth, int lines) {
    const int frame = 2 * table->frameWidth();
    table->setMinimumWidth(lead + textWidth + table->verticalScrollBar()->sizeHint().width() + frame);
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height() + lines * kRowTableLineHeight + frame);
}

QHBoxLayout* MakeRowMoveButtons(QWidget* page, OrderRowPageWidgets& fields, const std::function<void()>& next,
                                const std::function<void()>& previous) {
    fields.BtnF3 = MakeFormButton(QStringLiteral("BtnF3"), QStringLiteral("Seuraava"), page);
    fields.BtnF4 = MakeFormButton(QStringLiteral("BtnF4"), QStringLiteral("Edellinen"), page);
    // The button is also the context of the connection, so the connection ends with it. The
    // function is copied, but what it captures must live as long as the button, and an empty
    // function would throw at the click.
    QObject::connect(fields.BtnF3, &QPushButton::clicked, fields.BtnF3, next);
    QObject::connect(fields.BtnF4, &QPushButton::clicked, fields.BtnF4, previous);
    auto* moves = new QHBoxLayout;
    moves->addStretch();
    // Laid out in the opposite order to their making: "Edellinen" stands at the left, while Tab
    // reaches "Seuraava" first by default.
    moves->addWidget(fields.BtnF4);
    moves->addWidget(fields.BtnF3);
    return moves;
}

void StackProductPage(QWidget* page, QLayout* product, QLayout* amounts, QTableView* table, QLayout* moves) {
    auto* column = new QVBoxLayout(page);
    column->addLayout(product);
    column->addLayout(amounts);
    column->addWidget(table, 1);
    column->addLayout(moves);
}

// Both page buttons can run the same switchPage because ShowPageButtons leaves just one of them
// visible. BtnF8 is only made and placed here; its click is connected by the window.
void AddPageButtons(QWidget* panel, OrderRowPageWidgets& fields, const QString& headerCaption,
                    const std::function<void()>& switchPage) {
    fields.BtnF2M = MakeFormButton(QStringLiteral("BtnF2M"), QStringLiteral("Tuotesivu"), panel);
    fields.BtnF2T = MakeFormButton(QStringLiteral("BtnF2T"), headerCaption, panel);
    fields.BtnF8 = MakeFormButton(QStringLiteral("BtnF8"), QStringLiteral("Tulosta"), panel);
    for (QPushButton* button : {fields.BtnF2M, fields.BtnF2T})
        QObject::connect(button, &QPushButton::clicked, button, switchPage);
    // The frame's button row is the panel's second item: these go first.
    auto* column = static_cast<QVBoxLayout*>(panel->layout());
    // The casts are unchecked: the panel needs a vertical layout whose item at index 1 is a
    // horizontal layout.
    auto* buttons = static_cast<QHBoxLayout*>(column->itemAt(1)->layout());
    // Inserting at 0, 1 and 2 pushes the frame's own buttons to the right and keeps their order.
    buttons->insertWidget(0, fields.BtnF2M);
    buttons->insertWidget(1, fields.BtnF2T);
    buttons->insertWidget(2, fields.BtnF8);
}

// Doesn't look at the current page itself, so the window has to call it after each page change,
// and not before AddPageButtons has made the buttons.
void ShowPageButtons(const OrderRowPageWidgets& fields, bool productPage) {
    fields.BtnF2M->setVisible(!productPage);
    fields.BtnF2T->setVisible(productPage);
}

// The items come back unconnected; the caller ties their triggered signals to its own row moves.
RowMoveItems AddRowMoveItems(QMenu* menu) {
    RowMoveItems items;
    items.first = AddMenuItem(menu, QStringLiteral("MenuMEnsirivi"), QStringLiteral("E&nsimmäiselle tuoteriville"),
                              QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    items.pick = AddMenuItem(menu, QStringLiteral("MenuMSiirry"), QStringLiteral("S&iirry tuoteriville"),
                             QKeySequence(Qt::CTRL | Qt::Key_G));
    items.last = AddMenuItem(menu, QStringLiteral("MenuMViimrivi"), QStringLiteral("&Viimeiselle tuoteriville"),
                             QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    return items;
}

// The three arrays run in parallel: the entry at an index of items and names belongs to the
// caption at that index, so reordering one means reordering all.
void AddOrderInfoItems(QMenu* menu, const std::array<QAction**, 5>& items, const std::array<const char*, 5>& names) {
    static const char* const captions[] = {"&Summatiedot...", "&Valuuttatiedot...", "&Lähete- ja laskutiedot...",
                                           "L&askulaji...", "P&rojekti..."};
    for (std::size_t i = 0; i < items.size(); ++i)
        *items[i] = AddMenuItem(menu, QString::fromLatin1(names[i]), QString::fromUtf8(captions[i]));
}

} // namespace orvel
