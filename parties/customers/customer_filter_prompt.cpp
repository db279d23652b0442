/*
 * Asks for a salesperson and a customer-group range. The salesperson is held as a staff row
 * matching the typed code, and enteredText_ remembers the code last dealt with, so leaving the
 * field or pressing OK looks a code up only when it has changed. The group fields are left to
 * range_, which shares pickers_ with the staff field. A picker's choice comes back through
 * PickAccepted, which offers it to range_ first and then to the staff field.
 */
#include "parties/customers/customer_filter_prompt.h"

#include "data/parties/party_minor_objects.h"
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

TUIP3Asiaksuod::TUIP3Asiaksuod(QWidget* owner) : TVEK3OK(owner), range_(this, pickers_, PartyType::Customer) {
    setObjectName(QStringLiteral("TUIP3Asiaksuod"));
    setWindowTitle(QStringLiteral("Asiakasvalinta"));
    EditMyyja = AddBrowseRow(PanelForm, PanelLayout(), QStringLiteral("EditMyyja"), QStringLiteral("Myyjä"),
                             QStringLiteral("SBMyyja"), {}, [this] { SBMyyjaClick(); });
    EditMyyja->setMaxLength(8);
    range_.AddRows(PanelForm, PanelLayout(), QStringLiteral("Asiakasryhmästä"), QStringLiteral("Asiakasryhmään"),
                   [this](int tag) { SBRyhmastaClick(tag); });
    NumRyhmasta = range_.From;
    NumRyhmaan = range_.To;
    EditMyyja->installEventFilter(this);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    EditMyyja->setFocus();
}

TUIP3Asiaksuod::~TUIP3Asiaksuod() {
    pickers_.ReleaseAll();
}

// An empty field gives 0 without looking at the row held in salesperson_.
std::int32_t TUIP3Asiaksuod::SalespersonId() const {
    return EditMyyja->text().trimmed().isEmpty() ? 0 : DO3Henkkunta::GetRefId(salesperson_.get());
}

std::int16_t TUIP3Asiaksuod::FirstGroup() const {
    return range_.First();
}

std::int16_t TUIP3Asiaksuod::LastGroup() const {
    return range_.Last();
}

// The code is stored before the lookup, so an unknown code opens the picker once; leaving the
// field again with the same text returns at the first test.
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
        // The field takes the code as the row spells it, and enteredText_ follows, so this rewrite
        // does not count as a change by the user.
        EditMyyja->setText(salesperson_->TUNNUS);
        enteredText_ = EditMyyja->text().trimmed();
        return;
    }
    SBMyyjaClick();
}

// The Enter key can accept a dialog while the field still has the focus, before EditMyyjaExit has
// run. Here an unknown code opens no picker; it leaves salesperson_ null and the dialog goes on to
// close.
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
    ShowPicker(pickers_, ListWindowId::TUIL4Henkkunta,
               [this] { return CreateStaffPicker(this, EditMyyja->text().trimmed(), 0); });
}

void TUIP3Asiaksuod::SBRyhmastaClick(int tag) {
    range_.Browse(tag);
}

void TUIP3Asiaksuod::MenuF5Click() {
    QWidget* focused = focusWidget();
    if (focused == EditMyyja)
        SBMyyjaClick();
    else
        range_.BrowseFocused(focused);
}

void TUIP3Asiaksuod::PickAccepted(int pickCode) {
    QWidget* picker = pickers_.Get(pickCode);
    if (picker == nullptr)
        return;
    if (!range_.TakePicked(pickCode, focusWidget()) && pickCode == ListWindowId::TUIL4Henkkunta) {
        std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(picker);
        // The row is released only once the cast has succeeded, so a row of another type is still
        // freed by its unique_ptr.
        if (auto* person = dynamic_cast<DO3Henkkunta*>(row.get())) {
            row.release();
            salesperson_.reset(person);
            EditMyyja->setText(person->TUNNUS);
            // Marks the picked code as dealt with, so leaving the field does not look it up again.
            enteredText_ = EditMyyja->text().trimmed();
            EditMyyja->setFocus();
        }
    }
    // Comes last because the row is read from the picker, which must still be there at that point.
    ChildClosed(pickCode);
}

void TUIP3Asiaksuod::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

bool TUIP3Asiaksuod::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditMyyja) {
        // Entering the field sets the text that leaving it is compared with. The event is passed
        // on to the base in either case.
        const FieldFocus change = FieldFocusChange(event);
        if (change == FieldFocus::Entered)
            enteredText_ = EditMyyja->text().trimmed();
        else if (change == FieldFocus::Left)
            EditMyyjaExit();
    }
    return TVEK3OK::eventFilter(watched, event);
}

} // namespace orvel
