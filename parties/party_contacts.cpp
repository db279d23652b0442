/*
 * Lists the contact persons of one customer or supplier and edits them in a card. SetParty or
 * SetPartyId fixes the party: its type and id go into a key object, the table is filtered on the
 * id, and the key is handed to each editor the list creates. RowChanged then fills the detail
 * panel under the grid from the current row. The editor works directly on the data object it is
 * given, with ObjectToFields and FieldsToObject moving values each way. The title is the
 * exception, as it is kept as a reference that changes as soon as a typed name is resolved or a
 * row is picked.
 */
#include "parties/party_contacts.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_naming.h"
#include "data/parties/party_views.h"
#include "data/registers/register_lookups.h"
#include "parties/mail_to.h"
#include "parties/picked_row.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/help.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// Keys the title picker throughout the editor: it opens under this id, PickAccepted compares
// against it, and ChildClosed releases by it.
constexpr int kPickTitle = 106;

// Each logical column takes two grid columns, caption then value: column 0 uses 0 and 1, column 1
// uses 2 and 3.
QLabel* ContactDetailRow(QWidget* panel, QGridLayout* grid, int row, int column, const QString& name,
                         const QString& caption) {
    auto* view = new QLabel(panel);
    view->setObjectName(name);
    view->setFrameShape(QFrame::StyledPanel);
    view->setMinimumWidth(view->fontMetrics().averageCharWidth() * 24);
    grid->addWidget(new QLabel(caption, panel), row, column * 2);
    grid->addWidget(view, row, column * 2 + 1);
    return view;
}

} // namespace

PartyContactList::PartyContactList(QWidget* owner, std::int16_t partyType, const QString& caption,
                                   const QString& headerCaption, int windowId)
    : PartyTableList(owner), partyKey_(std::make_unique<DO3Sidos>()), partyType_(partyType) {
    setWindowTitle(caption);
    WindowId = windowId;
    MenuSSahkoposti = menuBar()->addAction(QStringLiteral("&Sähköposti"));
    MenuSSahkoposti->setObjectName(QStringLiteral("MenuSSahkoposti"));
    TBCustom1->setText(QStringLiteral("Sähköposti"));
    TBCustom1->setToolTip(QStringLiteral("Sähköposti"));
    TBCustom1->setVisible(true);
    connect(MenuSSahkoposti, &QAction::triggered, this, [this] { MenuSSahkopostiClick(); });
    connect(TBCustom1, &QAction::triggered, this, [this] { MenuSSahkopostiClick(); });
    connect(TBApua, &QAction::triggered, this, [] { ShowHelpContents(); });

    Grid = new TVEK3Grid(this);
    // Must come before the lines that reach through Business and Table(), which have nothing to
    // work on until the business object is attached.
    AttachBusiness();
    SetupColumns();
    Table()->SetIndexName(QStringLiteral("UNQ_SIDOSHENK"));
    // Until a party is set the filter is on id 0, the same id SetParty uses for a null party.
    static_cast<CDAO3Sidoshenk*>(Business->GetDao())->FilterByParty(0);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* header = new QHBoxLayout;
    ViewNimi = new QLineEdit(central);
    ViewNimi->setObjectName(QStringLiteral("ViewNimi"));
    ViewNimi->setReadOnly(true);
    // The limit also cuts text set by the program, so a longer party name is shortened here and in
    // the print subtitle, which reads this field.
    ViewNimi->setMaxLength(61);
    ViewNimi->setFocusPolicy(Qt::NoFocus);
    header->addWidget(new QLabel(headerCaption, central));
    header->addWidget(ViewNimi, 1);
    layout->addLayout(header);
    auto* splitter = new QSplitter(Qt::Vertical, central);
    splitter->addWidget(Grid);
    auto* panel = new QWidget(splitter);
    auto* details = new QGridLayout(panel);
    ViewTitteli = ContactDetailRow(panel, details, 0, 0, QStringLiteral("ViewTitteli"), QStringLiteral("Titteli"));
    ViewHenkNimi = ContactDetailRow(panel, details, 1, 0, QStringLiteral("ViewHenkNimi"), QStringLiteral("Nimi"));
    ViewPuhelin = ContactDetailRow(panel, details, 2, 0, QStringLiteral("ViewPuhelin"), QStringLiteral("Puhelin"));
    ViewEmail = ContactDetailRow(panel, details, 0, 1, QStringLiteral("ViewEmail"), QStringLiteral("Sähköposti"));
    ViewMatkapuh =
        ContactDetailRow(panel, details, 1, 1, QStringLiteral("ViewMatkapuh"), QStringLiteral("Matkapuhelin"));
    ViewFaksi = ContactDetailRow(panel, details, 2, 1, QStringLiteral("ViewFaksi"), QStringLiteral("Faksi"));
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);
    resize(640, 460);
    InitWindow();
}

PartyContactList::~PartyContactList() = default;

// The customer and supplier lists differ only in what they pass to the base: party type, captions
// and window id. The type decides which table SetPartyId reads.
TUIL3Asiahenk::TUIL3Asiahenk(QWidget* owner)
    : PartyContactList(owner, PartyType::Customer, QStringLiteral("Asiakkaan yhteyshenkilöt"),
                       QStringLiteral("Asiakas"), ListWindowId::TUIL3Asiahenk) {
    setObjectName(QStringLiteral("TUIL3Asiahenk"));
}

TUIL3Toimhenk::TUIL3Toimhenk(QWidget* owner)
    : PartyContactList(owner, PartyType::Supplier, QStringLiteral("Toimittajan yhteyshenkilöt"),
                       QStringLiteral("Toimittaja"), ListWindowId::TUIL3Toimhenk) {
    setObjectName(QStringLiteral("TUIL3Toimhenk"));
}

std::unique_ptr<CVEK3Business> PartyContactList::CreateBusinessObject() {
    auto view = std::make_unique<TDV3Sidoshenk>();
    // A plain pointer kept for the title lookups in RowChanged. Ownership moves to the business
    // object on the next line, so view_ must not be used after that object is gone.
    view_ = view.get();
    return std::make_unique<CBUS3Sidoshenk>(std::move(view));
}

// The editor gets the DAO's own data object, not a copy, so what it writes lands in the object the
// DAO holds.
std::unique_ptr<TVEK3Editdb> PartyContactList::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Sidoshenk>(
        this, isNew, static_cast<DO3Sidoshenk*>(Business->GetDao()->GetDataObject()), *partyKey_);
}

void PartyContactList::SetupColumns() {
    AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Yhteyshenkilö"), 27);
    AddGridColumn(QStringLiteral("PUHELIN"), 1, QStringLiteral("Puhelin"), 16);
    AddGridColumn(QStringLiteral("MATKAPUH"), 1, QStringLiteral("Matkapuhelin"), 16);
}

void PartyContactList::GetPrintSubtitle(QString& subtitle) {
    subtitle = ViewNimi->text();
}

// Null stands for no party: the id becomes 0 and the list is filtered on that. The key and filter
// are set before the grid reloads, and the menu state and detail panel are refreshed last so that
// they follow the new rows.
void PartyContactList::SetParty(const DO3Sidosdet* party) {
    partyKey_->SIDOSTYYPPI = partyType_;
    partyKey_->RecordId = party != nullptr ? party->RecordId : 0;
    ViewNimi->setText(FormatPartyName(party));
    static_cast<CDAO3Sidoshenk*>(Business->GetDao())->FilterByParty(partyKey_->RecordId);
    if (Grid != nullptr)
        Grid->Reload();
    UpdateMenuState();
    RowChanged();
}

// Id 0 skips the database read and ends as SetParty(nullptr), as does a read that returns null.
// The row read here lives only until this method returns, which is enough because SetParty takes
// just its id and formatted name.
void PartyContactList::SetPartyId(int partyId) {
    if (partyType_ == PartyType::Supplier) {
        std::unique_ptr<DO3Toimitta> supplier =
            partyId != 0 ? CDAO3Toimitta::FindById(partyId, 0, Table()->Database) : nullptr;
        SetParty(supplier.get());
        return;
    }
    std::unique_ptr<DO3Asiakas> customer =
        partyId != 0 ? CDAO3Asiakas::FindById(partyId, 0, Table()->Database) : nullptr;
    SetParty(customer.get());
}

void PartyContactList::SearchPerson() {
    if (IsEmpty())
        return;
    const std::optional<QString> text =
        AskSearch(QStringLiteral("Haetaan yhteyshenkilöä"), QStringLiteral("Anna nimi"), 30, 1);
    // Both a missing answer and one of blanks only leave the list where it is.
    if (!text || text->trimmed().isEmpty())
        return;
    // The text is upper-cased before the search, so "virtanen" is looked for as "VIRTANEN". The
    // grid is told to follow only after the table has been positioned.
    Business->GetDao()->GotoNearestCodeText(text->toUpper());
    if (Grid != nullptr)
        Grid->FollowCursor();
}

void PartyContactList::MenuSSahkopostiClick() {
    if (IsEmpty())
        return;
    // The address comes from a fresh read of the row, since the grid has no e-mail column. A row
    // that cannot be read does nothing.
    if (const std::unique_ptr<DO3Sidoshenk> contact = ReadNewAs<DO3Sidoshenk>(*Table()))
        OpenMailTo(contact->EMAIL);
}

void PartyContactList::RowChanged() {
    // A row that cannot be read (ReadNew logs why) shows as no row.
    const std::unique_ptr<DO3Sidoshenk> contact = IsEmpty() ? nullptr : ReadNewAs<DO3Sidoshenk>(*Table());
    // A default object supplies the texts when there is no row, so the panel is overwritten
    // instead of keeping the previous person's details.
    const DO3Sidoshenk shown;
    const DO3Sidoshenk& row = contact ? *contact : shown;
    ViewTitteli->setText(contact ? view_->TitleName(DO3Titteli::GetRefId(row.Title.get())) : QString());
    ViewHenkNimi->setText(row.NIMI);
    ViewPuhelin->setText(row.PUHELIN);
    ViewEmail->setText(row.EMAIL);
    ViewMatkapuh->setText(row.MATKAPUH);
    ViewFaksi->setText(row.FAKSI);
}

// ---- the editor

TUIE3Sidoshenk::TUIE3Sidoshenk(QWidget* ownerList, std::uint8_t newMode, DO3Sidoshenk* person, const DO3Sidos& partyKey)
    : TVEK3Editdb(ownerList, newMode, person), person_(person), partyKey_(partyKey) {
    setObjectName(QStringLiteral("TUIE3Sidoshenk"));
    PageForm->setTabText(0, QStringLiteral("Yhteyshenkilö"));
    auto* grid = new QGridLayout(TabSivu1);
    auto* titleRow = new QWidget(TabSivu1);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    EditTitteli = new QLineEdit(titleRow);
    EditTitteli->setObjectName(QStringLiteral("EditTitteli"));
    EditTitteli->setMaxLength(30);
    auto* titleButton = new QToolButton(titleRow);
    titleButton->setObjectName(QStringLiteral("SBTitteli"));
    titleButton->setText(QStringLiteral("…"));
    // Without focus of its own, the button leaves the focus in the title field when clicked. The
    // field is therefore not seen as left, and no lookup of half-typed text runs ahead of the
    // picker.
    titleButton->setFocusPolicy(Qt::NoFocus);
    titleLayout->addWidget(EditTitteli);
    titleLayout->addWidget(titleButton);
    // The row widget is only a container, so the label is tied to the field inside it.
    AddFieldRow(grid, QStringLiteral("LblTitteli"), QStringLiteral("Titteli"), titleRow)->setBuddy(EditTitteli);
    const auto edit = [&](const QString& name, const QString& caption, int length) {
        auto* field = new QLineEdit(TabSivu1);
        field->setObjectName(name);
        field->setMaxLength(length);
        // Width follows the length but stops at 34 characters: 20 gives 22, 30 gives 32, and 80
        // gives 34.
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * std::min(length + 2, 34));
        // The label name swaps the prefix, so "EditPuhelin" gives "LblPuhelin". Names passed in
        // must start with the four letters "Edit".
        AddFieldRow(grid, QStringLiteral("Lbl") + name.mid(4), caption, field);
        return field;
    };
    EditYhteyshenk = edit(QStringLiteral("EditYhteyshenk"), QStringLiteral("Yhteyshenkilö"), 30);
    EditPuhelin = edit(QStringLiteral("EditPuhelin"), QStringLiteral("Puhelin"), 20);
    EditMatkapuhelin = edit(QStringLiteral("EditMatkapuhelin"), QStringLiteral("Matkapuhelin"), 20);
    EditFaksi = edit(QStringLiteral("EditFaksi"), QStringLiteral("Faksi"), 20);
    EditSahkoposti = edit(QStringLiteral("EditSahkoposti"), QStringLiteral("Sähköposti"), 80);
    EditMerkkipaiva = new DateEdit(TabSivu1);
    EditMerkkipaiva->setObjectName(QStringLiteral("EditMerkkipaiva"));
    AddFieldRow(grid, QStringLiteral("LblMerkkipaiva"), QStringLiteral("Merkkipäivä"), EditMerkkipaiva);
    grid->setRowStretch(grid->rowCount(), 1);

    MenuF5 =
        AddMenuItem(PopupForm, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"), QKeySequence(Qt::Key_F5));
    addAction(MenuF5);
    // F5 acts only while the title field has the focus, as it is the one field here with a picker.
    connect(MenuF5, &QAction::triggered, this, [this] {
        if (focusWidget() == EditTitteli)
            SBTitteliClick();
    });
    connect(titleButton, &QToolButton::clicked, this, [this] { SBTitteliClick(); });
    connect(EditYhteyshenk, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    EditTitteli->installEventFilter(this);
    ResetRecord(1);
    FocusFirstField();
}

TUIE3Sidoshenk::~TUIE3Sidoshenk() {
    // Runs before the members are destroyed, so the pickers go while the card's fields still
    // exist.
    pickers_.ReleaseAll();
}

// Combines the fields' own modified flags with a comparison of title ids: a title loaded as 4 and
// now 7 counts as a change whatever the text flags say.
std::uint8_t TUIE3Sidoshenk::IsModified() {
    for (const QLineEdit* field : {EditTitteli, EditYhteyshenk, EditPuhelin, EditMatkapuhelin, EditFaksi,
                                   EditSahkoposti, static_cast<QLineEdit*>(EditMerkkipaiva)})
        if (field->isModified())
            return 1;
    return DO3Titteli::GetRefId(person_->Title.get()) != loadedTitleId_ ? 1 : 0;
}

// Returns 1 when the card may be accepted. The name is the only field tested, and one of spaces
// alone is refused.
std::uint8_t TUIE3Sidoshenk::ValidateFields() {
    return EditYhteyshenk->text().trimmed().isEmpty() ? 0 : 1;
}

// Resets both things IsModified looks at. Clearing the flags without taking the current title id
// as the new baseline would leave a changed title reported as modified.
void TUIE3Sidoshenk::ClearModified() {
    for (QLineEdit* field : {EditTitteli, EditYhteyshenk, EditPuhelin, EditMatkapuhelin, EditFaksi, EditSahkoposti,
                             static_cast<QLineEdit*>(EditMerkkipaiva)})
        field->setModified(false);
    loadedTitleId_ = DO3Titteli::GetRefId(person_->Title.get());
}

void TUIE3Sidoshenk::FocusFirstField() {
    EditTitteli->setFocus();
}

void TUIE3Sidoshenk::UpdateCaption() {
    const QString name = EditYhteyshenk->text();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Yhteyshenkilö") : QStringLiteral("Yhteyshenkilö : ") + name);
}

// Puts the reference's name in the field, or nothing for a null or id 0 title. setText clears the
// modified flag, so it is set again here, which means even picking the same title counts as a
// change until ClearModified runs. Storing the shown text as enteredTitle_ keeps the program's own
// change from being taken for typing when the field is left.
void TUIE3Sidoshenk::ShowTitle() {
    const DO3Titteli* title = person_->Title.get();
    EditTitteli->setText(title != nullptr && title->RecordId != 0 ? title->TITTELINIMI : QString());
    EditTitteli->setModified(true);
    enteredTitle_ = EditTitteli->text();
}

void TUIE3Sidoshenk::ObjectToFields() {
    loadedTitleId_ = DO3Titteli::GetRefId(person_->Title.get());
    EditYhteyshenk->setText(person_->NIMI);
    EditPuhelin->setText(person_->PUHELIN);
    EditMatkapuhelin->setText(person_->MATKAPUH);
    EditFaksi->setText(person_->FAKSI);
    EditSahkoposti->setText(person_->EMAIL);
    // Day number 0 means no date and shows as an empty field; FieldsToObject turns an invalid date
    // back into 0.
    EditMerkkipaiva->SetDate(person_->MERKKIPAIVA != 0 ? DayNumberToDate(person_->MERKKIPAIVA) : QDate());
    ShowTitle();
}

void TUIE3Sidoshenk::FieldsToObject() {
    // A title typed but not yet left, as when saving from the keyboard, is resolved here first.
    // Comparing with enteredTitle_ avoids a second lookup of text already handled.
    if (EditTitteli->text() != enteredTitle_)
        EditTitteliExit();
    // Type and id come from the list's party key, not from a field, and tie the person to the
    // party whether the row is new or old.
    person_->SIDOSTYYPPI = partyKey_.SIDOSTYYPPI;
    person_->SIDOSID = partyKey_.RecordId;
    person_->NIMI = EditYhteyshenk->text();
    person_->PUHELIN = EditPuhelin->text();
    person_->MATKAPUH = EditMatkapuhelin->text();
    person_->FAKSI = EditFaksi->text();
    person_->EMAIL = EditSahkoposti->text();
    const QDate date = EditMerkkipaiva->Date();
    person_->MERKKIPAIVA = date.isValid() ? DateToDayNumber(date) : 0;
}

// Settles typed title text in one of three ways: blank clears the reference, a known name replaces
// it, and an unknown name opens the picker. Text of spaces only counts as blank, and ShowTitle
// then empties the field.
void TUIE3Sidoshenk::EditTitteliExit() {
    const QString text = EditTitteli->text().trimmed();
    // Recorded before the lookup, so leaving the field again with the same text does not repeat
    // it.
    enteredTitle_ = EditTitteli->text();
    if (text.isEmpty()) {
        person_->Title.reset();
        ShowTitle();
        return;
    }
    if (std::unique_ptr<DO3Titteli> found = ReadTitteliByName(text, 0)) {
        DO3Titteli::AssignRef(person_->Title, found.get());
        ShowTitle();
        return;
    }
    SBTitteliClick();
}

// Also reached from EditTitteliExit when the field has just been left, so the focus is brought
// back before the picker opens. The picker is given the trimmed text to start from.
void TUIE3Sidoshenk::SBTitteliClick() {
    EditTitteli->setFocus();
    ShowPicker(pickers_, kPickTitle, [this] { return CreateTitlePicker(this, EditTitteli->text().trimmed()); });
}

void TUIE3Sidoshenk::PickAccepted(int pickCode) {
    if (pickCode == kPickTitle) {
        // The row must be read before ChildClosed releases the picker below. If it is null or not
        // a title, the cast gives null and the current title stays.
        std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(pickers_.Get(kPickTitle));
        if (auto* title = dynamic_cast<DO3Titteli*>(row.get())) {
            DO3Titteli::AssignRef(person_->Title, title);
            ShowTitle();
            EditTitteli->setFocus();
        }
    }
    ChildClosed(pickCode);
}

void TUIE3Sidoshenk::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

// Remembers the text on entry and resolves it on leaving only if it differs, so tabbing through
// the field causes no lookup. Events go on to the base class in either case.
bool TUIE3Sidoshenk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditTitteli) {
        const FieldFocus change = FieldFocusChange(event);
        if (change == FieldFocus::Entered)
            enteredTitle_ = EditTitteli->text();
        else if (change == FieldFocus::Left && EditTitteli->text() != enteredTitle_)
            EditTitteliExit();
    }
    return TVEK3Editdb::eventFilter(watched, event);
}

} // namespace orvel
