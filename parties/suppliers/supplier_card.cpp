#include "parties/suppliers/supplier_card.h"

#include "core/text_helpers.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_tables_base.h"
#include "parties/key_number_prompt.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "shell/help.h"
#include "shell/picker_factory.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace orvel {

namespace {

constexpr int kPickPaymentTerms = 3;
constexpr int kPickDeliveryMethod = 4;
constexpr int kPickDeliveryTerms = 5;
constexpr int kPickCurrency = 8;
constexpr int kPickSupplier = 91;
constexpr int kPickGroup = 92;
constexpr int kPickLayout = 220;
constexpr std::int16_t kPurchaseOrderLayout = 5;

QLineEdit* MakeEdit(QWidget* parent, const QString& name, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * std::min(length + 2, 32));
    return edit;
}

QLineEdit* AddEdit(QWidget* parent, QGridLayout* grid, const QString& name, const QString& caption, int length) {
    QLineEdit* edit = MakeEdit(parent, name, length);
    AddFieldRow(grid, QStringLiteral("Lbl") + name, caption, edit);
    return edit;
}

template <typename T> T* Live(const std::unique_ptr<T>& ref) {
    return ref != nullptr && ref->RecordId != 0 ? ref.get() : nullptr;
}

template <typename T> void Take(std::unique_ptr<T>& ref, const DA3OrvelDbObj* object) {
    if (object == nullptr || dynamic_cast<const T*>(object) != nullptr)
        T::AssignRef(ref, object);
}

void TakeParty(std::unique_ptr<DO3Sidosdet>& ref, const DA3OrvelDbObj* object) {
    if (object == nullptr)
        ref.reset();
    else if (const auto* party = dynamic_cast<const DO3Sidosdet*>(object))
        DO3Sidosdet::EnsureRef(ref)->DO3Sidosdet::Assign(party);
}

} // namespace

TUIE3Toimitta::TUIE3Toimitta(QWidget* ownerList, std::uint8_t newMode, DO3Toimitta* supplier, CBUS3Toimitta* business)
    : TVEK3Editdb(ownerList, newMode, supplier), supplier_(supplier), business_(business) {
    setObjectName(QStringLiteral("TUIE3Toimitta"));
    PageForm->setTabText(0, QStringLiteral("&Toimittaja"));
    TabSivu2 = new QWidget;
    TabSivu2->setObjectName(QStringLiteral("TabSivu2"));
    PageForm->addTab(TabSivu2, QStringLiteral("&Osoite + Lomake"));

    auto* page1 = new QGridLayout(TabSivu1);
    auto* left = new QWidget(TabSivu1);
    auto* right = new QWidget(TabSivu1);
    auto* l = new QGridLayout(left);
    auto* r = new QGridLayout(right);
    page1->addWidget(left, 0, 0, Qt::AlignTop);
    page1->addWidget(right, 0, 1, Qt::AlignTop);
    page1->setRowStretch(1, 1);
    EditNimi = AddEdit(left, l, QStringLiteral("EditNimi"), QStringLiteral("Toimittaja"), 30);
    EditNimi2 = AddEdit(left, l, QStringLiteral("EditNimi2"), QStringLiteral("Osasto"), 30);
    EditNimi3 = AddEdit(left, l, QStringLiteral("EditNimi3"), QStringLiteral("Toimipiste"), 30);
    NumToimno = new NumberEdit(0, 0, 999999, left);
    NumToimno->setObjectName(QStringLiteral("NumToimno"));
    NumToimno->setEnabled(false);
    AddFieldRow(l, QStringLiteral("LblToimno"), QStringLiteral("Toimittajan:o"), NumToimno);
    EditLahios = AddEdit(left, l, QStringLiteral("EditLahios"), QStringLiteral("Lähiosoite"), 30);
    EditPostiosoite = AddEdit(left, l, QStringLiteral("EditPostiosoite"), QStringLiteral("Postiosoite"), 30);
    EditMaa = AddEdit(left, l, QStringLiteral("EditMaa"), QStringLiteral("Maa"), 30);
    EditMaakoodi = AddEdit(left, l, QStringLiteral("EditMaakoodi"), QStringLiteral("Maakoodi"), 2);
    EditPuhelin = AddEdit(left, l, QStringLiteral("EditPuhelin"), QStringLiteral("Puhelin"), 20);
    EditFaksi = AddEdit(left, l, QStringLiteral("EditFaksi"), QStringLiteral("Faksi"), 20);
    EditVAT = AddEdit(left, l, QStringLiteral("EditVAT"), QStringLiteral("VAT- numero"), 20);
    EditIBAN = AddEdit(right, r, QStringLiteral("EditIBAN"), QStringLiteral("IBAN"), 42);
    EditBIC = AddEdit(right, r, QStringLiteral("EditBIC"), QStringLiteral("BIC"), 13);
    EditVakioviite = AddEdit(right, r, QStringLiteral("EditVakioviite"), QStringLiteral("Vakioviite"), 20);
    EditMaksehto =
        AddReferenceRow(right, r, KindPaymentTerms, QStringLiteral("EditMaksehto"), QStringLiteral("Maksuehto"), {}, 3,
                        &ViewMaksehto, QStringLiteral("ViewMaksehto"), QStringLiteral("SBMaksehto"));
    EditValuutta = AddReferenceRow(right, r, KindCurrency, QStringLiteral("EditValuutta"), QStringLiteral("Valuutta"),
                                   {}, 3, &ViewValuutta, QStringLiteral("ViewValuutta"), QStringLiteral("SBValuutta"));
    NumToimryhma = AddReferenceRow(right, r, KindGroup, QStringLiteral("NumToimryhma"),
                                   QStringLiteral("Toimittajaryhmä"), QStringLiteral("999"), 3, &ViewToimryhma,
                                   QStringLiteral("ViewToimryhma"), QStringLiteral("SBToimryhma"));
    EditToimtapa =
        AddReferenceRow(right, r, KindDeliveryMethod, QStringLiteral("EditToimtapa"), QStringLiteral("Toimitustapa"),
                        {}, 3, &ViewToimtapa, QStringLiteral("ViewToimtapa"), QStringLiteral("SBToimtapa"));
    EditToimehto =
        AddReferenceRow(right, r, KindDeliveryTerms, QStringLiteral("EditToimehto"), QStringLiteral("Toimitusehto"), {},
                        3, &ViewToimehto, QStringLiteral("ViewToimehto"), QStringLiteral("SBToimehto"));
    NumSaldo = new NumberEdit(2, -9999999.99, 9999999.99, right);
    NumSaldo->setObjectName(QStringLiteral("NumSaldo"));
    NumSaldo->setEnabled(false);
    AddFieldRow(r, QStringLiteral("LblSaldo"), QStringLiteral("Saldo"), NumSaldo);
    auto* kindBox = new QGroupBox(QStringLiteral("Toimittajalaji"), right);
    auto* kindLayout = new QHBoxLayout(kindBox);
    RGToimitlaji = new QButtonGroup(kindBox);
    RGToimitlaji->setObjectName(QStringLiteral("RGToimitlaji"));
    const QStringList kinds{QStringLiteral("Kotimaa"), QStringLiteral("EU-yhteisö"), QStringLiteral("Ulkomaa")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* button = new QRadioButton(kinds[i], kindBox);
        RGToimitlaji->addButton(button, i);
        kindLayout->addWidget(button);
    }
    r->addWidget(kindBox, r->rowCount(), 0, 1, 2);
    auto* options = new QGroupBox(QStringLiteral("Valinnat"), right);
    auto* optionsLayout = new QHBoxLayout(options);
    CBAktiivi = new QCheckBox(QStringLiteral("Ei aktiivi toimittaja"), options);
    CBAktiivi->setObjectName(QStringLiteral("CBAktiivi"));
    optionsLayout->addWidget(CBAktiivi);
    r->addWidget(options, r->rowCount(), 0, 1, 2);

    auto* page2 = new QGridLayout(TabSivu2);
    auto* left2 = new QWidget(TabSivu2);
    auto* right2 = new QWidget(TabSivu2);
    auto* l2 = new QGridLayout(left2);
    auto* r2 = new QGridLayout(right2);
    page2->addWidget(left2, 0, 0, Qt::AlignTop);
    page2->addWidget(right2, 0, 1, Qt::AlignTop);
    page2->setRowStretch(1, 1);
    OViewNimi = AddEdit(left2, l2, QStringLiteral("OViewNimi"), QStringLiteral("Toimittaja"), 30);
    OViewNimi2 = AddEdit(left2, l2, QStringLiteral("OViewNimi2"), QString(), 30);
    OViewNimi3 = AddEdit(left2, l2, QStringLiteral("OViewNimi3"), QString(), 30);
    for (QLineEdit* copy : {OViewNimi, OViewNimi2, OViewNimi3}) {
        copy->setReadOnly(true);
        copy->setFocusPolicy(Qt::NoFocus);
    }
    EditWWW = AddEdit(left2, l2, QStringLiteral("EditWWW"), QStringLiteral("Kotisivu"), 80);
    EditEmail = AddEdit(left2, l2, QStringLiteral("EditEmail"), QStringLiteral("Sähköposti"), 80);
    EditPostlahiosoite =
        AddEdit(left2, l2, QStringLiteral("EditPostlahiosoite"), QStringLiteral("Postitus lähiosoite"), 30);
    EditPostpostiosoite =
        AddEdit(left2, l2, QStringLiteral("EditPostpostiosoite"), QStringLiteral("Postitus postios."), 30);
    EditPostmaa = AddEdit(left2, l2, QStringLiteral("EditPostmaa"), QStringLiteral("Postitus maa"), 30);
    EditVarlahiosoite =
        AddEdit(right2, r2, QStringLiteral("EditVarlahiosoite"), QStringLiteral("Varasto lähiosoite"), 30);
    EditVarpostiosoite =
        AddEdit(right2, r2, QStringLiteral("EditVarpostiosoite"), QStringLiteral("Varasto postios."), 30);
    EditVarmaa = AddEdit(right2, r2, QStringLiteral("EditVarmaa"), QStringLiteral("Varasto maa"), 30);
    NumOstolomake = AddReferenceRow(right2, r2, KindLayout, QStringLiteral("NumOstolomake"),
                                    QStringLiteral("Ostolomake"), QStringLiteral("999"), 3, &ViewOstolomake,
                                    QStringLiteral("ViewOstolomake"), QStringLiteral("SBOstolomake"));
    EditHuolitsija = AddReferenceRow(right2, r2, KindForwarder, QStringLiteral("EditHuolitsija"),
                                     QStringLiteral("Huolitsija"), {}, 30, nullptr, {}, QStringLiteral("SBHuolitsija"));
    EditKuljliike =
        AddReferenceRow(right2, r2, KindCarrier, QStringLiteral("EditKuljliike"), QStringLiteral("Kuljetusliike"), {},
                        30, nullptr, {}, QStringLiteral("SBKuljliike"));
    for (QLineEdit* party : {EditHuolitsija, EditKuljliike}) {
        party->setReadOnly(true);
        party->setMaximumWidth(QWIDGETSIZE_MAX);
    }

    MenuF5 =
        AddMenuItem(PopupForm, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"), QKeySequence(Qt::Key_F5));
    MenuCtrlDel = AddMenuItem(PopupForm, QStringLiteral("MenuCtrlDel"), QStringLiteral("T&yhjenna valinta"),
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addAction(MenuF5);
    addAction(MenuCtrlDel);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(MenuCtrlDel, &QAction::triggered, this, [this] { MenuCtrlDelClick(); });
    connect(PageForm, &QTabWidget::currentChanged, this, [this] { PageFormChange(); });
    connect(EditNimi, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    ResetRecord(1);
    FocusFirstField();
}

TUIE3Toimitta::~TUIE3Toimitta() {
    pickers_.ReleaseAll();
}

QLineEdit* TUIE3Toimitta::AddReferenceRow(QWidget* page, QGridLayout* grid, int kind, const QString& name,
                                          const QString& caption, const QString& mask, int length, QLabel** view,
                                          const QString& viewName, const QString& buttonName) {
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edit = MakeEdit(row, name, length);
    if (!mask.isEmpty())
        SetPictureMask(edit, mask);
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * (std::min(length, 14) + 4));
    auto* button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("…"));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit);
    layout->addWidget(button);
    if (view != nullptr) {
        *view = new QLabel(row);
        (*view)->setObjectName(viewName);
        (*view)->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 20);
        layout->addWidget(*view, 1);
        views_[kind] = *view;
    }
    AddFieldRow(grid, QStringLiteral("Lbl") + name, caption, row)->setBuddy(edit);
    fields_[kind] = edit;
    edit->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, kind] { BrowseReference(kind); });
    return edit;
}

QLineEdit* TUIE3Toimitta::ReferenceField(int kind) const {
    return kind > 0 && kind < static_cast<int>(fields_.size()) ? fields_[kind] : nullptr;
}

int TUIE3Toimitta::KindOfField(const QWidget* field) const {
    for (int kind = 1; kind < static_cast<int>(fields_.size()); ++kind)
        if (field != nullptr && fields_[kind] == field)
            return kind;
    return 0;
}

int TUIE3Toimitta::PickIdOfKind(int kind) const {
    switch (kind) {
    case KindGroup:
        return kPickGroup;
    case KindPaymentTerms:
        return kPickPaymentTerms;
    case KindCurrency:
        return kPickCurrency;
    case KindDeliveryMethod:
        return kPickDeliveryMethod;
    case KindDeliveryTerms:
        return kPickDeliveryTerms;
    case KindLayout:
        return kPickLayout;
    default:
        return kPickSupplier;
    }
}

void TUIE3Toimitta::ResetRecord(std::uint8_t clearObject) {
    TVEK3Editdb::ResetRecord(clearObject);
    if (clearObject == 1 && TakenNumber != 0) {
        if (business_ != nullptr)
            business_->StoreUsedSupplierNumber(TakenNumber);
        TakenNumber = 0;
    }
}

std::uint8_t TUIE3Toimitta::IsModified() {
    const auto edits = findChildren<QLineEdit*>();
    for (const QLineEdit* edit : edits)
        if (edit->isModified() && (!edit->isReadOnly() || KindOfField(edit) != 0))
            return 1;
    const QString choices = QString::number(CBAktiivi->isChecked()) + QString::number(RGToimitlaji->checkedId());
    return choices != loadedChoices_ ? 1 : 0;
}

std::uint8_t TUIE3Toimitta::ValidateFields() {
    return EditNimi->text().trimmed().isEmpty() ? 0 : 1;
}

void TUIE3Toimitta::ClearModified() {
    const auto edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits)
        edit->setModified(false);
    loadedChoices_ = QString::number(CBAktiivi->isChecked()) + QString::number(RGToimitlaji->checkedId());
}

void TUIE3Toimitta::FocusFirstField() {
    PageForm->setCurrentIndex(0);
    EditNimi->setFocus();
}

void TUIE3Toimitta::UpdateCaption() {
    setWindowTitle(QStringLiteral("Toimittaja : ") + EditNimi->text());
}

void TUIE3Toimitta::PageFormChange() {
    OViewNimi->setText(EditNimi->text());
    OViewNimi2->setText(EditNimi2->text());
    OViewNimi3->setText(EditNimi3->text());
    if (PageForm->currentIndex() == 1)
        EditVarlahiosoite->setFocus();
    else
        EditNimi->setFocus();
}

void TUIE3Toimitta::ObjectToFields() {
    DO3Toimitta& s = *supplier_;
    AlphaKey = s.AAKKOSID;
    NumToimno->setValue(s.TOIMITTANO, true);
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
    if (QAbstractButton* button = RGToimitlaji->button(s.OSTOTYYPPI))
        button->setChecked(true);
    NumSaldo->setValue(s.SALDO);
    DO3Sidososoite* warehouse = DO3Sidososoite::EnsureRef(s.DeliveryAddress);
    EditVarlahiosoite->setText(warehouse->LAHIOSOITE);
    EditVarpostiosoite->setText(warehouse->POSTIOSOITE);
    EditVarmaa->setText(warehouse->MAA);
    DO3Sidososoite* postal = DO3Sidososoite::EnsureRef(s.PostalAddress);
    EditPostlahiosoite->setText(postal->LAHIOSOITE);
    EditPostpostiosoite->setText(postal->POSTIOSOITE);
    EditPostmaa->setText(postal->MAA);
    PageFormChange();
    ShowReferences(0);
    enteredField_ = nullptr;
}

void TUIE3Toimitta::FieldsToObject() {
    FlushPendingExit();
    DO3Toimitta& s = *supplier_;
    s.SIDOSTYYPPI = 2;
    s.AAKKOSID = AlphaKey;
    s.TOIMITTANO = static_cast<std::int32_t>(NumToimno->value());
    s.SetNamesAndAddress(EditNimi->text(), EditNimi2->text(), EditNimi3->text(), EditLahios->text(),
                         EditPostiosoite->text(), EditMaa->text(), EditMaakoodi->text());
    s.PUHELIN = EditPuhelin->text();
    s.FAKSI = EditFaksi->text();
    s.VATNUMERO = EditVAT->text();
    s.SWIFT = EditBIC->text();
    s.IBAN = RemoveSpaces(EditIBAN->text());
    s.VAKIOVIITE = EditVakioviite->text();
    s.WWWSIVU = EditWWW->text();
    s.EMAIL = EditEmail->text();
    s.Inactive = CBAktiivi->isChecked();
    s.OSTOTYYPPI = static_cast<std::int16_t>(std::max(0, RGToimitlaji->checkedId()));
    DO3Sidososoite::EnsureRef(s.DeliveryAddress)
        ->SetAddress(EditVarlahiosoite->text(), EditVarpostiosoite->text(), EditVarmaa->text(), QString());
    DO3Sidososoite::EnsureRef(s.PostalAddress)
        ->SetAddress(EditPostlahiosoite->text(), EditPostpostiosoite->text(), EditPostmaa->text(), QString());
}

int TUIE3Toimitta::ConfirmKeyAndNumber() {
    FlushPendingExit();
    if (EditNimi->text() != supplier_->NIMI) {
        std::int32_t number = static_cast<std::int32_t>(NumToimno->value());
        if (number == 0 && business_ != nullptr)
            number = business_->PeekSupplierNumber();
        if (number <= 0)
            return 1;
        TUIP3Aakkosno prompt(this, QStringLiteral("Toimittajan aakkostustekijä ja toimittajanumero"),
                             QStringLiteral("Aakkostustekijä"), 30, QStringLiteral("Toimittajanumero"),
                             NewMode == 1 ? 0 : 1);
        prompt.SetKey(EditNimi->text());
        prompt.SetNumber(number);
        if (prompt.exec() != QDialog::Accepted)
            return 1;
        AlphaKey = prompt.GetKey().toUpper();
        if (prompt.GetNumber() != static_cast<std::int32_t>(NumToimno->value()))
            TakenNumber = prompt.GetNumber();
        NumToimno->setValue(prompt.GetNumber(), true);
    }
    if (static_cast<std::int32_t>(NumToimno->value()) == 0) {
        ShowPlainMessage(QStringLiteral("Toimittajanumero puuttuu"));
        return 1;
    }
    if (AlphaKey.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Aakkostustunnus puuttuu"));
        return 1;
    }
    return 0;
}

void TUIE3Toimitta::ShowReferences(int kind) {
    if (kind != 0) {
        ShowReference(kind);
        return;
    }
    for (int k = 1; k < static_cast<int>(fields_.size()); ++k)
        ShowReference(k);
}

void TUIE3Toimitta::ShowReference(int kind) {
    QLineEdit* field = ReferenceField(kind);
    if (field == nullptr)
        return;
    DO3Toimitta& s = *supplier_;
    QString code;
    QString name;
    switch (kind) {
    case KindGroup:
        if (auto* g = Live(s.Group)) {
            code = QString::number(g->SIDOSLAJITUNNUS);
            name = g->SIDOSLAJINIMI;
        }
        break;
    case KindPaymentTerms:
        if (auto* t = Live(s.PaymentTerms)) {
            code = t->MAKSEHTOTUNNUS;
            name = t->MAKSEHTOTEXT;
        }
        break;
    case KindCurrency:
        if (auto* v = Live(s.Currency)) {
            code = v->VALUUTTATUNNUS;
            name = v->VALUUTTANIMI;
        }
        break;
    case KindDeliveryMethod:
        if (auto* m = Live(s.DeliveryMethod)) {
            code = m->TOIMTAPATUNNUS;
            name = m->TOIMTAPATEXT;
        }
        break;
    case KindDeliveryTerms:
        if (auto* t = Live(s.DeliveryTerms)) {
            code = t->TOIMEHTOTUNNUS;
            name = t->TOIMEHTOTEXT;
        }
        break;
    case KindLayout:
        if (auto* l = Live(s.PurchaseLayout)) {
            code = QString::number(l->LOMAKENO);
            name = l->LOMAKENIMI;
        }
        break;
    case KindForwarder:
        if (auto* p = Live(s.Forwarder))
            code = p->NIMI;
        break;
    case KindCarrier:
        if (auto* p = Live(s.Carrier))
            code = p->NIMI;
        break;
    default:
        break;
    }
    field->setText(code);
    field->setModified(true);
    if (views_[kind] != nullptr)
        views_[kind]->setText(name);
    if (field == enteredField_)
        enteredText_ = code;
}

void TUIE3Toimitta::ResolveCodeField(int kind) {
    QLineEdit* field = ReferenceField(kind);
    if (field == nullptr || kind == KindForwarder || kind == KindCarrier)
        return;
    const QString text = field->text().trimmed();
    const bool numeric = kind == KindGroup || kind == KindLayout;
    if (text.isEmpty() || (numeric && text.toInt() == 0)) {
        AssignReference(kind, nullptr, false);
        return;
    }
    std::unique_ptr<DA3OrvelDbObj> found;
    try {
        switch (kind) {
        case KindGroup:
            found = CDAO3Sidoslaji::FindByCode(static_cast<std::int16_t>(text.toInt()), PartyType::Supplier, 0);
            break;
        case KindPaymentTerms:
            found = ReadMaksehtoByCode(text, 0);
            break;
        case KindCurrency:
            found = ReadValuuttaByCode(text, 0);
            break;
        case KindDeliveryMethod:
            found = ReadToimtapaByCode(text, 0);
            break;
        case KindDeliveryTerms:
            found = ReadToimehtoByCode(text, 0);
            break;
        case KindLayout:
            found = ReadLomakeByNumber(kPurchaseOrderLayout, static_cast<std::int16_t>(text.toInt()), 0);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        found.reset();
    }
    if (found)
        AssignReference(kind, std::move(found), false);
    else
        BrowseReference(kind);
}

void TUIE3Toimitta::AssignReference(int kind, std::unique_ptr<DA3OrvelDbObj> object, bool focus) {
    DO3Toimitta& s = *supplier_;
    const DA3OrvelDbObj* source = object.get();
    switch (kind) {
    case KindGroup:
        Take(s.Group, source);
        break;
    case KindPaymentTerms:
        Take(s.PaymentTerms, source);
        break;
    case KindCurrency:
        Take(s.Currency, source);
        break;
    case KindDeliveryMethod:
        Take(s.DeliveryMethod, source);
        break;
    case KindDeliveryTerms:
        Take(s.DeliveryTerms, source);
        break;
    case KindLayout:
        if (source == nullptr)
            s.PurchaseLayout.reset();
        else if (dynamic_cast<const DO3Lomake*>(source) != nullptr)
            DO3Lomake::AssignRef(s.PurchaseLayout, source, kPurchaseOrderLayout);
        break;
    case KindForwarder:
        TakeParty(s.Forwarder, source);
        break;
    case KindCarrier:
        TakeParty(s.Carrier, source);
        break;
    default:
        break;
    }
    object.reset();
    if (focus)
        if (QLineEdit* field = ReferenceField(kind))
            field->setFocus();
    ShowReferences(kind);
}

void TUIE3Toimitta::BrowseReference(int kind) {
    QLineEdit* field = ReferenceField(kind);
    if (field == nullptr)
        return;
    field->setFocus();
    const int pickId = PickIdOfKind(kind);
    if (pickId == kPickSupplier) {
        // The forwarder and the carrier share one picker, placed on the party of the field.
        if (partyPickerKind_ != kind)
            pickers_.Release(kPickSupplier);
        partyPickerKind_ = kind;
    }
    QWidget* picker = pickers_.Get(pickId);
    if (picker == nullptr) {
        const QString text = field->text().trimmed();
        const auto number = static_cast<std::int16_t>(text.toInt());
        switch (kind) {
        case KindGroup:
            picker = CreateSupplierGroupPicker(this, number);
            break;
        case KindPaymentTerms:
            picker = CreatePaymentTermsPicker(this, text);
            break;
        case KindCurrency:
            picker = CreateCurrencyPicker(this, text);
            break;
        case KindDeliveryMethod:
            picker = CreateDeliveryMethodPicker(this, text);
            break;
        case KindDeliveryTerms:
            picker = CreateDeliveryTermsPicker(this, text);
            break;
        case KindLayout:
            picker = CreatePrintFormPicker(this, kPurchaseOrderLayout, number);
            break;
        default: {
            const DO3Sidosdet* party = kind == KindForwarder ? supplier_->Forwarder.get() : supplier_->Carrier.get();
            picker = CreateSupplierPicker(this, party != nullptr ? party->AAKKOSID : QString(), 1);
            break;
        }
        }
        if (picker == nullptr)
            return;
        pickers_.Keep(pickId, picker);
    }
    picker->show();
    picker->raise();
}

void TUIE3Toimitta::MenuF5Click() {
    if (const int kind = KindOfField(focusWidget()); kind != 0)
        BrowseReference(kind);
}

void TUIE3Toimitta::MenuCtrlDelClick() {
    const int kind = KindOfField(focusWidget());
    if (kind == KindForwarder || kind == KindCarrier)
        AssignReference(kind, nullptr, false);
}

void TUIE3Toimitta::PickAccepted(int pickCode) {
    QWidget* picker = pickers_.Get(pickCode);
    if (picker == nullptr)
        return;
    int kind = 0;
    switch (pickCode) {
    case kPickGroup:
        kind = KindGroup;
        break;
    case kPickPaymentTerms:
        kind = KindPaymentTerms;
        break;
    case kPickCurrency:
        kind = KindCurrency;
        break;
    case kPickDeliveryMethod:
        kind = KindDeliveryMethod;
        break;
    case kPickDeliveryTerms:
        kind = KindDeliveryTerms;
        break;
    case kPickLayout:
        kind = KindLayout;
        break;
    case kPickSupplier: {
        const int focused = KindOfField(focusWidget());
        kind = focused == KindForwarder || focused == KindCarrier ? focused : 0;
        break;
    }
    default:
        break;
    }
    if (kind != 0)
        if (std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(picker))
            AssignReference(kind, std::move(row), true);
    ChildClosed(pickCode);
}

void TUIE3Toimitta::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

bool TUIE3Toimitta::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field != nullptr && KindOfField(field) != 0) {
        if (event->type() == QEvent::FocusIn) {
            enteredField_ = field;
            enteredText_ = field->text();
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                FlushPendingExit();
        }
    }
    return TVEK3Editdb::eventFilter(watched, event);
}

void TUIE3Toimitta::FlushPendingExit() {
    QLineEdit* field = enteredField_;
    if (field == nullptr)
        return;
    enteredField_ = nullptr;
    if (field->text() != enteredText_) {
        enteredText_ = field->text();
        ResolveCodeField(KindOfField(field));
    }
}

} // namespace orvel
