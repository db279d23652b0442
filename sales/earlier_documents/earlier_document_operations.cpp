/*
 * Turns a document already loaded in memory into the basis of a new one, such as a copied order, a
 * credit note, or an order whose delivery side repeats its invoicing side. Each function changes
 * the passed document in place and stores nothing, so the result lasts only if the caller saves
 * it.
 */
#include "sales/earlier_documents/earlier_document_operations.h"

#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/reports/report_criteria.h"
#include "sales/model/sales_order.h"

#include <algorithm>

namespace orvel {

namespace {

// A copied order keeps a VAT percent up to this; a higher one is an old
// general rate that today's default replaces.
constexpr double kHighestKeptVatPercent = 20.0;

} // namespace

void ForgetListNumber(BC1Myyntila& order) {
    order.Key.Lista = 0;
    // The mask drops the flags outside kKeptByNewDocument; the rest of the key is left alone.
    order.Key.Toiminta = static_cast<std::int16_t>(order.Key.Toiminta & SalesKeyFlags::kKeptByNewDocument);
}

void PrepareCopyAsNewOrder(BC1Myyntila& order, int today) {
    order.Key.Lista = 0;
    order.Key.Laskulaji = 0;
    order.Myyntilista = 0;
    order.Tila = 0;
    order.Toimkulut = 0;
    order.Lahetepaiva = 0;
    order.Lahnumero = 0;
    order.Laskupaiva = 0;
    order.Laskunumero = 0;
    order.Kassapaiva = 0;
    order.Nettopaiva = 0;
    order.Kuljvaksumma = 0;
    order.Alennus1 = 0;
    order.Alennus2 = 0;
    order.Laskutuslisa = 0;
    order.Perintalisa = 0;
    order.Pennipyor = 0;
    order.Alvosuus = 0;
    order.Eialvyht = 0;
    order.Tilausyht = 0;
    order.Korkopros = Settings().PenaltyInterestPercent;
    order.Tilauspaiva = today;
    order.Toimpaiva = today;
    // Strictly above 20: a percent of 24 is replaced, while 20 and 14 stay as they are.
    if (order.Alvpros > kHighestKeptVatPercent)
        order.Alvpros = Settings().DefaultVatPercent;
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
        if (row->IsComment != 0)
            continue;
        row->Paiva = 0;
        row->MyynriviID = 0;
    }
}

int TurnIntoCreditNote(BC1Myyntila& order, int at) {
    // A quantity of 3 becomes -3; one that is already negative turns positive.
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
        if (row->IsComment == 0)
            row->Maara = -row->Maara;
    }
    auto comment = std::make_unique<BC1Myynrivi>();
    comment->IsComment = 1;
    comment->Lista = order.Myyntilista;
    // Built while the invoice number and date are still in the order; both are zeroed below.
    comment->CommentText = QStringLiteral("Hyvitys laskuun ") + QString::number(order.Laskunumero) +
                           QStringLiteral(" / ") + FormatShortDate(order.Laskupaiva);
    // With four rows, -1 gives 0 and 9 gives 4, which puts the comment after the last row.
    const int index = std::clamp(at, 0, static_cast<int>(order.Rows.size()));
    order.Rows.insert(order.Rows.begin() + index, std::move(comment));
    order.Laskupaiva = 0;
    order.Laskunumero = 0;
    order.Kassapaiva = 0;
    order.Nettopaiva = 0;
    order.CreditNote = 1;
    return index;
}

void CopyInvoicingToDelivery(BC1Myyntila& order) {
    // The customer object is copied only when both exist; the header fields below are copied in
    // either case.
    if (order.InvoicingCustomer && order.DeliveryCustomer)
        order.DeliveryCustomer->Assign(order.InvoicingCustomer.get());
    order.Toimasnum = order.Laskuasnum;
    order.Toimnimi = order.Laskunimi;
    order.Toimosasto = order.Laskuosasto;
    order.Toimkatuos = order.Laskukatuos;
    order.Toimpostios = order.Laskupostios;
}

} // namespace orvel
