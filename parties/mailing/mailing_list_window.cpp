/*
 * Lists the named mailing lists and edits the one name each of them carries. The list window also
 * serves as a picker, which BuildMailingListPicker opens in name order and in pick mode. Searching
 * and positioning both end in GotoListName, which needs the name index, and the asking window
 * reads the chosen row through ReadCurrentList.
 */
#include "parties/mailing/mailing_list_window.h"

#include "data/parties/mailing_business.h"
#include "data/parties/party_tables.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>

namespace orvel {

namespace {

// The picker opens on the same index that GotoListName checks for, so positioning it needs no
// change of index.
const QString kNameIndex = QStringLiteral("UNQ_POSTLISTA");

} // namespace

TUIL3Postlista::TUIL3Postlista(QWidget* owner) : TVEK3Tablelist(owner) {
    setObjectName(QStringLiteral("TUIL3Postlista"));
    setWindowTitle(QStringLiteral("Postituslistat"));
    WindowId = ListWindowId::TUIL3Postlista;
    Grid = new TVEK3Grid(this);
    setCentralWidget(Grid);
    AttachBusiness();
    InitWindow();
    SetupColumns();
    MenuHHae->setText(QStringLiteral("&Hae postituslista"));
    resize(420, 480);
}

std::unique_ptr<CVEK3Business> TUIL3Postlista::CreateBusinessObject() {
    return std::make_unique<CBUS3Postlista>(std::make_unique<TDB3Postlista>());
}

std::unique_ptr<TVEK3Editdb> TUIL3Postlista::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Postlista>(this, isNew, Business->GetDao()->GetDataObject());
}

void TUIL3Postlista::SetupColumns() {
    if (ColumnsBuilt == 0)
        AddGridColumn(QStringLiteral("POSTLISTANIMI"), 1, QStringLiteral("Postituslista"), 40);
}

void TUIL3Postlista::SearchByCode() {
    // The seed fills this prompt only; it is emptied before the prompt runs, so a cancel drops it
    // too.
    QString text = SearchSeed;
    SearchSeed.clear();
    OwnWindowScope scope(this);
    if (RunSearchPrompt(this, QStringLiteral("Haetaan postituslistaa"), QStringLiteral("Anna nimi"), 30, text, 1) &&
        !text.isEmpty())
        GotoListName(text);
}

void TUIL3Postlista::SearchByName() {
    SearchByCode();
}

void TUIL3Postlista::GotoListName(const QString& name) {
    // The nearest seek runs on the current index: a list opened in another
    // order is put on the name index first, or the name would be sought as
    // a record id.
    if (store::Cursor* cursor = ListCursor(); cursor != nullptr && cursor->IndexName() != kNameIndex) {
        Table()->SetIndexName(kNameIndex);
        if (Grid != nullptr)
            Grid->Reload();
    }
    // Names are sought in upper case, so kevät is looked up as KEVÄT. The seek moves only the
    // cursor, and the grid has to be told to follow.
    Business->GetDao()->GotoNearestCodeText(name.toUpper());
    if (Grid != nullptr)
        Grid->FollowCursor();
}

std::unique_ptr<DO3Postlista> TUIL3Postlista::ReadCurrentList() {
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO3Postlista*>(Business->GetDao())->ReadCurrent();
}

TUIE3Postlista::TUIE3Postlista(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record)
    : TVEK3Editdb(ownerList, newMode, record) {
    setObjectName(QStringLiteral("TUIE3Postlista"));
    PageForm->setTabText(0, QStringLiteral("Postituslista"));
    auto* layout = new QGridLayout(TabSivu1);
    EditNimi = new QLineEdit(TabSivu1);
    EditNimi->setObjectName(QStringLiteral("EditNimi"));
    EditNimi->setMaxLength(30);
    EditNimi->setMinimumWidth(260);
    AddFieldRow(layout, QStringLiteral("LabelNimi"), QStringLiteral("Postituslista"), EditNimi);
    layout->setRowStretch(1, 1);
    // The caption changes when the field is left or Enter is pressed, not at each letter.
    connect(EditNimi, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
}

DO3Postlista* TUIE3Postlista::Row() const {
    return static_cast<DO3Postlista*>(GetRecordObject());
}

std::uint8_t TUIE3Postlista::IsModified() {
    // setText clears this flag in Qt, so loading the record is no change, while typing is.
    return EditNimi->isModified() ? 1 : 0;
}

std::uint8_t TUIE3Postlista::ValidateFields() {
    // 1 accepts the name, and a name of spaces alone gives 0 like an empty one. Trimming serves
    // this check and the caption; the record gets the text as typed.
    return EditNimi->text().trimmed().isEmpty() ? 0 : 1;
}

void TUIE3Postlista::ClearModified() {
    EditNimi->setModified(false);
}

void TUIE3Postlista::FocusFirstField() {
    EditNimi->setFocus();
}

void TUIE3Postlista::UpdateCaption() {
    const QString name = EditNimi->text().trimmed();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Postituslista : ") : QStringLiteral("Postituslista : ") + name);
}

void TUIE3Postlista::ObjectToFields() {
    EditNimi->setText(Row()->POSTLISTANIMI);
}

void TUIE3Postlista::FieldsToObject() {
    Row()->POSTLISTANIMI = EditNimi->text();
}

QWidget* BuildMailingListPicker(QWidget* owner, const QString& name) {
    auto list = std::make_unique<TUIL3Postlista>(owner);
    list->OpenTableWithIndex(kNameIndex);
    // The window id doubles as the pick code, which TUIL3Sidostarra compares in PickAccepted.
    list->SetPickMode(list->WindowId);
    if (!name.isEmpty())
        list->GotoListName(name);
    // Up to here an exception would still free the window; from now on the caller holds it.
    return list.release();
}

} // namespace orvel
