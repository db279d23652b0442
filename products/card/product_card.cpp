/*
 * Runs the product card: three tabbed pages of fields over one product, filled from and written
 * back to a COB1Tuotteet. Each editable field has this card as its event filter, so losing focus
 * leads to RunExitHandler, which copies values between the pages and recalculates purchase price,
 * coded prices and stock value. The six prices have a field on both the first and the pricing
 * page, and the price code decides which of the two is stored. While loading_ is set, changes made
 * by the code do not count as edits. The purchase price is kept unrounded in exactPurchase_ beside
 * its rounded display.
 */
#include "products/card/product_card.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/products/product_record.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "products/card/stock_prompts.h"
#include "products/product_info_window.h"
#include "products/products_logging.h"
#include "shell/lists/picker_factory.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace orvel {

namespace {

// "#########.##": nine whole digits and the decimals.
constexpr double kAmountLimit = 999999999.99;

// The object name is more than a tag: Place derives the name of the field's label from it. Without
// explicit limits a field takes amounts from -999999999.99 to 999999999.99.
NumberEdit* NewNumber(QWidget* parent, const QString& name, int decimals, double minimum = -kAmountLimit,
                      double maximum = kAmountLimit) {
    auto* edit = new NumberEdit(decimals, minimum, maximum, parent);
    edit->setObjectName(name);
    return edit;
}

// maxLength limits what can be typed or pasted; how wide the field looks is set separately with
// FitChars.
QLineEdit* NewText(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

// A read-only copy on the other pages: not in the tab order.
QLineEdit* NewView(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// For fields that show a copy of another page's value: the text can still be set by code, but the
// user cannot type in the field or reach it with Tab.
void MakeReadOnly(QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
}

// Width for n characters of the field's font, so short fields look short.
void FitChars(QLineEdit* edit, int chars) {
    // Minimum and maximum get the same width, which fixes the size; the 16 extra pixels leave room
    // for the frame and margins around the digits.
    const int width = edit->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16;
    edit->setMinimumWidth(width);
    edit->setMaximumWidth(width);
}

// Swaps the field's prefix for "Lbl": three letters go for "Num" and four for other names, so
// "NumVarattu" gives "LblVarattu" and "EditYksikko" gives "LblYksikko". A name with neither prefix
// still loses its first four letters.
QString FieldLabel(const QString& name) {
    return QStringLiteral("Lbl") + name.mid(name.startsWith(QLatin1String("Num")) ? 3 : 4);
}

// A label in column and its field in the next one.
QLabel* Place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* field, int fieldSpan = 1) {
    auto* label = new QLabel(caption, field->parentWidget());
    label->setObjectName(FieldLabel(field->objectName()));
    // The buddy link is what makes a mnemonic in the caption move the focus to the field.
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    // A field in a single column is aligned left and keeps its own width; one that spans several
    // columns gets no alignment and fills them.
    grid->addWidget(field, row, column + 1, 1, fieldSpan, fieldSpan == 1 ? Qt::AlignLeft : Qt::Alignment());
    return label;
}

// The number and name copies in the first row of pages 2 and 3: the name
// runs from nameColumn to the grid's last column.
void PlaceIdentity(QGridLayout* grid, QLineEdit* number, QLineEdit* name, int nameColumn, int lastColumn) {
    auto* caption = new QLabel(QStringLiteral("Tuote"), number->parentWidget());
    // The last digit of the field's name is the page number, so "ViewTuotenumero2" gives the label
    // "LblTuote2" and the two pages do not share a label name.
    caption->setObjectName(QStringLiteral("LblTuote") + number->objectName().right(1));
    grid->addWidget(caption, 0, 0);
    FitChars(number, 16);
    grid->addWidget(number, 0, 1, Qt::AlignLeft);
    // Both end columns count, hence the + 1: columns 3 to 5 make a span of 3, and columns 3 to 10
    // a span of 8.
    grid->addWidget(name, 0, nameColumn, 1, lastColumn - nameColumn + 1);
}

// A programmatic change of a field that the user will save: marked modified
// unless the card is being loaded.
void ShowValue(NumberEdit* edit, double value, bool zeroBlank, bool loading) {
    // Texts are compared, not values, so a difference that disappears in the field's decimals does
    // not by itself mark the field as modified.
    const QString before = edit->text();
    edit->SetValue(value, zeroBlank);
    edit->setModified(!loading && (edit->isModified() || before != edit->text()));
}

} // namespace

// The pages are built before the menu, because BuildMenu connects to NumOstohinta, and the pricing
// page comes last of the three, because it installs the event filter on the fields of all pages.
// ResetCard follows when every field exists, since its recalculations read fields from all three
// pages.
TEPxTuotteet::TEPxTuotteet(QWidget* ownerList, const COB1Tuoteryhma& group, std::uint8_t newMode)
    : TVEKEditdb(ownerList, newMode, Settings().EnterActsAsTab ? 1 : 0), group_(&group) {
    setObjectName(QStringLiteral("TEPxTuotteet"));
    BuildProductPage();
    BuildDetailsPage();
    BuildPricingPage();
    BuildMenu();
    // A new product has no stored stock to add to or take from. The two actions are disabled as
    // well as hidden, so that their shortcuts do not fire; their click handlers test NewMode too.
    if (NewMode == 1) {
        MenuPopupN3->setVisible(false);
        MenuPopupLisvar->setVisible(false);
        MenuPopupLisvar->setEnabled(false);
        MenuPopupPoisvar->setVisible(false);
        MenuPopupPoisvar->setEnabled(false);
    }
    // Empty functions select the built-in dialogs, so both prompts are set from the start and can
    // be replaced later by another call.
    SetStockPrompts({}, {});
    connect(PageForm, &QTabWidget::currentChanged, this, [this](int page) { PageFormChange(page); });
    ResetCard(1);
    UpdateCaption();
    FocusFirstField();
    adjustSize();
}

// Pickers still open are released together with the card they would report their choice to.
TEPxTuotteet::~TEPxTuotteet() {
    pickers_.ReleaseAll();
}

// Fills the first page, which unlike the other two is not created here: TabSivu1 already exists
// and only gets its caption and contents.
void TEPxTuotteet::BuildProductPage() {
    PageForm->setTabText(0, QStringLiteral("&Tuotetiedot"));
    auto* page = new QVBoxLayout(TabSivu1);
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(2, 24);
    page->addLayout(grid);
    // Sales prices and the rounding field follow the decimals set for sales prices; purchase
    // prices on the other pages have a setting of their own.
    const int sales = Settings().SalesPriceDecimals;

    // Made in tab order: identity, stock figures, prices, the rest.
    EditTuotenumero = NewText(TabSivu1, QStringLiteral("EditTuotenumero"), Settings().ProductNumberLength);
    EditTuotenimi = NewText(TabSivu1, QStringLiteral("EditTuotenimi"), Settings().ProductNameLength);
    EditYksikko = NewText(TabSivu1, QStringLiteral("EditYksikko"), 4);
    NumVarastossa = NewNumber(TabSivu1, QStringLiteral("NumVarastossa"), 2);
    NumVarattu = NewNumber(TabSivu1, QStringLiteral("NumVarattu"), 2);
    NumHalytysraja = NewNumber(TabSivu1, QStringLiteral("NumHalytysraja"), 2);
    NumTilattuna = NewNumber(TabSivu1, QStringLiteral("NumTilattuna"), 2);
    for (int n = 0; n < kProductPriceCount; ++n)
        NumHinta[n] = NewNumber(TabSivu1, QStringLiteral("NumHinta%1").arg(n + 1), sales);
    // The rounding field takes no negative values. Whether a number within the range is accepted
    // as a rounding code is decided in NumPyorExit.
    NumPyor = NewNumber(TabSivu1, QStringLiteral("NumPyor"), sales, 0, 9999999.99);
    EditViivakoodi = NewText(TabSivu1, QStringLiteral("EditViivakoodi"), 24);
    EditHyllypaikka = NewText(TabSivu1, QStringLiteral("EditHyllypaikka"), 10);
    // Despite its prefix this is a plain text field of at most two characters, not a NumberEdit,
    // so its value is read with toInt, where blank text gives 0.
    NumKiermaksulk = NewText(TabSivu1, QStringLiteral("NumKiermaksulk"), 2);
    SetPictureMask(NumKiermaksulk, QStringLiteral("99"));
    SBKiermaksulk = new QToolButton(TabSivu1);
    SBKiermaksulk->setObjectName(QStringLiteral("SBKiermaksulk"));
    SBKiermaksulk->setText(QStringLiteral("…"));
    SBKiermaksulk->setToolTip(QStringLiteral("Valitse kenttään (F5)"));
    // Without focus of its own the button does not pull the focus out of the field being edited
    // when clicked, so no exit handler runs just because of the click.
    SBKiermaksulk->setFocusPolicy(Qt::NoFocus);

    // The name field gets only a minimum width of 30 letters and may grow with the window, while
    // the fields below are fixed with FitChars.
    EditTuotenimi->setMinimumWidth(EditTuotenimi->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('n'))));
    FitChars(EditTuotenumero, 24);
    FitChars(EditYksikko, 5);
    for (NumberEdit* edit : {NumVarastossa, NumVarattu, NumHalytysraja, NumTilattuna, NumPyor})
        FitChars(edit, 13);
    for (NumberEdit* edit : NumHinta)
        FitChars(edit, 13);
    FitChars(EditViivakoodi, 24);
    FitChars(EditHyllypaikka, 11);
    FitChars(NumKiermaksulk, 3);

    // One grid: labels in columns 0 and 3, fields in 1 and 4.
    grid->setColumnStretch(5, 1);
    Place(grid, 0, 0, QStringLiteral("Tuotenumero"), EditTuotenumero);
    Place(grid, 1, 0, QStringLiteral("Tuotenimi"), EditTuotenimi, 5);
    Place(grid, 2, 0, QStringLiteral("Yksikkö"), EditYksikko);
    Place(grid, 3, 0, QStringLiteral("Varastossa"), NumVarastossa);
    Place(grid, 4, 0, QStringLiteral("Varattu"), NumVarattu);
    Place(grid, 5, 0, QStringLiteral("Hälytysraja"), NumHalytysraja);
    Place(grid, 6, 0, QStringLiteral("Tilattuna"), NumTilattuna);
    for (int n = 0; n < kProductPriceCount; ++n) {
        // The sixth caption keeps its trailing blank, as the card has always shown it.
        const QString caption =
            n == kProductPriceCount - 1 ? QStringLiteral("Hinta 6 ") : QStringLiteral("Hinta %1").arg(n + 1);
        // Price n goes to row 3 + n: the six prices fill rows 3 to 8 beside the stock figures, row
        // 9 is a gap and the remaining fields start at row 10.
        Place(grid, 3 + n, 3, caption, NumHinta[n])->setObjectName(QStringLiteral("LblHinta%1").arg(n + 1));
    }
    grid->setRowMinimumHeight(9, 8);
    Place(grid, 10, 0, QStringLiteral("Pyöristys"), NumPyor);
    Place(grid, 11, 0, QStringLiteral("Viivakoodi"), EditViivakoodi, 4);
    Place(grid, 12, 0, QStringLiteral("Hyllypaikka"), EditHyllypaikka);
    auto* feeRow = new QWidget(TabSivu1);
    auto* feeLayout = new QHBoxLayout(feeRow);
    feeLayout->setContentsMargins(0, 0, 0, 0);
    feeLayout->addWidget(NumKiermaksulk);
    feeLayout->addWidget(SBKiermaksulk);
    feeLayout->addStretch();
    // The placed widget is the row that holds both field and button, so the label's buddy is moved
    // from that row to the text field itself.
    Place(grid, 13, 0, QStringLiteral("Kier.maksulk"), feeRow, 4)->setBuddy(NumKiermaksulk);
    page->addStretch();

    connect(SBKiermaksulk, &QToolButton::clicked, this, [this] { SBKiermaksulkClick(); });
}

// Builds the second page. NumVarastossa1 and the number and name views repeat first-page values,
// and the exit handlers keep them up to date.
void TEPxTuotteet::BuildDetailsPage() {
    TabSivu2 = new QWidget(PageForm);
    TabSivu2->setObjectName(QStringLiteral("TabSivu2"));
    PageForm->addTab(TabSivu2, QStringLiteral("&Lisätiedot"));
    auto* page = new QVBoxLayout(TabSivu2);
    const int purchase = Settings().PurchasePriceDecimals;

    ViewTuotenumero2 = NewView(TabSivu2, QStringLiteral("ViewTuotenumero2"));
    ViewTuotenimi2 = NewView(TabSivu2, QStringLiteral("ViewTuotenimi2"));

    NumOstohinta = NewNumber(TabSivu2, QStringLiteral("NumOstohinta"), purchase);
    NumKeskihinta = NewNumber(TabSivu2, QStringLiteral("NumKeskihinta"), purchase);
    NumVarastossa1 = NewNumber(TabSivu2, QStringLiteral("NumVarastossa1"), 2);
    // A copy of the first page's stock: NumVarastossaExit refreshes it and NumVarastoarvoExit
    // calculates the stock value from it.
    MakeReadOnly(NumVarastossa1);
    NumVarastoarvo = NewNumber(TabSivu2, QStringLiteral("NumVarastoarvo"), 2);
    NumTilausera = NewNumber(TabSivu2, QStringLiteral("NumTilausera"), 2);
    // The upper limit is the largest 16-bit signed integer, because FieldsToObject casts this
    // value to std::int16_t. A higher limit would let values through that the cast cannot hold.
    NumToimitusaika = NewNumber(TabSivu2, QStringLiteral("NumToimitusaika"), 0, 0, 32767);
    // Weights have three decimals, so the limit gives up one whole digit: eight digits and three
    // decimals instead of nine and two.
    NumYksikkopaino = NewNumber(TabSivu2, QStringLiteral("NumYksikkopaino"), 3, -99999999.999, 99999999.999);
    NumYksikkotil = NewNumber(TabSivu2, QStringLiteral("NumYksikkotil"), 2);
    NumKollipaino = NewNumber(TabSivu2, QStringLiteral("NumKollipaino"), 3, -99999999.999, 99999999.999);
    // Nine digits without decimals fit the 32-bit integer that FieldsToObject casts this to.
    NumKollissa = NewNumber(TabSivu2, QStringLiteral("NumKollissa"), 0, 0, 999999999);
    EditTullinimike = NewText(TabSivu2, QStringLiteral("EditTullinimike"), 11);
    for (QLineEdit* edit : {static_cast<QLineEdit*>(NumOstohinta), static_cast<QLineEdit*>(NumKeskihinta),
                            static_cast<QLineEdit*>(NumVarastossa1), static_cast<QLineEdit*>(NumVarastoarvo),
                            static_cast<QLineEdit*>(NumTilausera), static_cast<QLineEdit*>(NumYksikkopaino),
                            static_cast<QLineEdit*>(NumYksikkotil), static_cast<QLineEdit*>(NumKollipaino),
                            static_cast<QLineEdit*>(NumKollissa)})
        FitChars(edit, 13);
    FitChars(NumToimitusaika, 6);
    FitChars(EditTullinimike, 12);

    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
    PlaceIdentity(grid, ViewTuotenumero2, ViewTuotenimi2, 3, 5);
    Place(grid, 1, 0, QStringLiteral("Ostohinta EUR"), NumOstohinta);
    Place(grid, 2, 0, QStringLiteral("Keskihinta EUR"), NumKeskihinta);
    Place(grid, 3, 0, QStringLiteral("Varastossa"), NumVarastossa1);
    Place(grid, 4, 0, QStringLiteral("Varastoarvo EUR"), NumVarastoarvo);
    Place(grid, 1, 3, QStringLiteral("Tilauserä"), NumTilausera);
    Place(grid, 2, 3, QStringLiteral("Toimitusaika pv"), NumToimitusaika);
    Place(grid, 3, 3, QStringLiteral("Yksikköpaino kg"), NumYksikkopaino);
    Place(grid, 4, 3, QStringLiteral("Yksikkötil. DM3"), NumYksikkotil);
    Place(grid, 5, 3, QStringLiteral("Kollipaino kg"), NumKollipaino);
    Place(grid, 6, 3, QStringLiteral("Kollissa kpl"), NumKollissa);
    Place(grid, 7, 3, QStringLiteral("Tullinimike"), EditTullinimike);
    page->addLayout(grid);

    auto* boxes = new QHBoxLayout;
    GBInventaario = new QGroupBox(QStringLiteral("Inventaario"), TabSivu2);
    GBInventaario->setObjectName(QStringLiteral("GBInventaario"));
    auto* stocktaking = new QVBoxLayout(GBInventaario);
    CBInventaario = new QCheckBox(QStringLiteral("Inventario"), GBInventaario);
    CBInventaario->setObjectName(QStringLiteral("CBInventaario"));
    stocktaking->addWidget(CBInventaario);
    stocktaking->addStretch();
    // The first string is the caption of the group box and the others are its choices, so the list
    // must hold at least a caption and one choice: SetClassificationIndex falls back on button 0.
    const QStringList classification = ClassificationCaptionAndItems(TechnologyClassification());
    RGABCluokka = new QGroupBox(classification.front(), TabSivu2);
    RGABCluokka->setObjectName(QStringLiteral("RGABCluokka"));
    auto* classLayout = new QHBoxLayout(RGABCluokka);
    classes_ = new QButtonGroup(this);
    // Button ids start at 0 while the list's choices start at 1. The second string thus gets id 0,
    // and the id is the number stored in ABCluokka.
    for (int i = 1; i < classification.size(); ++i) {
        auto* button = new QRadioButton(classification[i], RGABCluokka);
        button->setObjectName(QStringLiteral("RGABCluokka%1").arg(i - 1));
        classes_->addButton(button, i - 1);
        classLayout->addWidget(button);
    }
    boxes->addWidget(GBInventaario);
    boxes->addWidget(RGABCluokka);
    boxes->addStretch();
    page->addLayout(boxes);
    page->addStretch();
}

// Builds the third page: the costing fields that lead to the purchase price on the left, and on
// the right the six prices with their codes and quantity limits.
void TEPxTuotteet::BuildPricingPage() {
    TabSivu3 = new QWidget(PageForm);
    TabSivu3->setObjectName(QStringLiteral("TabSivu3"));
    PageForm->addTab(TabSivu3, QStringLiteral("&Hinnoittelu"));
    auto* page = new QVBoxLayout(TabSivu3);
    const int sales = Settings().SalesPriceDecimals;
    const int purchase = Settings().PurchasePriceDecimals;

    ViewTuotenumero3 = NewView(TabSivu3, QStringLiteral("ViewTuotenumero3"));
    ViewTuotenimi3 = NewView(TabSivu3, QStringLiteral("ViewTuotenimi3"));

    NumTehdashinta = NewNumber(TabSivu3, QStringLiteral("NumTehdashinta"), purchase);
    NumTehdasalennus = NewNumber(TabSivu3, QStringLiteral("NumTehdasalennus"), 2);
    NumValuuttakurssi = NewNumber(TabSivu3, QStringLiteral("NumValuuttakurssi"), 5, -999999.99999, 999999.99999);
    EditValuuttakoodi = NewText(TabSivu3, QStringLiteral("EditValuuttakoodi"), 3);
    NumHintakerroin = NewNumber(TabSivu3, QStringLiteral("NumHintakerroin"), 2);
    NumTullipros = NewNumber(TabSivu3, QStringLiteral("NumTullipros"), 2);
    NumTuonnintasaus = NewNumber(TabSivu3, QStringLiteral("NumTuonnintasaus"), 2);
    NumKulupros = NewNumber(TabSivu3, QStringLiteral("NumKulupros"), 2);
    NumOstohinta3 = NewNumber(TabSivu3, QStringLiteral("NumOstohinta3"), purchase);
    // Shows the purchase price of the second page, so that the result of the costing can be seen
    // here. NumKateprosExit reads its purchase price from this field.
    MakeReadOnly(NumOstohinta3);
    NumKatepros = NewNumber(TabSivu3, QStringLiteral("NumKatepros"), 2);
    for (int n = 0; n < kProductPriceCount; ++n) {
        // The final 3 is the page number, so "NumHinta13" is price 1 on page 3. It is appended
        // after arg() because "%13" in the pattern would be read as place marker 13.
        NumHinta3[n] = NewNumber(TabSivu3, QStringLiteral("NumHinta%1").arg(n + 1) + QLatin1Char('3'), sales);
        EditKoodi[n] = NewText(TabSivu3, QStringLiteral("EditKoodi%1").arg(n + 1), 1);
        FitChars(NumHinta3[n], 13);
        FitChars(EditKoodi[n], 2);
        // The limits lie between the prices, so six prices have five limits. The last price has
        // none, and NumRaja must not be indexed with the last n.
        if (n < kProductPriceCount - 1) {
            NumRaja[n] = NewNumber(TabSivu3, QStringLiteral("NumRaja%1").arg(n + 1), 2);
            FitChars(NumRaja[n], 13);
        }
    }
    for (NumberEdit* edit : {NumTehdashinta, NumTehdasalennus, NumValuuttakurssi, NumHintakerroin, NumTullipros,
                             NumTuonnintasaus, NumKulupros, NumOstohinta3, NumKatepros})
        FitChars(edit, 13);
    FitChars(EditValuuttakoodi, 4);

    // Costing in columns 0 and 1, the prices from column 3 on.
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(10, 1);
    PlaceIdentity(grid, ViewTuotenumero3, ViewTuotenimi3, 3, 10);
    Place(grid, 1, 0, QStringLiteral("Tehdashinta"), NumTehdashinta);
    Place(grid, 2, 0, QStringLiteral("Tehdasalennus %"), NumTehdasalennus);
    Place(grid, 3, 0, QStringLiteral("Valuuttakurssi"), NumValuuttakurssi);
    Place(grid, 4, 0, QStringLiteral("Valuuttakoodi"), EditValuuttakoodi);
    Place(grid, 5, 0, QStringLiteral("Hintakerroin"), NumHintakerroin);
    Place(grid, 6, 0, QStringLiteral("Tulli %"), NumTullipros);
    Place(grid, 7, 0, QStringLiteral("Tuonnintasaus %"), NumTuonnintasaus);
    Place(grid, 8, 0, QStringLiteral("Kulu %"), NumKulupros);
    Place(grid, 9, 0, QStringLiteral("Ostohinta EUR"), NumOstohinta3);
    Place(grid, 10, 0, QStringLiteral("Kate %"), NumKatepros);
    for (int n = 0; n < kProductPriceCount; ++n) {
        // Each price takes one row: caption and price in columns 3 and 4, code in 5 and 6, limit
        // in 7 and 8 and its unit in 9. Column 10 takes up the spare width.
        Place(grid, 1 + n, 3, QStringLiteral("Hinta %1").arg(n + 1), NumHinta3[n])
            ->setObjectName(QStringLiteral("LblHinta%1").arg(n + 1) + QLatin1Char('3'));
        Place(grid, 1 + n, 5, QStringLiteral("Koodi %1").arg(n + 1), EditKoodi[n]);
        if (n < kProductPriceCount - 1) {
            Place(grid, 1 + n, 7, QStringLiteral("Alle"), NumRaja[n])
                ->setObjectName(QStringLiteral("LblAlle%1").arg(n + 1));
            auto* pieces = new QLabel(QStringLiteral("kpl"), TabSivu3);
            pieces->setObjectName(QStringLiteral("LblKpl%1").arg(n + 1));
            grid->addWidget(pieces, 1 + n, 9);
        }
    }
    page->addLayout(grid);
    page->addStretch();

    // Done at the end of the last page, because EditFields reads the pointers of the fields on all
    // three pages. A field left out of that list gets no exit handling at all.
    for (QLineEdit* edit : EditFields())
        edit->installEventFilter(this);
}

// Adds the card's own commands to the popup menu that the form already has, and ties the purchase
// price field to its copy.
void TEPxTuotteet::BuildMenu() {
    MenuHintaikk = new QAction(QStringLiteral("&Hintaikkuna"), this);
    MenuHintaikk->setObjectName(QStringLiteral("MenuHintaikk"));
    MenuHintaikk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    MenuPopupN3 = new QAction(this);
    MenuPopupN3->setObjectName(QStringLiteral("MenuPopupN3"));
    MenuPopupN3->setSeparator(true);
    MenuPopupLisvar = new QAction(QStringLiteral("&Lisää varastoon"), this);
    MenuPopupLisvar->setObjectName(QStringLiteral("MenuPopupLisvar"));
    MenuPopupLisvar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    MenuPopupPoisvar = new QAction(QStringLiteral("&Poista varastosta"), this);
    MenuPopupPoisvar->setObjectName(QStringLiteral("MenuPopupPoisvar"));
    MenuPopupPoisvar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    MenuF5 = new QAction(QStringLiteral("&Valitse kenttään"), this);
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    PopupForm->addActions({separator, MenuHintaikk, MenuPopupN3, MenuPopupLisvar, MenuPopupPoisvar, MenuF5});
    // The actions are added to the card as well as to the popup menu, so that their shortcuts work
    // while the menu is closed.
    addActions({MenuHintaikk, MenuPopupLisvar, MenuPopupPoisvar, MenuF5});
    connect(MenuHintaikk, &QAction::triggered, this, [this] { MenuHintaikkClick(); });
    connect(MenuPopupLisvar, &QAction::triggered, this, [this] { MenuPopupLisvarClick(); });
    connect(MenuPopupPoisvar, &QAction::triggered, this, [this] { MenuPopupPoisvarClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBKiermaksulkClick(); });
    // textEdited is sent for the user's typing but not for values set by code. Typing therefore
    // drops the unrounded price at the first keystroke, while a price shown by ShowPurchasePrice
    // keeps it.
    connect(NumOstohinta, &QLineEdit::textEdited, this, [this] {
        exactPurchase_.reset();
        NumOstohintaChange();
    });
}

// The fields whose edits count. The list decides where exit handlers run, what ClearFields empties
// and what IsModified and ClearModified look at, so a new input field must be added here. The
// read-only copies are left out, and their modified flags do not make the card modified.
QList<QLineEdit*> TEPxTuotteet::EditFields() const {
    QList<QLineEdit*> fields{EditTuotenumero, EditTuotenimi,   EditYksikko,      NumVarastossa,     NumVarattu,
                             NumHalytysraja,  NumTilattuna,    NumPyor,          EditViivakoodi,    EditHyllypaikka,
                             NumKiermaksulk,  NumOstohinta,    NumKeskihinta,    NumVarastoarvo,    NumTilausera,
                             NumToimitusaika, NumYksikkopaino, NumYksikkotil,    NumKollipaino,     NumKollissa,
                             EditTullinimike, NumTehdashinta,  NumTehdasalennus, NumValuuttakurssi, EditValuuttakoodi,
                             NumHintakerroin, NumTullipros,    NumTuonnintasaus, NumKulupros,       NumKatepros};
    for (int n = 0; n < kProductPriceCount; ++n) {
        fields << NumHinta[n] << NumHinta3[n] << EditKoodi[n];
        if (n < kProductPriceCount - 1)
            fields << NumRaja[n];
    }
    return fields;
}

// Sets how the card asks for stock quantities. An empty function stands for the built-in dialog;
// either kind returns nullopt when the user cancels, and the card then stays as it was.
void TEPxTuotteet::SetStockPrompts(StockAdditionPrompt addition, StockRemovalPrompt removal) {
    additionPrompt_ =
        addition ? std::move(addition) : [](QWidget* owner, const QString& unit) -> std::optional<StockAddition> {
        TUIP3VarastoLis prompt(owner);
        prompt.EditYksikko->setText(unit);
        if (prompt.exec() != QDialog::Accepted)
            return std::nullopt;
        return StockAddition{prompt.NumMaara->Value(), prompt.NumHintayht->Value(), prompt.DiscountText(),
                             prompt.NumAlvpros->Value()};
    };
    removalPrompt_ = removal ? std::move(removal) : [](QWidget* owner, const QString& unit) -> std::optional<double> {
        TUIP3VarastoPois prompt(owner);
        prompt.EditYksikko->setText(unit);
        if (prompt.exec() != QDialog::Accepted)
            return std::nullopt;
        return prompt.NumMaara->Value();
    };
}

// The VAT rate comes from the product group, not from the product, and is used for both the coded
// prices and the price from the margin.
VatRate TEPxTuotteet::GroupVat() const {
    return VatRateOf(group_.Alvkoodi);
}

// The unrounded price when one is held, else the number in the field. A price of 12.3456 shown
// with two decimals thus still counts as 12.3456 in the coded prices, the stock value and the
// stored product.
double TEPxTuotteet::PurchasePrice() const {
    return exactPurchase_.value_or(NumOstohinta->Value());
}

// Shows the price on both pages and then decides which figure later calculations use: the value as
// given when exact is set, or what the field shows when it is not.
void TEPxTuotteet::ShowPurchasePrice(double value, bool exact) {
    ShowValue(NumOstohinta, value, false, loading_);
    ShowValue(NumOstohinta3, value, false, loading_);
    if (exact)
        exactPurchase_ = value;
    else
        exactPurchase_.reset();
}

int TEPxTuotteet::ClassificationIndex() const {
    // checkedId() is -1 when no button is checked; this is read as the first class.
    return std::max(0, classes_->checkedId());
}

// An index without a button selects the first one: with three choices, a stored 7 finds no button
// and shows choice 0. Saving the card then stores 0.
void TEPxTuotteet::SetClassificationIndex(int index) {
    QAbstractButton* button = classes_->button(index);
    (button != nullptr ? button : classes_->button(0))->setChecked(true);
}

// Takes a snapshot of both price pages for the calculations, which work on plain values and not on
// the fields.
CardPrices TEPxTuotteet::CurrentPrices() const {
    CardPrices prices;
    for (int n = 0; n < kProductPriceCount; ++n) {
        prices[n].firstPage = NumHinta[n]->Value();
        prices[n].pricingValue = NumHinta3[n]->Value();
        prices[n].code = EditKoodi[n]->text();
    }
    return prices;
}

void TEPxTuotteet::ShowCardPrices(const CardPrices& prices) {
    // Only what changes is shown again, so a typed field keeps its text.
    for (int n = 0; n < kProductPriceCount; ++n) {
        // The comparison uses the field's own decimals, so a recalculated price that reads the
        // same as before leaves the text and the modified flag alone.
        if (NumHinta[n]->text() != ShowNumberText(prices[n].firstPage, NumHinta[n]->decimals()))
            ShowValue(NumHinta[n], prices[n].firstPage, false, loading_);
        if (NumHinta3[n]->text() != ShowNumberText(prices[n].pricingValue, NumHinta3[n]->decimals()))
            ShowValue(NumHinta3[n], prices[n].pricingValue, false, loading_);
    }
}

// Locks and unlocks the fields according to the card's mode, the prices with their codes, the
// factory price and the currency rate. It must run after the prices are shown, since it reads them
// from the fields.
void TEPxTuotteet::EnableFields() {
    const CardFieldAccess access =
        CardFieldAccessFor(NewMode == 1, CurrentPrices(), NumTehdashinta->Value(), NumValuuttakurssi->Value());
    NumVarastossa->setEnabled(access.stock);
    NumVarattu->setEnabled(access.reserved);
    NumTilattuna->setEnabled(access.onOrder);
    NumOstohinta->setEnabled(access.purchasePrice);
    for (int n = 0; n < kProductPriceCount; ++n) {
        NumHinta[n]->setEnabled(access.firstPagePrice[n]);
        // On a new card the pricing page keeps the state that ResetCard and EditKoodi1Exit give
        // it, where a price is open only when it has a code.
        if (NewMode != 1)
            NumHinta3[n]->setEnabled(access.pricingPagePrice[n]);
    }
}

// Brings the derived fields in line with what the card shows and takes the present choices as the
// unmodified state. With first set to 1 it also puts class, stocktaking mark and page back to
// their starting values; with another value they stay as loaded.
void TEPxTuotteet::ResetCard(std::uint8_t first) {
    if (first == 1) {
        SetClassificationIndex(0);
        CBInventaario->setChecked(false);
        PageForm->setCurrentIndex(0);
        for (int n = 0; n < kProductPriceCount; ++n)
            NumHinta3[n]->setEnabled(!EditKoodi[n]->text().trimmed().isEmpty());
    }
    // These two are the baseline for IsModified, so they are taken after the choices have been
    // reset above.
    loadedClass_ = ClassificationIndex();
    loadedStocktaking_ = CBInventaario->isChecked();
    // Prices and stock value are recalculated before EnableFields, which bases its decisions on
    // the prices shown.
    NumHinta13Exit();
    NumVarastoarvoExit();
    EnableFields();
}

// Loads everything but the six prices, which ShowPrices handles because their place depends on the
// codes. loading_ stays set throughout, so that the helpers called here do not mark the loaded
// values as the user's edits.
void TEPxTuotteet::ObjectToFields(const COB1Tuotteet& p) {
    loading_ = true;
    EditTuotenumero->setText(p.Tuotenumero);
    EditTuotenimi->setText(p.Tuotenimi);
    EditYksikko->setText(p.Yksikko);
    NumVarastossa->SetValue(p.Varastossa);
    NumVarastossa1->SetValue(p.Varastossa);
    NumVarattu->SetValue(p.Varattu);
    NumHalytysraja->SetValue(p.Halytysraja);
    NumTilattuna->SetValue(p.Tilattuna);
    NumPyor->SetValue(p.Pyoristys, true);
    EditViivakoodi->setText(p.Viivakoodi);
    EditHyllypaikka->setText(p.Hyllypaikka);
    // Class 0 is shown as an empty field, and FieldsToObject reads an empty field back as 0, so
    // the value survives loading and saving.
    NumKiermaksulk->setText(p.RecyclingFeeClass == 0 ? QString() : QString::number(p.RecyclingFeeClass));
    // Kept exact: a purchase price derived from the factory price is stored unrounded.
    ShowPurchasePrice(p.Ostohinta, true);
    NumKeskihinta->SetValue(p.Keskihinta);
    NumVarastoarvo->SetValue(p.StockValue());
    NumTilausera->SetValue(p.Tilausera, true);
    NumToimitusaika->SetValue(p.Toimitusaikapv, true);
    NumYksikkopaino->SetValue(p.Yksikkopainokg, true);
    NumYksikkotil->SetValue(p.YksikkotilDM3, true);
    NumKollipaino->SetValue(p.Kollipainokg, true);
    NumKollissa->SetValue(p.Kollissakpl, true);
    EditTullinimike->setText(p.Tullinimike);
    CBInventaario->setChecked(p.Inventaario != 0);
    SetClassificationIndex(p.ABCluokka);
    NumTehdashinta->SetValue(p.Tehdashinta, true);
    NumTehdasalennus->SetValue(p.Tehdasalennus, true);
    NumValuuttakurssi->SetValue(p.Valuuttakurssi, true);
    EditValuuttakoodi->setText(p.Valuuttakoodi);
    NumHintakerroin->SetValue(p.Hintakerroin, true);
    NumTullipros->SetValue(p.Tullipros, true);
    NumTuonnintasaus->SetValue(p.Tuonnintasauspros, true);
    NumKulupros->SetValue(p.Kulupros, true);
    NumKatepros->SetValue(p.Katepros, true);
    const double breaks[] = {p.Raja1, p.Raja2, p.Raja3, p.Raja4, p.Raja5};
    for (int n = 0; n < kProductPriceCount; ++n) {
        EditKoodi[n]->setText(p.Koodi[n]);
        // Loaded codes count as already handled. Otherwise leaving an untouched code field would
        // look like a change and could clear or move a price.
        codeAtEntry_[n] = p.Koodi[n];
        // There are only five limits, so the last round of the loop must not read breaks[5].
        if (n < kProductPriceCount - 1)
            NumRaja[n]->SetValue(breaks[n], true);
    }
    // Copies number and name to the other two pages and sets the window caption, since setText
    // alone runs no exit handler.
    EditTuotenumeroExit();
    loading_ = false;
}

// Puts each price in the one field that owns it and empties the other. If price 2 is 10.00 and has
// no code, it goes to the first page; with a code it goes to the pricing page, and the first-page
// price is left for the calculation.
void TEPxTuotteet::ShowPrices(const COB1Tuotteet& p) {
    loading_ = true;
    const double prices[] = {p.Hinta1, p.Hinta2, p.Hinta3, p.Hinta4, p.Hinta5, p.Hinta6};
    for (int n = 0; n < kProductPriceCount; ++n) {
        if (p.Koodi[n].trimmed().isEmpty()) {
            NumHinta[n]->SetValue(prices[n]);
            NumHinta3[n]->clear();
        } else {
            NumHinta[n]->clear();
            NumHinta3[n]->SetValue(prices[n]);
        }
    }
    loading_ = false;
}

// Writes the card into the product. Values hidden behind an unfinished edit are settled first, and
// a price with a code is taken from the pricing page instead of the first.
void TEPxTuotteet::FieldsToObject(COB1Tuotteet& p) {
    // Runs the exit handler of the field being edited.
    if (QWidget* focused = focusWidget())
        RunExitHandler(focused);
    p.Ryhmaindex = group_.Ryhmaindex;
    p.Tuotenumero = EditTuotenumero->text();
    p.Tuotenimi = EditTuotenimi->text();
    p.Yksikko = EditYksikko->text();
    p.Varastossa = NumVarastossa->Value();
    p.Varattu = NumVarattu->Value();
    p.Halytysraja = NumHalytysraja->Value();
    p.Tilattuna = NumTilattuna->Value();
    double* prices[] = {&p.Hinta1, &p.Hinta2, &p.Hinta3, &p.Hinta4, &p.Hinta5, &p.Hinta6};
    // All six come from the first page at first; the loop over the codes further down overwrites
    // those that have one.
    for (int n = 0; n < kProductPriceCount; ++n)
        *prices[n] = NumHinta[n]->Value();
    p.Pyoristys = NumPyor->Value();
    p.Viivakoodi = EditViivakoodi->text();
    p.Hyllypaikka = EditHyllypaikka->text();
    // Takes the unrounded price if there is one, so that opening and saving a card does not round
    // the stored price to the decimals shown.
    p.Ostohinta = PurchasePrice();
    p.Keskihinta = NumKeskihinta->Value();
    // This later assignment decides the stored stock. The copy on the second page equals the
    // first-page field once NumVarastossaExit has run.
    p.Varastossa = NumVarastossa1->Value();
    p.Tilausera = NumTilausera->Value();
    p.Toimitusaikapv = static_cast<std::int16_t>(NumToimitusaika->Value());
    p.Yksikkopainokg = NumYksikkopaino->Value();
    p.YksikkotilDM3 = NumYksikkotil->Value();
    p.Kollipainokg = NumKollipaino->Value();
    p.Kollissakpl = static_cast<std::int32_t>(NumKollissa->Value());
    p.Tullinimike = EditTullinimike->text();
    p.ABCluokka = static_cast<std::int16_t>(ClassificationIndex());
    p.Inventaario = CBInventaario->isChecked() ? 1 : 0;
    p.Tehdashinta = NumTehdashinta->Value();
    p.Tehdasalennus = NumTehdasalennus->Value();
    p.Valuuttakurssi = NumValuuttakurssi->Value();
    p.Valuuttakoodi = EditValuuttakoodi->text();
    p.Hintakerroin = NumHintakerroin->Value();
    p.Tullipros = NumTullipros->Value();
    p.Tuonnintasauspros = NumTuonnintasaus->Value();
    p.Kulupros = NumKulupros->Value();
    p.Katepros = NumKatepros->Value();
    for (int n = 0; n < kProductPriceCount; ++n) {
        const QString code = EditKoodi[n]->text().trimmed();
        // With a code the pricing page owns the price: if price 3 has a code and shows 25.00
        // there, 25.00 replaces the value taken from the first page. A code of blanks counts as
        // none.
        if (!code.isEmpty())
            *prices[n] = NumHinta3[n]->Value();
        p.SetPriceCode(n, code);
    }
    double* breaks[] = {&p.Raja1, &p.Raja2, &p.Raja3, &p.Raja4, &p.Raja5};
    for (int n = 0; n < kProductPriceCount - 1; ++n)
        *breaks[n] = NumRaja[n]->Value();
    p.RecyclingFeeClass = static_cast<std::int16_t>(NumKiermaksulk->text().trimmed().toInt());
}

// Empties the card for another product and returns 1, or logs the failure and returns 0 if
// something throws.
std::uint8_t TEPxTuotteet::ClearFields() {
    try {
        loading_ = true;
        for (QLineEdit* edit : EditFields())
            edit->clear();
        // The read-only copies are not in EditFields and would otherwise keep showing the previous
        // product.
        for (QLineEdit* view : {ViewTuotenumero2, ViewTuotenimi2, ViewTuotenumero3, ViewTuotenimi3,
                                static_cast<QLineEdit*>(NumVarastossa1), static_cast<QLineEdit*>(NumOstohinta3)})
            view->clear();
        // A price held from the previous product would otherwise take precedence over the emptied
        // field in PurchasePrice.
        exactPurchase_.reset();
        codeAtEntry_.fill(QString());
        loading_ = false;
        ResetCard(1);
        // Comes after ResetCard, whose recalculation runs with loading_ off and can mark price
        // fields as modified; an emptied card should not ask to be saved.
        ClearModified();
        UpdateCaption();
        return 1;
    } catch (...) {
        // If the flag stayed set after a failure, later changes made by the exit handlers would no
        // longer count as edits.
        loading_ = false;
        LogProductFailure("clearing the product card", QStringLiteral("TUOTTEET"));
        return 0;
    }
}

// Text fields carry Qt's own modified flag; the class and the stocktaking mark have none and are
// compared with their loaded values. Changing one of those and then changing it back therefore
// leaves the card unmodified.
std::uint8_t TEPxTuotteet::IsModified() {
    for (const QLineEdit* edit : EditFields())
        if (edit->isModified())
            return 1;
    return ClassificationIndex() != loadedClass_ || CBInventaario->isChecked() != loadedStocktaking_ ? 1 : 0;
}

// Collects the checked fields in a temporary product and shows one message for each missing one.
// Nothing is written to the card's product. Returns 1 when nothing is missing.
std::uint8_t TEPxTuotteet::ValidateFields() {
    COB1Tuotteet product;
    product.Tuotenumero = EditTuotenumero->text();
    product.Tuotenimi = EditTuotenimi->text();
    product.Yksikko = EditYksikko->text();
    product.Halytysraja = NumHalytysraja->Value();
    product.Hinta1 = NumHinta[0]->Value();
    product.Hyllypaikka = EditHyllypaikka->text();
    product.Yksikkopainokg = NumYksikkopaino->Value();
    product.YksikkotilDM3 = NumYksikkotil->Value();
    const QStringList missing = MissingProductFields(product, MandatoryFieldGroup(), Settings().SalesPriceDecimals);
    for (const QString& text : missing)
        ShowPlainMessage(text);
    // An empty product number is also reported as the invalid field; the other missing fields only
    // get their message.
    if (!missing.isEmpty() && product.Tuotenumero.isEmpty())
        SetInvalidField(EditTuotenumero);
    return missing.isEmpty() ? 1 : 0;
}

// Makes the present contents the new baseline, so that IsModified returns 0 until the next change.
void TEPxTuotteet::ClearModified() {
    for (QLineEdit* edit : EditFields())
        edit->setModified(false);
    loadedClass_ = ClassificationIndex();
    loadedStocktaking_ = CBInventaario->isChecked();
}

void TEPxTuotteet::FocusFirstField() {
    PageFormChange(PageForm->currentIndex());
}

void TEPxTuotteet::UpdateCaption() {
    setWindowTitle(ProductCardCaption(group_.Ryhma, EditTuotenumero->text(), EditTuotenimi->text()));
}

// Refreshes the number on the other pages and goes on to the name handler, which does the same for
// the name and then updates the caption. One call thus brings all the identity copies up to date.
void TEPxTuotteet::EditTuotenumeroExit() {
    ViewTuotenumero2->setText(EditTuotenumero->text());
    ViewTuotenumero3->setText(EditTuotenumero->text());
    EditTuotenimiExit();
}

void TEPxTuotteet::EditTuotenimiExit() {
    ViewTuotenimi2->setText(EditTuotenimi->text());
    ViewTuotenimi3->setText(EditTuotenimi->text());
    UpdateCaption();
}

// Remembers the code when the field gets the focus, so that EditKoodi1Exit can tell a real change
// from a mere visit. index runs from 0 to 5.
void TEPxTuotteet::EditKoodi1AfterEnter(int index) {
    codeAtEntry_[index] = EditKoodi[index]->text();
}

// Moves the ownership of a price between the pages when its code changes. Cleared gives it back to
// the first page, Accepted hands it to the pricing page, and Refused empties the code and both
// prices. An unchanged code does nothing, so passing through the field does not touch the prices.
void TEPxTuotteet::EditKoodi1Exit(int index) {
    QLineEdit* code = EditKoodi[index];
    if (code->text() == codeAtEntry_[index])
        return;
    NumberEdit* first = NumHinta[index];
    NumberEdit* pricing = NumHinta3[index];
    switch (ClassifyPriceCode(index, code->text())) {
    case PriceCodeChange::Cleared:
        // The price is rescued before the pricing field is emptied below. A price already on the
        // first page is kept instead.
        if (first->text().trimmed().isEmpty())
            ShowValue(first, pricing->Value(), false, loading_);
        first->setEnabled(true);
        pricing->setEnabled(false);
        pricing->clear();
        // clear() resets Qt's modified flag, so it is set again to make the removal count as an
        // edit.
        pricing->setModified(true);
        break;
    case PriceCodeChange::Accepted:
        first->setEnabled(false);
        pricing->setEnabled(true);
        // The price now has to be entered on the pricing page, so the focus goes straight to its
        // field, which must be enabled first to accept it.
        pricing->setFocus();
        break;
    case PriceCodeChange::Refused:
        code->clear();
        first->clear();
        pricing->clear();
        for (QLineEdit* edit : {code, static_cast<QLineEdit*>(first), static_cast<QLineEdit*>(pricing)})
            edit->setModified(true);
        first->setEnabled(true);
        pricing->setEnabled(false);
        break;
    }
    // The handled code becomes the new starting point. The handler can run again while the field
    // still has the focus, as from FieldsToObject, and must then find nothing to do.
    codeAtEntry_[index] = code->text();
}

// Copies the first-page prices to the pricing page for all prices without a code. Those with a
// code are skipped, because their pricing field holds the user's own entry and must not be
// overwritten.
void TEPxTuotteet::NumHinta1Exit() {
    for (int n = 0; n < kProductPriceCount; ++n)
        if (EditKoodi[n]->text().trimmed().isEmpty() && NumHinta3[n]->text() != NumHinta[n]->text())
            ShowValue(NumHinta3[n], NumHinta[n]->Value(), false, loading_);
}

// Recalculates the prices in three steps: read both pages, let ComputeCodedPrices change the
// snapshot using VAT and purchase price, and show what differs. Anything that alters the purchase
// price or a price code has to end here.
void TEPxTuotteet::NumHinta13Exit() {
    CardPrices prices = CurrentPrices();
    ComputeCodedPrices(prices, GroupVat(), PurchasePrice());
    ShowCardPrices(prices);
}

// Runs on each keystroke and copies the text rather than the number, so the copy follows a
// half-typed entry as it stands.
void TEPxTuotteet::NumOstohintaChange() {
    if (NumOstohinta3->text() != NumOstohinta->text()) {
        NumOstohinta3->setText(NumOstohinta->text());
        // setText resets the modified flag, so it is set afterwards.
        NumOstohinta3->setModified(!loading_);
    }
}

// The purchase price feeds both the stock value and the coded prices, so leaving the field
// recalculates both.
void TEPxTuotteet::NumOstohintaExit() {
    NumOstohintaChange();
    NumVarastoarvoExit();
    NumHinta13Exit();
}

// The copy on the second page must be refreshed first, because the stock value is calculated from
// that copy.
void TEPxTuotteet::NumVarastossaExit() {
    if (NumVarastossa1->text() != NumVarastossa->text()) {
        NumVarastossa1->setText(NumVarastossa->text());
        NumVarastossa1->setModified(!loading_);
    }
    NumVarastoarvoExit();
}

// Recalculates the stock value from stock, average price and purchase price, and fills in an
// average price where there is none.
void TEPxTuotteet::NumVarastoarvoExit() {
    const StockValueShown shown = ShowStockValue(NumVarastossa1->Value(), NumKeskihinta->Value(), PurchasePrice());
    // An average that is not zero at two decimals stays as the user or the database gave it; only
    // a zero or blank one is replaced, and only by a figure that is itself not zero.
    if (IsZeroAt(NumKeskihinta->Value(), 2) && !IsZeroAt(shown.average, 2))
        ShowValue(NumKeskihinta, shown.average, false, loading_);
    // Read before SetValue, so that a recalculation neither marks the field nor loses a mark it
    // already had.
    const bool modified = NumVarastoarvo->isModified();
    NumVarastoarvo->SetValue(shown.value);
    // The value is only shown; it is stored from stock and price.
    NumVarastoarvo->setModified(modified && !loading_);
}

// Returns false for a rounding code that is not accepted, after showing the error and bringing the
// user back to the field.
bool TEPxTuotteet::NumPyorExit() {
    if (IsAcceptableRoundingCode(NumPyor->Value()))
        return true;
    ShowErrorMessage(kErrorRoundingNotAccepted);
    PageForm->setCurrentWidget(TabSivu1);
    // Must follow the page switch: changing the page runs PageFormChange, which puts the focus on
    // the product number.
    NumPyor->setFocus();
    return false;
}

// Derives the purchase price from the factory price and the other costing fields. When that
// succeeds the purchase price is locked, because the next costing change would overwrite a typed
// one; without a result it is open for typing.
void TEPxTuotteet::NumTehdashintaAfterExit() {
    ProductCosting costing;
    costing.factoryPrice = NumTehdashinta->Value();
    costing.factoryDiscount = NumTehdasalennus->Value();
    // The coefficient field is passed on as a divisor, so raising it lowers the price where
    // PurchasePriceFromFactory divides by it.
    costing.priceDivisor = NumHintakerroin->Value();
    costing.currencyRate = NumValuuttakurssi->Value();
    costing.dutyPercent = NumTullipros->Value();
    costing.importPercent = NumTuonnintasaus->Value();
    costing.costPercent = NumKulupros->Value();
    if (const std::optional<double> price = PurchasePriceFromFactory(costing)) {
        ShowPurchasePrice(*price, true);
        NumOstohinta->setEnabled(false);
    } else {
        NumOstohinta->setEnabled(true);
    }
    // The new purchase price is already on the pricing page, where the margin calculation reads
    // it. The false keeps the focus from jumping, since the user has left a costing field and not
    // the margin.
    NumKateprosExit(false);
    // NumKateprosExit recalculates the prices only when the margin gives a price 1, so the coded
    // prices are brought up to date here for the other case too.
    NumHinta13Exit();
    NumVarastoarvoExit();
}

// Calculates price 1 from the margin, the shown purchase price and VAT, and puts it on both pages.
// leftMarginField tells whether the user has just left the margin field; only then does the focus
// move on to the first limit.
void TEPxTuotteet::NumKateprosExit(bool leftMarginField) {
    const std::optional<double> price =
        Price1FromMargin(NumKatepros->Value(), EditKoodi[0]->text(), NumOstohinta3->Value(), GroupVat());
    if (!price) {
        // A margin that gives no price is removed, so the card does not show one that has no
        // effect. A blank or zero margin is left alone and causes no edit.
        if (!NumKatepros->text().isEmpty() && !IsZeroAt(NumKatepros->Value(), 2)) {
            NumKatepros->clear();
            NumKatepros->setModified(true);
        }
        EditKoodi[0]->setEnabled(true);
        return;
    }
    ShowValue(NumHinta[0], *price, false, loading_);
    ShowValue(NumHinta3[0], *price, false, loading_);
    NumHinta13Exit();
    // While the margin sets price 1 its code field is locked, so the price has a single source.
    // Removing the margin opens the code field again in the branch above.
    EditKoodi[0]->setEnabled(false);
    if (leftMarginField)
        NumRaja[0]->setFocus();
}

// Removes blanks around the bar code. The text is set only when trimming changes it, since setting
// it would otherwise mark an untouched field as modified.
void TEPxTuotteet::EditViivakoodiExit() {
    const QString trimmed = EditViivakoodi->text().trimmed();
    if (trimmed != EditViivakoodi->text()) {
        EditViivakoodi->setText(trimmed);
        EditViivakoodi->setModified(true);
    }
}

// Chooses where the focus goes when a page opens: index 1 is the details page, 2 the pricing page,
// and any other value falls to the first page.
void TEPxTuotteet::PageFormChange(int page) {
    if (page == 1) {
        // Prices or stock may have changed on another page, so the stock value is refreshed before
        // it is seen. The purchase price is disabled when it comes from the factory price and
        // cannot take the focus; the average price gets it instead.
        NumVarastoarvoExit();
        (NumOstohinta->isEnabled() ? NumOstohinta : NumKeskihinta)->setFocus();
    } else if (page == 2) {
        NumTehdashinta->setFocus();
    } else {
        EditTuotenumero->setFocus();
    }
}

// Adds stock by hand. The result goes only into the card's fields, where it counts as an edit
// until the card is saved.
void TEPxTuotteet::MenuPopupLisvarClick() {
    if (NewMode == 1 || !additionPrompt_)
        return;
    const std::optional<StockAddition> addition = additionPrompt_(this, EditYksikko->text());
    if (!addition)
        return;
    const StockAfterAddition after =
        AddStockByHand(NumVarastossa->Value(), NumKeskihinta->Value(), PurchasePrice(), *addition,
                       Settings().UpdateAveragePriceOnArrival, Settings().PurchasePriceDecimals);
    ShowValue(NumVarastossa, after.stock, false, false);
    // Set explicitly, because ShowValue can leave the field unmarked when the shown text does not
    // change.
    NumVarastossa->setModified(true);
    NumVarastossaExit();
    if (after.averageChanged) {
        ShowValue(NumKeskihinta, after.average, false, false);
        NumKeskihinta->setModified(true);
    }
    // NumVarastossaExit above still worked with the old average price, so the stock value is
    // calculated again with the new one.
    NumVarastoarvoExit();
}

// Takes the quantity straight off the shown stock. The result may go below zero: removing 5 from 3
// leaves -2, which the field's range allows.
void TEPxTuotteet::MenuPopupPoisvarClick() {
    if (NewMode == 1 || !removalPrompt_)
        return;
    const std::optional<double> quantity = removalPrompt_(this, EditYksikko->text());
    if (!quantity)
        return;
    ShowValue(NumVarastossa, NumVarastossa->Value() - *quantity, false, false);
    NumVarastossa->setModified(true);
    NumVarastossaExit();
}

// Opens the price window on the card as it stands, unsaved edits included. The window gets its own
// product object, so the one being edited is not shared with it.
void TEPxTuotteet::MenuHintaikkClick() {
    auto product = std::make_unique<COB1Tuotteet>();
    FieldsToObject(*product);
    try {
        TUIP3Tuotetieto window(this, 0, ProductKeyKind::Unchanged, kNoPriceLevel);
        window.ShowProduct(std::move(product));
        window.ShowModal();
    } catch (...) {
        // The window's table frame has shown why it could not open.
        LogProductFailure("opening the price window", QStringLiteral("TUOTTEET"));
    }
}

// Opens the recycling fee picker, at most one for each card: if it is already open it is brought
// to the front. The current number is passed on only when the picker is created, and if that gives
// no window the click does nothing.
void TEPxTuotteet::SBKiermaksulkClick() {
    QWidget* picker = pickers_.Get(kPickRecyclingFee);
    if (picker == nullptr) {
        picker = CreateRecyclingFeePicker(this, static_cast<std::int16_t>(NumKiermaksulk->text().trimmed().toInt()));
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickRecyclingFee, picker);
    }
    picker->show();
    picker->raise();
}

// Takes the chosen row from a picker and closes it. The row is read before ChildClosed, which
// releases the picker it comes from. If there is no row, or it is of another type, the field keeps
// its value.
void TEPxTuotteet::PickAccepted(int pickCode) {
    if (pickCode != kPickRecyclingFee)
        return;
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    if (const auto* fee = dynamic_cast<const DO3Kiermaksu*>(picked.get())) {
        NumKiermaksulk->setText(QString::number(fee->KIERMAKSUTUNNUS));
        NumKiermaksulk->setModified(true);
        // focusNextChild moves on from the field that has the focus, so the fee field must get it
        // first; the user then continues at the next field as if the number had been typed.
        NumKiermaksulk->setFocus();
        focusNextChild();
    }
    ChildClosed(pickCode);
}

// Dropping the picker lets the next click create a new one with the number that the field holds
// then.
void TEPxTuotteet::ChildClosed(int windowId) {
    if (windowId == kPickRecyclingFee)
        pickers_.Release(windowId);
}

// Maps a field to what must follow when it is left; fields without a rule fall through. It is
// called both on losing focus and from FieldsToObject, so a handler must cope with running more
// than once on the same contents.
void TEPxTuotteet::RunExitHandler(QObject* field) {
    if (field == EditTuotenumero)
        EditTuotenumeroExit();
    else if (field == EditTuotenimi)
        EditTuotenimiExit();
    else if (field == NumOstohinta)
        NumOstohintaExit();
    else if (field == NumVarastossa)
        NumVarastossaExit();
    else if (field == NumKeskihinta || field == NumVarastoarvo)
        NumVarastoarvoExit();
    else if (field == NumPyor)
        NumPyorExit();
    else if (field == NumKatepros)
        NumKateprosExit(true);
    else if (field == EditViivakoodi)
        EditViivakoodiExit();
    else if (field == NumTehdashinta || field == NumTehdasalennus || field == NumValuuttakurssi ||
             field == NumHintakerroin || field == NumTullipros || field == NumTuonnintasaus || field == NumKulupros)
        NumTehdashintaAfterExit();
    // The prices and codes are arrays and are matched by index, outside the chain above.
    for (int n = 0; n < kProductPriceCount; ++n) {
        if (field == EditKoodi[n]) {
            EditKoodi1Exit(n);
            // Runs after the code handler has settled which page owns the price, because that
            // decides what is calculated.
            NumHinta13Exit();
        } else if (field == NumHinta[n]) {
            // The price is first copied to the pricing page, so that the recalculation sees the
            // same figure on both pages.
            NumHinta1Exit();
            NumHinta13Exit();
        } else if (field == NumHinta3[n]) {
            NumHinta13Exit();
        }
    }
}

// Turns focus changes into the enter and exit handlers and still passes the event on, so the
// fields behave as usual. Qt also sends FocusOut when a menu opens or the window loses activation,
// so an exit handler does not prove that the user has moved to another field.
bool TEPxTuotteet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int n = 0; n < kProductPriceCount; ++n)
            if (watched == EditKoodi[n])
                EditKoodi1AfterEnter(n);
    } else if (event->type() == QEvent::FocusOut) {
        RunExitHandler(watched);
    }
    return TVEKEditdb::eventFilter(watched, event);
}

} // namespace orvel
