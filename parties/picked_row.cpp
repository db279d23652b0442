/*
 * Helpers for fields that are filled from a picker list: reading the picked row, showing one kept
 * picker per pick id, and telling when a field is really left.
 */
#include "parties/picked_row.h"

#include "data/frames/table_frame.h"
#include "parties/parties_logging.h"
#include "shell/lists/picker_references.h"
#include "shell/lists/register_list_form.h"
#include "shell/lists/table_list_form.h"

#include <QDebug>
#include <QFocusEvent>
#include <QLoggingCategory>

namespace orvel {

std::unique_ptr<DA3OrvelDbObj> ReadPickedRow(QWidget* picker) {
    try {
        // This test comes first because a list can be both a PickedRowSource and a TVEK3Tablelist,
        // as PartyList is; the later branch would then give only the plain table row.
        if (auto* source = dynamic_cast<PickedRowSource*>(picker))
            return source->ReadPickedRow();
        if (auto* list = dynamic_cast<TVEK4Tableform*>(picker))
            return list->IsEmpty() ? nullptr : list->CreateCurrentObject();
        if (auto* list = dynamic_cast<TVEK3Tablelist*>(picker))
            return list->IsEmpty() ? nullptr : list->Table()->ReadNew();
    } catch (const std::exception& error) {
        qCWarning(lcParties) << "the picked row could not be read:" << error.what();
    }
    return nullptr;
}

QWidget* ShowPicker(PickerReferences& pickers, int pickId, const std::function<QWidget*()>& make) {
    QWidget* picker = pickers.Get(pickId);
    if (picker == nullptr) {
        picker = make();
        // A failed make is not kept, so the next call tries again.
        if (picker == nullptr)
            return nullptr;
        pickers.Keep(pickId, picker);
    }
    picker->show();
    picker->raise();
    return picker;
}

FieldFocus FieldFocusChange(const QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        return FieldFocus::Entered;
    if (event->type() != QEvent::FocusOut)
        return FieldFocus::None;
    // Both reasons mean that the user is expected back in the field, so resolving its code now
    // would be premature.
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason ? FieldFocus::Left
                                                                                   : FieldFocus::None;
}

} // namespace orvel
