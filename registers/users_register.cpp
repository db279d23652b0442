/*
 * Lists the users of the program and edits one user at a time. The list shows the view
 * TDV3Kayttaja, whose name column is not stored but looked up through StaffNameLookup, a cache
 * that is emptied on refresh and on save. A user's record id is the id of the staff member, so
 * choosing a person in the editor also decides the key under which the user is saved. On saving,
 * the editor first compares the two passwords, FieldsToObject moves the fields into the data
 * object, and the list refuses a login id that another user holds before the base class stores the
 * row.
 */
#include "registers/users_register.h"

#include "core/message_catalogue.h"
#include "data/frames/dao.h"
#include "data/frames/table_frame.h"
#include "data/registers/login_hash.h"
#include "data/registers/register_objects_staff.h"
#include "data/session.h"
#include "platform/store/store_error.h"
#include "platform/ui/form_building.h"
#include "registers/registers_log.h"
#include "shell/dialogs/field_checks.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/help.h"
#include "shell/menus/window_ids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace orvel {

namespace {

// "K&äyttäjät" of the file menu.
constexpr int kUsersMenuLevel = 0;
// The editor recognises its staff picker by this number, both when a choice is accepted and when
// the window closes.
constexpr int kStaffPickId = 41;
// The engine's duplicate-key code: the caption followed by " on jo olemassa !!!".
constexpr int kDuplicateKey = 9729;
constexpr int kCalcNameLength = 30;
// No stored field has this name: the grid gets its text from the column's own function, a search
// gets it from GetFieldUpperText.
const QString kCalcName = QStringLiteral("CALC_NIMI");

// The position in the array is the stored level, and the editor turns the chosen text back into a
// level by comparing it, so the order must stay and the names must differ from each other.
const std::array<QString, 4> kLevelNames = {QStringLiteral("Pääkäyttäjä"), QStringLiteral("Reskontrakäyttäjä"),
                                            QStringLiteral("Myyjäkäyttäjä"), QStringLiteral("Varastokäyttäjä")};

// The layout must already be installed on a widget, which becomes the parent of the edit.
QLineEdit* AddLineRow(QGridLayout* layout, const QString& name, const QString& labelName, const QString& caption,
                      int maxLength) {
    auto* edit = new QLineEdit(layout->parentWidget());
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // Room for the limit plus two characters, but for no more than 36: a limit of 10 gives 12
    // character widths, a limit of 50 gives 36, each with 16 pixels added.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * std::min(maxLength + 2, 36) + 16);
    AddFieldRow(layout, labelName, caption, edit);
    return edit;
}

} // namespace

QString UserLevelName(int level) {
    // Negative levels have to be caught before the cast below, which would turn them into huge
    // unsigned indexes.
    if (level < 0 || level >= static_cast<int>(kLevelNames.size()))
        return {};
    return kLevelNames[static_cast<std::size_t>(level)];
}

std::int16_t ParseUserLevel(const QString& name) {
    for (std::size_t level = 0; level < kLevelNames.size(); ++level) {
        if (kLevelNames[level] == name)
            return static_cast<std::int16_t>(level);
    }
    // Lies outside the name table, so UserLevelName gives an empty name for it in return. An empty
    // level box also ends here.
    return 9;
}

// ---- the view ----

StaffNameLookup::StaffNameLookup() = default;
StaffNameLookup::~StaffNameLookup() = default;

// Answers from the cache where it can. The staff table is opened at the first id not yet kept and
// stays open for later ones, so a repaint of the list costs no further reads.
QString StaffNameLookup::NameOf(std::int32_t personId) {
    // Id 0 means that no person is set; it is neither looked up nor kept.
    if (personId == 0)
        return {};
    const auto kept = names_.find(personId);
    if (kept != names_.end())
        return kept->second;
    QString name;
    // Painting asks for these: a read that fails is an empty cell, never an exception.
    try {
        if (!table_) {
            table_ = std::make_unique<TDB3Henkkunta>();
            table_->OpenTable();
        }
        if (table_->GotoId(personId)) {
            // The cut applies to the joined text: a surname of 12 characters and first names of 20
            // make 33, of which the last three are dropped.
            if (const std::unique_ptr<DO3Henkkunta> person = ReadNewAs<DO3Henkkunta>(*table_))
                name = (person->SUKUNIMI + QLatin1Char(' ') + person->ETUNIMET).left(kCalcNameLength);
        }
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "staff member" << personId << "could not be read:" << error.what();
        // Drops the table after a failure, so the next unknown id starts with a newly opened one.
        table_.reset();
    }
    // Empty names are kept too. A person who is missing or could not be read is therefore not
    // tried again at each repaint, only after Clear.
    names_.emplace(personId, name);
    return name;
}

void StaffNameLookup::Clear() {
    names_.clear();
    table_.reset();
}

// The status filter is set on the table that the base class has just opened, so the order of the
// two calls matters.
void TDV3Kayttaja::OpenTable() {
    TDB3Kayttaja::OpenTable();
    ApplyFilter(CVEK3Dao::MakeStatusFilter(0));
}

QString TDV3Kayttaja::GetFieldUpperText(const QString& field) {
    if (field.compare(kCalcName, Qt::CaseInsensitive) == 0) {
        // A user row's record id is the staff member's id.
        const std::unique_ptr<DA3OrvelDbObj> user = ReadNew();
        // Goes through the same cache as the grid column, so a search compares the names the list
        // shows, cut to the same length. A row that cannot be read counts as empty text.
        return user ? DL3Henkkunta.NameOf(user->RecordId).toUpper() : QString();
    }
    return TDB3Kayttaja::GetFieldUpperText(field);
}

// ---- the list ----

bool TUIL4Kayttaja::SortByText = false;

const CodeRegisterDeclaration& TUIL4Kayttaja::Declaration() {
    // Built once at the first call; the reference returned stays valid for the rest of the
    // program.
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s;
        s.windowId = ListWindowId::TUIL4Kayttaja;
        s.title = QStringLiteral("Käyttäjät");
        s.registerName = QStringLiteral("Käyttäja");
        s.codeWord = QStringLiteral("tunnuksella");
        s.textWord = QStringLiteral("nimellä");
        // One order only: the list is never sorted by name.
        s.codeIndex = QStringLiteral("UNQ_KAYTTAJA");
        s.textIndex = QStringLiteral("UNQ_KAYTTAJA");
        s.codeField = QStringLiteral("LOGINTUNNUS");
        s.textField = kCalcName;
        s.codeSearch = {QStringLiteral("Haetaan käyttäjää"), QStringLiteral("Anna käyttäjätunnus"), 12, 1};
        s.textSearch = {QStringLiteral("Haetaan käyttäjää"), QStringLiteral("Anna nimi"), 35, 1};
        s.menuLevel = kUsersMenuLevel;
        s.transactionType = 3;
        // Has to create a TDV3Kayttaja, because View() casts the list's view to that type without
        // a check.
        s.makeView = [] { return std::make_unique<TDV3Kayttaja>(); };
        return s;
    }();
    return declaration;
}

TUIL4Kayttaja::TUIL4Kayttaja(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Kayttaja"));
    // Puts the shared flag back, so the next list also starts in order of login id.
    SortByText = false;
    // Both sort methods are empty in this class, so the sort menu would do nothing.
    MenuLajittelu->menuAction()->setVisible(false);
    SetupColumns();
}

void TUIL4Kayttaja::SetupColumns() {
    // Guards against a second call, which would add the columns twice.
    if (DBGridFrame->ColumnsBuilt == 1)
        return;
    TDV3Kayttaja* view = View();
    DBGridFrame->AddColumn(
        {QStringLiteral("LOGINTUNNUS"), QStringLiteral("Käyttäjätunnus"), 14, Qt::AlignLeft, {}, {}, {}});
    // The column's function keeps a plain pointer to the view and takes the name from its cache by
    // HENKKUNTAID, so the view must live as long as the grid asks for cells.
    DBGridFrame->AddColumn(
        {kCalcName, QStringLiteral("Nimi"), 36, Qt::AlignLeft, {}, {}, [view](const GridRowValues& row) {
             return store::Value(view->DL3Henkkunta.NameOf(
                 static_cast<std::int32_t>(row.Field(QStringLiteral("HENKKUNTAID")).ToInt())));
         }});
}

std::unique_ptr<TVEK4Editdb> TUIL4Kayttaja::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Kayttaja>(this, isNew);
}

void TUIL4Kayttaja::SearchOtherField() {
    QString text = SearchSeed;
    const RegisterSearchPrompt& p = declaration().textSearch;
    const bool accepted =
        WithOwnWindow([&] { return RunSearchPrompt(this, p.caption, p.label, p.maxLength, text, p.textMode); });
    // A cancelled prompt, an empty text or an empty list leaves the current row where it is.
    if (!accepted || text.isEmpty() || IsEmpty())
        return;
    // From the first row on; without a match message 10 and the first row.
    ViewTable->VEKTable.First();
    ViewTable->SearchText(kCalcName, text);
    Grid->FollowCursor();
}

std::uint8_t TUIL4Kayttaja::RefreshList() {
    // Emptied before the rows are read again; otherwise staff members renamed in the meantime
    // would keep their old names in the list.
    View()->DL3Henkkunta.Clear();
    return CodeRegisterList::RefreshList();
}

int TUIL4Kayttaja::SaveFromEditor() {
    // A save can put another person on the row, so the names are looked up afresh afterwards.
    View()->DL3Henkkunta.Clear();
    return CodeRegisterList::SaveFromEditor();
}

// Returns 1 when the save is refused here. Without a user object, or when editing is not allowed,
// it leaves the decision to the base class and makes no check of its own.
int TUIL4Kayttaja::SaveEditor() {
    auto* user = Editor != nullptr ? dynamic_cast<DO3Kayttaja*>(Editor->dataObject()) : nullptr;
    if (user == nullptr || !EditingAllowed() || Editor->readOnly())
        return CodeRegisterList::SaveEditor();
    // Must run before the lookup: it trims the login id and turns it into upper case, the form in
    // which it is searched and stored.
    Editor->FieldsToObject();
    // The log-in finds ids without regard to case, so ids must differ in
    // more than case: rows stored before ids were kept in upper case are
    // compared too. The user being changed is the list's current row.
    std::int32_t editedId = -1;
    // For a new user editedId stays -1, so a row that holds the login id counts as another user.
    // For a change the id is read from the stored row, not from the edited object, whose RecordId
    // FieldsToObject has just set to the chosen person. With row 12 being changed, a holder 12 is
    // the user himself and passes, while a holder 15 is refused.
    if (Editor->GetNewMode() != 1) {
        const std::unique_ptr<DA3OrvelDbObj> edited = ViewTable->ReadNew();
        if (!edited)
            return 1; // ReadNew has logged why the row could not be read
        editedId = edited->RecordId;
    }
    try {
        // A table of its own, so the search does not move the current row of the list, which is
        // the row being changed.
        TDB3Kayttaja users;
        users.OpenTable();
        std::unique_ptr<DA3OrvelDbObj> holder;
        if (users.LocateActiveText(QStringLiteral("LOGINTUNNUS"), user->LOGINTUNNUS) &&
            (holder = users.ReadNew()) != nullptr && holder->RecordId != editedId) {
            // Reports the clash with the same code that the engine uses for a duplicate key.
            ShowTableEngineError(kDuplicateKey, ViewTable->Caption);
            return 1;
        }
    } catch (const std::exception&) {
        // The table's own message has been shown.
        return 1;
    }
    return CodeRegisterList::SaveEditor();
}

// ---- the editor ----

TUIE4Kayttaja::TUIE4Kayttaja(QWidget* ownerList, std::uint8_t newMode) : TVEK4Editdb(ownerList, newMode) {
    setObjectName(QStringLiteral("TUIE4Kayttaja"));
    PageForm->setTabText(0, QStringLiteral("Käyttäjä"));
    auto* layout = new QGridLayout(TabSivu1);
    layout->setColumnStretch(1, 1);
    EditTunnus = AddLineRow(layout, QStringLiteral("EditTunnus"), QStringLiteral("LblTunnus"),
                            QStringLiteral("Käyttäjätunnus"), kLoginIdMaxLength);
    // Minimum and maximum width are equal, so the field does not stretch with the window.
    EditTunnus->setMaximumWidth(EditTunnus->minimumWidth());

    auto* personRow = new QWidget(TabSivu1);
    auto* personLine = new QHBoxLayout(personRow);
    personLine->setContentsMargins(0, 0, 0, 0);
    EditKayttaja = new QLineEdit(personRow);
    EditKayttaja->setObjectName(QStringLiteral("EditKayttaja"));
    EditKayttaja->setMaxLength(35);
    // The name comes from the person chosen; typing in it would store nothing.
    EditKayttaja->setReadOnly(true);
    EditKayttaja->setMinimumWidth(EditKayttaja->fontMetrics().averageCharWidth() * 36 + 16);
    SBMyynhenk = new QToolButton(personRow);
    SBMyynhenk->setObjectName(QStringLiteral("SBMyynhenk"));
    SBMyynhenk->setText(QStringLiteral("…"));
    SBMyynhenk->setToolTip(QStringLiteral("Näytä henkilökunta"));
    // Clicking the button leaves the focus where it was; SBMyynhenkClick itself moves it to the
    // name field.
    SBMyynhenk->setFocusPolicy(Qt::NoFocus);
    personLine->addWidget(EditKayttaja, 1);
    personLine->addWidget(SBMyynhenk);
    QLabel* nameLabel = AddFieldRow(layout, QStringLiteral("LblKayttaja"), QStringLiteral("Nimi"), personRow);
    // The row was added with a container widget, so the label has to be pointed at the edit inside
    // it.
    nameLabel->setBuddy(EditKayttaja);

    EditSala1 = AddLineRow(layout, QStringLiteral("EditSala1"), QStringLiteral("LblSala1"), QStringLiteral("Salasana"),
                           kPasswordMaxLength);
    EditSala2 = AddLineRow(layout, QStringLiteral("EditSala2"), QStringLiteral("LblSala2"),
                           QStringLiteral("Salasana uudelleen"), kPasswordMaxLength);
    for (QLineEdit* password : {EditSala1, EditSala2}) {
        password->setEchoMode(QLineEdit::Password);
        password->setMaximumWidth(password->minimumWidth());
    }
    CmbKayttooikeus = new QComboBox(TabSivu1);
    CmbKayttooikeus->setObjectName(QStringLiteral("CmbKayttooikeus"));
    AddFieldRow(layout, QStringLiteral("LblKayttooikeus"), QStringLiteral("Käyttöoikeus"), CmbKayttooikeus);
    CmbKayttooikeus->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->setAlignment(CmbKayttooikeus, Qt::AlignLeft);
    // The first unused row takes the spare height and keeps the fields at the top.
    layout->setRowStretch(layout->rowCount(), 1);
    FillLevelNames();

    connect(EditTunnus, &QLineEdit::editingFinished, this, [this] { EditTunnusAfterExit(); });
    connect(SBMyynhenk, &QToolButton::clicked, this, [this] { SBMyynhenkClick(); });
    MenuF5->setVisible(true);
    MenuPopupN3->setVisible(true);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

// The fields and the data object still exist while this body runs, so the password can be
// overwritten in both before their memory is released. The picker pointer is null if that window
// is already gone, and deleting null does nothing.
TUIE4Kayttaja::~TUIE4Kayttaja() {
    ClearPasswords();
    if (DO3Kayttaja* user = row())
        WipeString(user->Password);
    delete staffPicker_.data();
}

std::unique_ptr<DA3OrvelDbObj> TUIE4Kayttaja::CreateDataObject() {
    return std::make_unique<DO3Kayttaja>();
}

void TUIE4Kayttaja::FillLevelNames() {
    CmbKayttooikeus->clear();
    // The names come from UserLevelName, so that findText in ObjectToFields and ParseUserLevel in
    // FieldsToObject meet exactly the same texts.
    for (int level = 0; level <= 3; ++level)
        CmbKayttooikeus->addItem(UserLevelName(level));
}

void TUIE4Kayttaja::ClearPasswords() {
    // Overwritten first, so the typed text does not linger in the fields' buffers.
    for (QLineEdit* password : {EditSala1, EditSala2}) {
        password->setText(QString(password->text().size(), QLatin1Char(' ')));
        password->clear();
    }
}

// The edits report changes through Qt's modified flag. The level box has no such flag, so its
// level is compared with the one in the object.
std::uint8_t TUIE4Kayttaja::IsModified() {
    for (QLineEdit* edit : {EditTunnus, EditKayttaja, EditSala1, EditSala2}) {
        if (edit->isModified())
            return 1;
    }
    const DO3Kayttaja* user = row();
    return user != nullptr && ParseUserLevel(CmbKayttooikeus->currentText()) != user->Level ? 1 : 0;
}

void TUIE4Kayttaja::ClearModified() {
    for (QLineEdit* edit : {EditTunnus, EditKayttaja, EditSala1, EditSala2})
        edit->setModified(false);
}

// Returns 0 while something required is missing. For an existing user it accepts a password typed
// in one field only; PasswordsAgree is what stops that case.
std::uint8_t TUIE4Kayttaja::ValidateFields() {
    if (EditTunnus->text().trimmed().isEmpty() || EditKayttaja->text().trimmed().isEmpty() ||
        CmbKayttooikeus->currentText().isEmpty())
        return 0;
    // A new user needs a password; an existing one keeps its own when both are empty.
    if (NewMode == 1 && (EditSala1->text().trimmed().isEmpty() || EditSala2->text().trimmed().isEmpty()))
        return 0;
    return 1;
}

void TUIE4Kayttaja::FocusFirstField() {
    if (EditTunnus->isEnabled())
        EditTunnus->setFocus();
}

void TUIE4Kayttaja::UpdateCaption() {
    setWindowTitle(QStringLiteral("Käyttäja : ") + EditTunnus->text());
}

void TUIE4Kayttaja::ObjectToFields() {
    DO3Kayttaja* user = row();
    if (user == nullptr)
        return;
    EditTunnus->setText(user->LOGINTUNNUS);
    ClearPasswords();
    // Lowered in the object as well as on screen: a stored 5 becomes 3 in both, so IsModified sees
    // no difference merely because the user was opened.
    if (user->Level > 3)
        user->Level = 3;
    CmbKayttooikeus->setCurrentIndex(CmbKayttooikeus->findText(UserLevelName(user->Level)));
    ShowPersonName();
}

void TUIE4Kayttaja::FieldsToObject() {
    // Losing the focus makes a line edit finish its editing, so its handlers have run before the
    // values are read.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    DO3Kayttaja* user = row();
    if (user == nullptr)
        return;
    user->LOGINTUNNUS = EditTunnus->text().trimmed().toUpper();
    // The log-in trims what is typed, so the password is kept trimmed too.
    QString typed = EditSala1->text().trimmed();
    // An empty field means that the password stays as it is; the old one is overwritten only when
    // a new one replaces it.
    if (!typed.isEmpty()) {
        WipeString(user->Password);
        user->Password = typed;
    }
    WipeString(typed);
    user->Level = ParseUserLevel(CmbKayttooikeus->currentText());
    // The key is the person's id; no record id of its own is taken for it.
    user->RecordId = DO3Henkkunta::GetRefId(user->HENKKUNTA.get());
}

void TUIE4Kayttaja::ShowPersonName() {
    DO3Kayttaja* user = row();
    if (user == nullptr)
        return;
    EditKayttaja->setText(GetUserPersonName(*user));
    // setText resets Qt's modified flag, and nobody can type in this field, so a newly chosen
    // person counts as a change only through this line. ObjectToFields passes here too, so a
    // loaded user counts as modified until ClearModified runs.
    EditKayttaja->setModified(true);
}

// Two empty fields agree, which lets an existing user be saved without touching the password.
bool TUIE4Kayttaja::PasswordsAgree() {
    if (EditSala1->text() == EditSala2->text())
        return true;
    ShowErrorMessage(kErrorPasswordsDiffer);
    FocusField(EditSala1);
    return false;
}

// ValidateFields does not compare the passwords, so this handler and the two below do it before
// the base class goes on.
void TUIE4Kayttaja::BtnTaltClick(QObject* sender) {
    if (PasswordsAgree())
        TVEK4Editdb::BtnTaltClick(sender);
}

void TUIE4Kayttaja::BtnSeurClick() {
    if (PasswordsAgree())
        TVEK4Editdb::BtnSeurClick();
}

void TUIE4Kayttaja::BtnEdelClick() {
    if (PasswordsAgree())
        TVEK4Editdb::BtnEdelClick();
}

void TUIE4Kayttaja::SBMyynhenkClick() {
    EditKayttaja->setFocus();
    // One picker at a time: a second click brings the open one to the front.
    if (staffPicker_) {
        staffPicker_->raise();
        staffPicker_->activateWindow();
        return;
    }
    DO3Kayttaja* user = row();
    // The code of the present person is handed to the picker; it is empty when the user has none
    // yet.
    const QString code = user != nullptr && user->HENKKUNTA ? user->HENKKUNTA->TUNNUS : QString();
    staffPicker_ = CreateStaffPicker(this, code, 1);
    if (staffPicker_)
        staffPicker_->show();
}

void TUIE4Kayttaja::MenuF5Click() {
    // The key does something only while the name field has the focus.
    if (focusWidget() == EditKayttaja)
        SBMyynhenkClick();
}

void TUIE4Kayttaja::PersonPicked() {
    DO3Kayttaja* user = row();
    auto* list = qobject_cast<TVEK4Tableform*>(staffPicker_.data());
    if (user == nullptr || list == nullptr)
        return;
    std::unique_ptr<DA3OrvelDbObj> picked = list->CreateCurrentObject();
    // Covers both a null object, when no row could be read, and an object of another type; the
    // user then keeps the present person.
    if (dynamic_cast<DO3Henkkunta*>(picked.get()) == nullptr)
        return;
    // FieldsToObject later takes the user's record id from this reference.
    DO3Henkkunta::AssignRef(user->HENKKUNTA, picked.get());
    EditSala1->setFocus();
    ShowPersonName();
}

void TUIE4Kayttaja::PickAccepted(int pickCode) {
    if (pickCode != kStaffPickId)
        return;
    // The choice is read from the picker's current row, so this must come before ChildClosed,
    // which deletes the picker.
    PersonPicked();
    ChildClosed(kStaffPickId);
}

void TUIE4Kayttaja::ChildClosed(int windowId) {
    if (windowId != kStaffPickId)
        return;
    delete staffPicker_.data();
    staffPicker_ = nullptr;
}

QWidget* CreateUsersWindow(QWidget* owner) {
    // The unique_ptr deletes the list if opening it throws; after release the caller has the
    // window.
    auto list = std::make_unique<TUIL4Kayttaja>(owner, 0);
    list->OpenSorted();
    return list.release();
}

} // namespace orvel
