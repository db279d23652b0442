/*
 * Builds the statement that fills a free-form customer list from two fixed catalogues, one of
 * columns and one of joins. BuildSql looks up the chosen columns, joins just the tables their
 * group codes call for, and leaves the text in QueryText and its named values in QueryParams.
 * Customers (A) and parties (S) are joined in every statement; the other tables are left joined,
 * so a customer without a matching row there stays in the list with empty columns.
 */
#include "data/reports/free_form_customers.h"

#include "platform/store/dialect.h"

namespace orvel {

namespace {

using CustomerListType = store::ColumnType;
using CustomerListValue = FreeFormValue;

// The customer and party tables every statement reads, and the fields it
// names beside the known columns.
constexpr const char* kCustomerListCustomers = "ASIAKAS";
constexpr const char* kCustomerListParties = "SIDOSDET";
constexpr const char* kCustomerListPartyId = "SIDOSID";
constexpr const char* kCustomerListState = "TILA";
// Despite the constant's name, 0 or null in this field is what keeps a customer in the list when
// inactive ones are not wanted.
constexpr const char* kCustomerListInactive = "AKTIIVI";
constexpr const char* kCustomerListSalesperson = "HENKKUNTAID";
constexpr const char* kCustomerListContactId = "SIDOSHENKID";
// The contact group, and the title group that joins only together with it.
constexpr const char* kCustomerListContacts = "7";
constexpr const char* kCustomerListTitles = "8";

} // namespace

// The fourth value of an entry is its join group code, empty for fields of A and S, which need no
// extra join. The alias near the end must be the one Joins gives that code, as T for code 3;
// otherwise the statement would name a table it does not join. The list is built on the first call
// and lives until the program ends, so references to it stay valid.
const std::vector<FreeFormColumn>& TDR3Asiakvapaa::Columns() {
    static const std::vector<FreeFormColumn> columns{
        {"As.nro", "ASIAKASNO", CustomerListType::Integer, "", 50, true, "A", "ASIAKASNO"},
        {"Myyjä", "MYYJANIMI", CustomerListType::Text, "1", 70, false, "H", "SUKUNIMI"},
        {"As.ryhmä", "ASIAKASRYHMA", CustomerListType::Text, "2", 50, false, "R", "SIDOSLAJINIMI"},
        {"Asiakasnimi", "NIMI", CustomerListType::Text, "", 217, false, "S", "NIMI"},
        {"Asiakasnimi2", "NIMI2", CustomerListType::Text, "", 217, false, "S", "NIMI2"},
        {"Asiakasnimi3", "NIMI3", CustomerListType::Text, "", 217, false, "S", "NIMI3"},
        {"Lähiosoite", "LAHIOSOITE", CustomerListType::Text, "", 217, false, "S", "LAHIOSOITE"},
        {"Postiosoite", "POSTIOSOITE", CustomerListType::Text, "", 217, false, "S", "POSTIOSOITE"},
        {"Maa", "MAA", CustomerListType::Text, "", 217, false, "S", "MAA"},
        {"Toimituslähiosoite", "TLAHIOSOITE", CustomerListType::Text, "3", 217, false, "T", "LAHIOSOITE"},
        {"Toimituspostiosoite", "TPOSTIOSOITE", CustomerListType::Text, "3", 217, false, "T", "POSTIOSOITE"},
        {"Toimitusmaa", "TMAA", CustomerListType::Text, "3", 217, false, "T", "MAA"},
        {"Postituslähiosoite", "PLAHIOSOITE", CustomerListType::Text, "4", 217, false, "P", "LAHIOSOITE"},
        {"Postituspostiosoite", "PPOSTIOSOITE", CustomerListType::Text, "4", 217, false, "P", "POSTIOSOITE"},
        {"Postitusmaa", "PMAA", CustomerListType::Text, "4", 217, false, "P", "MAA"},
        {"Puhelin", "PUHELIN", CustomerListType::Text, "", 150, false, "S", "PUHELIN"},
        {"Telefax", "FAKSI", CustomerListType::Text, "", 150, false, "S", "FAKSI"},
        {"Sähköposti", "EMAIL", CustomerListType::Text, "", 317, false, "S", "EMAIL"},
        {"Ly-tunnus", "VATNUMERO", CustomerListType::Text, "", 150, false, "S", "VATNUMERO"},
        {"Maksuehto", "MAKSEHTOTEXT", CustomerListType::Text, "5", 150, false, "M", "MAKSEHTOTEXT"},
        {"Val.", "VALUUTTATUNNUS", CustomerListType::Text, "6", 30, false, "V", "VALUUTTATUNNUS"},
        {"Saldo", "SALDO", CustomerListType::Float, "", 80, true, "S", "SALDO"},
        {"Luottoraja", "LUOTTORAJA", CustomerListType::Float, "", 80, true, "S", "LUOTTORAJA"},
        {"Hintaryhmä", "HINTARYHMACalc", CustomerListType::SmallInt, "", 80, true, "A", "HINTARYHMA",
         CustomerListValue::PlusOne},
        {"Ri.ale", "RIVIALENNUS", CustomerListType::Text, "", 50, true, "A", "RIVIALENNUS"},
        // Kept in hundredths of a per cent, shown as the per cent.
        {"La.ale1", "LASKUAL1PROS", CustomerListType::Float, "", 50, true, "A", "LASKUAL1PROS",
         CustomerListValue::Hundredths, 2},
        {"La.ale2", "LASKUAL2PROS", CustomerListType::Float, "", 50, true, "A", "LASKUAL2PROS",
         CustomerListValue::Hundredths, 2},
        // A customer's SWIFT and IBAN hold its e-invoice operator and address.
        {"Verkkolaskuoperaattori", "SWIFT", CustomerListType::Text, "", 250, false, "S", "SWIFT"},
        {"Verkkolaskutunnus", "IBAN", CustomerListType::Text, "", 250, false, "S", "IBAN"},
        {"Vakioviite", "VAKIOVIITE", CustomerListType::Text, "", 150, false, "S", "VAKIOVIITE"},
        {"Kotisivu", "WWWSIVU", CustomerListType::Text, "", 317, false, "S", "WWWSIVU"},
        {"Yhteyshenkilö", "YHTHENKNIMI", CustomerListType::Text, "7", 217, false, "Y", "NIMI"},
        {"Yhthenk.puhelin", "YHPUHELIN", CustomerListType::Text, "7", 150, false, "Y", "PUHELIN"},
        {"Yhthenk.matkapuhelin", "YHMATKAPUH", CustomerListType::Text, "7", 150, false, "Y", "MATKAPUH"},
        {"Yhthenk.faksi", "YHFAKSI", CustomerListType::Text, "7", 150, false, "Y", "FAKSI"},
        {"Yhthenk.E-Mail", "YHEMAIL", CustomerListType::Text, "7", 317, false, "Y", "EMAIL"},
        {"Yhthenk.merkkipäivä", "YHMERKKIPAIVA", CustomerListType::Date, "7", 100, false, "Y", "MERKKIPAIVA"},
        {"Titteli", "TITTELINIMI", CustomerListType::Text, "8", 217, false, "L", "TITTELINIMI"},
        {"Myyntipiirinimi", "MYYNPIIRINIMI", CustomerListType::Text, "9", 217, false, "I", "MYYNPIIRINIMI"},
    };
    return columns;
}

// An entry reads: code, table, its alias, then the alias and field it hangs on, and its own key.
// Code 5 thus gives LEFT JOIN MAKSEHTO M ON S.MAKSEHTOID = M.MAKSEHTOID, with the names quoted.
// The joins are written in this order, so 7 must stay before 8, whose condition names Y. Codes 3
// and 4 read the same table under two aliases, which lets one customer show two different
// addresses. Code 7 matches on the party id, so a customer gets one row for each of its live
// contacts.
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

// Only prepares the statement and does not run it. A salespersonId of 0 means no limit by
// salesperson.
void TDR3Asiakvapaa::BuildSql(const std::vector<gridKentta>& selected, std::int32_t salespersonId,
                              bool includeInactive) {
    const store::Dialect& d = Database->Connection().dialect();
    const std::vector<const FreeFormColumn*> chosen = Chosen(selected);
    // Cleared before the empty-choice return, so that no earlier statement or value is left behind
    // when no column is chosen.
    QueryText.clear();
    QueryParams.clear();
    if (chosen.empty())
        return;

    // Repeated and empty codes do no harm here, since the list is only asked whether it contains a
    // code.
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
        if (!used.contains(code) ||
            (code == QLatin1String(kCustomerListTitles) && !used.contains(QLatin1String(kCustomerListContacts))))
            continue;
        // Holds the joins really made, which can be fewer than the codes in use: a title chosen
        // without any contact column is in used but not here. InsertSelect and Present get this
        // list to tell which columns have a table behind them.
        joined << code;
        // The contact filter is added to this ON condition and not to WHERE. In WHERE it would
        // remove the joined rows of deleted contacts, and with them a customer that has no others.
        QString on = QStringLiteral("%1 = %2").arg(field(join.onAlias, join.onField), field(join.alias, join.key));
        // Only live contacts; a customer whose contacts are all deleted keeps
        // its one row with empty contact columns.
        if (code == QLatin1String(kCustomerListContacts))
            on += QStringLiteral(" AND COALESCE(%1, 0) = 0").arg(field(join.alias, kCustomerListState));
        joins << QStringLiteral("LEFT JOIN %1 %2 ON %3").arg(table(join.table), QString::fromLatin1(join.alias), on);
    }

    // The first chosen column orders the rows, by the stored field behind
    // it; then each customer keeps its place, and its contacts theirs.
    QStringList order;
    // When the first column's table was not joined, as with a title alone, its alias does not
    // exist in the statement and cannot be sorted by. The party id then leads the order.
    if (Present(*chosen.front(), joined))
        order << Ascending(field(chosen.front()->alias, chosen.front()->stored));
    // Keeps the rows of one customer together when the first column ties: two customers of the
    // same name with two contacts each come as 5, 5, 9, 9 by party id.
    order << Ascending(field("A", kCustomerListPartyId));
    if (joined.contains(QLatin1String(kCustomerListContacts)))
        order << Ascending(field("Y", kCustomerListContactId));

    // This first condition has no COALESCE, so a customer whose state is null is not listed. As it
    // is added in each case, WHERE never ends up empty.
    QStringList where{QStringLiteral("%1 = :tila").arg(field("A", kCustomerListState))};
    QueryParams.insert(QStringLiteral("tila"), 0);
    // The condition and its value are added together, here and below, so that each named
    // placeholder has a value and no value lacks its placeholder.
    if (salespersonId != 0) {
        where << QStringLiteral("%1 = :myyja").arg(field("A", kCustomerListSalesperson));
        QueryParams.insert(QStringLiteral("myyja"), salespersonId);
    }
    if (!includeInactive) {
        where << QStringLiteral("COALESCE(%1, 0) = :aktiivi").arg(field("A", kCustomerListInactive));
        QueryParams.insert(QStringLiteral("aktiivi"), 0);
    }

    // The optional joins come after S because some of them hang on it; without any, %5 is just
    // empty text. The inner join leaves out a customer that has no party row. One arg call fills
    // all six places in a single pass, so a per cent sign inside an inserted part is not taken for
    // a place marker.
    QueryText =
        InsertSelect(chosen, joined) +
        QStringLiteral(" FROM %1 A INNER JOIN %2 S ON %3 = %4 %5 WHERE %6")
            .arg(table(kCustomerListCustomers), table(kCustomerListParties), field("A", kCustomerListPartyId),
                 field("S", kCustomerListPartyId), joins.join(QLatin1Char(' ')), where.join(QStringLiteral(" AND "))) +
        OrderBy(order);
}

} // namespace orvel
