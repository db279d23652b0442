#include "parties/customers/customer_card.h"

#include "core/message_presenter.h"
#include "core/settings_company.h"
#include "core/settings_mandatory_fields.h"
#include "data/parties/party_business.h"
#include "data/registers/register_tables_base.h"
#include "parties/customers/customer_card_rules.h"
#include "parties/key_number_prompt.h"
#include "platform/ui/form_building.h"
#include "shell/help.h"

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
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace orvel {

namespace {

QLineEdit* MakeEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * std::min(maxLength + 2, 32));
    return edit;
}

QLineEdit* MakeReadOnly(QWidget* parent, const QString& name) {
    QLineEdit* edit = MakeEdit(parent, name, 30);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

NumberEdit* MakeMoney(QWidget* parent, const QString& name) {
    auto* edit = new NumberEdit(2, -9999999.99, 9999999.99, parent);
    edit->setObjectName(name);
    return edit;
}

QButtonGroup* MakeRadioGroup(QWidget* parent, QGridLayout* grid, int row, int column, const QString& name,
                             const QString& caption, const QStringList& items, int columns) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name + QStringLiteral("Box"));
    auto* layout = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        button->setObjectName(name + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button, i / columns, i % columns);
    }
    grid->addWidget(box, row, column, 1, 2);
    return group;
}

void SetChoice(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index))
        button->setChecked(true);
    else if (QAbstractButton* first = group->button(0))
        first->setChecked(true);
}

int Choice(const QButtonGroup* group) {
    return std::max(0, group->checkedId());
}

QCheckBox* MakeCheck(QWidget* parent, QLayout* layout, const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

QStringList CombineChoices() {
    QStringList choices{QStringLiteral("Tuotteet eriteltynä"), QStringLiteral("Lähetetiedot ja tuoterivit"),
                        QStringLiteral("Lähetetiedot, toimitusos. ja tuoterivit"),
                        QStringLiteral("Tilausnumero, toimitusos. ja tuoterivit")};
    if (CompanyGroup().PatientMode)
        choices << QStringLiteral("Potilas, työ ja loppusumma")
                << QStringLiteral("Asiakas, potilas, työ ja loppusumma");
    else
        choices << QStringLiteral("Toimituspäivä, toimitusos. ja tuoterivit");
    return choices;
}

} // namespace

TUIE3Asiakas::TUIE3Asiakas(QWidget* ownerList, DO3Asiakas* customer, std::uint8_t newMode, CBUS3Asiakas* business)
    : TVEK3Editdb(ownerList, newMode, customer), customer_(customer), business_(business) {
    setObjectName(QStringLiteral("TUIE3Asiakas"));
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

    MenuF5 =
        AddMenuItem(PopupForm, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"), QKeySequence(Qt::Key_F5));
    MenuPopupCtrlDel = AddMenuItem(PopupForm, QStringLiteral("MenuPopupCtrlDel"), QStringLiteral("T&yhjennä valinta"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addAction(MenuF5);
    addAction(MenuPopupCtrlDel);
    MenuF5->setShortcutContext(Qt::WindowShortcut);
    MenuPopupCtrlDel->setShortcutContext(Qt::WindowShortcut);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(MenuPopupCtrlDel, &QAction::triggered, this, [this] { MenuPopupCtrlDelClick(); });
    connect(PageForm, &QTabWidget::currentChanged, this, [this] { PageFormChange(); });
    connect(EditNimi, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });

    ResetRecord(1);
    FocusFirstField();
}

TUIE3Asiakas::~TUIE3Asiakas() {
    pickers_.ReleaseAll();
}

QLineEdit* TUIE3Asiakas::AddReferenceRow(QWidget* page, QGridLayout* grid, int kind, const QString& editName,
                                         const QString& caption, const QString& mask, int maxLength,
                                         const QString& viewName, QLabel** view, const QString& buttonName,
                                         const QString& hint) {
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edit = MakeEdit(row, editName, maxLength);
    if (!mask.isEmpty())
        SetPictureMask(edit, mask);
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * (std::min(maxLength, 14) + 4));
    auto* button = new QToolButton(row);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("…"));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit);
    layout->addWidget(button);
    if (view != nullptr) {
        *view = new QLabel(row);
        (*view)->setObjectName(viewName);
        (*view)->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 24);
        layout->addWidget(*view, 1);
        referenceViews_[kind] = *view;
    }
    AddFieldRow(grid, QStringLiteral("Lbl") + editName, caption, row)->setBuddy(edit);
    referenceFields_[kind] = edit;
    edit->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, kind] { BrowseReference(kind); });
    return edit;
}

void TUIE3Asiakas::BuildCustomerPage() {
    auto* grid = new QGridLayout(TabSivu1);
    auto* left = new QWidget(TabSivu1);
    auto* right = new QWidget(TabSivu1);
    auto* l = new QGridLayout(left);
    auto* r = new QGridLayout(right);
    grid->addWidget(left, 0, 0, Qt::AlignTop);
    grid->addWidget(right, 0, 1, Qt::AlignTop);

    EditNimi = MakeEdit(left, QStringLiteral("EditNimi"), 30);
    AddFieldRow(l, QStringLiteral("LblNimi"), QStringLiteral("Asiakas"), EditNimi);
    EditNimi2 = MakeEdit(left, QStringLiteral("EditNimi2"), 30);
    AddFieldRow(l, QStringLiteral("LblNimi2"), QStringLiteral("Osasto"), EditNimi2);
    EditNimi3 = MakeEdit(left, QStringLiteral("EditNimi3"), 30);
    AddFieldRow(l, QStringLiteral("LblNimi3"), QStringLiteral("Toimipiste"), EditNimi3);
    NumAsnumero = new NumberEdit(0, 0, 999999, left);
    NumAsnumero->setObjectName(QStringLiteral("NumAsnumero"));
    NumAsnumero->setMaxLength(6);
    NumAsnumero->setEnabled(false);
    AddFieldRow(l, QStringLiteral("LblAsnumero"), QStringLiteral("Asiakasn:o"), NumAsnumero);
    EditMyyja = AddReferenceRow(left, l, KindSalesperson, QStringLiteral("EditMyyja"), QStringLiteral("Myyjä"), {}, 12,
                                QStringLiteral("ViewMyyja"), &ViewMyyja, QStringLiteral("SBMyyja"),
                                QStringLiteral("Selaa myyjiä"));
    NumAsryhma = AddReferenceRow(left, l, KindGroup, QStringLiteral("NumAsryhma"), QStringLiteral("Asiakasryhmä"),
                                 QStringLiteral("999"), 3, QStringLiteral("ViewAsryhma"), &ViewAsryhma,
                                 QStringLiteral("SBAsryhma"), QStringLiteral("Selaa asiakasryhmiä"));
    EditMaksehto = AddReferenceRow(left, l, KindPaymentTerms, QStringLiteral("EditMaksehto"),
                                   QStringLiteral("Maksuehto"), {}, 3, QStringLiteral("ViewMaksehto"), &ViewMaksehto,
                                   QStringLiteral("SBMaksehto"), QStringLiteral("Selaa maksuehtoja"));
    EditValuutta =
        AddReferenceRow(left, l, KindCurrency, QStringLiteral("EditValuutta"), QStringLiteral("Laskutusvaluutta"), {},
                        3, QStringLiteral("ViewValuutta"), &ViewValuutta, QStringLiteral("SBValuutta"), {});
    EditMyynpiiri = AddReferenceRow(left, l, KindDistrict, QStringLiteral("EditMyynpiiri"),
                                    QStringLiteral("Myyntipiiri"), {}, 12, QStringLiteral("ViewMyynpiiri"),
                                    &ViewMyynpiiri, QStringLiteral("SBMyynpiiri"), QStringLiteral("Selaa myyjiä"));
    EditPuhelin = MakeEdit(left, QStringLiteral("EditPuhelin"), 20);
    AddFieldRow(l, QStringLiteral("LblPuhelin"), QStringLiteral("Puhelin"), EditPuhelin);
    EditFaksi = MakeEdit(left, QStringLiteral("EditFaksi"), 20);
    AddFieldRow(l, QStringLiteral("LblFaksi"), QStringLiteral("Faksi"), EditFaksi);
    EditVATNum = MakeEdit(left, QStringLiteral("EditVATNum"), 20);
    AddFieldRow(l, QStringLiteral("LblVATNum"), QStringLiteral("Y / VAT- Tunnus"), EditVATNum);
    NumSaldo = MakeMoney(left, QStringLiteral("NumSaldo"));
    NumSaldo->setEnabled(false);
    AddFieldRow(l, QStringLiteral("LblSaldo"), QStringLiteral("Saldo"), NumSaldo);
    NumLuottoraja = MakeMoney(left, QStringLiteral("NumLuottoraja"));
    AddFieldRow(l, QStringLiteral("LblLuottoraja"), QStringLiteral("Luottoraja"), NumLuottoraja);

    EditLaslahios = MakeEdit(right, QStringLiteral("EditLaslahios"), 30);
    AddFieldRow(r, QStringLiteral("LblLaslahios"), QStringLiteral("Lähiosoite"), EditLaslahios);
    EditLaspostios = MakeEdit(right, QStringLiteral("EditLaspostios"), 30);
    AddFieldRow(r, QStringLiteral("LblLaspostios"), QStringLiteral("Postiosoite"), EditLaspostios);
    EditLasmaa = MakeEdit(right, QStringLiteral("EditLasmaa"), 30);
    AddFieldRow(r, QStringLiteral("LblLasmaa"), QStringLiteral("Maa"), EditLasmaa);
    EditLasmaakoodi = MakeEdit(right, QStringLiteral("EditLasmaakoodi"), 2);
    EditLasmaakoodi->setMaximumWidth(EditLasmaakoodi->fontMetrics().averageCharWidth() * 6);
    AddFieldRow(r, QStringLiteral("LblLasmaakoodi"), QStringLiteral("Maakoodi"), EditLasmaakoodi);
    EditLaskutetas =
        AddReferenceRow(right, r, KindInvoicingCustomer, QStringLiteral("EditLaskutetas"),
                        QStringLiteral("Laskutet. asiakas"), {}, 30, {}, nullptr, QStringLiteral("SBLasasiakas"), {});
    EditLaskutetas->setReadOnly(true);
    EditLaskutetas->setMaximumWidth(QWIDGETSIZE_MAX);
    EditToimlahios = MakeEdit(right, QStringLiteral("EditToimlahios"), 30);
    AddFieldRow(r, QStringLiteral("LblToimlahios"), QStringLiteral("Toimitus lähiosoite"), EditToimlahios);
    EditToimpostios = MakeEdit(right, QStringLiteral("EditToimpostios"), 30);
    AddFieldRow(r, QStringLiteral("LblToimpostios"), QStringLiteral("Toimitus postios."), EditToimpostios);
    EditToimmaa = MakeEdit(right, QStringLiteral("EditToimmaa"), 30);
    AddFieldRow(r, QStringLiteral("LblToimmaa"), QStringLiteral("Toimitus maa"), EditToimmaa);
    RGAsiakaslaji =
        MakeRadioGroup(right, r, r->rowCount(), 0, QStringLiteral("RGAsiakaslaji"), QStringLiteral("Asiakaslaji"),
                       {QStringLiteral("Kotimaa"), QStringLiteral("EU-yhteisö"), QStringLiteral("Ulkomaa")}, 3);
    auto* options = new QGroupBox(QStringLiteral("Valinnat"), right);
    auto* optionsLayout = new QHBoxLayout(options);
    CBPienlasku = MakeCheck(options, optionsLayout, QStringLiteral("CBPienlasku"), QStringLiteral("Pienlaskutuslisä"));
    CBAktiivi = MakeCheck(options, optionsLayout, QStringLiteral("CBAktiivi"), QStringLiteral("Ei aktiivi asiakas"));
    r->addWidget(options, r->rowCount(), 0, 1, 2);
    grid->setRowStretch(1, 1);
}

void TUIE3Asiakas::BuildDetailsPage() {
    auto* grid = new QGridLayout(TabSivu2);
    auto* left = new QWidget(TabSivu2);
    auto* right = new QWidget(TabSivu2);
    auto* l = new QGridLayout(left);
    auto* r = new QGridLayout(right);
    grid->addWidget(left, 0, 0, Qt::AlignTop);
    grid->addWidget(right, 0, 1, Qt::AlignTop);

    LViewNimi = MakeReadOnly(left, QStringLiteral("LViewNimi"));
    AddFieldRow(l, QStringLiteral("LblLViewNimi"), QStringLiteral("Asiakas"), LViewNimi);
    LViewNimi2 = MakeReadOnly(left, QStringLiteral("LViewNimi2"));
    AddFieldRow(l, QStringLiteral("LblLViewNimi2"), QStringLiteral("Osasto"), LViewNimi2);
    LViewNimi3 = MakeReadOnly(left, QStringLiteral("LViewNimi3"));
    AddFieldRow(l, QStringLiteral("LblLViewNimi3"), QStringLiteral("Toimipiste"), LViewNimi3);
    EditRivial = MakeEdit(left, QStringLiteral("EditRivial"), 5);
    AddFieldRow(l, QStringLiteral("LblRivial"), QStringLiteral("Rivialennus"), EditRivial);
    NumLaskual1 = MakeMoney(left, QStringLiteral("NumLaskual1"));
    AddFieldRow(l, QStringLiteral("LblLaskual1"), QStringLiteral("Laskualennus 1"), NumLaskual1);
    NumLaskual2 = MakeMoney(left, QStringLiteral("NumLaskual2"));
    AddFieldRow(l, QStringLiteral("LblLaskual2"), QStringLiteral("Laskualennus 2"), NumLaskual2);
    EditToimtapa =
        AddReferenceRow(left, l, KindDeliveryMethod, QStringLiteral("EditToimtapa"), QStringLiteral("Toimitustapa"), {},
                        3, QStringLiteral("ViewToimtapa"), &ViewToimtapa, QStringLiteral("SBToimtapa"), {});
    EditToimehto =
        AddReferenceRow(left, l, KindDeliveryTerms, QStringLiteral("EditToimehto"), QStringLiteral("Toimitusehto"), {},
                        3, QStringLiteral("ViewToimehto"), &ViewToimehto, QStringLiteral("SBToimehto"), {});
    NumAlvkoodi = AddReferenceRow(left, l, KindVatCode, QStringLiteral("NumAlvkoodi"), QStringLiteral("Alvkoodi"),
                                  QStringLiteral("9"), 1, QStringLiteral("ViewAlvkoodi"), &ViewAlvkoodi,
                                  QStringLiteral("SBAlvkoodi"), {});
    NumMyyntitili = AddReferenceRow(left, l, KindAccount, QStringLiteral("NumMyyntitili"), QStringLiteral("Myyntitili"),
                                    QStringLiteral("99999"), 5, QStringLiteral("ViewMyyntitili"), &ViewMyyntitili,
                                    QStringLiteral("SBMyyntitili"), {});
    EditBIC = MakeEdit(left, QStringLiteral("EditBIC"), 34);
    AddFieldRow(l, QStringLiteral("LblBIC"), QStringLiteral("Verkkolaskuoperaattori"), EditBIC);
    EditIBAN = MakeEdit(left, QStringLiteral("EditIBAN"), 34);
    AddFieldRow(l, QStringLiteral("LblIBAN"), QStringLiteral("Verkkolaskutunnus"), EditIBAN);
    EditVakioviite = MakeEdit(left, QStringLiteral("EditVakioviite"), 20);
    AddFieldRow(l, QStringLiteral("LblVakioviite"), QStringLiteral("Vakioviite"), EditVakioviite);
    EditToimtunnus = MakeEdit(left, QStringLiteral("EditToimtunnus"), 35);
    AddFieldRow(l, QStringLiteral("LblToimtunnus"), QStringLiteral("Myyjätunnus asiakkaalla"), EditToimtunnus);
    EditLisateksti = MakeEdit(left, QStringLiteral("EditLisateksti"), 30);
    AddFieldRow(l, QStringLiteral("LblLisateksti"), QStringLiteral("Lisäteksti"), EditLisateksti);

    RGKausilas = MakeRadioGroup(
        right, r, 0, 0, QStringLiteral("RGKausilas"), QStringLiteral("Kausilaskutus kertaa kk:ssa"),
        {QStringLiteral("Ei käyt."), QStringLiteral("1 x kk"), QStringLiteral("2 x kk"), QStringLiteral("Myyntitili")},
        4);
    RGHinta = MakeRadioGroup(right, r, 1, 0, QStringLiteral("RGHinta"), QStringLiteral("Käytettävä myyntihinta"),
                             {QStringLiteral("Hinta 1"), QStringLiteral("Hinta 2"), QStringLiteral("Hinta 3"),
                              QStringLiteral("Hinta 4"), QStringLiteral("Hinta 5"), QStringLiteral("Hinta 6")},
                             3);
    RGTuotriviyhd = MakeRadioGroup(right, r, 2, 0, QStringLiteral("RGTuotriviyhd"),
                                   QStringLiteral("Tuoterivien yhdistämistapa"), CombineChoices(), 1);
    auto* einvoice = new QGroupBox(QStringLiteral("Verkkolaskun valinnat"), right);
    auto* einvoiceLayout = new QVBoxLayout(einvoice);
    CBELasku =
        MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBELasku"), QStringLiteral("Asiakkaalle verkkolasku"));
    CBValittaja = MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBValittaja"),
                            QStringLiteral("Verkkolasku välittäjän kautta"));
    CBToimpiste = MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBToimpiste"),
                            QStringLiteral("Toimipiste yhteyshenk. kent"));
    CBBasware =
        MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBBasware"), QStringLiteral("Ei CDATA osioita verkkolas."));
    CBFactoring =
        MakeCheck(einvoice, einvoiceLayout, QStringLiteral("CBFactoring"), QStringLiteral("Factoring asiakas"));
    r->addWidget(einvoice, 3, 0, 1, 2);
    grid->setRowStretch(1, 1);
}

void TUIE3Asiakas::BuildAddressPage() {
    auto* grid = new QGridLayout(TabSivu3);
    auto* left = new QWidget(TabSivu3);
    auto* right = new QWidget(TabSivu3);
    auto* l = new QGridLayout(left);
    auto* r = new QGridLayout(right);
    grid->addWidget(left, 0, 0, Qt::AlignTop);
    grid->addWidget(right, 0, 1, Qt::AlignTop);

    OViewNimi = MakeReadOnly(left, QStringLiteral("OViewNimi"));
    AddFieldRow(l, QStringLiteral("LblOViewNimi"), QStringLiteral("Asiakas"), OViewNimi);
    OViewNimi2 = MakeReadOnly(left, QStringLiteral("OViewNimi2"));
    AddFieldRow(l, QStringLiteral("LblOViewNimi2"), QStringLiteral("Osasto"), OViewNimi2);
    OViewNimi3 = MakeReadOnly(left, QStringLiteral("OViewNimi3"));
    AddFieldRow(l, QStringLiteral("LblOViewNimi3"), QStringLiteral("Toimipiste"), OViewNimi3);
    EditWWW = MakeEdit(left, QStringLiteral("EditWWW"), 80);
    AddFieldRow(l, QStringLiteral("LblWWW"), QStringLiteral("Kotisivu"), EditWWW);
    EditEmail = MakeEdit(left, QStringLiteral("EditEmail"), 80);
    AddFieldRow(l, QStringLiteral("LblEmail"), QStringLiteral("Sähköposti"), EditEmail);
    EditPostlahiosoite = MakeEdit(left, QStringLiteral("EditPostlahiosoite"), 30);
    AddFieldRow(l, QStringLiteral("LblPostlahiosoite"), QStringLiteral("Postitus lähiosoite"), EditPostlahiosoite);
    EditPostpostiosoite = MakeEdit(left, QStringLiteral("EditPostpostiosoite"), 30);
    AddFieldRow(l, QStringLiteral("LblPostpostiosoite"), QStringLiteral("Postitus postios."), EditPostpostiosoite);
    EditPostmaa = MakeEdit(left, QStringLiteral("EditPostmaa"), 30);
    AddFieldRow(l, QStringLiteral("LblPostmaa"), QStringLiteral("Postitus maa"), EditPostmaa);

    struct LayoutRow {
        int kind;
        const char* name;
        const char* caption;
        const char* view;
        const char* button;
        QLineEdit** edit;
        QLabel** label;
    };
    const LayoutRow rows[] = {
        {KindInvoiceLayout, "NumLaskulom", "Laskulomake", "ViewLaskulom", "SBLaskulom", &NumLaskulom, &ViewLaskulom},
        {KindCashInvoiceLayout, "NumKatlaskulom", "Käteislaskulomake", "ViewKatlaskulom", "SBKatlaskulom",
         &NumKatlaskulom, &ViewKatlaskulom},
        {KindDeliveryNoteLayout, "NumLahetelom", "Lähetelomake", "ViewLahetelom", "SBLahetelom", &NumLahetelom,
         &ViewLahetelom},
        {KindParcelLabelLayout, "NumKollitarlom", "Kollitarralomake", "ViewKollitarlom", "SBKollitarlom",
         &NumKollitarlom, &ViewKollitarlom},
        {KindConfirmationLayout, "NumVahvislom", "Tilausvah.lomake", "ViewVahvislom", "SBVahvislom", &NumVahvislom,
         &ViewVahvislom},
        {KindOfferLayout, "NumTarjouslom", "Tarjouslomake", "ViewTarjouslom", "SBTarjouslom", &NumTarjouslom,
         &ViewTarjouslom},
    };
    for (const LayoutRow& row : rows)
        *row.edit = AddReferenceRow(right, r, row.kind, QString::fromUtf8(row.name), QString::fromUtf8(row.caption),
                                    QStringLiteral("999"), 3, QString::fromUtf8(row.view), row.label,
                                    QString::fromUtf8(row.button), {});
    auto* options = new QGroupBox(QStringLiteral("Valinnat"), right);
    auto* optionsLayout = new QVBoxLayout(options);
    CBLahviivakoodi =
        MakeCheck(options, optionsLayout, QStringLiteral("CBLahviivakoodi"), QStringLiteral("Viivakoodi lähetteessä"));
    CBVahviivakoodi = MakeCheck(options, optionsLayout, QStringLiteral("CBVahviivakoodi"),
                                QStringLiteral("Viivakoodi tilausvahvistuksessa"));
    r->addWidget(options, r->rowCount(), 0, 1, 2);
    grid->setRowStretch(1, 1);
}

// ---- the slots of the edit dialog

void TUIE3Asiakas::ResetRecord(std::uint8_t clearObject) {
    TVEK3Editdb::ResetRecord(clearObject);
    if (clearObject == 1)
        StoreTakenNumber();
}

QString TUIE3Asiakas::RadioState() const {
    QString state;
    for (const QCheckBox* box : {CBPienlasku, CBAktiivi, CBELasku, CBValittaja, CBToimpiste, CBBasware, CBFactoring,
                                 CBLahviivakoodi, CBVahviivakoodi})
        state += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    for (const QButtonGroup* group : {RGAsiakaslaji, RGKausilas, RGHinta, RGTuotriviyhd})
        state += QString::number(Choice(group));
    return state;
}

std::uint8_t TUIE3Asiakas::IsModified() {
    const auto edits = findChildren<QLineEdit*>();
    for (const QLineEdit* edit : edits) {
        if (edit->isReadOnly() && edit != EditLaskutetas)
            continue;
        if (edit->isModified())
            return 1;
    }
    return RadioState() != loadedChoices_ ? 1 : 0;
}

std::uint8_t TUIE3Asiakas::ValidateFields() {
    CustomerCardEntry entry;
    entry.name = EditNimi->text();
    entry.street = EditLaslahios->text();
    entry.deliveryStreet = EditToimlahios->text();
    entry.postal = EditLaspostios->text();
    entry.deliveryPostal = EditToimpostios->text();
    entry.phone = EditPuhelin->text();
    entry.businessId = EditVATNum->text();
    entry.paymentTerms = EditMaksehto->text();
    entry.creditLimit = NumLuottoraja->value();
    const QStringList missing = MissingCustomerFields(entry, MandatoryFieldGroup());
    for (const QString& text : missing)
        ShowPlainMessage(text);
    return missing.isEmpty() ? 1 : 0;
}

void TUIE3Asiakas::ClearModified() {
    const auto edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits)
        edit->setModified(false);
    loadedChoices_ = RadioState();
}

void TUIE3Asiakas::FocusFirstField() {
    PageForm->setCurrentIndex(0);
    EditNimi->setFocus();
}

void TUIE3Asiakas::UpdateCaption() {
    const QString name = EditNimi->text();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Asiakas : ") : QStringLiteral("Asiakas : ") + name);
}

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
    default:
        EditNimi->setFocus();
        break;
    }
}

void TUIE3Asiakas::ObjectToFields() {
    DO3Asiakas& c = *customer_;
    AlphaKey = c.AAKKOSID;
    EditNimi->setText(c.NIMI);
    EditNimi2->setText(c.NIMI2);
    EditNimi3->setText(c.NIMI3);
    NumAsnumero->setValue(c.ASIAKASNO, true);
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
    NumSaldo->setValue(c.SALDO);
    NumLuottoraja->setValue(c.LUOTTORAJA);
    SetChoice(RGAsiakaslaji, c.MYYNTYYPPI);
    CBPienlasku->setChecked(c.Flags.SmallInvoiceSurcharge);
    CBAktiivi->setChecked(c.Inactive);
    EditRivial->setText(c.RIVIALENNUS);
    NumLaskual1->setValue(c.LASKUAL1PROS);
    NumLaskual2->setValue(c.LASKUAL2PROS);
    EditBIC->setText(c.SWIFT);
    EditIBAN->setText(c.IBAN);
    EditVakioviite->setText(c.VAKIOVIITE);
    EditToimtunnus->setText(c.TOIMTUNNISTE);
    EditLisateksti->setText(c.LISATEKSTI);
    SetChoice(RGKausilas, c.KAUSILASKUTUS);
    SetChoice(RGHinta, c.HINTARYHMA);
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
    PageFormChange();
    ShowReferences(0);
    enteredField_ = nullptr;
}

void TUIE3Asiakas::FieldsToObject() {
    FlushPendingExit();
    DO3Asiakas& c = *customer_;
    c.SIDOSTYYPPI = 1;
    c.AAKKOSID = AlphaKey;
    c.ASIAKASNO = static_cast<std::int32_t>(NumAsnumero->value());
    c.SetNamesAndAddress(EditNimi->text(), EditNimi2->text(), EditNimi3->text(), EditLaslahios->text(),
                         EditLaspostios->text(), EditLasmaa->text(), EditLasmaakoodi->text());
    DO3Sidososoite::EnsureRef(c.DeliveryAddress)
        ->SetAddress(EditToimlahios->text(), EditToimpostios->text(), EditToimmaa->text(), QString());
    c.PUHELIN = EditPuhelin->text();
    c.FAKSI = EditFaksi->text();
    c.VATNUMERO = EditVATNum->text();
    c.Flags.SmallInvoiceSurcharge = CBPienlasku->isChecked();
    c.Inactive = CBAktiivi->isChecked();
    c.MYYNTYYPPI = static_cast<std::int16_t>(Choice(RGAsiakaslaji));
    c.LUOTTORAJA = NumLuottoraja->value();
    c.RIVIALENNUS = EditRivial->text();
    c.LASKUAL1PROS = NumLaskual1->value();
    c.LASKUAL2PROS = NumLaskual2->value();
    c.SWIFT = EditBIC->text();
    c.IBAN = EditIBAN->text();
    c.VAKIOVIITE = EditVakioviite->text();
    c.TOIMTUNNISTE = EditToimtunnus->text();
    c.Flags.EInvoice = CBELasku->isChecked();
    c.Flags.EInvoiceViaIntermediary = CBValittaja->isChecked();
    c.Flags.BranchInContactField = CBToimpiste->isChecked();
    c.Flags.NoCdataInEInvoice = CBBasware->isChecked();
    c.Flags.FactoringCustomer = CBFactoring->isChecked();
    c.HINTARYHMA = static_cast<std::int16_t>(Choice(RGHinta));
    c.KAUSILASKUTUS = static_cast<std::int16_t>(Choice(RGKausilas));
    c.RIVIYHDIS = static_cast<std::int16_t>(Choice(RGTuotriviyhd));
    c.LISATEKSTI = EditLisateksti->text();
    DO3Sidososoite::EnsureRef(c.PostalAddress)
        ->SetAddress(EditPostlahiosoite->text(), EditPostpostiosoite->text(), EditPostmaa->text(), QString());
    c.WWWSIVU = EditWWW->text();
    c.EMAIL = EditEmail->text();
    c.Flags.BarcodeOnDeliveryNote = CBLahviivakoodi->isChecked();
    c.Flags.BarcodeOnOrderConfirmation = CBVahviivakoodi->isChecked();
}

int TUIE3Asiakas::ConfirmKeyAndNumber() {
    FlushPendingExit();
    if (EditNimi->text() != customer_->NIMI) {
        std::int32_t number = static_cast<std::int32_t>(NumAsnumero->value());
        if (number == 0 && business_ != nullptr)
            number = business_->PeekCustomerNumber();
        if (number == 0)
            return 1;
        TUIP3Aakkosno prompt(this, QStringLiteral("Asiakkaan aakkostustekijä ja asiakasnumero"),
                             QStringLiteral("Aakkostustekijä"), 30, QStringLiteral("Asiakasnumero"),
                             NewMode == 1 ? 0 : 1);
        prompt.SetKey(EditNimi->text());
        prompt.SetNumber(number);
        if (prompt.exec() != QDialog::Accepted)
            return 1;
        AlphaKey = prompt.GetKey().toUpper();
        if (prompt.GetNumber() != static_cast<std::int32_t>(NumAsnumero->value()))
            TakenNumber = prompt.GetNumber();
        NumAsnumero->setValue(prompt.GetNumber(), true);
    }
    if (static_cast<std::int32_t>(NumAsnumero->value()) == 0) {
        ShowPlainMessage(QStringLiteral("Asiakasnumero puuttuu"));
        return 1;
    }
    if (AlphaKey.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Aakkostustunnus puuttuu"));
        return 1;
    }
    return 0;
}

void TUIE3Asiakas::StoreTakenNumber() {
    if (TakenNumber != 0 && business_ != nullptr)
        business_->StoreUsedCustomerNumber(TakenNumber);
    TakenNumber = 0;
}

void TUIE3Asiakas::MenuF5Click() {
    const int kind = KindOfField(focusWidget());
    if (kind != 0)
        BrowseReference(kind);
}

void TUIE3Asiakas::MenuPopupCtrlDelClick() {
    if (focusWidget() != EditLaskutetas)
        return;
    customer_->InvoicingParty.reset();
    ShowReferences(KindInvoicingCustomer);
}

// The exits of the code fields: remember the text on entry, resolve on a
// changed exit. Leaving for another window (a picker, a message) is no exit.
bool TUIE3Asiakas::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    const int kind = field != nullptr ? KindOfField(field) : 0;
    if (kind != 0) {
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

void TUIE3Asiakas::FlushPendingExit() {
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
