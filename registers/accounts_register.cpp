/*
 * Declares the chart of accounts as a register list and implements the editor of one account. The
 * declaration supplies texts, index and field names, and factories through which the list makes
 * its view and its editor. In the editor, ObjectToFields and FieldsToObject carry number, name and
 * code between the row object and the widgets, while the VAT account goes through its own
 * AccountField. CreateAccountsWindow builds the list and opens it sorted.
 */
#include "registers/accounts_register.h"

#include "platform/ui/form_building.h"
#include "shell/menus/window_ids.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvel {

namespace {

constexpr int kHelpAccounts = 1670;
// "Tili&kartta" of the settings menu.
constexpr int kAccountsMenuLevel = 1;

} // namespace

const CodeRegisterDeclaration& AccountsRegister() {
    // Built once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid.
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s;
        s.windowId = ListWindowId::TUIL4Kptili;
        s.title = QStringLiteral("Kirjanpitotilit");
        s.registerName = QStringLiteral("Kirjanpitotili");
        s.sortCaption1 = QStringLiteral("Tilinumero");
        s.sortCaption2 = QStringLiteral("Tilinimi");
        s.codeWord = QStringLiteral("numerolla");
        s.textWord = QStringLiteral("nimellä");
        s.codeIndex = QStringLiteral("UNQ_KPTILI");
        s.textIndex = QStringLiteral("IDX_KPTILI_NIMI");
        s.codeField = QStringLiteral("TILINO");
        s.textField = QStringLiteral("TILINIMI");
        // The number is sought in either sort (never on the name index).
        s.codeRule = CodeSearchRule::ExactLiveNumber;
        s.codeSearch = {QStringLiteral("Haetaan tiliä"), QStringLiteral("Anna tilinumero"), 5, 0};
        s.textSearch = {QStringLiteral("Haetaan tiliä"), QStringLiteral("Anna tilinimi"), 35, 1};
        s.viewColumns = [](TVEK3Table& view) {
            // The cast is unchecked and relies on makeView below creating a TDV3Kptili; change the
            // two together. Taking a reference keeps the column on the view's own lookup and its
            // kept numbers, not on a copy.
            AccountNumberLookup& lookup = static_cast<TDV3Kptili&>(view).DL3Kptili;
            return GridColumns{
                {QStringLiteral("TILINO"), QStringLiteral("Tilino"), 8, Qt::AlignRight, {}, {}, {}},
                {QStringLiteral("TILIKOODI"),
                 QStringLiteral("Koodi"),
                 5,
                 Qt::AlignLeft,
                 {},
                 ColumnFormat::ZeroBlank(0),
                 {}},
                {QStringLiteral("TILINIMI"), QStringLiteral("Tilinimi"), 35, Qt::AlignLeft, {}, {}, {}},
                AccountNumberColumn(lookup, "LOOK_ALVTILINO", "Alvtilino", "ALVKPTILIID"),
            };
        };
        // Must name the same view type as makeView, since the lookup belongs to that view.
        s.forgetLookups = ForgetAccountNumbers<TDV3Kptili>;
        s.menuLevel = kAccountsMenuLevel;
        s.helpContext = kHelpAccounts;
        s.transactionType = 4;
        s.makeView = [] { return std::make_unique<TDV3Kptili>(); };
        // The list becomes the editor's owner and lends it its facade.
        s.makeEditor = [](CodeRegisterList& list, std::uint8_t isNew) {
            return std::make_unique<TUIE4Kptili>(&list, isNew, list.GetFacade());
        };
        return s;
    }();
    return declaration;
}

TUIE4Kptili::TUIE4Kptili(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade)
    : AccountFieldsEditor(ownerList, newMode, facade, QStringLiteral("Kirjanpitotili")) {
    setObjectName(QStringLiteral("TUIE4Kptili"));
    NumTilino = AddCodeRow(QStringLiteral("NumTilino"), QStringLiteral("Tilinumero"), 99999);
    EditTilinimi = AddTextRow(QStringLiteral("EditTilinimi"), QStringLiteral("Tilinimi"), 35, true);
    NumKoodi = AddNumberRow(QStringLiteral("NumKoodi"), QStringLiteral("Koodi"), 0, 999);
    // The member pointer selects which reference of the row the field edits; Into hands out the
    // three widgets, and the AccountField itself is kept for the handlers in the class.
    vatAccount_ = AddAccountRow(QStringLiteral("NumAlvtili"), QStringLiteral("SBAlvtili"),
                                QStringLiteral("NameAlvtili"), QStringLiteral("Alvtili"), &DO3Kptili::ALVKPTILI)
                      .Into(NumAlvtili, SBAlvtili, NameAlvtili);
    connect(NumTilino, &QLineEdit::editingFinished, this, [this] { NumTilinoAfterExit(); });
    FinishForm(BtnEdel, 50, 30);
}

std::unique_ptr<DA3OrvelDbObj> TUIE4Kptili::CreateDataObject() {
    return std::make_unique<DO3Kptili>();
}

void TUIE4Kptili::ObjectToFields() {
    // Null when there is no data object or it is of another class; the widgets are then left as
    // they are.
    DO3Kptili* account = row();
    if (account == nullptr)
        return;
    // The second argument shows a 0 as an empty field, so a new account does not open with zeros
    // in it.
    NumTilino->SetValue(account->TILINO, true);
    EditTilinimi->setText(account->TILINIMI);
    NumKoodi->SetValue(account->TILIKOODI, true);
    ShowAccounts();
}

void TUIE4Kptili::FieldsToObject() {
    // Comes before any widget is read, because the focused field may still hold unfinished input.
    TakeFocusedField();
    DO3Kptili* account = row();
    if (account == nullptr)
        return;
    // The period stays as stored (0 for a new account); the VAT account
    // reaches the object only through its field's steps.
    account->TILINO = static_cast<std::int32_t>(NumTilino->Value());
    account->TILINIMI = EditTilinimi->text();
    // The field's upper limit of 999 keeps this narrowing within 16 bits.
    account->TILIKOODI = static_cast<std::int16_t>(NumKoodi->Value());
}

QWidget* CreateAccountsWindow(QWidget* owner) {
    // Held by a unique_ptr while it opens, so an exception from OpenSorted destroys the
    // half-opened window. After release the caller has a plain pointer.
    auto list = std::make_unique<TUIL4Kptili>(owner, 0);
    list->OpenSorted();
    return list.release();
}

} // namespace orvel
