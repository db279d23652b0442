#include "parties/customers/customer_group_range_prompt.h"

#include "data/parties/party_minor_objects.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "shell/picker_factory.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

namespace {

constexpr int kPickCustomerGroup = 39;

} // namespace

TUIP3Asiaryhm::TUIP3Asiaryhm(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Asiaryhm"));
    setWindowTitle(QStringLiteral("Valitse asiakasryhmät"));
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
    NumRyhmasta = row(QStringLiteral("NumRyhmasta"), QStringLiteral("Asiakasryhmästä"), 1);
    NumRyhmaan = row(QStringLiteral("NumRyhmaan"), QStringLiteral("Asiakasryhmään"), 2);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    NumRyhmasta->setFocus();
}

TUIP3Asiaryhm::~TUIP3Asiaryhm() {
    pickers_.ReleaseAll();
}

void TUIP3Asiaryhm::SBRyhmastaClick(int tag) {
    QLineEdit* field = tag == 2 ? NumRyhmaan : NumRyhmasta;
    field->setFocus();
    target_ = field;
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

void TUIP3Asiaryhm::MenuF5Click() {
    if (focusWidget() == NumRyhmaan)
        SBRyhmastaClick(2);
    else if (focusWidget() == NumRyhmasta)
        SBRyhmastaClick(1);
}

void TUIP3Asiaryhm::PickAccepted(int pickCode) {
    if (pickCode == kPickCustomerGroup) {
        std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(pickers_.Get(kPickCustomerGroup));
        QLineEdit* target = focusWidget() == NumRyhmaan    ? NumRyhmaan
                            : focusWidget() == NumRyhmasta ? NumRyhmasta
                                                           : target_;
        if (auto* group = dynamic_cast<DO3Sidoslaji*>(row.get()); group != nullptr && target != nullptr)
            target->setText(QString::number(group->SIDOSLAJITUNNUS));
    }
    ChildClosed(pickCode);
}

void TUIP3Asiaryhm::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

} // namespace orvel
