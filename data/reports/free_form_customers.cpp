#include "data/reports/free_form_customers.h"

#include "platform/store/dialect.h"

namespace orvel {

namespace {

using T = store::ColumnType;
using V = FreeFormValue;

// The customer and party tables every statement reads, and the fields it
// names beside the known columns.
constexpr const char* kCustomers = "ASIAKAS";
constexpr const char* kParties = "SIDOSDET";
constexpr const char* kPartyId = "SIDOSID";
constexpr const char* kCustomerState = "TILA";
constexpr const char* kInactive = "AKTIIVI";
constexpr const char* kSalesperson = "HENKKUNTAID";
constexpr const char* kContactId = "SIDOSHENKID";
// The contact group, and the title group that joins only together with it.
constexpr const char* kContacts = "7";
constexpr const char* kTitles = "8";

} // namespace

const std::vector<FreeFormColumn>& TDR3Asiakvapaa::Columns() {
    static const std::vector<FreeFormColumn> columns{
        {"As.nro", "ASIAKASNO", T::Integer, "", 50, true, "A", "ASIAKASNO"},
        {"Myyjä", "MYYJANIMI", T::Text, "1", 70, false, "H", "SUKUNIMI"},
        {"As.ryhmä", "ASIAKASRYHMA", T::Text, "2", 50, false, "R", "SIDOSLAJINIMI"},
        {"Asiakasnimi", "NIMI", T::Text, "", 217, false, "S", "NIMI"},
        {"Asiakasnimi2", "NIMI2", T::Text, "", 217, false, "S", "NIMI2"},
        {"Asiakasnimi3", "NIMI3", T::Text, "", 217, false, "S", "NIMI3"},
        {"Lähiosoite", "LAHIOSOITE", T::Text, "", 217, false, "S", "LAHIOSOITE"},
        {"Postiosoite", "POSTIOSOITE", T::Text, "", 217, false, "S", "POSTIOSOITE"},
        {"Maa", "MAA", T::Text, "", 217, false, "S", "MAA"},
        {"Toimituslähiosoite", "TLAHIOSOITE", T::Text, "3", 217, false, "T", "LAHIOSOITE"},
        {"Toimituspostiosoite", "TPOSTIOSOITE", T::Text, "3", 217, false, "T", "POSTIOSOITE"},
        {"Toimitusmaa", "TMAA", T::Text, "3", 217, false, "T", "MAA"},
        {"Postituslähiosoite", "PLAHIOSOITE", T::Text, "4", 217, false, "P", "LAHIOSOITE"},
        {"Postituspostiosoite", "PPOSTIOSOITE", T::Text, "4", 217, false, "P", "POSTIOSOITE"},
        {"Postitusmaa", "PMAA", T::Text, "4", 217, false, "P", "MAA"},
        {"Puhelin", "PUHELIN", T::Text, "", 150, false, "S", "PUHELIN"},
        {"Telefax", "FAKSI", T::Text, "", 150, false, "S", "FAKSI"},
        {"Sähköposti", "EMAIL", T::Text, "", 317, false, "S", "EMAIL"},
        {"Ly-tunnus", "VATNUMERO", T::Text, "", 150, false, "S", "VATNUMERO"},
        {"Maksuehto", "MAKSEHTOTEXT", T::Text, "5", 150, false, "M", "MAKSEHTOTEXT"},
        {"Val.", "VALUUTTATUNNUS", T::Text, "6", 30, false, "V", "VALUUTTATUNNUS"},
        {"Saldo", "SALDO", T::Float, "", 80, true, "S", "SALDO"},
        {"Luottoraja", "LUOTTORAJA", T::Float, "", 80, true, "S", "LUOTTORAJA"},
        {"Hintaryhmä", "HINTARYHMACalc", T::SmallInt, "", 80, true, "A", "HINTARYHMA", V::PlusOne},
        {"Ri.ale", "RIVIALENNUS", T::Text, "", 50, true, "A", "RIVIALENNUS"},
        // Kept in hundredths of a per cent, shown as the per cent.
        {"La.ale1", "LASKUAL1PROS", T::Float, "", 50, true, "A", "LASKUAL1PROS", V::Hundredths, 2},
        {"La.ale2", "LASKUAL2PROS", T::Float, "", 50, true, "A", "LASKUAL2PROS", V::Hundredths, 2},
        // A customer's SWIFT and IBAN hold its e-invoice operator and address.
        {"Verkkolaskuoperaattori", "SWIFT", T::Text, "", 250, false, "S", "SWIFT"},
        {"Verkkolaskutunnus", "IBAN", T::Text, "", 250, false, "S", "IBAN"},
        {"Vakioviite", "VAKIOVIITE", T::Text, "", 150, false, "S", "VAKIOVIITE"},
        {"Kotisivu", "WWWSIVU", T::Text, "", 317, false, "S", "WWWSIVU"},
        {"Yhteyshenkilö", "YHTHENKNIMI", T::Text, "7", 217, false, "Y", "NIMI"},
        {"Yhthenk.puhelin", "YHPUHELIN", T::Text, "7", 150, false, "Y", "PUHELIN"},
        {"Yhthenk.matkapuhelin", "YHMATKAPUH", T::Text, "7", 150, false, "Y", "MATKAPUH"},
        {"Yhthenk.faksi", "YHFAKSI", T::Text, "7", 150, false, "Y", "FAKSI"},
        {"Yhthenk.E-Mail", "YHEMAIL", T::Text, "7", 317, false, "Y", "EMAIL"},
        {"Yhthenk.merkkipäivä", "YHMERKKIPAIVA", T::Date, "7", 100, false, "Y", "MERKKIPAIVA"},
        {"Titteli", "TITTELINIMI", T::Text, "8", 217, false, "L", "TITTELINIMI"},
        {"Myyntipiirinimi", "MYYNPIIRINIMI", T::Text, "9", 217, false, "I", "MYYNPIIRINIMI"},
    };
    return columns;
}

const std::vector<FreeFormJoin>& TDR3Asiakvapaa::Joins() {
    static const std::vector<FreeFormJoin> joins{
        {"1", "HENKKUNTA", "H", "A", "HENKKUNTAID", "HENKKUNTAID"},
        {"2", "SIDOSLAJI", "R", "A", "SIDOSLAJIID", "SIDOSLAJIID"},
        {"3", "SIDOSOSOITE", "T", "S", "TOIMSIDOSOSOITEID", "SIDOSOSOITEID"},
        {"4", "SIDOSOSOITE", "P", "S", "POSTISIDOSOSOITEID", "SIDOSOSOITEID"},
        {"5", "MAKSEHTO", "M", "S", "MAKSEHTOID", "MAKSEHTOID"},
        {"6", "VALUUTTA", "V", "S", "VALUUTTAID", "VALUUTTAID"},
        {"7", "SIDOSHENK", "Y", "A", "SIDOSID", "SIDOSID"},
        {"8", "TITTELI", "L", "Y", "TITTELIID", "TITTELIID"},
        {"9", "MYYNPIIRI", "I", "A", "MYYNPIIRIID", "MYYNPIIRIID"},
    };
    return joins;
}

TDR3Asiakvapaa::TDR3Asiakvapaa(TVEK3Database* database) : TDR3Vapaaraportti(Columns(), database) {}

void TDR3Asiakvapaa::BuildSql(const std::vector<gridKentta>& selected, std::int32_t salespersonId,
                              bool includeInactive) {
    const store::Dialect& d = Database->Connection().dialect();
    const std::vector<const FreeFormColumn*> chosen = Chosen(selected);
    QueryText.clear();
    QueryParams.clear();
    if (chosen.empty())
        return;

    QStringList used;
    for (const FreeFormColumn* column : chosen)
        used << QString::fromLatin1(column->source);
    const auto table = [&d](const char* name) { return d.Quote(QString::fromLatin1(name)); };
    const auto field = [this](const char* alias, const char* name) { return Qualified(alias, name); };

    QStringList joined;
    QStringList joins;
    for (const FreeFormJoin& join : Joins()) {
        const QString code = QString::fromLatin1(join.code);
        // The title is the contact's: without a contact there is none to join.
        if (!used.contains(code) || (code == QLatin1String(kTitles) && !used.contains(QLatin1String(kContacts))))
            continue;
        joined << code;
        QString on = QStringLiteral("%1 = %2").arg(field(join.onAlias, join.onField), field(join.alias, join.key));
        // Only live contacts; a customer whose contacts are all deleted keeps
        // its one row with empty contact columns.
        if (code == QLatin1String(kContacts))
            on += QStringLiteral(" AND COALESCE(%1, 0) = 0").arg(field(join.alias, kCustomerState));
        joins << QStringLiteral("LEFT JOIN %1 %2 ON %3").arg(table(join.table), QString::fromLatin1(join.alias), on);
    }

    // The first chosen column orders the rows, by the stored field behind
    // it; then each customer keeps its place, and its contacts theirs.
    QStringList order;
    if (Present(*chosen.front(), joined))
        order << Ascending(field(chosen.front()->alias, chosen.front()->stored));
    order << Ascending(field("A", kPartyId));
    if (joined.contains(QLatin1String(kContacts)))
        order << Ascending(field("Y", kContactId));

    QStringList where{QStringLiteral("%1 = :tila").arg(field("A", kCustomerState))};
    QueryParams.insert(QStringLiteral("tila"), 0);
    if (salespersonId != 0) {
        where << QStringLiteral("%1 = :myyja").arg(field("A", kSalesperson));
        QueryParams.insert(QStringLiteral("myyja"), salespersonId);
    }
    if (!includeInactive) {
        where << QStringLiteral("COALESCE(%1, 0) = :aktiivi").arg(field("A", kInactive));
        QueryParams.insert(QStringLiteral("aktiivi"), 0);
    }

    QueryText = InsertSelect(chosen, joined) +
                QStringLiteral(" FROM %1 A INNER JOIN %2 S ON %3 = %4 %5 WHERE %6")
                    .arg(table(kCustomers), table(kParties), field("A", kPartyId), field("S", kPartyId),
                         joins.join(QLatin1Char(' ')), where.join(QStringLiteral(" AND "))) +
                OrderBy(order);
}

} // namespace orvel
