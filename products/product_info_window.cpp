/*
 * Builds a read-only dialog over one product and keeps it in step with a table cursor. The locate
 * and step calls move the browser, ShowCurrentProduct fetches the row there, and ShowProduct has
 * the reader compute the figures and writes them to the fields. Moving and showing are separate
 * steps, so a caller that seeks by id or by exact key must call ShowCurrentProduct before
 * ShowModal. Choosing a price level stores it and closes the dialog, after which the caller reads
 * it with PriceLevel.
 */
#include "products/product_info_window.h"

#include "core/settings_operating_conditions.h"
#include "platform/ui/number_text.h"
#include "products/products_logging.h"
#include "shell/dialogs/dialog_keys.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace orvel {

namespace {

// Stock figures are shown with two decimals, as the product card shows them.
constexpr int kQuantityDecimals = 2;

// The label belongs to its parent, which deletes it. Vertical centring is added here, so callers
// pass only the horizontal alignment.
QLabel* Caption(const QString& text, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

// The browser opens its table in the initialiser list, so a failure there leaves the constructor
// before any field is made. The number of price decimals is read once and stays fixed for the life
// of the window.
TUIP3Tuotetieto::TUIP3Tuotetieto(QWidget* owner, std::uint8_t navigation, ProductKeyKind key, int priceLevel,
                                 TVEK1Database* database)
    : TVEK3OK(owner), browser_(database), priceLevel_(priceLevel),
      priceDecimals_(OperatingConditionGroup().SalesPriceDecimals) {
    setObjectName(QStringLiteral("TUIP3Tuotetieto"));
    setWindowTitle(QStringLiteral("Valitse tuote"));
    // The index is chosen before any seek, because LocateByKey builds its key to suit the index in
    // use.
    browser_.SelectKey(key);

    QGridLayout* panel = PanelLayout();
    EditRyhma = MakeField(QStringLiteral("EditRyhma"), false);
    EditTuotenumero = MakeField(QStringLiteral("EditTuotenumero"), false);
    EditTuotenimi = MakeField(QStringLiteral("EditTuotenimi"), false);
    // Room for five of the widest letters plus a margin, which leaves the rest of the row to the
    // number and the name; those share it 2 to 3 through the column stretches below.
    EditRyhma->setMaximumWidth(EditRyhma->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12);
    auto* identity = new QGridLayout;
    identity->addWidget(Caption(QStringLiteral("Ryhmä"), PanelForm), 0, 0);
    identity->addWidget(Caption(QStringLiteral("Tuotenumero"), PanelForm), 0, 1);
    identity->addWidget(Caption(QStringLiteral("Tuotenimi"), PanelForm), 0, 2);
    identity->addWidget(EditRyhma, 1, 0);
    identity->addWidget(EditTuotenumero, 1, 1);
    identity->addWidget(EditTuotenimi, 1, 2);
    identity->setColumnStretch(1, 2);
    identity->setColumnStretch(2, 3);
    panel->addLayout(identity, 0, 0, 1, 2);

    auto* stock = new QGroupBox(QStringLiteral("Varasto"), PanelForm);
    stock->setObjectName(QStringLiteral("GroupVarasto"));
    auto* stockLayout = new QGridLayout(stock);
    EditVarastossa = MakeField(QStringLiteral("EditVarastossa"), true);
    EditVarattu = MakeField(QStringLiteral("EditVarattu"), true);
    EditMyytavissa = MakeField(QStringLiteral("EditMyytavissa"), true);
    EditTilattuna = MakeField(QStringLiteral("EditTilattuna"), true);
    EditHyllypaikka = MakeField(QStringLiteral("EditHyllypaikka"), false);
    // The order of this table is the order of the rows on screen. A new stock field needs an entry
    // here and the array size raised.
    const std::array<std::pair<QString, QLineEdit*>, 5> stockRows{{{QStringLiteral("Varastossa"), EditVarastossa},
                                                                   {QStringLiteral("Varattu"), EditVarattu},
                                                                   {QStringLiteral("Myytävissä"), EditMyytavissa},
                                                                   {QStringLiteral("Tilattuna"), EditTilattuna},
                                                                   {QStringLiteral("Hyllypaikka"), EditHyllypaikka}}};
    int row = 0;
    for (const auto& [caption, field] : stockRows) {
        QLabel* label = Caption(caption, stock);
        label->setBuddy(field);
        stockLayout->addWidget(label, row, 0);
        stockLayout->addWidget(field, row, 1);
        ++row;
    }
    // After the loop row is 5, one past the last field. That empty row takes the spare height, so
    // the fields stay together at the top when the price group is taller.
    stockLayout->setRowStretch(row, 1);
    panel->addWidget(stock, 1, 0);

    auto* prices = new QGroupBox(QStringLiteral("Hinnat"), PanelForm);
    prices->setObjectName(QStringLiteral("GroupHinnat"));
    auto* priceLayout = new QGridLayout(prices);
    priceLayout->addWidget(Caption(QStringLiteral("Ei alv"), prices, Qt::AlignRight), 0, 2);
    priceLayout->addWidget(Caption(QStringLiteral("Sis alv"), prices, Qt::AlignRight), 0, 3);
    // Row 0 holds the column headings, so price n goes on grid row n + 1. Captions and object
    // names count from 1 while the arrays and the level count from 0.
    for (int n = 0; n < 6; ++n) {
        const auto i = static_cast<std::size_t>(n);
        BtnVal[i] = new QPushButton(QString::number(n + 1), prices);
        BtnVal[i]->setObjectName(QStringLiteral("BtnVal%1").arg(n + 1));
        // Push buttons in a dialog are auto-default unless told otherwise. Turning that off and
        // refusing focus keeps Enter on the OK button instead of choosing a price level.
        BtnVal[i]->setAutoDefault(false);
        BtnVal[i]->setFocusPolicy(Qt::NoFocus);
        BtnVal[i]->setFixedWidth(BtnVal[i]->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
        // n is captured by value because the loop variable is gone when the button is clicked. The
        // button "3" passes 2.
        connect(BtnVal[i], &QPushButton::clicked, this, [this, n] { BtnVal1Click(n); });
        EditEiAlv[i] = MakeField(QStringLiteral("EditEiAlv%1").arg(n + 1), true);
        EditSisAlv[i] = MakeField(QStringLiteral("EditSisAlv%1").arg(n + 1), true);
        priceLayout->addWidget(BtnVal[i], n + 1, 0);
        priceLayout->addWidget(Caption(QStringLiteral("Hinta %1").arg(n + 1), prices), n + 1, 1);
        priceLayout->addWidget(EditEiAlv[i], n + 1, 2);
        priceLayout->addWidget(EditSisAlv[i], n + 1, 3);
    }
    panel->addWidget(prices, 1, 1);

    auto* steps = new QHBoxLayout;
    BtnSeur = new QPushButton(QStringLiteral("F3-Seur"), PanelForm);
    BtnSeur->setObjectName(QStringLiteral("BtnSeur"));
    BtnEdel = new QPushButton(QStringLiteral("F4-Edell."), PanelForm);
    BtnEdel->setObjectName(QStringLiteral("BtnEdel"));
    for (QPushButton* button : {BtnSeur, BtnEdel}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        steps->addWidget(button);
    }
    steps->addStretch();
    panel->addLayout(steps, 2, 0, 1, 2);
    connect(BtnSeur, &QPushButton::clicked, this, [this] { MenuF3Click(); });
    connect(BtnEdel, &QPushButton::clicked, this, [this] { MenuF4Click(); });

    // The window has no field to pick into: its popup steps and closes.
    MenuF5->setVisible(false);
    // Hiding the action only takes it out of the menu's view; disabling it also keeps its shortcut
    // from triggering it.
    MenuF5->setEnabled(false);
    MenuF3 = PopupOK->addAction(QStringLiteral("&Seuraava tuote"));
    MenuF3->setObjectName(QStringLiteral("MenuF3"));
    MenuF3->setShortcut(QKeySequence(Qt::Key_F3));
    MenuF4 = PopupOK->addAction(QStringLiteral("&Edellinen tuote"));
    MenuF4->setObjectName(QStringLiteral("MenuF4"));
    MenuF4->setShortcut(QKeySequence(Qt::Key_F4));
    MenuEsc = PopupOK->addAction(QStringLiteral("&Sulje ikkuna"));
    MenuEsc->setObjectName(QStringLiteral("MenuEsc"));
    MenuEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    // The actions belong to the popup menu. Adding them to the window as well lets F3, F4 and Esc
    // work while the menu is closed.
    for (QAction* action : {MenuF3, MenuF4, MenuEsc})
        addAction(action);
    connect(MenuF3, &QAction::triggered, this, [this] { MenuF3Click(); });
    connect(MenuF4, &QAction::triggered, this, [this] { MenuF4Click(); });
    connect(MenuEsc, &QAction::triggered, this, [this] { MenuEscClick(); });

    // Any value other than 1 hides the stepping and choice controls. MenuEsc is left out of this
    // switch, so the window can be closed by it in both forms.
    const bool withNavigation = navigation == 1;
    for (QPushButton* button : BtnVal)
        button->setVisible(withNavigation);
    BtnSeur->setVisible(withNavigation);
    BtnEdel->setVisible(withNavigation);
    MenuF3->setVisible(withNavigation);
    MenuF3->setEnabled(withNavigation);
    MenuF4->setVisible(withNavigation);
    MenuF4->setEnabled(withNavigation);

    // The filter is a child of the window and is deleted with it. It hands keys to FormKeyPress,
    // which is how the digits work although no field or level button takes the focus.
    new KeyPreview(this, [this](QObject*, QKeyEvent* key) { return FormKeyPress(key); });
    ButtonOk->setFocus();
}

TUIP3Tuotetieto::~TUIP3Tuotetieto() = default;

// Each field is made on PanelForm first; adding it to a group's layout later moves it under that
// group box. Number fields are right-aligned and at least wide enough for a figure like 000
// 000,00, so that the decimals line up in a column.
QLineEdit* TUIP3Tuotetieto::MakeField(const QString& name, bool number) {
    auto* field = new QLineEdit(PanelForm);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    if (number) {
        field->setAlignment(Qt::AlignRight);
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000 000,00")) + 12);
    }
    return field;
}

// Only a nearest seek refreshes the fields. After an exact seek the cursor has moved but the
// window still shows the earlier product, until ShowCurrentProduct is called.
int TUIP3Tuotetieto::LocateByKey(const QString& text, int mode) {
    const int found = browser_.LocateByKey(text, mode);
    if (found == 1 && mode == kLocateNearest)
        ShowCurrentProduct();
    return found;
}

int TUIP3Tuotetieto::LocateProduct(std::int32_t id) {
    return browser_.LocateProduct(id);
}

// When no product can be read, the fields keep what they showed before; they are not cleared.
void TUIP3Tuotetieto::ShowCurrentProduct() {
    if (std::unique_ptr<COB1Tuotteet> product = browser_.GetCurrentProduct())
        ShowProduct(std::move(product));
}

int TUIP3Tuotetieto::ShowModal() {
    return exec();
}

std::unique_ptr<COB1Tuotteet> TUIP3Tuotetieto::GetCurrentProduct() {
    return browser_.GetCurrentProduct();
}

void TUIP3Tuotetieto::ShowProduct(std::unique_ptr<COB1Tuotteet> product) {
    if (!product)
        return;
    // The result holds its own values, so the product can be released before the fields are
    // filled. The reader keeps the stock group between calls, which makes stepping within one
    // group cheaper.
    const ProductInformation info = reader_.Describe(*product);
    product.reset();
    EditRyhma->setText(info.Ryhmaindex);
    EditTuotenumero->setText(info.Tuotenumero);
    EditTuotenimi->setText(info.Tuotenimi);
    // setText leaves the cursor at the end, which would scroll a long text to its tail. Moving it
    // to 0 shows the beginning.
    EditTuotenumero->setCursorPosition(0);
    EditTuotenimi->setCursorPosition(0);
    EditVarastossa->setText(ShowNumberText(info.Varastossa, kQuantityDecimals));
    EditVarattu->setText(ShowNumberText(info.Varattu, kQuantityDecimals));
    EditMyytavissa->setText(ShowNumberText(info.Myytavissa, kQuantityDecimals));
    EditTilattuna->setText(ShowNumberText(info.Tilattuna, kQuantityDecimals));
    EditHyllypaikka->setText(info.Hyllypaikka);
    for (std::size_t n = 0; n < 6; ++n) {
        EditEiAlv[n]->setText(ShowNumberText(info.Net[n], priceDecimals_));
        EditSisAlv[n]->setText(ShowNumberText(info.Gross[n], priceDecimals_));
    }
}

// At the last row the cursor stays, so the same product is read and shown again. The focus returns
// to OK so that Enter accepts the product now shown.
void TUIP3Tuotetieto::MenuF3Click() {
    browser_.Next();
    ShowCurrentProduct();
    ButtonOk->setFocus();
}

void TUIP3Tuotetieto::MenuF4Click() {
    browser_.Prior();
    ShowCurrentProduct();
    ButtonOk->setFocus();
}

// tag counts from 0, so price 1 is level 0 and price 6 is level 5. The level is stored before
// done, because the caller reads it once the modal loop has ended.
void TUIP3Tuotetieto::BtnVal1Click(int tag) {
    priceLevel_ = tag;
    done(kModalResultOk);
}

// priceLevel_ is left alone, so after a cancel PriceLevel still gives the value passed to the
// constructor.
void TUIP3Tuotetieto::MenuEscClick() {
    done(kModalResultCancel);
}

bool TUIP3Tuotetieto::FormKeyPress(QKeyEvent* key) {
    // The keypad flag is masked out so that digits from the number pad count too. With Shift, Ctrl
    // or Alt held the key is not taken as a price level.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int k = key->key();
    // Qt numbers its digit keys consecutively, so the difference is the level: key 4 gives 3.
    if (k >= Qt::Key_1 && k <= Qt::Key_6) {
        // Also without navigation: a typed level closes the window with OK.
        BtnVal1Click(k - Qt::Key_1);
        return true;
    }
    return false;
}

void ShowProductPriceWindow(QWidget* owner, std::int32_t productId, TVEK1Database* database) {
    try {
        // The index choice does not matter here, since LocateProduct goes to the primary index
        // itself. The window lives on the stack: its table is released on every way out, including
        // the early return for a missing product.
        TUIP3Tuotetieto window(owner, 0, ProductKeyKind::Unchanged, kNoPriceLevel, database);
        if (window.LocateProduct(productId) != 1)
            return;
        window.ShowCurrentProduct();
        window.ShowModal();
    } catch (...) {
        // The table frame has shown why it could not open.
        LogProductFailure("opening the price window", QStringLiteral("TUOTTEET"));
    }
}

} // namespace orvel
