#pragma once

#include "data/sales/sales_key_record.h"
#include "platform/print/prepared_document.h"

#include <QString>

#include <cstdint>

namespace orvel {

class COB1Myyntila;
class TVEK1Database;
class TVEK3Database;

// The parcel labels of one order on a sheet of labels across and down, or
// on a roll of single labels. The standard layout carries the sender, the
// parcel count, the cash-on-delivery amount, the order's number and mark,
// the delivery method when the settings ask for it, the receiver and, when
// the order's sales list has a waybill, a Code 39 of the waybill number with
// a running parcel number. Customers whose parcel-label form is number 900
// get the terminal-delivery layout with a Code 128 of the order part of
// their order number.
class TUIQ3Kollitarr {
public:
    // Refuses (std::invalid_argument with a Finnish text) a labels-down
    // setting of 0, which leaves no label height.
    TUIQ3Kollitarr();

    // Form number 900: the terminal-delivery layout, whose texts come from
    // the settings (supplier number, terminal name and address, procurement
    // company), read here when the settings tables exist.
    void SelectLayout(int formNo, TVEK3Database* database = nullptr);
    void SetSenderCountry(const SalesKeyRecord& key);
    void SetReceiverCountry(const QString& country);
    void SetOrder(const COB1Myyntila& header);
    // Blank positions before the first label; the waybill number read for the list.
    void PrepareLabels(int firstLabel, int parcels, std::int32_t list, int labels, TVEK1Database* older = nullptr);
    PreparedDocument Build() const;

    int Layout() const { return layout_; }
    // Copies the printer makes of the one label a roll prints alike.
    int Copies() const { return copies_; }

    // The order and purchase parts of a terminal order number "12345(678901)".
    static QString OrderPart(const QString& orderNumber);
    static QString PurchasePart(const QString& orderNumber);

private:
    // One label whose left edge is x0 and whose text starts at top.
    void PlaceTerminalLabel(PreparedPage& page, double x0, double top, double width) const;
    void PlaceStandardLabel(PreparedPage& page, double x0, double top, double width, int number) const;

    int layout_ = 0;
    bool senderAbroad_ = false;
    QString country_;
    QString name_, department_, street_, postal_, orderNumber_, mark_, deliveryMethod_, codAmount_;
    QString deliveryCustomer_;
    QString supplierNo_, terminalName_, terminalAddress_, procurementCompany_;
    int first_ = 1, positions_ = 0, parcels_ = 0, copies_ = 1;
    std::int32_t waybill_ = 0;
};

} // namespace orvel
