/*
 * Edits one label entry whose party and person come from picker lists, not from typing. A button
 * or an F5 action opens a list in picker_, PickAccepted loads the chosen record by id, and
 * TakeParty or TakePerson moves it into the entry and refreshes the read-only fields. One picker
 * at a time can be open, and it is closed after a pick or when it reports closing. The entry
 * itself is reached through Row, which asks the base class for it.
 */
#include "parties/mailing/label_editor.h"

#include "data/frames/business.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_daos.h"
#include "parties/mailing/picked_rows.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/table_list_form.h"
#include "shell/menus/help.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace orvel {

namespace {

QLineEdit* ReadOnlyField(QWidget* parent, const QString& name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setMaxLength(30);
    field->setMinimumWidth(240);
    return field;
}

QToolButton* SpeedButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

} // namespace

TUIE3Sidostarra::TUIE3Sidostarra(QWidget* ownerList, std::uint8_t newMode, DO3Sidostarra* record,
                                 const DO3Postlista& chosenList)
    : TVEK3Editdb(ownerList, newMode, record) {
    setObjectName(QStringLiteral("TUIE3Sidostarra"));
    // The editor keeps its own copy of the chosen list for FieldsToObject, with RecordId set
    // explicitly after Assign.
    chosenList_.Assign(&chosenList);
    chosenList_.RecordId = chosenList.RecordId;
    PageForm->setTabText(0, QStringLiteral("Postitustarra"));
    auto* grid = new QGridLayout(TabSivu1);

    ViewNimi = ReadOnlyField(TabSivu1, QStringLiteral("ViewNimi"));
    ViewNimi2 = ReadOnlyField(TabSivu1, QStringLiteral("ViewNimi2"));
    ViewNimi3 = ReadOnlyField(TabSivu1, QStringLiteral("ViewNimi3"));
    ViewHenkilo = ReadOnlyField(TabSivu1, QStringLiteral("ViewHenkilo"));
    SBAsiakas = SpeedButton(TabSivu1, QStringLiteral("SBAsiakas"), QStringLiteral("Asiakas…"),
                            QStringLiteral("Näytä asiakkaat"));
    SBToimitta = SpeedButton(TabSivu1, QStringLiteral("SBToimitta"), QStringLiteral("Toimittaja…"),
                             QStringLiteral("Näytä toimittajat"));
    SBSidoshenk = SpeedButton(TabSivu1, QStringLiteral("SBSidoshenk"), QStringLiteral("Henkilö…"),
                              QStringLiteral("Näytä henkilöt"));

    auto* company = new QWidget(TabSivu1);
    auto* companyRow = new QHBoxLayout(company);
    companyRow->setContentsMargins(0, 0, 0, 0);
    companyRow->addWidget(ViewNimi);
    companyRow->addWidget(SBAsiakas);
    companyRow->addWidget(SBToimitta);
    AddFieldRow(grid, QStringLiteral("LabelNimi"), QStringLiteral("Yritys"), company);
    grid->addWidget(ViewNimi2, grid->rowCount(), 1);
    grid->addWidget(ViewNimi3, grid->rowCount(), 1);
    auto* person = new QWidget(TabSivu1);
    auto* personRow = new QHBoxLayout(person);
    personRow->setContentsMargins(0, 0, 0, 0);
    personRow->addWidget(ViewHenkilo);
    personRow->addWidget(SBSidoshenk);
    personRow->addStretch(1);
    AddFieldRow(grid, QStringLiteral("LabelHenkilo"), QStringLiteral("Henkilö"), person);
    grid->setRowStretch(grid->rowCount(), 1);

    MenuPopupF5 = PopupForm->addAction(QStringLiteral("&Valitse kenttään"));
    MenuPopupF5->setObjectName(QStringLiteral("MenuPopupF5"));
    MenuPopupF5->setShortcut(QKeySequence(Qt::Key_F5));
    MenuPopupF5S = PopupForm->addAction(QStringLiteral("V&alitse toimittaja"));
    MenuPopupF5S->setObjectName(QStringLiteral("MenuPopupF5S"));
    MenuPopupF5S->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    MenuPopupPoistahenk = PopupForm->addAction(QStringLiteral("&Poista yhteyshenkilö"));
    MenuPopupPoistahenk->setObjectName(QStringLiteral("MenuPopupPoistahenk"));
    // Adding the actions to the window as well lets F5 and Shift+F5 work while the popup menu is
    // closed.
    addAction(MenuPopupF5);
    addAction(MenuPopupF5S);

    connect(SBAsiakas, &QToolButton::clicked, this, [this] { SBAsiakasClick(); });
    connect(SBToimitta, &QToolButton::clicked, this, [this] { SBToimittaClick(); });
    connect(SBSidoshenk, &QToolButton::clicked, this, [this] { SBSidoshenkClick(); });
    connect(MenuPopupF5, &QAction::triggered, this, [this] { MenuPopupF5Click(); });
    connect(MenuPopupF5S, &QAction::triggered, this, [this] { MenuPopupF5SClick(); });
    connect(MenuPopupPoistahenk, &QAction::triggered, this, [this] { MenuPopupPoistahenkClick(); });
    connect(BtnApua, &QPushButton::clicked, this, [this] { BtnApuaClick(); });
    SBToimitta->setVisible(true);
}

// The QPointer is null if the picker is already gone, and deleting null does nothing.
TUIE3Sidostarra::~TUIE3Sidostarra() {
    delete picker_.data();
}

// The cast relies on the constructor, which accepts only a DO3Sidostarra as the record.
DO3Sidostarra* TUIE3Sidostarra::Row() const {
    return static_cast<DO3Sidostarra*>(GetRecordObject());
}

void TUIE3Sidostarra::ShowFields() {
    const DO3Sidostarra* row = Row();
    ViewNimi->setText(row->Party ? row->Party->NIMI : QString());
    ViewNimi2->setText(row->Party ? row->Party->NIMI2 : QString());
    ViewNimi3->setText(row->Party ? row->Party->NIMI3 : QString());
    ViewHenkilo->setText(row->Contact ? row->Contact->NIMI : QString());
}

std::uint8_t TUIE3Sidostarra::IsModified() {
    return modified_ ? 1 : 0;
}

// The name field is read-only, so a blank one means that no named party has been picked or loaded;
// 0 reports the entry as incomplete.
std::uint8_t TUIE3Sidostarra::ValidateFields() {
    return ViewNimi->text().trimmed().isEmpty() ? 0 : 1;
}

void TUIE3Sidostarra::ClearModified() {
    modified_ = false;
}

void TUIE3Sidostarra::FocusFirstField() {
    ViewNimi->setFocus();
}

void TUIE3Sidostarra::UpdateCaption() {
    const QString name = ViewNimi->text().trimmed();
    setWindowTitle(QStringLiteral("Postitustarra : ") + name);
}

void TUIE3Sidostarra::ObjectToFields() {
    ShowFields();
    modified_ = true;
}

// An entry that already refers to a list keeps it; one with list id 0 is attached to the chosen
// list.
void TUIE3Sidostarra::FieldsToObject() {
    DO3Sidostarra* row = Row();
    if (DO3Postlista::GetRefId(row->List.get()) == 0)
        DO3Postlista::AssignRef(row->List, &chosenList_)->RecordId = chosenList_.RecordId;
}

// A null party changes nothing. The ids are compared before the move, while the old party is still
// in the row and the new one still in the argument: picking party 7 again keeps the person,
// picking party 8 instead clears it. The caption is refreshed last because it is read from the
// name field that ShowFields fills.
void TUIE3Sidostarra::TakeParty(std::unique_ptr<DO3Sidosdet> party) {
    if (!party)
        return;
    DO3Sidostarra* row = Row();
    if (DO3Sidosdet::GetRefId(row->Party.get()) != party->RecordId && row->Contact)
        row->Contact->Clear();
    row->Party = std::move(party);
    modified_ = true;
    ViewNimi->setFocus();
    ShowFields();
    UpdateCaption();
}

// Null is ignored as in TakeParty. The caption is left alone, since it shows just the party's
// name.
void TUIE3Sidostarra::TakePerson(std::unique_ptr<DO3Sidoshenk> person) {
    if (!person)
        return;
    Row()->Contact = std::move(person);
    modified_ = true;
    ViewHenkilo->setFocus();
    ShowFields();
}

// An open picker blocks a second one. The party's AAKKOSID is passed on to the picker, or an empty
// text when the entry has no party.
void TUIE3Sidostarra::SBAsiakasClick() {
    if (picker_)
        return;
    const DO3Sidostarra* row = Row();
    picker_ = CreateCustomerPicker(this, row->Party ? row->Party->AAKKOSID : QString(), 1);
    if (picker_)
        picker_->show();
}

void TUIE3Sidostarra::SBToimittaClick() {
    if (picker_)
        return;
    const DO3Sidostarra* row = Row();
    picker_ = CreateSupplierPicker(this, row->Party ? row->Party->AAKKOSID : QString(), 1);
    if (picker_)
        picker_->show();
}

// Persons belong to a party, so nothing opens until the entry has a party with a non-zero id.
// SIDOSTYYPPI 2 selects the supplier contact list, other values the customer one.
void TUIE3Sidostarra::SBSidoshenkClick() {
    const DO3Sidostarra* row = Row();
    if (picker_ || !row->Party || row->Party->RecordId == 0)
        return;
    const bool customer = row->Party->SIDOSTYYPPI != 2;
    picker_ = customer ? CreateCustomerContactPicker(this, 1) : CreateSupplierContactPicker(this, 1);
    if (!picker_)
        return;
    // The contact list shows the party's live persons only.
    if (auto* list = dynamic_cast<TVEK3Tablelist*>(picker_.data())) {
        // The filter is set before the refresh and before the window is shown, so the first rows
        // seen are already the party's own. A picker of another type, or one without this DAO, is
        // shown as built.
        if (auto* dao = dynamic_cast<CDAO3Sidoshenk*>(list->Business ? list->Business->GetDao() : nullptr)) {
            dao->FilterByParty(row->Party->RecordId);
            list->RefreshList();
        }
    }
    picker_->show();
}

// F5 follows the focus: the person field opens the contact list, anywhere else the customer list.
void TUIE3Sidostarra::MenuPopupF5Click() {
    if (focusWidget() == ViewHenkilo)
        SBSidoshenkClick();
    else
        SBAsiakasClick();
}

void TUIE3Sidostarra::MenuPopupF5SClick() {
    if (focusWidget() != ViewHenkilo)
        SBToimittaClick();
}

// The contact is cleared in place rather than reset, so the entry keeps its object.
void TUIE3Sidostarra::MenuPopupPoistahenkClick() {
    DO3Sidostarra* row = Row();
    if (row->Contact)
        row->Contact->Clear();
    modified_ = true;
    ShowFields();
}

void TUIE3Sidostarra::ViewNimiAfterExit() {
    UpdateCaption();
}

void TUIE3Sidostarra::BtnApuaClick() {
    ShowHelpContents();
}

// The picked row is read while the picker is still open, so ClosePicker has to come last. The pick
// code tells which table the id belongs to: the customer and supplier lists supply SIDOSID, both
// contact lists SIDOSHENKID. With no valid row or another code the picker just closes.
void TUIE3Sidostarra::PickAccepted(int pickCode) {
    const PickedRow picked = CurrentRowOfPicker(picker_);
    if (picked.valid) {
        if (pickCode == ListWindowId::TUIL3Asiakas) {
            TakeParty(CDAO3Asiakas::FindById(picked.Integer(QStringLiteral("SIDOSID")), 1));
        } else if (pickCode == ListWindowId::TUIL3Toimitta) {
            TakeParty(CDAO3Toimitta::FindById(picked.Integer(QStringLiteral("SIDOSID")), 1));
        } else if (pickCode == ListWindowId::TUIL3Asiahenk || pickCode == ListWindowId::TUIL3Toimhenk) {
            TakePerson(CDAO3Sidoshenk::FindById(picked.Integer(QStringLiteral("SIDOSHENKID")), 1));
        }
    }
    ClosePicker(picker_);
}

void TUIE3Sidostarra::ChildClosed(int) {
    ClosePicker(picker_);
}

} // namespace orvel
