#pragma once

#include "shell/dialogs/ok_dialog.h"

class QButtonGroup;
class QGroupBox;

namespace orvel {

// "Lajittelu" of the supplier's products: which rows count and how they are
// grouped (RGTuote "Tuoterivien valinta", SupplierProductRows) and the order
// (RGLajittelu: 0 product number, 1 product name). The caller sets both,
// shows it modally and reads both back on OK. Its radio buttons are named by
// their group and index ("RGTuote3").
class TUIP3ToimtuoteLaj : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3ToimtuoteLaj(QWidget* owner);

    // The chosen item of each group (-1: none).
    int RowChoice() const;
    void SetRowChoice(int index);
    int SortChoice() const;
    void SetSortChoice(int index);

    QGroupBox* RGTuote;
    QGroupBox* RGLajittelu;
    QButtonGroup* TuoteItems;
    QButtonGroup* LajitteluItems;
};

} // namespace orvel
