#pragma once

#include "data/frames/older_layout_table.h"

#include <QObject>

#include <cstdint>
#include <type_traits>

namespace orvel {

// One payment being entered against an invoice (a row of LASKMAKS), copied as
// one block of bytes. Texts are zero-terminated Latin-1 arrays whose sizes
// include the terminator; dates are day numbers (0 = no date). The stored
// Kassapaivia is split in two: its low byte is Kassapaivia here (cash-discount
// days), its high byte Maksumuistutuksia (payment reminders sent), the last
// member.
struct InvoicePaymentRecord {
    std::int32_t Tosite = 0; // payment voucher
    char Pankkiviite[21] = {};
    std::int32_t Laskuno = 0;
    char Asiakasnimi[31] = {};
    double Laskusumma = 0;
    std::int32_t Kassapaiva = 0;
    std::int32_t Nettopaiva = 0;
    std::int32_t Maksupaiva = 0;
    std::int32_t Kirjauspaiva = 0;
    double Maksettu = 0;
    std::int16_t Korkopaivia = 0;
    double Korkosumma = 0;
    // Payment account kind: 0-3 company bank accounts 1-4, 4 "Kassa",
    // 5 "Luottotappiot", 6 "Muu kirjaustili".
    std::int16_t Pankkitili = 0;
    std::int32_t Muudebettili = 0;
    double Myyntisaatava = 0;
    double Kassaalen = 0;
    double Korko = 0;
    double Kurssiero = 0;
    double Perintakulut = 0;
    std::int32_t Muukredittili = 0;
    double Muukreditsumma = 0;
    double Erotus = 0;
    double Avoimena = 0;
    std::int32_t AsiakasID = 0;
    std::int16_t Nettopaivia = 0;
    std::int16_t Kassapaivia = 0; // cash-discount days: the stored low byte
    std::int16_t Kassapros = 0;   // cash-discount percent in hundredths
    std::int32_t Myyntilista = 0;
    std::int16_t Maksumuistutuksia = 0; // reminders: the stored high byte
};
static_assert(std::is_trivially_copyable_v<InvoicePaymentRecord>);

// Kassapaivia of LASKMAKS: (reminders << 8) | days as a 16-bit value. Only the
// low byte of the days is stored; the reminders come back with their sign.
std::int16_t PackCashDiscountDays(std::int16_t days, std::int16_t reminders);
void UnpackCashDiscountDays(std::int16_t stored, std::int16_t& days, std::int16_t& reminders);

const OlderLayout<NoRecord, InvoicePaymentRecord>& InvoicePaymentLayout();

// The payment-entry table LASKMAKS (one row per invoice being paid; primary
// index Tosite). It has no record object: rows move through
// InvoicePaymentRecord only.
class TDB1ALaskmaks : public OlderLayoutTable<NoRecord, InvoicePaymentRecord> {
public:
    // On a window: module 1's session.
    explicit TDB1ALaskmaks(QObject* owner);
    // Around a component of a list window; it is not closed here.
    explicit TDB1ALaskmaks(OlderTableCursor* component);
    TDB1ALaskmaks(TVEK1Database* database, bool openNow);

    // As TDB1AMyynkeyt::ReadKeyRecord and WriteKeyRecord, over the 28 fields.
    int ReadPaymentRecord(InvoicePaymentRecord* out, std::uint8_t lock);
    int WritePaymentRecord(const InvoicePaymentRecord* payment, int mode);
};

} // namespace orvel
