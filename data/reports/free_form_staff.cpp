/*
 * Holds the known columns of the staff list and writes the statement that fills its work table.
 * The constructor hands the columns to the base class, whose Chosen matches the user's entries to
 * them. BuildSql leaves its result in QueryText and QueryParams, so it has to run before the
 * inherited OpenQuery, which runs the statement written last.
 */
#include "data/reports/free_form_staff.h"

#include "platform/store/dialect.h"

namespace orvel {

namespace {

using StaffListType = store::ColumnType;

constexpr const char* kStaffListTable = "HENKKUNTA";
constexpr const char* kStaffListId = "HENKKUNTAID";
constexpr const char* kStaffListState = "TILA";

} // namespace

const std::vector<FreeFormColumn>& TDR3Myyjavapaa::Columns() {
    static const std::vector<FreeFormColumn> columns{
        {"Tunnus", "TUNNUS", StaffListType::Text, "", 90, false, "H", "TUNNUS"},
        {"Sukunimi", "SUKUNIMI", StaffListType::Text, "", 217, false, "H", "SUKUNIMI"},
        {"Etunimet", "ETUNIMET", StaffListType::Text, "", 217, false, "H", "ETUNIMET"},
        {"Lähiosoite", "LAHIOSOITE", StaffListType::Text, "", 217, false, "H", "LAHIOSOITE"},
        // The staff member's postal address line.
        {"Postiosoite", "POSTITOIMI", StaffListType::Text, "", 217, false, "H", "POSTITOIMI"},
        {"Puhelin", "PUHELIN", StaffListType::Text, "", 145, false, "H", "PUHELIN"},
        {"Matkapuhelin", "MATKAPUH", StaffListType::Text, "", 145, false, "H", "MATKAPUH"},
        {"Faksi", "FAKSI", StaffListType::Text, "", 145, false, "H", "FAKSI"},
        {"Sähköposti", "EMAIL", StaffListType::Text, "", 217, false, "H", "EMAIL"},
        {"Prov.pros.", "CALC_PROVISIOPROS", StaffListType::Float, "", 55, true, "H", "PROVISIOPROS",
         FreeFormValue::Hundredths, 1},
        {"Sotu", "SOTU", StaffListType::Text, "", 90, false, "H", "SOTU"},
    };
    return columns;
}

TDR3Myyjavapaa::TDR3Myyjavapaa(TVEK3Database* database) : TDR3Vapaaraportti(Columns(), database) {}

void TDR3Myyjavapaa::BuildSql(const std::vector<gridKentta>& selected) {
    const store::Dialect& d = Database->Connection().dialect();
    const std::vector<const FreeFormColumn*> chosen = Chosen(selected);
    // Chosen has run by now: an unknown entry throws there and leaves the earlier statement in
    // place. With nothing chosen both members stay empty.
    QueryText.clear();
    QueryParams.clear();
    if (chosen.empty())
        return;
    // Sorts on the stored field, so with CALC_PROVISIOPROS first the terms are H.PROVISIOPROS and
    // then H.HENKKUNTAID, which settles ties.
    const QStringList order{Ascending(Qualified(chosen.front()->alias, chosen.front()->stored)),
                            Ascending(Qualified("H", kStaffListId))};
    // No table is joined: every column has an empty source, so none is written empty.
    QueryText = InsertSelect(chosen, {}) +
                QStringLiteral(" FROM %1 H WHERE %2 = :tila")
                    .arg(d.Quote(QString::fromLatin1(kStaffListTable)), Qualified("H", kStaffListState)) +
                OrderBy(order);
    QueryParams.insert(QStringLiteral("tila"), 0);
}

} // namespace orvel
