#include "parties/customers/customer_filter_prompt.h"

#include "data/parties/party_minor_objects.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_staff.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "shell/picker_factory.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

namespace {

constexpr int kPickStaff = 41;
constexpr int kPickCustomerGroup = 39;

QLineEdit* AddBrowseRow(QWidget* parent, QGridLayout* grid, const QString& name, const QString& caption,
                        const QString& buttonName, QToolButton** button) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(name);
    *button = new QToolButton(row);
    (*button)->setObjectName(buttonName);
    (*button)->setText(QStringLiteral("…"));
    (*button)->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit);
    layout->addWidget(*button);
    AddFieldRow(grid, QStringLiteral("Lbl") + name, caption, row)->setBuddy(edit);
    return edit;
}

} // namespace

TUIP3Asiaksuod::TUIP3Asiaksuod(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Asiaksuod"));
    setWindowTitle(QStringLiteral("Asiakasvalinta"));
    QToolButton* staffButton = nullptr;
    QToolButton* firstButton = nullptr;
    QToolButton* lastButton = nullptr;
    EditMyyja = AddBrowseRow(PanelForm, PanelLayout(), QStringLiteral("EditMyyja"), QStringLiteral("Myyjä"),
                             QStringLiteral("SBMyyja"), &staffButton);
    EditMyyja->setMaxLength(8);
    NumRyhmasta = AddBrowseRow(PanelForm, PanelLayout(), QStringLiteral("NumRyhmasta"),
                               QStringLiteral("Asiakasryhmästä"), QStringLiteral("SBRyhmasta"), &firstButton);
    NumRyhmaan = AddBrowseRow(PanelForm, PanelLayout(), QStringLiteral("NumRyhmaan"), QStringLiteral("Asiakasryhmään"),
                              QStringLiteral("SBRyhmaan"), &lastButton);
    SetPictureMask(NumRyhmasta, QStringLiteral("999"));
    SetPictureMask(NumRyhmaan, QStringLiteral("999"));
    EditMyyja->installEventFilter(this);
    connect(staffButton, &QToolButton::clicked, this, [this] { SBMyyjaClick(); });
    connect(firstButton, &QToolButton::clicked, this, [this] { SBRyhmastaClick(1); });
    connect(lastButton, &QToolButton::clicked, this, [this] { SBRyhmastaClick(2); });
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    EditMyyja->setFocus();
}

TUIP3Asiaksuod::~TUIP3Asiaksuod() {
    pickers_.ReleaseAll();
}

std::int32_t TUIP3Asiaksuod::SalespersonId() const {
    return EditMyyja->text().trimmed().isEmpty() ? 0 : DO3Henkkunta::GetRefId(salesperson_.get());
}

std::int16_t TUIP3Asiaksuod::FirstGroup() const {
    return static_cast<std::int16_t>(NumRyhmasta->text().trimmed().toInt());
}

std::int16_t TUIP3Asiaksuod::LastGroup() const {
    return static_cast<std::int16_t>(NumRyhmaan->text().trimmed().toInt());
}

void TUIP3Asiaksuod::EditMyyjaExit() {
    const QString code = EditMyyja->text().trimmed();
    if (code == enteredText_)
        return;
    enteredText_ = code;
    if (code.isEmpty()) {
        salesperson_.reset();
        return;
    }
    if (std::unique_ptr<DO3Henkkunta> found = ReadHenkkuntaByCode(code, 0)) {
        salesperson_ = std::move(found);
        EditMyyja->setText(salesperson_->TUNNUS);
        enteredText_ = EditMyyja->text().trimmed();
        return;
    }
    SBMyyjaClick();
}

void TUIP3Asiaksuod::accept() {
    const QString code = EditMyyja->text().trimmed();
    if (code != enteredText_) {
        enteredText_ = code;
        salesperson_ = code.isEmpty() ? nullptr : ReadHenkkuntaByCode(code, 0);
    }
    TVEK3OK::accept();
}

void TUIP3Asiaksuod::SBMyyjaClick() {
    EditMyyja->setFocus();
    QWidget* picker = pickers_.Get(kPickStaff);
    if (picker == nullptr) {
        picker = CreateStaffPicker(this, EditMyyja->text().trimmed(), 0);
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickStaff, picker);
    }
    picker->show();
    picker->raise();
}

void TUIP3Asiaksuod::SBRyhmastaClick(int tag) {
    QLineEdit* field = tag == 2 ? NumRyhmaan : NumRyhmasta;
    field->setFocus();
    groupTarget_ = field;
    QWidget* picker = pickers_.Get(kPickCustomerGroup);
    if (picker == nullptr) {
        picker = CreateCustomerGroupPicker(this, static_cast<std::int16_t>(field->text().trimmed().toInt()));
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickCustomerGroup, picker);
    }
    picker->show();
    picker->raise();
}

void TUIP3Asiaksuod::MenuF5Click() {
    QWidget* focused = focusWidget();
    if (focused == EditMyyja)
        SBMyyjaClick();
    else if (focused == NumRyhmasta)
        SBRyhmastaClick(1);
    else if (focused == NumRyhmaan)
        SBRyhmastaClick(2);
}

void TUIP3Asiaksuod::PickAccepted(int pickCode) {
    QWidget* picker = pickers_.Get(pickCode);
    if (picker == nullptr)
        return;
    std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(picker);
    if (pickCode == kPickCustomerGroup) {
        QLineEdit* target = focusWidget() == NumRyhmaan    ? NumRyhmaan
                            : focusWidget() == NumRyhmasta ? NumRyhmasta
                                                           : groupTarget_;
        if (auto* group = dynamic_cast<DO3Sidoslaji*>(row.get()); group != nullptr && target != nullptr)
            target->setText(QString::number(group->SIDOSLAJITUNNUS));
    } else if (pickCode == kPickStaff) {
        if (auto* person = dynamic_cast<DO3Henkkunta*>(row.get())) {
            row.release();
            salesperson_.reset(person);
            EditMyyja->setText(person->TUNNUS);
            enteredText_ = EditMyyja->text().trimmed();
            EditMyyja->setFocus();
        }
    }
    ChildClosed(pickCode);
}

void TUIP3Asiaksuod::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

bool TUIP3Asiaksuod::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditMyyja) {
        if (event->type() == QEvent::FocusIn) {
            enteredText_ = EditMyyja->text().trimmed();
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                EditMyyjaExit();
        }
    }
    return TVEK3OK::eventFilter(watched, event);
}

} // namespace orvel
