#include "parties/picked_row.h"

#include "data/frames/table_frame.h"
#include "shell/register_list_form.h"
#include "shell/table_list_form.h"

#include <QDebug>
#include <QLoggingCategory>

namespace orvel {

std::unique_ptr<DA3OrvelDbObj> ReadPickedRow(QWidget* picker) {
    try {
        if (auto* source = dynamic_cast<PickedRowSource*>(picker))
            return source->ReadPickedRow();
        if (auto* list = dynamic_cast<TVEK4Tableform*>(picker))
            return list->IsEmpty() ? nullptr : list->CreateCurrentObject();
        if (auto* list = dynamic_cast<TVEK3Tablelist*>(picker))
            return list->IsEmpty() ? nullptr : list->Table()->ReadNew();
    } catch (const std::exception& error) {
        qWarning() << "the picked row could not be read:" << error.what();
    }
    return nullptr;
}

} // namespace orvel
