/*
 * Fills the product list's work table with one INSERT ... SELECT and works out the level prices in
 * C++ with the price calculator. BuildSql turns the chosen columns into the statement and notes in
 * sortPrice_ when the first one has no stored field; OpenQuery then runs what BuildSql left. When
 * a price is chosen, its raw inputs are stored in extra X columns of each row, so CalculatedValue
 * can price a cell from that row alone. StoreSortPrice calls the same price function to write the
 * one price the rows are sorted by, so the order agrees with the values shown.
 */
#include "data/reports/free_form_products.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/products/price_calculator.h"
#include "data/products/product_tables.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "platform/store/dialect.h"

#include <algorithm>
#include <array>

namespace orvel {

namespace {

using ProductListType = store::ColumnType;
using ProductListColumns = TuotteetColumns;

// The level arrays below are indexed 0 to 5 and must stay in step: index 2 means Hinta3, Koodi3,
// XHINTA3 and XKOODI3. A larger count without new entries would still compile, but leave null
// names at the end of each array.
constexpr std::size_t kProductListLevels = 6;
constexpr const char* kProductListProducts = "TUOTTEET";
constexpr const char* kProductListGroups = "VARRYHMA";
// Both tables name the key alike, so this one constant serves both sides of the join and the group
// filter.
constexpr const char* kProductListGroupKey = "Ryhmaindex";
constexpr const char* kProductListGroupVatCode = "Alvkoodi";
// A second sort key whose name holds this is no sort key: the prices and
// the price factor.
constexpr const char* kProductListNoSecondKey = "Hinta";

// The stored price and code of each level.
constexpr std::array<const char*, kProductListLevels> kProductListLevelPrices{
    ProductListColumns::Hinta1, ProductListColumns::Hinta2, ProductListColumns::Hinta3,
    ProductListColumns::Hinta4, ProductListColumns::Hinta5, ProductListColumns::Hinta6};
constexpr std::array<const char*, kProductListLevels> kProductListLevelCodes{
    ProductListColumns::Koodi1, ProductListColumns::Koodi2, ProductListColumns::Koodi3,
    ProductListColumns::Koodi4, ProductListColumns::Koodi5, ProductListColumns::Koodi6};

// The inputs of the price calculation, kept beside each row of the list: the
// levels' prices and codes, the purchase price and the group's VAT code.
constexpr std::array<const char*, kProductListLevels> kProductListInputPrices{"XHINTA1", "XHINTA2", "XHINTA3",
                                                                              "XHINTA4", "XHINTA5", "XHINTA6"};
constexpr std::array<const char*, kProductListLevels> kProductListInputCodes{"XKOODI1", "XKOODI2", "XKOODI3",
                                                                             "XKOODI4", "XKOODI5", "XKOODI6"};
// The purchase price belongs to the product and the VAT code to its group, so these two inputs are
// kept once per row and not once per level.
constexpr const char* kProductListInputPurchase = "XOSTOHINTA";
constexpr const char* kProductListInputVatCode = "XALVKOODI";

// The calculated price columns: level (0..5) and whether VAT is included.
struct ProductListPriceField {
    const char* field;
    int level;
    bool gross;
};
// The field names must match those in Columns() letter for letter, because ProductListPriceOf
// compares them exactly. A calculated column without an entry here would read as null, and as the
// first chosen column it would leave StoreSortPrice without a price to dereference. As an example,
// "Hinta3Alv" gives level 2 with VAT, so its own inputs are XHINTA3 and XKOODI3.
constexpr std::array<ProductListPriceField, 2 * kProductListLevels> kProductListPriceFields{{
    {"Hinta1Eialv", 0, false},
    {"Hinta1Alv", 0, true},
    {"Hinta2Eialv", 1, false},
    {"Hinta2Alv", 1, true},
    {"Hinta3Eialv", 2, false},
    {"Hinta3Alv", 2, true},
    {"Hinta4Eialv", 3, false},
    {"Hinta4Alv", 3, true},
    {"Hinta5Eialv", 4, false},
    {"Hinta5Alv", 4, true},
    {"Hinta6Eialv", 5, false},
    {"Hinta6Alv", 5, true},
}};

// Null is the answer for a column that is no calculated price, and the callers use it as that
// test. Otherwise the pointer leads into the constant table above and stays valid for the whole
// run.
const ProductListPriceField* ProductListPriceOf(const FreeFormColumn& column) {
    for (const ProductListPriceField& price : kProductListPriceFields) {
        if (QLatin1String(price.field) == QLatin1String(column.field))
            return &price;
    }
    return nullptr;
}

// Rows whose sort price one statement writes.
constexpr int kProductListSortPriceRows = 256;

// The price of the level, without or with VAT, from the row's inputs.
// The inputs' names as texts, made once: a list reads them for every cell.
struct ProductListInputNames {
    std::array<QString, kProductListLevels> prices;
    std::array<QString, kProductListLevels> codes;
    QString purchase = QString::fromLatin1(kProductListInputPurchase);
    QString vatCode = QString::fromLatin1(kProductListInputVatCode);
    ProductListInputNames() {
        for (std::size_t level = 0; level < kProductListLevels; ++level) {
            prices[level] = QString::fromLatin1(kProductListInputPrices[level]);
            codes[level] = QString::fromLatin1(kProductListInputCodes[level]);
        }
    }
};

// The names are built on the first call and live until the program ends, so callers may hold the
// reference.
const ProductListInputNames& ProductListInputs() {
    static const ProductListInputNames names;
    return names;
}

// Reads the inputs through the field function only, so the same calculation serves a cell of the
// open table and the raw statement in StoreSortPrice. Any input read here must also be listed by
// CalculatedReads, or StoreSortPrice will look it up in the wrong column.
double ProductListPriceFromInputs(const ProductListPriceField& price, const TDR3Vapaaraportti::FieldOfRow& field) {
    const ProductListInputNames& names = ProductListInputs();
    const VatRate rate = VatRateOf(static_cast<int>(field(names.vatCode).ToInt()));
    // The calculator is given the level-1 price and the purchase price whatever level is asked
    // for, so a level 4 price also depends on XHINTA1 and XOSTOHINTA.
    BC1HintaLaskenta calculator(rate.includedPercent, rate.vatPercent, field(names.prices[0]).ToDouble(),
                                field(names.purchase).ToDouble());
    const auto level = static_cast<std::size_t>(price.level);
    // A level without a stored code is passed on as an empty text. Calculate has to run before
    // Gross or Net is read, since they return its result.
    const store::Value code = field(names.codes[level]);
    calculator.Calculate(field(names.prices[level]).ToDouble(), code.IsNull() ? QString() : code.ToString(), 1.0);
    return price.gross ? calculator.Gross() : calculator.Net();
}

} // namespace

const std::vector<FreeFormColumn>& TQRATuotevapaa::Columns() {
    using V = FreeFormValue;
    // These two are markers and not digit counts: CellDecimals replaces them with the decimals set
    // in the operating conditions.
    constexpr int sales = kSalesPriceDecimals;
    constexpr int purchase = kPurchasePriceDecimals;
    static const std::vector<FreeFormColumn> columns{
        // The product's group key.
        {"Ryhmä", "Ryhmaindex", ProductListType::Text, "T.", 40, false, "t", ProductListColumns::Ryhmaindex},
        {"Tuotenumero", "Tuotenumero", ProductListType::Text, "T.", 168, false, "t", ProductListColumns::Tuotenumero},
        {"Tuotenimi", "Tuotenimi", ProductListType::Text, "T.", 168, false, "t", ProductListColumns::Tuotenimi},
        {"Yksikkö", "Yksikko", ProductListType::Text, "T.", 40, false, "t", ProductListColumns::Yksikko},
        {"Varastossa", "Varastossa", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Varastossa,
         V::Stored, 2},
        {"Varattu", "Varattu", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Varattu, V::Stored, 2},
        {"Tilattuna", "Tilattuna", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Tilattuna,
         V::Stored, 2},
        {"Hälytysraja", "Halytysraja", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Halytysraja,
         V::Stored, 2},
        {"Hinta 1 Alv 0%", "Hinta1Eialv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 1 Sis. alv", "Hinta1Alv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 2 Alv 0%", "Hinta2Eialv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 2 Sis. alv", "Hinta2Alv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 3 Alv 0%", "Hinta3Eialv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 3 Sis. alv", "Hinta3Alv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 4 Alv 0%", "Hinta4Eialv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 4 Sis. alv", "Hinta4Alv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 5 Alv 0%", "Hinta5Eialv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 5 Sis. alv", "Hinta5Alv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 6 Alv 0%", "Hinta6Eialv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 6 Sis. alv", "Hinta6Alv", ProductListType::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Viivakoodi", "Viivakoodi", ProductListType::Text, "T.", 168, false, "t", ProductListColumns::Viivakoodi},
        {"Hyllypaikka", "Hyllypaikka", ProductListType::Text, "T.", 90, false, "t", "Hyllypaikka"},
        {"Tilauserä", "Tilausera", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Tilausera,
         V::Stored, 2},
        {"Toim.aika pv", "Toimitusaikapv", ProductListType::SmallInt, "T.", 50, true, "t",
         ProductListColumns::Toimitusaikapv},
        {"Yks. paino kg", "Yksikkopainokg", ProductListType::Float, "T.", 80, true, "t",
         ProductListColumns::Yksikkopainokg, V::Stored, 3},
        {"Yks.til. DM3", "YksikkotilDM3", ProductListType::Float, "T.", 80, true, "t",
         ProductListColumns::YksikkotilDM3, V::Stored, 3},
        {"Kollipaino kg", "Kollipainokg", ProductListType::Float, "T.", 80, true, "t", "Kollipainokg", V::Stored, 3},
        {"Kollissa yks.", "Kollissakpl", ProductListType::Float, "T.", 80, true, "t", "Kollissakpl", V::Stored, 2},
        {"Tullinimike", "Tullinimike", ProductListType::Text, "T.", 90, false, "t", "Tullinimike"},
        {"Ostohinta", "Ostohinta", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Ostohinta,
         V::Stored, purchase},
        {"Keskihinta", "Keskihinta", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Keskihinta,
         V::Stored, purchase},
        {"Varastoarvo", "Varastoarvo", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Varastoarvo},
        {"Tehdashinta", "Tehdashinta", ProductListType::Float, "T.", 80, true, "t", ProductListColumns::Tehdashinta,
         V::Stored, purchase},
        {"Tehdasalennus", "Tehdasalennus", ProductListType::Float, "T.", 50, true, "t", "Tehdasalennus", V::Stored, 1},
        {"Valuuttakurs.", "Valuuttakurssi", ProductListType::Float, "T.", 80, true, "t",
         ProductListColumns::Valuuttakurssi, V::Stored, 5},
        {"Valuuttakoodi", "Valuuttakoodi", ProductListType::Text, "T.", 40, false, "t",
         ProductListColumns::Valuuttakoodi},
        {"Hintakerroin", "Hintakerroin", ProductListType::Float, "T.", 80, true, "t", "Hintakerroin", V::Stored, 2},
        {"Tulli %", "Tullipros", ProductListType::Float, "T.", 50, true, "t", "Tullipros", V::Stored, 1},
        {"Tuon.tasaus %", "Tuonnintasauspros", ProductListType::Float, "T.", 50, true, "t", "Tuonnintasauspros",
         V::Stored, 1},
        {"Kulu %", "Kulupros", ProductListType::Float, "T.", 50, true, "t", "Kulupros", V::Stored, 1},
        {"Kate %", "Katepros", ProductListType::Float, "T.", 50, true, "t", ProductListColumns::Katepros, V::Stored, 1},
        {"ABC-Luokka", "ABCluokka", ProductListType::SmallInt, "T.", 70, true, "t", ProductListColumns::ABCluokka},
    };
    return columns;
}

TQRATuotevapaa::TQRATuotevapaa(TVEK1Database* older, TVEK3Database* database)
    : TDR3Vapaaraportti(Columns(), database), older_(older) {}

// The input columns are part of the layout whether or not a price is chosen, because the layout
// does not depend on the selection. The 42 known columns and 14 inputs make 56. The X names must
// not collide with a known field, as both live in one table.
store::TableDef TQRATuotevapaa::WorkTableLayout(const QString& tableName) const {
    store::TableDef def = TDR3Vapaaraportti::WorkTableLayout(tableName);
    for (std::size_t level = 0; level < kProductListLevels; ++level) {
        def.columns.append(store::FloatColumn(QString::fromLatin1(kProductListInputPrices[level])));
        def.columns.append(store::TextColumn(QString::fromLatin1(kProductListInputCodes[level]), 1));
    }
    def.columns.append(store::FloatColumn(QString::fromLatin1(kProductListInputPurchase)));
    def.columns.append(store::SmallIntColumn(QString::fromLatin1(kProductListInputVatCode)));
    return def;
}

// Chosen runs before anything is cleared, so an unknown field throws while the former statement,
// parameters and flags are still intact. After that the old state is dropped first, and an empty
// selection therefore leaves an empty QueryText, which OpenQuery takes as nothing to run.
void TQRATuotevapaa::BuildSql(const std::vector<gridKentta>& selected, const QString& groupKey) {
    const std::vector<const FreeFormColumn*> chosen = Chosen(selected);
    QueryText.clear();
    QueryParams.clear();
    prices_ = false;
    sortPrice_ = nullptr;
    if (chosen.empty())
        return;
    // One price anywhere among the chosen columns is enough to need the inputs, not just one in
    // first place.
    for (const FreeFormColumn* column : chosen)
        prices_ = prices_ || ProductListPriceOf(*column) != nullptr;

    QStringList order;
    // A first column without a stored field cannot be an ORDER BY term, as its value is NULL while
    // the statement runs. It is remembered for OpenQuery instead. The pointer leads to an entry of
    // the known columns, not into the chosen vector, so it outlives this method.
    const FreeFormColumn& first = *chosen.front();
    if (first.stored != nullptr)
        order << Ascending(Qualified(first.alias, first.stored));
    else
        sortPrice_ = &first;
    if (chosen.size() >= 2) {
        const FreeFormColumn& second = *chosen[1];
        // The test is case-sensitive, which matters: "Hinta2Alv" and "Hintakerroin" are refused,
        // while "Ostohinta" and "Keskihinta" have a small h and do sort. The second check keeps
        // out a column that has no stored field to name.
        if (!QLatin1String(second.field).contains(QLatin1String(kProductListNoSecondKey), Qt::CaseSensitive) &&
            second.stored != nullptr)
            order << Ascending(Qualified(second.alias, second.stored));
    }
    // The product id ends the order, so rows with equal keys come out the same way each time. It
    // also means the list of terms is never empty, which OrderBy needs.
    order << Ascending(Qualified("t", ProductListColumns::TuoteID));

    std::vector<ExtraField> inputs;
    // Without a price column the inputs are left out of the INSERT, and nothing reads them then.
    if (prices_) {
        for (std::size_t level = 0; level < kProductListLevels; ++level) {
            inputs.push_back(
                {QString::fromLatin1(kProductListInputPrices[level]), Qualified("t", kProductListLevelPrices[level])});
            inputs.push_back(
                {QString::fromLatin1(kProductListInputCodes[level]), Qualified("t", kProductListLevelCodes[level])});
        }
        inputs.push_back(
            {QString::fromLatin1(kProductListInputPurchase), Qualified("t", ProductListColumns::Ostohinta)});
        inputs.push_back({QString::fromLatin1(kProductListInputVatCode), Qualified("v", kProductListGroupVatCode)});
    }

    QString where;
    // The key is bound as a parameter and not written into the text. With an empty key no
    // parameter is added, matching a statement that has no :ryhma.
    if (!groupKey.isEmpty()) {
        where = QStringLiteral(" WHERE %1 = :ryhma").arg(Qualified("t", kProductListGroupKey));
        QueryParams.insert(QStringLiteral("ryhma"), groupKey);
    }
    // The group table is joined even when no price is chosen, so the choice of columns does not
    // change which products are listed. The filter text starts with its own space because it is
    // put straight after the join condition.
    QueryText = InsertSelect(chosen, {QStringLiteral("T.")}, inputs) +
                QStringLiteral(" FROM {%1} t INNER JOIN {%2} v ON %3 = %4%5")
                    .arg(QString::fromLatin1(kProductListProducts), QString::fromLatin1(kProductListGroups),
                         Qualified("t", kProductListGroupKey), Qualified("v", kProductListGroupKey), where) +
                OrderBy(order);
}

// Differs from the base in running the statement through the older module's query on the warehouse
// alias, while StoreSortPrice reads the rows back through Database. Both must therefore reach the
// same work table.
void TQRATuotevapaa::OpenQuery() {
    ClearWorkTable();
    // Ready stays false until Finish, so neither an empty statement nor one that throws leaves the
    // report marked as ready.
    Ready = false;
    if (QueryText.isEmpty())
        return;
    // The table is closed while its rows are written, and Finish opens it again on the new ones.
    if (VEKTable.Active())
        VEKTable.Close();
    TVEK1AFRQuery query(older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3(), nullptr);
    query.VEKQuery.DatabaseName = WorkstationGroup().WarehouseAlias;
    query.VEKQuery.SQL << QueryText;
    for (auto it = QueryParams.cbegin(); it != QueryParams.cend(); ++it)
        query.VEKQuery.SetParam(it.key(), it.value());
    query.VEKQuery.ExecSQL();
    if (sortPrice_ != nullptr) {
        // The prices are known only now: the rows follow the sort index of
        // the chosen price, and among equal prices the order they were
        // written in.
        StoreSortPrice();
        // The sort needs the values StoreSortPrice has just written; before that the price column
        // holds NULL in every row.
        SortOnFields(QString::fromLatin1(sortPrice_->field));
    }
    Finish();
}

// Calculates afresh on each call and does not look at the price stored for sorting, which exists
// for one column at most.
store::Value TQRATuotevapaa::CalculatedValue(const FreeFormColumn& column, const FieldOfRow& field) const {
    const ProductListPriceField* price = ProductListPriceOf(column);
    if (price == nullptr)
        return {};
    return store::Value(ProductListPriceFromInputs(*price, field));
}

// Lists the inputs ProductListPriceFromInputs reads for this column, and must change together with
// it. "Hinta1Alv" gives XHINTA1, XOSTOHINTA, XALVKOODI and XKOODI1; "Hinta3Alv" gives five names,
// with XHINTA3 and XKOODI3 at the end.
QStringList TQRATuotevapaa::CalculatedReads(const FreeFormColumn& column) const {
    const ProductListPriceField* price = ProductListPriceOf(column);
    if (price == nullptr)
        return {};
    const auto level = static_cast<std::size_t>(price->level);
    const ProductListInputNames& names = ProductListInputs();
    QStringList reads{names.prices[0], names.purchase, names.vatCode};
    // At level 0 the level's own price is XHINTA1, which is already in the list.
    if (level != 0)
        reads << names.prices[level];
    reads << names.codes[level];
    return reads;
}

// Requires a filled work table and a sortPrice_ that is one of the twelve price columns, as the
// lookup result is dereferenced unchecked. OpenQuery calls it only when sortPrice_ is set.
void TQRATuotevapaa::StoreSortPrice() {
    store::Connection& connection = Database->Connection();
    const store::Dialect& d = connection.dialect();
    const QString table = d.Table(kReportMemorySchema, TableName);
    const ProductListPriceField& price = *ProductListPriceOf(*sortPrice_);
    const QStringList reads = CalculatedReads(*sortPrice_);
    // The row id takes column 0, so the input at position n of reads is found in column n + 1.
    QStringList columns{d.RowId()};
    for (const QString& field : reads)
        columns << d.Quote(field);

    struct RowPrice {
        std::int64_t row;
        double price;
    };
    std::vector<RowPrice> rows;
    {
        // All rows are gathered first, and the lease ends with this block, so no read is open on
        // the table when the updates begin.
        store::StatementLease read =
            connection.Prepare(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
        // A name missing from reads would give index -1, and so column 0: the row id would be
        // taken for a price without any error.
        const FieldOfRow field = [&read, &reads](const QString& name) {
            return read->Column(static_cast<int>(reads.indexOf(name)) + 1);
        };
        while (read->Step())
            rows.push_back({read->Column(0).ToInt(), ProductListPriceFromInputs(price, field)});
    }
    // A few hundred rows per statement, so that a server is not asked once per row.
    const auto statementFor = [&](int count) {
        // column1 and column2 are the names that SQLite and PostgreSQL give the columns of a
        // VALUES list. Each row takes one "(?, ?)" pair: the row id, then the price.
        return QStringLiteral("UPDATE %1 AS r SET %2 = v.column2 FROM (VALUES %3) AS v WHERE r.%4 = v.column1")
            .arg(table, d.Quote(QString::fromLatin1(sortPrice_->field)),
                 QStringList(count, QStringLiteral("(?, ?)")).join(QStringLiteral(", ")), d.RowId());
    };
    // With 600 rows the statements take 256, 256 and 88. The last count is usually smaller, so the
    // text is made anew for each batch; with no rows nothing is prepared.
    for (std::size_t from = 0; from < rows.size(); from += kProductListSortPriceRows) {
        const int count = static_cast<int>(std::min<std::size_t>(kProductListSortPriceRows, rows.size() - from));
        store::StatementLease write = connection.Prepare(statementFor(count));
        // Parameters are numbered from 1 through the whole batch, so a full one binds 512 values
        // in the order of the pairs.
        int at = 1;
        for (std::size_t i = from; i < from + static_cast<std::size_t>(count); ++i) {
            write->Bind(at++, store::Value(rows[i].row));
            write->Bind(at++, store::Value(rows[i].price));
        }
        write->Step();
    }
}

} // namespace orvel
