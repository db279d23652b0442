#include "parties/customers/customer_groups.h"

#include "core/message_catalogue.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_views.h"
#include "platform/ui/form_building.h"
#include "shell/help.h"
#include "shell/search_prompt.h"
#include "shell/window_ids.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvel {

TUIL3Asiaryhm::TUIL3Asiaryhm(QWidget* owner) : TVEK3Tablelist(owner) {
    setObjectName(QStringLiteral("TUIL3Asiaryhm"));
    setWindowTitle(QStringLiteral("Asiakasryhmät"));
    WindowId = ListWindowId::TUIL3Asiaryhm;
    connect(TBApua, &QAction::triggered, this, [] { ShowHelpContents(); });
    Grid = new TVEK3Grid(this);
    AttachBusiness();
    SetupColumns();
    Table()->SetIndexName(QStringLiteral("UNQ_SIDOSLAJI"));
    resize(480, 420);
    InitWindow();
}

std::unique_ptr<CVEK3Business> TUIL3Asiaryhm::CreateBusinessObject() {
    return std::make_unique<CBUS3Sidoslaji>(std::make_unique<TDV3Asiaryhm>());
}

std::unique_ptr<TVEK3Editdb> TUIL3Asiaryhm::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Asiaryhm>(this, static_cast<DO3Sidoslaji*>(Business->GetDao()->GetDataObject()),
                                           isNew);
}

void TUIL3Asiaryhm::SetupColumns() {
    AddGridColumn(QStringLiteral("SIDOSLAJITUNNUS"), 0, QStringLiteral("Tunnus"), 9);
    AddGridColumn(QStringLiteral("SIDOSLAJINIMI"), 1, QStringLiteral("Asiakasryhmä"), 32);
}

std::unique_ptr<DA3OrvelDbObj> TUIL3Asiaryhm::ReadPickedRow() {
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO3Sidoslaji*>(Business->GetDao())->ReadCurrent();
}

void TUIL3Asiaryhm::SearchGroup() {
    if (IsEmpty())
        return;
    QString text = SearchSeed;
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan asiakasryhmää"), QStringLiteral("Anna ryhmätunnus"), 3,
                                   text, 1);
    }
    if (!accepted || text.trimmed().isEmpty())
        return;
    bool isNumber = false;
    const int code = text.trimmed().toInt(&isNumber);
    if (!isNumber) {
        ShowErrorMessage(0, QStringLiteral("'%1' ei ole kelvollinen kokonaisluku").arg(text.trimmed()));
        return;
    }
    GotoCode(static_cast<std::int16_t>(code));
}

void TUIL3Asiaryhm::GotoCode(std::int16_t code) {
    if (IsEmpty())
        return;
    Business->GetDao()->GotoNearestCodeInt(code);
    if (Grid != nullptr)
        Grid->FollowCursor();
}

TUIE3Asiaryhm::TUIE3Asiaryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode)
    : TVEK3Editdb(ownerList, newMode, group), group_(group) {
    setObjectName(QStringLiteral("TUIE3Asiaryhm"));
    PageForm->setTabText(0, QStringLiteral("Asiakasryhmä"));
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

std::uint8_t TUIE3Asiaryhm::IsModified() {
    return NumTunnus->isModified() || EditNimi->isModified() ? 1 : 0;
}

std::uint8_t TUIE3Asiaryhm::ValidateFields() {
    return NumTunnus->text().trimmed().isEmpty() || EditNimi->text().trimmed().isEmpty() ? 0 : 1;
}

void TUIE3Asiaryhm::ClearModified() {
    NumTunnus->setModified(false);
    EditNimi->setModified(false);
}

void TUIE3Asiaryhm::FocusFirstField() {
    NumTunnus->setFocus();
}

void TUIE3Asiaryhm::UpdateCaption() {
    setWindowTitle(EditNimi->text().isEmpty() ? QStringLiteral("Asiakasryhmä")
                                              : QStringLiteral("Asiakasryhmä : ") + EditNimi->text());
}

void TUIE3Asiaryhm::ObjectToFields() {
    NumTunnus->setText(
        group_->RecordId == 0 && group_->SIDOSLAJITUNNUS == 0 ? QString() : QString::number(group_->SIDOSLAJITUNNUS));
    EditNimi->setText(group_->SIDOSLAJINIMI);
}

void TUIE3Asiaryhm::FieldsToObject() {
    group_->SIDOSLAJITUNNUS = static_cast<std::int16_t>(NumTunnus->text().trimmed().toInt());
    group_->SIDOSLAJINIMI = EditNimi->text();
    group_->SIDOSTYYPPI = 1;
}

} // namespace orvel
