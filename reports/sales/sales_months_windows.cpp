/*
 * Declares the three twelve-month sales windows and the report each one shows. One column table
 * and one helper give the declarations their common part, and each declaring function then adds
 * its own start date and, for the customer and the salesperson, a pick. A window's constructor
 * sets its caption texts first, then hands its declaration and a new data module to DeclareReport
 * and keeps the returned pointer in TableForm.
 */
#include "reports/sales/sales_months_windows.h"

#include "reports/framework/report_picks.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

using C = ReportColumn;

// The columns of the three reports; every amount totalled as the documents
// added it and printed under its column.
std::vector<ReportColumn> YearSalesColumns() {
    // The two per cent columns name the amount fields they are drawn from, so a renamed
    // LASKUSUMMA, SUMMA1 or SUMMA4 must be renamed there too. Unrounded totals add the stored
    // amounts: three of 0.333 make 0.999 and show as 1.00, while adding the cents shown would give
    // 0.99.
    return {
        C::Left("LISTA", "Vuosi", 50),
        C::Left("RIVI", "Kk", 20),
        C::Right("LASKUSUMMA", "Myynti Eur", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        C::Right("SUMMA1", "Kate Eur", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        MarginPercentColumn("KATEPROS", "Kate %", 50, "SUMMA1", "LASKUSUMMA", 1),
        C::Right("SUMMA4", "Ed vuoden myyn.", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
        ChangePercentColumn("MUUTOS", "Muutos %", 50, "LASKUSUMMA", "SUMMA4", 1),
        // The previous year's margin in euros, under the caption it has always had.
        C::Right("SUMMA5", "Ed vuoden kate %", 80).Fixed(2).Total(TotalRounding::Unrounded).Print(),
    };
}

// Returns the common part by value and without a period or picks, so that the caller can still add
// them before its declaration becomes const. Title and file name are read as UTF-8 because they
// hold letters such as ä; the object names are plain ASCII.
ReportDeclaration YearSales(int number, const char* objectName, const char* title, int help, const char* file) {
    ReportDeclaration declaration;
    declaration.number = number;
    declaration.objectName = QString::fromLatin1(objectName);
    declaration.title = QString::fromUtf8(title);
    declaration.helpContext = help;
    declaration.exportFile = QString::fromUtf8(file);
    declaration.columns = YearSalesColumns();
    return declaration;
}

const ReportDeclaration& AllSales() {
    // Made on the first call and kept for the rest of the program, so the returned reference stays
    // valid and later windows of this kind share it.
    static const ReportDeclaration declaration = [] {
        ReportDeclaration d =
            YearSales(ListWindowId::TUIR3Myynvuosi, "TUIR3Myynvuosi", "Myynti 12 kk alv 0% ", 4250, "Vuosimyynti.xls");
        d.period = StartDate("Myynti 12 kk alkaen päivästä", "Näytä asiakkaat", "&Alkupäivä", false);
        return d;
    }();
    return declaration;
}

const ReportDeclaration& CustomerSales() {
    static const ReportDeclaration declaration = [] {
        ReportDeclaration d = YearSales(ListWindowId::TUIR3Asiakmyynti, "TUIR3Asiakmyynti", "Asiakkaan vuosimyynti ",
                                        4410, "Asiakkaan_vuosimyynti.xls");
        d.picks = {CustomerPick({.label = QStringLiteral("Asiakas"),
                                 .hint = QStringLiteral("Näytä asiakkaat"),
                                 .menuText = QStringLiteral("&Asiakas"),
                                 .shortcut = QKeySequence(Qt::Key_F5),
                                 .fieldName = QStringLiteral("ViewNimi"),
                                 .fieldWidth = 300,
                                 .buttonName = QStringLiteral("SBAsiakas"),
                                 .commandName = QStringLiteral("MenuVAsiakas")})};
        // The mnemonic is K here because "&Asiakas" above already uses A; the salesperson's
        // report, whose pick uses M, keeps A for its date.
        d.period = StartDate("Alkaen päivästä", "Näytä asiakkaat", "Al&kupäivä", true);
        return d;
    }();
    return declaration;
}

const ReportDeclaration& SalespersonSales() {
    static const ReportDeclaration declaration = [] {
        ReportDeclaration d = YearSales(ListWindowId::TUIR3Myyjamyynti, "TUIR3Myyjamyynti",
                                        "Myyjän myynti 12 kk alv 0% ", 4500, "Myyjän_vuosimyynti.xls");
        d.picks = {StaffPick({.label = QStringLiteral("Myyjä"),
                              .hint = QStringLiteral("Näytä myyjät"),
                              .menuText = QStringLiteral("&Myyjä"),
                              .shortcut = QKeySequence(Qt::Key_F5),
                              .fieldName = QStringLiteral("ViewNimi"),
                              .fieldWidth = 300,
                              .buttonName = QStringLiteral("SBMyyja"),
                              .commandName = QStringLiteral("MenuVMyyja")})};
        d.period = StartDate("Alkaen päivästä", "Näytä asiakkaat", "&Alkupäivä", true);
        return d;
    }();
    return declaration;
}

} // namespace

TUIR3Myynvuosi::TUIR3Myynvuosi(QWidget* owner, TVEK1Database* older) : MonthReportWindow(owner) {
    CaptionDate = QStringLiteral(" alkaen ");
    // Ownership of the data module passes to DeclareReport; TableForm only points at it and must
    // not be deleted here.
    TableForm = DeclareReport(AllSales(), std::make_unique<TDR3Myynvuosi>(older));
}

TUIR3Asiakmyynti::TUIR3Asiakmyynti(QWidget* owner, TVEK1Database* older) : MonthReportWindow(owner) {
    CaptionDate = QStringLiteral(" alkaen ");
    SubtitleLabel = QStringLiteral("Asiakas");
    TableForm = DeclareReport(CustomerSales(), std::make_unique<TDR3Asiakmyynti>(older));
}

TUIR3Myyjamyynti::TUIR3Myyjamyynti(QWidget* owner, TVEK1Database* older) : MonthReportWindow(owner) {
    CaptionDate = QStringLiteral(" alkaen ");
    SubtitleLabel = QStringLiteral("Myyjä");
    TableForm = DeclareReport(SalespersonSales(), std::make_unique<TDR3Myyjamyynti>(older));
}

} // namespace orvel
