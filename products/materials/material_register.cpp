/*
 * Lists the materials in a table window and edits one of them in a dialog. The list supplies the
 * business object and the editor through overrides, and the editor works on the DAO's own data
 * object, copying its code and name into line edits and back. Codes are upper-cased both on saving
 * and on searching, so the two agree. The same list, opened on its code index in pick mode, serves
 * other windows as a picker.
 */
#include "products/materials/material_register.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/products/materials.h"
#include "platform/ui/form_building.h"
#include "products/products_logging.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/window_ids.h"

#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>

namespace orvel {

TUIL3Materiaali::TUIL3Materiaali(QWidget* owner) : TVEK3Tablelist(owner) {
    setObjectName(QStringLiteral("TUIL3Materiaali"));
    setWindowTitle(QStringLiteral("Materiaalit"));
    WindowId = ListWindowId::TUIL3Materiaali;
    Grid = new TVEK3Grid(this);
    setCentralWidget(Grid);
    // Run from this constructor, these steps can reach the overrides of this class; a virtual call
    // made while the base is still being constructed would not.
    AttachBusiness();
    InitWindow();
    SetupColumns();
    MenuTSahkoinen = new QAction(QStringLiteral("Tulosta sä&hköinen"), this);
    MenuTSahkoinen->setObjectName(QStringLiteral("MenuTSahkoinen"));
    MenuTiedosto->insertAction(MenuTN1, MenuTSahkoinen);
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });
    MenuHHae->setText(QStringLiteral("&Hae materiaali"));
    resize(420, 480);
}

std::unique_ptr<CVEK3Business> TUIL3Materiaali::CreateBusinessObject() {
    return std::make_unique<CBUS3Materiaali>(std::make_unique<TDV3Materiaali>());
}

std::unique_ptr<TVEK3Editdb> TUIL3Materiaali::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Materiaali>(this, isNew, Business->GetDao()->GetDataObject());
}

void TUIL3Materiaali::SetupColumns() {
    if (ColumnsBuilt != 0)
        return;
    AddGridColumn(QStringLiteral("MATERIAALITUNNUS"), 1, QStringLiteral("Tunnus"), 12);
    AddGridColumn(QStringLiteral("MATERIAALITEXT"), 1, QStringLiteral("Materiaali"), 30);
}

void TUIL3Materiaali::SearchByCode() {
    // The seed is taken over and cleared at once, so it serves a single search even when the
    // prompt is cancelled.
    QString text = SearchSeed;
    SearchSeed.clear();
    OwnWindowScope scope(this);
    if (RunSearchPrompt(this, QStringLiteral("Haetaan materiaalia"), QStringLiteral("Anna tunnus"), 12, text, 1) &&
        !text.isEmpty())
        GotoCode(text);
}

// There is one search, by code, so text entered here is also matched against codes and not against
// names.
void TUIL3Materiaali::SearchByName() {
    SearchByCode();
}

void TUIL3Materiaali::DeleteCurrent() {
    if (IsEmpty())
        return;
    int answer = 0;
    {
        OwnWindowScope scope(this);
        answer = AskWarning(kWarningDeleting, QStringLiteral("Materiaali"));
    }
    if (answer == kResultYes) {
        // The grid reloads whatever Delete returned, so it shows what the table now holds; the
        // return value stays in DeleteResult.
        DeleteResult = Business->Delete();
        if (Grid != nullptr)
            Grid->Reload();
    }
    UpdateMenuState();
}

void TUIL3Materiaali::GotoCode(const QString& code) {
    // Stored codes are upper case, so a search for "ab1" has to look for "AB1". The table cursor
    // moves first and the grid then follows it.
    Business->GetDao()->GotoNearestCodeText(code.toUpper());
    if (Grid != nullptr)
        Grid->FollowCursor();
}

QString TUIL3Materiaali::ExportFileName() {
    // filePath only joins the two names; it neither creates the directory nor looks for the file.
    return QDir(Settings().WorkDirectory).filePath(QStringLiteral("Materiaalit.xlsx"));
}

void TUIL3Materiaali::MenuTSahkoinenClick() {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || IsEmpty())
        return;
    GridPrintRequest request;
    request.owner = this;
    request.grid = Grid->DBGrid;
    request.model = Grid->source();
    request.dataSet = ListCursor();
    request.title = QStringLiteral("Materiaalit");
    OwnWindowScope scope(this);
    try {
        factory->ExportGridListToXls(request, ExportFileName());
    } catch (const std::exception& error) {
        LogProductFailure("exporting the materials", QStringLiteral("MATERIAALI"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

TUIE3Materiaali::TUIE3Materiaali(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record)
    : TVEK3Editdb(ownerList, newMode, record) {
    setObjectName(QStringLiteral("TUIE3Materiaali"));
    PageForm->setTabText(0, QStringLiteral("Materiaali"));
    auto* layout = new QGridLayout(TabSivu1);
    EditTunnus = new QLineEdit(TabSivu1);
    EditTunnus->setObjectName(QStringLiteral("EditTunnus"));
    SetPictureMask(EditTunnus, QStringLiteral("!!!!!!!!!!!!"));
    // Thirteen times the wide letter M leaves a little room around a full code of twelve
    // characters.
    EditTunnus->setMaximumWidth(EditTunnus->fontMetrics().horizontalAdvance(QString(13, QLatin1Char('M'))));
    EditText = new QLineEdit(TabSivu1);
    EditText->setObjectName(QStringLiteral("EditText"));
    EditText->setMaxLength(30);
    EditText->setMinimumWidth(EditText->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('n'))));
    AddFieldRow(layout, QStringLiteral("LblTunnus"), QStringLiteral("Tunnus"), EditTunnus);
    AddFieldRow(layout, QStringLiteral("LblText"), QStringLiteral("Materiaali"), EditText);
    layout->setRowStretch(layout->rowCount(), 1);
    // Leaving the code field refreshes the caption; an edit of the name alone does not.
    connect(EditTunnus, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
}

DO3Materiaali* TUIE3Materiaali::Row() const {
    return static_cast<DO3Materiaali*>(GetRecordObject());
}

// QLineEdit sets this flag when the user types and setText drops it, so fields just filled by
// ObjectToFields count as unmodified.
std::uint8_t TUIE3Materiaali::IsModified() {
    return EditTunnus->isModified() || EditText->isModified() ? 1 : 0;
}

std::uint8_t TUIE3Materiaali::ValidateFields() {
    if (!EditTunnus->text().trimmed().isEmpty())
        return 1;
    SetInvalidField(EditTunnus);
    return 0;
}

void TUIE3Materiaali::ClearModified() {
    EditTunnus->setModified(false);
    EditText->setModified(false);
}

void TUIE3Materiaali::FocusFirstField() {
    EditTunnus->setFocus();
}

// Code "AB1" with name "Oak" gives "Materiaali : AB1 - Oak"; without a code the caption ends after
// the colon.
void TUIE3Materiaali::UpdateCaption() {
    QString caption = QStringLiteral("Materiaali : ");
    if (!EditTunnus->text().isEmpty())
        caption += EditTunnus->text() + QStringLiteral(" - ") + EditText->text();
    setWindowTitle(caption);
}

void TUIE3Materiaali::ObjectToFields() {
    EditTunnus->setText(Row()->MATERIAALITUNNUS);
    EditText->setText(Row()->MATERIAALITEXT);
}

void TUIE3Materiaali::FieldsToObject() {
    // Codes are kept in upper case, so the unique index holds without regard to case.
    Row()->MATERIAALITUNNUS = EditTunnus->text().trimmed().toUpper();
    // The name is stored as typed, spaces included, while a code typed as " ab1 " becomes "AB1".
    Row()->MATERIAALITEXT = EditText->text();
}

QWidget* BuildMaterialPicker(QWidget* owner, const QString& code) {
    try {
        // The unique_ptr owns the window until every step has succeeded, so an exception destroys
        // the half-opened list and the caller gets null. The index is chosen before GotoCode,
        // which searches by it.
        auto list = std::make_unique<TUIL3Materiaali>(owner);
        list->OpenTableWithIndex(QStringLiteral("UNQ_MATERIAALI"));
        list->SetPickMode(list->WindowId);
        if (!code.isEmpty())
            list->GotoCode(code);
        return list.release();
    } catch (...) {
        LogProductFailure("opening the material picker", QStringLiteral("MATERIAALI"));
        return nullptr;
    }
}

} // namespace orvel
