/*
 * Lists open offers for one salesperson or for all, within a period that applies either to the
 * offer date or to the follow-up date. The declaration gives the base its columns and the staff
 * pick; the check box decides in BuildReport which pair of dates is filled and which column sorts
 * the rows. ShowCriteria keeps the export name in step with the pick, and the event filter
 * rebuilds a visible list when the box is clicked.
 */
#include "reports/sales/open_offers_window.h"

#include "data/registers/register_lookups.h"
#include "data/reports/report_sort.h"
#include "list_print/print_factory.h"
#include "shell/menus/window_ids.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>

namespace orvel {

namespace {

using C = ReportColumn;

const QString kHint = QStringLiteral("Näytä asiakkaat");

const ReportDeclaration& OpenOffers() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3TarjousAvoimet,
        .objectName = QStringLiteral("TUIR3TarjousAvoimet"),
        .title = QStringLiteral("Avoimet tarjoukset : "),
        .helpContext = 6560,
        .exportFile = OpenOffersExportName(QString()),
        .width = 760,
        .period = ReportPeriod{.label = QStringLiteral("Tarjoukset aikavälillä"),
                               .hint = kHint,
                               .menuText = QStringLiteral("&Aikavälillä")},
        .customerGroups = false,
        .picks = {ReportPick{.kind = PickerKind::Staff,
                             .label = QStringLiteral("Myyjä"),
                             .hint = kHint,
                             .menuText = QStringLiteral("&Myyjä"),
                             .shortcut = QKeySequence(Qt::Key_F5),
                             .fieldName = QStringLiteral("ViewNimi"),
                             .fieldWidth = 200,
                             // The list is positioned on the salesperson's code.
                             .idField = QStringLiteral("HENKKUNTAID"),
                             .textField = QStringLiteral("TUNNUS")}},
        .columns =
            {
                C::Left("TEKSTI4", "Tarjousno", 80),
                C::Left("LASKUPAIVA", "Tarjouspäivä", 64),
                C::Left("PAIVA1", "Seurantapäivä", 64),
                C::Left("NIMI", "Asiakas", 197),
                C::Left("TEKSTI1", "Osasto", 197),
                C::Right("LASKUSUMMA", "Tarjoussumma", 80).Fixed(2).Total().Print(),
                C::Right("SUMMA1", "Alv %", 40).Fixed(2),
                C::Left("VALUUTTA", "Val.", 30),
                C::Left("TEKSTI2", "Henkilö", 197),
                C::Left("TEKSTI3", "Käsittelijä", 197),
            },
    };
    return declaration;
}

} // namespace

QString OpenOffersExportName(const QString& staffCode) {
    // The code is trimmed before it is made safe, so padding does not reach the name: " AB " gives
    // TarjousAvoinAB.xls, and an empty code gives TarjousAvoin.xls.
    return QStringLiteral("TarjousAvoin") + SafeFileNamePart(staffCode.trimmed()) + QStringLiteral(".xls");
}

TUIR3TarjousAvoimet::TUIR3TarjousAvoimet(QWidget* owner) : PartyInvoicesWindow(owner) {
    TableForm = DeclareReport(OpenOffers(), std::make_unique<TDR3TarjousAvoimet>());
    ArrangePartyCriteria(QStringLiteral("Myyja"));
    CBSeurantapaiva = new QCheckBox(QStringLiteral("Käytä seurantapäivää"), PanelRapo);
    CBSeurantapaiva->setObjectName(QStringLiteral("CBSeurantapaiva"));
    // The filter sees the mouse release on the box; without it a click would change the choice but
    // leave the old rows in view.
    CBSeurantapaiva->installEventFilter(this);
    // After the period, before the panel's closing stretch.
    PanelRapoLayout->insertWidget(PanelRapoLayout->indexOf(DateLoppu) + 1, CBSeurantapaiva);
}

void TUIR3TarjousAvoimet::ShowCriteria() {
    PartyInvoicesWindow::ShowCriteria();
    // The pick's text is the TUNNUS code named in the declaration, not the full name shown in the
    // field. Id 0 means no salesperson, and the name then carries no code.
    ExportFileName = OpenOffersExportName(Picked(0).id != 0 ? Picked(0).text : QString());
}

QString TUIR3TarjousAvoimet::PartyName(std::int32_t id) const {
    return StaffFullName(id);
}

void TUIR3TarjousAvoimet::BuildReport() {
    setWindowTitle(CaptionIn(ReportCaption::ForPeriod));
    const bool byFollowUp = CBSeurantapaiva->isChecked();
    // Only one pair of dates is filled, and 0 leaves the other date unlimited. For a period from 1
    // to 31 March the arguments after the id are (1 March, 31 March, 0, 0) with the box clear and
    // (0, 0, 1 March, 31 March) with it ticked.
    TableForm->Build(Picked(0).id, byFollowUp ? 0 : DateFrom, byFollowUp ? 0 : DateTo, byFollowUp ? DateFrom : 0,
                     byFollowUp ? DateTo : 0);
    // The follow-up date is kept in PAIVA1, the offer date in LASKUPAIVA.
    TableForm->SortBy(byFollowUp ? ReportSort::BySecondDate : ReportSort::ByDate);
}

bool TUIR3TarjousAvoimet::eventFilter(QObject* watched, QEvent* event) {
    // The box toggles on the release itself, so the rebuild waits until it has.
    if (watched == CBSeurantapaiva && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this] {
            // Checked when the timer fires, not at the click, so a grid hidden by then is not
            // built again.
            if (GridForm->isVisible())
                MenuTMuodostaClick();
        });
    // The event is passed on in either case; if it were swallowed here, the box would not get its
    // release and would not toggle.
    return TVEK3Rapoform::eventFilter(watched, event);
}

} // namespace orvel
