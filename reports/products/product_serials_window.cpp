/*
 * Shows the invoices found for one product and a search text that the opener supplies.
 * ShowProductSerials stores both and starts the ordinary build command, whose BuildReport override
 * hands them to the data module. The user has nothing to choose, so the constructor replaces the
 * criteria with a read-only product field and hides the build and selection menus.
 * ShowProductSerialsModally wraps this in a window that holds the caller until it is closed.
 */
#include "reports/products/product_serials_window.h"

#include "data/products/product_record.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>

namespace orvel {

namespace {

using C = ReportColumn;

// Pixels of the product field at the 8-point font.
constexpr int kProductFieldWidth = 370;

// No period and no picks: the search values come through ShowProductSerials instead.
const ReportDeclaration& ProductSerials() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuotesarjano,
        .objectName = QStringLiteral("TUIR3Tuotesarjano"),
        .title = QStringLiteral("Tuotteen sarjanumero "),
        .helpContext = 3470,
        .exportFile = QStringLiteral("Tuote_sarjanumero.xls"),
        .width = 0,
        .period = std::nullopt,
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Right("LISTA", "Lista", 50),
                C::Right("LASKUNO", "Laskuno", 50),
                C::Left("LASKUPAIVA", "Laskupäivä", 64),
                C::Left("NIMI", "Toimitusasiakas", 217),
            },
        .footer = false,
    };
    return declaration;
}

} // namespace

TUIR3Tuotesarjano::TUIR3Tuotesarjano(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(ProductSerials(), std::make_unique<TDR3Tuotesarjano>(older));
    auto* label = new QLabel(QStringLiteral("Tuote"), PanelRapo);
    label->setObjectName(QStringLiteral("LblTuote"));
    ViewTuote = new QLineEdit(PanelRapo);
    ViewTuote->setObjectName(QStringLiteral("ViewTuote"));
    // For display only; the build uses the stored product id, not this text.
    ViewTuote->setEnabled(false);
    // Longer text is cut, on paper too, since PrintSubtitle reads the field. A group index of 3, a
    // number of 10 and a name of 50 characters make 65 with the two blanks, so the last five are
    // lost.
    ViewTuote->setMaxLength(60);
    ViewTuote->setFixedWidth(kProductFieldWidth);
    PanelRapoLayout->addWidget(label);
    PanelRapoLayout->addWidget(ViewTuote);
    PanelRapoLayout->addStretch();

    // The search is made by the opener: nothing to build or choose here.
    TBCustom1->setVisible(false);
    // This stops the user's command only. ShowProductSerials calls MenuTMuodostaClick() directly
    // and still builds.
    MenuTMuodosta->setEnabled(false);
    MenuTMuodosta->setVisible(false);
    MenuTN2->setVisible(false);
    MenuValitse->menuAction()->setVisible(false);
}

void TUIR3Tuotesarjano::ShowProductSerials(const QString& text, const COB1Tuotteet& product) {
    setWindowTitle(ReportTitle);
    // With no product the title is set but nothing is built, and the field stays empty.
    if (product.TuoteID == 0)
        return;
    ViewTuote->setText(product.Ryhmaindex + QLatin1Char(' ') + product.Tuotenumero + QLatin1Char(' ') +
                       product.Tuotenimi);
    // Both values must be stored before the build starts, as BuildReport takes no arguments and
    // reads them from here.
    productId_ = product.TuoteID;
    text_ = text;
    // Puts back the earlier value of building_ on leaving the function, also when an exception
    // ends the build.
    const QScopedValueRollback<bool> building(building_, true);
    MenuTMuodostaClick();
}

void TUIR3Tuotesarjano::BuildReport() {
    TableForm->Build(productId_, text_);
}

QString TUIR3Tuotesarjano::PrintSubtitle() const {
    return QStringLiteral("Tuote : ") + ViewTuote->text();
}

void ShowProductSerialsModally(QWidget* owner, const QString& text, const COB1Tuotteet& product) {
    // The QPointer turns null if the window is destroyed while the loop below runs, so neither the
    // loop test nor the final delete touches a dead object.
    QPointer<TUIR3Tuotesarjano> window = new TUIR3Tuotesarjano(owner);
    window->ShowProductSerials(text, product);
    // Modality has to be set before show(); Qt does not apply a change to a window already
    // visible.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Sleeps between events and checks again after each batch, ending when the window is hidden or
    // gone. The destroyed signal's quit() wakes the wait, so a window deleted by something else
    // does not leave it sleeping.
    while (window && window->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // A window that was only hidden is deleted here; if it is already gone the pointer is null and
    // delete does nothing.
    delete window.data();
}

} // namespace orvel
