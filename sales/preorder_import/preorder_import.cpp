/*
 * Turns the rows of a pre-order sheet into rows of a sales order. ImportPreorderRows passes over
 * the sheet twice: first it checks the number cells, then it reads each line, finds its product
 * and hands it to a PreorderRowTarget. OrderPreorderRows is the target that writes into an order
 * in memory; it prices the row through PriceRowForOrder and then puts the sheet's quantity and
 * price over the result. PriceRowForOrder gathers the product group, customer terms, contract
 * price and recycling fee that ApplyProductToRow needs.
 */
#include "sales/preorder_import/preorder_import.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/log_caught.h"
#include "data/parties/party_objects.h"
#include "data/products/contract_prices.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_lookups.h"
#include "data/registers/vat_rate_table.h"
#include "list_print/excel_frame.h"
#include "sales/model/sales_order.h"
#include "sales/sales_logging.h"

#include <memory>
#include <utility>
#include <vector>

namespace orvel {

namespace {

constexpr int kGroupKeyLength = 4;

// Zero-based sheet columns, A to F; the form's layout is fixed here and column headings are not
// looked at.
enum PreorderColumn : int { kGroup = 0, kNumber = 1, kName = 2, kListPrice = 3, kPrice = 4, kQuantity = 5 };

// The checking pass in ImportPreorderRows must round the quantity in the same way, or the two
// passes would disagree on which rows count.
double Rounded(const TVEK3ExcelFrame& sheet, int column, int row) {
    return RoundHalfAway(sheet.CellAsFloat(column, row), Settings().SalesPriceDecimals);
}

// A comment row counts as filled even without a product, so an import never writes over it.
bool IsEmptyImportRow(const BC1Myynrivi& row) {
    return row.IsComment == 0 && row.Tuoteindex == 0 && row.Tuotenumero.isEmpty();
}

} // namespace

PreorderLine ReadPreorderLine(const TVEK3ExcelFrame& sheet, int row) {
    PreorderLine line;
    line.row = row;
    line.quantity = Rounded(sheet, kQuantity, row);
    // The line goes back with its texts empty and its prices 0; the caller tells a skipped row by
    // the quantity alone.
    if (line.quantity <= 0)
        return line;
    // Trimmed before it is cut, so leading spaces do not use up the four characters: "  AB12X"
    // gives "AB12".
    line.group = sheet.Cell(kGroup, row).trimmed().left(kGroupKeyLength);
    line.number = sheet.Cell(kNumber, row).trimmed().left(Settings().ProductNumberLength);
    line.name = sheet.Cell(kName, row).trimmed().left(Settings().ProductNameLength);
    line.listPrice = Rounded(sheet, kListPrice, row);
    line.price = Rounded(sheet, kPrice, row);
    return line;
}

int ImportPreorderRows(const TVEK3ExcelFrame& sheet, TDB1ATuotteet& products, PreorderRowTarget& target,
                       const PreorderCallbacks& callbacks) {
    int added = 0;
    const int count = sheet.RowCount();
    // The cells ReadPreorderLine reads as numbers, checked before any row is
    // added, so that a refused sheet leaves the order as it was.
    ReadAsZeroCells readAsZero;
    for (int row = kPreorderFirstRow; row < count; ++row) {
        const TVEK3ExcelFrame::CellNumber quantity = sheet.ReadCellNumber(kQuantity, row);
        std::vector<std::pair<int, TVEK3ExcelFrame::CellNumber>> cells = {{kQuantity, quantity}};
        // The list price (D) is read but not used: it is not checked.
        if (RoundHalfAway(quantity.value, Settings().SalesPriceDecimals) > 0)
            cells.emplace_back(kPrice, sheet.ReadCellNumber(kPrice, row));
        for (const auto& [column, cell] : cells) {
            if (cell.reading == TVEK3ExcelFrame::CellNumber::Reading::Unstorable) {
                if (callbacks.refused)
                    callbacks.refused(UnstorableCellText(row, column, cell));
                // The cells noted so far as read as zero are dropped here too; a refused sheet
                // reports just the refusal.
                return 0;
            }
            if (cell.reading == TVEK3ExcelFrame::CellNumber::Reading::NotANumber)
                readAsZero.Add(ReadAsZeroCellText(row, column, cell));
        }
    }
    // FindKey below looks up group and number, in that order, through this index, so it has to be
    // chosen before the loop.
    products.SetIndexName(QStringLiteral("idxRyhma"));
    for (int row = kPreorderFirstRow; row < count; ++row) {
        const PreorderLine line = ReadPreorderLine(sheet, row);
        if (line.quantity > 0) {
            std::unique_ptr<COB1Tuotteet> product;
            try {
                if (products.VEKTable->FindKey({line.group.toUpper(), line.number.toUpper()})) {
                    product = std::make_unique<COB1Tuotteet>();
                    if (products.ReadInto(product.get()) != 0)
                        product.reset();
                }
            } catch (...) {
                // A lookup that throws is logged and then treated like a product that was not
                // found, so one bad row does not end the import.
                LogCaught(lcSales, "finding a pre-ordered product", products.TableName);
                product.reset();
            }
            if (product && target.AddProductRow(*product, line.quantity, line.price)) {
                ++added;
            } else if (callbacks.missing) {
                callbacks.missing(QStringLiteral("Tuotetta ") + line.group + QStringLiteral(" ") + line.number +
                                  QStringLiteral(" ei löydy"));
            }
        }
        // Skipped rows are counted too, and so are the headings: with a count of 10 the calls run
        // from 3 of 10 to 10 of 10.
        if (callbacks.advance)
            callbacks.advance(row + 1, count);
    }
    if (readAsZero.count > 0 && callbacks.readAsZero)
        callbacks.readAsZero(readAsZero);
    return added;
}

// Input holds plain pointers to product, group and contract, so the objects that own them must
// live until ApplyProductToRow has returned.
RowPricingResult PriceRowForOrder(const BC1Myyntila& order, BC1Myynrivi& row, const COB1Tuotteet& product,
                                  double currencyFactor, int chosenPriceLevel) {
    const std::unique_ptr<COB1Tuoteryhma> group = FindProductGroup(product.Ryhmaindex);
    RowPricingInput input;
    input.product = &product;
    input.group = group.get();
    std::unique_ptr<COB1Asiahint> contract;
    // An order without an invoicing customer is priced with the default customer terms of
    // RowPricingInput, and no contract price is searched for.
    if (const DO3Asiakas* customer = order.InvoicingCustomer.get()) {
        input.customer.priceLevel = customer->HINTARYHMA;
        input.customer.hasContractPrices = customer->Flags.HasContractPrices;
        input.customer.rowDiscount = customer->RIVIALENNUS;
        if (input.customer.hasContractPrices)
            contract = FindCustomerPrice(customer->RecordId, product.TuoteID);
    }
    input.contractPrice = contract.get();
    input.order.invoiceType = order.Key.Laskutyyppi;
    input.order.currency = order.Valuutta;
    input.order.currencyFactor = currencyFactor;
    input.chosenPriceLevel = chosenPriceLevel;
    if (product.RecyclingFeeClass != 0) {
        if (const std::unique_ptr<DO3Kiermaksu> fee = ReadKiermaksuByCode(product.RecyclingFeeClass, 0))
            input.recyclingFee = fee->KIERMAKSU;
    }
    input.settings = PricingSettings::FromProcessSettings();
    const RowPricingResult result = ApplyProductToRow(row, input);
    // The message does not change the result; whether the row was priced is told by priced, which
    // AddProductRow checks.
    if (result.vatCodeNotInRegister)
        ShowErrorMessage(kTextOnly, VatCodeNotInRegisterText(result.vatCode));
    return result;
}

OrderPreorderRows::OrderPreorderRows(BC1Myyntila& order, double currencyFactor)
    : order_(order), currencyFactor_(currencyFactor) {}

bool OrderPreorderRows::AddProductRow(const COB1Tuotteet& product, double quantity, double price) {
    if (order_.Rows.empty() || !IsEmptyImportRow(*order_.Rows.back()))
        order_.Rows.push_back(std::make_unique<BC1Myynrivi>(static_cast<std::uint8_t>(order_.Tila != 0 ? 1 : 0)));
    BC1Myynrivi& row = *order_.Rows.back();
    // A product without its group leaves the row empty for the next one.
    if (!PriceRowForOrder(order_, row, product, currencyFactor_).priced)
        return false;
    // Set after the pricing, so that the sheet's figures stand over what the pricing put there;
    // the totals come last because they have to be computed from the final values.
    row.Maara = quantity;
    row.Hinta = price;
    row.CalcRowTotals();
    return true;
}

} // namespace orvel
