/*
 * Asks for the stock group to bill, either typed or chosen in a picker window. The button, F5 and
 * a mouse press in the field all lead to SBRyhmaClick, which creates the picker or brings the kept
 * one to the front. The picker reports back through PickAccepted, which fills the field, or
 * through ChildClosed; both release the kept reference.
 */
#include "sales/earlier_documents/repeat_invoicing_dialog.h"

#include "data/products/stock_groups.h"
#include "platform/ui/form_building.h"
#include "products/stock_group_list.h"
#include "shell/lists/picker_factory.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

TUIP3Toisryhm::TUIP3Toisryhm(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Toisryhm"));
    setWindowTitle(QStringLiteral("Valitse ryhmä"));
    auto* row = new QWidget(PanelForm);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    EditRyhma = new QLineEdit(row);
    EditRyhma->setObjectName(QStringLiteral("EditRyhma"));
    EditRyhma->setMaxLength(4);
    SBRyhma = new QToolButton(row);
    SBRyhma->setObjectName(QStringLiteral("SBRyhma"));
    SBRyhma->setText(QStringLiteral("…"));
    // Without focus of its own, the button leaves the cursor in the field when clicked.
    SBRyhma->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(EditRyhma);
    layout->addWidget(SBRyhma);
    AddFieldRow(PanelLayout(), QStringLiteral("LblRyhma"), QStringLiteral("Laskutettava ryhmä"), row)
        ->setBuddy(EditRyhma);
    EditRyhma->installEventFilter(this);
    connect(SBRyhma, &QToolButton::clicked, this, [this] { SBRyhmaClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBRyhmaClick(); });
    EditRyhma->setFocus();
}

TUIP3Toisryhm::~TUIP3Toisryhm() {
    pickers_.ReleaseAll();
}

void TUIP3Toisryhm::SBRyhmaClick() {
    QWidget* picker = pickers_.Get(kPickGroup);
    // One picker at a time: a new one is created only when none is kept under code 217.
    if (picker == nullptr) {
        picker = CreateProductGroupPicker(this);
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickGroup, picker);
    }
    picker->show();
    picker->raise();
}

void TUIP3Toisryhm::PickAccepted(int pickCode) {
    if (pickCode == kPickGroup) {
        // A picker of another type, or one without a selected group, leaves the field as it was.
        if (auto* list = dynamic_cast<TUIL1Tuoteryhma*>(pickers_.Get(kPickGroup))) {
            if (std::unique_ptr<COB1Tuoteryhma> group = list->GetSelectedGroup())
                EditRyhma->setText(group->Ryhmaindex);
        }
    }
    ChildClosed(pickCode);
}

void TUIP3Toisryhm::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

bool TUIP3Toisryhm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditRyhma && event->type() == QEvent::MouseButtonPress)
        SBRyhmaClick();
    // The press is handed on to the base class rather than swallowed here.
    return TVEK3OK::eventFilter(watched, event);
}

} // namespace orvel
