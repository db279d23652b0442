#pragma once

#include "reports/framework/report_window.h"

namespace orvel {

// Report 52, "Epäkurantit tuotteet ": the window of slow-moving products asks
// one date ("Alkaen päivästä") and lists nothing: its build command does
// nothing, the grid stays hidden and printing stays off. Its work table is a
// plain TDR3Raportti that is never filled.
class TUIR3Tuoteepakur : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TUIR3Tuoteepakur(QWidget* owner);

    TDR3Raportti* TableForm;

protected:
    bool CanBuild() override { return false; }
};

} // namespace orvel
