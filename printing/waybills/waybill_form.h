#pragma once

#include "data/sales/sales_key_record.h"
#include "platform/print/prepared_document.h"

#include <QString>

#include <array>
#include <cstdint>

namespace orvel {

// One line of the waybill and parcel-label layouts, in mm (a sixth of an inch).
inline constexpr double kWaybillLineMm = 4.2333;

class COB1Myyntila;
class DO3Asiakas;
class TVEK1Database;

// What the user completed in the waybill data dialog.
struct WaybillData {
    QString senderCustomerNo, senderContractNo, senderReference;
    QString receiverCustomerNo, receiverContractNo;
    std::array<QString, 2> receiverReference;
    std::array<QString, 4> carrier;
    std::array<QString, 2> departure, destination, payer, deliveryClause;
    QString payerCustomerNo, payerContractNo;
    std::array<QString, 5> transportInstructions;
    std::array<QString, 3> otherInformation;
    std::array<QString, 4> reservations;
    QString date; // the dispatch date as typed
    struct ParcelRow {
        QString mark, kind, contents;
        int parcels = 0;
        double grossKg = 0, volumeM3 = 0;
    };
    std::array<ParcelRow, 3> rows;
    int pallets = 0, parcelsTotal = 0;
    double palletMetres = 0, grossTotal = 0, volumeTotal = 0;
};

// The printed waybill number: empty for 0; the bare number without a system
// number; else the system number, the number in eight digits and the 7-3-1
// check digit of both ("12000003451" for system 12 and number 345).
QString WaybillNumberText(std::int32_t number, int systemNo);

// Code 39 data with its modulo-43 check character appended, as the waybill
// and label bar codes carry it.
QString WithCode39Check(const QString& data);

// The waybill number of a sales list: the one stored in MYYNRAHTI, or the
// next of number series 15, stored for the list (a free waybill, list 0,
// stores nothing). 0 when the waybill may print; a number taken stays used
// even when storing it fails.
int AssignWaybillNumber(std::int32_t list, std::int32_t& number, TVEK1Database* older = nullptr);

// The freight waybill of an order, or a free one: one A4 page with the
// sender, receiver, carrier, stations, clauses, three parcel rows, totals,
// instructions, the cash-on-delivery block, reservations, signatures and the
// waybill number as text and Code 39.
class TUIQ3Rahtikirja {
public:
    TUIQ3Rahtikirja();

    void SetSenderCountryAndReference(const SalesKeyRecord& key, bool cashOnDelivery);
    void SetReceiver(const DO3Asiakas& customer, const QString& deliveryCountry);
    void SetOrder(const COB1Myyntila& header);
    void SetFromDialog(const WaybillData& data);
    // 0 when a number was found or taken; the number text is set.
    int AssignWaybillNumber(std::int32_t list, TVEK1Database* older = nullptr);
    PreparedDocument BuildLayout() const;

    const QString& NumberText() const { return numberText_; }

private:
    bool senderAbroad_ = false;
    QString codReference_;
    QString receiverPhone_;
    QString receiverCountry_;
    QString receiverName_, receiverDepartment_, receiverStreet_, receiverPostal_;
    QString codAccount_, codBic_, codAmount_, codVat_, cashTotal_, businessId_;
    WaybillData data_;
    QString numberText_;
};

} // namespace orvel
