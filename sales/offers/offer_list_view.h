#pragma once

#include "data/parties/party_views.h"
#include "data/sales/offer_tables.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class TDB3Henkkunta;
class TDB3Sidoshenk;
class TDB3Sidosnimi;

// The ids of one offer row that its lookup fields follow.
struct OfferRowRefs {
    std::int32_t partyId = 0;   // SIDOSID
    std::int32_t nameId = 0;    // SIDOSNIMIID
    std::int32_t contactId = 0; // SIDOSHENKID
    std::int32_t handlerId = 0; // KASITTELIJAID
};

// The offer lists' view: TARJOUS with the lookup fields of each offer's
// party (SIDOSDET), prospect's name row (SIDOSNIMI), contact (SIDOSHENK) and
// handler (HENKKUNTA), and the two calculated customer fields, which take the
// prospect's name row when the offer has one and the party's otherwise.
//
// Each referenced row is read once and kept until ForgetLookups, so that a
// painted grid does not read the same party again for every cell; a page's
// parties are read in one statement (PrefetchParties). A missing row reads as
// empty text; engine errors while looking up are logged and read as empty.
class TDV3Tarjous : public TDB3Tarjous {
public:
    explicit TDV3Tarjous(TVEK3Database* database = nullptr);
    ~TDV3Tarjous() override;

    // LOOK_ASIAKAS ... CALC_ASIAKASOSASTO, in the order the view declares them.
    static const QStringList& LookupFields();
    static bool IsLookupField(const QString& field);
    // The TARJOUS fields whose ids the lookups follow.
    static const QStringList& ReferenceFields();

    // The lookup or calculated field of an offer with these ids, cut to the
    // field's size; empty for an unknown field.
    QString LookupText(const QString& field, const OfferRowRefs& refs);
    // The ids of the row under the cursor; zeros on an empty view.
    OfferRowRefs CurrentRefs();
    // The lookup field of the current row.
    QString CurrentLookupText(const QString& field) { return LookupText(field, CurrentRefs()); }
    // Lookup fields upper-cased from the lookups, other fields as stored.
    QString GetFieldUpperText(const QString& field) override;

    void PrefetchParties(const std::vector<std::int32_t>& partyIds);
    // Forgets what was read: the next paint reads the rows again.
    void ForgetLookups();

private:
    struct NameRow {
        QString name;
        QString department;
    };
    struct ContactRow {
        QString name;
        QString phone;
        QString mobile;
        QString email;
    };
    const NameRow& NameVersion(std::int32_t id);
    const ContactRow& Contact(std::int32_t id);
    const QString& HandlerName(std::int32_t id);
    QString PartyText(std::int32_t partyId, const char* column);

    PartyDetailsLookup parties_;
    std::unique_ptr<TDB3Sidosnimi> names_;
    std::unique_ptr<TDB3Sidoshenk> contacts_;
    std::unique_ptr<TDB3Henkkunta> handlers_;
    QHash<std::int32_t, NameRow> nameCache_;
    QHash<std::int32_t, ContactRow> contactCache_;
    QHash<std::int32_t, QString> handlerCache_;
};

} // namespace orvel
