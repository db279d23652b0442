#include "reports/reports_subsystem.h"

#include "reports/products/best_products_window.h"
#include "reports/products/free_form_products_window.h"
#include "reports/products/payables_at_date_window.h"
#include "reports/products/product_customers_window.h"
#include "reports/products/product_group_products_window.h"
#include "reports/products/product_months_windows.h"
#include "reports/products/purchase_invoice_list_window.h"
#include "reports/products/purchase_payment_list_window.h"
#include "reports/products/supplier_months_window.h"
#include "reports/sales/best_customers_window.h"
#include "reports/sales/customer_months_window.h"
#include "reports/sales/factoring_window.h"
#include "reports/sales/free_form_customers_window.h"
#include "reports/sales/free_form_staff_window.h"
#include "reports/sales/invoicing_report_window.h"
#include "reports/sales/open_offers_window.h"
#include "reports/sales/order_weight_window.h"
#include "reports/sales/party_invoice_windows.h"
#include "reports/sales/sales_invoice_list_window.h"
#include "reports/sales/sales_months_windows.h"
#include "reports/sales/sales_payment_list_window.h"
#include "reports/sales/sales_receivables_at_date_window.h"
#include "reports/sales/sales_report_window.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"

namespace orvel {

void InitReportsSubsystem() {
    RegisterMenuWindow<TUIR3Myynmyynti>(ListWindowId::TUIR3Myynmyynti);
    RegisterMenuWindow<TUIR3Myynlaskutus>(ListWindowId::TUIR3Myynlaskutus);
    RegisterMenuWindow<TUIR3Asiaklasku>(ListWindowId::TUIR3Asiaklasku);
    RegisterMenuWindow<TUIR3Myyjalasku>(ListWindowId::TUIR3Myyjalasku);
    RegisterMenuWindow<TUIR3Myyjaasiakas>(ListWindowId::TUIR3Myyjaasiakas);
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
    RegisterCustomerSalesWindow([](QWidget* owner, int) -> QWidget* { return new TUIR3Asiakmyyn12(owner); });
    RegisterMenuWindow<TUIR3Asiakvapaa>(ListWindowId::TUIR3Asiakvapaa);
    RegisterMenuWindow<TUIR3Myyjavapaa>(ListWindowId::TUIR3Myyjavapaa);
    RegisterMenuWindow<TUIR3Tuotevapaa>(ListWindowId::TUIR3Tuotevapaa);
    RegisterDocumentWeightWindow(
        [](QWidget* owner, TVEK1Database* older) -> QWidget* { return new TUIR3Myynpaino(owner, older); });
}

} // namespace orvel
