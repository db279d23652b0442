#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <QStringList>

class QButtonGroup;
class QGroupBox;

namespace orvel {

// "Lajittelu" of the best-customers report: the ranking key (RGAsparas
// "Paras asiakas": sales, margin, margin %) and the direction (RGLajittelu:
// 0 "Nouseva", 1 "Laskeva"). The caller sets both, shows it modally and
// reads both back on OK. Its radio buttons are named by their group and
// index ("RGAsparas2").
class TUIP3AsparasLaj : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3AsparasLaj(QWidget* owner);

    // The chosen item of each group (-1: none).
    int Ranking() const;
    void SetRanking(int index);
    int Direction() const;
    void SetDirection(int index);

    QGroupBox* RGAsparas;
    QGroupBox* RGLajittelu;
    QButtonGroup* AsparasItems;
    QButtonGroup* LajitteluItems;

protected:
    TUIP3AsparasLaj(QWidget* owner, const QStringList& rankingItems);
};

// The same for the best products ("Paras tuote"), with the keys quantity and
// product group; ranking by product group always sorts ascending, so the
// direction is disabled while it is chosen.
class TUIP3TuparasLaj : public TUIP3AsparasLaj {
    Q_OBJECT
public:
    explicit TUIP3TuparasLaj(QWidget* owner);

    // RGLajittelu enabled unless "Tuoteryhmän mukaan" is chosen.
    void RGAsparasClick();
};

} // namespace orvel
