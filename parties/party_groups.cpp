/*
 * Shows the groups of one party type in a list that doubles as a picker, and edits a single group
 * by code and name. A PartyGroupTexts record supplies the party type, captions, window id and
 * editor maker, so customer and supplier groups share this code. The list hands its DAO's data
 * object to the editor, which loads it in ObjectToFields and writes it back in FieldsToObject. A
 * search asks for a code and moves the DAO's cursor, after which the grid follows.
 */
#include "parties/party_groups.h"

#include "core/message_catalogue.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_views.h"
#include "platform/ui/form_building.h"
#include "shell/menus/help.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvel {

// Only a reference to texts is kept, so the record must outlive the window. The business object
// and the columns are set up before the index is named and InitWindow runs.
PartyGroupList::PartyGroupList(QWidget* owner, const PartyGroupTexts& texts) : PartyTableList(owner), texts_(texts) {
    setObjectName(QString::fromLatin1(texts.listName));
    setWindowTitle(QString::fromUtf8(texts.listCaption));
    WindowId = texts.windowId;
    connect(TBApua, &QAction::triggered, this, [] { ShowHelpContents(); });
    Grid = new TVEK3Grid(this);
    AttachBusiness();
    SetupColumns();
    Table()->SetIndexName(QStringLiteral("UNQ_SIDOSLAJI"));
    resize(480, 420);
    InitWindow();
}

std::unique_ptr<CVEK3Business> PartyGroupList::CreateBusinessObject() {
    return std::make_unique<CBUS3Sidoslaji>(std::make_unique<PartyGroupView>(texts_.partyType, nullptr));
}

// The editor works on the DAO's own data object rather than a copy, so what FieldsToObject writes
// is seen by the DAO at once.
std::unique_ptr<TVEK3Editdb> PartyGroupList::CreateEditor(std::uint8_t isNew) {
    return texts_.makeEditor(this, static_cast<DO3Sidoslaji*>(Business->GetDao()->GetDataObject()), isNew);
}

void PartyGroupList::SetupColumns() {
    AddGridColumn(QStringLiteral("SIDOSLAJITUNNUS"), 0, QStringLiteral("Tunnus"), 9);
    AddGridColumn(QStringLiteral("SIDOSLAJINIMI"), 1, QString::fromUtf8(texts_.groupWord), 32);
}

std::unique_ptr<DA3OrvelDbObj> PartyGroupList::ReadPickedRow() {
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO3Sidoslaji*>(Business->GetDao())->ReadCurrent();
}

void PartyGroupList::SearchGroup() {
    if (IsEmpty())
        return;
    const std::optional<QString> text =
        AskSearch(QString::fromUtf8(texts_.searchCaption), QStringLiteral("Anna ryhmätunnus"), 3, 1);
    if (!text || text->trimmed().isEmpty())
        return;
    bool isNumber = false;
    const int code = text->trimmed().toInt(&isNumber);
    // Text such as "12a", or a number too large for int, fails the conversion and is shown back to
    // the user.
    if (!isNumber) {
        ShowErrorMessage(kTextOnly, QStringLiteral("'%1' ei ole kelvollinen kokonaisluku").arg(text->trimmed()));
        return;
    }
    GotoCode(static_cast<std::int16_t>(code));
}

void PartyGroupList::GotoCode(std::int16_t code) {
    if (IsEmpty())
        return;
    Business->GetDao()->GotoNearestCodeInt(code);
    // The DAO moved only its cursor; the grid has to be told to show the new row.
    if (Grid != nullptr)
        Grid->FollowCursor();
}

// The group stays owned by the caller and must live as long as the editor. The fields are created
// before ResetRecord and FocusFirstField, because the overrides of this class use them without a
// null check.
PartyGroupEditor::PartyGroupEditor(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode,
                                   const PartyGroupTexts& texts)
    : TVEK3Editdb(ownerList, newMode, group), group_(group), texts_(texts) {
    setObjectName(QString::fromLatin1(texts.editorName));
    PageForm->setTabText(0, QString::fromUtf8(texts.groupWord));
    auto* grid = new QGridLayout(TabSivu1);
    NumTunnus = new QLineEdit(TabSivu1);
    NumTunnus->setObjectName(QStringLiteral("NumTunnus"));
    SetPictureMask(NumTunnus, QStringLiteral("999"));
    AddFieldRow(grid, QStringLiteral("LblTunnus"), QStringLiteral("Ryhmätunnus"), NumTunnus);
    EditNimi = new QLineEdit(TabSivu1);
    EditNimi->setObjectName(QStringLiteral("EditNimi"));
    EditNimi->setMaxLength(30);
    EditNimi->setMinimumWidth(EditNimi->fontMetrics().averageCharWidth() * 32);
    AddFieldRow(grid, QStringLiteral("LblNimi"), QStringLiteral("Ryhmänimi"), EditNimi);
    grid->setRowStretch(2, 1);
    connect(EditNimi, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    ResetRecord(1);
    FocusFirstField();
}

// QLineEdit sets its modified flag on typing and clears it in setText, so loading a record does
// not count as a change.
std::uint8_t PartyGroupEditor::IsModified() {
    return NumTunnus->isModified() || EditNimi->isModified() ? 1 : 0;
}

// Returns 1 when both fields hold more than blanks; a typed code of 0 is accepted.
std::uint8_t PartyGroupEditor::ValidateFields() {
    return NumTunnus->text().trimmed().isEmpty() || EditNimi->text().trimmed().isEmpty() ? 0 : 1;
}

void PartyGroupEditor::ClearModified() {
    NumTunnus->setModified(false);
    EditNimi->setModified(false);
}

void PartyGroupEditor::FocusFirstField() {
    NumTunnus->setFocus();
}

void PartyGroupEditor::UpdateCaption() {
    const QString word = QString::fromUtf8(texts_.groupWord);
    // With the name "Tukku" a customer group's caption reads "Asiakasryhmä : Tukku"; without a
    // name the group word stands alone.
    setWindowTitle(EditNimi->text().isEmpty() ? word : word + QStringLiteral(" : ") + EditNimi->text());
}

void PartyGroupEditor::ObjectToFields() {
    // A new group shows an empty code, which ValidateFields rejects until one is typed. A stored
    // group whose code is 0 shows "0".
    NumTunnus->setText(
        group_->RecordId == 0 && group_->SIDOSLAJITUNNUS == 0 ? QString() : QString::number(group_->SIDOSLAJITUNNUS));
    EditNimi->setText(group_->SIDOSLAJINIMI);
}

void PartyGroupEditor::FieldsToObject() {
    group_->SIDOSLAJITUNNUS = static_cast<std::int16_t>(NumTunnus->text().trimmed().toInt());
    group_->SIDOSLAJINIMI = EditNimi->text();
    // The type has no field on the page; setting it here gives a new group the type of its list.
    group_->SIDOSTYYPPI = texts_.partyType;
}

} // namespace orvel
