/*
 * Builds the three-page customer card and moves its values between the widgets and the customer
 * object being edited. The constructor first builds the pages, then hands the finished widgets to
 * FinishCard, then resets the record and sets the focus. ObjectToFields fills the widgets,
 * ValidateFields checks the mandatory ones, and FieldsToObject writes the values back, so a new
 * plain field needs a line in both copying methods. Reference fields come from constant tables
 * that are paired by index with arrays of member pointers. Their codes are not written by
 * FieldsToObject; the customer's references change through TakeReference instead.
 */
#include "parties/customers/customer_card.h"

#include "core/message_presenter.h"
#include "core/settings_company.h"
#include "core/settings_mandatory_fields.h"
#include "data/parties/party_business.h"
#include "data/registers/register_tables_base.h"
#include "parties/customers/customer_card_rules.h"
#include "platform/ui/form_building.h"
#include "shell/menus/window_ids.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

namespace orvel {

namespace {

// One range serves the balance, the credit limit and both invoice discounts, so a negative value
// is within the limits of each.
NumberEdit* MakeMoney(QWidget* parent, const QString& name) {
    auto* edit = new NumberEdit(2, -9999999.99, 9999999.99, parent);
    edit->setObjectName(name);
    return edit;
}

// The position of an item becomes its button id, and that id is what the customer record stores,
// so reordering or inserting captions changes the meaning of saved data. Buttons fill the box row
// by row: with 3 columns, item 4 lands on row 4 / 3 = 1, column 4 % 3 = 1. columns must be above
// zero.
QButtonGroup* MakeRadioGroup(QWidget* parent, QGridLayout* grid, int row, int column, const QString& name,
                             const QString& caption, const QStringList& items, int columns) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name + QStringLiteral("Box"));
    auto* layout = new QGridLayout(box);
    // The box owns the group, so the group goes away with the box and the caller has nothing to
    // delete.
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setObjectName(name + QString::number(i));
        // The explicit id matters: without it Qt hands out negative ids, which Choice would turn
        // into 0 for whichever button is checked.
        group->addButton(button, i);
        layout->addWidget(button, i / columns, i % columns);
    }
    grid->addWidget(box, row, column, 1, 2);
    return group;
}

// A stored index without a button falls back to the first one, so that something is selected.
// Saving the card afterwards stores 0 in place of the old value.
void SetChoice(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
    else if (QAbstractButton* first = group->button(0))
        first->setChecked(true);
}

// Qt gives -1 when no button is checked; that becomes 0, the same choice SetChoice falls back to.
int Choice(const QButtonGroup* group) {
    return std::max(0, group->checkedId());
}

// Takes the QLayout base class, so the same helper fills the horizontal box of the first page and
// the vertical boxes of the other two.
QCheckBox* MakeCheck(QWidget* parent, QLayout* layout, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

// The order of this list is stored data: the index of the chosen text goes to RIVIYHDIS. The first
// four texts are the same for every company, so indexes 0 to 3 keep their meaning.
QStringList CombineChoices() {
    QStringList choices{QStringLiteral("Tuotteet eriteltynä"), QStringLiteral("Lähetetiedot ja tuoterivit"),
                        QStringLiteral("Lähetetiedot, toimitusos. ja tuoterivit"),
                        QStringLiteral("Tilausnumero, toimitusos. ja tuoterivit")};
    // From index 4 on the meaning depends on the mode. Patient mode has indexes 4 and 5, the other
    // mode has just 4 with a different text. A stored 5 opened outside patient mode finds no
    // button and shows as choice 0.
    if (CompanyGroup().PatientMode)
        choices << QStringLiteral("Potilas, työ ja loppusumma")
                << QStringLiteral("Asiakas, potilas, työ ja loppusumma");
    else
        choices << QStringLiteral("Toimituspäivä, toimitusos. ja tuoterivit");
    return choices;
}

// The texts and the party type with which the shared PartyCard serves as the customer card. The
// constructor passes them to the base before any page is built.
const PartyCardTexts kCustomerCard{"TUIE3Asiakas",
                                   PartyType::Customer,
                                   "Asiakas : ",
                                   "Asiakkaan aakkostustekijä ja asiakasnumero",
                                   "Asiakasnumero",
                                   "Asiakasnumero puuttuu",
                                   "MenuPopupCtrlDel",
                                   "T&yhjennä valinta",
                                   24};

// The reference rows of the card, by page.
const ReferenceRow kCustomerRefs[] = {
    {TUIE3Asiakas::KindSalesperson, "EditMyyja", "Myyjä", nullptr, 12, "ViewMyyja", "SBMyyja", "Selaa myyjiä", 41,
     false, false},
    {TUIE3Asiakas::KindGroup, "NumAsryhma", "Asiakasryhmä", "999", 3, "ViewAsryhma", "SBAsryhma", "Selaa asiakasryhmiä",
     39, true, false, SharedRef::Group},
    {TUIE3Asiakas::KindPaymentTerms, "EditMaksehto", "Maksuehto", nullptr, 3, "ViewMaksehto", "SBMaksehto",
     "Selaa maksuehtoja", 3, false, false, SharedRef::PaymentTerms},
    {TUIE3Asiakas::KindCurrency, "EditValuutta", "Laskutusvaluutta", nullptr, 3, "ViewValuutta", "SBValuutta", nullptr,
     8, false, false, SharedRef::Currency},
    {TUIE3Asiakas::KindDistrict, "EditMyynpiiri", "Myyntipiiri", nullptr, 12, "ViewMyynpiiri", "SBMyynpiiri",
     "Selaa myyjiä", 107, false, false},
};
// Kept out of the table above because it sits in the right column and has no view label: the field
// itself shows the customer's name, while the loop over the table passes a view for each row.
const ReferenceRow kInvoicingCustomerRef{TUIE3Asiakas::KindInvoicingCustomer,
                                         "EditLaskutetas",
                                         "Laskutet. asiakas",
                                         nullptr,
                                         30,
                                         nullptr,
                                         "SBLasasiakas",
                                         nullptr,
                                         ListWindowId::TUIL3Asiakas,
                                         false,
                                         true};
// The order must match the views and edits arrays in BuildDetailsPage, which are paired with these
// rows by index. Rows that carry a SharedRef value have no case of their own in this class's
// reference methods.
const ReferenceRow kDetailRefs[] = {
    {TUIE3Asiakas::KindDeliveryMethod, "EditToimtapa", "Toimitustapa", nullptr, 3, "ViewToimtapa", "SBToimtapa",
     nullptr, 4, false, false, SharedRef::DeliveryMethod},
    {TUIE3Asiakas::KindDeliveryTerms, "EditToimehto", "Toimitusehto", nullptr, 3, "ViewToimehto", "SBToimehto", nullptr,
     5, false, false, SharedRef::DeliveryTerms},
    {TUIE3Asiakas::KindVatCode, "NumAlvkoodi", "Alvkoodi", "9", 1, "ViewAlvkoodi", "SBAlvkoodi", nullptr, 6, true,
     false, SharedRef::VatCode},
    {TUIE3Asiakas::KindAccount, "NumMyyntitili", "Myyntitili", "99999", 5, "ViewMyyntitili", "SBMyyntitili", nullptr, 7,
     true, false, SharedRef::Account},
};
// The layouts share the print-layout picker (220), filtered to the field's kind.
const ReferenceRow kLayoutRefs[] = {
    {TUIE3Asiakas::KindInvoiceLayout, "NumLaskulom", "Laskulomake", "999", 3, "ViewLaskulom", "SBLaskulom", nullptr,
     220, true, false},
    {TUIE3Asiakas::KindCashInvoiceLayout, "NumKatlaskulom", "Käteislaskulomake", "999", 3, "ViewKatlaskulom",
     "SBKatlaskulom", nullptr, 220, true, false},
    {TUIE3Asiakas::KindDeliveryNoteLayout, "NumLahetelom", "Lähetelomake", "999", 3, "ViewLahetelom", "SBLahetelom",
     nullptr, 220, true, false},
    {TUIE3Asiakas::KindParcelLabelLayout, "NumKollitarlom", "Kollitarralomake", "999", 3, "ViewKollitarlom",
     "SBKollitarlom", nullptr, 220, true, false},
    {TUIE3Asiakas::KindConfirmationLayout, "NumVahvislom", "Tilausvah.lomake", "999", 3, "ViewVahvislom", "SBVahvislom",
     nullptr, 220, true, false},
    {TUIE3Asiakas::KindOfferLayout, "NumTarjouslom", "Tarjouslomake", "999", 3, "ViewTarjouslom", "SBTarjouslom",
     nullptr, 220, true, false},
};

} // namespace

// The customer must not be null, as its Group is read already in the initialiser list. The pointer
// is kept and the object is edited in place, so it has to stay alive as long as the card.
TUIE3Asiakas::TUIE3Asiakas(QWidget* ownerList, DO3Asiakas* customer, std::uint8_t newMode, CBUS3Asiakas* business)
    : PartyCard(ownerList, newMode, customer, customer->Group, business, kCustomerCard), customer_(customer) {
    // The base has already made the first page, so tab 0 gets just its caption here. The two pages
    // added below become indexes 1 and 2, which PageFormChange relies on when it sets the focus.
    PageForm->setTabText(0, QStringLiteral("&Asiakas"));
    TabSivu2 = new QWidget;
    TabSivu2->setObjectName(QStringLiteral("TabSivu2"));
    PageForm->addTab(TabSivu2, QStringLiteral("&Lisätiedot"));
    TabSivu3 = new QWidget;
    TabSivu3->setObjectName(QStringLiteral("TabSivu3"));
    PageForm->addTab(TabSivu3, QStringLiteral("&Osoite + Lomake"));
    BuildCustomerPage();
    BuildDetailsPage();
    BuildAddressPage();
    // Must follow the three Build calls, since the widget pointers passed here have no value until
    // those calls assign them. A check box or radio group added to a page belongs in these lists
    // too.
    MenuPopupCtrlDel = FinishCard(NumAsnumero,
                                  {CBPienlasku, CBAktiivi, CBELasku, CBValittaja, CBToimpiste, CBBasware, CBFactoring,
                                   CBLahviivakoodi, CBVahviivakoodi},
                                  {RGAsiakaslaji, RGKausilas, RGHinta, RGTuotriviyhd});
    ResetRecord(1);
    FocusFirstField();
}

TUIE3Asiakas::~TUIE3Asiakas() = default;

// Rows are appended in the order of the calls, so moving a call moves the field on the page. The
// helpers take the addresses of the member pointers and fill them in.
void TUIE3Asiakas::BuildCustomerPage() {
    const Columns page = SplitPage(TabSivu1);
    AddEdits(page.left, page.l,
             {{&EditNimi, "EditNimi", "LblNimi", "Asiakas", 30},
              {&EditNimi2, "EditNimi2", "LblNimi2", "Osasto", 30},
              {&EditNimi3, "EditNimi3", "LblNimi3", "Toimipiste", 30}});
    NumAsnumero = new NumberEdit(0, 0, 999999, page.left);
    NumAsnumero->setObjectName(QStringLiteral("NumAsnumero"));
    NumAsnumero->setMaxLength(6);
    // The user cannot type the number; ObjectToFields sets it. FieldsToObject still reads it back,
    // so the field must hold the right number when the card is saved.
    NumAsnumero->setEnabled(false);
    AddFieldRow(page.l, QStringLiteral("LblAsnumero"), QStringLiteral("Asiakasn:o"), NumAsnumero);
    // These two arrays and kCustomerRefs are parallel. Index 2, for example, takes the payment
    // terms row, stores its edit in EditMaksehto and its label in ViewMaksehto. A new row needs an
    // entry at the same place in all three and a higher loop limit.
    QLabel** views[] = {&ViewMyyja, &ViewAsryhma, &ViewMaksehto, &ViewValuutta, &ViewMyynpiiri};
    QLineEdit** edits[] = {&EditMyyja, &NumAsryhma, &EditMaksehto, &EditValuutta, &EditMyynpiiri};
    for (int i = 0; i < 5; ++i)
        *edits[i] = AddReferenceRow(page.left, page.l, kCustomerRefs[i], views[i]);
    AddEdits(page.left, page.l,
             {{&EditPuhelin, "EditPuhelin", "LblPuhelin", "Puhelin", 20},
              {&EditFaksi, "EditFaksi", "LblFaksi", "Faksi", 20},
              {&EditVATNum, "EditVATNum", "LblVATNum", "Y / VAT- Tunnus", 20}});
    NumSaldo = MakeMoney(page.left, QStringLiteral("NumSaldo"));
    // The balance is for display: it is loaded from SALDO but FieldsToObject does not write it
    // back.
    NumSaldo->setEnabled(false);
    AddFieldRow(page.l, QStringLiteral("LblSaldo"), QStringLiteral("Saldo"), NumSaldo);
    NumLuottoraja = MakeMoney(page.left, QStringLiteral("NumLuottoraja"));
    AddFieldRow(page.l, QStringLiteral("LblLuottoraja"), QStringLiteral("Luottoraja"), NumLuottoraja);

    AddEdits(page.right, page.r,
             {{&EditLaslahios, "EditLaslahios", "LblLaslahios", "Lähiosoite", 30},
              {&EditLaspostios, "EditLaspostios", "LblLaspostios", "Postiosoite", 30},
              {&EditLasmaa, "EditLasmaa", "LblLasmaa", "Maa", 30},
              {&EditLasmaakoodi, "EditLasmaakoodi", "LblLasmaakoodi", "Maakoodi", 2}});
    // Caps the field at six average characters of its own font, so that a short country code does
    // not stretch to the width of the address fields above it.
    EditLasmaakoodi->setMaximumWidth(EditLasmaakoodi->fontMetrics().averageCharWidth() * 6);
    EditLaskutetas = AddReferenceRow(page.right, page.r, kInvoicingCustomerRef);
    AddEdits(page.right, page.r,
             {{&EditToimlahios, "EditToimlahios", "LblToimlahios", "Toimitus lähiosoite", 30},
              {&EditToimpostios, "EditToimpostios", "LblToimpostios", "Toimitus postios.", 30},
              {&EditToimmaa, "EditToimmaa", "LblToimmaa", "Toimitus maa", 30}});
    // rowCount() gives the first free row below the fields added so far. The ids stored in
    // MYYNTYYPPI are 0 for Kotimaa, 1 for EU-yhteisö and 2 for Ulkomaa.
    RGAsiakaslaji = MakeRadioGroup(
        page.right, page.r, page.r->rowCount(), 0, QStringLiteral("RGAsiakaslaji"), QStringLiteral("Asiakaslaji"),
        {QStringLiteral("Kotimaa"), QStringLiteral("EU-yhteisö"), QStringLiteral("Ulkomaa")}, 3);
    auto* options = new QGroupBox(QStringLiteral("Valinnat"), page.right);
    auto* optionsLayout = new QHBoxLayout(options);
    CBPienlasku = MakeCheck(options, optionsLayout, QStringLiteral("CBPienlasku"), QStringLiteral("Pienlaskutuslisä"));
    // The meaning is the reverse of the name: a checked box says that the customer is not active,
    // and it is copied to and from Inactive without negation.
    CBAktiivi = MakeCheck(options, optionsLayout, QStringLiteral("CBAktiivi"), QStringLiteral("Ei aktiivi asiakas"));
    // rowCount() has grown by the radio box added above, so this box lands under it and not on top
    // of it.
    page.r->addWidget(options, page.r->rowCount(), 0, 1, 2);
}

void TUIE3Asiakas::BuildDetailsPage() {
    const Columns page = SplitPage(TabSivu2);
    // The three name rows are copies of the first page's fields. PageFormChange refreshes them,
    // and nothing is read back from them on saving.
    LViewNimi = AddCopy(page.left, page.l, QStringLiteral("LViewNimi"), QStringLiteral("Asiakas"));
    LViewNimi2 = AddCopy(page.left, page.l, QStringLiteral("LViewNimi2"), QStringLiteral("Osasto"));
    LViewNimi3 = AddCopy(page.left, page.l, QStringLiteral("LViewNimi3"), QStringLiteral("Toimipiste"));
    // The row discount is held as text, unlike the two invoice discounts below, and goes to
    // RIVIALENNUS exactly as entered.
    EditRivial = AddEdit(page.left, page.l, QStringLiteral("EditRivial"), QStringLiteral("LblRivial"),
                         QStringLiteral("Rivialennus"), 5);
    NumLaskual1 = MakeMoney(page.left, QStringLiteral("NumLaskual1"));
    AddFieldRow(page.l, QStringLiteral("LblLaskual1"), QStringLiteral("Laskualennus 1"), NumLaskual1);
    NumLaskual2 = MakeMoney(page.left, QStringLiteral("NumLaskual2"));
    AddFieldRow(page.l, QStringLiteral("LblLaskual2"), QStringLiteral("Laskualennus 2"), NumLaskual2);
    // Parallel to kDetailRefs: index 0 is the delivery method, 1 the delivery terms, 2 the VAT
    // code and 3 the sales account. Changing the order in one place alone would tie a field to the
    // wrong kind of reference.
    QLabel** views[] = {&ViewToimtapa, &ViewToimehto, &ViewAlvkoodi, &ViewMyyntitili};
    QLineEdit** edits[] = {&EditToimtapa, &EditToimehto, &NumAlvkoodi, &NumMyyntitili};
    for (int i = 0; i < 4; ++i)
        *edits[i] = AddReferenceRow(page.left, page.l, kDetailRefs[i], views[i]);
    AddEdits(page.left, page.l,
             {{&EditBIC, "EditBIC", "LblBIC", "Verkkolaskuoperaattori", 34},
              {&EditIBAN, "EditIBAN", "LblIBAN", "Verkkolaskutunnus", 34},
              {&EditVakioviite, "EditVakioviite", "LblVakioviite", "Vakioviite", 20},
              {&EditToimtunnus, "EditToimtunnus", "LblToimtunnus", "Myyjätunnus asiakkaalla", 35},
              {&EditLisateksti, "EditLisateksti", "LblLisateksti", "Lisäteksti", 30}});

    // The right column of this page uses the fixed rows 0 to 3, as it holds nothing but these four
    // boxes. Another box would have to take row 4, or it would overlap one of them.
    RGKausilas = MakeRadioGroup(
        page.right, page.r, 0, 0, QStringLiteral("RGKausilas"), QStringLiteral("Kausilaskutus kertaa kk:ssa"),
        {QStringLiteral("Ei käyt."), QStringLiteral("1 x kk"), QStringLiteral("2 x kk"), QStringLiteral("Myyntitili")},
        4);
    // HINTARYHMA stores the id, which is one less than the number in the caption: "Hinta 1" is 0
    // and "Hinta 6" is 5.
    RGHinta =
        MakeRadioGroup(page.right, page.r, 1, 0, QStringLiteral("RGHinta"), QStringLiteral("Käytettävä myyntihinta"),
                       {QStringLiteral("Hinta 1"), QStringLiteral("Hinta 2"), QStringLiteral("Hinta 3"),
                        QStringLiteral("Hinta 4"), QStringLiteral("Hinta 5"), QStringLiteral("Hinta 6")},
                       3);
    // The texts are chosen once, when the page is built, so a card that is already open keeps its
    // list even if the patient mode changes.
    RGTuotriviyhd = MakeRadioGroup(page.right, page.r, 2, 0, QStringLiteral("RGTuotriviyhd"),
                                   QStringLiteral("Tuoterivien yhdistämistapa"), CombineChoices(), 1);
    auto* einvoice = new QGroupBox(QStringLiteral("Verkkolaskun valinnat"), page.right);
    auto* einvoiceLayout = new QVBoxLayout(einvoice);
    CBELasku =
        MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBELasku"), QStringLiteral("Asiakkaalle verkkolasku"));
    CBValittaja = MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBValittaja"),
                            QStringLiteral("Verkkolasku välittäjän kautta"));
    CBToimpiste = MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBToimpiste"),
                            QStringLiteral("Toimipiste yhteyshenk. kent"));
    // A checked box turns something off: it sets NoCdataInEInvoice, so the invoice is to go
    // without CDATA sections.
    CBBasware =
        MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBBasware"), QStringLiteral("Ei CDATA osioita verkkolas."));
    CBFactoring =
        MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBFactoring"), QStringLiteral("Factoring asiakas"));
    page.r->addWidget(einvoice, 3, 0, 1, 2);
}

void TUIE3Asiakas::BuildAddressPage() {
    const Columns page = SplitPage(TabSivu3);
    OViewNimi = AddCopy(page.left, page.l, QStringLiteral("OViewNimi"), QStringLiteral("Asiakas"));
    OViewNimi2 = AddCopy(page.left, page.l, QStringLiteral("OViewNimi2"), QStringLiteral("Osasto"));
    OViewNimi3 = AddCopy(page.left, page.l, QStringLiteral("OViewNimi3"), QStringLiteral("Toimipiste"));
    AddEdits(page.left, page.l,
             {{&EditWWW, "EditWWW", "LblWWW", "Kotisivu", 80},
              {&EditEmail, "EditEmail", "LblEmail", "Sähköposti", 80},
              {&EditPostlahiosoite, "EditPostlahiosoite", "LblPostlahiosoite", "Postitus lähiosoite", 30},
              {&EditPostpostiosoite, "EditPostpostiosoite", "LblPostpostiosoite", "Postitus postios.", 30},
              {&EditPostmaa, "EditPostmaa", "LblPostmaa", "Postitus maa", 30}});
    // The order follows kLayoutRefs, not the Kind enum: the parcel label is fourth here but last
    // in the enum. Pairing by enum order would put the confirmation layout into the parcel label
    // field.
    QLabel** views[] = {&ViewLaskulom,    &ViewKatlaskulom, &ViewLahetelom,
                        &ViewKollitarlom, &ViewVahvislom,   &ViewTarjouslom};
    QLineEdit** edits[] = {&NumLaskulom,    &NumKatlaskulom, &NumLahetelom,
                           &NumKollitarlom, &NumVahvislom,   &NumTarjouslom};
    for (int i = 0; i < 6; ++i)
        *edits[i] = AddReferenceRow(page.right, page.r, kLayoutRefs[i], views[i]);
    auto* options = new QGroupBox(QStringLiteral("Valinnat"), page.right);
    auto* optionsLayout = new QVBoxLayout(options);
    CBLahviivakoodi =
        MakeCheck(options, optionsLayout, QStringLiteral("CBLahviivakoodi"), QStringLiteral("Viivakoodi lähetteessä"));
    CBVahviivakoodi = MakeCheck(options, optionsLayout, QStringLiteral("CBVahviivakoodi"),
                                QStringLiteral("Viivakoodi tilausvahvistuksessa"));
    // Placed in the first free row, below the six layout rows added by the loop.
    page.r->addWidget(options, page.r->rowCount(), 0, 1, 2);
}

// ---- the slots of the edit dialog

std::uint8_t TUIE3Asiakas::ValidateFields() {
    // The values are gathered into a plain struct so that the rules can work without the widgets.
    // Texts go in as typed, without trimming.
    CustomerCardEntry entry;
    entry.name = EditNimi->text();
    entry.street = EditLaslahios->text();
    entry.deliveryStreet = EditToimlahios->text();
    entry.postal = EditLaspostios->text();
    entry.deliveryPostal = EditToimpostios->text();
    entry.phone = EditPuhelin->text();
    entry.businessId = EditVATNum->text();
    entry.paymentTerms = EditMaksehto->text();
    entry.creditLimit = NumLuottoraja->Value();
    // The result holds the message texts themselves, in the order they are to be shown; an empty
    // list means that the card may be saved.
    const QStringList missing = MissingCustomerFields(entry, MandatoryFieldGroup());
    // Each missing field gets its own message, so two missing fields mean two messages before the
    // focus moves.
    for (const QString& text : missing)
        ShowPlainMessage(text);
    if (missing.isEmpty())
        return 1;
    // The focus goes to the field of the first text shown.
    const std::pair<const char*, QWidget*> fields[] = {
        {"Asiakasnimi puuttuu", EditNimi},       {"Lähiosoite puuttuu", EditLaslahios},
        {"Postiosoite puuttuu", EditLaspostios}, {"Puhelinnumero puuttuu", EditPuhelin},
        {"Y-Tunnus puuttuu", EditVATNum},        {"Maksuehto puuttuu", EditMaksehto},
        {"Luottoraja puuttuu", NumLuottoraja},
    };
    // Fields are found by comparing the message text, so these literals must stay identical to the
    // texts of the rules. If the list is "Postiosoite puuttuu", "Y-Tunnus puuttuu", both are shown
    // and EditLaspostios is marked. A first text that is not in the table marks no field, but the
    // card is still refused.
    for (const auto& [text, field] : fields) {
        // first() is valid here because an empty list has already returned above. fromUtf8 keeps
        // the ä of "Lähiosoite" intact in the comparison.
        if (missing.first() == QString::fromUtf8(text))
            SetInvalidField(field);
    }
    return 0;
}

// Refreshes the name copies of both other pages whichever page is shown, then moves the focus to
// the page's first editable field. ObjectToFields calls it too, so loading a record also moves the
// focus.
void TUIE3Asiakas::PageFormChange() {
    for (auto [copy1, copy2, copy3] :
         {std::tuple{LViewNimi, LViewNimi2, LViewNimi3}, std::tuple{OViewNimi, OViewNimi2, OViewNimi3}}) {
        copy1->setText(EditNimi->text());
        copy2->setText(EditNimi2->text());
        copy3->setText(EditNimi3->text());
    }
    switch (PageForm->currentIndex()) {
    case 1:
        EditRivial->setFocus();
        break;
    case 2:
        EditPostlahiosoite->setFocus();
        break;
    // Covers the first page, and also index -1, which Qt gives when there is no current page.
    default:
        EditNimi->setFocus();
        break;
    }
}

// Loads the customer into all three pages. The plain fields come first, because the calls at the
// end build on them.
void TUIE3Asiakas::ObjectToFields() {
    DO3Asiakas& c = *customer_;
    // The sort key has no widget on these pages; it is held in AlphaKey until FieldsToObject puts
    // it back.
    AlphaKey = c.AAKKOSID;
    EditNimi->setText(c.NIMI);
    EditNimi2->setText(c.NIMI2);
    EditNimi3->setText(c.NIMI3);
    NumAsnumero->SetValue(c.ASIAKASNO, true);
    // Address is used directly, so the customer must already have one. The delivery and postal
    // addresses go through EnsureRef instead, which gives an object to read from.
    EditLaslahios->setText(c.Address->LAHIOSOITE);
    EditLaspostios->setText(c.Address->POSTIOSOITE);
    EditLasmaa->setText(c.Address->MAA);
    EditLasmaakoodi->setText(c.Address->MAAKOODI);
    DO3Sidososoite* delivery = DO3Sidososoite::EnsureRef(c.DeliveryAddress);
    EditToimlahios->setText(delivery->LAHIOSOITE);
    EditToimpostios->setText(delivery->POSTIOSOITE);
    EditToimmaa->setText(delivery->MAA);
    EditPuhelin->setText(c.PUHELIN);
    EditFaksi->setText(c.FAKSI);
    EditVATNum->setText(c.VATNUMERO);
    NumSaldo->SetValue(c.SALDO);
    NumLuottoraja->SetValue(c.LUOTTORAJA);
    SetChoice(RGAsiakaslaji, c.MYYNTYYPPI);
    CBPienlasku->setChecked(c.Flags.SmallInvoiceSurcharge);
    CBAktiivi->setChecked(c.Inactive);
    EditRivial->setText(c.RIVIALENNUS);
    NumLaskual1->SetValue(c.LASKUAL1PROS);
    NumLaskual2->SetValue(c.LASKUAL2PROS);
    EditBIC->setText(c.SWIFT);
    EditIBAN->setText(c.IBAN);
    EditVakioviite->setText(c.VAKIOVIITE);
    EditToimtunnus->setText(c.TOIMTUNNISTE);
    EditLisateksti->setText(c.LISATEKSTI);
    SetChoice(RGKausilas, c.KAUSILASKUTUS);
    SetChoice(RGHinta, c.HINTARYHMA);
    // This index depends on the company's mode, see CombineChoices; one without a button shows as
    // the first choice.
    SetChoice(RGTuotriviyhd, c.RIVIYHDIS);
    CBELasku->setChecked(c.Flags.EInvoice);
    CBValittaja->setChecked(c.Flags.EInvoiceViaIntermediary);
    CBToimpiste->setChecked(c.Flags.BranchInContactField);
    CBBasware->setChecked(c.Flags.NoCdataInEInvoice);
    CBFactoring->setChecked(c.Flags.FactoringCustomer);
    EditWWW->setText(c.WWWSIVU);
    EditEmail->setText(c.EMAIL);
    DO3Sidososoite* postal = DO3Sidososoite::EnsureRef(c.PostalAddress);
    EditPostlahiosoite->setText(postal->LAHIOSOITE);
    EditPostpostiosoite->setText(postal->POSTIOSOITE);
    EditPostmaa->setText(postal->MAA);
    CBLahviivakoodi->setChecked(c.Flags.BarcodeOnDeliveryNote);
    CBVahviivakoodi->setChecked(c.Flags.BarcodeOnOrderConfirmation);
    // Has to come after the name fields are filled, or the copies on the other pages would still
    // show the previous customer.
    PageFormChange();
    // The reference fields have no setText above; their codes and names are brought up to date
    // here.
    ShowReferences(0);
    // Kept after PageFormChange, as that call moves the focus into a field while the record is
    // still being loaded.
    ForgetEnteredField();
}

void TUIE3Asiakas::FieldsToObject() {
    // Must run before anything is read: a field the user has just left may still have its exit to
    // be handled, and the reference fields are not read below.
    FlushPendingExit();
    DO3Asiakas& c = *customer_;
    // Set on each save whatever the object held before; ObjectToFields does not read it.
    c.SIDOSTYYPPI = 1;
    c.AAKKOSID = AlphaKey;
    // The field's range of 0 to 999999 fits the 32-bit number without loss.
    c.ASIAKASNO = static_cast<std::int32_t>(NumAsnumero->Value());
    c.SetNamesAndAddress(EditNimi->text(), EditNimi2->text(), EditNimi3->text(), EditLaslahios->text(),
                         EditLaspostios->text(), EditLasmaa->text(), EditLasmaakoodi->text());
    // The card has three fields for this address, so the last argument is an empty string, as it
    // is for the postal address further down.
    DO3Sidososoite::EnsureRef(c.DeliveryAddress)
        ->SetAddress(EditToimlahios->text(), EditToimpostios->text(), EditToimmaa->text(), QString());
    c.PUHELIN = EditPuhelin->text();
    c.FAKSI = EditFaksi->text();
    c.VATNUMERO = EditVATNum->text();
    c.Flags.SmallInvoiceSurcharge = CBPienlasku->isChecked();
    c.Inactive = CBAktiivi->isChecked();
    c.MYYNTYYPPI = static_cast<std::int16_t>(Choice(RGAsiakaslaji));
    // The credit limit is saved but the balance beside it is not, since its field is disabled and
    // just shows SALDO.
    c.LUOTTORAJA = NumLuottoraja->Value();
    c.RIVIALENNUS = EditRivial->text();
    c.LASKUAL1PROS = NumLaskual1->Value();
    c.LASKUAL2PROS = NumLaskual2->Value();
    c.SWIFT = EditBIC->text();
    c.IBAN = EditIBAN->text();
    c.VAKIOVIITE = EditVakioviite->text();
    c.TOIMTUNNISTE = EditToimtunnus->text();
    c.Flags.EInvoice = CBELasku->isChecked();
    c.Flags.EInvoiceViaIntermediary = CBValittaja->isChecked();
    c.Flags.BranchInContactField = CBToimpiste->isChecked();
    c.Flags.NoCdataInEInvoice = CBBasware->isChecked();
    c.Flags.FactoringCustomer = CBFactoring->isChecked();
    // The ids run from 0 to 5 here and stay as small in the other radio groups, so the narrowing
    // to 16 bits loses nothing.
    c.HINTARYHMA = static_cast<std::int16_t>(Choice(RGHinta));
    c.KAUSILASKUTUS = static_cast<std::int16_t>(Choice(RGKausilas));
    // If loading fell back to the first choice, 0 is written here. A 5 stored in patient mode is
    // thus replaced when the card is saved outside that mode.
    c.RIVIYHDIS = static_cast<std::int16_t>(Choice(RGTuotriviyhd));
    c.LISATEKSTI = EditLisateksti->text();
    DO3Sidososoite::EnsureRef(c.PostalAddress)
        ->SetAddress(EditPostlahiosoite->text(), EditPostpostiosoite->text(), EditPostmaa->text(), QString());
    c.WWWSIVU = EditWWW->text();
    c.EMAIL = EditEmail->text();
    c.Flags.BarcodeOnDeliveryNote = CBLahviivakoodi->isChecked();
    c.Flags.BarcodeOnOrderConfirmation = CBVahviivakoodi->isChecked();
}

} // namespace orvel
