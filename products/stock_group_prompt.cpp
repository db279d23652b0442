/*
 * Asks for one stock group key in an OK dialog. The button, the F5 action and a mouse press in the
 * field lead to MenuF5Click, which keeps a single picker in pickers_; PickAccepted copies the
 * chosen key into the field and lets the picker go.
 */
#include "products/stock_group_prompt.h"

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

TUIP3Varryhma::TUIP3Varryhma(QWidget* owner)
    : TUIP3Varryhma(owner, QStringLiteral("TUIP3Varryhma"), QStringLiteral("Varastoryhmän valinta"),
                    QStringLiteral("SBVarryhma"), QStringLiteral("Anna varastoryhma")) {}

// The caller's names apply to the dialog, its title, the button and the label text; the field is
// named EditRyhma and its label LblRyhma in each variant.
TUIP3Varryhma::TUIP3Varryhma(QWidget* owner, const QString& objectName, const QString& title, const QString& buttonName,
                             const QString& caption)
    : TVEK3OK(owner) {
    setObjectName(objectName);
    setWindowTitle(title);
    auto* row = new QWidget(PanelForm);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    EditRyhma = new QLineEdit(row);
    EditRyhma->setObjectName(QStringLiteral("EditRyhma"));
    EditRyhma->setMaxLength(4);
    SBVarryhma = new QToolButton(row);
    SBVarryhma->setObjectName(buttonName);
    SBVarryhma->setText(QStringLiteral("…"));
    SBVarryhma->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(EditRyhma);
    layout->addWidget(SBVarryhma);
    AddFieldRow(PanelLayout(), QStringLiteral("LblRyhma"), caption, row)->setBuddy(EditRyhma);
    EditRyhma->installEventFilter(this);
    connect(SBVarryhma, &QToolButton::clicked, this, [this] { MenuF5Click(); });
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    EditRyhma->setFocus();
}

TUIP3Varryhma::~TUIP3Varryhma() {
    pickers_.ReleaseAll();
}

// A picker already open is raised, not made a second time. If none can be made, nothing is kept
// and the next try starts afresh.
void TUIP3Varryhma::MenuF5Click() {
    QWidget* picker = pickers_.Get(kPickGroup);
    if (picker == nullptr) {
        picker = CreateProductGroupPicker(this);
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickGroup, picker);
    }
    picker->show();
    picker->raise();
}

// The group is read before ChildClosed releases the list it comes from. Without a selected row the
// field keeps its text. The field receives Ryhmaindex, the key, and not the code in Ryhma.
void TUIP3Varryhma::PickAccepted(int pickCode) {
    if (pickCode == kPickGroup) {
        if (auto* list = dynamic_cast<TUIL1Tuoteryhma*>(pickers_.Get(kPickGroup))) {
            if (std::unique_ptr<COB1Tuoteryhma> group = list->GetSelectedGroup())
                EditRyhma->setText(group->Ryhmaindex);
        }
    }
    ChildClosed(pickCode);
}

void TUIP3Varryhma::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

// The press is passed on after the picker opens, so the field still handles the click itself.
bool TUIP3Varryhma::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditRyhma && event->type() == QEvent::MouseButtonPress)
        MenuF5Click();
    return TVEK3OK::eventFilter(watched, event);
}

} // namespace orvel
