#include "data/reports/free_form_products.h"

#include "core/settings_workstation.h"
#include "data/frames/older_query.h"
#include "data/products/price_calculator.h"
#include "data/products/product_tables.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "platform/store/dialect.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace orvel {

namespace {

using T = store::ColumnType;
using P = TuotteetColumns;

constexpr int kLevels = 6;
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

// Rows whose prices one statement writes back.
constexpr int kUpdateRows = 256;

struct RowPrices {
    std::int64_t row = 0;
    std::array<double, 2 * kLevels> prices{};
};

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
    for (int level = 0; level < kLevels; ++level) {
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
    prices_.clear();
    sortPrice_ = nullptr;
    if (chosen.empty())
        return;
    for (const FreeFormColumn* column : chosen) {
        if (PriceOf(*column) != nullptr)
            prices_.push_back(column);
    }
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
    if (!prices_.empty()) {
        for (int level = 0; level < kLevels; ++level) {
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
    QueryText = InsertSelect(chosen, order, {QStringLiteral("T.")}, inputs) +
                QStringLiteral(" FROM {%1} t INNER JOIN {%2} v ON %3 = %4%5")
                    .arg(QString::fromLatin1(kProducts), QString::fromLatin1(kGroups), Qualified("t", kGroupKey),
                         Qualified("v", kGroupKey), where);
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
    if (!prices_.empty())
        CalculatePrices();
    if (sortPrice_ != nullptr) {
        // The prices are known only now: the rows are ordered by the chosen
        // price through the sort index, keeping the statement's order
        // (RIVI) among equal prices.
        SortOnFields(QString::fromLatin1(sortPrice_->field) + QLatin1Char(';') + QString::fromLatin1(kFreeFormRowKey));
    }
    Finish();
}

void TQRATuotevapaa::CalculatePrices() {
    store::Connection& connection = Database->Connection();
    const store::Dialect& d = connection.dialect();
    const QString table = d.Table(kReportMemorySchema, TableName);

    QStringList inputs{d.Quote(QString::fromLatin1(kFreeFormRowKey))};
    for (int level = 0; level < kLevels; ++level)
        inputs << d.Quote(QString::fromLatin1(kInputPrices[level])) << d.Quote(QString::fromLatin1(kInputCodes[level]));
    inputs << d.Quote(QString::fromLatin1(kInputPurchase)) << d.Quote(QString::fromLatin1(kInputVatCode));

    // The codes are one character: the few texts are made once.
    QHash<QByteArray, QString> codes;
    const auto codeOf = [&codes](const store::Value& value) -> const QString& {
        const QByteArray bytes = value.IsNull() ? QByteArray() : value.Bytes();
        auto known = codes.constFind(bytes);
        if (known == codes.constEnd())
            known = codes.insert(bytes, QString::fromUtf8(bytes));
        return *known;
    };

    std::vector<RowPrices> rows;
    {
        store::StatementLease read =
            connection.Prepare(QStringLiteral("SELECT %1 FROM %2").arg(inputs.join(QStringLiteral(", ")), table));
        while (read->Step()) {
            RowPrices& row = rows.emplace_back();
            row.row = read->Column(0).ToInt();
            const int vatCode = static_cast<int>(read->Column(1 + 2 * kLevels + 1).ToInt());
            const VatRate rate = VatRateOf(vatCode);
            const double firstPrice = read->Column(1).ToDouble();
            BC1HintaLaskenta calculator(rate.includedPercent, rate.vatPercent, firstPrice,
                                        read->Column(1 + 2 * kLevels).ToDouble());
            for (int level = 0; level < kLevels; ++level) {
                calculator.Calculate(read->Column(1 + 2 * level).ToDouble(), codeOf(read->Column(2 + 2 * level)), 1.0);
                row.prices[static_cast<std::size_t>(2 * level)] = calculator.Net();
                row.prices[static_cast<std::size_t>(2 * level + 1)] = calculator.Gross();
            }
        }
    }

    // Written back a few hundred rows per statement, so a server is not asked
    // once per row.
    std::vector<int> outputs;
    QStringList sets;
    for (const FreeFormColumn* column : prices_) {
        const PriceField* price = PriceOf(*column);
        const int slot = 2 * price->level + (price->gross ? 1 : 0);
        if (std::find(outputs.begin(), outputs.end(), slot) != outputs.end())
            continue;
        sets << QStringLiteral("%1 = v.column%2")
                    .arg(d.Quote(QString::fromLatin1(column->field)))
                    .arg(static_cast<int>(outputs.size()) + 2);
        outputs.push_back(slot);
    }
    const QString tuple = QStringLiteral("(%1)").arg(
        QStringList(static_cast<int>(outputs.size()) + 1, QStringLiteral("?")).join(QStringLiteral(", ")));
    const auto statementFor = [&](int count) {
        return QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %4 = v.column1")
            .arg(table, sets.join(QStringLiteral(", ")), QStringList(count, tuple).join(QStringLiteral(", ")),
                 d.Quote(QString::fromLatin1(kFreeFormRowKey)));
    };
    for (std::size_t from = 0; from < rows.size(); from += kUpdateRows) {
        const int count = static_cast<int>(std::min<std::size_t>(kUpdateRows, rows.size() - from));
        store::StatementLease write = connection.Prepare(statementFor(count));
        int at = 1;
        for (std::size_t i = from; i < from + static_cast<std::size_t>(count); ++i) {
            write->Bind(at++, store::Value(rows[i].row));
            for (int slot : outputs)
                write->Bind(at++, store::Value(rows[i].prices[static_cast<std::size_t>(slot)]));
        }
        write->Step();
    }
}

} // namespace orvel
