/*
 * Adds display fields to the offer table: names, phone numbers and e-mails that an offer refers to
 * only by id. LookupText takes a field name and ids such as those gathered by CurrentRefs, gets
 * the text from the party cache or from one of three caches filled id by id, and cuts it to the
 * field's size. Names, contacts and handlers each have a lookup table of their own, opened at
 * first use, apart from the offer table. Cached texts stay until ForgetLookups empties them.
 */
#include "sales/offers/offer_list_view.h"

#include "data/parties/party_tables.h"
#include "data/registers/register_tables_staff.h"
#include "sales/sales_logging.h"

#include <exception>

namespace orvel {

namespace {

// The lookup fields with the size the view gives them (0: as read).
struct OfferLookupField {
    const char* name;
    int size;
};

// LookupFields, IsLookupField and LookupText all go by this table, so a new field needs an entry
// here as well as a branch in LookupText. An entry without a branch gives an empty text, and a
// branch without an entry is not reached.
constexpr OfferLookupField kOfferLookupFields[] = {
    {"LOOK_ASIAKAS", 30},       {"LOOK_ASIAKASPUH", 0},  {"LOOK_ASIAKASEMAIL", 80}, {"LOOK_ASIAKASOSASTO", 30},
    {"LOOK_HENKNIMI", 30},      {"LOOK_PUHELIN", 0},     {"LOOK_MATKAPUH", 0},      {"LOOK_EMAIL", 80},
    {"LOOK_SIDOSNIMI", 30},     {"LOOK_SIDOSOSASTO", 0}, {"LOOK_KASITTELIJA", 30},  {"CALC_ASIAKASNIMI", 30},
    {"CALC_ASIAKASOSASTO", 30},
};

int OfferLookupSize(const QString& field) {
    for (const OfferLookupField& entry : kOfferLookupFields) {
        if (field == QLatin1String(entry.name))
            return entry.size;
    }
    // Unknown fields need -1, because 0 is a valid size that leaves the text uncut.
    return -1;
}

template <typename Table> Table& OpenLookupTable(std::unique_ptr<Table>& table, TVEK3Database* database) {
    if (!table)
        table = std::make_unique<Table>(database, true);
    return *table;
}

} // namespace

TDV3Tarjous::TDV3Tarjous(TVEK3Database* database) : TDB3Tarjous(database) {}

TDV3Tarjous::~TDV3Tarjous() = default;

const QStringList& TDV3Tarjous::LookupFields() {
    static const QStringList fields = [] {
        QStringList names;
        for (const OfferLookupField& entry : kOfferLookupFields)
            names << QString::fromLatin1(entry.name);
        return names;
    }();
    return fields;
}

bool TDV3Tarjous::IsLookupField(const QString& field) {
    return OfferLookupSize(field) >= 0;
}

// These are the four columns CurrentRefs reads, so a reference added to one belongs in the other
// too.
const QStringList& TDV3Tarjous::ReferenceFields() {
    static const QStringList fields{QStringLiteral("SIDOSID"), QStringLiteral("SIDOSNIMIID"),
                                    QStringLiteral("SIDOSHENKID"), QStringLiteral("KASITTELIJAID")};
    return fields;
}

// For the CALC fields a nonzero name id decides alone: the name row is used even when it turns out
// empty, without falling back to the party.
QString TDV3Tarjous::LookupText(const QString& field, const OfferRowRefs& refs) {
    const int size = OfferLookupSize(field);
    if (size < 0)
        return {};
    QString text;
    if (field == QLatin1String("LOOK_ASIAKAS"))
        text = PartyText(refs.partyId, SidosdetColumns::NIMI);
    else if (field == QLatin1String("LOOK_ASIAKASPUH"))
        text = PartyText(refs.partyId, SidosdetColumns::PUHELIN);
    else if (field == QLatin1String("LOOK_ASIAKASEMAIL"))
        text = PartyText(refs.partyId, SidosdetColumns::EMAIL);
    else if (field == QLatin1String("LOOK_ASIAKASOSASTO"))
        text = PartyText(refs.partyId, SidosdetColumns::NIMI2);
    else if (field == QLatin1String("LOOK_HENKNIMI"))
        text = Contact(refs.contactId).name;
    else if (field == QLatin1String("LOOK_PUHELIN"))
        text = Contact(refs.contactId).phone;
    else if (field == QLatin1String("LOOK_MATKAPUH"))
        text = Contact(refs.contactId).mobile;
    else if (field == QLatin1String("LOOK_EMAIL"))
        text = Contact(refs.contactId).email;
    else if (field == QLatin1String("LOOK_SIDOSNIMI"))
        text = NameVersion(refs.nameId).name;
    else if (field == QLatin1String("LOOK_SIDOSOSASTO"))
        text = NameVersion(refs.nameId).department;
    else if (field == QLatin1String("LOOK_KASITTELIJA"))
        text = HandlerName(refs.handlerId);
    else if (field == QLatin1String("CALC_ASIAKASNIMI"))
        text = refs.nameId != 0 ? NameVersion(refs.nameId).name : PartyText(refs.partyId, SidosdetColumns::NIMI);
    else if (field == QLatin1String("CALC_ASIAKASOSASTO"))
        text = refs.nameId != 0 ? NameVersion(refs.nameId).department : PartyText(refs.partyId, SidosdetColumns::NIMI2);
    // LOOK_ASIAKAS has size 30, so a name of 42 characters shows its first 30, while LOOK_PUHELIN
    // with size 0 passes whole.
    return size > 0 ? text.left(size) : text;
}

OfferRowRefs TDV3Tarjous::CurrentRefs() {
    OfferRowRefs refs;
    // A closed or empty table has no row to take ids from, so the refs go back with their
    // defaults.
    if (!VEKTable.Active() || VEKTable.IsEmpty())
        return refs;
    refs.partyId = VEKTable.FieldByName(QStringLiteral("SIDOSID")).AsInteger();
    refs.nameId = VEKTable.FieldByName(QStringLiteral("SIDOSNIMIID")).AsInteger();
    refs.contactId = VEKTable.FieldByName(QStringLiteral("SIDOSHENKID")).AsInteger();
    refs.handlerId = VEKTable.FieldByName(QStringLiteral("KASITTELIJAID")).AsInteger();
    return refs;
}

QString TDV3Tarjous::GetFieldUpperText(const QString& field) {
    if (IsLookupField(field))
        return CurrentLookupText(field).toUpper();
    return TDB3Tarjous::GetFieldUpperText(field);
}

void TDV3Tarjous::PrefetchParties(const std::vector<std::int32_t>& partyIds) {
    parties_.Prefetch(Database, partyIds);
}

// The opened lookup tables are kept; only the texts go, so the next request for an id reads it
// again.
void TDV3Tarjous::ForgetLookups() {
    parties_.Refresh();
    nameCache_.clear();
    contactCache_.clear();
    handlerCache_.clear();
}

QString TDV3Tarjous::PartyText(std::int32_t partyId, const char* column) {
    return parties_.Value(Database, partyId, QString::fromLatin1(column)).ToString();
}

// The outcome is cached whatever happens: id 0 gives an empty row without opening a table, and a
// row that is missing or throws is kept empty too, so it is neither retried nor logged again until
// ForgetLookups. The returned reference points into the cache and must not be held past that call.
const TDV3Tarjous::NameRow& TDV3Tarjous::NameVersion(std::int32_t id) {
    auto found = nameCache_.constFind(id);
    if (found != nameCache_.constEnd())
        return *found;
    NameRow row;
    if (id != 0) {
        try {
            TDB3Sidosnimi& table = OpenLookupTable(names_, Database);
            if (table.GotoId(id)) {
                if (std::unique_ptr<DO3Sidosnimi> read = ReadNewAs<DO3Sidosnimi>(table)) {
                    row.name = read->NIMI;
                    row.department = read->NIMI2;
                }
            }
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "the name row" << id << "of an offer could not be read:" << error.what();
        }
    }
    return *nameCache_.insert(id, row);
}

// Caches as NameVersion does. One entry serves all four contact fields, so showing them together
// takes a single read.
const TDV3Tarjous::ContactRow& TDV3Tarjous::Contact(std::int32_t id) {
    auto found = contactCache_.constFind(id);
    if (found != contactCache_.constEnd())
        return *found;
    ContactRow row;
    if (id != 0) {
        try {
            TDB3Sidoshenk& table = OpenLookupTable(contacts_, Database);
            if (table.GotoId(id)) {
                if (std::unique_ptr<DO3Sidoshenk> read = ReadNewAs<DO3Sidoshenk>(table))
                    row = {read->NIMI, read->PUHELIN, read->MATKAPUH, read->EMAIL};
            }
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "the contact" << id << "of an offer could not be read:" << error.what();
        }
    }
    return *contactCache_.insert(id, row);
}

// Only SUKUNIMI is kept, and a failed read is stored as an empty name.
const QString& TDV3Tarjous::HandlerName(std::int32_t id) {
    auto found = handlerCache_.constFind(id);
    if (found != handlerCache_.constEnd())
        return *found;
    QString name;
    if (id != 0) {
        try {
            TDB3Henkkunta& table = OpenLookupTable(handlers_, Database);
            if (table.GotoId(id)) {
                if (std::unique_ptr<DO3Henkkunta> read = ReadNewAs<DO3Henkkunta>(table))
                    name = read->SUKUNIMI;
            }
        } catch (const std::exception& error) {
            qCWarning(lcSales) << "the handler" << id << "of an offer could not be read:" << error.what();
        }
    }
    return *handlerCache_.insert(id, name);
}

} // namespace orvel
