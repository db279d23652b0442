/*
 * Turns one order into rows of a combined invoice: comment rows that identify the order, followed
 * either by copies of its own rows or by a single row for its total. The mode selects the
 * captions, and together with PatientMode it decides between copies and the single row. The order
 * itself is not changed, and the rows added belong to the target list.
 */
#include "core/settings_values.h"
#include "data/reports/report_criteria.h"
#include "sales/model/sales_order.h"

namespace orvel {

namespace {

std::unique_ptr<BC1Myynrivi> CaptionRow(std::int32_t list, const QString& text) {
    auto row = std::make_unique<BC1Myynrivi>();
    row->Lista = list;
    row->CommentText = text;
    row->IsComment = 1;
    return row;
}

} // namespace

void BC1Myyntila::AppendRowsForCombining(SalesRowList& target, int mode) const {
    const bool patientMode = Settings().PatientMode;
    // Outside PatientMode this mode adds nothing, neither captions nor rows.
    if (mode == CombiningMode::kPatient && !patientMode)
        return;

    const QString deliveryDate = FormatShortDate(Toimpaiva);
    // The number is padded to six places, 42 becoming four blanks and "42", and a missing number
    // leaves six blanks, so the text after it stays in line.
    const QString deliveryNote = QStringLiteral("LÄHETE ") +
                                 (Lahnumero != 0 ? QString::asprintf("%6d", Lahnumero) : QStringLiteral("      ")) +
                                 QStringLiteral("   TOIMITUSPÄIVÄ ") + deliveryDate;
    const QString address = Toimnimi + QStringLiteral("   ") + Toimosasto;
    auto caption = [&](const QString& text) { target.push_back(CaptionRow(Myyntilista, text)); };

    // Mode kPatient reaches this point only in PatientMode, so for it this is true;
    // kDeliveryDateAddress changes its behaviour with the setting.
    const bool patientRows =
        patientMode && (mode == CombiningMode::kDeliveryDateAddress || mode == CombiningMode::kPatient);
    switch (mode) {
    case CombiningMode::kDeliveryNote:
        caption(deliveryNote);
        break;
    case CombiningMode::kDeliveryNoteAddress:
        caption(deliveryNote);
        caption(address);
        break;
    case CombiningMode::kOrderNumberAddress:
        caption(deliveryNote);
        caption(QStringLiteral("TILAUSNUMERO  ") + Tilausnumero + QStringLiteral("   TILAUSMERKKI  ") + Tilausmerkki);
        caption(address);
        break;
    case CombiningMode::kDeliveryDateAddress:
        // In PatientMode this mode gets no date or address caption, only the POTILAS caption
        // below.
        if (!patientRows) {
            const QString picking = Settings().RowPickingText;
            caption((picking.isEmpty() ? QStringLiteral("TOIMITUSPÄIVÄ   ") : picking + QStringLiteral("   ")) +
                    (Toimpaiva != 0 ? deliveryDate : QString()));
            caption(address);
        }
        break;
    case CombiningMode::kPatient:
        caption(address);
        break;
    // kProductsOnly ends up here: no caption, just the copied rows.
    default:
        break;
    }

    if (!patientRows) {
        // The target gets copies, because Rows keeps owning the originals.
        for (const std::unique_ptr<BC1Myynrivi>& row : Rows)
            target.push_back(std::make_unique<BC1Myynrivi>(row.get()));
        return;
    }

    // One row stands for the whole order, priced at its total in the terms of
    // its first product row's prices. An order without product rows gives a
    // row at the header's list, date and the defaults of a new row.
    caption(QStringLiteral("POTILAS   ") + Tilausnumero + QStringLiteral("   TYÖ   ") + Tilausmerkki);
    const BC1Myynrivi* first = nullptr;
    for (const std::unique_ptr<BC1Myynrivi>& row : Rows) {
        if (!row->IsComment) {
            first = row.get();
            break;
        }
    }
    auto whole = std::make_unique<BC1Myynrivi>();
    whole->Lista = Myyntilista;
    whole->Paiva = Toimpaiva;
    if (first) {
        whole->Lista = first->Lista;
        whole->Paiva = first->Paiva;
        whole->Alvkoodi = first->Alvkoodi;
        whole->Kerroin = first->Kerroin;
        whole->Sisalvpros = first->Sisalvpros;
        whole->Maksalvpros = first->Maksalvpros;
    }
    whole->Tuotenumero = QStringLiteral("LÄHETE") + QString::asprintf("%6d", Lahnumero);
    whole->Tuotenimi = QStringLiteral("TOIMITUSPÄIVÄ ") + deliveryDate;
    whole->Maara = 1.0;
    // Tilausyht includes VAT. If the row's prices do not, the VAT share is taken off: 124 with
    // Alvosuus 24 gives 100. With a quantity of 1 the price is also the row's total.
    whole->Hinta = whole->Sisalvpros != 0 ? Tilausyht : Tilausyht - Alvosuus;
    target.push_back(std::move(whole));
}

} // namespace orvel
