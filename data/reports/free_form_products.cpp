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

using T = store::ColumnType;
using P = TuotteetColumns;

constexpr std::size_t kLevels = 6;
constexpr const char* kProducts = "TUOTTEET";
constexpr const char* kGroups = "VARRYHMA";
constexpr const char* kGroupKey = "Ryhmaindex";
constexpr const char* kGroupVatCode = "Alvkoodi";
// A second sort key whose name holds this is no sort key: the prices and
// the price factor.
constexpr const char* kNoSecondKey = "Hinta";

// The stored price and code of each level.
constexpr std::array<const char*, kLevels> kLevelPrices{P::Hinta1, P::Hinta2, P::Hinta3,
                                                        P::Hinta4, P::Hinta5, P::Hinta6};
constexpr std::array<const char*, kLevels> kLevelCodes{P::Koodi1, P::Koodi2, P::Koodi3,
                                                       P::Koodi4, P::Koodi5, P::Koodi6};

// The inputs of the price calculation, kept beside each row of the list: the
// levels' prices and codes, the purchase price and the group's VAT code.
constexpr std::array<const char*, kLevels> kInputPrices{"XHINTA1", "XHINTA2", "XHINTA3",
                                                        "XHINTA4", "XHINTA5", "XHINTA6"};
constexpr std::array<const char*, kLevels> kInputCodes{"XKOODI1", "XKOODI2", "XKOODI3",
                                                       "XKOODI4", "XKOODI5", "XKOODI6"};
constexpr const char* kInputPurchase = "XOSTOHINTA";
constexpr const char* kInputVatCode = "XALVKOODI";

// The calculated price columns: level (0..5) and whether VAT is included.
struct PriceField {
    const char* field;
    int level;
    bool gross;
};
constexpr std::array<PriceField, 2 * kLevels> kPriceFields{{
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

const PriceField* PriceOf(const FreeFormColumn& column) {
    for (const PriceField& price : kPriceFields) {
        if (QLatin1String(price.field) == QLatin1String(column.field))
            return &price;
    }
    return nullptr;
}

// Rows whose sort price one statement writes.
constexpr int kUpdateRows = 256;

// The price of the level, without or with VAT, from the row's inputs.
// The inputs' names as texts, made once: a list reads them for every cell.
struct InputNames {
    std::array<QString, kLevels> prices;
    std::array<QString, kLevels> codes;
    QString purchase = QString::fromLatin1(kInputPurchase);
    QString vatCode = QString::fromLatin1(kInputVatCode);
    InputNames() {
        for (std::size_t level = 0; level < kLevels; ++level) {
            prices[level] = QString::fromLatin1(kInputPrices[level]);
            codes[level] = QString::fromLatin1(kInputCodes[level]);
        }
    }
};

const InputNames& Inputs() {
    static const InputNames names;
    return names;
}

double PriceFromInputs(const PriceField& price, const TDR3Vapaaraportti::FieldOfRow& field) {
    const InputNames& names = Inputs();
    const VatRate rate = VatRateOf(static_cast<int>(field(names.vatCode).ToInt()));
    BC1HintaLaskenta calculator(rate.includedPercent, rate.vatPercent, field(names.prices[0]).ToDouble(),
                                field(names.purchase).ToDouble());
    const auto level = static_cast<std::size_t>(price.level);
    const store::Value code = field(names.codes[level]);
    calculator.Calculate(field(names.prices[level]).ToDouble(), code.IsNull() ? QString() : code.ToString(), 1.0);
    return price.gross ? calculator.Gross() : calculator.Net();
}

} // namespace

const std::vector<FreeFormColumn>& TQRATuotevapaa::Columns() {
    using V = FreeFormValue;
    constexpr int sales = kSalesPriceDecimals;
    constexpr int purchase = kPurchasePriceDecimals;
    static const std::vector<FreeFormColumn> columns{
        // The product's group key.
        {"Ryhmä", "Ryhmaindex", T::Text, "T.", 40, false, "t", P::Ryhmaindex},
        {"Tuotenumero", "Tuotenumero", T::Text, "T.", 168, false, "t", P::Tuotenumero},
        {"Tuotenimi", "Tuotenimi", T::Text, "T.", 168, false, "t", P::Tuotenimi},
        {"Yksikkö", "Yksikko", T::Text, "T.", 40, false, "t", P::Yksikko},
        {"Varastossa", "Varastossa", T::Float, "T.", 80, true, "t", P::Varastossa, V::Stored, 2},
        {"Varattu", "Varattu", T::Float, "T.", 80, true, "t", P::Varattu, V::Stored, 2},
        {"Tilattuna", "Tilattuna", T::Float, "T.", 80, true, "t", P::Tilattuna, V::Stored, 2},
        {"Hälytysraja", "Halytysraja", T::Float, "T.", 80, true, "t", P::Halytysraja, V::Stored, 2},
        {"Hinta 1 Alv 0%", "Hinta1Eialv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 1 Sis. alv", "Hinta1Alv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 2 Alv 0%", "Hinta2Eialv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 2 Sis. alv", "Hinta2Alv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 3 Alv 0%", "Hinta3Eialv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 3 Sis. alv", "Hinta3Alv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 4 Alv 0%", "Hinta4Eialv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 4 Sis. alv", "Hinta4Alv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 5 Alv 0%", "Hinta5Eialv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 5 Sis. alv", "Hinta5Alv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 6 Alv 0%", "Hinta6Eialv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Hinta 6 Sis. alv", "Hinta6Alv", T::Float, "T.", 80, true, "t", nullptr, V::Calculated, sales},
        {"Viivakoodi", "Viivakoodi", T::Text, "T.", 168, false, "t", P::Viivakoodi},
        {"Hyllypaikka", "Hyllypaikka", T::Text, "T.", 90, false, "t", "Hyllypaikka"},
        {"Tilauserä", "Tilausera", T::Float, "T.", 80, true, "t", P::Tilausera, V::Stored, 2},
        {"Toim.aika pv", "Toimitusaikapv", T::SmallInt, "T.", 50, true, "t", P::Toimitusaikapv},
        {"Yks. paino kg", "Yksikkopainokg", T::Float, "T.", 80, true, "t", P::Yksikkopainokg, V::Stored, 3},
        {"Yks.til. DM3", "YksikkotilDM3", T::Float, "T.", 80, true, "t", P::YksikkotilDM3, V::Stored, 3},
        {"Kollipaino kg", "Kollipainokg", T::Float, "T.", 80, true, "t", "Kollipainokg", V::Stored, 3},
        {"Kollissa yks.", "Kollissakpl", T::Float, "T.", 80, true, "t", "Kollissakpl", V::Stored, 2},
        {"Tullinimike", "Tullinimike", T::Text, "T.", 90, false, "t", "Tullinimike"},
        {"Ostohinta", "Ostohinta", T::Float, "T.", 80, true, "t", P::Ostohinta, V::Stored, purchase},
        {"Keskihinta", "Keskihinta", T::Float, "T.", 80, true, "t", P::Keskihinta, V::Stored, purchase},
        {"Varastoarvo", "Varastoarvo", T::Float, "T.", 80, true, "t", P::Varastoarvo},
        {"Tehdashinta", "Tehdashinta", T::Float, "T.", 80, true, "t", P::Tehdashinta, V::Stored, purchase},
        {"Tehdasalennus", "Tehdasalennus", T::Float, "T.", 50, true, "t", "Tehdasalennus", V::Stored, 1},
        {"Valuuttakurs.", "Valuuttakurssi", T::Float, "T.", 80, true, "t", P::Valuuttakurssi, V::Stored, 5},
        {"Valuuttakoodi", "Valuuttakoodi", T::Text, "T.", 40, false, "t", P::Valuuttakoodi},
        {"Hintakerroin", "Hintakerroin", T::Float, "T.", 80, true, "t", "Hintakerroin", V::Stored, 2},
        {"Tulli %", "Tullipros", T::Float, "T.", 50, true, "t", "Tullipros", V::Stored, 1},
        {"Tuon.tasaus %", "Tuonnintasauspros", T::Float, "T.", 50, true, "t", "Tuonnintasauspros", V::Stored, 1},
        {"Kulu %", "Kulupros", T::Float, "T.", 50, true, "t", "Kulupros", V::Stored, 1},
        {"Kate %", "Katepros", T::Float, "T.", 50, true, "t", P::Katepros, V::Stored, 1},
        {"ABC-Luokka", "ABCluokka", T::SmallInt, "T.", 70, true, "t", P::ABCluokka},
    };
    return columns;
}

TQRATuotevapaa::TQRATuotevapaa(TVEK1Database* older, TVEK3Database* database)
    : TDR3Vapaaraportti(Columns(), database), older_(older) {}

store::TableDef TQRATuotevapaa::WorkTableLayout(const QString& tableName) const {
    store::TableDef def = TDR3Vapaaraportti::WorkTableLayout(tableName);
    for (std::size_t level = 0; level < kLevels; ++level) {
        def.columns.append(store::FloatColumn(QString::fromLatin1(kInputPrices[level])));
        def.columns.append(store::TextColumn(QString::fromLatin1(kInputCodes[level]), 1));
    }
    def.columns.append(store::FloatColumn(QString::fromLatin1(kInputPurchase)));
    def.columns.append(store::SmallIntColumn(QString::fromLatin1(kInputVatCode)));
    return def;
}

void TQRATuotevapaa::BuildSql(const std::vector<gridKentta>& selected, const QString& groupKey) {
    const std::vector<const FreeFormColumn*> chosen = Chosen(selected);
    QueryText.clear();
    QueryParams.clear();
    prices_ = false;
    sortPrice_ = nullptr;
    if (chosen.empty())
        return;
    for (const FreeFormColumn* column : chosen)
        prices_ = prices_ || PriceOf(*column) != nullptr;

    QStringList order;
    const FreeFormColumn& first = *chosen.front();
    if (first.stored != nullptr)
        order << Ascending(Qualified(first.alias, first.stored));
    else
        sortPrice_ = &first;
    if (chosen.size() >= 2) {
        const FreeFormColumn& second = *chosen[1];
        if (!QLatin1String(second.field).contains(QLatin1String(kNoSecondKey), Qt::CaseSensitive) &&
            second.stored != nullptr)
            order << Ascending(Qualified(second.alias, second.stored));
    }
    order << Ascending(Qualified("t", P::TuoteID));

    std::vector<ExtraField> inputs;
    if (prices_) {
        for (std::size_t level = 0; level < kLevels; ++level) {
            inputs.push_back({QString::fromLatin1(kInputPrices[level]), Qualified("t", kLevelPrices[level])});
            inputs.push_back({QString::fromLatin1(kInputCodes[level]), Qualified("t", kLevelCodes[level])});
        }
        inputs.push_back({QString::fromLatin1(kInputPurchase), Qualified("t", P::Ostohinta)});
        inputs.push_back({QString::fromLatin1(kInputVatCode), Qualified("v", kGroupVatCode)});
    }

    QString where;
    if (!groupKey.isEmpty()) {
        where = QStringLiteral(" WHERE %1 = :ryhma").arg(Qualified("t", kGroupKey));
        QueryParams.insert(QStringLiteral("ryhma"), groupKey);
    }
    QueryText = InsertSelect(chosen, {QStringLiteral("T.")}, inputs) +
                QStringLiteral(" FROM {%1} t INNER JOIN {%2} v ON %3 = %4%5")
                    .arg(QString::fromLatin1(kProducts), QString::fromLatin1(kGroups), Qualified("t", kGroupKey),
                         Qualified("v", kGroupKey), where) +
                OrderBy(order);
}

void TQRATuotevapaa::OpenQuery() {
    ClearWorkTable();
    Ready = 0;
    if (QueryText.isEmpty())
        return;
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
        SortOnFields(QString::fromLatin1(sortPrice_->field));
    }
    Finish();
}

store::Value TQRATuotevapaa::CalculatedValue(const FreeFormColumn& column, const FieldOfRow& field) const {
    const PriceField* price = PriceOf(column);
    if (price == nullptr)
        return {};
    return store::Value(PriceFromInputs(*price, field));
}

QStringList TQRATuotevapaa::CalculatedReads(const FreeFormColumn& column) const {
    const PriceField* price = PriceOf(column);
    if (price == nullptr)
        return {};
    const auto level = static_cast<std::size_t>(price->level);
    const InputNames& names = Inputs();
    QStringList reads{names.prices[0], names.purchase, names.vatCode};
    if (level != 0)
        reads << names.prices[level];
    reads << names.codes[level];
    return reads;
}

void TQRATuotevapaa::StoreSortPrice() {
    store::Connection& connection = Database->Connection();
    const store::Dialect& d = connection.dialect();
    const QString table = d.Table(kReportMemorySchema, TableName);
    const PriceField& price = *PriceOf(*sortPrice_);
    const QStringList reads = CalculatedReads(*sortPrice_);
    QStringList columns{d.RowId()};
    for (const QString& field : reads)
        columns << d.Quote(field);

    struct RowPrice {
        std::int64_t row;
        double price;
    };
    std::vector<RowPrice> rows;
    {
        store::StatementLease read =
            connection.Prepare(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
        const FieldOfRow field = [&read, &reads](const QString& name) {
            return read->Column(static_cast<int>(reads.indexOf(name)) + 1);
        };
        while (read->Step())
            rows.push_back({read->Column(0).ToInt(), PriceFromInputs(price, field)});
    }
    // A few hundred rows per statement, so that a server is not asked once per row.
    const auto statementFor = [&](int count) {
        return QStringLiteral("UPDATE %1 AS r SET %2 = v.column2 FROM (VALUES %3) AS v WHERE r.%4 = v.column1")
            .arg(table, d.Quote(QString::fromLatin1(sortPrice_->field)),
                 QStringList(count, QStringLiteral("(?, ?)")).join(QStringLiteral(", ")), d.RowId());
    };
    for (std::size_t from = 0; from < rows.size(); from += kUpdateRows) {
        const int count = static_cast<int>(std::min<std::size_t>(kUpdateRows, rows.size() - from));
        store::StatementLease write = connection.Prepare(statementFor(count));
        int at = 1;
        for (std::size_t i = from; i < from + static_cast<std::size_t>(count); ++i) {
            write->Bind(at++, store::Value(rows[i].row));
            write->Bind(at++, store::Value(rows[i].price));
        }
        write->Step();
    }
}

} // namespace orvel
