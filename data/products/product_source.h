#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// The product fields a document row copies from the product register. The
// members carry the product record's names, so a product record can be handed
// over member for member.
struct ProductSource {
    std::int32_t TuoteID = 0;
    QString Tuoteindex;
    QString Ryhmaindex; // stock-group index
    QString Tuotenumero;
    QString Tuotenimi;
    QString Viivakoodi;
    QString Yksikko;

    // The fields of any record that has them under these names.
    template <typename Record> static ProductSource From(const Record& record) {
        return {record.TuoteID,   record.Tuoteindex, record.Ryhmaindex, record.Tuotenumero,
                record.Tuotenimi, record.Viivakoodi, record.Yksikko};
    }
};

} // namespace orvel
