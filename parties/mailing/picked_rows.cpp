/*
 * Copies the current row of a picker, whichever of two list types it is, into a PickedRow that
 * stays usable after ClosePicker has let the window go.
 */
#include "parties/mailing/picked_rows.h"

#include "data/frames/table_frame.h"
#include "parties/parties_logging.h"
#include "registers/code_register_list.h"
#include "shell/lists/table_list_form.h"

#include <exception>

namespace orvel {

std::int32_t PickedRow::Integer(const QString& column) const {
    // A column the row does not hold is read as a default-made value.
    return values.value(column).ToInt();
}

QString PickedRow::Text(const QString& column) const {
    return values.value(column).ToString();
}

TVEK3Table* TableOfPicker(QWidget* picker) {
    if (auto* list = dynamic_cast<TVEK3Tablelist*>(picker))
        return list->Table();
    if (auto* codes = dynamic_cast<CodeRegisterList*>(picker))
        return codes->VEKView.get();
    return nullptr;
}

PickedRow CurrentRowOfPicker(QWidget* picker) {
    PickedRow row;
    TVEK3Table* table = TableOfPicker(picker);
    if (table == nullptr)
        return row;
    try {
        store::Cursor& cursor = table->VEKTable;
        if (!cursor.Active() || cursor.IsEmpty())
            return row;
        for (int i = 0; i < cursor.FieldCount(); ++i) {
            store::Field field = cursor.Fields(i);
            row.values.insert(field.Name(), field.AsValue());
        }
        // This is set only once all columns are copied. A failed read leaves it false even if some
        // values are already in, so check it before using them.
        row.valid = true;
    } catch (const std::exception& error) {
        qCWarning(lcParties) << "the picked row of" << table->VEKTable.TableName()
                             << "could not be read:" << error.what();
        row.valid = false;
    }
    return row;
}

void ClosePicker(QPointer<QWidget>& picker) {
    if (picker)
        picker->deleteLater();
    // The pointer is cleared at once, though the widget lives on until the event loop deletes it.
    picker = nullptr;
}

} // namespace orvel
