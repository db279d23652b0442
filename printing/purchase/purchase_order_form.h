#pragma once

#include "printing/documentform/order_print_form.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class COB1Ostokeyt;
class COB1Ostorivi;
class COV1Ostotila;
class DA3OrvelDbObj;

// The printed purchase order: the generic order form with the title
// "OSTOTILAUS", the order's number and the date of printing, the supplier on
// the left with its fax, the recipient on the right, the order data (order
// number and mark, delivery terms, method and date, supplier number, our
// reference, payment terms, handler), the rows, and the purchase texts and
// the order total above the company footer. Everything it prints is borrowed
// and must outlive the form.
class TUIQ3Ostotulo : public TUIQ3Tilaustulo {
public:
    TUIQ3Ostotulo();
    ~TUIQ3Ostotulo() override;

    void SetKeyRecord(const COB1Ostokeyt* key) { key_ = key; }
    void SetHeader(const COV1Ostotila* header) { header_ = header; }
    // The supplier's own purchase-order layout, when it has one, is the
    // layout of the print.
    void SetSupplier(const DA3OrvelDbObj* supplier) { supplier_ = supplier; }
    void SetRecipient(const DA3OrvelDbObj* recipient) { recipient_ = recipient; }
    // The rows in row order, comment rows among them.
    void OpenRows(const std::vector<std::unique_ptr<COB1Ostorivi>>* rows) { rows_ = rows; }

    // Lays the whole report out; runs before each of the two passes.
    void BuildReport();
    void Build() override { BuildReport(); }

    // No sales document: the rows are the purchase rows.
    const DO3Tilaus* GetDocument() const override { return nullptr; }
    int PrintRowCount() const override;
    bool GetPrintRow(int index, OrderPrintRow& row) override;
    double DocumentTotal() const override;
    void InitCaptions() override;
    // The base's handling; item 46 captions the supplier-number label.
    void ApplyLayoutField(const DO3Lomkentta& row) override;

private:
    bool Foreign() const;
    void BuildHeader();
    void BuildColumns();
    void BuildFooter();

    const COB1Ostokeyt* key_ = nullptr;
    const COV1Ostotila* header_ = nullptr;
    const DA3OrvelDbObj* supplier_ = nullptr;
    const DA3OrvelDbObj* recipient_ = nullptr;
    const std::vector<std::unique_ptr<COB1Ostorivi>>* rows_ = nullptr;
};

// The report title: with an ElectronicPrinter set "Order_" and the order
// number (the list number when the order has none), else "Orvel ostotilaus".
QString PurchaseOrderReportTitle(const QString& orderNumber, std::int32_t list);

} // namespace orvel
