/*
 * Describes the VAT code register to the general register list and provides the editor for one
 * code. The declaration supplies the texts, indexes, search rules and columns, together with
 * functions that create the view and the editor, so the list needs no code of its own here.
 * Percentages and account numbers in the grid are derived from stored fields through column
 * functions. The editor copies plain fields to and from the data object, while the two accounts
 * are kept up to date by their own rows.
 */
#include "registers/vat_codes_register.h"

#include "platform/ui/form_building.h"
#include "shell/menus/window_ids.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

namespace {

constexpr int kHelpVatCodes = 1720;
// "Alvkoo&dit" of the settings menu.
constexpr int kVatCodesMenuLevel = 0;

// Hundredths of a percent shown as a percentage (CALC_ALVPROS, CALC_ALVSISPROS).
GridColumn PercentColumn(const char* name, const char* caption, const char* field) {
    return {QString::fromLatin1(name),
            QString::fromUtf8(caption),
            9,
            Qt::AlignRight,
            {},
            ColumnFormat::Fixed(1),
            [field = QString::fromLatin1(field)](const GridRowValues& row) {
                // The division is done in floating point to keep the decimals: 2550 gives 25.5,
                // where whole numbers would give 25. The function holds its own copy of the field
                // name.
                return store::Value(static_cast<double>(row.Field(field).ToInt()) / 100.0);
            }};
}

} // namespace

// The declaration is built at the first call and shared by all later ones, so its functions
// capture nothing and get the view or list they work on as an argument.
const CodeRegisterDeclaration& VatCodesRegister() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s;
        s.windowId = ListWindowId::TUIL4Alvkoodi;
        s.title = QStringLiteral("Alvkoodit");
        s.registerName = QStringLiteral("Alvkoodi");
        s.sortCaption1 = QStringLiteral("Alvtunnus");
        s.sortCaption2 = QStringLiteral("Alvkuvaus");
        s.codeWord = QStringLiteral("tunnuksella");
        s.textWord = QStringLiteral("kuvauksella");
        s.codeIndex = QStringLiteral("UNQ_ALVKOODI");
        s.textIndex = QStringLiteral("IDX_ALVKOODI_TEXT");
        s.codeField = QStringLiteral("ALVTUNNUS");
        s.textField = QStringLiteral("ALVKUVAUS");
        // VAT codes are numbers, so the code search uses the numeric rule and its prompt takes two
        // characters, in step with the 99 given to the editor's code row.
        s.codeRule = CodeSearchRule::NearestNumber;
        s.codeSearch = {QStringLiteral("Haetaan alvkoodia"), QStringLiteral("Anna alvtunnus"), 2, 1};
        s.textSearch = {QStringLiteral("Haetaan alvkoodia"), QStringLiteral("Anna alvkuvaus"), 35, 1};
        s.viewColumns = [](TVEK3Table& view) {
            // The cast holds because makeView below creates this very type. The account columns
            // get a reference to the lookup inside the view, so they must not be used after the
            // view is gone.
            AccountNumberLookup& lookup = static_cast<TDV3Alvkoodi&>(view).DL3Kptili;
            return GridColumns{
                {QStringLiteral("ALVTUNNUS"), QStringLiteral("Tunnus"), 7, Qt::AlignLeft, {}, {}, {}},
                {QStringLiteral("ALVKUVAUS"), QStringLiteral("Alvkoodi"), 25, Qt::AlignLeft, {}, {}, {}},
                PercentColumn("CALC_ALVPROS", "Alv %", "ALVPROS"),
                PercentColumn("CALC_ALVSISPROS", "Sis. alv %", "ALVSISPROS"),
                AccountNumberColumn(lookup, "LOOK_MYYNTILINO", "Myyntitili", "MYYNKPTILIID"),
                AccountNumberColumn(lookup, "LOOK_OSTOTILINO", "Ostotili", "OSTOKPTILIID"),
                {QStringLiteral("VATCODE"), QStringLiteral("Alv verkkolasku"), 11, Qt::AlignLeft, {}, {}, {}},
            };
        };
        // Has to name the same view type as makeView, since it empties the account lookup that
        // belongs to that view.
        s.forgetLookups = ForgetAccountNumbers<TDV3Alvkoodi>;
        s.menuLevel = kVatCodesMenuLevel;
        s.helpContext = kHelpVatCodes;
        s.transactionType = 1;
        s.makeView = [] { return std::make_unique<TDV3Alvkoodi>(); };
        // The editor takes its facade from the list that opens it, so both work through the same
        // one.
        s.makeEditor = [](CodeRegisterList& list, std::uint8_t isNew) {
            return std::make_unique<TUIE4Alvkoodi>(&list, isNew, list.GetFacade());
        };
        return s;
    }();
    return declaration;
}

TUIE4Alvkoodi::TUIE4Alvkoodi(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade)
    : AccountFieldsEditor(ownerList, newMode, facade, QStringLiteral("Alvkoodi")) {
    setObjectName(QStringLiteral("TUIE4Alvkoodi"));
    NumAlvtunnus = AddCodeRow(QStringLiteral("NumAlvtunnus"), QStringLiteral("Tunnus"), 99);
    EditKuvaus = AddTextRow(QStringLiteral("EditKuvaus"), QStringLiteral("Kuvaus"), 35, true);
    EditTeksti = AddTextRow(QStringLiteral("EditTeksti"), QStringLiteral("Laskuteksti"), 35);
    NumMaksettava = AddNumberRow(QStringLiteral("NumMaksettava"), QStringLiteral("Hinnasta maksettava alv %"), 1, 100);
    NumSisaltyy = AddNumberRow(QStringLiteral("NumSisaltyy"), QStringLiteral("Hintaan sisältyvä alv %"), 1, 100);
    // The pointer to member tells the row which account reference of the VAT code it edits; Into
    // receives the three controls of the row, and sales_ keeps the result.
    sales_ = AddAccountRow(QStringLiteral("NumMyyntitili"), QStringLiteral("SBMyyntitili"),
                           QStringLiteral("NameMyyntili"), QStringLiteral("Myyntitili"), &DO3Alvkoodi::MYYNKPTILI)
                 .Into(NumMyyntitili, SBMyyntitili, NameMyyntili);
    purchase_ = AddAccountRow(QStringLiteral("NumOstotili"), QStringLiteral("SBOstotili"),
                              QStringLiteral("NameOstotili"), QStringLiteral("Ostotili"), &DO3Alvkoodi::OSTOKPTILI)
                    .Into(NumOstotili, SBOstotili, NameOstotili);
    EditVatcode = AddTextRow(QStringLiteral("EditVatcode"), QStringLiteral("Alv verkkolaskutunnus"), 10);

    // The cast is needed because a braced list must have one element type, and NumAlvtunnus is
    // declared with a type derived from QLineEdit.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(NumAlvtunnus), EditKuvaus, EditTeksti, EditVatcode})
        connect(edit, &QLineEdit::editingFinished, this, [this] { NumAlvtunnusAfterExit(); });
    FinishForm(EditVatcode, 80, 30);
}

std::unique_ptr<DA3OrvelDbObj> TUIE4Alvkoodi::CreateDataObject() {
    return std::make_unique<DO3Alvkoodi>();
}

void TUIE4Alvkoodi::ObjectToFields() {
    DO3Alvkoodi* code = row();
    if (code == nullptr)
        return;
    NumAlvtunnus->SetValue(code->ALVTUNNUS, true);
    EditKuvaus->setText(code->ALVKUVAUS);
    EditTeksti->setText(code->ALVTEXT);
    // The percentage is passed on without scaling, here and in FieldsToObject, so field and object
    // must use the same unit; a conversion added on one side would change the value with every
    // save.
    NumMaksettava->SetValue(code->ALVPROS);
    NumSisaltyy->SetValue(code->ALVSISPROS);
    EditVatcode->setText(code->VATCODE);
    ShowAccounts();
}

void TUIE4Alvkoodi::FieldsToObject() {
    // Comes before the reads below, so that they find the final value of the field that was being
    // edited.
    TakeFocusedField();
    DO3Alvkoodi* code = row();
    if (code == nullptr)
        return;
    // The accounts reach the object only through their own fields' steps.
    code->ALVTUNNUS = static_cast<std::int16_t>(NumAlvtunnus->Value());
    code->ALVKUVAUS = EditKuvaus->text();
    code->ALVTEXT = EditTeksti->text();
    code->ALVPROS = NumMaksettava->Value();
    code->ALVSISPROS = NumSisaltyy->Value();
    code->VATCODE = EditVatcode->text();
}

QWidget* CreateVatCodesWindow(QWidget* owner) {
    // Owned here until it has been opened, so a failure in OpenSorted does not leave a window
    // behind.
    auto list = std::make_unique<TUIL4Alvkoodi>(owner, 0);
    list->OpenSorted();
    return list.release();
}

} // namespace orvel
