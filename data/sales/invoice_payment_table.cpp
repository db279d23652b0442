/*
 * Maps the rows of the payment-entry table to a flat buffer record and back. One shared layout
 * ties each stored column to a member of the buffer, and the table class hands that layout to its
 * base, which does the copying for both reading and writing. One column carries two members packed
 * into 16 bits, so it has its own pair of conversions instead of a plain binding.
 */
#include "data/sales/invoice_payment_table.h"

namespace orvel {

namespace {

using B = InvoicePaymentRecord;

// Used by all three constructors, so that however the table object is made it names the same table
// and alias setting.
OlderTableNames PaymentEntryNames() {
    return {"Tosite", "Maksettu lasku", "Laskmaks", "LASKMAKS", &SettingsValues::SalesAlias};
}

// A plain column binds one member, but this one fills two, so both directions are given by hand.
// They must stay each other's inverse, or a row read and written back would change.
OlderField<NoRecord, B> CashDiscountDaysField() {
    OlderField<NoRecord, B> field{store::SmallIntColumn(QStringLiteral("Kassapaivia"))};
    field.readBuffer = [](store::Field f, B& b) {
        UnpackCashDiscountDays(static_cast<std::int16_t>(f.AsInteger()), b.Kassapaivia, b.Maksumuistutuksia);
    };
    // Both halves are written together: a caller changing only the days must keep the reminders it
    // read, or they are overwritten.
    field.writeBuffer = [](store::Field f, const B& b) {
        f.SetInteger(PackCashDiscountDays(b.Kassapaivia, b.Maksumuistutuksia));
    };
    return field;
}

} // namespace

// For 14 days and 2 reminders the result is 2 * 256 + 14 = 526. The mask keeps a negative day
// count from setting the bits of the reminders: -1 is stored as 255, and 300 as 44.
std::int16_t PackCashDiscountDays(std::int16_t days, std::int16_t reminders) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((reminders << 8) | (days & 0xFF)));
}

// The inverse: 526 gives 526 & 0xFF = 14 days and 526 >> 8 = 2 reminders. The days come back as 0
// to 255, while the shift keeps the sign, so -242 gives 14 days and -1 reminders.
void UnpackCashDiscountDays(std::int16_t stored, std::int16_t& days, std::int16_t& reminders) {
    days = static_cast<std::int16_t>(stored & 0xFF);
    reminders = static_cast<std::int16_t>(stored >> 8);
}

const OlderLayout<NoRecord, B>& InvoicePaymentLayout() {
    using C = OlderColumns<NoRecord, B>;
    // Built once, at the first call, and kept until the program ends, so tables can hold on to the
    // reference. The null argument is the place of a record object's member, which this table does
    // not have. Text lengths are one less than the arrays in the buffer, which leaves room for the
    // terminating zero. Maksumuistutuksia has no column of its own; it travels in Kassapaivia.
    static const OlderLayout<NoRecord, B> layout({C::Integer("Tosite", nullptr, &B::Tosite),
                                                  C::Text("Pankkiviite", 20, nullptr, &B::Pankkiviite),
                                                  C::Integer("Laskuno", nullptr, &B::Laskuno),
                                                  C::Text("Asiakasnimi", 30, nullptr, &B::Asiakasnimi),
                                                  C::Float("Laskusumma", nullptr, &B::Laskusumma),
                                                  C::Date("Kassapaiva", nullptr, &B::Kassapaiva),
                                                  C::Date("Nettopaiva", nullptr, &B::Nettopaiva),
                                                  C::Date("Maksupaiva", nullptr, &B::Maksupaiva),
                                                  C::Date("Kirjauspaiva", nullptr, &B::Kirjauspaiva),
                                                  C::Float("Maksettu", nullptr, &B::Maksettu),
                                                  C::SmallInt("Korkopaivia", nullptr, &B::Korkopaivia),
                                                  C::Float("Korkosumma", nullptr, &B::Korkosumma),
                                                  C::SmallInt("Pankkitili", nullptr, &B::Pankkitili),
                                                  C::Integer("Muudebettili", nullptr, &B::Muudebettili),
                                                  C::Float("Myyntisaatava", nullptr, &B::Myyntisaatava),
                                                  C::Float("Kassaalen", nullptr, &B::Kassaalen),
                                                  C::Float("Korko", nullptr, &B::Korko),
                                                  C::Float("Kurssiero", nullptr, &B::Kurssiero),
                                                  C::Float("Perintakulut", nullptr, &B::Perintakulut),
                                                  C::Integer("Muukredittili", nullptr, &B::Muukredittili),
                                                  C::Float("Muukreditsumma", nullptr, &B::Muukreditsumma),
                                                  C::Float("Erotus", nullptr, &B::Erotus),
                                                  C::Float("Avoimena", nullptr, &B::Avoimena),
                                                  C::Integer("AsiakasID", nullptr, &B::AsiakasID),
                                                  C::SmallInt("Nettopaivia", nullptr, &B::Nettopaivia),
                                                  CashDiscountDaysField(),
                                                  C::SmallInt("Kassapros", nullptr, &B::Kassapros),
                                                  C::Integer("Myyntilista", nullptr, &B::Myyntilista)},
                                                 {store::MakeIndex("VEKTableIndex1", "Tosite", true, true)});
    return layout;
}

TDB1ALaskmaks::TDB1ALaskmaks(QObject* owner) : OlderLayoutTable(owner, InvoicePaymentLayout(), PaymentEntryNames()) {}

TDB1ALaskmaks::TDB1ALaskmaks(OlderTableCursor* component)
    : OlderLayoutTable(component, InvoicePaymentLayout(), PaymentEntryNames()) {}

TDB1ALaskmaks::TDB1ALaskmaks(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, InvoicePaymentLayout(), PaymentEntryNames()) {}

// A null buffer gives 1 before the table is touched; otherwise the result is that of the shared
// layout copy.
int TDB1ALaskmaks::ReadPaymentRecord(InvoicePaymentRecord* out, std::uint8_t lock) {
    if (!out)
        return 1;
    return ReadToBuffer(*out, lock);
}

// Mode 0 appends a row and 1 rewrites the current one, as the customer totals use WriteKeyRecord.
int TDB1ALaskmaks::WritePaymentRecord(const InvoicePaymentRecord* payment, int mode) {
    if (!payment)
        return 1;
    return WriteFromBuffer(*payment, mode);
}

} // namespace orvel
