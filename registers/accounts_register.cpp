#include "registers/accounts_register.h"

#include "platform/ui/form_building.h"
#include "shell/help.h"
#include "shell/search_prompt.h"
#include "shell/window_ids.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace orvel {

namespace {

constexpr int kHelpAccounts = 1670;
// "Tili&kartta" of the settings menu.
constexpr int kAccountsMenuLevel = 1;
constexpr int kAccountPickId = 7;

} // namespace

void TDV3Kptili::OpenTable() {
    TDB3Kptili::OpenTable();
    ApplyFilter(QStringLiteral("(TILA = 0)"));
}

bool TUIL4Kptili::SortByText = false;

const CodeRegisterDeclaration& TUIL4Kptili::Declaration() {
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
        s.codeSearch = {QStringLiteral("Haetaan tiliä"), QStringLiteral("Anna tilinumero"), 5, 0};
        s.textSearch = {QStringLiteral("Haetaan tiliä"), QStringLiteral("Anna tilinimi"), 35, 1};
        // The columns read the view's account look-up: SetupColumns adds them.
        s.menuLevel = kAccountsMenuLevel;
        s.helpContext = kHelpAccounts;
        s.transactionType = 4;
        s.makeView = [] { return std::make_unique<TDV3Kptili>(); };
        return s;
    }();
    return declaration;
}

TUIL4Kptili::TUIL4Kptili(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Kptili"));
    SetupColumns();
}

void TUIL4Kptili::SetupColumns() {
    if (DBGridFrame->ColumnsBuilt == 1)
        return;
    TDV3Kptili* view = View();
    const GridColumns columns = {
        {QStringLiteral("TILINO"), QStringLiteral("Tilino"), 8, Qt::AlignRight, {}, {}, {}},
        {QStringLiteral("TILIKOODI"), QStringLiteral("Koodi"), 5, Qt::AlignLeft, {}, ColumnFormat::ZeroBlank(0), {}},
        {QStringLiteral("TILINIMI"), QStringLiteral("Tilinimi"), 35, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("LOOK_ALVTILINO"),
         QStringLiteral("Alvtilino"),
         8,
         Qt::AlignRight,
         Qt::AlignRight,
         {},
         [view](const GridRowValues& row) {
             return view->DL3Kptili.NumberOf(
                 static_cast<std::int32_t>(row.Field(QStringLiteral("ALVKPTILIID")).toInt()));
         }},
    };
    for (const GridColumn& column : columns)
        DBGridFrame->AddColumn(column);
}

std::unique_ptr<TVEK4Editdb> TUIL4Kptili::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Kptili>(this, isNew, GetFacade());
}

void TUIL4Kptili::SearchCurrentField() {
    if (sortedByText())
        PromptTextSearch();
    else
        PromptAccountNumber();
}

void TUIL4Kptili::SearchOtherField() {
    if (sortedByText())
        PromptAccountNumber();
    else
        PromptTextSearch();
}

void TUIL4Kptili::PromptAccountNumber() {
    QString text = SearchSeed;
    const RegisterSearchPrompt& p = declaration().codeSearch;
    const bool accepted =
        WithOwnWindow([&] { return RunSearchPrompt(this, p.caption, p.label, p.maxLength, text, p.textMode); });
    if (accepted && !text.isEmpty())
        GotoCode(text);
}

void TUIL4Kptili::GotoCode(const QString& text) {
    if (IsEmpty())
        return;
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    // The number is sought in either sort (never on the name index); a
    // number that no account has leaves the list where it was.
    if (isNumber && ViewTable->LocateActiveInt(QStringLiteral("TILINO"), number))
        Grid->FollowCursor();
}

std::uint8_t TUIL4Kptili::RefreshList() {
    View()->DL3Kptili.Clear();
    return CodeRegisterList::RefreshList();
}

int TUIL4Kptili::SaveFromEditor() {
    View()->DL3Kptili.Clear();
    return CodeRegisterList::SaveFromEditor();
}

TUIE4Kptili::TUIE4Kptili(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade)
    : TVEK4Editdb(ownerList, newMode), facade_(facade), pickers_(this) {
    setObjectName(QStringLiteral("TUIE4Kptili"));
    PageForm->setTabText(0, QStringLiteral("Kirjanpitotili"));
    auto* layout = new QGridLayout(TabSivu1);
    layout->setColumnStretch(1, 1);
    NumTilino = AddNumberRow(layout, QStringLiteral("NumTilino"), QStringLiteral("Tilinumero"), 0, 0, 99999);
    EditTilinimi = AddTextRow(layout, QStringLiteral("EditTilinimi"), QStringLiteral("Tilinimi"), 35);
    NumKoodi = AddNumberRow(layout, QStringLiteral("NumKoodi"), QStringLiteral("Koodi"), 0, 0, 999);
    const AccountFieldWidgets vat = AddAccountRow(layout, QStringLiteral("NumAlvtili"), QStringLiteral("SBAlvtili"),
                                                  QStringLiteral("NameAlvtili"), QStringLiteral("Alvtili"));
    NumAlvtili = vat.edit;
    SBAlvtili = vat.button;
    NameAlvtili = vat.name;
    layout->setRowStretch(layout->rowCount(), 1);

    vatAccount_ = new AccountField(
        NumAlvtili, NameAlvtili, SBAlvtili, pickers_,
        [this]() -> std::unique_ptr<DO3Kptili>* { return row() ? &row()->ALVKPTILI : nullptr; },
        [this] { return facade_; });
    connect(NumTilino, &QLineEdit::editingFinished, this, [this] { NumTilinoAfterExit(); });
    MenuF5->setVisible(true);
    MenuPopupN3->setVisible(true);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    StartEditor(BtnTalt, BtnEdel, 50, 30);
}

TUIE4Kptili::~TUIE4Kptili() = default;

std::unique_ptr<DA3OrvelDbObj> TUIE4Kptili::CreateDataObject() {
    return std::make_unique<DO3Kptili>();
}

std::uint8_t TUIE4Kptili::IsModified() {
    for (QLineEdit* edit : {static_cast<QLineEdit*>(NumTilino), EditTilinimi, static_cast<QLineEdit*>(NumKoodi),
                            static_cast<QLineEdit*>(NumAlvtili)}) {
        if (edit->isModified())
            return 1;
    }
    return 0;
}

void TUIE4Kptili::ClearModified() {
    for (QLineEdit* edit : {static_cast<QLineEdit*>(NumTilino), EditTilinimi, static_cast<QLineEdit*>(NumKoodi),
                            static_cast<QLineEdit*>(NumAlvtili)})
        edit->setModified(false);
}

std::uint8_t TUIE4Kptili::ValidateFields() {
    return NumTilino->value() != 0 ? 1 : 0;
}

void TUIE4Kptili::FocusFirstField() {
    if (NumTilino->isEnabled())
        NumTilino->setFocus();
}

void TUIE4Kptili::UpdateCaption() {
    QString caption = QStringLiteral("Kirjanpitotili : ");
    const auto number = static_cast<std::int32_t>(NumTilino->value());
    if (number != 0)
        caption += QString::number(number) + QStringLiteral(" - ") + EditTilinimi->text();
    setWindowTitle(caption);
}

void TUIE4Kptili::ObjectToFields() {
    DO3Kptili* account = row();
    if (account == nullptr)
        return;
    NumTilino->setValue(account->TILINO, true);
    EditTilinimi->setText(account->TILINIMI);
    NumKoodi->setValue(account->TILIKOODI, true);
    vatAccount_->Show();
}

void TUIE4Kptili::FieldsToObject() {
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    DO3Kptili* account = row();
    if (account == nullptr)
        return;
    // The period stays as stored (0 for a new account); the VAT account
    // reaches the object only through its field's steps.
    account->TILINO = static_cast<std::int32_t>(NumTilino->value());
    account->TILINIMI = EditTilinimi->text();
    account->TILIKOODI = static_cast<std::int16_t>(NumKoodi->value());
}

void TUIE4Kptili::BtnTaltClick(QObject* sender) {
    if (ValidateFields() == 1 && !vatAccount_->Confirm())
        return;
    TVEK4Editdb::BtnTaltClick(sender);
}

void TUIE4Kptili::MenuF5Click() {
    if (focusWidget() == NumAlvtili)
        SBAlvtiliClick();
}

void TUIE4Kptili::PickAccepted(int pickCode) {
    if (pickCode == kAccountPickId)
        vatAccount_->TakePick(pickers_.TakePick());
}

void TUIE4Kptili::ChildClosed(int windowId) {
    if (windowId == kAccountPickId)
        pickers_.Closed();
}

QWidget* CreateAccountsWindow(QWidget* owner) {
    auto list = std::make_unique<TUIL4Kptili>(owner, 0);
    list->OpenSorted();
    return list.release();
}

} // namespace orvel
