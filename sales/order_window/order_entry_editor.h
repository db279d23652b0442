#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace orvel {

class DocumentProductLookup;
class TEPxMyyntila;

// Typing an order's product rows: the product lookup on the row's group,
// number and name fields, pricing the row from the product the lookup found,
// and the quantity exit with its margin and stock follow-ups. It lives as a
// child of the window and works through the window's fields.
class OrderEntryEditor : public QObject {
    Q_OBJECT
public:
    explicit OrderEntryEditor(TEPxMyyntila& window);
    ~OrderEntryEditor() override;

    // Prices the current row from the product the lookup holds.
    void ApplyLookupProduct();
    // The quantity (also price, discount, VAT code) exit of the current row.
    void QuantityExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NumberOrNameExit(bool nameField);

    TEPxMyyntila& window_;
    std::unique_ptr<DocumentProductLookup> lookup_;
    QString numberOnEnter_;
    QString nameOnEnter_;
    double quantityOnEnter_ = 0;
};

} // namespace orvel
