/*
 * Lets the user reprice products or set their values for whole stock groups at once. Two dialogs
 * gather what to do into PricingChoices or ValueSettingChoices; their F2 button refuses an empty
 * choice and otherwise opens a modal list of stock groups. F2 in that list hands the selected
 * groups to GroupPricingRun, together with a step that changes one product. Both lists share a
 * base window, which reads the selection, runs the step under a progress window and deselects the
 * committed groups.
 */
#include "products/pricing/pricing_windows.h"

#include "core/message_catalogue.h"
#include "core/price_rounding.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_workstation.h"
#include "data/frames/older_table.h"
#include "data/products/stock_groups.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "platform/store/store_error.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

constexpr int kHinnoitValId = 215;
constexpr int kHintasetValId = 216;

// The progress window of a run; "Peruuta" ends it.
class SliderProgress : public PricingProgress {
public:
    // The window appears as soon as the object is built and goes away with it, so the object
    // should live just as long as the run.
    explicit SliderProgress(QWidget* owner) : slider_(owner) { slider_.show(); }
    void StartGroup(const QString& text) override {
        slider_.setWindowTitle(text);
        // Only the text is known at this point, so 0 of 1 holds the meter at its start until
        // Advance brings the group's real count.
        slider_.SetProgress(0, 1);
        TVEK3Slider::ProcessEvents();
    }
    void Advance(int done, int count) override { slider_.SetProgress(done, count); }
    bool Cancelled() override {
        // The run keeps the user interface thread busy, so a press of "Peruuta" gets through only
        // when events are processed; the flag must be read after that.
        TVEK3Slider::ProcessEvents();
        return slider_.Cancelled == 1;
    }
    void WriteFailed(const QString& number, const QString& name) override {
        ShowErrorMessage(kTextOnly,
                         QStringLiteral("Tuotetiedot eivät päivittyneet\n") + number + QStringLiteral(" \n") + name);
    }
    // The table's own lock message, as an edit of the row would show it.
    void Locked(const QString&, const QString& table, const QString& user) override { ShowRecordLocked(table, user); }

private:
    TVEK3Slider slider_;
};

NumberEdit* Multiplier(QWidget* parent) {
    auto* field = new NumberEdit(5, 0, 9999.99999, parent);
    field->setEnabled(false);
    // Room for the whole mask "####.#####".
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000.00000")) + 16);
    return field;
}

NumberEdit* SalesPriceField(QWidget* parent) {
    return new NumberEdit(OperatingConditionGroup().SalesPriceDecimals, 0, 999999999.99, parent);
}

// The tool dialogs open a little right of and below their owner's corner,
// pulled back inside the screen when they would reach past its edges.
void PlaceBesideOwner(QDialog* dialog, QWidget* owner) {
    if (owner == nullptr)
        return;
    // The dialog has not been shown yet, so its size must be settled before the edge tests below
    // use its height and width.
    dialog->adjustSize();
    QPoint at(owner->geometry().left() + 10, owner->geometry().top() + 101);
    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->geometry();
        if (at.y() + dialog->height() > area.height())
            at.setY(area.height() - dialog->height() - 25);
        if (at.x() + dialog->width() > area.width())
            at.setX(area.width() - dialog->width() - 1);
    }
    dialog->move(at);
}

// Returns at once, without waiting for the window to close. The window must be made with new,
// since closing deletes it, and the modality is set before show because Qt does not apply a change
// to a visible window.
void ShowModalWindow(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

} // namespace

// The columns are added before the table is opened, and the derived constructors call InitWindow
// last, after adding their own menu item and button. A further list derived from this one should
// keep both orders.
TLPxVarryhmaVal::TLPxVarryhmaVal(QWidget* owner, TVEK1Database* database, int windowId, const QString& caption)
    : TVEKPXGridval(owner, WorkstationGroup().WarehouseAlias, database, windowId) {
    WindowId = windowId;
    setWindowTitle(caption);
    AddGridColumn(PixelColumn(QStringLiteral("Ryhma"), QStringLiteral("Ryhmä"), 40));
    AddGridColumn(PixelColumn(QStringLiteral("Ryhmanimi"), QStringLiteral("Ryhmänimi"), 246));
    for (QAction* item : {MenuTEsikatselu, MenuTTulosta, TBTulosta})
        item->setVisible(false);
    OpenTableForm();
    // The groups are only chosen here, never edited.
    for (QAction* item : {TBLisaa, TBMuuta, MenuMLisaa, MenuMMuuta})
        item->setEnabled(false);
}

void TLPxVarryhmaVal::PrepareTable(const QString&) {
    TDB1ATuoteryhma frame(TableForm.get());
    frame.CreateTableIfMissing();
}

void TLPxVarryhmaVal::SearchByCode() {
    // The seed is taken and cleared before the prompt opens, so a cancelled search does not leave
    // it behind for the next one.
    QString text = SearchSeed;
    SearchSeed.clear();
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan varasroryhmä"), QStringLiteral("Anna varastoryhma"), 4, text,
                         1) ||
        text.isEmpty())
        return;
    // This moves the cursor of the table itself, so FollowTable has to come after it, as it does
    // in RunOnSelected.
    TableForm->Locate(QStringLiteral("Ryhmaindex"), {text}, store::LocateOptions{true, true});
    FollowTable();
}

// Reads each selected row by moving the cursor of TableForm, which stays where the last bookmark
// put it. A bookmark that cannot be reached or a row that cannot be read (ReadInto gives 0 on
// success) leaves its group out of the run without stopping the others.
std::vector<StockGroupValues> TLPxVarryhmaVal::SelectedGroups() {
    std::vector<StockGroupValues> groups;
    TDB1ATuoteryhma frame(TableForm.get());
    for (const store::Bookmark& mark : SelectedBookmarks()) {
        if (!TableForm->GotoBookmark(mark))
            continue;
        COB1Tuoteryhma group;
        if (frame.ReadInto(&group) == 0)
            groups.push_back(static_cast<const StockGroupValues&>(group));
    }
    return groups;
}

GroupRunResult TLPxVarryhmaVal::RunOnSelected(const GroupPricingRun::ProductStep& step, PricingScope scope) {
    const std::vector<StockGroupValues> groups = SelectedGroups();
    GroupRunResult result;
    {
        // The enclosing block takes the progress window down before the closing notice is shown.
        // When progressOverride is set, no window is made and the run reports to that object,
        // which is not deleted here.
        std::unique_ptr<SliderProgress> slider;
        PricingProgress* progress = progressOverride;
        if (progress == nullptr) {
            slider = std::make_unique<SliderProgress>(this);
            progress = slider.get();
        }
        result = GroupPricingRun(Database, scope).Run(groups, step, *progress);
    }
    // Only committed groups lose their selection, so pressing F2 again takes just the rest. This
    // matters when prices are scaled from themselves: a committed group run again at 1.1 would go
    // from 11.00 to 12.10.
    const QSet<QString> done(result.doneGroups.begin(), result.doneGroups.end());
    TDB1ATuoteryhma frame(TableForm.get());
    COB1Tuoteryhma group;
    for (int row = 0; row < DtsrcForm->rowCount(); ++row) {
        if (!DtsrcForm->IsRowSelected(row) || !DtsrcForm->MoveCursorToRow(row))
            continue;
        // A row that cannot be read (ReadInto logs why) stays selected.
        if (frame.ReadInto(&group) == 0 && done.contains(group.Ryhmaindex))
            DtsrcForm->UnselectRow(row);
    }
    // The loop leaves the cursor on the last selected row it visited, so it is put back on the
    // first row before the grid follows.
    DtsrcForm->MoveCursorToRow(0);
    FollowTable();
    ShowNotice(kTextOnly, GroupRunSummary(result));
    return result;
}

TLPxHinnoitVal::TLPxHinnoitVal(QWidget* owner, TVEK1Database* database, const PricingChoices& choices,
                               PricingScope scope)
    : TLPxVarryhmaVal(owner, database, kHinnoitValId, QStringLiteral("Valittujen varastoryhmien hinnoittelu")),
      choices_(choices), scope_(scope) {
    setObjectName(QStringLiteral("TLPxHinnoitVal"));
    MenuHinnoittele = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuHinnoittele"), QStringLiteral("Hinnoittele"),
                                  QKeySequence(Qt::Key_F2));
    QAction* button =
        AddToolButton(ToolBarForm, QStringLiteral("TBHinnoittele"), QStringLiteral("Hinnoittele"), ToolIcon::Custom);
    button->setText(QStringLiteral("Hinnoittele"));
    connect(MenuHinnoittele, &QAction::triggered, this, [this] { Hinnoittele(); });
    connect(button, &QAction::triggered, this, [this] { Hinnoittele(); });
    InitWindow();
}

// The percentage comes from the group's Alvkoodi, so the products of one group share it, and 0
// means that no VAT is added. The step is used only until RunOnSelected returns, which is why it
// can hold this.
GroupRunResult TLPxHinnoitVal::Hinnoittele() {
    return RunOnSelected(
        [this](ProductValues& product, const StockGroupValues& group) {
            PriceProduct(product, choices_, VatRateOf(group.Alvkoodi).includedPercent);
        },
        scope_);
}

TLPxHintasetVal::TLPxHintasetVal(QWidget* owner, TVEK1Database* database, const ValueSettingChoices& choices)
    : TLPxVarryhmaVal(owner, database, kHintasetValId, QStringLiteral("Valittujen varastoryhmien arvojen asettelu")),
      choices_(choices) {
    setObjectName(QStringLiteral("TLPxHintasetVal"));
    MenuAsetaArvot = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuAsetaArvot"), QStringLiteral("&Aseta arvot"),
                                 QKeySequence(Qt::Key_F2));
    QAction* button =
        AddToolButton(ToolBarForm, QStringLiteral("TBAsetaArvot"), QStringLiteral("Aseta arvot"), ToolIcon::Custom);
    button->setText(QStringLiteral("Aseta arvot"));
    connect(MenuAsetaArvot, &QAction::triggered, this, [this] { AsetaArvot(); });
    connect(button, &QAction::triggered, this, [this] { AsetaArvot(); });
    InitWindow();
}

// Writes fixed values rather than scaled ones, so running a group twice gives the same result as
// once. The whole VAT entry is passed on because the rounding step needs both of its percentages.
// No scope is given, so the default of RunOnSelected applies.
GroupRunResult TLPxHintasetVal::AsetaArvot() {
    return RunOnSelected([this](ProductValues& product, const StockGroupValues& group) {
        SetProductValues(product, choices_, VatRateOf(group.Alvkoodi));
    });
}

TUIP3Hinnoit::TUIP3Hinnoit(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TUIP3Hinnoit"));
    setWindowTitle(QStringLiteral("Tuotteiden hinnoittelu"));
    auto* layout = new QHBoxLayout(this);

    auto* source = new QGroupBox(QStringLiteral("Mistä lasketaan"), this);
    auto* sourceLayout = new QVBoxLayout(source);
    RGLahde = new QButtonGroup(this);
    const QStringList sources{QStringLiteral("Tehdashinnasta"), QStringLiteral("Ostohinnasta"),
                              QStringLiteral("Keskihinnasta"), QStringLiteral("Hinnasta itsestään"),
                              QStringLiteral("Hinnasta 1")};
    // The position in the list becomes the button id, which Choices casts to PricingSource, so the
    // captions must keep the order of the enum: id 3 is OwnPrices.
    for (int i = 0; i < sources.size(); ++i) {
        auto* button = new QRadioButton(sources[i], source);
        RGLahde->addButton(button, i);
        sourceLayout->addWidget(button);
    }
    // One button has to be checked from the start, since checkedId would otherwise give -1, which
    // is no PricingSource.
    RGLahde->button(0)->setChecked(true);
    sourceLayout->addStretch();
    layout->addWidget(source);

    auto* targets = new QGroupBox(QStringLiteral("Mihin tulos viedään"), this);
    auto* grid = new QGridLayout(targets);
    // The position of a caption is the bit number of its target: 3 gives 1 << 3 = 8, Price1, and
    // 10 gives 1024, AveragePrice. Adding or moving a caption shifts both the bits and the
    // multiplier rows that Choices reads.
    const QStringList captions{
        QStringLiteral("Tehdashinta oheisella kertoimella"), QStringLiteral("Ostohinta oheisella kertoimella"),
        QStringLiteral("Ostohinta tuotekortin kertoimilla"), QStringLiteral("Hinta 1 oheisella kertoimella"),
        QStringLiteral("Hinta 1 tuotekortin katteella"),     QStringLiteral("Hinta 2 oheisella kertoimella"),
        QStringLiteral("Hinta 3 oheisella kertoimella"),     QStringLiteral("Hinta 4 oheisella kertoimella"),
        QStringLiteral("Hinta 5 oheisella kertoimella"),     QStringLiteral("Hinta 6 oheisella kertoimella"),
        QStringLiteral("Keskihinta oheisella kertoimella")};
    for (int i = 0; i < 11; ++i) {
        const auto at = static_cast<std::size_t>(i);
        CBTarget[at] = new QCheckBox(captions[i], targets);
        grid->addWidget(CBTarget[at], i, 0);
        // The wording of the caption decides whether the row gets a multiplier field, so rewording
        // one can add or remove a field. Rows 2 and 4 work from the product's own figures and have
        // none, which is why Choices tests the pointer.
        if (captions[i].contains(QStringLiteral("oheisella"))) {
            NumKerroin[at] = Multiplier(targets);
            grid->addWidget(NumKerroin[at], i, 1);
            connect(CBTarget[at], &QCheckBox::toggled, NumKerroin[at], &QWidget::setEnabled);
        }
    }
    layout->addWidget(targets);

    auto* buttons = new QVBoxLayout;
    BtnHinnoita = new QPushButton(QStringLiteral("F2 - &Hinnoita"), this);
    BtnHinnoita->setShortcut(QKeySequence(Qt::Key_F2));
    BtnSulje = new QPushButton(QStringLiteral("&Sulje"), this);
    buttons->addWidget(BtnHinnoita);
    buttons->addWidget(BtnSulje);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(BtnHinnoita, &QPushButton::clicked, this, [this] { BtnHinnoitaClick(); });
    connect(BtnSulje, &QPushButton::clicked, this, &QDialog::close);
    PlaceBesideOwner(this, owner);
}

// "Sulje" and Escape both end here, since QDialog turns them into a reject, so the owner is told
// either way. The message goes out after the base class has closed the dialog.
void TUIP3Hinnoit::done(int result) {
    QDialog::done(result);
    if (parent() != nullptr)
        PostWindowMessage(parent(), UM_CHILDCLOSED, ListWindowId::TUIP3Hinnoit);
}

// Multipliers are read for unticked rows too; PriceProduct uses only those whose target bit is
// set.
PricingChoices TUIP3Hinnoit::Choices() const {
    PricingChoices choices;
    choices.source = static_cast<PricingSource>(RGLahde->checkedId());
    const auto multiplier = [this](int i) {
        NumberEdit* field = NumKerroin[static_cast<std::size_t>(i)];
        return field != nullptr ? field->Value() : 0.0;
    };
    for (int i = 0; i < 11; ++i) {
        if (CBTarget[static_cast<std::size_t>(i)]->isChecked())
            choices.targets |= 1 << i;
    }
    choices.factoryMultiplier = multiplier(0);
    choices.purchaseMultiplier = multiplier(1);
    choices.priceMultipliers[0] = multiplier(3);
    // Prices 2 to 6 sit in rows 5 to 9, after the two rows of price 1: n = 1 reads row 5 and n = 5
    // reads row 9.
    for (int n = 1; n < 6; ++n)
        choices.priceMultipliers[static_cast<std::size_t>(n)] = multiplier(4 + n);
    choices.averageMultiplier = multiplier(10);
    return choices;
}

void TUIP3Hinnoit::BtnHinnoitaClick() {
    const PricingChoices choices = Choices();
    if (choices.targets == 0) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Ei valintoja"));
        return;
    }
    ShowModalWindow(new TLPxHinnoitVal(this, GetSession()->GetParadoxDatabase1(), choices, scope));
}

TUIP3Hintaset::TUIP3Hintaset(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TUIP3Hintaset"));
    setWindowTitle(QStringLiteral("Arvojen asetus tuotteille"));
    auto* layout = new QVBoxLayout(this);

    auto* currency = new QGroupBox(QStringLiteral("Valuutta"), this);
    auto* currencyGrid = new QGridLayout(currency);
    CBValkoodi = new QCheckBox(QStringLiteral("Valuuttakoodi"), currency);
    EditValkoodi = new QLineEdit(currency);
    EditValkoodi->setMaxLength(3);
    CBValkurssi = new QCheckBox(QStringLiteral("Valuuttakurssi"), currency);
    NumValkurssi = new NumberEdit(5, 0, 999999.99999, currency);
    // Takes a currency code, not a rate: Choices puts it in rateCurrency, and the rate then goes
    // only to products with that currency.
    EditValkurssi = new QLineEdit(currency);
    EditValkurssi->setMaxLength(3);
    currencyGrid->addWidget(CBValkoodi, 0, 0);
    currencyGrid->addWidget(EditValkoodi, 0, 1);
    currencyGrid->addWidget(CBValkurssi, 1, 0);
    currencyGrid->addWidget(NumValkurssi, 1, 1);
    currencyGrid->addWidget(EditValkurssi, 1, 2);
    layout->addWidget(currency);

    auto* prices = new QGroupBox(QStringLiteral("Hinnat"), this);
    auto* priceGrid = new QGridLayout(prices);
    priceGrid->addWidget(new QLabel(QStringLiteral("Myyntihinta"), prices), 0, 1);
    priceGrid->addWidget(new QLabel(QStringLiteral("Koodi"), prices), 0, 2);
    priceGrid->addWidget(new QLabel(QStringLiteral("Alle"), prices), 0, 3);
    for (int i = 0; i < 6; ++i) {
        const auto at = static_cast<std::size_t>(i);
        CBHinta[at] = new QCheckBox(QStringLiteral("Hinta %1").arg(i + 1), prices);
        NumHinta[at] = new NumberEdit(2, 0, 999999999.99, prices);
        EditKoodi[at] = new QLineEdit(prices);
        // The codes that SetProductValues acts on are single characters: "+", "-", "%" and "*".
        // Which of them suits which price is checked there, not in this dialog.
        EditKoodi[at]->setMaxLength(1);
        EditKoodi[at]->setMaximumWidth(40);
        priceGrid->addWidget(CBHinta[at], i + 1, 0);
        priceGrid->addWidget(NumHinta[at], i + 1, 1);
        priceGrid->addWidget(EditKoodi[at], i + 1, 2);
        if (i < 5) {
            NumMaara[at] = new NumberEdit(2, 0, 999999999.99, prices);
            priceGrid->addWidget(NumMaara[at], i + 1, 3);
        }
    }
    layout->addWidget(prices);

    auto* rounding = new QGroupBox(QStringLiteral("Pyöristys"), this);
    auto* roundingGrid = new QGridLayout(rounding);
    CBPyoristys = new QCheckBox(QStringLiteral("Asetetaan hinnan pyöristystiedot"), rounding);
    roundingGrid->addWidget(CBPyoristys, 0, 0, 1, 2);
    // Keeps the order of the bands in RoundingBandValue, because the index goes straight into
    // roundingBands.
    const QStringList bands{QStringLiteral("Myyntihinta alle 1 Eur"), QStringLiteral("Myyntihinta 1 - 9,99 Eur"),
                            QStringLiteral("Myyntihinta 10 - 99,99 Eur"),
                            QStringLiteral("Myyntihinta 100 - 999,99 Eur"), QStringLiteral("Myyntihinta yli 1000 Eur")};
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        NumPyor[at] = SalesPriceField(rounding);
        AddFieldRow(roundingGrid, QStringLiteral("LabelPyor%1").arg(i + 1), bands[i], NumPyor[at]);
        connect(NumPyor[at], &QLineEdit::editingFinished, this, [this, at] { CheckRoundingValue(NumPyor[at]); });
    }
    // While the group is hidden the user cannot tick CBPyoristys, so setRounding stays false and
    // the products keep their rounding values.
    rounding->setVisible(OperatingConditionGroup().PriceRoundingByCode);
    layout->addWidget(rounding);

    auto* buttons = new QHBoxLayout;
    BtnAseta = new QPushButton(QStringLiteral("F2 - &Aseta arvot"), this);
    BtnAseta->setShortcut(QKeySequence(Qt::Key_F2));
    BtnSulje = new QPushButton(QStringLiteral("&Sulje"), this);
    buttons->addStretch();
    buttons->addWidget(BtnAseta);
    buttons->addWidget(BtnSulje);
    layout->addLayout(buttons);
    connect(BtnAseta, &QPushButton::clicked, this, [this] { BtnAsetaClick(); });
    connect(BtnSulje, &QPushButton::clicked, this, &QDialog::close);
    PlaceBesideOwner(this, owner);
}

void TUIP3Hintaset::done(int result) {
    QDialog::done(result);
    if (parent() != nullptr)
        PostWindowMessage(parent(), UM_CHILDCLOSED, ListWindowId::TUIP3Hintaset);
}

// Refuses only a positive value that is not a rounding code, and only while the box is ticked. The
// focus then goes back to the field so that the value can be corrected.
bool TUIP3Hintaset::CheckRoundingValue(NumberEdit* field) {
    if (!CBPyoristys->isChecked() || field->Value() <= 0 || IsRoundingCode(field->Value()))
        return true;
    ShowErrorMessage(kErrorRoundingNotAccepted);
    field->setFocus();
    return false;
}

// Values are read whether or not their boxes are ticked, as SetProductValues checks the flags. A
// limit has no flag of its own: it is set only along with its price's flag, and only when it is
// not 0.
ValueSettingChoices TUIP3Hintaset::Choices() const {
    ValueSettingChoices choices;
    choices.setCurrencyCode = CBValkoodi->isChecked();
    choices.currencyCode = EditValkoodi->text();
    choices.setCurrencyRate = CBValkurssi->isChecked();
    choices.currencyRate = NumValkurssi->Value();
    choices.rateCurrency = EditValkurssi->text();
    for (std::size_t i = 0; i < 6; ++i) {
        choices.setPrice[i] = CBHinta[i]->isChecked();
        choices.prices[i] = NumHinta[i]->Value();
        choices.codes[i] = EditKoodi[i]->text();
        if (i < 5)
            choices.limits[i] = NumMaara[i]->Value();
    }
    choices.setRounding = CBPyoristys->isChecked();
    for (std::size_t i = 0; i < 5; ++i)
        choices.roundingBands[i] = NumPyor[i]->Value();
    return choices;
}

void TUIP3Hintaset::BtnAsetaClick() {
    const ValueSettingChoices choices = Choices();
    // A price, code or limit typed without ticking the box of its price does not count, so such
    // input alone ends in the message.
    const bool any = choices.setCurrencyCode || choices.setCurrencyRate || choices.setRounding ||
                     std::find(choices.setPrice.begin(), choices.setPrice.end(), true) != choices.setPrice.end();
    if (!any) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Ei valintoja"));
        return;
    }
    ShowModalWindow(new TLPxHintasetVal(this, GetSession()->GetParadoxDatabase1(), choices));
}

} // namespace orvel
