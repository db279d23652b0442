/*
 * Builds the two group-code fields of a party filter prompt and fills them from one group picker
 * that both fields share. A browse button or F5 ends in Browse, which notes the field and opens
 * the picker; the pick returns through the prompt's PickAccepted to TakePicked, which writes the
 * code into a field. PartyGroupRangePrompt wraps one such range in a dialog of its own. AddRows
 * has to run before anything reads or browses the fields, as From and To are null until then.
 */
#include "parties/party_group_range.h"

#include "data/parties/party_minor_objects.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/picker_references.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orvel {

QLineEdit* AddBrowseRow(QWidget* parent, QGridLayout* grid, const QString& name, const QString& caption,
                        const QString& buttonName, const QString& mask, const std::function<void()>& browse) {
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(line);
    edit->setObjectName(name);
    if (!mask.isEmpty())
        SetPictureMask(edit, mask);
    auto* button = new QToolButton(line);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("…"));
    // A click leaves the focus in the field, so the prompt's focused widget still tells which code
    // is being entered.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit);
    layout->addWidget(button);
    AddFieldRow(grid, QStringLiteral("Lbl") + name, caption, line)->setBuddy(edit);
    QObject::connect(button, &QToolButton::clicked, line, browse);
    return edit;
}

PartyGroupRange::PartyGroupRange(QWidget* prompt, PickerReferences& pickers, std::int16_t partyType)
    : prompt_(prompt), pickers_(pickers), partyType_(partyType) {}

void PartyGroupRange::AddRows(QWidget* parent, QGridLayout* grid, const QString& fromCaption, const QString& toCaption,
                              const std::function<void(int tag)>& browse) {
    const QString mask = QStringLiteral("999");
    From = AddBrowseRow(parent, grid, QStringLiteral("NumRyhmasta"), fromCaption, QStringLiteral("SBRyhmasta"), mask,
                        [browse] { browse(1); });
    To = AddBrowseRow(parent, grid, QStringLiteral("NumRyhmaan"), toCaption, QStringLiteral("SBRyhmaan"), mask,
                      [browse] { browse(2); });
}

int PartyGroupRange::PickId() const {
    return partyType_ == PartyType::Supplier ? ListWindowId::TUIL3Toimryhm : ListWindowId::TUIL3Asiaryhm;
}

void PartyGroupRange::Browse(int tag) {
    // Tag 2 means the last field; another tag falls back to the first.
    QLineEdit* field = tag == 2 ? To : From;
    field->setFocus();
    target_ = field;
    // The lambda holds the local field by reference, so it may run only during this call.
    ShowPicker(pickers_, PickId(), [&] {
        // Blank or non-numeric text becomes 0 here.
        const auto code = static_cast<std::int16_t>(field->text().trimmed().toInt());
        return partyType_ == PartyType::Supplier ? CreateSupplierGroupPicker(prompt_, code)
                                                 : CreateCustomerGroupPicker(prompt_, code);
    });
}

bool PartyGroupRange::BrowseFocused(const QWidget* focused) {
    if (focused == To)
        Browse(2);
    else if (focused == From)
        Browse(1);
    else
        return false;
    return true;
}

bool PartyGroupRange::TakePicked(int pickCode, const QWidget* focused) {
    if (pickCode != PickId())
        return false;
    // The row may be null, for instance from an empty group list; the cast below then gives null
    // too and the field keeps its text.
    std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(pickers_.Get(pickCode));
    QLineEdit* target = focused == To ? To : focused == From ? From : target_;
    if (auto* group = dynamic_cast<DO3Sidoslaji*>(row.get()); group != nullptr && target != nullptr)
        target->setText(QString::number(group->SIDOSLAJITUNNUS));
    // The pick code belonged to this range, so it counts as handled even when no code was written.
    return true;
}

std::int16_t PartyGroupRange::First() const {
    return static_cast<std::int16_t>(From->text().trimmed().toInt());
}

std::int16_t PartyGroupRange::Last() const {
    return static_cast<std::int16_t>(To->text().trimmed().toInt());
}

// SetRange(10, 0) shows "10" and an empty last field; First and Last then give 10 and 0 again.
void PartyGroupRange::SetRange(std::int16_t first, std::int16_t last) {
    From->setText(first != 0 ? QString::number(first) : QString());
    To->setText(last != 0 ? QString::number(last) : QString());
}

// pickers_ is declared before range_ in the class, so it already exists when range_ takes its
// reference.
PartyGroupRangePrompt::PartyGroupRangePrompt(QWidget* owner, std::int16_t partyType, const QString& name,
                                             const QString& caption, const QString& fromCaption,
                                             const QString& toCaption)
    : TVEK3OK(owner), range_(this, pickers_, partyType) {
    setObjectName(name);
    setWindowTitle(caption);
    range_.AddRows(PanelForm, PanelLayout(), fromCaption, toCaption, [this](int tag) { SBRyhmastaClick(tag); });
    NumRyhmasta = range_.From;
    NumRyhmaan = range_.To;
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    NumRyhmasta->setFocus();
}

PartyGroupRangePrompt::~PartyGroupRangePrompt() {
    pickers_.ReleaseAll();
}

void PartyGroupRangePrompt::SBRyhmastaClick(int tag) {
    range_.Browse(tag);
}

void PartyGroupRangePrompt::MenuF5Click() {
    range_.BrowseFocused(focusWidget());
}

void PartyGroupRangePrompt::PickAccepted(int pickCode) {
    // The pick must be read before ChildClosed releases the picker it comes from. focusWidget()
    // gives the prompt's own last focused child, also while the picker is the active window.
    range_.TakePicked(pickCode, focusWidget());
    ChildClosed(pickCode);
}

void PartyGroupRangePrompt::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

} // namespace orvel
