/*
 * Builds the offer window's controls: the header page, the product page with its row grid, the
 * text and memo pages, the buttons, the menus and the focus order. Order matters between the
 * builders: BuildProductPage is given the header tab, and SetFocusOrder needs the fields of the
 * three page builders to exist. The result is the viewing form, with saving, printing, row changes
 * and searches switched off; the constructor of the edit form switches on what it needs. The
 * widgets belong to their Qt parents, and the window's members just point to them.
 */
#include "core/settings_values.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_page_building.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The lines the row grid shows without scrolling.
constexpr int kOfferGridVisibleLines = 10;

// A field that only shows a value: grey, never focused.
QLineEdit* OfferView(QWidget* parent, const QString& name, int characters) {
    QLineEdit* field = MakeViewField(parent, name, characters);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Makes a field of fixed width, with equal minimum and maximum, so that layouts cannot stretch it.
// The width is counted for at least 4 characters: a length of 1, as in EditKuljvak, is drawn 4
// wide, while a length of 12 is drawn 12 wide.
QLineEdit* OfferCodeField(QWidget* parent, const QString& name, int length) {
    QLineEdit* field = MakeTextField(parent, name, length);
    const int width = FieldWidthFor(field, length < 4 ? 4 : length);
    field->setMinimumWidth(width);
    field->setMaximumWidth(width);
    return field;
}

} // namespace

// Lays out two columns: handler, customer and contact person on the left, the offer's own data on
// the right. The widgets are made first and placed afterwards, because labels take their field as
// buddy and PackLeft takes finished widgets.
void TUIE3TarjousA::BuildHeaderPage() {
    // The first page already exists under a general name; TabTarjous is a second pointer to the
    // same widget, not a new page.
    TabTarjous = TabSivu1;
    TabTarjous->setObjectName(QStringLiteral("TabTarjous"));
    PageControl->setTabText(0, QStringLiteral("T&arjoussivu"));
    QWidget* page = TabTarjous;

    EditKasittelija = OfferCodeField(page, QStringLiteral("EditKasittelija"), 12);
    ViewKasittelija = OfferView(page, QStringLiteral("ViewKasittelija"), 30);
    SBKasittelija = MakeSpeedButton(page, QStringLiteral("SBKasittelija"));

    auto* party = new QGroupBox(QStringLiteral("Asiakas"), page);
    party->setObjectName(QStringLiteral("GroupAsiakas"));
    EditAsiakasno = MakeTextField(party, QStringLiteral("EditAsiakasno"), 30);
    // Made for 30 characters but drawn 10 wide, so that the picker button and the phone number fit
    // beside it. A longer customer number scrolls inside the field.
    EditAsiakasno->setMinimumWidth(FieldWidthFor(EditAsiakasno, 10));
    EditAsiakasno->setMaximumWidth(FieldWidthFor(EditAsiakasno, 10));
    SBAsiakas = MakeSpeedButton(party, QStringLiteral("SBAsiakas"));
    ViewAsiakaspuh = OfferView(party, QStringLiteral("ViewAsiakaspuh"), 20);
    EditAsiakas = MakeTextField(party, QStringLiteral("EditAsiakas"), 30);
    EditOsasto = MakeTextField(party, QStringLiteral("EditOsasto"), 30);
    EditLahiosoite = MakeTextField(party, QStringLiteral("EditLahiosoite"), 30);
    EditPostiosoite = MakeTextField(party, QStringLiteral("EditPostiosoite"), 30);
    auto* partyGrid = new QGridLayout(party);
    // One counter serves the three grids below. It is set back to 0 before each later grid;
    // without that the next grid would start with empty rows.
    int r = 0;
    // Adds one label and field line. The lambda captures r by reference, so successive calls fill
    // successive rows. Object names are plain ASCII and go through fromLatin1, but captions hold
    // letters such as ä and need fromUtf8.
    const auto partyRow = [&](const char* label, const char* caption, QWidget* buddy, QWidget* cell) {
        partyGrid->addWidget(MakeFieldLabel(party, QString::fromLatin1(label), QString::fromUtf8(caption), buddy), r,
                             0);
        // The counter moves on here, after the label has used the same row: the customer number
        // takes row 0 and the postal address row 4.
        partyGrid->addWidget(cell, r++, 1);
    };
    // Label and buddy belong to the number field alone, though the cell also holds the picker
    // button and the phone view.
    partyRow("LblAsiakasno", "Asiakasn:o", EditAsiakasno, PackLeft(party, {EditAsiakasno, SBAsiakas, ViewAsiakaspuh}));
    partyRow("LblAsiakas", "Asiakas", EditAsiakas, EditAsiakas);
    partyRow("LblOsasto", "Osasto", EditOsasto, EditOsasto);
    partyRow("LblLahiosoite", "Lähiosoite", EditLahiosoite, EditLahiosoite);
    partyRow("LblPostiosoite", "Postiosoite", EditPostiosoite, EditPostiosoite);

    auto* contact = new QGroupBox(QStringLiteral("Yhteyshenkilö"), page);
    contact->setObjectName(QStringLiteral("GroupHenkilo"));
    EditHenkilo = MakeTextField(contact, QStringLiteral("EditHenkilo"), 30);
    SBHenkilo = MakeSpeedButton(contact, QStringLiteral("SBHenkilo"));
    EditPuhelin = MakeTextField(contact, QStringLiteral("EditPuhelin"), 20);
    EditMatkapuhelin = MakeTextField(contact, QStringLiteral("EditMatkapuhelin"), 20);
    EditSahkoposti = MakeTextField(contact, QStringLiteral("EditSahkoposti"), 80);
    // Room for 80 characters is made but 36 set the least width. No maximum is given, so the field
    // can grow with the group box.
    EditSahkoposti->setMinimumWidth(FieldWidthFor(EditSahkoposti, 36));
    auto* contactGrid = new QGridLayout(contact);
    r = 0;
    const auto contactRow = [&](const char* label, const char* caption, QWidget* buddy, QWidget* cell) {
        contactGrid->addWidget(MakeFieldLabel(contact, QString::fromLatin1(label), QString::fromUtf8(caption), buddy),
                               r, 0);
        contactGrid->addWidget(cell, r++, 1);
    };
    contactRow("LblHenkilo", "Henkilö", EditHenkilo, PackLeft(contact, {EditHenkilo, SBHenkilo}));
    contactRow("LblPuhelin", "Puhelin", EditPuhelin, PackLeft(contact, {EditPuhelin}));
    contactRow("LblMatkapuhelin", "Matkapuhelin", EditMatkapuhelin, PackLeft(contact, {EditMatkapuhelin}));
    // Goes into the cell bare, not through PackLeft like the three lines above, so that it can use
    // the cell's full width.
    contactRow("LblSahkoposti", "Sähköposti", EditSahkoposti, EditSahkoposti);

    // Created without a parent; adding it to the left column, and that column to the page's
    // layout, gives both layouts their owner.
    auto* handler = new QGridLayout;
    handler->addWidget(
        MakeFieldLabel(page, QStringLiteral("LblKasittelija"), QStringLiteral("Käsittelijä"), EditKasittelija), 0, 0);
    handler->addWidget(PackLeft(page, {EditKasittelija, SBKasittelija, ViewKasittelija}), 0, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(handler);
    left->addWidget(party);
    left->addWidget(contact);
    // The stretch takes the spare height, which keeps the handler line and the two groups together
    // at the top.
    left->addStretch();

    EditTarjousno = OfferCodeField(page, QStringLiteral("EditTarjousno"), 12);
    // The date fields are composite widgets: SetFocusOrder has to go through Edit() to reach the
    // part that takes the focus.
    EditTarjouspv = MakePromptDateField(page, QStringLiteral("EditTarjouspv"));
    EditSeurantapv = MakePromptDateField(page, QStringLiteral("EditSeurantapv"));
    EditToimvko = OfferCodeField(page, QStringLiteral("EditToimvko"), 4);
    EditToimpv = MakePromptDateField(page, QStringLiteral("EditToimpv"));
    EditToimehto = OfferCodeField(page, QStringLiteral("EditToimehto"), 3);
    ViewToimehto = OfferView(page, QStringLiteral("ViewToimehto"), 25);
    SBToimehto = MakeSpeedButton(page, QStringLiteral("SBToimehto"));
    EditToimtapa = OfferCodeField(page, QStringLiteral("EditToimtapa"), 3);
    ViewToimtapa = OfferView(page, QStringLiteral("ViewToimtapa"), 25);
    SBToimtapa = MakeSpeedButton(page, QStringLiteral("SBToimtapa"));
    EditMaksehto = OfferCodeField(page, QStringLiteral("EditMaksehto"), 3);
    ViewMaksehto = OfferView(page, QStringLiteral("ViewMaksehto"), 25);
    SBMaksehto = MakeSpeedButton(page, QStringLiteral("SBMaksehto"));
    EditValuutta = OfferCodeField(page, QStringLiteral("EditValuutta"), 3);
    ViewValuutta = OfferView(page, QStringLiteral("ViewValuutta"), 25);
    SBValuutta = MakeSpeedButton(page, QStringLiteral("SBValuutta"));
    NumToimkulu = MakeNumberField(page, QStringLiteral("NumToimkulu"), 7, 2);
    NumToimkulu->setMaximumWidth(FieldWidthFor(NumToimkulu, 12));
    EditKuljvak = OfferCodeField(page, QStringLiteral("EditKuljvak"), 1);
    SetPictureMask(EditKuljvak, QStringLiteral("!"));
    NumAlvpros = MakeNumberField(page, QStringLiteral("NumAlvpros"), 2, 1, false);
    // The user cannot type here, yet FieldsToOffer reads this field back into ALVPROS. Whatever
    // sets the shown value therefore also decides the percentage that is saved.
    NumAlvpros->setReadOnly(true);
    NumAlvpros->setFocusPolicy(Qt::NoFocus);
    NumAlvpros->setMaximumWidth(FieldWidthFor(NumAlvpros, 6));
    // The offer total is shown twice, here and as NumTarjousyhtT on the product page, so code that
    // refreshes one has to think of the other.
    NumTarjousyhtM = MakeComputedAmount(page, QStringLiteral("NumTarjousyhtM"), 2);
    NumTarjousyhtM->setMaximumWidth(FieldWidthFor(NumTarjousyhtM, 14));

    auto* right = new QGridLayout;
    r = 0;
    // Works like the two row helpers above, but takes a list of widgets and packs it itself, so
    // that a field with button and view needs no extra call. The list is used within the call and
    // not kept.
    const auto rightRow = [&](const char* label, const char* caption, QWidget* buddy,
                              std::initializer_list<QWidget*> cell) {
        right->addWidget(MakeFieldLabel(page, QString::fromLatin1(label), QString::fromUtf8(caption), buddy), r, 0);
        right->addWidget(PackLeft(page, cell), r++, 1);
    };
    rightRow("LblTarjousno", "Tarjousnumero", EditTarjousno, {EditTarjousno});
    rightRow("LblTarjouspv", "Tarjouspäivä", EditTarjouspv, {EditTarjouspv});
    rightRow("LblSeurantapv", "Seurantapäivä", EditSeurantapv, {EditSeurantapv});
    rightRow("LblToimvko", "Toimitusvko", EditToimvko, {EditToimvko});
    rightRow("LblToimpv", "Toimituspäivä", EditToimpv, {EditToimpv});
    rightRow("LblToimehto", "Toimitusehto", EditToimehto, {EditToimehto, SBToimehto, ViewToimehto});
    rightRow("LblToimtapa", "Toimitustapa", EditToimtapa, {EditToimtapa, SBToimtapa, ViewToimtapa});
    rightRow("LblMaksehto", "Maksuehto", EditMaksehto, {EditMaksehto, SBMaksehto, ViewMaksehto});
    rightRow("LblValuutta", "Valuutta", EditValuutta, {EditValuutta, SBValuutta, ViewValuutta});
    rightRow("LblToimkulu", "Toimituskulut", NumToimkulu, {NumToimkulu});
    rightRow("LblKuljvak", "Kuljetusvak. K/E", EditKuljvak, {EditKuljvak});
    // The last two lines have no buddy, as their fields show values and are not places to move to
    // from the keyboard.
    rightRow("LblAlvpros", "Alvpros", nullptr, {NumAlvpros});
    rightRow("LblTarjousyhtM", "Tarjous yhteensä", nullptr, {NumTarjousyhtM});
    // After 13 lines, in rows 0 to 12, r is 13. Giving that empty row the stretch collects the
    // spare height below the fields instead of spreading them apart.
    right->setRowStretch(r, 1);

    auto* columns = new QHBoxLayout(page);
    // Stretch 1 goes to the left column alone, so extra window width widens the customer and
    // contact fields while the right column stays near its natural width.
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right);
}

// Builds the page where one offer row is edited above the grid of rows. Field lengths and price
// decimals come from the settings, so they are read when the window is built and a later change
// does not reach an open window.
void TUIE3TarjousA::BuildProductPage() {
    // Has to run first: TabTuote, read on the next line, is the page it adds. TabTarjous must
    // already have been set by BuildHeaderPage.
    AddProductPage(PageControl, *this, TabTarjous);
    QWidget* page = TabTuote;
    const SettingsValues& settings = Settings();

    // The label is made before EditRyhma exists, so it starts without a buddy and gets one further
    // down.
    LblTuote = MakeFieldLabel(page, QStringLiteral("LblTuote"), QStringLiteral("Tuote"), nullptr);
    EditRyhma = OfferCodeField(page, QStringLiteral("EditRyhma"), 4);
    EditTuotetunnus = MakeTextField(page, QStringLiteral("EditTuotetunnus"), settings.ProductNumberLength);
    EditTuotenimi = MakeTextField(page, QStringLiteral("EditTuotenimi"), settings.ProductNameLength);
    SBTuote = MakeSpeedButton(page, QStringLiteral("SBTuote"));
    EditKommentti = MakeTextField(page, QStringLiteral("EditKommentti"), 79);
    // The comment line may hold 79 characters; 60 is just the least width shown.
    EditKommentti->setMinimumWidth(FieldWidthFor(EditKommentti, 60));
    LblTuote->setBuddy(EditRyhma);
    // 177 pixels hold 24 characters of the form's font: other lengths take
    // their share, and the name field gives up what the number field takes.
    const int width24 = FieldWidthFor(EditTuotetunnus, 24);
    const int numberLength = settings.ProductNumberLength;
    // The multiplication comes before the division on purpose: in whole numbers numberLength / 24
    // would be 0 for lengths under 24. If width24 is 177, a length of 24 gives 177, 13 gives 95
    // and 12 gives 88.
    int numberWidth = width24 * numberLength / 24;
    // The number field does not get narrower than 92 parts of 177. With width24 at 177, the 88
    // worked out for length 12 is raised to 92, while the 95 for length 13 stays.
    if (numberWidth < width24 * 92 / 177)
        numberWidth = width24 * 92 / 177;
    // Equal minimum and maximum fix the number field's width. The name field below gets just a
    // minimum, so it is the one that takes up spare width.
    EditTuotetunnus->setMinimumWidth(numberWidth);
    EditTuotetunnus->setMaximumWidth(numberWidth);
    EditTuotenimi->setMinimumWidth(FieldWidthFor(EditTuotenimi, settings.ProductNameLength));

    // The unit price and the net price share this setting so that they show equally many decimals.
    // The row and offer sums below keep 2 decimals whatever the setting is.
    const int priceDecimals = settings.SalesPriceDecimals;
    NumMaara = MakeNumberField(page, QStringLiteral("NumMaara"), kAmountDigits, 2);
    EditYksikko = OfferCodeField(page, QStringLiteral("EditYksikko"), 4);
    NumHinta = MakeNumberField(page, QStringLiteral("NumHinta"), kAmountDigits, priceDecimals);
    EditAlennus = OfferCodeField(page, QStringLiteral("EditAlennus"), 5);
    NumAlvkoodi = MakeNumberField(page, QStringLiteral("NumAlvkoodi"), 1, 0, false);
    NumAlvkoodi->setMaximumWidth(FieldWidthFor(NumAlvkoodi, 3));
    // The computed fields from here on show results; the entered ones, such as NumMaara and
    // NumHinta, are what SetFocusOrder lists.
    NumAlvprosrivi = MakeComputedAmount(page, QStringLiteral("NumAlvprosrivi"), 1);
    NumAlvprosrivi->setMaximumWidth(FieldWidthFor(NumAlvprosrivi, 6));
    NumNettohinta = MakeComputedAmount(page, QStringLiteral("NumNettohinta"), priceDecimals);
    NumRiviyhteialv = MakeComputedAmount(page, QStringLiteral("NumRiviyhteialv"), 2);
    NumAlvyht = MakeComputedAmount(page, QStringLiteral("NumAlvyht"), 2);
    NumRiviyht = MakeComputedAmount(page, QStringLiteral("NumRiviyht"), 2);
    NumTarjousyhtT = MakeComputedAmount(page, QStringLiteral("NumTarjousyhtT"), 2);
    // Comes before the amount grid, which is handed EditVal1 to EditVal6 as the currency views
    // beside the amounts.
    MakeCurrencyViews(page, *this);

    // Puts the product entry fields on one line. The labels are given in the order of the fields:
    // group, product number, product name.
    QGridLayout* product = MakeProductLine(
        *this, EditTuotetunnus,
        {MakeFieldLabel(page, QStringLiteral("LblRyhma"), QStringLiteral("Ryhmä"), EditRyhma),
         MakeFieldLabel(page, QStringLiteral("LblTuotetunnus"), QStringLiteral("Tuotenumero"), EditTuotetunnus),
         MakeFieldLabel(page, QStringLiteral("LblTuotenimi"), QStringLiteral("Tuotenimi"), EditTuotenimi)});
    // Each inner brace is one line of the grid, and its items run from left to right. An item
    // names its field and caption, then possibly the currency view that stands beside it. The
    // price line also passes the address of LblHinta, so the window keeps hold of that label.
    QGridLayout* amounts =
        MakeAmountGrid(page,
                       {{{NumMaara, "Määrä"}, {EditYksikko, "Yksikkö"}},
                        {{NumHinta, "Tarjoushinta ei alv", EditVal1, &LblHinta}, {EditAlennus, "Alennus %"}},
                        {{NumNettohinta, "Nettohinta ei alv", EditVal2},
                         {NumAlvkoodi, "Rivin alv %"},
                         {NumAlvprosrivi, "Hin. sis alv %"}},
                        {{NumRiviyhteialv, "Rivi yhteensä ei alv", EditVal3}, {NumAlvyht, "Alv yhteensä", EditVal4}},
                        {{NumRiviyht, "Rivi yhteensä", EditVal5}, {NumTarjousyhtT, "Tarjous yhteensä", EditVal6}}},
                       BesideAmount::OwnColumn);

    TableRivit = MakeRowTable(page);
    // The grid takes the focus by mouse click but not by Tab, so tabbing stays within the entry
    // fields.
    TableRivit->setFocusPolicy(Qt::ClickFocus);
    TableRivit->setShowGrid(false);
    // The row heading numbers the lines from 1; the text column takes the spare width.
    QHeaderView* heading = TableRivit->horizontalHeader();
    heading->setStretchLastSection(true);
    // Leaves room for the heading, ten lines and 4 pixels more. With a heading of 24 and lines of
    // 20 pixels the least height would be 24 + 200 + 4 = 228. It is a minimum, so a taller window
    // can show more lines.
    TableRivit->setMinimumHeight(heading->sizeHint().height() + kOfferGridVisibleLines * kRowTableLineHeight + 4);

    // The buttons call the same NextRow and PreviousRow as the menu commands, so a move behaves
    // alike from button, menu and F3 or F4.
    QHBoxLayout* moves = MakeRowMoveButtons(
        page, *this, [this] { NextRow(); }, [this] { PreviousRow(); });
    // Without focus of their own, the buttons leave the cursor in the field being edited when they
    // are clicked.
    for (QPushButton* button : {BtnF3, BtnF4})
        button->setFocusPolicy(Qt::NoFocus);
    // Joins the finished parts into the page, so it has to come after product, amounts, table and
    // buttons have been made.
    StackProductPage(page, product, amounts, TableRivit, moves);
}

// Adds the page with the opening and closing texts and the page with the memo. FieldsToOffer reads
// the three editors back as plain text.
void TUIE3TarjousA::BuildTextPages() {
    // The page is made without a parent because addTab hands it over to the tab widget; the same
    // goes for TabMuistio.
    TabTekstit = new QWidget;
    TabTekstit->setObjectName(QStringLiteral("TabTekstit"));
    PageControl->addTab(TabTekstit, QStringLiteral("T&ekstit"));
    MemoAlkuteksti = new QPlainTextEdit(TabTekstit);
    MemoAlkuteksti->setObjectName(QStringLiteral("MemoAlkuteksti"));
    MemoLopputeksti = new QPlainTextEdit(TabTekstit);
    MemoLopputeksti->setObjectName(QStringLiteral("MemoLopputeksti"));
    auto* texts = new QVBoxLayout(TabTekstit);
    texts->addWidget(
        MakeFieldLabel(TabTekstit, QStringLiteral("LblAlkuteksti"), QStringLiteral("Alkuteksti"), MemoAlkuteksti));
    // Both editors get stretch 1 and their labels none, so the two texts share the spare height
    // equally.
    texts->addWidget(MemoAlkuteksti, 1);
    texts->addWidget(
        MakeFieldLabel(TabTekstit, QStringLiteral("LblLopputeksti"), QStringLiteral("Lopputeksti"), MemoLopputeksti));
    texts->addWidget(MemoLopputeksti, 1);

    TabMuistio = new QWidget;
    TabMuistio->setObjectName(QStringLiteral("TabMuistio"));
    PageControl->addTab(TabMuistio, QStringLiteral("&Muistio"));
    MemoMuistio = new QPlainTextEdit(TabMuistio);
    MemoMuistio->setObjectName(QStringLiteral("MemoMuistio"));
    auto* memo = new QVBoxLayout(TabMuistio);
    memo->addWidget(MemoMuistio);
    // QPlainTextEdit would otherwise insert a tab character on Tab; here the key moves on to the
    // next control, as in the entry fields.
    for (QPlainTextEdit* text : {MemoAlkuteksti, MemoLopputeksti, MemoMuistio})
        text->setTabChangesFocus(true);
}

// AddPageButtons comes first because the lines after it use BtnF2M, BtnF2T and BtnF8.
void TUIE3TarjousA::BuildButtons() {
    AddPageButtons(PanelForm, *this, QStringLiteral("Tarjoussivu"), [this] { SwitchPage(); });
    // These buttons do not take the focus on a click, so the field being edited keeps it while the
    // command runs.
    for (QPushButton* button : {BtnF2M, BtnF2T, BtnF8})
        button->setFocusPolicy(Qt::NoFocus);
    // The view saves and prints nothing.
    BtnOK->setEnabled(false);
    BtnF8->setEnabled(false);
    // Not the same action as MenuTTaltioi, which BuildMenus makes and switches off. The edit form
    // has to enable both.
    MenuTaltioi->setEnabled(false);
}

// Makes the menus, sets what the viewing form may use and connects the commands that both forms
// share. Saving, printing, numbering and clearing are created here but connected in the edit
// form's constructor, so a new change command needs its connection there.
void TUIE3TarjousA::BuildMenus() {
    MainMenu = AddMainMenu(this);
    // Adds one menu item. A call without a key leaves an empty key sequence, which means no
    // shortcut. Captions go through fromUtf8 for letters such as ä, and their & marks the access
    // key.
    const auto item = [](QMenu* menu, const char* name, const char* caption, const QKeySequence& key = {}) {
        return AddMenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption), key);
    };

    MenuTiedosto = AddMenu(MainMenu, QStringLiteral("MenuTiedosto"), QStringLiteral("&Tiedosto"));
    MenuTF2 = item(MenuTiedosto, "MenuTF2", "S&iirry tuotesivulle", QKeySequence(Qt::Key_F2));
    MenuTHaeno = item(MenuTiedosto, "MenuTHaeno", "&Hae tarjousnumero");
    MenuTTaltioi = item(MenuTiedosto, "MenuTTaltioi", "&Taltioi");
    MenuTPohjaksi = item(MenuTiedosto, "MenuTPohjaksi", "T&altioi tarjouspohjaksi");
    // The same command is also reached by F8 through MenuF8 and by the button BtnF8, so the edit
    // form connects three controls to it.
    MenuTTulosta = item(MenuTiedosto, "MenuTTulosta", "T&ulosta", QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuTSahkoinen = item(MenuTiedosto, "MenuTSahkoinen", "Tulosta sä&hköinen");
    MenuTTyhjenna = item(MenuTiedosto, "MenuTTyhjenna", "T&yhjennä tarjous");
    AddMenuSeparator(MenuTiedosto, QStringLiteral("MenuTN1"));
    MenuTSulje = item(MenuTiedosto, "MenuTSulje", "&Sulje");
    // Only the edit form changes an offer.
    for (QAction* change : {MenuTHaeno, MenuTTaltioi, MenuTPohjaksi, MenuTTulosta, MenuTSahkoinen, MenuTTyhjenna}) {
        // Hiding takes the command off the menu, and a disabled action ignores its shortcut, such
        // as Ctrl+P. The edit form has to reverse both settings.
        change->setVisible(false);
        change->setEnabled(false);
    }

    MenuMuokkaa = AddMenu(MainMenu, QStringLiteral("MenuMuokkaa"), QStringLiteral("&Muokkaa"));
    MenuMSeuraava = item(MenuMuokkaa, "MenuMSeuraava", "&Seuraava tuoterivi", QKeySequence(Qt::Key_F3));
    MenuMEdellinen = item(MenuMuokkaa, "MenuMEdellinen", "&Edellinen tuoterivi", QKeySequence(Qt::Key_F4));
    MenuMEnsirivi =
        item(MenuMuokkaa, "MenuMEnsirivi", "E&nsimmäiselle tuoteriville", QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    MenuMViimrivi =
        item(MenuMuokkaa, "MenuMViimrivi", "&Viimeiselle tuoteriville", QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    MenuMSiirry = item(MenuMuokkaa, "MenuMSiirry", "S&iirry tuoteriville", QKeySequence(Qt::CTRL | Qt::Key_G));
    AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN1"));
    MenuMLisrivi = item(MenuMuokkaa, "MenuMLisrivi", "&Lisää rivi väliin", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    MenuMPoisrivi = item(MenuMuokkaa, "MenuMPoisrivi", "&Poista rivi", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    MenuMKommentti = item(MenuMuokkaa, "MenuMKommentti", "&Kommenttirivi", QKeySequence(Qt::CTRL | Qt::Key_K));
    for (QAction* change : {MenuMLisrivi, MenuMPoisrivi, MenuMKommentti}) {
        // The row-changing commands are treated like the file commands above: the viewing form can
        // move between rows but not insert, delete or comment them.
        change->setVisible(false);
        change->setEnabled(false);
    }

    MenuLisatiedot = AddMenu(MainMenu, QStringLiteral("MenuLisatiedot"), QStringLiteral("&Lisätiedot"));
    // This command and the cost price work on the current row; their handlers return without doing
    // anything when the product page is not active. The three commands after the separator do not
    // need that page.
    MenuLToimaika =
        item(MenuLisatiedot, "MenuLToimaika", "To&imitusaika tuotteelle...", QKeySequence(Qt::CTRL | Qt::Key_A));
    MenuLOstohinta = item(MenuLisatiedot, "MenuLOstohinta", "&Ostohinta", QKeySequence(Qt::CTRL | Qt::Key_O));
    AddMenuSeparator(MenuLisatiedot, QStringLiteral("MenuLN1"));
    MenuLSumma = item(MenuLisatiedot, "MenuLSumma", "&Summatiedot...");
    MenuLValtieto = item(MenuLisatiedot, "MenuLValtieto", "&Valuuttatiedot...");
    MenuLProjekti = item(MenuLisatiedot, "MenuLProjekti", "P&rojekti...");

    // Two menus share the caption "&Hae": this one looks up header data such as customer and
    // terms, and MenuHaeT below looks up products. Tell them apart by object name, not by caption.
    MenuHaeM = AddMenu(MainMenu, QStringLiteral("MenuHaeM"), QStringLiteral("&Hae"));
    MenuHAsiakas = item(MenuHaeM, "MenuHAsiakas", "&Asiakas");
    MenuHHenkilo = item(MenuHaeM, "MenuHHenkilo", "&Henkilö");
    MenuHMaksehto = item(MenuHaeM, "MenuHMaksehto", "&Maksuehto");
    MenuHToimtapa = item(MenuHaeM, "MenuHToimtapa", "T&oimitustapa");
    MenuHToimehto = item(MenuHaeM, "MenuHToimehto", "Toimit&usehto");
    MenuHValuutta = item(MenuHaeM, "MenuHValuutta", "&Valuutta");
    MenuHaeT = AddMenu(MainMenu, QStringLiteral("MenuHaeT"), QStringLiteral("&Hae"));
    MenuHTuotelista = item(MenuHaeT, "MenuHTuotelista", "&Tuotelistalta");
    MenuHHaeTuote = item(MenuHaeT, "MenuHHaeTuote", "&Hae tuote", QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuHTuotenumerolla = item(MenuHaeT, "MenuHTuotenumerolla", "T&uotenumerolla");
    MenuHTuotenimella = item(MenuHaeT, "MenuHTuotenimella", "Tu&otenimellä");
    MenuHViivakoodilla = item(MenuHaeT, "MenuHViivakoodilla", "&Viivakoodilla");
    // This caption too is used twice: MenuNaytaM holds the customer's comment window and
    // MenuNaytaT the price window.
    MenuNaytaM = AddMenu(MainMenu, QStringLiteral("MenuNaytaM"), QStringLiteral("&Näytä"));
    MenuNKommentti = item(MenuNaytaM, "MenuNKommentti", "&Asiakkaan kommentti-ikkuna");
    MenuNaytaT = AddMenu(MainMenu, QStringLiteral("MenuNaytaT"), QStringLiteral("&Näytä"));
    MenuNHinta = item(MenuNaytaT, "MenuNHinta", "&Hintaikkuna");

    // PopupEdit has to exist already; the separator sets the offer's own commands apart from what
    // the popup held before.
    AddMenuSeparator(PopupEdit, QStringLiteral("PopupEditN1"));
    MenuF5 = item(PopupEdit, "MenuF5", "&Valitse kenttään", QKeySequence(Qt::Key_F5));
    MenuF8 = item(PopupEdit, "MenuF8", "T&ulosta", QKeySequence(Qt::Key_F8));
    MenuCtrlEnter = item(PopupEdit, "MenuCtrlEnter", "Ei tuotehakua", QKeySequence(Qt::CTRL | Qt::Key_Return));
    // The popup's keys work wherever the focus is in the window.
    addActions({MenuF5, MenuF8, MenuCtrlEnter});
    for (QAction* change : {MenuF8, MenuCtrlEnter}) {
        // MenuF8 and MenuCtrlEnter are window-wide through addActions, so they are disabled as
        // well as hidden; their keys then do nothing in the viewing form.
        change->setVisible(false);
        change->setEnabled(false);
    }
    // The searches open pickers of the edit form only.
    for (QMenu* search : {MenuHaeM, MenuHaeT})
        for (QAction* action : search->actions())
            action->setEnabled(false);
    // MenuF5 stays visible and is just disabled, which is why the edit form sets its enabled state
    // without touching its visibility.
    MenuF5->setEnabled(false);

    connect(MenuTF2, &QAction::triggered, this, [this] { SwitchPage(); });
    connect(MenuTSulje, &QAction::triggered, this, [this] { BtnSuljeClick(); });
    connect(MenuMSeuraava, &QAction::triggered, this, [this] { NextRow(); });
    connect(MenuMEdellinen, &QAction::triggered, this, [this] { PreviousRow(); });
    connect(MenuMEnsirivi, &QAction::triggered, this, [this] { FirstRow(); });
    connect(MenuMViimrivi, &QAction::triggered, this, [this] { LastRow(); });
    connect(MenuMSiirry, &QAction::triggered, this, [this] { AskRowNumber(); });
    connect(MenuLToimaika, &QAction::triggered, this, [this] { MenuLToimaikaClick(); });
    connect(MenuLOstohinta, &QAction::triggered, this, [this] { MenuLOstohintaClick(); });
    connect(MenuLSumma, &QAction::triggered, this, [this] { MenuLSummaClick(); });
    connect(MenuLValtieto, &QAction::triggered, this, [this] { MenuLValtietoClick(); });
    connect(MenuLProjekti, &QAction::triggered, this, [this] { MenuLProjektiClick(); });
    // Tab clicks and calls such as setCurrentWidget in ClearCommand both arrive through this
    // signal, so work that depends on the page belongs in PageControlChange. Qt sends it when the
    // current page changes, not when the same page is chosen again.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
}

void TUIE3TarjousA::SetFocusOrder() {
    // The order runs down the left column and then down the right one. Views and picker buttons
    // are left out, and the three date fields give their inner editor. A new header field has to
    // be put into this list at its place.
    const QList<QWidget*> header = {EditKasittelija,
                                    EditAsiakasno,
                                    EditAsiakas,
                                    EditOsasto,
                                    EditLahiosoite,
                                    EditPostiosoite,
                                    EditHenkilo,
                                    EditPuhelin,
                                    EditMatkapuhelin,
                                    EditSahkoposti,
                                    EditTarjousno,
                                    EditTarjouspv->Edit(),
                                    EditSeurantapv->Edit(),
                                    EditToimvko,
                                    EditToimpv->Edit(),
                                    EditToimehto,
                                    EditToimtapa,
                                    EditMaksehto,
                                    EditValuutta,
                                    NumToimkulu,
                                    EditKuljvak};
    // setTabOrder links two widgets at a time, so the pairs must be handed over from first to
    // last. Starting from 1 gives 20 links for the 21 fields and keeps i - 1 within the list.
    for (qsizetype i = 1; i < header.size(); ++i)
        setTabOrder(header[i - 1], header[i]);
    // The product page has a chain of its own: the product fields first, then the amounts line by
    // line as they stand in the grid. Computed fields are not in it.
    const QList<QWidget*> product = {EditRyhma,   EditTuotetunnus, EditTuotenimi, EditKommentti, NumMaara,
                                     EditYksikko, NumHinta,        EditAlennus,   NumAlvkoodi};
    for (qsizetype i = 1; i < product.size(); ++i)
        setTabOrder(product[i - 1], product[i]);
    // The memo page has a single editor, so just the two texts need linking.
    setTabOrder(MemoAlkuteksti, MemoLopputeksti);
}

} // namespace orvel
