/*
 * Reads and books the stock, reservation, order and cost figures of product rows. A booking by id
 * goes through EditProductRow, which positions the cursor, opens the edit, runs a change on the
 * row and posts it, inside the caller's transaction or one of its own. A product with a recipe is
 * split: its own stock covers what it can, and the rest is booked on its components through a
 * second cursor. Exceptions during such an edit are logged and returned as 1. The read and write
 * pair for stock figures works on the current row instead, so there the caller positions first.
 */
#include "data/products/product_dao.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/purchases/purchase_row_record.h"
#include "data/session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace orvel {

namespace {

// The product fields that bookings read and write on every movement.
enum Figure : std::size_t {
    Varastossa,
    Varattu,
    Halytysraja,
    Keskihinta,
    Ostohinta,
    Varastoarvo,
    Tilattuna,
    Tilausera,
    Resepti,
    kFigureCount
};

// Their positions in TUOTTEET. Product rows are copied by field position, so
// every product table has the declared order; the names are looked up once.
std::size_t PositionOf(Figure figure) {
    static const std::array<std::size_t, kFigureCount> positions = [] {
        // The names stand in the order of Figure, since f indexes both. A new figure goes into
        // both at the same place, before kFigureCount.
        static const std::array<const char*, kFigureCount> names = {"Varastossa", "Varattu",   "Halytysraja",
                                                                    "Keskihinta", "Ostohinta", "Varastoarvo",
                                                                    "Tilattuna",  "Tilausera", "Resepti"};
        const store::TableDef definition = ProductLayout().Definitions();
        std::array<std::size_t, kFigureCount> found{};
        for (std::size_t f = 0; f < kFigureCount; ++f) {
            for (qsizetype c = 0; c < definition.columns.size(); ++c) {
                if (definition.columns[c].name == QLatin1String(names[f]))
                    found[f] = static_cast<std::size_t>(c);
            }
        }
        return found;
    }();
    return positions[figure];
}

double FloatOf(TVEK1AFRTable& table, Figure figure) {
    return table.VEKTable->Fields(static_cast<int>(PositionOf(figure))).AsFloat();
}

void SetFloatOf(TVEK1AFRTable& table, Figure figure, double value) {
    table.VEKTable->Fields(static_cast<int>(PositionOf(figure))).SetFloat(value);
}

// Called on failure paths, so an exception from Cancel is logged instead of passed on. A row that
// is not being edited is left alone.
void CancelProductEditQuietly(TVEK1AFRTable& table) {
    try {
        const store::CursorState state = table.VEKTable->State();
        if (state == store::CursorState::Edit || state == store::CursorState::Insert)
            table.VEKTable->Cancel();
    } catch (...) {
        LogSwallowed("cancelling a product edit", table.TableName);
    }
}

// Runs body inside the caller's open transaction, or inside one of its own
// that commits on 0 and rolls back otherwise.
template <class Body> int InTransactionOf(TVEK1AFRTable& table, Body&& body) {
    store::Connection* connection = table.VEKTable->connection();
    // With a transaction already open, nothing is rolled back here, so the caller who opened it
    // must act on a nonzero result. Without a connection the body runs with no transaction at all.
    if (connection == nullptr || connection->InTransaction())
        return body();
    try {
        store::TransactionScope scope(*connection);
        const int result = body();
        if (result == 0)
            scope.Commit();
        else
            scope.Rollback();
        return result;
    } catch (...) {
        LogSwallowed("a stock booking's own transaction", table.TableName);
        return 1;
    }
}

// Copies the stock figures of the current row into the product. With editFirst 1 the row is put in
// edit before the read and stays there on success, ready for WriteFiguresOn with editFirst 0 to
// post it; a failure cancels the edit.
int ReadFiguresOn(TVEK1AFRTable& table, COB1Tuotteet* product, std::uint8_t editFirst) {
    try {
        if (editFirst == 1)
            table.VEKTable->Edit();
        product->Varastossa = FloatOf(table, Varastossa);
        product->Varattu = FloatOf(table, Varattu);
        product->Halytysraja = FloatOf(table, Halytysraja);
        product->Tilattuna = FloatOf(table, Tilattuna);
        product->Tilausera = FloatOf(table, Tilausera);
        return 0;
    } catch (...) {
        LogSwallowed("reading stock figures", table.TableName);
        if (editFirst == 1)
            CancelProductEditQuietly(table);
        return 1;
    }
}

int WriteFiguresOn(TVEK1AFRTable& table, COB1Tuotteet* product, std::uint8_t editFirst) {
    const bool editHere = editFirst == 1 && table.VEKTable->State() != store::CursorState::Edit;
    try {
        if (editHere)
            table.VEKTable->Edit();
        // The cost prices come from the row and not from the caller, so the product holds the
        // row's current prices when StockValue is called below.
        product->Keskihinta = FloatOf(table, Keskihinta);
        product->Ostohinta = FloatOf(table, Ostohinta);
        if (product->Varattu < 0)
            product->Varattu = 0;
        SetFloatOf(table, Varastossa, product->Varastossa);
        SetFloatOf(table, Varattu, product->Varattu);
        SetFloatOf(table, Halytysraja, product->Halytysraja);
        SetFloatOf(table, Tilattuna, product->Tilattuna);
        SetFloatOf(table, Tilausera, product->Tilausera);
        SetFloatOf(table, Varastoarvo, product->StockValue());
        table.VEKTable->Post();
        return 0;
    } catch (...) {
        LogSwallowed("writing stock figures", table.TableName);
        CancelProductEditQuietly(table);
        return 1;
    }
}

} // namespace

CDAO1Tuotteet::CDAO1Tuotteet() = default;

CDAO1Tuotteet::CDAO1Tuotteet(TDB1ATuotteet* table) : CVEK1Dao(table) {}

CDAO1Tuotteet::CDAO1Tuotteet(TVEK1Database* database) {
    MakeTable(database);
}

CDAO1Tuotteet::~CDAO1Tuotteet() = default;

std::unique_ptr<DA3OrvelObj> CDAO1Tuotteet::NewObject() {
    return std::make_unique<COB1Tuotteet>();
}

std::unique_ptr<TVEK1AFRTable> CDAO1Tuotteet::NewTable(TVEK1Database* database) {
    auto table = std::make_unique<TDB1ATuotteet>(database, false);
    table->CreateTableIfMissing();
    table->OpenTable();
    return table;
}

TDB1ATuotteet* CDAO1Tuotteet::Products() {
    auto* table = static_cast<TDB1ATuotteet*>(GetTable());
    if (!table->VEKTable->Active())
        table->OpenTable();
    return table;
}

// A cursor of its own for components, opened on first use and kept. BookWithRecipe holds the main
// cursor in edit on the recipe product, so that one must not be moved.
TDB1ATuotteet* CDAO1Tuotteet::Components() {
    if (!components_) {
        components_ = std::make_unique<TDB1ATuotteet>(Products()->Database, false);
        components_->OpenTable();
    }
    return components_.get();
}

// Puts the main cursor on the product. Another index is reset first and not brought back, so a
// caller that needs its own order must set it again.
bool CDAO1Tuotteet::Position(std::int32_t id) {
    TDB1ATuotteet* table = Products();
    if (!table->VEKTable->IndexName().isEmpty())
        table->SetIndexName(QString());
    if (table->GotoId(id))
        return true;
    qCWarning(lcData) << "no product" << id << "in" << table->TableName;
    return false;
}

// ---- Readers

std::unique_ptr<COB1Tuotteet> CDAO1Tuotteet::GetCurrent() {
    auto product = std::make_unique<COB1Tuotteet>();
    if (Products()->ReadInto(product.get()) != 0)
        return nullptr;
    return product;
}

double CDAO1Tuotteet::GetStockQty() {
    return FloatOf(*Products(), Varastossa);
}

std::int16_t CDAO1Tuotteet::GetLeadTimeDays() {
    return static_cast<std::int16_t>(Products()->GetIntField(QStringLiteral("Toimitusaikapv")));
}

QString CDAO1Tuotteet::GetBarcode() {
    return Products()->GetTextField(QStringLiteral("Viivakoodi"));
}

// The average price counts first; the purchase price steps in when the average is zero at the set
// decimals. With two decimals, 3 pieces with average 0 and purchase price 2.50 give 7.50, and a
// stock of -2 gives 0 rather than a negative value.
double CDAO1Tuotteet::StockValueOf(double ostohinta, double keskihinta, double quantity) {
    const int decimals = OperatingConditionGroup().PurchasePriceDecimals;
    double value = quantity * (IsZeroAt(keskihinta, decimals) ? ostohinta : keskihinta);
    if (value < 0)
        value = 0;
    return RoundHalfAway(value, decimals);
}

// ---- Cost prices

double CDAO1Tuotteet::GetCostPrice(std::int32_t id) {
    if (!Position(id))
        return 0;
    TDB1ATuotteet& table = *Products();
    // The purchase price comes first here, the reverse of Book: with purchase price 4.00 and
    // average 3.50 this gives 4.00, while Book reports 3.50.
    const double ostohinta = FloatOf(table, Ostohinta);
    return IsZeroAt(ostohinta, 2) ? FloatOf(table, Keskihinta) : ostohinta;
}

// which picks the target: 0 both prices, 1 Keskihinta, 2 Ostohinta. A missing product counts as
// done and gives 0.
int CDAO1Tuotteet::SetCostPrices(std::int32_t id, int which, double value) {
    return EditProductRow(id, 0, "writing cost prices", QString(), [&](TDB1ATuotteet& table) {
        if (which == 0 || which == 1)
            SetFloatOf(table, Keskihinta, value);
        if (which == 0 || which == 2)
            SetFloatOf(table, Ostohinta, value);
        return 0;
    });
}

// The common frame for changing one product by id. change gets the row in edit and returns 0 to
// have it posted; a change that returns nonzero must cancel the edit itself, since only an
// exception is cleaned up here. whenMissing is the result for an id without a product, and a
// nonzero one also rolls back a transaction opened for this call.
int CDAO1Tuotteet::EditProductRow(std::int32_t id, int whenMissing, const char* what, const QString& field,
                                  const std::function<int(TDB1ATuotteet&)>& change) {
    TDB1ATuotteet* table = nullptr;
    try {
        table = Products();
    } catch (...) {
        LogSwallowed("opening products", QStringLiteral("TUOTTEET"), field);
        return 1;
    }
    return InTransactionOf(*table, [&] {
        try {
            if (!Position(id))
                return whenMissing;
            table->VEKTable->Edit();
            const int result = change(*table);
            // A change that hands the row on (a recipe booking) leaves it
            // posted already.
            if (result == 0 && table->VEKTable->State() == store::CursorState::Edit)
                table->VEKTable->Post();
            return result;
        } catch (...) {
            LogSwallowed(what, table->TableName, field);
            CancelProductEditQuietly(*table);
            return 1;
        }
    });
}

// ---- Stock booking

int CDAO1Tuotteet::AddReserved(std::int32_t id, double& cost, double qty) {
    return Book(id, cost, qty, Booking::Reserve);
}

int CDAO1Tuotteet::TakeFromStock(std::int32_t id, double& cost, double qty) {
    return Book(id, cost, qty, Booking::Take);
}

// A positive qty reserves or takes, a negative one gives back. A quantity that is zero at two
// decimals returns 0 without touching cost, so the caller must have given cost a value beforehand.
int CDAO1Tuotteet::Book(std::int32_t id, double& cost, double qty, Booking mode) {
    if (IsZeroAt(qty, 2))
        return 0;
    return EditProductRow(id, 1, "booking stock", QString(), [&](TDB1ATuotteet& table) {
        const double keskihinta = FloatOf(table, Keskihinta);
        const double ostohinta = FloatOf(table, Ostohinta);
        // Set before the recipe branch, so a recipe product reports its own price too, not the sum
        // of its components.
        cost = IsZeroAt(keskihinta, 2) ? ostohinta : keskihinta;
        if (table.VEKTable->Fields(static_cast<int>(PositionOf(Resepti))).AsInteger() != 0)
            return BookWithRecipe(id, mode, qty);
        if (mode == Booking::Reserve) {
            // Giving back more than is reserved stops at 0: 3 reserved and qty -5 leave 0, not -2.
            SetFloatOf(table, Varattu, std::max(0.0, FloatOf(table, Varattu) + qty));
        } else {
            // Stock has no such floor: taking 5 of 3 leaves -2, which StockValueOf turns into a
            // value of 0.
            const double stock = FloatOf(table, Varastossa) - qty;
            SetFloatOf(table, Varastossa, stock);
            SetFloatOf(table, Varastoarvo, StockValueOf(ostohinta, keskihinta, stock));
        }
        return 0;
    });
}

// Needs the recipe product's row in edit already. It splits qty between own stock and components,
// books the components first and posts the own row last. In that order a component failure costs
// this row only a cancelled edit, while a failed post means booking the components back.
int CDAO1Tuotteet::BookWithRecipe(std::int32_t id, Booking mode, double qty) {
    TDB1ATuotteet& table = *Products();
    double stock = FloatOf(table, Varastossa);
    // Reservations above the stock are cut to it, since own stock can back no more: with 5 in
    // stock and 8 reserved, 5 count and nothing is free.
    double reserved = std::min(FloatOf(table, Varattu), stock);
    // own: what the recipe product's own stock books; onComponents: the rest,
    // booked on the components (negative when given back).
    double own = qty;
    double onComponents = 0;
    if (qty > 0) {
        // Taking or reserving 4 with 5 in stock and 2 reserved: freeAfter is 5 - 2 - 4 = -1, so 1
        // goes to the components and own is 3.
        const double freeAfter = RoundHalfAway(stock - reserved - qty, 2);
        if (freeAfter < 0) {
            onComponents = -freeAfter;
            own = qty + freeAfter;
        }
    } else {
        if (reserved < 0)
            reserved = 0;
        // Giving back 5 with 2 reserved: left is 2 - 5 = -3, so own is -5 + 3 = -2 and -3 goes to
        // the components.
        const double left = RoundHalfAway(reserved + qty, 2);
        if (left < 0) {
            own = qty - left;
            onComponents = left;
        }
    }
    if (mode == Booking::Reserve)
        reserved += own;
    else
        stock -= own;

    // The new stock and reservation are still local variables at this point, so cancelling the
    // edit is enough to leave the recipe row unchanged.
    if (onComponents != 0 && BookComponents(id, mode, onComponents) != 0) {
        CancelProductEditQuietly(table);
        return 1;
    }
    try {
        SetFloatOf(table, Varastossa, stock);
        SetFloatOf(table, Varattu, std::max(0.0, reserved));
        SetFloatOf(table, Varastoarvo, StockValueOf(FloatOf(table, Ostohinta), FloatOf(table, Keskihinta), stock));
        table.VEKTable->Post();
        return 0;
    } catch (...) {
        LogSwallowed("booking a recipe product", table.TableName);
        CancelProductEditQuietly(table);
        // The opposite sign books the components back. This matters when the caller's transaction
        // stays open, since nothing is rolled back here then.
        if (onComponents != 0 && BookComponents(id, mode, -onComponents) != 0)
            qCCritical(lcData) << "recipe" << id << ": components booked without the recipe product";
        return 1;
    }
}

// Books qty on each component, scaled by the line's Maara, and lists what was done so that a
// failure can be taken back in reverse order. A component is booked on its own figures even if it
// has a recipe itself, so recipes are not followed further down.
int CDAO1Tuotteet::BookComponents(std::int32_t recipeId, Booking mode, double qty) {
    std::vector<std::pair<std::int32_t, double>> booked;
    const auto bookOne = [&](TDB1ATuotteet& products, double delta) {
        COB1Tuotteet component;
        // The read opens the edit and the write posts it, hence editFirst 1 here and 0 below.
        if (ReadFiguresOn(products, &component, 1) != 0)
            return 1;
        if (mode == Booking::Reserve)
            component.Varattu += delta;
        else
            component.Varastossa -= delta;
        return WriteFiguresOn(products, &component, 0);
    };
    int result = 0;
    try {
        TDB1ATuotteet& products = *Components();
        TDB1AResetuot lines(Products()->Database, false);
        if (lines.CreateTableIfMissing() != 0)
            return 1;
        lines.OpenTable();
        lines.SetRangeInt(recipeId);
        for (lines.VEKTable->First(); !lines.VEKTable->Eof(); lines.VEKTable->Next()) {
            COB1Resetuot line;
            if (lines.ReadInto(&line) != 0) {
                qCWarning(lcData) << "recipe" << recipeId << ": a component line cannot be read";
                result = 1;
                break;
            }
            if (!products.GotoId(line.TuoteID)) {
                // A component whose product was deleted: its line stays, nothing to book.
                qCWarning(lcData) << "recipe" << recipeId << ": component" << line.TuoteID << "is not a product";
                continue;
            }
            // With qty 2 and Maara 1.5 the component moves by 3. When qty is given back it is
            // negative, and so is delta.
            const double delta = qty * line.Maara;
            if (bookOne(products, delta) != 0) {
                qCWarning(lcData) << "recipe" << recipeId << ": component" << line.TuoteID << "not booked";
                result = 1;
                break;
            }
            booked.emplace_back(line.TuoteID, delta);
        }
        lines.VEKTable->CancelRange();
    } catch (...) {
        LogSwallowed("booking recipe components", QStringLiteral("RESETUOT"));
        result = 1;
    }
    if (result != 0) {
        // Take back what was booked, so that the failed booking leaves nothing
        // and a retry books each component once.
        for (auto it = booked.rbegin(); it != booked.rend(); ++it) {
            // Each entry has its own try, so one that cannot be taken back does not stop the
            // others.
            try {
                TDB1ATuotteet& products = *Components();
                if (!products.GotoId(it->first) || bookOne(products, -it->second) != 0)
                    qCCritical(lcData) << "recipe" << recipeId << ": component" << it->first << "not taken back";
            } catch (...) {
                LogSwallowed("taking back a component booking", QStringLiteral("TUOTTEET"));
            }
        }
    }
    return result;
}

// Adds an arrival to the stock and, when its price is not zero and the setting allows it, works
// that price into the average. With fromOrderSave 1 the quantity on order stays as it is.
int CDAO1Tuotteet::ReceiveArrival(const COB1Ostorivi& row, std::uint8_t fromOrderSave, double rate) {
    return EditProductRow(row.TuoteID, 1, "booking an arrival", QString(), [&](TDB1ATuotteet& table) {
        const int decimals = OperatingConditionGroup().PurchasePriceDecimals;
        const double oldStock = FloatOf(table, Varastossa);
        const double newStock = oldStock + row.Maara;
        SetFloatOf(table, Varastossa, newStock);
        if (fromOrderSave == 0) {
            SetFloatOf(table, Tilattuna, std::max(0.0, FloatOf(table, Tilattuna) - row.Maara));
        }
        double keskihinta = FloatOf(table, Keskihinta);
        const double ostohinta = FloatOf(table, Ostohinta);
        // Worked out from the old average before that changes. A negative stock counts as no
        // value, so it cannot pull the new average down.
        const double oldValue = std::max(0.0, oldStock * (IsZeroAt(keskihinta, 2) ? ostohinta : keskihinta));
        if (!IsZeroAt(row.Hinta, decimals) && OperatingConditionGroup().UpdateAveragePriceOnArrival) {
            // The net amount after the row discount, VAT removed.
            double value = (row.Hinta - DiscountFromText(row.Hinta, row.Alennus)) / (1 + row.Sisalvpros / 100);
            if (fromOrderSave == 1) {
                value = row.Maara * value;
                // Rates are markkas per unit of the order's currency; 1 means none given.
                if (std::trunc(rate * 100000) != 100000)
                    value = rate / FimPerEur * value;
            }
            // An order row of 10 at net 6.00 is worth 60; with 5 in stock at 4.00 the average
            // becomes (60 + 20) / 15 = 5.33. Without an old value the arrival alone sets it, 60 /
            // 10 = 6.00. A new stock of zero keeps the old average, as there is nothing to divide
            // by.
            if (!IsZeroAt(newStock, 2)) {
                if (!IsZeroAt(oldValue, 2))
                    keskihinta = (value + oldValue) / newStock;
                else if (row.Maara != 0)
                    keskihinta = value / row.Maara;
            }
            keskihinta = RoundHalfAway(keskihinta, decimals);
            SetFloatOf(table, Keskihinta, keskihinta);
        }
        SetFloatOf(table, Varastoarvo, StockValueOf(ostohinta, keskihinta, newStock));
        return 0;
    });
}

int CDAO1Tuotteet::AddOnOrder(std::int32_t id, double qty) {
    return EditProductRow(id, 1, "booking a quantity on order", QString(), [&](TDB1ATuotteet& table) {
        SetFloatOf(table, Tilattuna, ZeroIfNegative(FloatOf(table, Tilattuna) + qty));
        return 0;
    });
}

// Adds straight to the product's own stock. Unlike Book it does not look at Resepti, so a recipe's
// components are left alone.
int CDAO1Tuotteet::AddToStock(std::int32_t id, double qty) {
    return EditProductRow(id, 1, "adding to stock", QString(), [&](TDB1ATuotteet& table) {
        const double stock = FloatOf(table, Varastossa) + qty;
        SetFloatOf(table, Varastossa, stock);
        SetFloatOf(table, Varastoarvo, StockValueOf(FloatOf(table, Ostohinta), FloatOf(table, Keskihinta), stock));
        return 0;
    });
}

int CDAO1Tuotteet::ReadStockFigures(COB1Tuotteet* product, std::uint8_t editFirst) {
    return ReadFiguresOn(*Products(), product, editFirst);
}

int CDAO1Tuotteet::WriteStockFigures(COB1Tuotteet* product, std::uint8_t editFirst) {
    return WriteFiguresOn(*Products(), product, editFirst);
}

// ---- Class-level operations

std::unique_ptr<COB1Tuotteet> CDAO1Tuotteet::ProductFromTableRow(OlderTableCursor* component) {
    TDB1ATuotteet table(component);
    auto product = std::make_unique<COB1Tuotteet>();
    if (table.ReadInto(product.get()) != 0)
        return nullptr;
    return product;
}

// Searches for the number within the group's range. Without a table it opens one of its own, which
// own must hold until the end because table points into it.
std::unique_ptr<COB1Tuotteet> CDAO1Tuotteet::FindByGroupAndNumber(const QString& groupKey, const QString& number,
                                                                  TDB1ATuotteet* table) {
    std::unique_ptr<CDAO1Tuotteet> own;
    try {
        if (table == nullptr) {
            own = std::make_unique<CDAO1Tuotteet>();
            table = own->Products();
        }
    } catch (...) {
        LogSwallowed("opening products", QStringLiteral("TUOTTEET"));
        return nullptr;
    }
    std::unique_ptr<COB1Tuotteet> found;
    try {
        table->SetIndexName(QStringLiteral("idxRyhma"));
        table->SetRangeText(groupKey);
        if (table->LocateText(QStringLiteral("Tuoteindex"), number)) {
            found = std::make_unique<COB1Tuotteet>();
            if (table->ReadInto(found.get()) != 0)
                found.reset();
        }
    } catch (...) {
        LogSwallowed("finding a product by group and number", table->TableName);
        found.reset();
    }
    // Done whether or not a product was found. A table passed in comes back without a range and
    // with its index name reset, not with those it had before.
    try {
        table->VEKTable->CancelRange();
        table->SetIndexName(QString());
    } catch (...) {
        LogSwallowed("restoring the product index", table->TableName);
    }
    return found;
}

// Gives 0 for an empty table and also after a failure, so the caller cannot tell the two apart.
std::int32_t CDAO1Tuotteet::LastProductId() {
    try {
        CDAO1Tuotteet dao;
        TDB1ATuotteet* table = dao.Products();
        table->SetIndexName(QString());
        if (table->VEKTable->IsEmpty())
            return 0;
        table->VEKTable->Last();
        return table->GetIntField(QStringLiteral("TuoteID"));
    } catch (...) {
        LogSwallowed("reading the last product id", QStringLiteral("TUOTTEET"));
        return 0;
    }
}

void CDAO1Tuotteet::SetRecipeFlag(std::int32_t id, std::int16_t value) {
    // The flag is a mark for lists: a failure is logged and the caller goes on.
    CDAO1Tuotteet dao;
    dao.EditProductRow(id, 0, "writing the recipe flag", QStringLiteral("Resepti"), [&](TDB1ATuotteet& table) {
        table.VEKTable->FieldByName(QStringLiteral("Resepti")).SetInteger(value);
        return 0;
    });
}

// Sets the given bits when on is 1, clears them otherwise and keeps the rest: flags 5 with bits 2
// on gives 7, with bits 4 off gives 1. A missing product gives 1.
int CDAO1Tuotteet::SetExtraFlagBits(std::int32_t id, std::int16_t bits, std::uint8_t on) {
    CDAO1Tuotteet dao;
    return dao.EditProductRow(
        id, 1, "writing product flag bits", QStringLiteral("Lisakentta"), [&](TDB1ATuotteet& table) {
            store::Field field = table.VEKTable->FieldByName(QStringLiteral("Lisakentta"));
            const int flags = field.AsInteger();
            field.SetInteger(static_cast<std::int16_t>(on == 1 ? (flags | bits) : (flags & ~bits)));
            return 0;
        });
}

} // namespace orvel
