/*
 * Lists the number series and lets the user change the next number of one. The list window builds
 * its data access in CreateBusinessObject and hands the record object from there to the editor in
 * CreateEditor. The editor moves the record into its fields with ObjectToFields and back with
 * FieldsToObject, and ValidateFields refuses an empty or zero number. Adding and deleting are
 * closed off both in the menus and in the methods behind them.
 */
#include "registers/number_series_window.h"

#include "core/runs_at_start.h"
#include "data/frames/table_frame.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/help.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>

namespace orvel {

// ---- TUIL3Numesarj ----

TUIL3Numesarj::TUIL3Numesarj(QWidget* owner) : TVEK3Tablelist(owner) {
    // InitWindow and SetupColumns are virtual, but during construction the calls reach this
    // class's versions and not those of a class derived from it.
    setObjectName(QStringLiteral("TUIL3Numesarj"));
    Grid = new TVEK3Grid(this);
    Grid->setObjectName(QStringLiteral("DBGridFrame"));
    AttachBusiness();
    InitWindow();
    SetupColumns();
    for (QAction* item : {TBLisaa, SeparatorS1, MenuMLisaa, MenuMN1, MenuMPoista}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    connect(TBApua, &QAction::triggered, this, [this] { TBApuaClick(); });
}

void TUIL3Numesarj::InitWindow() {
    WindowId = ListWindowId::TUIL3Numesarj;
    setWindowTitle(QStringLiteral("Numerosarjat"));
    TVEK3Tablelist::InitWindow();
}

void TUIL3Numesarj::SetupColumns() {
    // Keeps a second call from adding the two columns again.
    if (ColumnsBuilt == 1)
        return;
    AddGridColumn(QStringLiteral("SELITE"), 1, QStringLiteral("Selite"), 35);
    AddGridColumn(QStringLiteral("LUKUARVO"), 0, QStringLiteral("Lukuarvo"), 13);
}

// The business object takes ownership of the data access object, and the caller takes ownership of
// the business object.
std::unique_ptr<CVEK3Business> TUIL3Numesarj::CreateBusinessObject() {
    return std::make_unique<CBUS3Numesarj>(std::make_unique<TDV3Numesarj>());
}

// Takes the record object through Business, so the business object must be attached before an
// editor is opened.
std::unique_ptr<TVEK3Editdb> TUIL3Numesarj::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Numesarj>(this, isNew, Business->GetDao()->GetDataObject());
}

// A request for a new record ends here, whichever way it came; other values open the editor for a
// change, with 0 passed on.
void TUIL3Numesarj::OpenEditor(std::uint8_t isNew) {
    if (isNew == 1)
        return;
    TVEK3Tablelist::OpenEditor(0);
}

// Disables the delete item after the base version has run, so the base cannot leave it enabled
// when the list has rows.
void TUIL3Numesarj::UpdateMenuItems(bool isEmpty) {
    TVEK3Tablelist::UpdateMenuItems(isEmpty);
    MenuMPoista->setEnabled(false);
}

void TUIL3Numesarj::SearchByCode() {
    QString text = SearchSeed;
    bool accepted = false;
    {
        // The braces end the scope as soon as the prompt closes, before the table is searched.
        OwnWindowScope scope(this);
        accepted =
            RunSearchPrompt(this, QStringLiteral("Haetaan numerosarjaa"), QStringLiteral("Anna nimi"), 25, text, 1);
    }
    // A cancelled prompt, an empty text or an empty list leaves the cursor where it is.
    if (!accepted || text.isEmpty() || IsEmpty())
        return;
    // The series have no code: the first description that begins with the
    // text, in any case; a miss stays put.
    Table()->LocatePartialText(QStringLiteral("SELITE"), text.toUpper());
    // The search moves the table's cursor, and the grid has to be told to show that row.
    Grid->FollowCursor();
}

void TUIL3Numesarj::SearchByName() {
    SearchByCode();
}

void TUIL3Numesarj::TBApuaClick() {
    ShowHelpContents();
}

// ---- TUIE3Numesarj ----

TUIE3Numesarj::TUIE3Numesarj(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* recordObject)
    : TVEK3Editdb(ownerList, newMode, recordObject) {
    setObjectName(QStringLiteral("TUIE3Numesarj"));
    PageForm->setTabText(0, QStringLiteral("Lukuarvo"));
    auto* layout = new QGridLayout(TabSivu1);
    EditSarja = new QLineEdit;
    EditSarja->setObjectName(QStringLiteral("EditSarja"));
    EditSarja->setMaxLength(25);
    // The description is for display; FieldsToObject does not write it back.
    EditSarja->setEnabled(false);
    EditSarja->setMinimumWidth(EditSarja->fontMetrics().averageCharWidth() * 25 + 16);
    AddFieldRow(layout, QStringLiteral("LblSarja"), QStringLiteral("Numerosarja"), EditSarja);
    // Nine digits reach exactly 999999999, which fits in the 32-bit LUKUARVO that FieldsToObject
    // casts to.
    NumArvo = new NumberEdit(0, 0, 999999999);
    NumArvo->setObjectName(QStringLiteral("NumArvo"));
    NumArvo->setMaxLength(9);
    NumArvo->setMaximumWidth(NumArvo->fontMetrics().averageCharWidth() * 11 + 16);
    AddFieldRow(layout, QStringLiteral("LblArvo"), QStringLiteral("Lukuarvo"), NumArvo);
    layout->setRowStretch(layout->rowCount(), 1);
    connect(BtnApua, &QPushButton::clicked, this, [this] { BtnApuaClick(); });

    ResetRecord(1);
    FocusFirstField();
    FitToControls(BtnTalt, BtnEdel, 50, 30);
}

// The number is the only field open to editing, so it alone decides.
std::uint8_t TUIE3Numesarj::IsModified() {
    return NumArvo->isModified() ? 1 : 0;
}

// The condition covers both tests: blank text or 0 gives 0, refused, while 5 gives 1, accepted.
std::uint8_t TUIE3Numesarj::ValidateFields() {
    return NumArvo->text().trimmed().isEmpty() || NumArvo->Value() == 0 ? 0 : 1;
}

void TUIE3Numesarj::ClearModified() {
    NumArvo->setModified(false);
}

void TUIE3Numesarj::FocusFirstField() {
    NumArvo->setFocus();
}

// Reads the description from the field, so the caption is right only after ObjectToFields has
// filled it.
void TUIE3Numesarj::UpdateCaption() {
    setWindowTitle(QStringLiteral("Numerosarja : ") + EditSarja->text());
}

// Without a record of the right type the description is empty and the number 0, a value
// ValidateFields refuses.
void TUIE3Numesarj::ObjectToFields() {
    const DO3Numesarj* row = series();
    EditSarja->setText(row != nullptr ? row->SELITE : QString());
    NumArvo->SetValue(row != nullptr ? row->LUKUARVO : 0, true);
}

void TUIE3Numesarj::FieldsToObject() {
    // The number being typed is taken first.
    focusNextChild();
    // series() is null when the record is missing or of another type, and then nothing is written.
    if (DO3Numesarj* row = series())
        row->LUKUARVO = static_cast<std::int32_t>(NumArvo->Value());
}

void TUIE3Numesarj::BtnApuaClick() {
    ShowHelpContents();
}

// Registers under the same id that InitWindow gives the window.
ORVEL_RUNS_AT_START void RegisterNumberSeriesWindow() {
    RegisterMenuWindow<TUIL3Numesarj>(ListWindowId::TUIL3Numesarj);
}

} // namespace orvel
