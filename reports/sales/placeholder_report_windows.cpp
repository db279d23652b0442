/*
 * Sets up two report windows that carry just a number, an object name and a title: each
 * constructor hands its declaration and an unfilled TDR3Raportti to DeclareReport and keeps the
 * returned pointer in TableForm.
 */
#include "reports/sales/placeholder_report_windows.h"

#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

// Fields not set here keep the defaults of ReportDeclaration. objectName must stay within Latin-1,
// while title is read as UTF-8 for letters such as ä.
ReportDeclaration EmptyReport(int number, const char* objectName, const char* title) {
    ReportDeclaration declaration;
    declaration.number = number;
    declaration.objectName = QString::fromLatin1(objectName);
    declaration.title = QString::fromUtf8(title);
    declaration.footer = false;
    return declaration;
}

const ReportDeclaration& Quarterly() {
    static const ReportDeclaration declaration =
        EmptyReport(ListWindowId::TUIR3Myynnelj, "TUIR3Myynnelj", "Myynti vuosi neljänneksittäin ");
    return declaration;
}

const ReportDeclaration& PerOrder() {
    static const ReportDeclaration declaration =
        EmptyReport(ListWindowId::TUIR3Myyntilkoht, "TUIR3Myyntilkoht", "Tilauskohtainen ");
    return declaration;
}

} // namespace

TUIR3Myynnelj::TUIR3Myynnelj(QWidget* owner) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(Quarterly(), std::make_unique<TDR3Raportti>());
}

TUIR3Myyntilkoht::TUIR3Myyntilkoht(QWidget* owner) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(PerOrder(), std::make_unique<TDR3Raportti>());
}

} // namespace orvel
