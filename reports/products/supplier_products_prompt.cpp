/*
 * Builds a dialog with two radio groups, one for the kind of product rows and one for their order,
 * and passes the choices in and out as item numbers. It stores nothing else and applies nothing:
 * the caller compares and uses the numbers.
 */
#include "reports/products/supplier_products_prompt.h"

#include "platform/ui/form_building.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvel {

TUIP3ToimtuoteLaj::TUIP3ToimtuoteLaj(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3ToimtuoteLaj"));
    setWindowTitle(QStringLiteral("Lajittelu"));
    RGTuote = new QGroupBox(QStringLiteral("Tuoterivien valinta"), PanelForm);
    // The position of a text is the item number the caller stores, so reordering the texts changes
    // the meaning of RowChoice.
    TuoteItems = FillRadioBox(RGTuote, QStringLiteral("RGTuote"),
                              {QStringLiteral("Varastotuotteet"), QStringLiteral("Varastotuotteet yht."),
                               QStringLiteral("Kaikki tuoterivit"), QStringLiteral("Kaikki tuoterivit yht.")},
                              this);
    RGLajittelu = new QGroupBox(QStringLiteral("Lajittelu"), PanelForm);
    LajitteluItems = FillRadioBox(RGLajittelu, QStringLiteral("RGLajittelu"),
                                  {QStringLiteral("Tuotenumeron mukaan"), QStringLiteral("Tuotenimen mukaan")}, this);
    PanelLayout()->addWidget(RGTuote, 0, 0);
    PanelLayout()->addWidget(RGLajittelu, 1, 0);
    // Each call links one pair, so together they lead from the rows to the order, then to ButtonOk
    // and ButtonPer.
    setTabOrder(RGTuote, RGLajittelu);
    setTabOrder(RGLajittelu, ButtonOk);
    setTabOrder(ButtonOk, ButtonPer);
    // Starts both groups on item 0, so neither reads as -1 when the caller presets nothing.
    SetRowChoice(0);
    SetSortChoice(0);
}

int TUIP3ToimtuoteLaj::RowChoice() const {
    return TuoteItems->checkedId();
}

void TUIP3ToimtuoteLaj::SetRowChoice(int index) {
    CheckRadio(TuoteItems, index);
}

int TUIP3ToimtuoteLaj::SortChoice() const {
    return LajitteluItems->checkedId();
}

void TUIP3ToimtuoteLaj::SetSortChoice(int index) {
    CheckRadio(LajitteluItems, index);
}

} // namespace orvel
