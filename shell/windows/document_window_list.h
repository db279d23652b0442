#pragma once

#include "shell/lists/table_list_form.h"
#include "shell/windows/document_window.h"

#include <QPointer>

#include <cstdint>
#include <memory>

namespace orvel {

// Pixel width of a grid column that shows a product number or name of a
// field length: 177 pixels for 24 characters, otherwise
// trunc(length x 177 / 24) (30 characters 221, 12 characters 88, 40
// characters 295). Computed in whole numbers, so no length loses a pixel to
// rounding.
int ColumnWidthForLength(int length);
// The product columns by the ProductNumberLength and ProductNameLength settings.
int ProductNumberColumnWidth();
int ProductNameColumnWidth();

// The list base whose editor is a document window (the offer lists). The
// document window is non-modal: Lisää and Muuta make it (CreateDocument),
// load it (LoadDocument) and show it beside the list, which keeps it as its
// editor until the window has closed. While it is open Lisää and Muuta do
// nothing, activating the list brings the window to the front, and the list
// refreshes only when the window holds a new document.
//
// Closing, in order: the window sends UM_CHILDCLOSED 200 while it closes
// (DocumentClosed := 1), then posts its own window id; when that arrives the
// list deletes the window (CloseEditor), refreshes and updates its menus.
class TUIL3Tilaus : public TVEK3Tablelist {
    Q_OBJECT
public:
    explicit TUIL3Tilaus(QWidget* owner);
    ~TUIL3Tilaus() override;

    // The document window of the list's current row (isNew 0) or of a new
    // document, with the list as owner and NotifyOwner 1.
    virtual std::unique_ptr<TVEK3Tilaus> CreateDocument(std::uint8_t isNew) = 0;
    // The window id that the document window posts when it has closed.
    virtual int DocumentWindowId() const;

    void OpenEditor(std::uint8_t isNew) override;
    void CloseEditor() override;
    std::uint8_t RefreshList() override;

    // A column on the given grid (a list with two grids fills both); the
    // width is in pixels. ColumnsBuilt is not touched.
    static void AddGridColumn(GridFrame* grid, const QString& field, std::uint8_t leftAligned, const QString& title,
                              int width, ColumnFormat format = {});
    using TVEK3Tablelist::AddGridColumn;

    // The open document window, or null.
    TVEK3Tilaus* DocumentEditor() const { return document_; }

protected:
    // The offer lists' editors are document windows only.
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t) final;

    void ChildClosed(int windowId) override;
    // On activation an open document window comes to the front (it gets the
    // focus) before the base's activation runs.
    bool event(QEvent* event) override;

private:
    QPointer<TVEK3Tilaus> document_;
};

} // namespace orvel
