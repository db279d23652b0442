#pragma once

#include "data/reports/party_invoices.h"
#include "reports/framework/report_window.h"

#include <cstdint>

namespace orvel {

// Larger than the example report (sales_report_window.h) for three reports (62, 70 and 71) and the base they share for
// the invoices of a customer or a salesperson.

class TVEK1Database;

// What the invoice lists of one party share: the party picked from its
// register list (its name in ViewNimi, the command first in "&Valitse" with
// F5, a separator, then the period with Shift+F5), a build as soon as the
// party is chosen (the period may be left open: then every invoice of the
// party), and the rows of the open and the paid invoices.
class PartyInvoicesWindow : public TVEK3Rapoform {
    Q_OBJECT
public:
    using TVEK3Rapoform::TVEK3Rapoform;

    // ViewNimi shows the party's name; the caption is CriteriaCaption().
    void ShowCriteria() override;

protected:
    // After DeclareReport: the party's speed button and command get their own
    // names (SB + party, MenuV + party) and the command moves first.
    void ArrangePartyCriteria(const QString& party);
    // Builds once a party is chosen, with or without a period.
    bool CanBuild() override;
    // The name of the party of that id as the window shows it; empty when
    // none is found.
    virtual QString PartyName(std::int32_t id) const = 0;
    // The caption while the criteria are as they are now: the declared one here.
    virtual QString CriteriaCaption() const { return DeclaredCaption(); }
    // "Myyjä : " and the salesperson's name (the print's subtitle of 71 and 70).
    QString SalespersonSubtitle() const;
};

// The invoices of a customer (report 62, "Asiakkaan laskut : "): as the
// invoiced customer, or as the delivery customer when the customer is
// invoiced through another party; totals of the sum and the margin printed
// under columns 4 and 5, the margin per cent of the totals in the footer.
class TUIR3Asiaklasku : public PartyInvoicesWindow {
    Q_OBJECT
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TUIR3Asiaklasku(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Asiaklasku* TableForm;

protected:
    QString PartyName(std::int32_t id) const override;
    // The title and the customer's name.
    QString CriteriaCaption() const override;
};

// The invoices of a salesperson (report 71, "Myyjän laskut "): printed
// without total lines, though the footer shows the totals.
class TUIR3Myyjalasku : public PartyInvoicesWindow {
    Q_OBJECT
public:
    explicit TUIR3Myyjalasku(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Myyjalasku* TableForm;

protected:
    QString PartyName(std::int32_t id) const override;
    QString PrintSubtitle() const override { return SalespersonSubtitle(); }
    // The caption is refreshed before each build.
    void BuildReport() override;
    void ChildClosed(int) override;
};

// The customers of a salesperson (report 70, "Myyjän asiakkaat"): one row
// per delivery customer with the number of invoices; the sum, the margin and
// the count printed under columns 2, 3 and 4.
class TUIR3Myyjaasiakas : public PartyInvoicesWindow {
    Q_OBJECT
public:
    explicit TUIR3Myyjaasiakas(QWidget* owner, TVEK1Database* older = nullptr);

    TDR3Myyjaasiakas* TableForm;

protected:
    QString PartyName(std::int32_t id) const override;
    QString PrintSubtitle() const override { return SalespersonSubtitle(); }
    // "&Muodosta" first sets the caption of ReportCaption::ForPeriod, then
    // builds when a salesperson is chosen.
    void MenuTMuodostaClick() override;
};

} // namespace orvel
