/*
 * Serves the material register and the links between products and materials: it opens their
 * tables, finds a material by code or id, completes a link as it is read and settles its material
 * before a save. The DAO classes supply the open tables and the business classes wrap a table in
 * its DAO. The search by code takes live rows, while the search by id also finds removed ones, so
 * an old link can still show its material. A product's list comes from a join that LoadForProduct
 * runs and ListedMaterials then reads.
 */
#include "data/products/materials.h"

#include "core/message_catalogue.h"
#include "data/frames/sql_names.h"
#include "data/products/material_tables.h"

namespace orvel {

TDV3Materiaali::TDV3Materiaali(TVEK3Database* database, bool open) : TDB3Materiaali(database, false) {
    // While a base constructor runs, a virtual call reaches the base's OpenTable, so the base is
    // given false and the opening waits until here; otherwise the index and the filter would be
    // missing.
    if (open)
        TDV3Materiaali::OpenTable();
}

void TDV3Materiaali::OpenTable() {
    TDB3Materiaali::OpenTable();
    SetIndexName(QStringLiteral("UNQ_MATERIAALI"));
    ApplyFilter(CVEK3Dao::MakeStatusFilter(0));
}

std::unique_ptr<TVEK3Table> CDAO3Materiaali::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Materiaali>(database, true);
}

std::unique_ptr<DO3Materiaali> CDAO3Materiaali::ReadCurrentNew() {
    return ReadNewAs<DO3Materiaali>(*GetTable());
}

std::unique_ptr<CVEK3Dao> CBUS3Materiaali::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Materiaali>(std::move(table));
}

std::unique_ptr<DO3Materiaali> FindMaterialByCode(const QString& code, std::uint8_t showError,
                                                  TVEK3Database* database) {
    TDB3Materiaali table(database, true);
    std::unique_ptr<DO3Materiaali> found;
    // A blank code skips the search and counts as not found, so with showError 1 it raises the
    // message too.
    if (!code.trimmed().isEmpty() && table.LocateActiveText(MateriaaliColumns::MATERIAALITUNNUS, code.trimmed()))
        found = ReadNewAs<DO3Materiaali>(table);
    if (!found && showError == 1)
        ShowErrorMessage(kTextOnly, QStringLiteral("Materiaalia ") + code + QStringLiteral(" ei löydy"));
    return found;
}

std::unique_ptr<DO3Materiaali> FindMaterialById(std::int32_t id, std::uint8_t showError, TVEK3Database* database) {
    TDB3Materiaali table(database, true);
    std::unique_ptr<DO3Materiaali> found;
    if (id != 0 && table.GotoId(id))
        found = ReadNewAs<DO3Materiaali>(table);
    if (!found && showError == 1)
        ShowErrorMessage(kTextOnly, QStringLiteral("Materiaalia ei löydy"));
    return found;
}

std::unique_ptr<TVEK3Table> CDAO3Tuotemate::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Tuotemate>(database, true);
}

QString CDAO3Tuotemate::MakeProductFilter(std::int32_t productId) {
    return QStringLiteral("(%1 = %2)").arg(QLatin1String(TuotemateColumns::TUOTEID)).arg(productId);
}

void CDAO3Tuotemate::FilterByProduct(std::int32_t productId) {
    GetTable()->ApplyFilter(MakeProductFilter(productId));
}

int CBUS3Tuotemate::Read() {
    const int result = CVEK3Business::Read();
    if (result != 0)
        return result;
    auto* link = static_cast<DO3Tuotemate*>(GetDao()->GetDataObject());
    if (link->Material->RecordId != 0) {
        // Only a found material replaces the held one. After a failed lookup the link keeps the
        // object with its id, so Material does not become null here.
        if (std::unique_ptr<DO3Materiaali> material = FindMaterialById(link->Material->RecordId, 1, Database()))
            link->Material = std::move(material);
    }
    return result;
}

std::unique_ptr<CVEK3Dao> CBUS3Tuotemate::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Tuotemate>(std::move(table));
}

TDV3Tuotemate::TDV3Tuotemate(TVEK3Database* database, bool open) : TDB3Tuotemate(database, open), Query(database) {
    using M = MateriaaliColumns;
    using T = TuotemateColumns;
    // The join leaves out a link without a material row, and the state condition one whose
    // material is removed. :TUOTEID stays a parameter, so LoadForProduct can rerun the same text
    // for another product.
    Query.VEKQuery.SetSQL(
        QStringLiteral("SELECT %1, %2 FROM TUOTEMATE T JOIN MATERIAALI M ON %3 = %4 WHERE %5 = :TUOTEID AND %6 = 0 "
                       "ORDER BY %7")
            .arg(SqlColumnList({M::MATERIAALITUNNUS, M::MATERIAALITEXT}, u"M"), SqlColumn(u"T", T::TUOTEMATEID),
                 SqlColumn(u"M", M::MATERIAALIID), SqlColumn(u"T", T::MATERIAALIID), SqlColumn(u"T", T::TUOTEID),
                 SqlColumn(u"M", kStateColumn), SqlColumn(u"M", M::MATERIAALITUNNUS)));
}

void TDV3Tuotemate::LoadForProduct(std::int32_t productId) {
    Query.VEKQuery.SetParam(QStringLiteral("TUOTEID"), productId);
    Query.OpenQuery();
}

std::vector<ProductMaterialLine> TDV3Tuotemate::ListedMaterials() {
    std::vector<ProductMaterialLine> lines;
    if (Query.Opened != 1)
        return lines;
    store::Query& query = Query.VEKQuery;
    for (query.First(); !query.Eof(); query.Next())
        lines.push_back({query.FieldByName(MateriaaliColumns::MATERIAALITUNNUS).AsString(),
                         query.FieldByName(MateriaaliColumns::MATERIAALITEXT).AsString(),
                         query.FieldByName(TuotemateColumns::TUOTEMATEID).AsInteger()});
    return lines;
}

int SettleLinkMaterial(DO3Tuotemate& link, const QString& typedCode, TVEK3Database* database) {
    const QString code = typedCode.trimmed();
    if (code.isEmpty())
        return 1;
    // The held material passes without a lookup, so a link to a material removed since can still
    // be saved while its code is unchanged.
    if (link.Material->RecordId != 0 && link.Material->MATERIAALITUNNUS.compare(code, Qt::CaseInsensitive) == 0)
        return 0;
    std::unique_ptr<DO3Materiaali> found = FindMaterialByCode(code, 1, database);
    if (!found)
        return 1;
    // Replaced only after the null check, so a refused code leaves the link as it was.
    link.Material = std::move(found);
    return 0;
}

} // namespace orvel
