#include "data/sales/invoice_payment_table.h"

namespace orvel {

namespace {

using B = InvoicePaymentRecord;

OlderTableNames PaymentEntryNames() {
    return {"Tosite", "Maksettu lasku", "Laskmaks", "LASKMAKS", &SettingsValues::SalesAlias};
}

OlderField<NoRecord, B> CashDiscountDaysField() {
    OlderField<NoRecord, B> field{store::SmallIntColumn(QStringLiteral("Kassapaivia"))};
    field.readBuffer = [](store::Field f, B& b) {
        UnpackCashDiscountDays(static_cast<std::int16_t>(f.AsInteger()), b.Kassapaivia, b.Maksumuistutuksia);
    };
    field.writeBuffer = [](store::Field f, const B& b) {
        f.SetInteger(PackCashDiscountDays(b.Kassapaivia, b.Maksumuistutuksia));
    };
    return field;
}

} // namespace

std::int16_t PackCashDiscountDays(std::int16_t days, std::int16_t reminders) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((reminders << 8) | (days & 0xFF)));
}

void UnpackCashDiscountDays(std::int16_t stored, std::int16_t& days, std::int16_t& reminders) {
    days = static_cast<std::int16_t>(stored & 0xFF);
    reminders = static_cast<std::int16_t>(stored >> 8);
}

const OlderLayout<NoRecord, B>& InvoicePaymentLayout() {
    static const OlderLayout<NoRecord, B> layout = [] {
        OlderLayout<NoRecord, B> l;
        l.Int("Tosite", nullptr, &B::Tosite)
            .Text("Pankkiviite", 20, nullptr, &B::Pankkiviite)
            .Int("Laskuno", nullptr, &B::Laskuno)
            .Text("Asiakasnimi", 30, nullptr, &B::Asiakasnimi)
            .Float("Laskusumma", nullptr, &B::Laskusumma)
            .Day("Kassapaiva", nullptr, &B::Kassapaiva)
            .Day("Nettopaiva", nullptr, &B::Nettopaiva)
            .Day("Maksupaiva", nullptr, &B::Maksupaiva)
            .Day("Kirjauspaiva", nullptr, &B::Kirjauspaiva)
            .Float("Maksettu", nullptr, &B::Maksettu)
            .Short("Korkopaivia", nullptr, &B::Korkopaivia)
            .Float("Korkosumma", nullptr, &B::Korkosumma)
            .Short("Pankkitili", nullptr, &B::Pankkitili)
            .Int("Muudebettili", nullptr, &B::Muudebettili)
            .Float("Myyntisaatava", nullptr, &B::Myyntisaatava)
            .Float("Kassaalen", nullptr, &B::Kassaalen)
            .Float("Korko", nullptr, &B::Korko)
            .Float("Kurssiero", nullptr, &B::Kurssiero)
            .Float("Perintakulut", nullptr, &B::Perintakulut)
            .Int("Muukredittili", nullptr, &B::Muukredittili)
            .Float("Muukreditsumma", nullptr, &B::Muukreditsumma)
            .Float("Erotus", nullptr, &B::Erotus)
            .Float("Avoimena", nullptr, &B::Avoimena)
            .Int("AsiakasID", nullptr, &B::AsiakasID)
            .Short("Nettopaivia", nullptr, &B::Nettopaivia)
            .Custom(CashDiscountDaysField())
            .Short("Kassapros", nullptr, &B::Kassapros)
            .Int("Myyntilista", nullptr, &B::Myyntilista)
            .Index("VEKTableIndex1", "Tosite", true, true);
        return l;
    }();
    return layout;
}

TDB1ALaskmaks::TDB1ALaskmaks(QObject* owner) : OlderLayoutTable(owner, InvoicePaymentLayout(), PaymentEntryNames()) {}

TDB1ALaskmaks::TDB1ALaskmaks(OlderTableCursor* component)
    : OlderLayoutTable(component, InvoicePaymentLayout(), PaymentEntryNames()) {}

TDB1ALaskmaks::TDB1ALaskmaks(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, InvoicePaymentLayout(), PaymentEntryNames()) {}

int TDB1ALaskmaks::ReadPaymentRecord(InvoicePaymentRecord* out, std::uint8_t lock) {
    if (!out)
        return 1;
    return ReadToBuffer(*out, lock);
}

int TDB1ALaskmaks::WritePaymentRecord(const InvoicePaymentRecord* payment, int mode) {
    if (!payment)
        return 1;
    return WriteFromBuffer(*payment, mode);
}

} // namespace orvel
