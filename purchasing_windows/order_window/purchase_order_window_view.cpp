/*
 * Opens a stored purchase order in a window, or loads it into a hidden editor for a list to drive.
 * Each path makes the window, loads the order from a newly built key row and returns null on a
 * nonzero result, which also frees the window. The callbacks are handed over only after a
 * successful load, so a failed open does not call closed.
 */
#include "purchasing_windows/order_window/purchase_order_window_view.h"

namespace orvel {

namespace {

QString CaptionOf(const PurchaseOrderWindowRequest& request) {
    return request.caption.isEmpty() ? QStringLiteral("Ostotilaus") : request.caption;
}

std::unique_ptr<COB1Ostokeyt> KeyRowOf(const PurchaseOrderWindowRequest& request) {
    auto key = std::make_unique<COB1Ostokeyt>();
    static_cast<PurchaseKeyRowValues&>(*key) = request.key;
    return key;
}

void ShowOnTop(TOstotilaEditA* window) {
    // From here on closing the window deletes it, which is why OpenPurchaseOrderWindow can release
    // its own hold.
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    window->setWindowFlag(Qt::Window, true);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

QWidget* OpenPurchaseOrderWindow(const PurchaseOrderWindowRequest& request) {
    if (request.mode == PurchaseOrderWindowMode::View) {
        auto viewer = std::make_unique<TOstotilaEditA>(request.owner, CaptionOf(request));
        if (viewer->LoadOrder(*KeyRowOf(request)) != 0)
            return nullptr;
        // The callback is copied into the connection, because the request may be gone when the
        // viewer is destroyed.
        if (request.closed) {
            QObject::connect(viewer.get(), &QObject::destroyed, viewer.get(), [closed = request.closed] { closed(); });
        }
        ShowOnTop(viewer.get());
        return viewer.release();
    }
    auto editor = std::make_unique<TOstotilaEditE>(request.owner, CaptionOf(request), request.state);
    if (editor->LoadOrder(*KeyRowOf(request)) != 0)
        return nullptr;
    editor->SetSaveRecord(request.saveRecord);
    editor->SetServices(request.services);
    editor->OnClosed = request.closed;
    ShowOnTop(editor.get());
    return editor.release();
}

std::unique_ptr<TOstotilaEditE> MakeUnattendedPurchaseOrder(const PurchaseOrderWindowRequest& request) {
    auto editor = std::make_unique<TOstotilaEditE>(request.owner, CaptionOf(request), request.state);
    // Both flags are set before LoadOrder so that the load already runs unattended. Nothing here
    // shows the window, and the returned pointer owns it.
    editor->UnattendedFlag = 1;
    editor->AskOnClose = 0;
    if (editor->LoadOrder(*KeyRowOf(request)) != 0)
        return nullptr;
    editor->SetSaveRecord(request.saveRecord);
    editor->SetServices(request.services);
    editor->OnClosed = request.closed;
    return editor;
}

} // namespace orvel
