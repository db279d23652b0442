/*
 * Shows the order backlog with one row per order, limited by the period and by a mask of order
 * stages. The mask lives in the data module and the sort choice in the menu's mark, so both
 * outlast a build. A new mask needs a full build, while a new sort only reorders the rows already
 * held. BuildReport sorts again after the base has built, so that the rows match the menu.
 */
#include "reports/sales/order_backlog_orders_window.h"

#include "data/reports/report_sort.h"
#include "reports/framework/order_backlog_prompts.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

#include <array>

namespace orvel {

namespace {

using C = ReportColumn;

const ReportDeclaration& BacklogByOrder() {
    // The footer per cent is worked out from the totals, not averaged over the rows: orders of 100
    // and 900 with margins of 50 and 90 show 50 and 10 per cent, and the footer shows 140 of 1000,
    // which is 14.
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myyntlktilaus,
        .objectName = QStringLiteral("TUIR3Myyntlktilaus"),
        .title = QStringLiteral("Tilauskanta tilauksittain : "),
        .helpContext = 4280,
        .exportFile = QStringLiteral("Tilauskanta_tilauksittain.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Tilauskanta aikavälillä"),
                               .hint = QStringLiteral("Aikaväli"),
                               .menuText = QStringLiteral("&Aikavälillä")},
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Right("LISTA", "Lista", 50),
                C::Left("LASKUPAIVA", "Toim.päivä", 64),
                C::Left("NIMI", "Asiakas", 217),
                C::Right("LASKUSUMMA", "Tilaus yht.", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA2", "Kate %", 40).Fixed(1).FooterPercent("SUMMA1", "LASKUSUMMA", 2),
                C::Left("VALUUTTA", "Val.", 30),
                C::Left("TEKSTI1", "Myyjä", 65),
                C::Left("TEKSTI2", "Tila", 50),
                C::Right("LUKU1", "Läheteno", 60),
            },
    };
    return declaration;
}

// The orders of the two items: by list (the key), by delivery date.
constexpr std::array<int, 2> kByOrderSortCodes{ReportSort::ByKey, ReportSort::ByDate};

} // namespace

TUIR3Myyntlktilaus::TUIR3Myyntlktilaus(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(BacklogByOrder(), std::make_unique<TDR3Myyntlktilaus>(older));

    MenuVSislista = MenuValitse->addAction(QStringLiteral("&Sisällytettävät listat"));
    MenuVSislista->setObjectName(QStringLiteral("MenuVSislista"));
    connect(MenuVSislista, &QAction::triggered, this, [this] { MenuVSislistaClick(); });

    // The position of an item here is its index in kByOrderSortCodes, so the two lists must keep
    // the same order and length; item 1 sorts by date.
    MenuLajittelu = std::make_unique<ReportChoiceMenu>(
        *this, QStringLiteral("&Lajittelu"), "MenuLajittelu",
        std::vector<ReportChoice>{{"&Listan mukaan", "MenuLLista"}, {"&Toim.päivän mukaan", "MenuLToimpaiva"}},
        [this](int item) { SortChosen(item); });
}

TUIR3Myyntlktilaus::~TUIR3Myyntlktilaus() = default;

void TUIR3Myyntlktilaus::MenuVSislistaClick() {
    auto prompt = std::make_unique<TUIP3TilkanVal>(this);
    prompt->SetStageMask(TableForm->StageMask);
    int result = 0;
    {
        // The scope covers the modal run only and has ended before the rebuild below starts.
        OwnWindowScope scope(this);
        result = prompt->exec();
    }
    if (result != kModalResultOk)
        return;
    const OrderStageMask chosen = prompt->StageMask();
    prompt.reset();
    // An unchanged choice costs no build, and rows already shown stay as they are.
    if (chosen == TableForm->StageMask)
        return;
    TableForm->StageMask = chosen;
    MenuTMuodostaClick();
}

void TUIR3Myyntlktilaus::SortChosen(int item) {
    // The mark is moved first because BuildReport reads it back through Current to sort the next
    // build.
    MenuLajittelu->Check(item);
    TableForm->SortBy(kByOrderSortCodes.at(static_cast<std::size_t>(item)));
    // The grid is loaded again after the sort, since the order has changed in the data module and
    // not in the grid.
    GridForm->Reload();
    RepaintGrid();
}

void TUIR3Myyntlktilaus::BuildReport() {
    TVEK3Rapoform::BuildReport();
    // Ready is checked because a build may end without a usable result, and then there is nothing
    // to sort.
    if (TableForm->Ready)
        TableForm->SortBy(kByOrderSortCodes.at(static_cast<std::size_t>(MenuLajittelu->Current())));
}

} // namespace orvel
