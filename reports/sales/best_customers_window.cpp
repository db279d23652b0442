/*
 * Ranks customers in a report whose order the user picks in a prompt, and lets the finished list
 * decide which customers are active. The constructor joins a fixed declaration to a data module
 * and adds the two commands to the menus. Ranking and Direction are the shared state: the prompt
 * writes them and SortCode turns them into the code used for sorting. The activation command reads
 * the customer numbers back from the built table, so it depends on a completed build.
 */
#include "reports/sales/best_customers_window.h"

#include "core/message_catalogue.h"
#include "data/parties/customer_activity.h"
#include "platform/ui/busy_cursor.h"
#include "reports/framework/best_sort_prompts.h"
#include "reports/framework/report_grid_footer.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace orvel {

namespace {

using C = ReportColumn;

// The declaration is built at the first call and shared by every window of this class, so nothing
// belonging to a single window may be put in it.
const ReportDeclaration& BestCustomers() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Asiakparas,
        .objectName = QStringLiteral("TUIR3Asiakparas"),
        .title = QStringLiteral("Paras asiakas : "),
        .helpContext = 4420,
        .exportFile = QStringLiteral("Asiakas_paras.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Aikaväli"),
                               .hint = QStringLiteral("Näytä asiakkaat"),
                               .menuText = QStringLiteral("Ai&kaväli")},
        .customerGroups = true,
        .picks = {},
        .columns =
            {
                C::Right("LUKU2", "Asiakasno", 60),
                C::Left("NIMI", "Asiakas", 217),
                C::Right("LASKUSUMMA", "Myynti", 80).Fixed(2),
                C::Right("SUMMA1", "Kate", 80).Fixed(2),
                C::Right("SUMMA2", "Kate %", 50).Fixed(1),
            },
        .caption = ReportCaption::LabelledPeriod,
        .footer = false,
    };
    return declaration;
}

} // namespace

TUIR3Asiakparas::TUIR3Asiakparas(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(BestCustomers(), std::make_unique<TDR3Asiakparas>(older));

    MenuLajittelu = AddSortAction("MenuLajittelu", [this] { MenuLajitteluClick(); });

    MenuPaivitys = new QMenu(QStringLiteral("&Päivitys"), this);
    MenuPaivitys->setObjectName(QStringLiteral("MenuPaivitys"));
    // insertMenu places the new menu in front of MenuHae, which must therefore already exist when
    // this line runs.
    menuBar()->insertMenu(MenuHae->menuAction(), MenuPaivitys);
    MenuPAktiivi = MenuPaivitys->addAction(QStringLiteral("&Päivitä aktiivinen"));
    MenuPAktiivi->setObjectName(QStringLiteral("MenuPAktiivi"));
    connect(MenuPAktiivi, &QAction::triggered, this, [this] { MenuPAktiiviClick(); });
}

// With bounds 10 and 20 the text is "Asiakasryhmästä 10 Asiakasryhmään 20"; with only the upper
// bound it is "Asiakasryhmään 20", without a leading blank. Two zeros give an empty string.
QString TUIR3Asiakparas::GroupRangeText() const {
    QString text;
    const std::int32_t from = GroupFrom();
    const std::int32_t to = GroupTo();
    if (from != 0)
        text += QStringLiteral("Asiakasryhmästä ") + QString::number(from);
    if (from != 0 && to != 0)
        text += QStringLiteral(" ");
    if (to != 0)
        text += QStringLiteral("Asiakasryhmään ") + QString::number(to);
    return text;
}

bool TUIR3Asiakparas::CanBuild() {
    return true;
}

void TUIR3Asiakparas::MenuLajitteluClick() {
    auto prompt = std::make_unique<TUIP3AsparasLaj>(this);
    prompt->SetRanking(Ranking);
    prompt->SetDirection(Direction);
    // Cancelling leaves before either field is written, so the earlier order stays in force.
    if (prompt->exec() != QDialog::Accepted)
        return;
    Ranking = prompt->Ranking();
    Direction = prompt->Direction();
    PassSortCode();
    // Rows are sorted again only when they are built and on screen. Otherwise the choice just
    // stays in the two fields, where SortCode finds it.
    if (GridForm->isVisible() && TableForm->Ready) {
        ResortRows(SortCode());
    }
}

void TUIR3Asiakparas::MenuPAktiiviClick() {
    // Only a complete ranking may decide who stays active.
    if (!TableForm->Ready || IsEmpty())
        return;
    CustomerActivation outcome;
    {
        // The inner block ends the busy cursor before any message is shown. The numbers are
        // collected with the grid's controls off, and the table is put back on its first row
        // before they come on again.
        BusyCursor wait;
        GridForm->DisableControls();
        const std::vector<std::int32_t> numbers = TableForm->ListedCustomerNumbers();
        outcome = ActivateListedCustomers(*TableForm->Database, numbers);
        TableForm->VEKTable.First();
        GridForm->EnableControls();
        GridForm->Reload();
    }
    if (outcome.result != 0) {
        ShowErrorMessage(kTextOnly, outcome.error);
        return;
    }
    // Each number not found gets its own notice, so three of them mean three messages, and the
    // notice of an interrupted run comes last. An error result has already returned above and
    // shows neither.
    for (const std::int32_t number : outcome.notFound)
        ShowNotice(kTextOnly, QStringLiteral("Asiakasta %1 ei aktivoitu").arg(number));
    if (outcome.stopped)
        ShowNotice(kTextOnly, QStringLiteral("Asiakkaiden aktivointi keskeytettiin"));
}

} // namespace orvel
