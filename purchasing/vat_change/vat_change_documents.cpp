/*
 * Moves the VAT rates and row prices of sales orders, purchase orders and offers in one stage to
 * the new rate and saves them back into that stage. A run first gathers the keys or ids of the
 * stage, then loads, changes, totals and saves one document at a time. The three free functions do
 * the change in memory, without reading or saving the document themselves. While a document is
 * handled, a message collector stands in for the session's presenter, so shown texts end up as the
 * reason on a failure line. Two levels of exception handling separate a failed document, after
 * which the run goes on, from a failure that stops the stage.
 */
#include "purchasing/vat_change/vat_change_documents.h"

#include "core/message_presenter.h"
#include "core/price_rounding.h"
#include "core/settings_values.h"
#include "core/state_names.h"
#include "data/products/product_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/offer_daos.h"
#include "data/sales/sales_tables.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing/purchasing_logging.h"
#include "sales/model/sales_order.h"
#include "sales/offers/offer_business.h"
#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvel {

namespace {

// A rate kept in tenths of a percent on a sales row moved as a percentage;
// the fraction is dropped, as the row has always stored it (the guard keeps
// 255 from reading 254.99999).
std::int16_t ChangeTenthsRate(std::int16_t tenths) {
    return static_cast<std::int16_t>(std::trunc(ChangeVatRate(tenths * 0.1) * 10 + 1e-7));
}

// Rounds a changed row price by its product's rounding value when asked to.
double RoundByProduct(double price, std::int32_t productId, const VatChangeDocumentRule& rule,
                      const ProductRoundingLookup& roundingOf) {
    // The lookup is called only when rounding by product card is asked for. An empty lookup
    // function, or one that does not find the product, gives the price back unchanged instead of
    // failing the document.
    double roundingValue = 0;
    if (rule.rounding == VatChangeRounding::ByProductCard && roundingOf && roundingOf(productId, roundingValue))
        return RoundPriceByCode(price, roundingValue);
    return price;
}

// The messages a document's save would show, kept for the one message at
// the end of the run. A question (a stock booking to retry) is answered No,
// so that the document fails whole instead of waiting for the user.
class VatChangeMessageCollector : public MessagePresenter {
public:
    // The collector is the presenter for exactly as long as it lives, and the destructor puts back
    // the one it replaced. Collectors therefore have to end in the reverse order of their
    // creation, which a local variable guarantees.
    VatChangeMessageCollector() : previous_(SetPresenter(this)) {}
    ~VatChangeMessageCollector() override { SetPresenter(previous_); }
    // A copy would put the previous presenter back a second time when it is destroyed, possibly
    // while the first collector is still in use, so copying is ruled out.
    VatChangeMessageCollector(const VatChangeMessageCollector&) = delete;
    VatChangeMessageCollector& operator=(const VatChangeMessageCollector&) = delete;

    // Line breaks are flattened because the failures are later joined with one line break between
    // them, so each has to fit on a single line. Only a plain Ok box gets the Ok answer; every
    // other set of buttons is answered No.
    int Show(const QString&, const QString& text, MessageIcon, MessageButtons buttons) override {
        texts_ << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
        return buttons == MessageButtons::Ok ? kResultOk : kResultNo;
    }
    // The reason of a failure: what was shown, or the fallback.
    QString Reason(const QString& fallback) const {
        return texts_.isEmpty() ? fallback : texts_.join(QStringLiteral(" "));
    }

private:
    MessagePresenter* previous_;
    QStringList texts_;
};

// The purchase-order controller's window when no screen is there: it shows
// nothing, never prints or closes, and has no owner that writes the key row,
// so the controller rewrites the key row itself within the save.
class VatChangePurchaseWindow : public PurchaseOrderWindow {
public:
    void StoreCurrentRow() override {}
    void StoreHeaderFields() override {}
    void ShowTotal() override {}
    void ShowCurrentRow() override {}
    void ShowOrderNumber() override {}
    void ClearOrder() override {}
    void CloseWindow() override {}
    // Printing is reported as not asked for and the window as unattended, and SetPrintRequested
    // and SetAskOnClose ignore their argument, so nothing that happens during one save changes
    // what the window answers during the next.
    bool PrintRequested() const override { return false; }
    void SetPrintRequested(bool) override {}
    int PrintMode() const override { return 2; }
    bool Unattended() const override { return true; }
    void SetAskOnClose(bool) override {}
    std::optional<int> SendSaveRecord(int, int) override { return std::nullopt; }
};

// The three texts are filled in by one arg call, so a percent sign followed by a digit inside a
// reason is not taken for a place to fill. A failed list 12 gives the stage name, then "lista 12",
// then the reason, parted by colons.
QString FailureLine(const QString& stage, const QString& what, const QString& reason) {
    return QStringLiteral("%1: %2: %3").arg(stage, what, reason);
}

} // namespace

// Builds up to two paragraphs: the failed documents, one per line, and the reason a stage stopped.
// The result is empty when neither happened. The number of changed documents is told only together
// with a stop, and a cancel adds no text here.
QString VatChangeDocumentsMessage(const VatChangeDocumentsResult& result) {
    QStringList parts;
    if (!result.failed.isEmpty())
        parts << QStringLiteral("Näitä asiakirjoja ei voitu muuttaa:\n") + result.failed.join(QLatin1Char('\n'));
    if (!result.stoppedBy.isEmpty())
        parts << QStringLiteral("Muutos keskeytyi vaiheessa %1: %2\nMuutettuja asiakirjoja: %3")
                     .arg(result.stoppedAt, result.stoppedBy)
                     .arg(result.changed);
    return parts.join(QStringLiteral("\n\n"));
}

// Works on the loaded order only; the caller computes the order's totals and saves it afterwards.
// Sales rows hold their rates in tenths of a percent, so 240 stands for 24.0 and is multiplied by
// 0.1 before the price rule sees it.
void ChangeSalesOrderVat(BC1Myyntila& order, const VatChangeDocumentRule& rule,
                         const ProductRoundingLookup& roundingOf) {
    order.Alvpros = ChangeVatRate(order.Alvpros);
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
        if (row->IsComment != 0)
            continue;
        // Both rates are moved before ChangeRowPrice is called, because the rule is given the
        // row's new rates, not the ones it was stored with.
        row->Sisalvpros = ChangeTenthsRate(row->Sisalvpros);
        row->Maksalvpros = ChangeTenthsRate(row->Maksalvpros);
        const VatChangeRowAction action = ChangeRowPrice(rule.mode, row->Sisalvpros * 0.1, row->Maksalvpros * 0.1,
                                                         row->Hinta, rule.multiplier, rule.decimals);
        // The new price has to be in the row before CalcRowTotals runs, since the row's amounts
        // are computed again from the row itself. An empty action.price means that the price stays
        // as it is.
        if (action.price)
            row->Hinta = *action.price;
        // A row that needs no recomputing ends here, so it gets neither new row totals nor the
        // product's rounding.
        if (!action.recompute)
            continue;
        row->CalcRowTotals();
        row->Hinta = RoundByProduct(row->Hinta, row->Tuoteindex, rule, roundingOf);
    }
}

// Follows the same steps as ChangeSalesOrderVat, but purchase rows keep their rates as
// percentages, so they go through ChangeVatRate and into the price rule without the conversion
// from tenths.
void ChangePurchaseOrderVat(CLK1Ostotilaus& order, const VatChangeDocumentRule& rule,
                            const ProductRoundingLookup& roundingOf) {
    order.Header.Alvpros = ChangeVatRate(order.Header.Alvpros);
    for (const std::unique_ptr<COB1Ostorivi>& row : order.Rows) {
        if (row->IsComment != 0)
            continue;
        row->Sisalvpros = ChangeVatRate(row->Sisalvpros);
        row->Hyvalvpros = ChangeVatRate(row->Hyvalvpros);
        const VatChangeRowAction action =
            ChangeRowPrice(rule.mode, row->Sisalvpros, row->Hyvalvpros, row->Hinta, rule.multiplier, rule.decimals);
        if (action.price)
            row->Hinta = *action.price;
        if (!action.recompute)
            continue;
        row->CalculateTotals();
        row->Hinta = RoundByProduct(row->Hinta, row->TuoteID, rule, roundingOf);
    }
}

// Offer rows carry a VAT code instead of rates of their own, so only the header goes through
// ChangeVatRate. The rows follow whatever VatRateTable holds at that moment, which means the
// raised codes must be loaded into it before this runs. The product rounding in the rule is not
// read.
void ChangeOfferVat(DO3Tarjous& offer, const VatChangeDocumentRule& rule, const VatCodeLookup& codeOf) {
    offer.ALVPROS = ChangeVatRate(offer.ALVPROS);
    for (int i = 0; i < offer.GetRowCount(); ++i) {
        DO3Tilausrivi* row = offer.GetRow(i);
        // The order of the tests matters: the row and its VatCode are checked before they are
        // used, and codeOf fills in the code that HasVatRateEntry then tests. Unlike the rounding
        // lookup, codeOf is called without a check for an empty function, so callers have to
        // supply one.
        int code = 0;
        if (row == nullptr || row->IsComment || row->VatCode == nullptr || !codeOf(row->VatCode->RecordId, code) ||
            !HasVatRateEntry(code))
            continue;
        const VatRate rate = VatRateOf(code);
        const VatChangeRowAction action = ChangeRowPrice(rule.mode, rate.includedPercent, rate.vatPercent, row->HINTA,
                                                         rule.multiplier, rule.decimals);
        if (action.price)
            row->HINTA = *action.price;
        if (action.recompute)
            row->CalcAmounts();
    }
}

VatChangeDocuments::VatChangeDocuments(TVEK3Database* database, TVEK1Database* older)
    : database_(database), older_(older) {}

void VatChangeDocuments::ChangeSalesOrders(int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
                                           VatChangeDocumentsResult& result) {
    const QString stage = GetSalesStateName(state);
    progress.Start(stage);
    try {
        // One product table serves the rounding lookup, the reading of the orders and the save.
        // The lookup and the save refer to it without owning it, so it is created before them and
        // outlives both.
        TDB1ATuotteet products(older_, true);
        const ProductRoundingLookup roundingOf = [&products](std::int32_t id, double& value) {
            COB1Tuotteet product;
            if (!products.GotoId(id) || products.ReadInto(&product) != 0)
                return false;
            value = product.Pyoristys;
            return true;
        };
        // The keys are copied out and the stage table is released before the first save. The saves
        // write back into the same stage, and walking its table at the same time could skip rows
        // or meet them twice.
        std::vector<SalesKeyRecord> keys;
        {
            std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, older_);
            // Thrown to the outer handler, so a stage without a table is reported as a stopped
            // stage and not as a failed document.
            if (table == nullptr)
                throw std::runtime_error("Vaiheella ei ole taulua");
            for (table->VEKTable->First(); !table->VEKTable->Eof(); table->VEKTable->Next()) {
                SalesKeyRecord key;
                if (table->ReadKeyRecord(&key, 0) == 0)
                    keys.push_back(key);
            }
        }
        SalesDocumentSave save(database_, older_);
        save.SetProducts(&products);
        int done = 0;
        for (const SalesKeyRecord& key : keys) {
            const QString what = QStringLiteral("lista %1").arg(key.Lista);
            // Declared outside the inner try so that the handler can still ask for the reason, and
            // so that the collector outlives the order. A new one for each list keeps the messages
            // of one document out of the next one's failure line.
            VatChangeMessageCollector messages;
            try {
                BC1Myyntila order;
                int outcome = ReadSalesOrder(&order, &key, &products, 0, older_);
                if (outcome == 0) {
                    // The rule is rebuilt with the sales price decimals of the settings, so the
                    // decimals the caller put into the rule have no effect here.
                    ChangeSalesOrderVat(
                        order, {rule.mode, rule.rounding, rule.multiplier, Settings().SalesPriceDecimals}, roundingOf);
                    // The totals have to be computed after the rows were changed and before the
                    // save, or the order would be stored with its old sums. The same state is
                    // given twice because the document stays in its stage.
                    order.CalcTotals(state, state);
                    outcome = save.Save(order, state, state);
                }
                // A failed read and a failed save both arrive here as a nonzero outcome. The
                // collected messages are used only on failure; what was shown during a successful
                // save is dropped with the collector.
                if (outcome == 0)
                    ++result.changed;
                else
                    result.failed << FailureLine(stage, what,
                                                 messages.Reason(QStringLiteral("tallennus ei onnistunut")));
            } catch (const std::exception& error) {
                // The log gets the exception's text, while the failure line prefers what the user
                // would have been shown and falls back to the exception only when nothing was. The
                // loop then goes on with the next list.
                qCWarning(lcPurchasing) << "changing the VAT of sales list" << key.Lista << "failed:" << error.what();
                result.failed << FailureLine(stage, what, messages.Reason(QString::fromUtf8(error.what())));
            }
            // Failed documents advance the progress too, so the count reaches the total. The
            // cancel is looked at only after the document is finished, so it does not leave a
            // document half handled.
            progress.Advance(++done, static_cast<int>(keys.size()));
            if (progress.Cancelled()) {
                result.cancelled = true;
                return;
            }
        }
    } catch (const std::exception& error) {
        // Reached when the setup or the listing of the keys fails, or when something outside the
        // handling of one document throws. The documents already counted and the failure lines
        // stay in the result beside the reason.
        qCWarning(lcPurchasing) << "changing the VAT of sales stage" << state << "stopped:" << error.what();
        result.stoppedBy = QString::fromUtf8(error.what());
        result.stoppedAt = stage;
    }
}

void VatChangeDocuments::ChangePurchaseOrders(int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
                                              VatChangeDocumentsResult& result) {
    const QString stage = GetPurchaseStateName(state);
    progress.Start(stage);
    try {
        TDB1ATuotteet products(older_, true);
        const ProductRoundingLookup roundingOf = [&products](std::int32_t id, double& value) {
            COB1Tuotteet product;
            if (!products.GotoId(id) || products.ReadInto(&product) != 0)
                return false;
            value = product.Pyoristys;
            return true;
        };
        // As in the sales run, the keys are gathered and the stage table is closed at the end of
        // the block before an order is saved back into that stage.
        std::vector<std::unique_ptr<COB1Ostokeyt>> keys;
        {
            TDB1AOstokeyt table(older_, true, PurchaseStageTableName(state));
            for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
                auto key = std::make_unique<COB1Ostokeyt>();
                if (table.ReadInto(key.get()) == 0)
                    keys.push_back(std::move(key));
            }
        }
        // One window serves the whole run. It holds no state of its own, and it is declared before
        // the loop because every order controller keeps working with it until the controller is
        // destroyed.
        VatChangePurchaseWindow window;
        int done = 0;
        for (const std::unique_ptr<COB1Ostokeyt>& key : keys) {
            const QString what = QStringLiteral("lista %1").arg(key->Lista);
            VatChangeMessageCollector messages;
            try {
                CLK1Ostotilaus order(&window, older_, database_);
                int outcome = order.LoadOrder(*key);
                if (outcome == 0) {
                    // The decimals come from the purchase price setting here, not from the sales
                    // one, and again replace those in the caller's rule.
                    ChangePurchaseOrderVat(
                        order, {rule.mode, rule.rounding, rule.multiplier, Settings().PurchasePriceDecimals},
                        roundingOf);
                    order.CalculateTotals();
                    outcome = order.SaveToState(state, state);
                }
                if (outcome == 0)
                    ++result.changed;
                else
                    result.failed << FailureLine(stage, what,
                                                 messages.Reason(QStringLiteral("tallennus ei onnistunut")));
            } catch (const std::exception& error) {
                qCWarning(lcPurchasing) << "changing the VAT of purchase list" << key->Lista
                                        << "failed:" << error.what();
                result.failed << FailureLine(stage, what, messages.Reason(QString::fromUtf8(error.what())));
            }
            progress.Advance(++done, static_cast<int>(keys.size()));
            if (progress.Cancelled()) {
                result.cancelled = true;
                return;
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcPurchasing) << "changing the VAT of purchase stage" << state << "stopped:" << error.what();
        result.stoppedBy = QString::fromUtf8(error.what());
        result.stoppedAt = stage;
    }
}

void VatChangeDocuments::ChangeOffers(int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
                                      VatChangeDocumentsResult& result) {
    const QString stage = GetSalesStateName(state);
    progress.Start(stage);
    try {
        // Only the record ids are kept from the listing; each offer is read afresh when its turn
        // comes, so the header object can be reused for every row.
        std::vector<std::int32_t> ids;
        {
            CBUS3Tarjous lister;
            lister.OfferDao()->FilterByState(state);
            TVEK3Table* table = lister.OfferDao()->GetTable();
            DO3Tarjous header;
            for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next()) {
                if (table->ReadInto(&header) == 0)
                    ids.push_back(header.RecordId);
            }
            table->ClearFilter();
        }
        // Each code is read once, with its not-found message, for the whole run.
        std::map<std::int32_t, std::optional<int>> codes;
        // An empty optional in the map means that the code was looked for and not found, so the
        // miss is remembered as well. If row 7 holds code 3, the first call reads it and stores 3
        // under 7, and later calls take it from the map. Id 0 is stored as a miss without any
        // read.
        const VatCodeLookup codeOf = [&codes](std::int32_t id, int& code) {
            auto known = codes.find(id);
            if (known == codes.end()) {
                std::unique_ptr<DO3Alvkoodi> row = id != 0 ? ReadAlvkoodiById(id, 1) : nullptr;
                std::optional<int> found;
                if (row != nullptr && row->ReadResult == 0)
                    found = row->ALVTUNNUS;
                known = codes.emplace(id, found).first;
            }
            if (!known->second)
                return false;
            code = *known->second;
            return true;
        };
        int done = 0;
        for (const std::int32_t id : ids) {
            VatChangeMessageCollector messages;
            // The record id names the offer until it has been read; after that its own number
            // takes over if it has one. An offer that cannot be read is thus still identified in
            // the failure line.
            QString what = QStringLiteral("tarjous %1").arg(id);
            try {
                CBUS3Tarjous business;
                // An offer that can no longer be found gets outcome 1 and is listed as failed,
                // without an attempt to read or save it.
                int outcome = business.OfferDao()->GetTable()->GotoId(id) ? business.Read() : 1;
                if (outcome == 0) {
                    DO3Tarjous& offer = *business.Offer();
                    if (!offer.TARJOUSNO.isEmpty())
                        what = QStringLiteral("tarjous %1").arg(offer.TARJOUSNO);
                    ChangeOfferVat(offer, {rule.mode, rule.rounding, rule.multiplier, Settings().SalesPriceDecimals},
                                   codeOf);
                    // The offer's totals are computed from the changed rows, so this has to stay
                    // between ChangeOfferVat and the save.
                    offer.CalcTotals();
                    outcome = business.Save(0);
                }
                if (outcome == 0)
                    ++result.changed;
                else
                    result.failed << FailureLine(stage, what,
                                                 messages.Reason(QStringLiteral("tallennus ei onnistunut")));
            } catch (const std::exception& error) {
                qCWarning(lcPurchasing) << "changing the VAT of offer" << id << "failed:" << error.what();
                result.failed << FailureLine(stage, what, messages.Reason(QString::fromUtf8(error.what())));
            }
            progress.Advance(++done, static_cast<int>(ids.size()));
            if (progress.Cancelled()) {
                result.cancelled = true;
                return;
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcPurchasing) << "changing the VAT of offers in state" << state << "stopped:" << error.what();
        result.stoppedBy = QString::fromUtf8(error.what());
        result.stoppedAt = stage;
    }
}

} // namespace orvel
