/*
 * Builds the two-page supplier card and moves data between its fields and the supplier record. The
 * base card is given the record, the texts and the reference rows, and this class supplies the
 * parts specific to suppliers: loading, storing, and the layout, forwarder and carrier references.
 * Plain fields reach the record only in FieldsToObject, whereas those three references are written
 * to it as soon as they are taken.
 */
#include "parties/suppliers/supplier_card.h"

#include "core/text_helpers.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_tables_base.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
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

#include <algorithm>

namespace orvel {

namespace {

// The lookup, the stored reference and the picker all pass this same number, so that a typed
// layout and a picked one are of the same kind.
constexpr std::int16_t kPurchaseOrderLayout = 5;

// The values are positional and must stay in the order of the structure's members.
const PartyCardTexts kSupplierCard{"TUIE3Toimitta",
                                   PartyType::Supplier,
                                   "Toimittaja : ",
                                   "Toimittajan aakkostustekijä ja toimittajanumero",
                                   "Toimittajanumero",
                                   "Toimittajanumero puuttuu",
                                   "MenuCtrlDel",
                                   "T&yhjenna valinta",
                                   20};

// The reference rows of the first page, then of the second.
const ReferenceRow kTermsRefs[] = {
    {TUIE3Toimitta::KindPaymentTerms, "EditMaksehto", "Maksuehto", nullptr, 3, "ViewMaksehto", "SBMaksehto", nullptr, 3,
     false, false, SharedRef::PaymentTerms},
    {TUIE3Toimitta::KindCurrency, "EditValuutta", "Valuutta", nullptr, 3, "ViewValuutta", "SBValuutta", nullptr, 8,
     false, false, SharedRef::Currency},
    {TUIE3Toimitta::KindGroup, "NumToimryhma", "Toimittajaryhmä", "999", 3, "ViewToimryhma", "SBToimryhma", nullptr,
     ListWindowId::TUIL3Toimryhm, true, false, SharedRef::Group},
    {TUIE3Toimitta::KindDeliveryMethod, "EditToimtapa", "Toimitustapa", nullptr, 3, "ViewToimtapa", "SBToimtapa",
     nullptr, 4, false, false, SharedRef::DeliveryMethod},
    {TUIE3Toimitta::KindDeliveryTerms, "EditToimehto", "Toimitusehto", nullptr, 3, "ViewToimehto", "SBToimehto",
     nullptr, 5, false, false, SharedRef::DeliveryTerms},
};
// The forwarder and the carrier share the supplier picker, located on the field's party.
const ReferenceRow kOrderRefs[] = {
    {TUIE3Toimitta::KindLayout, "NumOstolomake", "Ostolomake", "999", 3, "ViewOstolomake", "SBOstolomake", nullptr, 220,
     true, false},
    {TUIE3Toimitta::KindForwarder, "EditHuolitsija", "Huolitsija", nullptr, 30, nullptr, "SBHuolitsija", nullptr,
     ListWindowId::TUIL3Toimitta, false, true},
    {TUIE3Toimitta::KindCarrier, "EditKuljliike", "Kuljetusliike", nullptr, 30, nullptr, "SBKuljliike", nullptr,
     ListWindowId::TUIL3Toimitta, false, true},
};

} // namespace

// The supplier must not be null, since its group is read while the base is being constructed. The
// card works on the caller's object directly and not on a copy. Fields are created in display
// order, and the closing calls come last because they need the widgets to exist.
TUIE3Toimitta::TUIE3Toimitta(QWidget* ownerList, std::uint8_t newMode, DO3Toimitta* supplier, CBUS3Toimitta* business)
    : PartyCard(ownerList, newMode, supplier, supplier->Group, business, kSupplierCard), supplier_(supplier) {
    PageForm->setTabText(0, QStringLiteral("&Toimittaja"));
    // Created without a parent; addTab hands the page over to the tab widget, which then owns it.
    TabSivu2 = new QWidget;
    TabSivu2->setObjectName(QStringLiteral("TabSivu2"));
    PageForm->addTab(TabSivu2, QStringLiteral("&Osoite + Lomake"));

    const Columns first = SplitPage(TabSivu1);
    // Each entry passes the address of a member pointer, which is filled with the new field. The
    // last number is the field's length.
    AddEdits(first.left, first.l,
             {{&EditNimi, "EditNimi", "LblEditNimi", "Toimittaja", 30},
              {&EditNimi2, "EditNimi2", "LblEditNimi2", "Osasto", 30},
              {&EditNimi3, "EditNimi3", "LblEditNimi3", "Toimipiste", 30}});
    NumToimno = new NumberEdit(0, 0, 999999, first.left);
    NumToimno->setObjectName(QStringLiteral("NumToimno"));
    // The supplier number is shown but cannot be typed here.
    NumToimno->setEnabled(false);
    AddFieldRow(first.l, QStringLiteral("LblToimno"), QStringLiteral("Toimittajan:o"), NumToimno);
    AddEdits(first.left, first.l,
             {{&EditLahios, "EditLahios", "LblEditLahios", "Lähiosoite", 30},
              {&EditPostiosoite, "EditPostiosoite", "LblEditPostiosoite", "Postiosoite", 30},
              {&EditMaa, "EditMaa", "LblEditMaa", "Maa", 30},
              {&EditMaakoodi, "EditMaakoodi", "LblEditMaakoodi", "Maakoodi", 2},
              {&EditPuhelin, "EditPuhelin", "LblEditPuhelin", "Puhelin", 20},
              {&EditFaksi, "EditFaksi", "LblEditFaksi", "Faksi", 20},
              {&EditVAT, "EditVAT", "LblEditVAT", "VAT- numero", 20}});
    AddEdits(first.right, first.r,
             {{&EditIBAN, "EditIBAN", "LblEditIBAN", "IBAN", 42},
              {&EditBIC, "EditBIC", "LblEditBIC", "BIC", 13},
              {&EditVakioviite, "EditVakioviite", "LblEditVakioviite", "Vakioviite", 20}});
    QLabel** views[] = {&ViewMaksehto, &ViewValuutta, &ViewToimryhma, &ViewToimtapa, &ViewToimehto};
    QLineEdit** edits[] = {&EditMaksehto, &EditValuutta, &NumToimryhma, &EditToimtapa, &EditToimehto};
    // The two arrays run parallel to kTermsRefs: entry 0 is the payment terms in all three and
    // entry 4 the delivery terms. A row added or moved in one must be added or moved in the
    // others, and the count of 5 changed with them.
    for (int i = 0; i < 5; ++i)
        *edits[i] = AddReferenceRow(first.right, first.r, kTermsRefs[i], views[i]);
    NumSaldo = new NumberEdit(2, -9999999.99, 9999999.99, first.right);
    NumSaldo->setObjectName(QStringLiteral("NumSaldo"));
    // The balance is for display only; it is loaded from the record and FieldsToObject does not
    // write it back.
    NumSaldo->setEnabled(false);
    AddFieldRow(first.r, QStringLiteral("LblSaldo"), QStringLiteral("Saldo"), NumSaldo);
    auto* kindBox = new QGroupBox(QStringLiteral("Toimittajalaji"), first.right);
    auto* kindLayout = new QHBoxLayout(kindBox);
    RGToimitlaji = new QButtonGroup(kindBox);
    RGToimitlaji->setObjectName(QStringLiteral("RGToimitlaji"));
    const QStringList kinds{QStringLiteral("Kotimaa"), QStringLiteral("EU-yhteisö"), QStringLiteral("Ulkomaa")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* button = new QRadioButton(kinds[i], kindBox);
        // The button's position is its id and also the value stored as OSTOTYYPPI: 0 Kotimaa, 1
        // EU-yhteisö, 2 Ulkomaa. Reordering the captions would change the meaning of stored
        // records.
        RGToimitlaji->addButton(button, i);
        kindLayout->addWidget(button);
    }
    first.r->addWidget(kindBox, first.r->rowCount(), 0, 1, 2);
    auto* options = new QGroupBox(QStringLiteral("Valinnat"), first.right);
    auto* optionsLayout = new QHBoxLayout(options);
    CBAktiivi = new QCheckBox(QStringLiteral("Ei aktiivi toimittaja"), options);
    CBAktiivi->setObjectName(QStringLiteral("CBAktiivi"));
    optionsLayout->addWidget(CBAktiivi);
    first.r->addWidget(options, first.r->rowCount(), 0, 1, 2);

    const Columns second = SplitPage(TabSivu2);
    OViewNimi = AddCopy(second.left, second.l, QStringLiteral("OViewNimi"), QStringLiteral("Toimittaja"));
    OViewNimi2 = AddCopy(second.left, second.l, QStringLiteral("OViewNimi2"), QString());
    OViewNimi3 = AddCopy(second.left, second.l, QStringLiteral("OViewNimi3"), QString());
    AddEdits(second.left, second.l,
             {{&EditWWW, "EditWWW", "LblEditWWW", "Kotisivu", 80},
              {&EditEmail, "EditEmail", "LblEditEmail", "Sähköposti", 80},
              {&EditPostlahiosoite, "EditPostlahiosoite", "LblEditPostlahiosoite", "Postitus lähiosoite", 30},
              {&EditPostpostiosoite, "EditPostpostiosoite", "LblEditPostpostiosoite", "Postitus postios.", 30},
              {&EditPostmaa, "EditPostmaa", "LblEditPostmaa", "Postitus maa", 30}});
    AddEdits(second.right, second.r,
             {{&EditVarlahiosoite, "EditVarlahiosoite", "LblEditVarlahiosoite", "Varasto lähiosoite", 30},
              {&EditVarpostiosoite, "EditVarpostiosoite", "LblEditVarpostiosoite", "Varasto postios.", 30},
              {&EditVarmaa, "EditVarmaa", "LblEditVarmaa", "Varasto maa", 30}});
    NumOstolomake = AddReferenceRow(second.right, second.r, kOrderRefs[0], &ViewOstolomake);
    EditHuolitsija = AddReferenceRow(second.right, second.r, kOrderRefs[1]);
    EditKuljliike = AddReferenceRow(second.right, second.r, kOrderRefs[2]);

    // FinishCard receives the controls that are not plain text fields, and the menu item it
    // returns is kept.
    MenuCtrlDel = FinishCard(NumToimno, {CBAktiivi}, {RGToimitlaji});
    ResetRecord(1);
    FocusFirstField();
}

TUIE3Toimitta::~TUIE3Toimitta() = default;

// Only the first name line is required: 0 means it is blank, 1 that it is filled. Spaces alone
// count as blank.
std::uint8_t TUIE3Toimitta::ValidateFields() {
    return EditNimi->text().trimmed().isEmpty() ? 0 : 1;
}

// Copies the names to the second page, where they head the addresses, and puts the focus on the
// shown page's starting field. ObjectToFields calls it too, so the copies are also right after a
// load without a change of page.
void TUIE3Toimitta::PageFormChange() {
    OViewNimi->setText(EditNimi->text());
    OViewNimi2->setText(EditNimi2->text());
    OViewNimi3->setText(EditNimi3->text());
    if (PageForm->currentIndex() == 1)
        EditVarlahiosoite->setFocus();
    else
        EditNimi->setFocus();
}

// Fills the fields from the record. The main address is read directly, so the record must already
// have one.
void TUIE3Toimitta::ObjectToFields() {
    DO3Toimitta& s = *supplier_;
    // The alphabetic key has no field among those filled here; it is held in AlphaKey and written
    // back by FieldsToObject.
    AlphaKey = s.AAKKOSID;
    NumToimno->SetValue(s.TOIMITTANO, true);
    EditNimi->setText(s.NIMI);
    EditNimi2->setText(s.NIMI2);
    EditNimi3->setText(s.NIMI3);
    EditLahios->setText(s.Address->LAHIOSOITE);
    EditPostiosoite->setText(s.Address->POSTIOSOITE);
    EditMaa->setText(s.Address->MAA);
    EditMaakoodi->setText(s.Address->MAAKOODI);
    EditPuhelin->setText(s.PUHELIN);
    EditFaksi->setText(s.FAKSI);
    EditVAT->setText(s.VATNUMERO);
    EditIBAN->setText(s.IBAN);
    EditBIC->setText(s.SWIFT);
    EditVakioviite->setText(s.VAKIOVIITE);
    EditWWW->setText(s.WWWSIVU);
    EditEmail->setText(s.EMAIL);
    CBAktiivi->setChecked(s.Inactive);
    // A stored value without a button, such as 3, gives null here, and the checked button is then
    // left as it was.
    if (QAbstractButton* button = RGToimitlaji->button(s.OSTOTYYPPI))
        button->setChecked(true);
    NumSaldo->SetValue(s.SALDO);
    // The result is used without a null test: EnsureRef is relied on to supply an address object
    // even for a supplier without a warehouse address. The postal address is handled alike.
    DO3Sidososoite* warehouse = DO3Sidososoite::EnsureRef(s.DeliveryAddress);
    EditVarlahiosoite->setText(warehouse->LAHIOSOITE);
    EditVarpostiosoite->setText(warehouse->POSTIOSOITE);
    EditVarmaa->setText(warehouse->MAA);
    DO3Sidososoite* postal = DO3Sidososoite::EnsureRef(s.PostalAddress);
    EditPostlahiosoite->setText(postal->LAHIOSOITE);
    EditPostpostiosoite->setText(postal->POSTIOSOITE);
    EditPostmaa->setText(postal->MAA);
    // Must follow the name fields, because it copies their text to the second page.
    PageFormChange();
    ShowReferences(0);
    ForgetEnteredField();
}

void TUIE3Toimitta::FieldsToObject() {
    // Comes first, so that whatever a pending field exit still changes is in place before the
    // fields are read.
    FlushPendingExit();
    DO3Toimitta& s = *supplier_;
    s.SIDOSTYYPPI = 2;
    s.AAKKOSID = AlphaKey;
    s.TOIMITTANO = static_cast<std::int32_t>(NumToimno->Value());
    s.SetNamesAndAddress(EditNimi->text(), EditNimi2->text(), EditNimi3->text(), EditLahios->text(),
                         EditPostiosoite->text(), EditMaa->text(), EditMaakoodi->text());
    s.PUHELIN = EditPuhelin->text();
    s.FAKSI = EditFaksi->text();
    s.VATNUMERO = EditVAT->text();
    s.SWIFT = EditBIC->text();
    // Spaces typed for readability are dropped, so FI21 1234 is stored as FI211234. The next load
    // shows it without them.
    s.IBAN = RemoveSpaces(EditIBAN->text());
    s.VAKIOVIITE = EditVakioviite->text();
    s.WWWSIVU = EditWWW->text();
    s.EMAIL = EditEmail->text();
    s.Inactive = CBAktiivi->isChecked();
    // With no button checked the id is -1, which becomes 0, the domestic kind.
    s.OSTOTYYPPI = static_cast<std::int16_t>(std::max(0, RGToimitlaji->checkedId()));
    // The warehouse and postal addresses have three fields each on the card and no country code,
    // so the last argument is empty.
    DO3Sidososoite::EnsureRef(s.DeliveryAddress)
        ->SetAddress(EditVarlahiosoite->text(), EditVarpostiosoite->text(), EditVarmaa->text(), QString());
    DO3Sidososoite::EnsureRef(s.PostalAddress)
        ->SetAddress(EditPostlahiosoite->text(), EditPostpostiosoite->text(), EditPostmaa->text(), QString());
}

// Gives the code and name to show for this card's own three references. An unset reference, or a
// kind not handled here, gives two empty strings.
std::pair<QString, QString> TUIE3Toimitta::ReferenceText(int kind) const {
    DO3Toimitta& s = *supplier_;
    QString code;
    QString name;
    switch (kind) {
    case KindLayout:
        if (auto* l = LiveRef(s.PurchaseLayout)) {
            code = QString::number(l->LOMAKENO);
            name = l->LOMAKENIMI;
        }
        break;
    case KindForwarder:
        // A party's name goes in the code position, because the forwarder and carrier fields hold
        // the name itself and have no separate name view.
        if (auto* p = LiveRef(s.Forwarder))
            code = p->NIMI;
        break;
    case KindCarrier:
        if (auto* p = LiveRef(s.Carrier))
            code = p->NIMI;
        break;
    default:
        break;
    }
    return {code, name};
}

// Only a layout can be found from typed text. Other kinds return null, which for the forwarder and
// carrier leaves the picker as the way to a party.
std::unique_ptr<DA3OrvelDbObj> TUIE3Toimitta::LookUp(int kind, const QString& text) const {
    switch (kind) {
    case KindLayout:
        // Text that is not a number becomes 0.
        return ReadLomakeByNumber(kPurchaseOrderLayout, static_cast<std::int16_t>(text.toInt()), 0);
    default:
        return nullptr;
    }
}

// Stores a reference in the record. For a layout, a null source clears it, and an object of
// another type is ignored so that the present layout stays.
void TUIE3Toimitta::TakeReference(int kind, const DA3OrvelDbObj* source) {
    DO3Toimitta& s = *supplier_;
    switch (kind) {
    case KindLayout:
        if (source == nullptr)
            s.PurchaseLayout.reset();
        else if (dynamic_cast<const DO3Lomake*>(source) != nullptr)
            DO3Lomake::AssignRef(s.PurchaseLayout, source, kPurchaseOrderLayout);
        break;
    case KindForwarder:
        TakePartyRef(s.Forwarder, source);
        break;
    case KindCarrier:
        TakePartyRef(s.Carrier, source);
        break;
    default:
        break;
    }
}

QWidget* TUIE3Toimitta::MakePicker(int kind, const QString& text) {
    // Used by the layout picker alone; for a party's name it is normally 0 and has no effect.
    const auto number = static_cast<std::int16_t>(text.toInt());
    switch (kind) {
    case KindLayout:
        return CreatePrintFormPicker(this, kPurchaseOrderLayout, number);
    default: {
        // Each kind other than layout and forwarder is treated as the carrier here, so a new kind
        // with its own picker needs its own case. The picker gets the alphabetic key of the stored
        // party, not the typed text, and an empty key when none is set.
        const DO3Sidosdet* party = kind == KindForwarder ? supplier_->Forwarder.get() : supplier_->Carrier.get();
        return CreateSupplierPicker(this, party != nullptr ? party->AAKKOSID : QString(), 1);
    }
    }
}

} // namespace orvel
