/*
 * Checks that seven report windows answer a failed build in the same way: one error message that
 * names the cause, and no grid. A table of factories creates each window in turn, and a connection
 * source that returns null makes every build fail. Each window gets its dates and, where it asks
 * for one, a picked party before its build action is triggered.
 */
#include "core/date_helpers.h"
#include "platform/store/store_error.h"
#include "reports/products/purchase_invoice_list_window.h"
#include "reports/sales/party_invoice_windows.h"
#include "reports/sales/party_products_windows.h"
#include "reports/sales/sales_invoice_list_window.h"
#include "tests/reports/report_window_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel {
namespace {

// The reports whose data modules catch a failure of their build themselves
// tell its cause as the reports that let it pass out do.
class CaughtBuildFailures : public test::ReportWindowFixture {};

TEST_F(CaughtBuildFailures, TheFailedBuildSaysWhatFailed) {
    using Make = std::function<std::unique_ptr<TVEK3Rapoform>(TVEK1Database*)>;
    using store::ErrorCode::TableClosed;
    // Each entry holds a label for the failure trace, a factory and the expected store error code.
    // The factories return the common base class, so one loop can drive windows of different
    // types.
    const struct {
        const char* report;
        Make make;
        int cause;
    } reports[] = {
        {"sales invoice list", [](TVEK1Database* o) { return std::make_unique<TUIR3Myynlaskluet>(nullptr, o); },
         TableClosed},
        {"purchase invoice list", [](TVEK1Database* o) { return std::make_unique<TUIR3Ostolaskluet>(nullptr, o); },
         TableClosed},
        // Its module lets the failure out.
        {"62", [](TVEK1Database* o) { return std::make_unique<TUIR3Asiaklasku>(nullptr, o); }, TableClosed},
        {"70", [](TVEK1Database* o) { return std::make_unique<TUIR3Myyjaasiakas>(nullptr, o); }, TableClosed},
        {"71", [](TVEK1Database* o) { return std::make_unique<TUIR3Myyjalasku>(nullptr, o); }, TableClosed},
        {"64", [](TVEK1Database* o) { return std::make_unique<TUIR3Asiaktuote>(nullptr, o); }, TableClosed},
        {"73", [](TVEK1Database* o) { return std::make_unique<TUIR3Myyjatuote>(nullptr, o); }, TableClosed},
    };
    // No table of the sales or purchases can be opened: every build fails.
    SetOlderStoreConnectionSource([]() -> store::Connection* { return nullptr; });
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        std::unique_ptr<TVEK3Rapoform> report = r.make(db());
        // Both dates are filled in so that the build gets as far as opening its tables. A window
        // that stopped at a missing criterion would never meet the store error.
        report->DateFrom = DateToDayNumber(QDate(2024, 1, 1));
        report->DateTo = DateToDayNumber(QDate(2024, 12, 31));
        // Only windows with a pick slot take a party; calling SetPicked on the others would
        // address a slot they do not have.
        if (report->PickCount() > 0)
            report->SetPicked(0, PickedParty{1, QStringLiteral("Valittu")});
        report->show();
        // Cleared after show, so the count below covers only what the build presents.
        presenter.clear();
        report->MenuTMuodosta->trigger();
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().caption, "Virhe");
        // The expected text is put together from the error code through Describe, so the message
        // must carry the store's own wording after the fixed first line.
        EXPECT_EQ(presenter.last().text, QStringLiteral("Raportin muodostus epäonnistui.\n") +
                                             store::StoreError(r.cause, QString()).Describe());
        EXPECT_FALSE(report->GridForm->isVisible());
    }
}

} // namespace
} // namespace orvel
