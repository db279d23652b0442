#include "core/dataset_busy.h"

#include "core/wait_cursor.h"

namespace orvel {

DatasetBusyScope::DatasetBusyScope(DataControls* dataset) : dataset_(dataset) {
    if (dataset_ == nullptr)
        return;
    position_ = dataset_->GetBookmark();
    dataset_->DisableControls();
    ShowWaitCursor(true);
    cursorShown_ = true;
}

DatasetBusyScope::~DatasetBusyScope() {
    if (dataset_ == nullptr)
        return;
    dataset_->EnableControls();
    RestoreCursor();
    if (!dataset_->IsEmpty() && position_.isValid())
        dataset_->GotoBookmark(position_);
}

// Takes away only the cursor this scope showed, so an early restore and the
// end of the scope leave other override cursors alone.
void DatasetBusyScope::RestoreCursor() {
    if (!cursorShown_)
        return;
    cursorShown_ = false;
    ShowWaitCursor(false);
}

} // namespace orvel
