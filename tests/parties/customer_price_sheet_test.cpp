#include "data/customer_prices/contract_prices.h"
#include "parties/prices/contract_price_sheet.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "tests/data/older_family_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

namespace orvel {
namespace {

// Stops (as Peruuta does) once SetPercent has been called `allowed` times.
class CancellingProgress : public ContractPriceProgress {
public:
    explicit CancellingProgress(int allowed) : allowed_(allowed) {}
    void Start(const QString& text) override { texts.push_back(text); }
    bool SetPercent(int) override { return calls_++ < allowed_; }
    void Finish() override { finished = true; }
    std::vector<QString> texts;
    bool finished = false;

private:
    int allowed_;
    int calls_ = 0;
};

class CustomerPriceSheet : public test::OlderFamilyTest {
protected:
    CustomerPriceSheet() {
        TDB1ATuotteet products(db(), false);
        Ready(products);
        for (const auto& [id, group, number, name] :
             {std::tuple{100, "A1", "TUOTE-100", "Ruuvi"}, std::tuple{101, "B2", "TUOTE-101", "Mutteri"}}) {
            COB1Tuotteet product;
            product.TuoteID = id;
            product.Ryhmaindex = group;
            product.Tuotenumero = number;
            product.Tuotenimi = name;
            EXPECT_EQ(products.AppendObject(&product), 0);
        }
        TDB1AAsiahint prices(db(), false);
        Ready(prices);
        AddPrice(kCustomer, 100, 12.3456, 7.5, 5.94573, "USD");
        AddPrice(kCustomer, 101, 0.1234567890123, 0, 1.0, "EUR");
        AddPrice(kCustomer, 999, 3.1, 12.25, 1.123456, "SEK"); // its product is gone
        AddPrice(kOther, 100, 50, 0, 1, "EUR");
        path = dir.filePath(QStringLiteral("Sopimushinnat.xlsx"));
    }

    void AddPrice(std::int32_t customer, std::int32_t product, double price, double discount, double rate,
                  const char* currency) {
        TDB1AAsiahint table(db(), true);
        COB1Asiahint row;
        row.AsiakasID = customer;
        row.TuoteID = product;
        row.Hinta = price;
        row.Alennus = discount;
        row.Alvkoodi = 3;
        row.Valkurssi = rate;
        row.Valkoodi = QString::fromLatin1(currency);
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    // Every stored price of the customer, as text with every digit.
    std::vector<QString> Stored(std::int32_t customer) {
        TDB1AAsiahint table(db(), true);
        table.SetRangeInt(customer);
        std::vector<QString> rows;
        COB1Asiahint row;
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            EXPECT_EQ(table.ReadInto(&row), 0);
            rows.push_back(QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
                               .arg(row.AsiakasID)
                               .arg(row.TuoteID)
                               .arg(row.Hinta, 0, 'g', 17)
                               .arg(row.Alennus, 0, 'g', 17)
                               .arg(row.Alvkoodi)
                               .arg(row.Valkurssi, 0, 'g', 17)
                               .arg(row.Valkoodi));
        }
        return rows;
    }

    int Import(ContractPriceProgress* progress = nullptr, std::int32_t customer = kCustomer) {
        return ImportContractPrices(customer, path, progress, db(), &database());
    }

    static constexpr std::int32_t kCustomer = 10;
    static constexpr std::int32_t kOther = 11;
    test::TempDataDir dir;
    QString path;
};

TEST_F(CustomerPriceSheet, AnUnchangedExportImportsBackEqual) {
    const auto before = Stored(kCustomer);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(ExportContractPrices(kCustomer, QStringLiteral("Asiakas Oy Osasto"), path, nullptr, db()), 0);
    EXPECT_EQ(presenter.last().text, "Sopimushinnat viety Excel tiedostoon");

    const Workbook book = ReadWorkbook(path);
    const Sheet* sheet = book.SheetByName(QStringLiteral("Sopimushinnat"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->RowCount(), 4);
    const char* headers[] = {"AsiakasID", "Asiakas", "TuoteID",  "Ryhma",          "Tuotenumero",  "Tuotenimi",
                             "Hinta",     "Alennus", "Alvkoodi", "Valuuttakurssi", "Valuuttakoodi"};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(sheet->Cell(0, c).DisplayText(), headers[c]);
    // In product-id order; a price whose product is gone has no product texts.
    EXPECT_EQ(sheet->Cell(1, 1).DisplayText(), "Asiakas Oy Osasto");
    EXPECT_EQ(sheet->Cell(1, 4).DisplayText(), "TUOTE-100");
    EXPECT_EQ(sheet->Cell(2, 5).DisplayText(), "Mutteri");
    EXPECT_EQ(sheet->Cell(3, 2).number, 999);
    EXPECT_TRUE(sheet->Cell(3, 3).IsEmpty());
    EXPECT_EQ(sheet->Cell(1, 9).kind, SheetCell::Kind::Number);
    EXPECT_DOUBLE_EQ(sheet->Cell(1, 9).number, 5.94573) << "the rate keeps its decimals";
    EXPECT_EQ(sheet->Cell(1, 10).DisplayText(), "USD");

    presenter.clear();
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(presenter.last().text, "Sopimushinnat luettu Excel tiedostosta");
    EXPECT_EQ(Stored(kCustomer), before);
    EXPECT_EQ(Stored(kOther).size(), 1u);
}

TEST_F(CustomerPriceSheet, ABadCellInTheMiddleLeavesTheOldPricesWhole) {
    const auto before = Stored(kCustomer);
    Workbook book;
    Sheet sheet;
    sheet.name = QStringLiteral("Sopimushinnat");
    auto row = [&](int r, const SheetCell& product, const SheetCell& vat) {
        sheet.SetCell(r, 0, SheetCell::Number(kCustomer));
        sheet.SetCell(r, 2, product);
        sheet.SetCell(r, 6, SheetCell::Text(QStringLiteral("1 234,50")));
        sheet.SetCell(r, 8, vat);
        sheet.SetCell(r, 10, SheetCell::Text(QStringLiteral("EUR")));
    };
    // No header row: the data starts on the first row.
    row(0, SheetCell::Number(100), SheetCell::Number(1));
    row(1, SheetCell::Text(QStringLiteral("10x1")), SheetCell::Number(1));
    row(2, SheetCell::Number(101), SheetCell::Number(1));
    book.sheets.push_back(sheet);
    WriteWorkbookXlsx(path, book, false);

    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(presenter.last().caption, "Virhe");
    EXPECT_TRUE(presenter.last().text.contains(QLatin1String("10x1"))) << presenter.last().text.toStdString();
    EXPECT_EQ(Stored(kCustomer), before);

    // The same sheet without the bad row replaces the prices; blanks inside a
    // number are removed.
    book.sheets[0].rows.erase(book.sheets[0].rows.begin() + 1);
    WriteWorkbookXlsx(path, book, false);
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(Stored(kCustomer), (std::vector<QString>{"10;100;1234.5;0;1;0;EUR", "10;101;1234.5;0;1;0;EUR"}));
}

TEST_F(CustomerPriceSheet, PeruutaAForeignCustomerOrAMissingFileChangeNothing) {
    const auto before = Stored(kCustomer);
    ASSERT_EQ(ExportContractPrices(kCustomer, QStringLiteral("Asiakas"), path, nullptr, db()), 0);

    // Peruuta in the write pass, after the old prices were deleted.
    CancellingProgress cancel(5);
    EXPECT_EQ(Import(&cancel), 1);
    EXPECT_TRUE(cancel.finished);
    EXPECT_EQ(Stored(kCustomer), before);

    presenter.clear();
    EXPECT_EQ(Import(nullptr, kOther), 1);
    EXPECT_EQ(presenter.last().text, "Asiakastieto ei täsmää sopimushinnoissa");
    EXPECT_EQ(Stored(kOther).size(), 1u);

    QFile::remove(path);
    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(presenter.last().text, "Sopimushinnatiedostoa ei löydy");
    EXPECT_EQ(Stored(kCustomer), before);
}

TEST_F(CustomerPriceSheet, ACustomerWithoutPricesWritesNoFileAndLeavesNoOldOne) {
    ASSERT_EQ(ExportContractPrices(kCustomer, QStringLiteral("Asiakas"), path, nullptr, db()), 0);
    presenter.clear();
    EXPECT_EQ(ExportContractPrices(12, QStringLiteral("Tyhjä"), path, nullptr, db()), 1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(CustomerPriceSheet, CopyAppendsAndAsksBeforeReplacing) {
    struct Case {
        int answer;
        double rateOfProduct100;
    };
    for (const Case c : {Case{kResultNo, 1.0}, Case{kResultYes, 5.94573}, Case{kResultCancel, 1.0}}) {
        SCOPED_TRACE(c.answer);
        TDB1AAsiahint table(db(), true);
        table.VEKTable->SetRange({kOther}, {kOther});
        while (!table.VEKTable->IsEmpty())
            table.VEKTable->Delete();
        AddPrice(kOther, 100, 50, 0, 1, "EUR");

        TDV1AAsiahint list(db());
        ASSERT_EQ(list.OpenForCustomer(kCustomer), 0);
        ASSERT_EQ(list.Rows().size(), 2u) << "the price of a product that is gone is not listed";
        std::vector<QString> asked;
        ASSERT_EQ(CopyContractPrices(list, kOther,
                                     [&](const QString& group, const QString& number, const QString& name) {
                                         asked.push_back(ReplaceQuestionText(group, number, name));
                                         return c.answer;
                                     }),
                  0);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], "A1\nTUOTE-100\nRuuvi\n\nAsiakkaalla on jo hinta tuotteelle.\nKorvataanko hinta ?");
        const auto stored = Stored(kOther);
        // TUOTE-100 comes first in product-number order, so Cancel copies nothing.
        ASSERT_EQ(stored.size(), c.answer == kResultCancel ? 1u : 2u);
        EXPECT_TRUE(stored[0].startsWith(QStringLiteral("11;100;")));
        EXPECT_DOUBLE_EQ(stored[0].section(u';', 5, 5).toDouble(), c.rateOfProduct100);
        EXPECT_EQ(stored[0].section(u';', 6, 6), c.answer == kResultYes ? "USD" : "EUR");
    }
}

} // namespace
} // namespace orvel
