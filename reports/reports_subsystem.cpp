/*
 * Ties window ids to the report window classes behind them, so that code holding an id can get a
 * report opened without knowing its class. Plain reports are entered by class and id; views that
 * need a customer, a search function or a database module go in through hooks of their own, each
 * given a callback. No window is created here: the callbacks only run when a list or menu calls
 * them. The two sides therefore meet in this function alone, and the callers need none of the
 * report headers.
 */
#include "reports/reports_subsystem.h"

#include "core/runs_at_start.h"
#include "products/product_serials.h"
#include "reports/products/best_products_window.h"
#include "reports/products/free_form_products_window.h"
#include "reports/products/payables_at_date_window.h"
#include "reports/products/product_backlog_windows.h"
#include "reports/products/product_customers_window.h"
#include "reports/products/product_group_products_window.h"
#include "reports/products/product_months_windows.h"
#include "reports/products/product_order_comparison_window.h"
#include "reports/products/product_purchase_history_window.h"
#include "reports/products/product_serials_window.h"
#include "reports/products/purchase_invoice_list_window.h"
#include "reports/products/purchase_payment_list_window.h"
#include "reports/products/recycling_fees_window.h"
#include "reports/products/slow_moving_window.h"
#include "reports/products/supplier_deliveries_window.h"
#include "reports/products/supplier_months_window.h"
#include "reports/products/supplier_products_window.h"
#include "reports/sales/best_customers_window.h"
#include "reports/sales/customer_months_window.h"
#include "reports/sales/delivery_weights_window.h"
#include "reports/sales/factoring_window.h"
#include "reports/sales/free_form_customers_window.h"
#include "reports/sales/free_form_staff_window.h"
#include "reports/sales/invoicing_report_window.h"
#include "reports/sales/open_offers_window.h"
#include "reports/sales/order_backlog_orders_window.h"
#include "reports/sales/order_backlog_rows_windows.h"
#include "reports/sales/order_weight_window.h"
#include "reports/sales/party_invoice_windows.h"
#include "reports/sales/party_products_windows.h"
#include "reports/sales/payment_behaviour_window.h"
#include "reports/sales/placeholder_report_windows.h"
#include "reports/sales/product_group_sales_windows.h"
#include "reports/sales/sales_invoice_list_window.h"
#include "reports/sales/sales_months_windows.h"
#include "reports/sales/sales_payment_list_window.h"
#include "reports/sales/sales_receivables_at_date_window.h"
#include "reports/sales/sales_report_window.h"
#include "reports/sales/salesperson_commission_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

// Takes no arguments and returns nothing, so a registration that goes wrong cannot be reported
// from here. The function only hands over types, ids, captureless lambdas and one function
// address. None of these refers to a local variable, so they all stay valid after it returns.
ORVEL_RUNS_AT_START void InitReportsSubsystem() {
    // The class and the id are given separately, and in these lines they always carry the same
    // name. When a line is copied for a new report, both have to be changed, or the id is tied to
    // another report's window.
    RegisterMenuWindow<TUIR3Myynmyynti>(ListWindowId::TUIR3Myynmyynti);
    RegisterMenuWindow<TUIR3Myynlaskutus>(ListWindowId::TUIR3Myynlaskutus);
    RegisterMenuWindow<TUIR3Myyntlktilaus>(ListWindowId::TUIR3Myyntlktilaus);
    RegisterMenuWindow<TUIR3Myyntlktuote>(ListWindowId::TUIR3Myyntlktuote);
    RegisterMenuWindow<TUIR3Asiaktilkan>(ListWindowId::TUIR3Asiaktilkan);
    RegisterMenuWindow<TUIR3Myyjatilkan>(ListWindowId::TUIR3Myyjatilkan);
    RegisterMenuWindow<TUIR3Asiaklasku>(ListWindowId::TUIR3Asiaklasku);
    RegisterMenuWindow<TUIR3Myyjalasku>(ListWindowId::TUIR3Myyjalasku);
    RegisterMenuWindow<TUIR3Myyjaasiakas>(ListWindowId::TUIR3Myyjaasiakas);
    RegisterMenuWindow<TUIR3Myyjaprov>(ListWindowId::TUIR3Myyjaprov);
    RegisterMenuWindow<TUIR3Asiaktuote>(ListWindowId::TUIR3Asiaktuote);
    RegisterMenuWindow<TUIR3Myyjatuote>(ListWindowId::TUIR3Myyjatuote);
    RegisterMenuWindow<TUIR3AsiakryhmaA>(ListWindowId::TUIR3AsiakryhmaA);
    RegisterMenuWindow<TUIR3AsiakryhmaR>(ListWindowId::TUIR3AsiakryhmaR);
    RegisterMenuWindow<TUIR3AsiakryhmaT>(ListWindowId::TUIR3AsiakryhmaT);
    RegisterMenuWindow<TUIR3TarjousAvoimet>(ListWindowId::TUIR3TarjousAvoimet);
    RegisterMenuWindow<TUIR3Myynlaskluet>(ListWindowId::TUIR3Myynlaskluet);
    RegisterMenuWindow<TUIR3Ostolaskluet>(ListWindowId::TUIR3Ostolaskluet);
    RegisterMenuWindow<TUIR3Myynsuorluet>(ListWindowId::TUIR3Myynsuorluet);
    RegisterMenuWindow<TUIR3Ostosuorluet>(ListWindowId::TUIR3Ostosuorluet);
    RegisterMenuWindow<TUIR3Myynsaatper>(ListWindowId::TUIR3Myynsaatper);
    RegisterMenuWindow<TUIR3Ostovelkper>(ListWindowId::TUIR3Ostovelkper);
    RegisterMenuWindow<TUIR3Factoring>(ListWindowId::TUIR3Factoring);
    RegisterMenuWindow<TUIR3Asiakparas>(ListWindowId::TUIR3Asiakparas);
    RegisterMenuWindow<TUIR3Tuoteparas>(ListWindowId::TUIR3Tuoteparas);
    RegisterMenuWindow<TUIR3Myynvuosi>(ListWindowId::TUIR3Myynvuosi);
    RegisterMenuWindow<TUIR3Asiakmyynti>(ListWindowId::TUIR3Asiakmyynti);
    RegisterMenuWindow<TUIR3Myyjamyynti>(ListWindowId::TUIR3Myyjamyynti);
    RegisterMenuWindow<TUIR3Tuotemyynti>(ListWindowId::TUIR3Tuotemyynti);
    RegisterMenuWindow<TUIR3Tuoteryhmyy>(ListWindowId::TUIR3Tuoteryhmyy);
    RegisterMenuWindow<TUIR3Tuoteryhtuo>(ListWindowId::TUIR3Tuoteryhtuo);
    RegisterMenuWindow<TUIR3Tuoteasiakas>(ListWindowId::TUIR3Tuoteasiakas);
    RegisterMenuWindow<TUIR3Toimosto>(ListWindowId::TUIR3Toimosto);
    RegisterMenuWindow<TUIR3Toimtuote>(ListWindowId::TUIR3Toimtuote);
    RegisterMenuWindow<TUIR3Tuoteostohis>(ListWindowId::TUIR3Tuoteostohis);
    RegisterMenuWindow<TUIR3Kiermaksu>(ListWindowId::TUIR3Kiermaksu);
    RegisterMenuWindow<TUIR3Tuotetilkan>(ListWindowId::TUIR3Tuotetilkan);
    RegisterMenuWindow<TUIR3Tuoteryhtilkan>(ListWindowId::TUIR3Tuoteryhtilkan);
    RegisterMenuWindow<TUIR3Toimtilkan>(ListWindowId::TUIR3Toimtilkan);
    RegisterMenuWindow<TUIR3Tuotetilver>(ListWindowId::TUIR3Tuotetilver);
    RegisterCustomerSalesWindow([](QWidget* owner, int) -> QWidget* { return new TUIR3Asiakmyyn12(owner); });
    // This window can be reached in two ways: by its own id through this entry, and for one
    // customer through the factory further down, which builds it for kPaymentBehaviour.
    RegisterMenuWindow<TUIR3Asiakmakayt>(ListWindowId::TUIR3Asiakmakayt);
    RegisterMenuWindow<TUIR3Tilauspainot>(ListWindowId::TUIR3Tilauspainot);
    RegisterMenuWindow<TUIR3Myynnelj>(ListWindowId::TUIR3Myynnelj);
    RegisterMenuWindow<TUIR3Myyntilkoht>(ListWindowId::TUIR3Myyntilkoht);
    RegisterMenuWindow<TUIR3Tuoteepakur>(ListWindowId::TUIR3Tuoteepakur);
    // The report views of one customer that the customer list and the sales
    // order window open for their customer.
    RegisterCustomerSalesWindow([](QWidget* owner, int windowId) -> QWidget* {
        // The id is compared with one value only, and every other id falls through to the last
        // return. A further view of one customer needs its own test before that return, or the
        // twelve-month sales view is opened in its place.
        if (windowId == CustomerLedgerWindowId::kPaymentBehaviour)
            return new TUIR3Asiakmakayt(owner, 0);
        // The new window is still empty: its CanBuild refuses until ShowCustomer or
        // ShowForCustomer has given it a customer. The factory returns it as a plain QWidget,
        // while ShowCustomer comes from the class's other base, CustomerLedgerWindow.
        return new TUIR3Asiakmyyn12(owner);
    });
    // Passes the address of a function, not a window class or a factory. The search does not run
    // at this point; it is called later through the pointer.
    SetProductSerialSearch(&ShowProductSerialsModally);
    RegisterMenuWindow<TUIR3Asiakvapaa>(ListWindowId::TUIR3Asiakvapaa);
    RegisterMenuWindow<TUIR3Myyjavapaa>(ListWindowId::TUIR3Myyjavapaa);
    RegisterMenuWindow<TUIR3Tuotevapaa>(ListWindowId::TUIR3Tuotevapaa);
    // Unlike the customer factories, this one also receives the caller's database module and
    // passes it on to the window. Dropping the second argument would leave the window without the
    // module its caller chose.
    RegisterDocumentWeightWindow(
        [](QWidget* owner, TVEK1Database* older) -> QWidget* { return new TUIR3Myynpaino(owner, older); });
}

} // namespace orvel
