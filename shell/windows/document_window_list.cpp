/*
 * Runs a document window as the editor of a list. OpenEditor creates, loads and shows the window,
 * and document_ tracks it until ChildClosed receives its window id and CloseEditor deletes it.
 * Meanwhile document_ blocks a second editor and, for a stored document, the refreshing of the
 * list, while DocumentClosed marks the time between closing and deletion.
 */
#include "shell/windows/document_window_list.h"

#include "core/settings_values.h"
#include "data/frames/table_frame.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/document_window.h"

#include <QEvent>

namespace orvel {

namespace {

// 177 pixels show 24 characters of the list font.
constexpr int kPixelsPer24Characters = 177;

} // namespace

// Multiplies before dividing: 12 characters give 2124 / 24 = 88, whereas 12 / 24 first would give
// 0.
int ColumnWidthForLength(int length) {
    return length * kPixelsPer24Characters / 24;
}

int ProductNumberColumnWidth() {
    return ColumnWidthForLength(Settings().ProductNumberLength);
}

int ProductNameColumnWidth() {
    return ColumnWidthForLength(Settings().ProductNameLength);
}

TUIL3Tilaus::TUIL3Tilaus(QWidget* owner) : TVEK3Tablelist(owner) {}

TUIL3Tilaus::~TUIL3Tilaus() {
    delete document_.data();
}

int TUIL3Tilaus::DocumentWindowId() const {
    return ListWindowId::TUIE3TarjousE;
}

std::unique_ptr<TVEK3Editdb> TUIL3Tilaus::CreateEditor(std::uint8_t) {
    return nullptr;
}

void TUIL3Tilaus::OpenEditor(std::uint8_t isNew) {
    // One editor per list: Lisää and Muuta wait until the window is gone.
    if (document_ != nullptr || Editor != nullptr)
        return;
    // Muuta needs a row to edit; a new document may be opened from an empty list.
    if (isNew == 0 && IsEmpty())
        return;
    try {
        // The list's QPointer holds the window from here; CloseEditor deletes it.
        document_ = CreateDocument(isNew).release();
        if (document_ == nullptr)
            return;
        // A window that fails to load is deleted unshown. IsNew is assigned only after this call,
        // so LoadDocument cannot rely on it unless CreateDocument has set it.
        if (document_->LoadDocument() != 0) {
            CloseEditor();
            return;
        }
        DocumentClosed = 0;
        document_->IsNew = isNew;
        document_->show();
        document_->raise();
        document_->activateWindow();
    } catch (...) {
        CloseEditor();
        throw;
    }
}

void TUIL3Tilaus::CloseEditor() {
    // Deleting null is harmless, so this also serves when no window is open. document_ is cleared
    // before the base runs, so a RefreshList from there is not held back.
    delete document_.data();
    document_ = nullptr;
    TVEK3Tablelist::CloseEditor();
}

std::uint8_t TUIL3Tilaus::RefreshList() {
    // An open document window of a stored document keeps the list as it is:
    // its row is the one being edited.
    if (document_ != nullptr && document_->IsNew != 1) {
        TVEK3Table* table = Table();
        return table == nullptr ? 0 : table->ErrorFlag;
    }
    return TVEK3Tablelist::RefreshList();
}

void TUIL3Tilaus::AddGridColumn(GridFrame* grid, const QString& field, std::uint8_t leftAligned, const QString& title,
                                int width, ColumnFormat format) {
    GridColumn column;
    column.field = field;
    column.caption = title;
    column.pixels = width;
    // The flag places the title only; a value other than 1 aligns it right.
    column.titleAlignment = leftAligned == 1 ? Qt::AlignLeft : Qt::AlignRight;
    column.format = format;
    grid->AddGridColumn(std::move(column));
}

void TUIL3Tilaus::ChildClosed(int windowId) {
    if (windowId == kDocumentWindowClosing) {
        DocumentClosed = 1;
        return;
    }
    if (windowId == DocumentWindowId() && document_ != nullptr) {
        CloseEditor();
        UpdateMenuState();
    }
}

bool TUIL3Tilaus::event(QEvent* event) {
    // DocumentClosed keeps a window that is closing but not yet deleted from being brought back to
    // the front.
    if (event->type() == QEvent::WindowActivate && document_ != nullptr && DocumentClosed == 0 &&
        document_->isVisible()) {
        document_->raise();
        document_->activateWindow();
    }
    return TVEK3Tablelist::event(event);
}

} // namespace orvel
