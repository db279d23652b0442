#pragma once

#include "reports/framework/report_window.h"

namespace orvel {

// The report windows of the sales menu that hold their slot and their work
// table but list nothing: no criteria, no grid, no command that builds, and
// printing stays off. Their work table is a plain TDR3Raportti that is never
// filled.
class TUIR3Myynnelj : public TVEK3Rapoform {
    Q_OBJECT
public:
    // Report 44, "Myynti vuosi neljänneksittäin ".
    explicit TUIR3Myynnelj(QWidget* owner);

    TDR3Raportti* TableForm;

protected:
    void ShowCriteria() override {}
    bool CanBuild() override { return false; }
};

class TUIR3Myyntilkoht : public TVEK3Rapoform {
    Q_OBJECT
public:
    // Report 49, "Tilauskohtainen ".
    explicit TUIR3Myyntilkoht(QWidget* owner);

    TDR3Raportti* TableForm;

protected:
    void ShowCriteria() override {}
    bool CanBuild() override { return false; }
};

} // namespace orvel
