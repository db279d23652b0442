#include "reports/products/supplier_products_prompt.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

QButtonGroup* SupplierProductsRadioGroup(QGroupBox* box, const QString& name, const QStringList& items,
                                         QObject* owner) {
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(owner);
    for (int id = 0; id < items.size(); ++id) {
        auto* item = new QRadioButton(items.at(id), box);
        item->setObjectName(name + QString::number(id));
        group->addButton(item, id);
        layout->addWidget(item);
    }
    return group;
}

void CheckSupplierProductsItem(QButtonGroup* group, int index) {
    if (QAbstractButton* item = group->button(index); item != nullptr)
        item->setChecked(true);
}

} // namespace

TUIP3ToimtuoteLaj::TUIP3ToimtuoteLaj(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3ToimtuoteLaj"));
    setWindowTitle(QStringLiteral("Lajittelu"));
    RGTuote = new QGroupBox(QStringLiteral("Tuoterivien valinta"), PanelForm);
    TuoteItems =
        SupplierProductsRadioGroup(RGTuote, QStringLiteral("RGTuote"),
                                   {QStringLiteral("Varastotuotteet"), QStringLiteral("Varastotuotteet yht."),
                                    QStringLiteral("Kaikki tuoterivit"), QStringLiteral("Kaikki tuoterivit yht.")},
                                   this);
    RGLajittelu = new QGroupBox(QStringLiteral("Lajittelu"), PanelForm);
    LajitteluItems =
        SupplierProductsRadioGroup(RGLajittelu, QStringLiteral("RGLajittelu"),
                                   {QStringLiteral("Tuotenumeron mukaan"), QStringLiteral("Tuotenimen mukaan")}, this);
    PanelLayout()->addWidget(RGTuote, 0, 0);
    PanelLayout()->addWidget(RGLajittelu, 1, 0);
    setTabOrder(RGTuote, RGLajittelu);
    setTabOrder(RGLajittelu, ButtonOk);
    setTabOrder(ButtonOk, ButtonPer);
    SetRowChoice(0);
    SetSortChoice(0);
}

int TUIP3ToimtuoteLaj::RowChoice() const {
    return TuoteItems->checkedId();
}

void TUIP3ToimtuoteLaj::SetRowChoice(int index) {
    CheckSupplierProductsItem(TuoteItems, index);
}

int TUIP3ToimtuoteLaj::SortChoice() const {
    return LajitteluItems->checkedId();
}

void TUIP3ToimtuoteLaj::SetSortChoice(int index) {
    CheckSupplierProductsItem(LajitteluItems, index);
}

} // namespace orvel
