#include "parties/suppliers/supplier_groups.h"

#include "core/message_catalogue.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_views.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "shell/help.h"
#include "shell/picker_factory.h"
#include "shell/search_prompt.h"
#include "shell/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvel {

TUIL3Toimryhm::TUIL3Toimryhm(QWidget* owner) : TVEK3Tablelist(owner) {
    setObjectName(QStringLiteral("TUIL3Toimryhm"));
    setWindowTitle(QStringLiteral("Toimittajaryhmät"));
    WindowId = ListWindowId::TUIL3Toimryhm;
    connect(TBApua, &QAction::triggered, this, [] { ShowHelpContents(); });
    Grid = new TVEK3Grid(this);
    AttachBusiness();
    SetupColumns();
    Table()->SetIndexName(QStringLiteral("UNQ_SIDOSLAJI"));
    resize(480, 420);
    InitWindow();
}

std::unique_ptr<CVEK3Business> TUIL3Toimryhm::CreateBusinessObject() {
    return std::make_unique<CBUS3Sidoslaji>(std::make_unique<TDV3Toimryhm>());
}

std::unique_ptr<TVEK3Editdb> TUIL3Toimryhm::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Toimryhm>(this, static_cast<DO3Sidoslaji*>(Business->GetDao()->GetDataObject()),
                                           isNew);
}

void TUIL3Toimryhm::SetupColumns() {
    AddGridColumn(QStringLiteral("SIDOSLAJITUNNUS"), 0, QStringLiteral("Tunnus"), 9);
    AddGridColumn(QStringLiteral("SIDOSLAJINIMI"), 1, QStringLiteral("Toimittajaryhmä"), 32);
}

std::unique_ptr<DA3OrvelDbObj> TUIL3Toimryhm::ReadPickedRow() {
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO3Sidoslaji*>(Business->GetDao())->ReadCurrent();
}

void TUIL3Toimryhm::SearchGroup() {
    if (IsEmpty())
        return;
    QString text = SearchSeed;
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan toimittajaryhmää"), QStringLiteral("Anna ryhmätunnus"),
                                   3, text, 1);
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

void TUIL3Toimryhm::GotoCode(std::int16_t code) {
    if (IsEmpty())
        return;
    Business->GetDao()->GotoNearestCodeInt(code);
    if (Grid != nullptr)
        Grid->FollowCursor();
}

TUIE3Toimryhm::TUIE3Toimryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode)
    : TVEK3Editdb(ownerList, newMode, group), group_(group) {
    setObjectName(QStringLiteral("TUIE3Toimryhm"));
    PageForm->setTabText(0, QStringLiteral("Toimittajaryhmä"));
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

std::uint8_t TUIE3Toimryhm::IsModified() {
    return NumTunnus->isModified() || EditNimi->isModified() ? 1 : 0;
}

std::uint8_t TUIE3Toimryhm::ValidateFields() {
    return NumTunnus->text().trimmed().isEmpty() || EditNimi->text().trimmed().isEmpty() ? 0 : 1;
}

void TUIE3Toimryhm::ClearModified() {
    NumTunnus->setModified(false);
    EditNimi->setModified(false);
}

void TUIE3Toimryhm::FocusFirstField() {
    NumTunnus->setFocus();
}

void TUIE3Toimryhm::UpdateCaption() {
    setWindowTitle(EditNimi->text().isEmpty() ? QStringLiteral("Toimittajaryhmä")
                                              : QStringLiteral("Toimittajaryhmä : ") + EditNimi->text());
}

void TUIE3Toimryhm::ObjectToFields() {
    NumTunnus->setText(
        group_->RecordId == 0 && group_->SIDOSLAJITUNNUS == 0 ? QString() : QString::number(group_->SIDOSLAJITUNNUS));
    EditNimi->setText(group_->SIDOSLAJINIMI);
}

void TUIE3Toimryhm::FieldsToObject() {
    group_->SIDOSLAJITUNNUS = static_cast<std::int16_t>(NumTunnus->text().trimmed().toInt());
    group_->SIDOSLAJINIMI = EditNimi->text();
    group_->SIDOSTYYPPI = 2;
}

TUIP3Toimitsuod::TUIP3Toimitsuod(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Toimitsuod"));
    setWindowTitle(QStringLiteral("Toimittajavalinta"));
    const auto row = [this](const QString& name, const QString& caption, int tag) {
        auto* line = new QWidget(PanelForm);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(line);
        edit->setObjectName(name);
        SetPictureMask(edit, QStringLiteral("999"));
        auto* button = new QToolButton(line);
        button->setObjectName(tag == 1 ? QStringLiteral("SBRyhmasta") : QStringLiteral("SBRyhmaan"));
        button->setText(QStringLiteral("…"));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit);
        layout->addWidget(button);
        AddFieldRow(PanelLayout(), QStringLiteral("Lbl") + name, caption, line)->setBuddy(edit);
        connect(button, &QToolButton::clicked, this, [this, tag] { SBRyhmastaClick(tag); });
        return edit;
    };
    NumRyhmasta = row(QStringLiteral("NumRyhmasta"), QStringLiteral("Toimittajaryhmästä"), 1);
    NumRyhmaan = row(QStringLiteral("NumRyhmaan"), QStringLiteral("Toimittajaryhmään"), 2);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    NumRyhmasta->setFocus();
}

TUIP3Toimitsuod::~TUIP3Toimitsuod() {
    pickers_.ReleaseAll();
}

void TUIP3Toimitsuod::SetRange(std::int16_t first, std::int16_t last) {
    NumRyhmasta->setText(first != 0 ? QString::number(first) : QString());
    NumRyhmaan->setText(last != 0 ? QString::number(last) : QString());
}

std::int16_t TUIP3Toimitsuod::FirstGroup() const {
    return static_cast<std::int16_t>(NumRyhmasta->text().trimmed().toInt());
}

std::int16_t TUIP3Toimitsuod::LastGroup() const {
    return static_cast<std::int16_t>(NumRyhmaan->text().trimmed().toInt());
}

void TUIP3Toimitsuod::SBRyhmastaClick(int tag) {
    QLineEdit* field = tag == 2 ? NumRyhmaan : NumRyhmasta;
    field->setFocus();
    target_ = field;
    QWidget* picker = pickers_.Get(92);
    if (picker == nullptr) {
        picker = CreateSupplierGroupPicker(this, static_cast<std::int16_t>(field->text().trimmed().toInt()));
        if (picker == nullptr)
            return;
        pickers_.Keep(92, picker);
    }
    picker->show();
    picker->raise();
}

void TUIP3Toimitsuod::MenuF5Click() {
    if (focusWidget() == NumRyhmaan)
        SBRyhmastaClick(2);
    else if (focusWidget() == NumRyhmasta)
        SBRyhmastaClick(1);
}

void TUIP3Toimitsuod::PickAccepted(int pickCode) {
    if (pickCode == 92) {
        std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(pickers_.Get(92));
        QLineEdit* target = focusWidget() == NumRyhmaan    ? NumRyhmaan
                            : focusWidget() == NumRyhmasta ? NumRyhmasta
                                                           : target_;
        if (auto* group = dynamic_cast<DO3Sidoslaji*>(row.get()); group != nullptr && target != nullptr)
            target->setText(QString::number(group->SIDOSLAJITUNNUS));
    }
    ChildClosed(pickCode);
}

void TUIP3Toimitsuod::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

} // namespace orvel
