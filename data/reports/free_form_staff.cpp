#include "data/reports/free_form_staff.h"

#include "platform/store/dialect.h"

namespace orvel {

namespace {

using T = store::ColumnType;

constexpr const char* kStaff = "HENKKUNTA";
constexpr const char* kStaffId = "HENKKUNTAID";
constexpr const char* kStaffState = "TILA";

} // namespace

const std::vector<FreeFormColumn>& TDR3Myyjavapaa::Columns() {
    static const std::vector<FreeFormColumn> columns{
        {"Tunnus", "TUNNUS", T::Text, "", 90, false, "H", "TUNNUS"},
        {"Sukunimi", "SUKUNIMI", T::Text, "", 217, false, "H", "SUKUNIMI"},
        {"Etunimet", "ETUNIMET", T::Text, "", 217, false, "H", "ETUNIMET"},
        {"Lähiosoite", "LAHIOSOITE", T::Text, "", 217, false, "H", "LAHIOSOITE"},
        // The staff member's postal address line.
        {"Postiosoite", "POSTITOIMI", T::Text, "", 217, false, "H", "POSTITOIMI"},
        {"Puhelin", "PUHELIN", T::Text, "", 145, false, "H", "PUHELIN"},
        {"Matkapuhelin", "MATKAPUH", T::Text, "", 145, false, "H", "MATKAPUH"},
        {"Faksi", "FAKSI", T::Text, "", 145, false, "H", "FAKSI"},
        {"Sähköposti", "EMAIL", T::Text, "", 217, false, "H", "EMAIL"},
        {"Prov.pros.", "CALC_PROVISIOPROS", T::Float, "", 55, true, "H", "PROVISIOPROS", FreeFormValue::Hundredths, 1},
        {"Sotu", "SOTU", T::Text, "", 90, false, "H", "SOTU"},
    };
    return columns;
}

TDR3Myyjavapaa::TDR3Myyjavapaa(TVEK3Database* database) : TDR3Vapaaraportti(Columns(), database) {}

void TDR3Myyjavapaa::BuildSql(const std::vector<gridKentta>& selected) {
    const store::Dialect& d = Database->Connection().dialect();
    const std::vector<const FreeFormColumn*> chosen = Chosen(selected);
    QueryText.clear();
    QueryParams.clear();
    if (chosen.empty())
        return;
    const QStringList order{Ascending(Qualified(chosen.front()->alias, chosen.front()->stored)),
                            Ascending(Qualified("H", kStaffId))};
    QueryText = InsertSelect(chosen, {}) +
                QStringLiteral(" FROM %1 H WHERE %2 = :tila")
                    .arg(d.Quote(QString::fromLatin1(kStaff)), Qualified("H", kStaffState)) +
                OrderBy(order);
    QueryParams.insert(QStringLiteral("tila"), 0);
}

} // namespace orvel
