/*
 * Tests a customer's contract prices on their way to an xlsx file, back from it, and over to
 * another customer. The fixture stores a few prices, and export, import and the hand-made sheets
 * all use the one file at path. Most tests take the stored prices as text before an import and
 * compare them afterwards, because an import either replaces the customer's prices as a whole or
 * leaves them as they were. Export and import return 0 when done and 1 when refused, cancelled or
 * failed, with the message in the presenter.
 */
#include "data/products/contract_prices.h"
#include "parties/prices/contract_price_sheet.h"
#include "parties/prices/customer_price_editor.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/xlsx_parts.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include <vector>

namespace orvel {
namespace {

// Stops (as Peruuta does) once SetPercent has been called `allowed` times.
class CancellingProgress : public ContractPriceProgress {
public:
    // The number given is how many steps may pass. With 2, the first and second call return true
    // and the third returns false.
    explicit CancellingProgress(int allowed) : allowed_(allowed) {}
    void Start(const QString& text) override { texts.push_back(text); }
    // The counter goes up on each call, also after the limit, so calls() gives the full number of
    // steps of a run.
    bool SetPercent(int) override { return calls_++ < allowed_; }
    int calls() const { return calls_; }
    void Finish() override { finished = true; }
    std::vector<QString> texts;
    bool finished = false;

private:
    int allowed_;
    int calls_ = 0;
};

// Stores two products and four prices. Customer 10 has three of them, one for product 999, which
// does not exist; customer 11 has one, to show that work on the first customer leaves the other
// alone.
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
            // EXPECT is used because the ASSERT macros return from the function and cannot be used
            // in a constructor.
            EXPECT_EQ(products.AppendObject(&product), 0);
        }
        TDB1AAsiahint prices(db(), false);
        Ready(prices);
        AddPrice(kCustomer, 100, 12.3456, 7.5, 5.94573, "USD");
        // The long fraction would show any rounding on the way through the file.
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
        // The VAT code is the same for all stored prices; the sheets written by the tests use 1 or
        // 2, so imported rows can be told from these.
        row.Alvkoodi = 3;
        row.Valkurssi = rate;
        row.Valkoodi = QString::fromLatin1(currency);
        ASSERT_EQ(table.AppendObject(&row), 0);
    }

    // Every stored price of the customer, as text with every digit.
    std::vector<QString> Stored(std::int32_t customer) {
        TDB1AAsiahint table(db(), true);
        // Limits the walk to one customer. The rows come in product id order, so two results can
        // be compared as whole lists.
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

    // The defaults suit the usual call: no progress window and the customer whose sheet WriteSheet
    // makes.
    int Import(ContractPriceProgress* progress = nullptr, std::int32_t customer = kCustomer) {
        return ImportContractPrices(customer, path, progress, db(), &database());
    }

    // The customer's sheet as an export writes it: the header, then a row for
    // each of the products 100 and 101; change alters cells before it is saved.
    void WriteSheet(const std::function<void(Sheet&)>& change) {
        // Gives a sheet that imports without complaint, so that a test can spoil one cell and know
        // that any error comes from it.
        Workbook book;
        Sheet sheet;
        sheet.name = QStringLiteral("Sopimushinnat");
        const char* headers[] = {"AsiakasID", "Asiakas", "TuoteID",  "Ryhma",          "Tuotenumero",  "Tuotenimi",
                                 "Hinta",     "Alennus", "Alvkoodi", "Valuuttakurssi", "Valuuttakoodi"};
        for (int c = 0; c < 11; ++c)
            sheet.SetCell(0, c, SheetCell::Text(QString::fromLatin1(headers[c])));
        for (int r = 1; r <= 2; ++r) {
            // Customer name and product texts are left empty, since the import does not need them.
            // Row 1 becomes product 100 with price 10.25 and discount 1, row 2 product 101 with
            // 20.25 and 2.
            sheet.SetCell(r, 0, SheetCell::Number(kCustomer));
            sheet.SetCell(r, 2, SheetCell::Number(99 + r));
            sheet.SetCell(r, 6, SheetCell::Number(10 * r + 0.25));
            sheet.SetCell(r, 7, SheetCell::Number(r));
            sheet.SetCell(r, 8, SheetCell::Number(2));
            sheet.SetCell(r, 9, SheetCell::Number(1));
            sheet.SetCell(r, 10, SheetCell::Text(QStringLiteral("EUR")));
        }
        // An empty function means that the sheet is written as it is. The change has to come
        // before the push below, which copies the sheet into the book.
        if (change)
            change(sheet);
        book.sheets.push_back(sheet);
        WriteWorkbookXlsx(path, book);
    }

    // A row of the customer in sheet XML, for files no writer would make.
    static QByteArray RawRow(int row, const QByteArray& currencyXml) {
        // Builds customer 10, product 100, price 5 and VAT code 1. The currency is put in without
        // escaping, so a test can pass in text that breaks the XML.
        const QByteArray r = QByteArray::number(row);
        return "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>10</v></c><c r=\"C" + r + "\"><v>100</v></c><c r=\"G" + r +
               "\"><v>5</v></c><c r=\"I" + r + "\"><v>1</v></c><c r=\"K" + r + "\" t=\"inlineStr\"><is><t>" +
               currencyXml + "</t></is></c></row>";
    }

    static constexpr std::int32_t kCustomer = 10;
    static constexpr std::int32_t kOther = 11;
    test::TempDataDir dir;
    QString path;
};

// The file is read twice: cell by cell to check the layout, then through the import to show that
// no digit is lost on the round trip.
TEST_F(CustomerPriceSheet, AnUnchangedExportImportsBackEqual) {
    const auto before = Stored(kCustomer);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(ExportContractPrices(kCustomer, QStringLiteral("Asiakas Oy Osasto"), path, nullptr, db()), 0);
    EXPECT_EQ(presenter.last().text, "Sopimushinnat viety Excel tiedostoon");

    const Workbook book = ReadWorkbook(path);
    const Sheet* sheet = book.SheetByName(QStringLiteral("Sopimushinnat"));
    ASSERT_NE(sheet, nullptr);
    // One header row and three prices, including the one whose product is gone.
    ASSERT_EQ(sheet->RowCount(), 4);
    const char* headers[] = {"AsiakasID", "Asiakas", "TuoteID",  "Ryhma",          "Tuotenumero",  "Tuotenimi",
                             "Hinta",     "Alennus", "Alvkoodi", "Valuuttakurssi", "Valuuttakoodi"};
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(sheet->Cell(0, c).DisplayText(), headers[c]);
    // In product-id order; a price whose product is gone has no product texts.
    EXPECT_EQ(sheet->Cell(1, 1).DisplayText(), "Asiakas Oy Osasto");
    EXPECT_EQ(sheet->Cell(1, 4).DisplayText(), "TUOTE-100");
    EXPECT_EQ(sheet->Cell(2, 5).DisplayText(), "Mutteri");
    // Product 999 is exported with its id but without texts, and the import below takes it back.
    // An id that is neither a product nor among the customer's prices, such as 4242 in the test of
    // single values, is refused.
    EXPECT_EQ(sheet->Cell(3, 2).number, 999);
    EXPECT_TRUE(sheet->Cell(3, 3).IsEmpty());
    EXPECT_EQ(sheet->Cell(1, 9).kind, SheetCell::Kind::Number);
    EXPECT_DOUBLE_EQ(sheet->Cell(1, 9).number, 5.94573) << "the rate keeps its decimals";
    EXPECT_EQ(sheet->Cell(1, 10).DisplayText(), "USD");

    presenter.clear();
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(presenter.last().text, "Sopimushinnat luettu Excel tiedostosta");
    // The comparison is on the exact text, so the rate 5.94573 and the long price must come back
    // as the same doubles.
    EXPECT_EQ(Stored(kCustomer), before);
    EXPECT_EQ(Stored(kOther).size(), 1u);
}

// The first row is good and the second is bad. If rows were written as they are read, the old
// prices would already be damaged when the error is found.
TEST_F(CustomerPriceSheet, ABadCellInTheMiddleLeavesTheOldPricesWhole) {
    const auto before = Stored(kCustomer);
    Workbook book;
    Sheet sheet;
    sheet.name = QStringLiteral("Sopimushinnat");
    // Discount and rate, columns 7 and 9, are left empty on purpose: both must be stored as 0.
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
    // The message has to quote the cell's content, so that the user can find it in the sheet.
    EXPECT_TRUE(presenter.last().text.contains(QLatin1String("10x1"))) << presenter.last().text.toStdString();
    EXPECT_EQ(Stored(kCustomer), before);

    // The same sheet without the bad row replaces the prices; blanks inside a
    // number are removed.
    book.sheets[0].rows.erase(book.sheets[0].rows.begin() + 1);
    WriteWorkbookXlsx(path, book, false);
    ASSERT_EQ(Import(), 0);
    // The text 1 234,50 is stored as 1234.5. The price of product 999 is gone, because the import
    // replaces the customer's prices and does not merge with them.
    EXPECT_EQ(Stored(kCustomer), (std::vector<QString>{"10;100;1234.5;0;1;0;EUR", "10;101;1234.5;0;1;0;EUR"}));
}

// Three ways for an import to stop: the user cancels it, the file belongs to another customer, or
// there is no file.
TEST_F(CustomerPriceSheet, PeruutaAForeignCustomerOrAMissingFileChangeNothing) {
    const auto before = Stored(kCustomer);
    ASSERT_EQ(ExportContractPrices(kCustomer, QStringLiteral("Asiakas"), path, nullptr, db()), 0);

    // Peruuta at the last step of the write pass (the one before the closing
    // 100 %), after the old prices were deleted: a full run of the same file
    // tells how many steps there are.
    CancellingProgress counting(1'000'000);
    // This run really imports, but the file was just exported from the same prices, so the stored
    // prices are the same afterwards.
    ASSERT_EQ(Import(&counting), 0);
    // If the full run made 10 calls, 8 are allowed and the ninth returns false; the tenth would be
    // the closing one. That is the latest point at which a cancel has something to undo.
    CancellingProgress cancel(counting.calls() - 2);
    EXPECT_EQ(Import(&cancel), 1);
    // The progress must be finished on a cancel too, not only after a full run.
    EXPECT_TRUE(cancel.finished);
    EXPECT_EQ(Stored(kCustomer), before);

    presenter.clear();
    // The file holds customer 10's prices and is offered to customer 11. The customer id in the
    // rows is compared with the one asked for, so nothing is written.
    EXPECT_EQ(Import(nullptr, kOther), 1);
    EXPECT_EQ(presenter.last().text, "Asiakastieto ei täsmää sopimushinnoissa");
    EXPECT_EQ(Stored(kOther).size(), 1u);

    QFile::remove(path);
    EXPECT_EQ(Import(), 1);
    EXPECT_EQ(presenter.last().text, "Sopimushinnatiedostoa ei löydy");
    EXPECT_EQ(Stored(kCustomer), before);
}

TEST_F(CustomerPriceSheet, ACustomerWithoutPricesWritesNoFileAndLeavesNoOldOne) {
    // Leaves a file at the path, so that the next export has an old one to deal with.
    ASSERT_EQ(ExportContractPrices(kCustomer, QStringLiteral("Asiakas"), path, nullptr, db()), 0);
    presenter.clear();
    EXPECT_EQ(ExportContractPrices(12, QStringLiteral("Tyhjä"), path, nullptr, db()), 1);
    // The old file must go: left in place, it could be taken for the prices of customer 12. The
    // export returns 1 without any message.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(presenter.count(), 0);
}

// Copies the prices of customer 10 to customer 11, who already has a price for product 100 but not
// for 101. One conflict therefore means one question, and the three rounds give its three possible
// answers.
TEST_F(CustomerPriceSheet, CopyAppendsAndAsksBeforeReplacing) {
    struct Case {
        int answer;
        double rateOfProduct100;
    };
    for (const Case c : {Case{kResultNo, 1.0}, Case{kResultYes, 5.94573}, Case{kResultCancel, 1.0}}) {
        SCOPED_TRACE(c.answer);
        TDB1AAsiahint table(db(), true);
        // Each round starts from the same state: what the previous round copied is deleted, and
        // one price for product 100 is added back. Deleting continues until the range for this
        // customer is empty.
        table.VEKTable->SetRange({kOther}, {kOther});
        while (!table.VEKTable->IsEmpty())
            table.VEKTable->Delete();
        AddPrice(kOther, 100, 50, 0, 1, "EUR");

        TDV1AAsiahint list(db());
        ASSERT_EQ(list.OpenForCustomer(kCustomer), 0);
        ASSERT_EQ(list.Rows().size(), 2u) << "the price of a product that is gone is not listed";
        presenter.clear();
        presenter.Answer(c.answer);
        // The question is handed in as a function, and the result is 0 for all three answers,
        // Cancel included.
        ASSERT_EQ(CopyContractPrices(list, kOther, &TUIP3AsiahintKop::ConfirmReplace), 0);
        // The question as the user sees it: every line once.
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().caption, "Varoitus");
        EXPECT_EQ(presenter.last().buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(presenter.last().text,
                  "A1\nTUOTE-100\nRuuvi\n\nAsiakkaalla on jo hinta tuotteelle.\nKorvataanko hinta ?");
        const auto stored = Stored(kOther);
        // TUOTE-100 comes first in product-number order, so Cancel copies nothing.
        ASSERT_EQ(stored.size(), c.answer == kResultCancel ? 1u : 2u);
        EXPECT_TRUE(stored[0].startsWith(QStringLiteral("11;100;")));
        // The fields of a stored text are counted from 0, which makes 5 the rate and 6 the
        // currency. They show whose price is there now.
        EXPECT_DOUBLE_EQ(stored[0].section(u';', 5, 5).toDouble(), c.rateOfProduct100);
        EXPECT_EQ(stored[0].section(u';', 6, 6), c.answer == kResultYes ? "USD" : "EUR");
    }
}

TEST_F(CustomerPriceSheet, ABrokenFileChangesNothingAndAnEmptySheetAsksFirst) {
    const auto before = Stored(kCustomer);
    struct Case {
        const char* name;
        QByteArray rows;
        const char* error;
    };
    // In the first case row 1 is correct and row 2 holds a character reference that XML does not
    // allow, so the fault comes after data that could have been taken. In the second the XML is
    // fine but one text exceeds the cell limit.
    const Case cases[] = {
        {"XML broken on row 2", RawRow(1, "EUR") + RawRow(2, "E&#x1;R"), "ei ole kelvollinen xlsx-taulukko"},
        {"a currency code of 40,000 characters", RawRow(1, QByteArray(40000, 'N')), "yli 32767 merkkiä"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteOneSheetXlsx(path, QStringLiteral("Sopimushinnat"), c.rows)) << c.name;
        presenter.clear();
        EXPECT_EQ(Import(), 1) << c.name;
        // One message and no more: the failure must not be followed by a question or a second
        // error.
        ASSERT_EQ(presenter.count(), 1) << c.name;
        EXPECT_EQ(presenter.last().caption, "Virhe") << c.name;
        EXPECT_TRUE(presenter.last().text.contains(QString::fromUtf8(c.error)))
            << c.name << ": " << presenter.last().text.toStdString();
        EXPECT_EQ(Stored(kCustomer), before) << c.name;
    }

    // Only the header: the customer would be left without prices.
    WriteSheet([](Sheet& sheet) { sheet.rows.resize(1); });
    presenter.clear();
    presenter.Answer(kResultNo);
    // Answering No counts as not done, so the result is 1 and the prices stay.
    EXPECT_EQ(Import(), 1);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().caption, "Varoitus");
    EXPECT_EQ(presenter.last().text,
              "Taulukossa ei ole sopimushintoja.\nPoistetaanko asiakkaan kaikki sopimushinnat ?");
    EXPECT_EQ(Stored(kCustomer), before);

    presenter.Answer(kResultYes);
    // The same file with Yes is a successful import that leaves the customer without prices.
    EXPECT_EQ(Import(), 0);
    EXPECT_TRUE(Stored(kCustomer).empty());

    // A customer who has no prices loses nothing, so nothing is asked.
    presenter.clear();
    EXPECT_EQ(Import(), 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Sopimushinnat luettu Excel tiedostosta"});
}

// Each case spoils one cell of a good sheet. The import must name that cell and write nothing, not
// even the row that is correct.
TEST_F(CustomerPriceSheet, EveryValueIsCheckedAndOneBadCellWritesNothing) {
    const auto before = Stored(kCustomer);
    struct Case {
        // The message counts differently: row 1 and column 6 here are reported as row 2 and column
        // G.
        int row; // sheet row from 0; row 0 is the header
        int column;
        SheetCell cell;
        const char* error;
    };
    // Numbers typed as text need a decimal comma, so 12.50 is refused. A value can also be a
    // proper number and still be too large, as 1e308 for a price or 1e12 for a discount. The case
    // with product 100 on row 2 repeats the product of row 1, and the last case changes the
    // customer on one row only.
    const Case cases[] = {
        {1, 6, SheetCell::Text(QStringLiteral("12.50")), "'12.50' ei ole kelvollinen luku (rivi 2, sarake G)"},
        {2, 6, SheetCell::Text(QStringLiteral("1e999")), "'1e999' ei ole kelvollinen luku (rivi 3, sarake G)"},
        {1, 9, SheetCell::Text(QStringLiteral("NaN")), "'NaN' ei ole kelvollinen luku (rivi 2, sarake J)"},
        {1, 6, SheetCell::Text(QStringLiteral("1e308")), "'1e308' ei ole kelvollinen luku (rivi 2, sarake G)"},
        {2, 7, SheetCell::Number(1e12), "'1000000000000' ei ole kelvollinen luku (rivi 3, sarake H)"},
        {1, 7, SheetCell::Text(QStringLiteral("viisi")), "'viisi' ei ole kelvollinen luku (rivi 2, sarake H)"},
        {2, 8, SheetCell::Number(70000), "'70000' ei ole kelvollinen alvkoodi (rivi 3, sarake I)"},
        {1, 8, SheetCell::Number(-1), "'-1' ei ole kelvollinen alvkoodi (rivi 2, sarake I)"},
        {1, 8, SheetCell::Number(1.5), "'1,5' ei ole kelvollinen kokonaisluku (rivi 2, sarake I)"},
        {1, 10, SheetCell::Text(QStringLiteral("EUROT")),
         "'EUROT' ei ole kelvollinen valuuttakoodi (rivi 2, sarake K)"},
        {2, 2, SheetCell::Text(QStringLiteral("x1")), "'x1' ei ole kelvollinen kokonaisluku (rivi 3, sarake C)"},
        {2, 2, SheetCell::Number(4242), "Tuotetta 4242 ei löydy (rivi 3, sarake C)"},
        {2, 2, SheetCell::Number(100), "Tuotteella 100 on jo hinta taulukossa (rivi 3, sarake C)"},
        {2, 0, SheetCell::Number(kOther), "Asiakastieto ei täsmää sopimushinnoissa"},
    };
    for (const Case& c : cases) {
        // The sheet is written anew for each case, so the bad cell of one case does not carry over
        // to the next.
        WriteSheet([&](Sheet& sheet) { sheet.SetCell(c.row, c.column, c.cell); });
        presenter.clear();
        EXPECT_EQ(Import(), 1) << c.error;
        ASSERT_EQ(presenter.count(), 1) << c.error;
        EXPECT_EQ(presenter.last().text, QString::fromUtf8(c.error));
        EXPECT_EQ(Stored(kCustomer), before) << c.error;
    }

    // A price typed as text with a decimal comma and blanks is a number; an
    // empty discount is 0.
    WriteSheet([](Sheet& sheet) {
        // The blanks around and inside the text are dropped and the comma is read as the decimal
        // sign, which gives 1012.5.
        sheet.SetCell(1, 6, SheetCell::Text(QStringLiteral(" 1 012,50 ")));
        // An empty cell replaces the discount 1 that WriteSheet had put there.
        sheet.SetCell(1, 7, SheetCell());
    });
    ASSERT_EQ(Import(), 0);
    // The second row was not altered and shows the plain values of WriteSheet: price 20.25,
    // discount 2, VAT code 2 and rate 1.
    EXPECT_EQ(Stored(kCustomer), (std::vector<QString>{"10;100;1012.5;0;2;1;EUR", "10;101;20.25;2;2;1;EUR"}));
}

} // namespace
} // namespace orvel
