/*
 * Asks for one staff member, either by a typed code or through the staff picker, and holds the
 * choice as an object of its own. The text last dealt with is remembered, so leaving the field or
 * accepting looks a code up only when the text has changed since. Each successful route puts the
 * member in the selection and then refreshes both the field and the remembered text.
 */
#include "parties/staff_prompt.h"

#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_staff.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

TUIP3Henkvalinta::TUIP3Henkvalinta(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Henkvalinta"));
    setWindowTitle(QStringLiteral("Henkilövalinta"));
    auto* row = new QWidget(PanelForm);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    EditHenkilo = new QLineEdit(row);
    EditHenkilo->setObjectName(QStringLiteral("EditHenkilo"));
    EditHenkilo->setMaxLength(8);
    auto* button = new QToolButton(row);
    button->setObjectName(QStringLiteral("SBHenkilo"));
    button->setText(QStringLiteral("…"));
    // Without focus of its own, the button does not take it from the field when clicked, so the
    // click does not first run the leave handling.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(EditHenkilo);
    layout->addWidget(button);
    AddFieldRow(PanelLayout(), QStringLiteral("LblHenkilo"), QStringLiteral("Henkilö"), row)->setBuddy(EditHenkilo);
    EditHenkilo->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this] { SBHenkiloClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBHenkiloClick(); });
    EditHenkilo->setFocus();
}

TUIP3Henkvalinta::~TUIP3Henkvalinta() {
    pickers_.ReleaseAll();
}

void TUIP3Henkvalinta::SetPerson(const DO3Henkkunta* person) {
    if (person == nullptr) {
        selection_.reset();
    } else {
        selection_ = std::make_unique<DO3Henkkunta>();
        selection_->Assign(person);
    }
    ShowSelection();
}

void TUIP3Henkvalinta::ShowSelection() {
    EditHenkilo->setText(selection_ ? selection_->TUNNUS : QString());
    // The text is read back from the field, which cuts it at 8 characters, so the later comparison
    // is with what the field really holds.
    enteredText_ = EditHenkilo->text();
}

void TUIP3Henkvalinta::EditHenkiloExit() {
    const QString code = EditHenkilo->text().trimmed();
    if (EditHenkilo->text() == enteredText_)
        return;
    // Remembered before the lookup, so an unknown code does not open the picker again each time
    // the field is left unchanged.
    enteredText_ = EditHenkilo->text();
    if (code.isEmpty()) {
        selection_.reset();
        return;
    }
    if (std::unique_ptr<DO3Henkkunta> found = ReadHenkkuntaByCode(code, 0)) {
        selection_ = std::move(found);
        ShowSelection();
        return;
    }
    SBHenkiloClick();
}

void TUIP3Henkvalinta::SBHenkiloClick() {
    EditHenkilo->setFocus();
    // The picker is built by the callback and starts from the code typed so far.
    ShowPicker(pickers_, ListWindowId::TUIL4Henkkunta,
               [this] { return CreateStaffPicker(this, EditHenkilo->text().trimmed(), 0); });
}

void TUIP3Henkvalinta::accept() {
    if (EditHenkilo->text() != enteredText_) {
        enteredText_ = EditHenkilo->text();
        const QString code = EditHenkilo->text().trimmed();
        // An unknown code gives a null selection here and the prompt still closes; no picker is
        // opened at this point.
        selection_ = code.isEmpty() ? nullptr : ReadHenkkuntaByCode(code, 0);
    }
    TVEK3OK::accept();
}

void TUIP3Henkvalinta::PickAccepted(int pickCode) {
    if (pickCode == ListWindowId::TUIL4Henkkunta) {
        std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(pickers_.Get(ListWindowId::TUIL4Henkkunta));
        if (auto* person = dynamic_cast<DO3Henkkunta*>(row.get())) {
            // Ownership moves from the row to the selection. A row of another type is not released
            // and is freed with the local pointer.
            row.release();
            selection_.reset(person);
            ShowSelection();
            EditHenkilo->setFocus();
        }
    }
    // The picker is let go only after its row has been read.
    ChildClosed(pickCode);
}

void TUIP3Henkvalinta::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

bool TUIP3Henkvalinta::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditHenkilo) {
        const FieldFocus change = FieldFocusChange(event);
        if (change == FieldFocus::Entered)
            enteredText_ = EditHenkilo->text();
        else if (change == FieldFocus::Left)
            EditHenkiloExit();
    }
    return TVEK3OK::eventFilter(watched, event);
}

} // namespace orvel
