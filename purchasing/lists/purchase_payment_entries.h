#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

class DO3Ostosuor;

// The entries of one booked purchase payment, signed like a voucher: the
// amount paid and credits negative, the payable and costs positive. A
// correction keeps them in balance: the seven entries sum to zero.
struct PurchasePaymentEntries {
    double Maksettu = 0;
    double Kassaalen = 0;
    double Korko = 0;
    double Kurssiero = 0;
    double Perintakulut = 0;
    double Muudebetsumma = 0;
    double Ostovelka = 0;

    static PurchasePaymentEntries Of(const DO3Ostosuor& payment);

    // "Ostovelat" as the other six entries balance it: minus their sum. Not
    // bounded by the invoice's payable amount.
    double BalancingPayable() const;
    // "Vientien erotus": the sum of the seven entries rounded to cents.
    double Difference() const;
    // The difference is zero at two decimals: the correction may be stored.
    bool Balanced() const;
};

// RGViestityyppi's item of a payment message type: 1, 2, 5 and 7 give 0 to 3,
// anything else -1 (no choice).
int PaymentMessageTypeIndex(int messageType);

// The correction editor's caption: "Ostolaskun maksu laskunumeroon : " and
// the own invoice number when it is not 0.
QString PurchasePaymentCaption(std::int32_t invoiceNumber);

} // namespace orvel
