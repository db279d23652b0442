#pragma once

#include "sales_windows/earlier_documents/back_order_picker.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace orvel {

class TEPxMyyntila;

// The order window's ways of building an order from earlier documents: the
// back-order picker ("&Jälkitoimituksessa olevat tuotteet", hidden in windows
// opened from the back-order and periodic-invoicing stages), repeat invoicing
// ("T&oistuva laskutus"), and the operations other windows run on a loaded
// document (credit note, copy as a new order, forgetting the list number,
// the invoicing customer as delivery customer). The logic is in
// sales/earlier_documents; this child of the window only ties it to the
// window's fields. Other windows find it with findChild.
class OrderEarlierDocuments : public QObject {
    Q_OBJECT
public:
    explicit OrderEarlierDocuments(TEPxMyyntila& window);
    ~OrderEarlierDocuments() override;

    void MenuNJalktuotClick();
    void MenuToislaskuClick();
    // Repeat invoicing to the customers listed in the group, then the window
    // closes without asking; what "T&oistuva laskutus" runs after its dialog.
    void RepeatInvoicing(const QString& group);

    // Operations for other windows; none saves, each shows the result.
    void ForgetListNumber();
    void PrepareCopyAsNewOrder();
    void TurnIntoCreditNote();
    void CopyInvoicingToDelivery();

    // The picker while it is open.
    TUIR3Asiakjalk* BackOrderPicker() const { return picker_; }
    // Takes the picker's selected rows into the order.
    void BackOrderRowsAccepted();

    QAction* MenuToislasku;
    QAction* MenuNJalktuot;

private:
    TEPxMyyntila& window_;
    QPointer<TUIR3Asiakjalk> picker_;
};

} // namespace orvel
