#include "registers/vat_codes_register.h"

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

constexpr int kHelpVatCodes = 1720;
// "Alvkoo&dit" of the settings menu.
constexpr int kVatCodesMenuLevel = 0;
constexpr int kAccountPickId = 7;

// Hundredths of a percent shown as a percentage (CALC_ALVPROS, CALC_ALVSISPROS).
store::Value PercentOfHundredths(const GridRowValues& row, const char* field) {
    return store::Value(static_cast<double>(row.Field(QString::fromLatin1(field)).toInt()) / 100.0);
}

} // namespace

void TDV3Alvkoodi::OpenTable() {
    TDB3Alvkoodi::OpenTable();
    ApplyFilter(QStringLiteral("(TILA = 0)"));
}

bool TUIL4Alvkoodi::SortByText = false;

const CodeRegisterDeclaration& TUIL4Alvkoodi::Declaration() {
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
        s.codeSearch = {QStringLiteral("Haetaan alvkoodia"), QStringLiteral("Anna alvtunnus"), 2, 1};
        s.textSearch = {QStringLiteral("Haetaan alvkoodia"), QStringLiteral("Anna alvkuvaus"), 35, 1};
        // The columns read the view's account look-up: SetupColumns adds them.
        s.menuLevel = kVatCodesMenuLevel;
        s.helpContext = kHelpVatCodes;
        s.transactionType = 1;
        s.makeView = [] { return std::make_unique<TDV3Alvkoodi>(); };
        return s;
    }();
    return declaration;
}

TUIL4Alvkoodi::TUIL4Alvkoodi(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Alvkoodi"));
    SetupColumns();
}

void TUIL4Alvkoodi::SetupColumns() {
    if (DBGridFrame->ColumnsBuilt == 1)
        return;
    TDV3Alvkoodi* view = View();
    auto accountNumber = [view](const char* field) {
        return [view, name = QString::fromLatin1(field)](const GridRowValues& row) {
            return view->DL3Kptili.NumberOf(static_cast<std::int32_t>(row.Field(name).toInt()));
        };
    };
    const GridColumns columns = {
        {QStringLiteral("ALVTUNNUS"), QStringLiteral("Tunnus"), 7, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("ALVKUVAUS"), QStringLiteral("Alvkoodi"), 25, Qt::AlignLeft, {}, {}, {}},
        {QStringLiteral("CALC_ALVPROS"),
         QStringLiteral("Alv %"),
         9,
         Qt::AlignRight,
         {},
         ColumnFormat::Fixed(1),
         [](const GridRowValues& row) { return PercentOfHundredths(row, "ALVPROS"); }},
        {QStringLiteral("CALC_ALVSISPROS"),
         QStringLiteral("Sis. alv %"),
         9,
         Qt::AlignRight,
         {},
         ColumnFormat::Fixed(1),
         [](const GridRowValues& row) { return PercentOfHundredths(row, "ALVSISPROS"); }},
        {QStringLiteral("LOOK_MYYNTILINO"),
         QStringLiteral("Myyntitili"),
         8,
         Qt::AlignRight,
         Qt::AlignRight,
         {},
         accountNumber("MYYNKPTILIID")},
        {QStringLiteral("LOOK_OSTOTILINO"),
         QStringLiteral("Ostotili"),
         8,
         Qt::AlignRight,
         Qt::AlignRight,
         {},
         accountNumber("OSTOKPTILIID")},
        {QStringLiteral("VATCODE"), QStringLiteral("Alv verkkolasku"), 11, Qt::AlignLeft, {}, {}, {}},
    };
    for (const GridColumn& column : columns)
        DBGridFrame->AddColumn(column);
}

std::unique_ptr<TVEK4Editdb> TUIL4Alvkoodi::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Alvkoodi>(this, isNew, GetFacade());
}

void TUIL4Alvkoodi::SearchCurrentField() {
    if (sortedByText())
        PromptTextSearch();
    else
        PromptVatCode();
}

void TUIL4Alvkoodi::SearchOtherField() {
    if (sortedByText())
        PromptVatCode();
    else
        PromptTextSearch();
}

void TUIL4Alvkoodi::PromptVatCode() {
    QString text = SearchSeed;
    const RegisterSearchPrompt& p = declaration().codeSearch;
    const bool accepted =
        WithOwnWindow([&] { return RunSearchPrompt(this, p.caption, p.label, p.maxLength, text, p.textMode); });
    if (accepted && !text.isEmpty())
        GotoCode(text);
}

void TUIL4Alvkoodi::GotoCode(const QString& text) {
    if (IsEmpty())
        return;
    bool isNumber = false;
    const int code = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        return;
    if (sortedByText())
        ViewTable->LocateActiveInt(QStringLiteral("ALVTUNNUS"), code);
    else
        ViewTable->GotoNearestInt(QStringLiteral("ALVTUNNUS"), code);
    Grid->FollowCursor();
}

std::uint8_t TUIL4Alvkoodi::RefreshList() {
    View()->DL3Kptili.Clear();
    return CodeRegisterList::RefreshList();
}

int TUIL4Alvkoodi::SaveFromEditor() {
    View()->DL3Kptili.Clear();
    return CodeRegisterList::SaveFromEditor();
}

TUIE4Alvkoodi::TUIE4Alvkoodi(QWidget* ownerList, std::uint8_t newMode, FO4Facade* facade)
    : TVEK4Editdb(ownerList, newMode), facade_(facade), pickers_(this) {
    setObjectName(QStringLiteral("TUIE4Alvkoodi"));
    PageForm->setTabText(0, QStringLiteral("Alvkoodi"));
    auto* layout = new QGridLayout(TabSivu1);
    layout->setColumnStretch(1, 1);

    NumAlvtunnus = AddNumberRow(layout, QStringLiteral("NumAlvtunnus"), QStringLiteral("Tunnus"), 0, 0, 99);
    EditKuvaus = AddTextRow(layout, QStringLiteral("EditKuvaus"), QStringLiteral("Kuvaus"), 35);
    EditTeksti = AddTextRow(layout, QStringLiteral("EditTeksti"), QStringLiteral("Laskuteksti"), 35);
    NumMaksettava =
        AddNumberRow(layout, QStringLiteral("NumMaksettava"), QStringLiteral("Hinnasta maksettava alv %"), 1, 0, 100);
    NumSisaltyy =
        AddNumberRow(layout, QStringLiteral("NumSisaltyy"), QStringLiteral("Hintaan sisältyvä alv %"), 1, 0, 100);
    const AccountFieldWidgets salesWidgets =
        AddAccountRow(layout, QStringLiteral("NumMyyntitili"), QStringLiteral("SBMyyntitili"),
                      QStringLiteral("NameMyyntili"), QStringLiteral("Myyntitili"));
    NumMyyntitili = salesWidgets.edit;
    SBMyyntitili = salesWidgets.button;
    NameMyyntili = salesWidgets.name;
    const AccountFieldWidgets purchaseWidgets =
        AddAccountRow(layout, QStringLiteral("NumOstotili"), QStringLiteral("SBOstotili"),
                      QStringLiteral("NameOstotili"), QStringLiteral("Ostotili"));
    NumOstotili = purchaseWidgets.edit;
    SBOstotili = purchaseWidgets.button;
    NameOstotili = purchaseWidgets.name;
    EditVatcode = AddTextRow(layout, QStringLiteral("EditVatcode"), QStringLiteral("Alv verkkolaskutunnus"), 10);
    layout->setRowStretch(layout->rowCount(), 1);

    auto facadeOf = [this] { return facade_; };
    sales_ = new AccountField(
        NumMyyntitili, NameMyyntili, SBMyyntitili, pickers_,
        [this]() -> std::unique_ptr<DO3Kptili>* { return row() ? &row()->MYYNKPTILI : nullptr; }, facadeOf);
    purchase_ = new AccountField(
        NumOstotili, NameOstotili, SBOstotili, pickers_,
        [this]() -> std::unique_ptr<DO3Kptili>* { return row() ? &row()->OSTOKPTILI : nullptr; }, facadeOf);

    for (QLineEdit* edit : {static_cast<QLineEdit*>(NumAlvtunnus), EditKuvaus, EditTeksti, EditVatcode})
        connect(edit, &QLineEdit::editingFinished, this, [this] { NumAlvtunnusAfterExit(); });
    MenuF5->setVisible(true);
    MenuPopupN3->setVisible(true);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    StartEditor(BtnTalt, EditVatcode, 80, 30);
}

TUIE4Alvkoodi::~TUIE4Alvkoodi() = default;

std::unique_ptr<DA3OrvelDbObj> TUIE4Alvkoodi::CreateDataObject() {
    return std::make_unique<DO3Alvkoodi>();
}

std::uint8_t TUIE4Alvkoodi::IsModified() {
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(NumAlvtunnus), EditKuvaus, EditTeksti, static_cast<QLineEdit*>(NumMaksettava),
          static_cast<QLineEdit*>(NumSisaltyy), static_cast<QLineEdit*>(NumMyyntitili),
          static_cast<QLineEdit*>(NumOstotili), EditVatcode}) {
        if (edit->isModified())
            return 1;
    }
    return 0;
}

void TUIE4Alvkoodi::ClearModified() {
    for (QLineEdit* edit : {static_cast<QLineEdit*>(NumAlvtunnus), EditKuvaus, EditTeksti,
                            static_cast<QLineEdit*>(NumMaksettava), static_cast<QLineEdit*>(NumSisaltyy),
                            static_cast<QLineEdit*>(NumMyyntitili), static_cast<QLineEdit*>(NumOstotili), EditVatcode})
        edit->setModified(false);
}

std::uint8_t TUIE4Alvkoodi::ValidateFields() {
    return NumAlvtunnus->value() != 0 ? 1 : 0;
}

void TUIE4Alvkoodi::FocusFirstField() {
    if (NumAlvtunnus->isEnabled())
        NumAlvtunnus->setFocus();
}

void TUIE4Alvkoodi::UpdateCaption() {
    QString caption = QStringLiteral("Alvkoodi : ");
    const int code = static_cast<int>(NumAlvtunnus->value());
    if (code != 0)
        caption += QString::number(code) + QStringLiteral(" - ") + EditKuvaus->text();
    setWindowTitle(caption);
}

void TUIE4Alvkoodi::ObjectToFields() {
    DO3Alvkoodi* code = row();
    if (code == nullptr)
        return;
    NumAlvtunnus->setValue(code->ALVTUNNUS, true);
    EditKuvaus->setText(code->ALVKUVAUS);
    EditTeksti->setText(code->ALVTEXT);
    NumMaksettava->setValue(code->ALVPROS);
    NumSisaltyy->setValue(code->ALVSISPROS);
    EditVatcode->setText(code->VATCODE);
    sales_->Show();
    purchase_->Show();
}

void TUIE4Alvkoodi::FieldsToObject() {
    // The field being edited hands its text over first.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    DO3Alvkoodi* code = row();
    if (code == nullptr)
        return;
    // The accounts reach the object only through their own fields' steps.
    code->ALVTUNNUS = static_cast<std::int16_t>(NumAlvtunnus->value());
    code->ALVKUVAUS = EditKuvaus->text();
    code->ALVTEXT = EditTeksti->text();
    code->ALVPROS = NumMaksettava->value();
    code->ALVSISPROS = NumSisaltyy->value();
    code->VATCODE = EditVatcode->text();
}

void TUIE4Alvkoodi::BtnTaltClick(QObject* sender) {
    // A typed account number that the object does not hold is looked up
    // again; one that names no account refuses the save.
    if (ValidateFields() == 1 && (!sales_->Confirm() || !purchase_->Confirm()))
        return;
    TVEK4Editdb::BtnTaltClick(sender);
}

void TUIE4Alvkoodi::MenuF5Click() {
    QWidget* focused = focusWidget();
    if (focused == NumMyyntitili)
        SBMyyntitiliClick();
    else if (focused == NumOstotili)
        SBOstotiliClick();
}

void TUIE4Alvkoodi::PickAccepted(int pickCode) {
    if (pickCode != kAccountPickId)
        return;
    // The field that has the focus when the pick arrives receives it.
    AccountField* target = focusWidget() == NumOstotili ? purchase_ : sales_;
    target->TakePick(pickers_.TakePick());
}

void TUIE4Alvkoodi::ChildClosed(int windowId) {
    if (windowId == kAccountPickId)
        pickers_.Closed();
}

QWidget* CreateVatCodesWindow(QWidget* owner) {
    auto list = std::make_unique<TUIL4Alvkoodi>(owner, 0);
    list->OpenSorted();
    return list.release();
}

} // namespace orvel
